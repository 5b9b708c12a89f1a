#include "form660/vistascaudalpelvan.h"

#include "dialogs/assets/mtodeudasexencionesdlg.h"
#include "dialogs/assets/mtoreducbenfiscdlg.h"
#include "dialogs/assets/mtorelbienesdlg.h"
#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page 7: the exemptions common to all heirs (N1) and of a legacy or an
// individual share (N2), the reductions for tax benefits (O) and the goods
// bequeathed (P); each section a table, with its totals but O, a list
// button and a help button. The document writes every box.

using namespace Pelvan;

namespace {

using T = stControlPagina;

constexpr unsigned kTexto = kEstiloTexto;
constexpr unsigned kImporte = kEstiloImporte;

// The box under which the validation reports what it finds in the
// reductions, the first row's description.
constexpr int kCasillaReducciones = 3742;
// The reductions' calculation case that lets the automatic reductions be
// changed by hand.
const QString kCasoModificable = QStringLiteral("06");

// Every list rebuilds the annex and its totals, and the heirs' exemptions
// and bequests on annex 10 follow it at once.
stBotonLista Lista(int nId, int nCasilla, DialogoLista dialogo, int nCasillaHallazgos = 0)
{
    return {nId,
            nCasilla,
            false,
            std::move(dialogo),
            {&CPelvanDoc::InicializarDatosAnexo7, &CPelvanDoc::CalcularTotalesAnexo7, &CPelvanDoc::CalcularAnexo7},
            nCasillaHallazgos};
}

// The succession record brings box 188, the calculation case, up to date
// before the dialog reads it; a declaration that cannot be changed is read
// as it was stored, and nothing of it is written.
int AbrirReducciones(CPelvanDoc& doc, bool bEdicion, const QString& sModelo, const QString& sDeclaracion,
                     QWidget* pPadre)
{
    if (bEdicion)
        doc.SalvarSucesion();
    CMtoReducBenFiscDlg dlg(bEdicion, sModelo, sDeclaracion, false,
                            doc.GetCasilla(CAS_CASO_CALCULO, 0) == kCasoModificable, pPadre);
    return dlg.DoModal();
}

const stSeccionLista kSecciones[] = {
    {{"N1.- EXENCIONES FISCALES COMUNES A TODOS LOS HEREDEROS (BONOS DE CAJA DE BANCOS INDUSTRIALES)", 3700, 4,
      ColumnasCaracter({10029, 9693, 9705, 9713}, {10035, 9699, 9707, 9715})
          << stColumnaTabla{"DESCRIPCIÓN", T::Edit, kTexto, kXTrasCaracter, 304, {10286, 9701, 9709, 9717}}
          << stColumnaTabla{"VALOR DE LA EXENCIÓN", T::EditDecimal, kImporte, 405, 70, {10106, 9703, 9711, 9719}},
      TotalesCaracter("Total exenciones Privativas p", 9744, "Total exenciones Gananciales/2 g", 9745,
              "Total exenciones (p+g) N1", 9746)},
     Lista(9884, 9215, &AbrirDialogoLista<CMtoEFCHDlg>), 9880, kXAyudaAlFinal, "Exenc_comunes"},
    {{"N2.- EXENCIÓN FISCAL EN LEGADO O PORCIÓN HEREDITARIA INDIVIDUAL (BONOS DE CAJA DE BANCOS INDUSTRIALES)",
      3719, 4,
      ColumnasCaracter({9747, 9748, 9749, 9750}, {9751, 9752, 9753, 9754})
          << stColumnaTabla{"DESCRIPCIÓN", T::Edit, kTexto, kXTrasCaracter, 189, {9755, 9756, 9757, 9758}}
          << stColumnaTabla{"NIF DEL SUJETO PASIVO", T::Edit, kTexto, 290, 110, {9759, 9760, 10021, 9680}}
          << stColumnaTabla{"VALOR DE LA EXENCIÓN", T::EditDecimal, kImporte, 405, 70, {9761, 9762, 9763, 9764}},
      TotalesCaracter("Total Exenciones Privativas p", 9721, "Total Exenciones Gananciales/2 g", 9723,
              "Total exenciones (p+g) N2", 9725)},
     Lista(9883, 9216, &AbrirDialogoLista<CMtoEFLDlg>), 9629, kXAyudaAlFinal, "Exenc_Porc_Her"},
    {{"O.- REDUCCIONES POR BENEFICIOS FISCALES", 3742, 14,
      {{"DESCRIPCIÓN", T::Edit, kTexto, 44, 241,
        {9765, 9766, 9767, 9444, 9768, 9769, 9770, 9771, 9772, 9773, 9774, 9775, 9776, 9777}},
       {"NIF DEL SUJETO PASIVO", T::Edit, kTexto, 290, 110,
        {9778, 9779, 9780, 9456, 9781, 9782, 9783, 9784, 9785, 9786, 9787, 9788, 9789, 9790}},
       {"VALOR DE LA REDUCCIÓN", T::EditDecimal, kImporte, 405, 70,
        {9791, 9792, 9421, 9472, 9793, 9794, 9795, 9796, 9797, 9798, 9799, 9800, 9801, 9802}}},
      {}},
     Lista(9882, 9217, &AbrirReducciones, kCasillaReducciones), 9634, kXAyudaAlFinal, "Reducc_Ben_Fisc"},
    {{"P.- RELACION DE BIENES Y DERECHOS LEGADOS", 3784, 4,
      ColumnasCaracter({10112, 9727, 9731, 9735}, {10118, 9728, 9732, 9738})
          << stColumnaTabla{"DESCRIPCIÓN", T::Edit, kTexto, kXTrasCaracter, 189, {9478, 9729, 9733, 9736}}
          << stColumnaTabla{"NIF DEL SUJETO PASIVO", T::Edit, kTexto, 290, 110, {9484, 9739, 9487, 9740}}
          << stColumnaTabla{"VALOR DEL LEGADO", T::EditDecimal, kImporte, 405, 70, {9481, 9730, 9734, 9737}},
      TotalesCaracter("Total Bienes Privativos p", 9741, "Total Bienes Gananciales/2 g", 9742,
              "Total de los bienes (p+g) P", 9743)},
     Lista(9881, 9218, &AbrirDialogoLista<CMtoRelBienesDlg>), 9637, kXAyudaAlFinal, "Rel_Bienes_Der"},
};

stPaginaPelvan Declarar7()
{
    CDeclaracionPelvan decl(kPagina7, kPagina7, ReglaOcurrencia::PrimeraHabilita);
    // The fourteen reductions take the page: the symbol stands higher than
    // on the other annexes.
    decl.Cabecera({47, 60, 186, 47}, {368, 77, 101, 14});
    CasillasCausante(decl, IDC_NIF_CAUSANTE_CAUDAL, IDC_NOMBRE_CAUSANTE_CAUDAL, 124);
    CasillasSecciones(decl, kSecciones, 141);
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina7()
{
    static const stPaginaPelvan pagina = Declarar7();
    return pagina;
}

CPelvanP7View::CPelvanP7View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina7())
{
}

bool CPelvanP7View::PulsarControl(long nIdControl)
{
    if (nIdControl == ID_AYUDA_DEDUCCIONES) {
        OnBtnDeducciones();
        return true;
    }
    return CPelvanView::PulsarControl(nIdControl);
}

void CPelvanP7View::OnBtnDeducciones()
{
    AbrirAyudaBloque(Documento()->GetCodModelo(), kPagina7, QStringLiteral("Deducciones"));
}
