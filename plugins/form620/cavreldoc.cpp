/*
 * Defines the document of form 620: its texts, its two fixed pages and an optional annex with two
 * signatures. The page type string ties the parts together, since it selects both the view that
 * CrearVistaTipo builds and the copies that are printed. The annex is added through
 * AnadirPaginaAnexo, which checks that it is allowed, creates and fills the page and then loads
 * the auxiliary tables. It cannot be taken away again through this class.
 */
#include "form620/cavreldoc.h"

#include "document/ejemplarestipo.h"
#include "form620/cavrelp1view.h"
#include "form620/cavrelp2view.h"
#include "form620/mod430p1view.h"
#include "form620/constantescavrel.h"
#include "foundation/cargadormodelos.h"
#include "foundation/constantes.h"
#include "foundation/textos.h"

using namespace Cavrel;

namespace {

const CRegistroTextos registro({
    {CCavrelDoc::IDS_MODELO, "620"},
    {CCavrelDoc::IDS_VERSION, "A3"},
    {CCavrelDoc::IDS_DESCRIPCION, "Impto. TP y AJD. Autoliquidación Medios de Transporte Usados."},
    {CCavrelDoc::IDS_ETIQUETA_FECHA, "DEVENGO"},
});

// The copies each page type is printed as, in printing order.
const stEjemplaresTipo kEjemplaresPorTipo[] = {
    {kTipoPagina1, {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_BORRADOR}},
    {kTipoPagina2, {EJ_ENTIDAD_COLABORADORA}},
    {kTipoPaginaAnexo, {EJ_430_VENDEDOR, EJ_430_COMPRADOR, EJ_430_ADMINISTRACION, EJ_BORRADOR}},
};

// The two signatures of the annex: place, day, month and year.
struct CFirmaAnexo
{
    int nLugar;
    int nDia;
    int nMes;
    int nAnio;
};
// CrearAnexo walks this table, so both signatures get the same initial treatment.
constexpr CFirmaAnexo kFirmasAnexo[] = {
    {CAS430_LUGAR_FIRMA_VENDEDOR, CAS430_DIA_FIRMA_VENDEDOR, CAS430_MES_FIRMA_VENDEDOR, CAS430_ANIO_FIRMA_VENDEDOR},
    {CAS430_LUGAR_FIRMA_COMPRADOR, CAS430_DIA_FIRMA_COMPRADOR, CAS430_MES_FIRMA_COMPRADOR,
     CAS430_ANIO_FIRMA_COMPRADOR},
};

} // namespace

// ---- Plug-in entry points ---------------------------------------------------------

MODELO_PLUGIN(CCavrelDoc, CCavrelDoc::kClaveVersion);

// ---- Document -------------------------------------------------------------------------

CCavrelDoc::CCavrelDoc(CDaoDatabase* pDB)
    : CTesalDoc(pDB)
{
    SetCodModelo(CargarTexto(IDS_MODELO), CargarTexto(IDS_VERSION));
}

CCavrelDoc::~CCavrelDoc() = default;

bool CCavrelDoc::CrearEstructPaginas()
{
    // The base structure must exist before the two pages are added, and its failure ends the
    // creation.
    if (!CTesalDoc::CrearEstructPaginas())
        return false;
    CrearPagina(PAG_FORMULARIO, stPagina(PAG_FORMULARIO, kTipoPagina1, 0, true));
    CrearPagina(PAG_BANCO, stPagina(PAG_BANCO, kTipoPagina2, 0, false));
    return true;
}

QStringList CCavrelDoc::TiposPagina() const
{
    return {kTipoPagina1, kTipoPagina2, kTipoPaginaAnexo};
}

IVistaPagina* CCavrelDoc::CrearVistaTipo(const QString& sTipoPag)
{
    if (sTipoPag == kTipoPagina2)
        return new CCavrelP2View(this);
    if (sTipoPag == kTipoPaginaAnexo)
        return new CMod430P1View(this);
    if (sTipoPag == kTipoPagina1)
        return new CCavrelP1View(this);
    // An unknown type yields no view, so a new page type needs a branch here as well as entries in
    // TiposPagina and the table of copies.
    return nullptr;
}

bool CCavrelDoc::AsociarTiposEjemplares(stPagina* pPagina)
{
    return AsociarEjemplaresTipo(kEjemplaresPorTipo, pPagina);
}

bool CCavrelDoc::CrearAnexo()
{
    const int nPaginas = GetNumPaginas();
    // The new page takes the next free index. With the two fixed pages present that is 2, and the
    // third argument is 2 - 2 = 0. The boxes below are written to PAG_ANEXO, which is this page
    // only because PermiteAnadirAnexo has required the page count to equal it.
    if (!CrearPagina(nPaginas, stPagina(nPaginas, kTipoPaginaAnexo, nPaginas - 2, true)))
        return false;
    for (const CFirmaAnexo& firma : kFirmasAnexo) {
        InicializarFecha(firma.nDia, firma.nMes, firma.nAnio, PAG_ANEXO);
        SetCasilla(firma.nLugar, PAG_ANEXO, kLugarFirma);
    }
    SetCasilla(CAS430_PRIMERA_MARCA, PAG_ANEXO, CONST_SI);
    CantidadAnexoDesdeBase();
    return true;
}

bool CCavrelDoc::DestruirAnexo()
{
    return true;
}

bool CCavrelDoc::PosibleCrearAnexo()
{
    // The answer is fixed; the annex is offered through PermiteAnadirAnexo instead.
    return false;
}

bool CCavrelDoc::PosibleDestruirAnexo()
{
    return false;
}

bool CCavrelDoc::PermiteAnadirAnexo()
{
    // The annex would be the page after the declaration's two.
    return EsModoEdicion() && GetNumPaginas() == PAG_ANEXO;
}

bool CCavrelDoc::PermiteQuitarAnexo()
{
    return false;
}

bool CCavrelDoc::AnadirPaginaAnexo()
{
    // The tests run from left to right, so CrearAnexo changes the document only when a page is
    // shown and the annex is allowed.
    if (GetNumPaginaAct() < 0 || !PermiteAnadirAnexo() || !CrearAnexo())
        return false;
    CargarTablasAuxiliares();
    return true;
}

QString CCavrelDoc::GetTag()
{
    return Casilla(CAS_TIPO_GRAVAMEN);
}

bool CCavrelDoc::HayTransmitente() const
{
    return !Casilla(CAS_NIF_TRANSMITENTE).isEmpty();
}

// Tries the groups in order and returns the first that contains the type; a type in none of them
// gives TRANSPORTE_NINGUNO.
int CCavrelDoc::GetTipoGeneralTransporte(const QString& sTipo)
{
    if (EsTipo(sTipo, kTiposVehiculo))
        return TRANSPORTE_VEHICULO;
    if (EsTipo(sTipo, kTiposBarco))
        return TRANSPORTE_BARCO;
    if (EsTipo(sTipo, kTipoAeronave))
        return TRANSPORTE_AERONAVE;
    return TRANSPORTE_NINGUNO;
}

QString CCavrelDoc::GenerarCodigoPDF417()
{
    // Only the pages carry payloads; their header is the framework's.
    return QString();
}
