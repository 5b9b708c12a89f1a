/*
 * Defines form 650 as a document: its two pages, the view and the printed copies of each page
 * type, and access to the declaration's participants. Page 0 holds the data, and page 1 repeats a
 * fixed list of its boxes. That list is copied again after each successful load and each
 * replication, so the second page follows the first. The overrides that build, load or replicate
 * let the base class work first and stop when it fails.
 */
#include "form650/sorvikdoc.h"

#include "database/participantesdeclaracion.h"
#include "document/ejemplarestipo.h"
#include "document/vistasinventana.h"
#include "form650/sorvikp1view.h"
#include "form650/sorvikp2view.h"
#include "foundation/cargadormodelos.h"
#include "foundation/textos.h"

#include <QApplication>

namespace {

const CRegistroTextos registro({
    {CSorvikDoc::IDS_MODELO, "650"},
    {CSorvikDoc::IDS_VERSION, "A1"},
    {CSorvikDoc::IDS_DESCRIPCION, "Impto. s/ Suc. y Don. Autoliquidación Sucesiones."},
    {CSorvikDoc::IDS_ETIQUETA_FECHA, "DEVENGO"},
    {CSorvikDoc::IDS_APLICAR_BONIFICACION, "¿Desea aplicar la bonificación?"},
});

// These type keys tie the pages to their views and copies, so a new type needs an entry in
// TiposPagina, CrearVistaTipo and AsociarTiposEjemplares.
const QString kTipoPagina1 = QStringLiteral("1");
const QString kTipoPagina2 = QStringLiteral("2");

// The boxes of page 1 that the bank copy repeats, in copying order.
constexpr int kCasillasBanco[] = {0,  102, 27, 121, 122, 123, 103, 104, 118, 119, 120, 1,
                                  2,  15,  16, 61,  62,  63,  75,  127, 124, 125, 126};

} // namespace

// ---- Plug-in entry points ---------------------------------------------------------

MODELO_PLUGIN(CSorvikDoc);

// ---- Document -------------------------------------------------------------------------

CSorvikDoc::CSorvikDoc(CDaoDatabase* pDB)
    : CModeloDoc(pDB)
{
    SetCodModelo(CargarTexto(IDS_MODELO), CargarTexto(IDS_VERSION));
}

CSorvikDoc::~CSorvikDoc() = default;

bool CSorvikDoc::NuevosDatos()
{
    return NuevosDatos(QString(), QString(), QString(), QString());
}

bool CSorvikDoc::CrearEstructPaginas()
{
    if (!CModeloDoc::CrearEstructPaginas())
        return false;
    // In both calls the index matches the number inside stPagina; CopiarCasillasBanco relies on 0
    // being the form and 1 the bank copy.
    CrearPagina(0, stPagina(0, kTipoPagina1, 0, true));
    CrearPagina(1, stPagina(1, kTipoPagina2, 0, false));
    return true;
}

QStringList CSorvikDoc::TiposPagina() const
{
    return {kTipoPagina1, kTipoPagina2};
}

IVistaPagina* CSorvikDoc::CrearVistaTipo(const QString& sTipoPag)
{
    // Unknown types are turned away here, which lets the last return below stand for type "2"
    // without testing it.
    if (!TiposPagina().contains(sTipoPag))
        return nullptr;
    // A program without widgets (a generator of declarations) runs the
    // pages unseen.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return new CVistaSinVentana;
    if (sTipoPag == kTipoPagina1)
        return new CSorvikP1View(this);
    return new CSorvikP2View(this);
}

bool CSorvikDoc::AsociarTiposEjemplares(stPagina* pPagina)
{
    // The copies each page type is printed as, in printing order.
    static const stEjemplaresTipo kEjemplaresPorTipo[] = {
        {kTipoPagina1, {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_BORRADOR}},
        {kTipoPagina2, {EJ_ENTIDAD_COLABORADORA}},
    };
    // A type without a row in the table makes the result false.
    return AsociarEjemplaresTipo(kEjemplaresPorTipo, pPagina);
}

void CSorvikDoc::CopiarCasillasBanco()
{
    // The copy goes one way, from page 0 to page 1; a value set on page 1 for a listed box is
    // replaced at the next call.
    const stPagina formulario = GetPagina(0);
    stPagina banco = GetPagina(1);
    for (int nCasilla : kCasillasBanco)
        ReplicarCasilla(formulario, banco, nCasilla);
}

bool CSorvikDoc::ReplicarDatos()
{
    if (!CModeloDoc::ReplicarDatos())
        return false;
    CopiarCasillasBanco();
    return true;
}

bool CSorvikDoc::CargarDatos(const QString& sCodigo, bool bEdicion, bool bCopia)
{
    if (!CModeloDoc::CargarDatos(sCodigo, bEdicion, bCopia))
        return false;
    // This must follow the base load, since before it page 0 does not yet hold the declaration's
    // values to copy.
    CopiarCasillasBanco();
    return true;
}

bool CSorvikDoc::PosibleCrearAnexo()
{
    return false;
}

bool CSorvikDoc::PosibleDestruirAnexo()
{
    return false;
}

CSorvikDoc::ComandosHost CSorvikDoc::GetComandosHost() const
{
    return CMD_CARACTERISTICAS_SUCESION | CMD_AJUAR_DOMESTICO;
}

// ---- Participants -------------------------------------------------------------------------

std::unique_ptr<CParticipantesDeclaracion> CSorvikDoc::Participantes() const
{
    return std::make_unique<CParticipantesDeclaracion>(GetDatabase(), GetCodDeclar());
}

std::unique_ptr<CParticipantesDeclaracion> CSorvikDoc::Participante(const QString& sNif, const QString& sNombre) const
{
    std::unique_ptr<CParticipantesDeclaracion> participantes = Participantes();
    // An empty result of the search means no such participant. Otherwise the caller receives the
    // very object that did the search, still on the row found, and owns it.
    if (participantes->LocalizarIntervinienteDecl(sNif, sNombre).isEmpty())
        return nullptr;
    return participantes;
}
