#include "form601/dorsendoc.h"

#include "database/colecciones/bienesmuebles.h"
#include "database/colecciones/inmuebles.h"
#include "dialogs/participants/mtointervdlg.h"
#include "form601/constantesdorsen.h"
#include "foundation/cargadormodelos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <QFileInfo>
#include <QLibrary>
#include <memory>

// The generation of a declaration of several taxpayers: after the base
// generation, each further taxpayer's page becomes a generated declaration
// of its own, made by this very plug-in, and leaves the source.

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

bool CDorsenDoc::GenerarAutoliquidacion(QList<stError>& aErrores, QString& sCodigo, QStringList& aCodigos)
{
    if (!CModeloDoc::GenerarAutoliquidacion(aErrores, sCodigo, aCodigos))
        return false;
    const QDateTime devengo = FechaConsulta();
    CMtoIntervDlg intervinientes(GetCodModelo(), GetCodDeclar(), devengo);
    int nSujetos = 0, nTransmitentes = 0;
    ContadorSujPasivosTransmit(nSujetos, nTransmitentes);
    if (HayErroresGravesEnLista(aErrores) || GetEstado() != kEstadoGenerada || nSujetos <= 1)
        return true;
    if (GetNumPaginaAct() > PAG_FORMULARIO)
        CambiarVista(PAG_FORMULARIO);

    // The library the host loaded this document from, by its absolute path:
    // the loader hands back the module already loaded.
    const QLibrary* pBiblioteca = GetInstance();
    const QString sRuta = pBiblioteca ? QFileInfo(pBiblioteca->fileName()).absoluteFilePath() : QString();
    QString sMotivo;
    const CModuloModelo* pModulo = sRuta.isEmpty() ? nullptr : CCargadorModelos::Cargar(sRuta, &sMotivo);
    if (!pModulo) {
        MostrarError(QFileInfo::exists(sRuta) && !sMotivo.isEmpty()
                         ? CargarTexto(IDS_FICHERO_NO_VALIDO).arg(QFileInfo(sRuta).fileName())
                         : CargarTexto(IDS_MODELO_NO_DISPONIBLE).arg(CodigoModelo()));
        return false;
    }

    // Pages already split off must not come back: the source is saved as
    // it stands on every path that ends the split.
    const auto guardarOrigen = [this] {
        m_bModoEdicion = true;
        SalvarDatos();
        m_bModoEdicion = false;
    };
    int nGeneradas = 1;
    for (int n = 2 * nSujetos - 2; n > 1; n -= 2) {
        std::unique_ptr<CTesalDoc> pNuevo(pModulo->CrearModelo());
        auto* pDorsen = dynamic_cast<CDorsenDoc*>(pNuevo.get());
        if (!pDorsen) {
            MostrarError(CargarTexto(IDS_SIN_MEMORIA));
            guardarOrigen();
            return false;
        }
        if (!pDorsen->NuevosDatos(QString(), QString(), QString(), QString())) {
            MostrarError(CargarTexto(IDS_ERROR_PREPARACION));
            guardarOrigen();
            return false;
        }
        CopiarDatosGeneralesDeclaracion(n, pDorsen);
        for (int nCasilla : kCasillasActo)
            pDorsen->SetCasilla(nCasilla, PAG_FORMULARIO, Casilla(nCasilla));
        pDorsen->m_CodBonificacion = m_CodBonificacion;
        pDorsen->m_DescBonificacion = m_DescBonificacion;

        // The taxpayer, the first transferor and the presenter, and the act's
        // property, before the new declaration is checked: unseen, its
        // validation rebuilds its boxes from its own rows.
        const QString sTemporal = pDorsen->GetCodDeclar();
        const QString sNifSujeto = GetCasilla(CAS_NIF_SUJETO_PASIVO, n);
        const QString sNombreSujeto = NombreParticipante(*this, n, CAS_NIF_SUJETO_PASIVO, 2);
        intervinientes.CopiarRegistros(
            GetCodDeclar(), sTemporal,
            {sNifSujeto, GetCasilla(CAS_NIF_TRANSMITENTE, n), GetCasilla(CAS_NIF_PRESENTADOR, n)},
            {sNombreSujeto, NombreParticipante(*this, n, CAS_NIF_TRANSMITENTE, 17),
             intervinientes.LocalizarNombreIntervinienteDecl(CONST_ROL_PRESENTADOR)},
            {CONST_ROL_SUJETO_PASIVO, CONST_ROL_TRANSMITENTE, CONST_ROL_PRESENTADOR});
        CBienUrb::CopiarRegistros(GetCodDeclar(), sTemporal);
        CBienRust::CopiarRegistros(GetCodDeclar(), sTemporal);
        COtrosBienes::CopiarRegistros(GetCodDeclar(), sTemporal);
        pDorsen->InicializarTipoBien();

        QList<stError> aErroresNuevo;
        QString sCodigoNuevo;
        QStringList aCodigosNuevo;
        pDorsen->GenerarAutoliquidacion(aErroresNuevo, sCodigoNuevo, aCodigosNuevo);
        if (pDorsen->GetEstado() != kEstadoGenerada) {
            // The taxpayer stays in the source; its draft keeps its rows.
            QString sTexto = CargarTexto(IDS_LIQUIDACION_NO_GENERADA).arg(sNifSujeto, pDorsen->GetCodDeclar());
            for (const stError& error : std::as_const(aErroresNuevo))
                sTexto += QStringLiteral("- ") + error.sTexto + u'\n';
            MostrarError(sTexto);
            continue;
        }

        intervinientes.EliminarIntervinienteDecl(sNifSujeto, sNombreSujeto, CONST_ROL_SUJETO_PASIVO);
        aCodigos.append(pDorsen->GetCodDeclar());
        ++nGeneradas;
        m_bModoEdicion = true;
        EliminarPagina(n + 1);
        EliminarPagina(n);
        m_bModoEdicion = false;
    }
    guardarOrigen();
    MostrarMensaje(CargarTexto(IDS_LIQUIDACIONES_GENERADAS).arg(nGeneradas), MB_OK | MB_ICONINFORMATION);
    return true;
}
