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

#include <array>

namespace {

// The tables of the declaration beside its participants, each through its
// collection, in the order every operation visits them.
template <class... TColeccion>
struct CTablasDeclaracion
{
    static void Borrar(const QString& sCodigo) { (TColeccion::BorrarRegistros(sCodigo), ...); }
};
using CTablasPelvan =
    CTablasDeclaracion<CSucesion, CBienUrb, CBienRust, CActividades, CCuentasBancarias, CValMobNeg, CValMobNoNeg,
                       CVehiculosAerEmb, COtrBienDer, CBienAdcCauHer, CBienAdcPorHerInd, CAcmDonaciones,
                       CDeuCarDeducibles, CGastosDeducibles, CExeFisComunes, CExeFisLegPorHer, CRedBenFiscales,
                       CRelBieDerLeg, CConSegVidDetail, CConSegVid>;

// The document's snapshots, one per table, in the same order.
std::array<CColeccionBase*, 20> Instantaneas(const CPelvanDoc& doc)
{
    return {doc.m_pSucesion.get(),         doc.m_pBienUrb.get(),          doc.m_pBienRust.get(),
            doc.m_pActividades.get(),      doc.m_pCuentasBancarias.get(), doc.m_pValMobNeg.get(),
            doc.m_pValMobNoNeg.get(),      doc.m_pVehiculosAerEmb.get(),  doc.m_pOtrBienDer.get(),
            doc.m_pBienAdcCauHer.get(),    doc.m_pBienAdcPorHerInd.get(), doc.m_pAcmDonaciones.get(),
            doc.m_pDeuCarDeducibles.get(), doc.m_pGastosDeducibles.get(), doc.m_pExeFisComunes.get(),
            doc.m_pExeFisLegPorHer.get(),  doc.m_pRedBenFiscales.get(),   doc.m_pRelBieDerLeg.get(),
            doc.m_pConSegVidDetail.get(),  doc.m_pConSegVid.get()};
}

} // namespace

void CPelvanDoc::LimpiarRegistrosAdicionales()
{
    CModeloDoc::LimpiarRegistrosAdicionales();
    CTablasPelvan::Borrar(GetCodDeclar());
}

// Each collection shows its own errors and returns: one failing table does
// not keep the others from their turn.
void CPelvanDoc::GuardarRegistrosAdicionales()
{
    CModeloDoc::GuardarRegistrosAdicionales();
    for (CColeccionBase* pColeccion : Instantaneas(*this))
        pColeccion->GuardarRegistros(GetCodDeclar());
}

void CPelvanDoc::RestaurarRegistrosAdicionales()
{
    CModeloDoc::RestaurarRegistrosAdicionales();
    for (CColeccionBase* pColeccion : Instantaneas(*this))
        pColeccion->RestaurarRegistros(GetCodDeclar());
}

