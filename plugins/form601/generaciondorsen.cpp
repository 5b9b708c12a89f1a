#include "form601/dorsendoc.h"

#include "database/colecciones/bienesmuebles.h"
#include "database/colecciones/inmuebles.h"
#include "database/dao/daodatabase.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "database/participantesdeclaracion.h"
#include "form601/constantesdorsen.h"
#include "foundation/cargadormodelos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <QFileInfo>
#include <QLibrary>
#include <memory>

// The generation of a declaration of several taxpayers: each further
// taxpayer's page becomes a declaration of its own, made by this very
// plug-in. They are made and validated while the source validates, so that
// one that would fail stops the source before any code is asked; after the
// source's generation each is generated and its taxpayer leaves the source.

using namespace Dorsen;

namespace {

enum : int {
    IDS_LIQUIDACIONES_GENERADAS = 24005,
    IDS_MODELO_NO_DISPONIBLE = 24007,
    IDS_FICHERO_NO_VALIDO = 24009,
    IDS_SIN_MEMORIA = 24011,
    IDS_ERROR_PREPARACION = 24013,
    IDS_LIQUIDACION_NO_GENERADA = 24104,
};

const CRegistroTextos registro({
    {IDS_LIQUIDACIONES_GENERADAS, "Se han generado %1 liquidaciones"},
    {IDS_MODELO_NO_DISPONIBLE, "Error: El modelo %1 no está disponible"},
    {IDS_FICHERO_NO_VALIDO, "Error: El fichero \"%1\" no es válido"},
    {IDS_SIN_MEMORIA, "Error: No hay memoria para crear un nuevo modelo"},
    {IDS_ERROR_PREPARACION, "Ocurrió un error durante la preparación del modelo"},
    {IDS_LIQUIDACION_NO_GENERADA,
     "No se ha generado la liquidación del sujeto pasivo %1: queda como borrador %2 con estos errores:\n"},
});

// The declaration boxes a taxpayer's page hands its own declaration, in
// copying order.
const int kCasillasDeclaracion[] = {
    0,   857, 900, 901, 902, 31,  1,   2,   903, 904, 5,   6,   7,   9,   10,  11,  14,  3,   4,   12,
    15,  992, 16,  17,  905, 906, 20,  21,  22,  24,  25,  26,  29,  18,  19,  27,  30,  33,  32,  34,
    35,  39,  994, 907, 41,  37,  38,  856, 852, 40,  47,  908, 49,  50,  51,  909, 910, 911, 912, 913,
    52,  53,  54,  55,  56,  57,  58,  59,  60,  61,  79,  62,  63,  64,  76,  915, 916, 917, 918,
};
static_assert(std::size(kCasillasDeclaracion) == 79);

// What the act shares and the taxpayer's page does not carry: the notary,
// and the bonus (page 0's only).
const int kCasillasActo[] = {CAS_NOTARIO, CAS_CODIGO_BONIFICACION, CAS_DESC_BONIFICACION};

const QString kEstadoGenerada = QStringLiteral("1");

void MostrarError(const QString& sTexto)
{
    MostrarMensaje(sTexto, MB_OK | MB_ICONERROR);
}

// The library the host loaded the document from, by its absolute path: the
// loader hands back the module already loaded. Null, with the message that
// says why, when it cannot be had.
const CModuloModelo* ModuloPropio(const QLibrary* pBiblioteca, const QString& sModelo, QString& sMensaje)
{
    const QString sRuta = pBiblioteca ? QFileInfo(pBiblioteca->fileName()).absoluteFilePath() : QString();
    QString sMotivo;
    const CModuloModelo* pModulo = sRuta.isEmpty() ? nullptr : CCargadorModelos::Cargar(sRuta, &sMotivo);
    if (!pModulo)
        sMensaje = QFileInfo::exists(sRuta) && !sMotivo.isEmpty()
                       ? CargarTexto(IDS_FICHERO_NO_VALIDO).arg(QFileInfo(sRuta).fileName())
                       : CargarTexto(IDS_MODELO_NO_DISPONIBLE).arg(sModelo);
    return pModulo;
}

// The texts of the severe findings, one after another.
QString TextosGraves(const QList<CTesalDoc::stError>& aErrores)
{
    QStringList aTextos;
    for (const CTesalDoc::stError& error : aErrores)
        if (error.sTipo == CONST_TIPERR_1)
            aTextos << error.sTexto;
    return aTextos.join(u' ');
}

// The name a participant row of that identity carries in the copy lists.
QString NombreParticipante(const CTesalDoc& doc, int nPagina, int nNif, int nNombre)
{
    if (!CTesalDoc::Tratar_como_NIF(doc.GetCasilla(nNif, nPagina)))
        return doc.GetCasilla(nNombre, nPagina);
    QString sNombre;
    doc.GenerarCadBD(sNombre, doc.GetCasilla(nNombre, nPagina), doc.GetCasilla(nNombre == 2 ? 903 : 905, nPagina),
                     doc.GetCasilla(nNombre == 2 ? 904 : 906, nPagina));
    return sNombre;
}

} // namespace

void CDorsenDoc::CopiarDatosGeneralesDeclaracion(int nPagina, CTesalDoc* pDestino) const
{
    for (int nCasilla : kCasillasDeclaracion)
        pDestino->SetCasilla(nCasilla, PAG_FORMULARIO, GetCasilla(nCasilla, nPagina));
}

void CDorsenDoc::PrepararDeclaracionesSujetos(QList<stError>& aErrores)
{
    DescartarDeclaracionesSujetos();
    int nSujetos = 0, nTransmitentes = 0;
    ContadorSujPasivosTransmit(nSujetos, nTransmitentes);
    if (nSujetos <= 1)
        return;
    // Without the library the split reports it once the source is generated.
    QString sMensaje;
    const CModuloModelo* pModulo = ModuloPropio(GetInstance(), CodigoModelo(), sMensaje);
    if (!pModulo)
        return;

    // The further pages as page 0 stands after the checks.
    ReplicarDatos();
    CParticipantesDeclaracion intervinientes(GetDatabase(), GetCodDeclar());
    const auto fallo = [&](int nPagina, const QString& sNif, const QString& sMotivo) {
        QString sTexto, sTipo;
        ObtenerDetallesError(ERR_DECLARACION_SUJETO_PASIVO, sTexto, sTipo);
        aErrores.append(stError(CAS_NIF_SUJETO_PASIVO, nPagina, ERR_DECLARACION_SUJETO_PASIVO,
                                sTexto.replace(QLatin1String("%1"), sNif).replace(QLatin1String("%2"), sMotivo),
                                CONST_TIPERR_1));
    };
    bool bFallo = false;
    for (int n = 2 * nSujetos - 2; n > 1; n -= 2) {
        const QString sNif = GetCasilla(CAS_NIF_SUJETO_PASIVO, n);
        std::unique_ptr<CTesalDoc> pNuevo(pModulo->CrearModelo());
        if (!dynamic_cast<CDorsenDoc*>(pNuevo.get())) {
            fallo(n, sNif, CargarTexto(IDS_SIN_MEMORIA));
            bFallo = true;
            break;
        }
        std::unique_ptr<CDorsenDoc> pDorsen(static_cast<CDorsenDoc*>(pNuevo.release()));
        if (!pDorsen->NuevosDatos(QString(), QString(), QString(), QString())) {
            fallo(n, sNif, CargarTexto(IDS_ERROR_PREPARACION));
            bFallo = true;
            break;
        }
        CopiarDatosGeneralesDeclaracion(n, pDorsen.get());
        for (int nCasilla : kCasillasActo)
            pDorsen->SetCasilla(nCasilla, PAG_FORMULARIO, Casilla(nCasilla));
        pDorsen->m_CodBonificacion = m_CodBonificacion;
        pDorsen->m_DescBonificacion = m_DescBonificacion;

        // The taxpayer, the first transferor and the presenter, and the act's
        // property, before the new declaration is checked: unseen, its
        // validation rebuilds its boxes from its own rows.
        const QString sTemporal = pDorsen->GetCodDeclar();
        const QString sNombre = NombreParticipante(*this, n, CAS_NIF_SUJETO_PASIVO, 2);
        intervinientes.CopiarRegistros(
            GetCodDeclar(), sTemporal, {sNif, GetCasilla(CAS_NIF_TRANSMITENTE, n), GetCasilla(CAS_NIF_PRESENTADOR, n)},
            {sNombre, NombreParticipante(*this, n, CAS_NIF_TRANSMITENTE, 17),
             intervinientes.LocalizarNombreIntervinienteDecl(CONST_ROL_PRESENTADOR)},
            {CONST_ROL_SUJETO_PASIVO, CONST_ROL_TRANSMITENTE, CONST_ROL_PRESENTADOR});
        CBienUrb::CopiarRegistros(GetCodDeclar(), sTemporal);
        CBienRust::CopiarRegistros(GetCodDeclar(), sTemporal);
        COtrosBienes::CopiarRegistros(GetCodDeclar(), sTemporal);
        pDorsen->InicializarTipoBien();
        // Alone in its declaration, an equal share would read as the whole.
        pDorsen->FijarParticipaciones();

        // Its boxes as its own rows give them, saved and validated: what its
        // generation will check, since its validation rebuilds them so.
        pDorsen->CrearAnexos();
        QList<stError> aErroresSujeto;
        pDorsen->SalvarDatos();
        pDorsen->Validar(aErroresSujeto);
        if (HayErroresGravesEnLista(aErroresSujeto)) {
            fallo(n, sNif, TextosGraves(aErroresSujeto));
            bFallo = true;
        }
        m_aDeclaracionesSujetos.push_back({n, sNif, sNombre, std::move(pDorsen)});
    }
    if (bFallo)
        DescartarDeclaracionesSujetos();
}

void CDorsenDoc::DescartarDeclaracionesSujetos()
{
    for (const stDeclaracionSujeto& declaracion : m_aDeclaracionesSujetos) {
        const QString sCodigo = declaracion.pDoc->GetCodDeclar();
        ProtegerDao([&] {
            CDaoTransaccion transaccion(*GetDatabase());
            for (const QString& sTabla : TablasCodDecl())
                GetDatabase()->Execute(QStringLiteral("DELETE FROM %1 WHERE CDDECLAR = ?").arg(sTabla), {sCodigo});
            GetDatabase()->Execute(QStringLiteral("DELETE FROM FUDECLAR WHERE CDDECLAR = ?"), {sCodigo});
            transaccion.Confirmar();
        });
    }
    m_aDeclaracionesSujetos.clear();
}

bool CDorsenDoc::GenerarAutoliquidacion(QList<stError>& aErrores, QString& sCodigo, QStringList& aCodigos)
{
    int nSujetos = 0, nTransmitentes = 0;
    {
        // A count that could not be read would file the taxpayers' shares
        // as one self-assessment.
        CErroresDiferidos lectura;
        ContadorSujPasivosTransmit(nSujetos, nTransmitentes);
        if (lectura.HayErrores())
            return false;
    }
    if (nSujetos <= 1)
        return CModeloDoc::GenerarAutoliquidacion(aErrores, sCodigo, aCodigos);

    if (RechazarGeneracion(aErrores))
        return false;
    // What the user typed is stored first, as the generation's first save
    // stores it. Then the taxpayers' declarations, their codes and numbers,
    // the source's generation and each split are one transaction: a
    // database error anywhere rolls it back whole and the source is the
    // draft it was.
    if ((GetNumPaginaAct() != -1 && !PrepararVistaActual()) || !SalvarDatos())
        return false;
    const stBorrador borrador = Borrador();
    CErroresDiferidos errores;
    const int nNivel = GetDatabase()->GetNivelTransaccion();
    if (!ProtegerDao(false, [&] { GetDatabase()->BeginTrans(); return true; }))
        return false;
    QList<stEscrituraCasilla> aNotas;
    std::vector<stPaginaQuitada> aQuitadas;
    bool bHecha = CModeloDoc::GenerarAutoliquidacion(aErrores, sCodigo, aCodigos);
    const bool bGenerada = bHecha && !HayErroresGravesEnLista(aErrores) && GetEstado() == kEstadoGenerada;
    // Without its own library the source is generated alone and keeps its
    // taxpayers.
    const bool bSinBiblioteca = bGenerada && m_aDeclaracionesSujetos.empty();
    if (bGenerada && !bSinBiblioteca) {
        AnotarEscrituras(&aNotas);
        bHecha = RepartirEntreSujetos(aCodigos, aQuitadas);
        AnotarEscrituras(nullptr);
    }
    // The declarations made for a generation that does not go on go with
    // its transaction.
    m_aDeclaracionesSujetos.clear();
    bHecha = bHecha && !errores.HayErrores();
    if (bGenerada && bHecha && ProtegerDao(false, [&] { GetDatabase()->CommitTrans(); return true; })) {
        if (bSinBiblioteca) {
            QString sMensaje;
            ModuloPropio(GetInstance(), CodigoModelo(), sMensaje);
            MostrarError(sMensaje);
            return false;
        }
        MostrarMensaje(CargarTexto(IDS_LIQUIDACIONES_GENERADAS).arg(aCodigos.size() + 1), MB_OK | MB_ICONINFORMATION);
        return true;
    }
    // A commit that failed has already rolled its level back.
    if (GetDatabase()->GetNivelTransaccion() > nNivel)
        ProtegerDao([&] { GetDatabase()->Rollback(); });
    DeshacerEscrituras(aNotas);
    for (auto it = aQuitadas.rbegin(); it != aQuitadas.rend(); ++it)
        ReponerPagina(*it);
    VolverABorrador(borrador);
    aCodigos.clear();
    // Stopped by its findings or by the user, the generation ended normally.
    return !bGenerada && bHecha;
}

bool CDorsenDoc::RepartirEntreSujetos(QStringList& aCodigos, std::vector<stPaginaQuitada>& aQuitadas)
{
    if (GetNumPaginaAct() > PAG_FORMULARIO)
        CambiarVista(PAG_FORMULARIO);

    // The taxpayers leave the source under its official code.
    CParticipantesDeclaracion intervinientes(GetDatabase(), GetCodDeclar());
    const std::vector<stDeclaracionSujeto> aDeclaraciones = std::move(m_aDeclaracionesSujetos);
    m_aDeclaracionesSujetos.clear();
    for (const stDeclaracionSujeto& declaracion : aDeclaraciones) {
        CDorsenDoc& nuevo = *declaracion.pDoc;
        QList<stError> aErroresNuevo;
        QString sCodigoNuevo;
        QStringList aCodigosNuevo;
        CErroresDiferidos erroresNuevo;
        nuevo.GenerarAutoliquidacion(aErroresNuevo, sCodigoNuevo, aCodigosNuevo);
        // A database error, told once, undoes the whole generation.
        if (erroresNuevo.HayErrores())
            return false;
        if (nuevo.GetEstado() != kEstadoGenerada) {
            // Refused by the service: the taxpayer stays in the source, its
            // draft keeps its rows.
            QString sTexto = CargarTexto(IDS_LIQUIDACION_NO_GENERADA).arg(declaracion.sNif, nuevo.GetCodDeclar());
            for (const stError& error : std::as_const(aErroresNuevo))
                sTexto += QStringLiteral("- ") + error.sTexto + u'\n';
            MostrarError(sTexto);
            continue;
        }
        intervinientes.EliminarIntervinienteDecl(declaracion.sNif, declaracion.sNombre, CONST_ROL_SUJETO_PASIVO);
        aCodigos.append(nuevo.GetCodDeclar());
        EnModoEdicion([&] {
            for (int nPagina : {declaracion.nPagina + 1, declaracion.nPagina})
                aQuitadas.push_back(QuitarPagina(nPagina));
        });
    }
    // The taxpayers left keep the shares they were liquidated with.
    FijarParticipaciones();
    const bool bGuardada = EnModoEdicion([&] { return SalvarDatos(); });
    return bGuardada;
}

CDorsenDoc::stPaginaQuitada CDorsenDoc::QuitarPagina(int nPagina)
{
    stPagina pagina = GetPagina(nPagina);
    stPaginaQuitada quitada{nPagina, pagina, pagina.pCasillas ? *pagina.pCasillas : CMapaCasillas()};
    quitada.pagina.pVista = nullptr;
    quitada.pagina.pCasillas = nullptr;
    EliminarPagina(nPagina);
    return quitada;
}

void CDorsenDoc::ReponerPagina(const stPaginaQuitada& quitada)
{
    auto pCasillas = std::make_unique<CMapaCasillas>(quitada.casillas);
    stPagina pagina = quitada.pagina;
    pagina.pCasillas = pCasillas.get();
    if (CrearPagina(quitada.nPagina, pagina))
        pCasillas.release();
}
