#include "form660/vistascaudalpelvan.h"

#include "dialogs/assets/mtoadicionesdlg.h"
#include "dialogs/assets/mtodeudasexencionesdlg.h"
#include "dialogs/assets/mtogastosdlg.h"
#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page 6: what is added to the estate (I) and to an heir's individual share
// (J), the donations accumulated (K), and the debts and charges (L) and
// expenses (M) deducted from it; each section a table with its totals, a
// list button and a help button. The document writes every box.

using namespace Pelvan;

namespace {

using T = stControlPagina;

constexpr unsigned kTexto = kEstiloTexto;
// Given to the amount columns only; the descriptions, references and tax numbers use kTexto.
constexpr unsigned kImporte = kEstiloImporte;

// Every list rebuilds the whole annex and its totals.
stBotonLista Lista(int nId, int nCasilla, DialogoLista dialogo)
{
    // dialogo arrives by value and is moved into the result, which saves a second copy. The steps
    // stop at annex 6, whereas the buttons of pages 3 and 4 and of section F on page 5 go on to
    // annex 7.
    return {nId, nCasilla, false, std::move(dialogo),
            {&CPelvanDoc::InicializarDatosAnexo6, &CPelvanDoc::CalcularTotalesAnexo6}};
}

const stSeccionLista kSecciones[] = {
    {{"I.- BIENES Y DERECHOS ADICIONABLES AL CAUDAL HEREDITARIO", 3500, 3,
      ColumnasCaracter({9633, 9636, 9639}, {9641, 9643, 9645})
          << stColumnaTabla{"REFERENCIA CATASTRAL", T::Edit, kTexto, kXTrasCaracter, 100, {9647, 9649, 9650}}
          << stColumnaTabla{"DESCRIPCIÓN Y LOCALIZACIÓN DEL BIEN O DERECHO", T::Edit, kTexto, 200, 200,
                            {9651, 9652, 9653}}
          << stColumnaTabla{"VALOR DECLARADO", T::EditDecimal, kImporte, 405, 70, {9654, 9655, 9656}},
      TotalesCaracter("Total Privativos p", 9657, "Total Gananciales/2 g", 9658, "Total (p+g) I", 9659)},
     Lista(9712, 9210, &AbrirDialogoLista<CMtoBienAdicionalDlg>), 9714, kXAyudaAlFinal, "Bienes_Adicio"},
    // The reference of a property, or the description of any other good,
    // in one column: the description shows where the row has no reference.
    {{"J.- BIENES Y DERECHOS ADICIONABLES A LA PORCIÓN HEREDITARIA INDIVIDUAL", 3518, 3,
      ColumnasCaracter({9426, 9663, 9664}, {9440, 9665, 9666})
          << stColumnaTabla{"REFERENCIA CATASTRAL O DESCRIPCIÓN Y LOCALIZACIÓN", T::Edit, kTexto, kXTrasCaracter, 204,
                            {9452, 9667, 9668}, 3575}
          << stColumnaTabla{"NIF DEL SUJETO PASIVO", T::Edit, kTexto, 305, 95, {9468, 9669, 9670}}
          << stColumnaTabla{"VALOR DECLARADO", T::EditDecimal, kImporte, 405, 70, {9671, 9672, 9673}},
      TotalesCaracter("Total Privativos p", 9660, "Total Gananciales/2 g", 9661, "Total (p+g) J", 9662)},
     Lista(9718, 9211, &AbrirDialogoLista<CMtoBienAdicionalPorcDlg>), 9716, kXAyudaAlFinal, "Bienes_Adicio"},
    {{"K.- ACUMULACIÓN DE DONACIONES", 3536, 2,
      ColumnasCaracter({10254, 9675}, {10270, 9676})
          << stColumnaTabla{"DESCRIPCIÓN DE BIENES Y/O DERECHOS DE LA DONACIÓN", T::Edit, kTexto, kXTrasCaracter, 204,
                            {10282, 9677}}
          << stColumnaTabla{"NIF DEL SUJETO PASIVO", T::Edit, kTexto, 305, 95, {10298, 9678}}
          << stColumnaTabla{"VALOR DECLARADO", T::EditDecimal, kImporte, 405, 70, {9674, 9679}},
      TotalesCaracter("Total Privativos p", 9681, "Total Gananciales/2 g", 9682, "Total (p+g) K", 9683)},
     Lista(9722, 9212, &AbrirDialogoLista<CMtoAcumDonacionesDlg>), 9720, kXAyudaAlFinal, "Acum_Donac"},
    {{"L.- DEUDAS Y CARGAS DEDUCIBLES", 3549, 4,
      ColumnasCaracter({10304, 9684, 9688, 9694}, {9503, 9685, 9689, 9695})
          << stColumnaTabla{"DESCRIPCIÓN", T::Edit, kTexto, kXTrasCaracter, 304, {9511, 9686, 9690, 9696}}
          << stColumnaTabla{"IMPORTE", T::EditDecimal, kImporte, 405, 70, {9517, 9687, 9691, 9697}},
      TotalesCaracter("Total Privativas p", 9698, "Total Gananciales/2 g", 9700, "Total (p+g) L", 9702)},
     Lista(9726, 9213, &AbrirDialogoLista<CMtoDeudasDlg>), 9724, kXAyudaAlFinal, "Cargas"},
    {{"M.- GASTOS DEDUCIBLES", 3568, 3,
      {{"DESCRIPCIÓN DEL GASTO", T::Edit, kTexto, 44, 356, {10019, 9692, 9706}},
       {"IMPORTE", T::EditDecimal, kImporte, 405, 70, {10027, 9704, 9708}}},
      {{"Total gastos deducibles M", 9710, 362, 62}}},
     Lista(9982, 9214, &AbrirDialogoLista<CMtoGastosDlg>), 9981, kXAyudaAlFinal, "Gastos_Deduc"},
};

stPaginaPelvan Declarar6()
{
    CDeclaracionPelvan decl(kPagina6, kPagina6, ReglaOcurrencia::PrimeraHabilita);
    decl.Cabecera({47, 86, 186, 47}, {368, 103, 101, 14});
    // This page has its own controls for the deceased's tax number and name. It has no title line
    // at 150, so these boxes take that height instead of 167, and the sections start at 168
    // instead of 183.
    CasillasCausante(decl, IDC_NIF_CAUSANTE_CAUDAL, IDC_NOMBRE_CAUSANTE_CAUDAL, 150);
    const int nY = CasillasSecciones(decl, kSecciones, 168);
    decl.Rotulo({45, nY + 8, 300, 10}, "P Privativos, G Gananciales");
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina6()
{
    // Built once from kSecciones, which must already be initialised, and kept so that the
    // reference given to the view remains valid.
    static const stPaginaPelvan pagina = Declarar6();
    return pagina;
}

CPelvanP6View::CPelvanP6View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina6())
{
}
