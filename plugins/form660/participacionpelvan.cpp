// The heirs' participation on page 10: the succession dialog states the
// succession, which the document keeps with its calculation case; the
// shares are then typed by hand or given by the heirs' portions.
#include "form660/pelvanp10view.h"

#include "form660/paginaspelvan.h"

#include "dialogs/assets/guardiatimestamp.h"
#include "dialogs/filing/sucesiondlg.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <memory>

using namespace Pelvan;

namespace {

enum : int { IDS_BORRAR_REDUCCIONES_AUTOMATICAS = 1235 };

const CRegistroTextos registro({
    {IDS_BORRAR_REDUCCIONES_AUTOMATICAS,
     "Si selecciona una opción distinta a \"Otros Casos\" se borrarán los valores de las reducciones automáticas "
     "introducidas manualmente. ¿Desea continuar?"},
});

const QString kCasoNoResidentes = QStringLiteral("00");

// A succession dialog on the declaration, in its edit mode, from its
// accrual date.
template <class TDialogo>
std::unique_ptr<CSucesionDlg> Dialogo(CPelvanDoc& doc, QWidget* pPadre)
{
    return std::make_unique<TDialogo>(doc.EsModoEdicion(), doc.GetCodDeclar(),
                                      Str2Time(doc.GetCasilla(CAS_FECHA_DEVENGO, 0)), pPadre);
}

} // namespace

void CPelvanP10View::OnBtnParticipacion()
{
    OnBtnParticipacion_CENSO();
}

void CPelvanP10View::OnBtnParticipacion_CENSO()
{
    if (PrepararParticipacion())
        Participar(*Dialogo<SucesionDlgCENSO>(*Documento(), this), true);
}

void CPelvanP10View::OnBtnParticipacion_WEB()
{
    if (PrepararParticipacion())
        Participar(*Dialogo<CSucesionDlg>(*Documento(), this), false);
}

bool CPelvanP10View::PrepararParticipacion()
{
    SalvarDatos();
    // Another user's change since the declaration was read: no dialog, and
    // the page stays as it is.
    return PasarGuardiaTimeStamp(Documento());
}

void CPelvanP10View::Participar(CSucesionDlg& dlg, bool bNoResidentes)
{
    CPelvanDoc* pDoc = Documento();
    const QString sDeclaracion = pDoc->GetCodDeclar();
    dlg.m_bTestamento = pDoc->m_bSucesionTestada;
    dlg.m_strCaso = pDoc->m_sTipoSucesion;
    const bool bManualAntes = pDoc->EsSucesionRepartoManual();
    if (dlg.DoModal() == IDOK) {
        if (dlg.GetError()) {
            MostrarMensaje(CargarTexto(IDS_SUCESION_INCOMPATIBLE), MB_OK | MB_ICONWARNING);
        } else {
            bool bRecalcular = true;
            const auto guardar = [&] {
                pDoc->m_bSucesionTestada = dlg.m_bTestamento;
                pDoc->m_sTipoSucesion = dlg.m_strCaso;
            };
            // Leaving a succession typed by hand zeroes the automatic
            // reductions typed for it, if the user agrees.
            if (bManualAntes && !CPelvanDoc::EsSucesionRepartoManual(dlg.m_bTestamento, dlg.m_strCaso)
                && pDoc->ExistenReduccionesAutomaticas(sDeclaracion)) {
                if (MostrarMensaje(CargarTexto(IDS_BORRAR_REDUCCIONES_AUTOMATICAS), MB_YESNO | MB_ICONQUESTION)
                    == IDYES) {
                    guardar();
                    pDoc->LimpiarReduccionesAutomaticas(sDeclaracion);
                    pDoc->InicializarDatosAnexo7();
                    pDoc->CalcularTotalesAnexo7();
                } else {
                    bRecalcular = false;
                }
            } else {
                guardar();
            }
            const QString sCaso = CasoCalculo(pDoc->m_bSucesionTestada, pDoc->m_sTipoSucesion, bNoResidentes);
            pDoc->SetCasilla(CAS_CASO_CALCULO, 0, sCaso);
            if (bRecalcular)
                EliminarPorcentajes();
            const bool bPorcentajes = !pDoc->EsSucesionRepartoManual() && !(bNoResidentes && sCaso == kCasoNoResidentes);
            if (bPorcentajes) {
                // Kept only by a succession typed by hand: here the shares
                // are recomputed.
                DesactivarPorcentajes();
                pDoc->m_bControlReparto = pDoc->m_bEdicionImportes = false;
                pDoc->RellenarPorcionesHereditarias(dlg);
            } else {
                ActivarPorcentajes();
                pDoc->m_bControlReparto = pDoc->m_bEdicionImportes = true;
            }
        }
    }
    CargarDatos();
}
