/*
 * Builds the succession document and answers short questions about it: the commands it offers,
 * where shares are typed, its tag and its accrual date. Construction creates an empty collection
 * for each asset table and four helpers that hold a reference back to the document, then sets the
 * model key from the registered texts. The helpers are declared last in the class, so the members
 * they reach through that reference are built before them and destroyed after them. The tag and
 * the date are read from boxes of page 0 at each call, with nothing cached.
 */
#include "form660/pelvandoc.h"

#include "database/colecciones/anexos.h"
#include "database/colecciones/bienesmuebles.h"
#include "database/colecciones/cuentasbancarias.h"
#include "database/colecciones/deudasgastos.h"
#include "database/colecciones/exenciones.h"
#include "database/colecciones/inmuebles.h"
#include "database/colecciones/legados.h"
#include "database/colecciones/reducciones.h"
#include "database/colecciones/segurosvida.h"
#include "database/colecciones/sucesion.h"
#include "form660/anexospelvan.h"
#include "form660/codigopdf417pelvan.h"
#include "form660/intervinientespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/totalesanexospelvan.h"
#include "foundation/cargadormodelos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/textos.h"

using namespace Pelvan;

namespace {

// Constructed when the library loads, so the texts are registered before a document's constructor
// asks for the model code and version; "A65" and "A1" together make the key "A65A1".
const CRegistroTextos registro({
    {CPelvanDoc::IDS_MODELO, "A65"},
    {CPelvanDoc::IDS_VERSION, "A1"},
    {CPelvanDoc::IDS_DESCRIPCION, "Impto. s/ Suc. y Don. Autoliquidación Sucesiones."},
    {CPelvanDoc::IDS_ETIQUETA_FECHA, "DEVENGO"},
    {CPelvanDoc::IDS_TECLEAR_PORCIONES,
     "Con este caso el programa no calcula el porcentaje hereditario: tecléelo para cada heredero en la columna 31 "
     "del anexo 10, «Valor neto de las adquisiciones individuales»."},
});

} // namespace

// ---- Plug-in entry points ---------------------------------------------------------

MODELO_PLUGIN(CPelvanDoc);

// ---- Document -------------------------------------------------------------------------

CPelvanDoc::CPelvanDoc(CDaoDatabase* pDB)
    : CModeloDoc(pDB)
    , m_pSucesion(std::make_unique<CSucesion>())
    , m_pBienUrb(std::make_unique<CBienUrb>())
    , m_pBienRust(std::make_unique<CBienRust>())
    , m_pActividades(std::make_unique<CActividades>())
    , m_pCuentasBancarias(std::make_unique<CCuentasBancarias>())
    , m_pValMobNeg(std::make_unique<CValMobNeg>())
    , m_pValMobNoNeg(std::make_unique<CValMobNoNeg>())
    , m_pVehiculosAerEmb(std::make_unique<CVehiculosAerEmb>())
    , m_pOtrBienDer(std::make_unique<COtrBienDer>())
    , m_pBienAdcCauHer(std::make_unique<CBienAdcCauHer>())
    , m_pBienAdcPorHerInd(std::make_unique<CBienAdcPorHerInd>())
    , m_pAcmDonaciones(std::make_unique<CAcmDonaciones>())
    , m_pDeuCarDeducibles(std::make_unique<CDeuCarDeducibles>())
    , m_pGastosDeducibles(std::make_unique<CGastosDeducibles>())
    , m_pExeFisComunes(std::make_unique<CExeFisComunes>())
    , m_pExeFisLegPorHer(std::make_unique<CExeFisLegPorHer>())
    , m_pRedBenFiscales(std::make_unique<CRedBenFiscales>())
    , m_pRelBieDerLeg(std::make_unique<CRelBieDerLeg>())
    , m_pConSegVid(std::make_unique<CConSegVid>())
    , m_pConSegVidDetail(std::make_unique<CConSegVidDetail>())
    , m_pCodigoPDF417(std::make_unique<CCodigoPDF417Pelvan>(*this))
    , m_pAnexos(std::make_unique<CAnexosPelvan>(*this))
    , m_pTotales(std::make_unique<CTotalesAnexosPelvan>(*this))
    , m_pIntervinientes(std::make_unique<CIntervinientesPelvan>(*this))
{
    // The model key alone: the model and version of the base stay empty.
    SetCodModelo(CargarTexto(IDS_MODELO), CargarTexto(IDS_VERSION));
}

// Defaulted here because the unique_ptr members need complete types to delete, and the header only
// forward-declares them.
CPelvanDoc::~CPelvanDoc() = default;

CPelvanDoc::ComandosHost CPelvanDoc::GetComandosHost() const
{
    return CMD_CARACTERISTICAS_SUCESION | CMD_AJUAR_DOMESTICO | CMD_BIENES_RUSTICOS;
}

// The registered text names column 31 and annex 10 literally, so renumbering either one means
// editing that text too.
QString CPelvanDoc::DondeTeclearPorciones() const
{
    return CargarTexto(IDS_TECLEAR_PORCIONES);
}

QString CPelvanDoc::GetTag()
{
    const QString sReferencia = GetCasilla(CAS_REFERENCIA_TAG, 0);
    const QString sTipo = GetCasilla(CAS_TIPO_DECLARACION, 0);
    // Kind "1" with reference "25" gives "1;25", and without a reference just "1". An empty kind
    // with a reference gives ";25", so the reference stays after the separator, in the
    // "kind;reference" form NuevosDatos takes.
    return sReferencia.isEmpty() ? sTipo : sTipo + u';' + sReferencia;
}

QDateTime CPelvanDoc::FechaDevengo()
{
    const QString sFecha = GetCasilla(CAS_FECHA_DEVENGO, 0);
    // The fallback carries the current time of day and moves between calls, so code comparing
    // dates should keep one result.
    return sFecha.isEmpty() ? QDateTime::currentDateTime() : Str2Time(sFecha);
}
