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
#include <QScopeGuard>
#include <QSqlQuery>
#include <algorithm>
#include <memory>

// The generation of a declaration of several taxpayers: each further
// taxpayer's page becomes a declaration of its own, made by this very
// plug-in. They are made and validated while the source validates, so that
// one that would fail stops the source before any code is asked. Their
// codes follow the source's with no transaction open, the write lock free
// while the service is waited for; only then, in the source's one
// transaction, is each written and its taxpayer taken out of the source.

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
     "No se ha generado la liquidación del sujeto pasivo %1: el servicio no ha dado su código de "
     "autoliquidación. Queda como borrador %2, que puede generar después."},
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

// The codes the service issued for one draft's generations (FUCODEMITIDOS):
// those that no declaration carries yet are taken first, in the order they
// were issued, and the ones issued now are kept after them.
class CCodigosEmitidos
{
public:
    CCodigosEmitidos(CDaoDatabase& db, const QString& sBorrador)
        : m_db(db)
        , m_sBorrador(sBorrador)
    {
    }

    // False after a database error, which is shown.
    bool Leer()
    {
        return ProtegerDao(false, [&] {
            QSqlQuery q = m_db.Consultar(
                QStringLiteral("SELECT E.NUMORDEN, E.CDAUTOLIQ, EXISTS (SELECT 1 FROM FUDECLAR D WHERE D.CDDECLAR = "
                               "E.CDAUTOLIQ) FROM FUCODEMITIDOS E WHERE E.CDBORRADOR = ? ORDER BY E.NUMORDEN"),
                {m_sBorrador});
            while (m_db.Siguiente(q)) {
                m_nOrden = std::max(m_nOrden, q.value(0).toInt());
                if (!q.value(2).toBool())
                    m_aGuardados << q.value(1).toString();
            }
            return true;
        });
    }
    // The next code kept; false when none is left.
    bool Tomar(QString& sCodigo)
    {
        if (m_aGuardados.isEmpty())
            return false;
        sCodigo = m_aGuardados.takeFirst();
        return true;
    }
    void Anadir(const QString& sCodigo) { m_aNuevos << sCodigo; }
    // The codes issued now, in one transaction, where the rows of drafts
    // that are gone (generated or deleted) give way. False after a database
    // error, which is shown: those codes are not kept.
    bool Guardar()
    {
        if (m_aNuevos.isEmpty())
            return true;
        return ProtegerDao(false, [&] {
            CDaoTransaccion transaccion(m_db);
            m_db.Execute(QStringLiteral(
                "DELETE FROM FUCODEMITIDOS WHERE CDBORRADOR NOT IN (SELECT CDDECLAR FROM FUDECLAR)"));
            for (const QString& sCodigo : std::as_const(m_aNuevos))
                m_db.Execute(QStringLiteral("INSERT INTO FUCODEMITIDOS (CDBORRADOR, NUMORDEN, CDAUTOLIQ) VALUES (?, ?, ?)"),
                             {m_sBorrador, ++m_nOrden, sCodigo});
            transaccion.Confirmar();
            m_aNuevos.clear();
            return true;
        });
    }

private:
    CDaoDatabase& m_db;
    QString m_sBorrador;
    int m_nOrden = 0;
    QStringList m_aGuardados;
    QStringList m_aNuevos;
};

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
    m_aDeclaracionesSujetos.clear();
    int nSujetos = 0, nTransmitentes = 0;
    ContadorSujPasivosTransmit(nSujetos, nTransmitentes);
    // Without its library the split reports it once the source is generated.
    if (nSujetos <= 1 || !m_pModuloPropio)
        return;

    // The further pages as page 0 stands after the checks.
    ReplicarDatos();
    bool bFallo = false;
    const auto fallo = [&](int nPagina, const QString& sNif, const QString& sMotivo) {
        bFallo = true;
        QString sTexto, sTipo;
        ObtenerDetallesError(ERR_DECLARACION_SUJETO_PASIVO, sTexto, sTipo);
        aErrores.append(stError(CAS_NIF_SUJETO_PASIVO, nPagina, ERR_DECLARACION_SUJETO_PASIVO,
                                sTexto.replace(QLatin1String("%1"), sNif).replace(QLatin1String("%2"), sMotivo),
                                CONST_TIPERR_1));
    };
    CParticipantesDeclaracion intervinientes(GetDatabase(), GetCodDeclar());
    const auto preparar = [&](int n) {
        stDeclaracionSujeto declaracion;
        declaracion.nPagina = n;
        declaracion.sNif = GetCasilla(CAS_NIF_SUJETO_PASIVO, n);
        declaracion.sNombre = NombreParticipante(*this, n, CAS_NIF_SUJETO_PASIVO, 2);
        std::unique_ptr<CTesalDoc> pNuevo(m_pModuloPropio->CrearModelo());
        if (!dynamic_cast<CDorsenDoc*>(pNuevo.get())) {
            fallo(n, declaracion.sNif, CargarTexto(IDS_SIN_MEMORIA));
            return false;
        }
        declaracion.pDoc.reset(static_cast<CDorsenDoc*>(pNuevo.release()));
        CDorsenDoc& nuevo = *declaracion.pDoc;
        if (!nuevo.NuevosDatos(QString(), QString(), QString(), QString())) {
            fallo(n, declaracion.sNif, CargarTexto(IDS_ERROR_PREPARACION));
            return false;
        }
        CopiarDatosGeneralesDeclaracion(n, &nuevo);
        for (int nCasilla : kCasillasActo)
            nuevo.SetCasilla(nCasilla, PAG_FORMULARIO, Casilla(nCasilla));
        nuevo.m_CodBonificacion = m_CodBonificacion;
        nuevo.m_DescBonificacion = m_DescBonificacion;

        // The taxpayer, the first transferor and the presenter, and the act's
        // property, before the new declaration is checked: unseen, its
        // validation rebuilds its boxes from its own rows.
        declaracion.aNifs = {declaracion.sNif, GetCasilla(CAS_NIF_TRANSMITENTE, n), GetCasilla(CAS_NIF_PRESENTADOR, n)};
        declaracion.aNombres = {declaracion.sNombre, NombreParticipante(*this, n, CAS_NIF_TRANSMITENTE, 17),
                                intervinientes.LocalizarNombreIntervinienteDecl(CONST_ROL_PRESENTADOR)};
        declaracion.aRoles = {CONST_ROL_SUJETO_PASIVO, CONST_ROL_TRANSMITENTE, CONST_ROL_PRESENTADOR};
        nuevo.CopiarFilasDeOrigen(*this, declaracion);
        nuevo.InicializarTipoBien();

        // Its boxes as its own rows give them, saved and validated: what its
        // generation will check, since its validation rebuilds them so.
        nuevo.CrearAnexos();
        QList<stError> aErroresSujeto;
        nuevo.SalvarDatos();
        nuevo.Validar(aErroresSujeto);
        if (HayErroresGravesEnLista(aErroresSujeto))
            fallo(n, declaracion.sNif, TextosGraves(aErroresSujeto));
        m_aDeclaracionesSujetos.push_back(std::move(declaracion));
        return true;
    };
    // The declarations are written only to be checked as their generation
    // will check them, in a savepoint rolled back: nothing of them stays,
    // and their codes are still to be asked. The transaction around it
    // commits nothing, so that a rollback refused still meets the one that
    // takes the whole transaction back.
    CDaoDatabase& db = *GetDatabase();
    const int nNivel = db.GetNivelTransaccion();
    const bool bTerminada = ProtegerDao(false, [&] {
        db.BeginTrans();
        db.BeginTrans();
        for (int n = 2 * nSujetos - 2; n > 1; n -= 2)
            if (!preparar(n))
                break;
        db.Rollback();
        db.CommitTrans();
        return true;
    });
    while (!bTerminada && db.GetNivelTransaccion() > nNivel)
        ProtegerDao([&] { db.Rollback(); });
    if (bFallo)
        m_aDeclaracionesSujetos.clear();
}

bool CDorsenDoc::CopiarFilasDeOrigen(const CDorsenDoc& origen, const stDeclaracionSujeto& declaracion)
{
    const QString sOrigen = origen.GetCodDeclar();
    const QString sCodigo = GetCodDeclar();
    CParticipantesDeclaracion intervinientes(GetDatabase(), sCodigo);
    const bool bCopiadas =
        intervinientes.CopiarRegistros(sOrigen, sCodigo, declaracion.aNifs, declaracion.aNombres, declaracion.aRoles)
        && CBienUrb::CopiarRegistros(sOrigen, sCodigo) && CBienRust::CopiarRegistros(sOrigen, sCodigo)
        && COtrosBienes::CopiarRegistros(sOrigen, sCodigo);
    // Alone in its declaration, an equal share would read as the whole.
    if (bCopiadas)
        FijarParticipaciones();
    return bCopiadas;
}

bool CDorsenDoc::ObtenerCodigosGeneracion(QString& sNuevo, QList<stError>& aErrores)
{
    CCodigosEmitidos emitidos(*GetDatabase(), GetCodDeclar());
    // Between the requests nothing is read: a code issued is never lost to
    // a read that fails after it.
    stAjustesCodigo ajustes;
    if (!emitidos.Leer() || !LeerAjustesCodigo(ajustes))
        return false;
    enum class Pedido { Codigo, Rechazado, SinConexion };
    const auto obtener = [&](QString& sCodigo) {
        if (emitidos.Tomar(sCodigo))
            return Pedido::Codigo;
        if (ObtenerCodAutoliquidacion(ajustes, GetCodModelo(), sCodigo, aErrores)) {
            emitidos.Anadir(sCodigo);
            return Pedido::Codigo;
        }
        sCodigo.clear();
        return HuboErrorConexion() ? Pedido::SinConexion : Pedido::Rechazado;
    };
    if (obtener(sNuevo) != Pedido::Codigo)
        return false;
    for (stDeclaracionSujeto& declaracion : m_aDeclaracionesSujetos) {
        switch (obtener(declaracion.sCodigo)) {
        case Pedido::Codigo:
        case Pedido::Rechazado:
            break;
        case Pedido::SinConexion:
            // Given again, the generation asks only for the codes still
            // missing.
            emitidos.Guardar();
            return false;
        }
    }
    return emitidos.Guardar();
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

    // Every step that meets the same database error is told once.
    CErroresDiferidos errores;
    QString sSinBiblioteca;
    m_pModuloPropio = ModuloPropio(GetInstance(), CodigoModelo(), sSinBiblioteca);
    m_aNotasReparto.clear();
    m_aPaginasQuitadas.clear();
    const bool bHecha = CModeloDoc::GenerarAutoliquidacion(aErrores, sCodigo, aCodigos);
    m_pModuloPropio = nullptr;
    const std::vector<stDeclaracionSujeto> aDeclaraciones = std::move(m_aDeclaracionesSujetos);
    m_aDeclaracionesSujetos.clear();
    if (GetEstado() != kEstadoGenerada) {
        // The generation's transaction did not commit.
        DeshacerReparto();
        return bHecha;
    }
    // Without its own library the source is generated alone and keeps its
    // taxpayers.
    if (!sSinBiblioteca.isEmpty()) {
        MostrarError(sSinBiblioteca);
        return false;
    }
    int nGeneradas = 1;
    for (const stDeclaracionSujeto& declaracion : aDeclaraciones) {
        if (!declaracion.sCodigo.isEmpty())
            ++nGeneradas;
        else
            MostrarError(CargarTexto(IDS_LIQUIDACION_NO_GENERADA).arg(declaracion.sNif, declaracion.pDoc->GetCodDeclar()));
    }
    MostrarMensaje(CargarTexto(IDS_LIQUIDACIONES_GENERADAS).arg(nGeneradas), MB_OK | MB_ICONINFORMATION);
    return true;
}

bool CDorsenDoc::GenerarAutoliquidacionesDerivadas(QStringList& aCodigos)
{
    if (m_aDeclaracionesSujetos.empty())
        return true;
    if (GetNumPaginaAct() > PAG_FORMULARIO)
        CambiarVista(PAG_FORMULARIO);

    CErroresDiferidos errores;
    AnotarEscrituras(&m_aNotasReparto);
    const auto sinNotas = qScopeGuard([this] { AnotarEscrituras(nullptr); });
    // The taxpayers leave the source under its official code.
    CParticipantesDeclaracion intervinientes(GetDatabase(), GetCodDeclar());
    for (const stDeclaracionSujeto& declaracion : m_aDeclaracionesSujetos) {
        if (!declaracion.pDoc->GuardarDeclaracionSujeto(*this, declaracion))
            return false;
        intervinientes.EliminarIntervinienteDecl(declaracion.sNif, declaracion.sNombre, CONST_ROL_SUJETO_PASIVO);
        aCodigos.append(declaracion.pDoc->GetCodDeclar());
        EnModoEdicion([&] {
            for (int nPagina : {declaracion.nPagina + 1, declaracion.nPagina})
                m_aPaginasQuitadas.push_back(QuitarPagina(nPagina));
        });
    }
    // The taxpayers left keep the shares they were liquidated with.
    FijarParticipaciones();
    return EnModoEdicion([&] { return SalvarDatos(); }) && !errores.HayErrores();
}

bool CDorsenDoc::GuardarDeclaracionSujeto(const CDorsenDoc& origen, const stDeclaracionSujeto& declaracion)
{
    CErroresDiferidos errores;
    QString sCodigo = declaracion.sCodigo;
    if (sCodigo.isEmpty() && !ObtenerCodDeclaracion(sCodigo)) {
        if (!errores.HayErrores())
            MostrarError(CargarTexto(IDS_ERROR_PREPARACION));
        return false;
    }
    // Its rows written anew under that code, as a new declaration's first
    // save writes them.
    SetCodDeclar(sCodigo);
    SetEstado(declaracion.sCodigo.isEmpty() ? CONST_ESTADO_0 : kEstadoGenerada);
    SetNuevo(true);
    ReescribirTodo();
    return CopiarFilasDeOrigen(origen, declaracion) && SalvarDatos() && !errores.HayErrores();
}

void CDorsenDoc::DeshacerReparto()
{
    DeshacerEscrituras(m_aNotasReparto);
    for (auto it = m_aPaginasQuitadas.rbegin(); it != m_aPaginasQuitadas.rend(); ++it)
        ReponerPagina(*it);
    m_aNotasReparto.clear();
    m_aPaginasQuitadas.clear();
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
