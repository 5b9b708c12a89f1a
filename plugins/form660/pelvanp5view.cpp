/*
 * Describes page 5 as a table of sections, each with its grid, totals, list button, dialog and
 * help button, which CasillasSecciones turns into boxes. Titularidad and Totales supply what the
 * sections share, so an entry spells out just its own columns, ids and captions. The tables are
 * globals initialised in the order they are written, and the page is built from them on the first
 * call to Pagina5, so that call must come later than their initialisation.
 */
#include "form660/vistaspelvan.h"

#include "dialogs/assets/mtobienderechodlg.h"
#include "dialogs/assets/mtocuentasbancariasdlg.h"
#include "dialogs/assets/mtovalmobneg.h"
#include "dialogs/assets/mtovalmobnoneg.h"
#include "dialogs/assets/mtovehiculosdlg.h"
#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page 5: the sections D (bank accounts), E (securities traded on organised
// markets), F (securities not traded there), G (vehicles, aircraft and
// boats) and H (other goods and rights), each a grid of rows with its three
// totals, and a list button and a help button per section.

using namespace Pelvan;

namespace {

using T = stControlPagina;

// Every column of the five grids takes this style, amounts included, and it is given once more
// after the totals of each section. Page 6 uses a separate style for its amounts.
constexpr unsigned kTexto = kEstiloTexto;

// The character and ownership columns that begin every section.
QList<stColumnaTabla> Titularidad(const QList<int>& idsP, const QList<int>& idsG, const QList<int>& idsPorcentaje)
{
    // Each list holds one control id per row, from the top row down, so its length must equal the
    // row count of the section: four for D to G, three for H. The percentage stands at
    // kXTrasCaracter, after the two character columns, and the sections append their own columns
    // with further << calls.
    return ColumnasCaracter(idsP, idsG)
           << stColumnaTabla{"% TITULARIDAD", T::EditDecimal, kTexto, kXTrasCaracter, 62, idsPorcentaje};
}

// The totals' places are the same in every section; the caption of the
// last names the section.
QList<stTotalTabla> Totales(int nIdP, int nIdG, int nIdTotal, const char* pszTotal)
{
    // The ids come in the order private, community, sum, and each is paired here with the caption
    // before it. Swapping two of them would show a total under the wrong caption.
    return TotalesCaracter("Total Bienes Privativos (p)", nIdP, "Total Bienes Gananciales/2 (g)", nIdG, pszTotal,
                           nIdTotal);
}

// What a list confirmed in edit mode rebuilds: the annex; the non-traded
// securities feed the reductions of annex 7 as well.
const QList<PasoDocumento> kPasos{&CPelvanDoc::InicializarDatosAnexo5, &CPelvanDoc::CalcularTotalesAnexo5};
// The sum is a new list, so kPasos stays as it is for the other sections, and the annex 5 steps
// come ahead of those of annex 7. kPasos must be defined above this line, and both above
// kSecciones, because the globals of a file are initialised in order of definition.
const QList<PasoDocumento> kPasosConReducciones =
    kPasos + QList<PasoDocumento>{&CPelvanDoc::InicializarDatosAnexo7, &CPelvanDoc::CalcularTotalesAnexo7,
                                  &CPelvanDoc::CalcularAnexo7};

// Beside the sections' titles.
enum : int { kXAyudaD = 139, kXAyudaE = 299, kXAyudaF = 310, kXAyudaG = 219, kXAyudaH = 161 };

// The number after each title is the section's first box, and a section takes rows times columns
// plus three totals. D has 4 rows of 6 columns, 24 + 3 = 27 boxes from 2913, so E starts at 2940.
// E then takes 31, F 35 and G 27; H, with 3 rows of 5 columns, takes 18 and ends at 3050. Adding a
// row or a column therefore shifts the first box of each later section, and needs new ids in the
// lists.
const stSeccionLista kSecciones[] = {
    {{"D.- CUENTAS BANCARIAS", 2913, 4,
      Titularidad({9400, 10278, 10262, 10116}, {9401, 10294, 10025, 9477}, {9402, 9476, 10033, 9480})
          << stColumnaTabla{"ENTIDAD DE DEPÓSITOS", T::Edit, kTexto, 175, 115, {9403, 9497, 10284, 9483}}
          << stColumnaTabla{"N.º DE CUENTA O DEPÓSITO", T::Edit, kTexto, 294, 112, {9404, 9509, 10104, 9486}}
          << stColumnaTabla{"VALOR DECLARADO", T::EditDecimal, kTexto, 418, 62, {9405, 9515, 10110, 9489}},
      Totales(9406, 9407, 9408, "D Total de los bienes (p+g)"), kTexto},
     {9597, 9205, false,
      [](CPelvanDoc&, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre) {
          // This dialog takes no document, so the parameter is left unnamed; it stays in the
          // signature because all list buttons share one function type.
          CMtoCuentasBancariasDlg dlg(bEdicion, sModelo, sDeclaracion, pPadre);
          // The dialog's own result is passed back, since the steps listed after it are meant for
          // a confirmed list.
          return dlg.DoModal();
      },
      kPasos},
     9603, kXAyudaD, "Cuentas"},
    {{"E.- VALORES MOBILIARIOS NEGOCIADOS EN MERCADOS ORGANIZADOS", 2940, 4,
      Titularidad({10162, 9523, 9533, 9539}, {10164, 9524, 9534, 9540}, {10166, 9525, 9535, 9541})
          << stColumnaTabla{"DESCRIPCIÓN", T::Edit, kTexto, 175, 100, {10168, 9527, 9536, 9542}}
          << stColumnaTabla{"COTIZACIÓN", T::EditDecimal, kTexto, 279, 62, {9520, 9529, 9537, 9543}}
          << stColumnaTabla{"N.º TÍTULOS", T::EditNumero, kTexto, 345, 55, {9522, 9531, 9538, 9544}}
          << stColumnaTabla{"VALOR DECLARADO", T::EditDecimal, kTexto, 418, 62, {9632, 9635, 9638, 9640}},
      Totales(9490, 9492, 10128, "E Total de los bienes (p+g)"), kTexto},
     {9979, 9206, false,
      [](CPelvanDoc&, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre) {
          CMtoValMobNeg dlg(bEdicion, sModelo, sDeclaracion, true, pPadre);
          return dlg.DoModal();
      },
      kPasos},
     9609, kXAyudaE, "Valores_Neg"},
    {{"F.-VALORES MOBILIARIOS NO NEGOCIADOS EN MERCADOS ORGANIZADOS", 2971, 4,
      Titularidad({9545, 9551, 9557, 9563}, {9546, 9552, 9558, 9564}, {9547, 9553, 9559, 9565})
          << stColumnaTabla{"NIF", T::Edit, kTexto, 175, 50, {9548, 9554, 9560, 9566}}
          << stColumnaTabla{"DESCRIPCIÓN", T::Edit, kTexto, 229, 50, {9549, 9555, 9561, 9567}}
          << stColumnaTabla{"VALOR", T::EditDecimal, kTexto, 290, 62, {9550, 9556, 9562, 9568}}
          << stColumnaTabla{"N.º TÍTULOS", T::EditNumero, kTexto, 356, 45, {9618, 9620, 9622, 9624}}
          << stColumnaTabla{"VALOR DECLARADO", T::EditDecimal, kTexto, 418, 62, {9642, 9644, 9646, 9648}},
      Totales(10134, 9498, 9500, "F Total de los bienes (p+g)"), kTexto},
     {9978, 9207, true,
      [](CPelvanDoc&, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre) {
          CMtoValMobNoNeg dlg(bEdicion, sModelo, sDeclaracion, pPadre);
          return dlg.DoModal();
      },
      kPasosConReducciones},
     9611, kXAyudaF, "Valores_No_Neg"},
    {{"G.- VEHÍCULOS, AERONAVES Y EMBARCACIONES", 3006, 4,
      Titularidad({9569, 9575, 9581, 9587}, {9570, 9576, 9582, 9588}, {9571, 9577, 9583, 9589})
          << stColumnaTabla{"FECHA 1.ª MATRICULACIÓN", T::Edit, kTexto, 175, 80, {9572, 9578, 9584, 9590}}
          << stColumnaTabla{"MARCA / MODELO", T::Edit, kTexto, 276, 136, {9573, 9579, 9585, 9591}}
          << stColumnaTabla{"VALOR DECLARADO", T::EditDecimal, kTexto, 418, 62, {9574, 9580, 9586, 9592}},
      Totales(9501, 10142, 10146, "G Total de los bienes (p+g)"), kTexto},
     {9980, 9208, false,
      [](CPelvanDoc&, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre) {
          CMtoVehiculosDlg dlg(bEdicion, sModelo, sDeclaracion, true, pPadre);
          return dlg.DoModal();
      },
      kPasos},
     9612, kXAyudaG, "Vehiculos"},
    {{"H.- OTROS BIENES Y DERECHOS", 3033, 3,
      Titularidad({9593, 9599, 9605}, {9594, 9600, 9606}, {9595, 9601, 9607})
          << stColumnaTabla{"DESCRIPCIÓN", T::Edit, kTexto, 175, 237, {9596, 9602, 9608}}
          << stColumnaTabla{"VALOR DECLARADO", T::EditDecimal, kTexto, 418, 62, {9598, 9604, 9610}},
      Totales(9508, 10154, 10158, "H Total de los bienes (p+g)"), kTexto},
     {9982, 9209, false,
      [](CPelvanDoc& doc, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre) {
          // Of the five dialogs on this page, this is the one that is given the document, hence
          // the named parameter.
          CMtoBienDerechoDlg dlg(&doc, bEdicion, sModelo, sDeclaracion, true, pPadre);
          return dlg.DoModal();
      },
      kPasos},
     9981, kXAyudaH, "Otros_Bienes"},
};

stPaginaPelvan Declarar5()
{
    // Pages 5 and 6 use this occurrence rule, while 3A, 3B and 4 use PrimeraSinCambios, so the
    // line cannot be copied between them unchanged.
    CDeclaracionPelvan decl(kPagina5, kPagina5, ReglaOcurrencia::PrimeraHabilita);
    decl.Cabecera({47, 86, 186, 47}, {368, 103, 101, 14})
        .Rotulo({45, 150, 440, 10}, "BIENES Y DERECHOS DEL CAUSANTE");
    CasillasCausante(decl, IDC_NIF_CAUSANTE, IDC_NOMBRE_CAUSANTE, 167);
    // Takes the height at which the sections start and returns the one reached after them. The
    // legend is placed 8 below that, so it moves along when a section gains or loses rows.
    const int nY = CasillasSecciones(decl, kSecciones, 183);
    decl.Rotulo({45, nY + 8, 300, 10}, "P Privativos, G Gananciales");
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina5()
{
    // Reads kSecciones at the first call. Calling Pagina5 from the initialiser of another global
    // could find that table not yet built.
    static const stPaginaPelvan pagina = Declarar5();
    return pagina;
}

CPelvanP5View::CPelvanP5View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina5())
{
}
