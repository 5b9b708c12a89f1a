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
#include "form660/paginaspelvan.h"
#include "foundation/cargadormodelos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/textos.h"

#include <new>
#include <type_traits>

using namespace Pelvan;

namespace {

const CRegistroTextos registro({
    {CPelvanDoc::IDS_MODELO, "A65"},
    {CPelvanDoc::IDS_VERSION, "A1"},
    {CPelvanDoc::IDS_DESCRIPCION, "Impto. s/ Suc. y Don. Autoliquidación Sucesiones."},
    {CPelvanDoc::IDS_ETIQUETA_FECHA, "DEVENGO"},
});

} // namespace

// ---- Plug-in entry points ---------------------------------------------------------

extern "C" PELVAN_EXPORT CTesalDoc* DllCrearModelo()
{
    try {
        return new CPelvanDoc;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

extern "C" PELVAN_EXPORT int DllModInfo(QString* pCodigo, QString* pVersion, QString* pDescripcion,
                                        QString* pEtiquetaFecha)
{
    *pCodigo = CargarTexto(CPelvanDoc::IDS_MODELO);
    *pVersion = CargarTexto(CPelvanDoc::IDS_VERSION);
    *pDescripcion = CargarTexto(CPelvanDoc::IDS_DESCRIPCION);
    *pEtiquetaFecha = CargarTexto(CPelvanDoc::IDS_ETIQUETA_FECHA);
    return pEtiquetaFecha->isEmpty() ? 0 : 1;
}

// The exports keep the types the loader calls them through.
static_assert(std::is_same_v<decltype(&DllCrearModelo), FuncionCrearModelo>);
static_assert(std::is_same_v<decltype(&DllModInfo), FuncionModInfo>);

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
{
    // The model key alone: the model and version of the base stay empty.
    m_sCodModelo = CargarTexto(IDS_MODELO) + CargarTexto(IDS_VERSION);
}

CPelvanDoc::~CPelvanDoc() = default;

QString CPelvanDoc::GetTag()
{
    const QString sReferencia = GetCasilla(CAS_REFERENCIA_TAG, 0);
    const QString sTipo = GetCasilla(CAS_TIPO_DECLARACION, 0);
    return sReferencia.isEmpty() ? sTipo : sTipo + u';' + sReferencia;
}

QDateTime CPelvanDoc::FechaDevengo()
{
    const QString sFecha = GetCasilla(CAS_FECHA_DEVENGO, 0);
    return sFecha.isEmpty() ? QDateTime::currentDateTime() : Str2Time(sFecha);
}
