/*
 * Describes three list-and-detail dialogs as constant data: the columns of the grid, the fields of
 * the detail and the sequence of those fields, gathered at the end into one CDeclaracionMto for
 * each dialog. The header hands each declaration to its class as a template argument, so no dialog
 * behaviour is written here. A column and a field that name the same table column refer to the
 * same value, once in the list and once in the detail. Fields that recur are built by constexpr
 * helpers, which keep their id, condition and message alike.
 */
#include "dialogs/assets/mtoadicionesdlg.h"

#include "database/bienesadicionablessets.h"
#include "database/donacionesactividadessets.h"
#include "dialogs/assets/camposbienes.h"

namespace {

// The two NIF controls have different ids, 1720 and 1721, so each gets a name of its own. The
// other three repeat the numbers in the dialog classes' enums and have to change together with
// them.
enum : int { IDC_NIF_ACUMULACION = CMtoAcumDonacionesDlg::IDC_NIF, IDC_NIF_PORCION = CMtoBienAdicionalPorcDlg::IDC_NIF,
             IDC_REFCAT = 1658, IDC_DESCRIPCION_BIEN = 1645, IDC_VALDEC = 1628 };

// The rectangles come from the caller because the field moves: it is on the row at y 134 for
// donations and at y 98 for the other two dialogs.
constexpr CCampoMto ValorDeclarado(CRectDlu rEtiqueta, CRectDlu rControl)
{
    return {.nId = IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC",
            .szEtiqueta = "Valor declarado:*", .rEtiqueta = rEtiqueta, .rControl = rControl,
            .eCondicion = ECondicionMto::Positivo, .nMensaje = IDS_VALOR_DECLARADO_POSITIVO};
}

// Beside the character.
constexpr CCampoMto kValorDeclaradoArriba = ValorDeclarado({160, 98, 60, 8}, {222, 96, 80, 12});

// Shared by the estate and the share tables, which both call the column DEDESCLOCBIENDER. The
// control ends at 176 + 213 = 389, the right edge the other wide fields keep.
constexpr CCampoMto kDescripcionBien{
    .nId = IDC_DESCRIPCION_BIEN, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEDESCLOCBIENDER",
    .szEtiqueta = "Descripción y localización del bien o derecho:*", .rEtiqueta = {14, 116, 160, 8},
    .rControl = {176, 114, 213, 12}, .eCondicion = ECondicionMto::Texto, .nMensaje = IDS_INTRODUZCA_DESCRIPCION,
    .nLongitud = 50, .bMayusculas = true};

// Optional; when given, 20 characters whose control letters are right.
constexpr CCampoMto ReferenciaCatastral(const char* szColumna)
{
    // The column is a parameter because the tables spell it differently: DEREFCAST for FUBIEBAC,
    // DEREFCAT for FUBIEBAP. They are plain strings, so the compiler does not notice a swap.
    return {.nId = IDC_REFCAT, .eTipo = ETipoCampoMto::Texto, .szColumna = szColumna,
            .szEtiqueta = "Referencia catastral en el caso de bienes inmuebles:", .rEtiqueta = {14, 134, 180, 8},
            .rControl = {196, 132, 100, 12}, .bObligatorio = false, .eCondicion = ECondicionMto::RefCatastral,
            .nMensaje = IDS_REFERENCIA_CATASTRAL_INCORRECTA, .nLongitud = 20, .bMayusculas = true};
}

// ---- Accumulated donations ----------------------------------------------------------

constexpr CColumnaMto kColumnasAcumulacion[] = {
    {.szTitulo = "NIF Sujeto pasivo", .nTwips = 2200, .szColumna = "DENIFSUJPASIVO"},
    {.szTitulo = "Descripción de bienes y/o derechos de la donación", .nTwips = 5120,
     .szColumna = "DEDESCBIENDERDON"},
};

// Here the NIF takes the place beside the character, which sends the declared value down to the
// third row. The line break in the NIF label is why its rectangle is 18 high instead of 8.
constexpr CCampoMto kCamposAcumulacion[] = {
    {.nId = IDC_NIF_ACUMULACION, .eTipo = ETipoCampoMto::SujetoPasivo, .szColumna = "DENIFSUJPASIVO",
     .szEtiqueta = "NIF del sujeto pasivo al que\ncorresponde la acumulación:*", .rEtiqueta = {160, 94, 100, 18},
     .rControl = {262, 96, 127, 12}, .eCondicion = ECondicionMto::Seleccion, .nMensaje = IDS_INTRODUZCA_NIF,
     .nTipoSujetos = 3},
    ValorDeclarado({14, 134, 60, 8}, {76, 132, 80, 12}),
    {.nId = CMtoAcumDonacionesDlg::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEDESCBIENDERDON",
     .szEtiqueta = "Descripción:*", .rEtiqueta = {14, 116, 44, 8}, .rControl = {60, 114, 329, 12},
     .eCondicion = ECondicionMto::Texto, .nMensaje = IDS_INTRODUZCA_DESCRIPCION, .nLongitud = 50,
     .bMayusculas = true},
    CampoCaracter("Carácter:*"),
};

// A sequence apart from the table above, holding the same four ids; a field added to one list has
// to be considered in the other.
constexpr int kOrdenAcumulacion[] = {IDC_NIF_ACUMULACION, CMtoAcumDonacionesDlg::IDC_DESCRIPCION, IDC_VALDEC,
                                     IDC_CARACTER};

// ---- Goods added to the estate ---------------------------------------------------------------

constexpr CColumnaMto kColumnasCaudal[] = {
    ColumnaCaracter(1600),
    {.szTitulo = "Ref Catastral", .nTwips = 2000, .szColumna = "DEREFCAST"},
    {.szTitulo = "Descripción y localización del bien", .nTwips = 3720, .szColumna = "DEDESCLOCBIENDER"},
};

// The character keeps its own check here, whereas the table for one heir's share passes false to
// CampoCaracter.
constexpr CCampoMto kCamposCaudal[] = {
    kValorDeclaradoArriba,
    CampoCaracter("Carácter:*"),
    kDescripcionBien,
    ReferenciaCatastral("DEREFCAST"),
};

constexpr int kOrdenCaudal[] = {IDC_REFCAT, IDC_DESCRIPCION_BIEN, IDC_VALDEC, IDC_CARACTER};

// ---- Goods added to one heir's share --------------------------------------------------------------

constexpr CColumnaMto kColumnasPorcion[] = {
    {.szTitulo = "NIF Sujeto pasivo afectado", .nTwips = 2200, .szColumna = "DENIFSUJPASIVO"},
    {.szTitulo = "Ref Catastral", .nTwips = 2120, .szColumna = "DEREFCAT"},
    {.szTitulo = "Descripción y localización del bien", .nTwips = 3000, .szColumna = "DEDESCLOCBIENDER"},
};

// Rows are 18 units apart (controls at y 96, 114, 132 and 150); the NIF occupies a fourth row that
// the other two dialogs do not have.
constexpr CCampoMto kCamposPorcion[] = {
    kValorDeclaradoArriba,
    kDescripcionBien,
    {.nId = IDC_NIF_PORCION, .eTipo = ETipoCampoMto::SujetoPasivo, .szColumna = "DENIFSUJPASIVO",
     .szEtiqueta = "NIF del sujeto pasivo a quien afecta la adición:*", .rEtiqueta = {14, 152, 190, 8},
     .rControl = {206, 150, 183, 12}, .eCondicion = ECondicionMto::Seleccion, .nMensaje = IDS_INTRODUZCA_NIF,
     .nTipoSujetos = 1},
    ReferenciaCatastral("DEREFCAT"),
    // Required for Aceptar, with no check of its own.
    CampoCaracter("Carácter:*", false),
};

constexpr int kOrdenPorcion[] = {IDC_NIF_PORCION, IDC_REFCAT, IDC_DESCRIPCION_BIEN, IDC_VALDEC, IDC_CARACTER};

} // namespace

// The extern declaration in the header gives this const external linkage, without which the class
// there could not share it. Column widths add up to 2200 + 5120 = 7320 twips, the total the other
// two lists keep as well.
const CDeclaracionMto kDeclaracionAcumDonaciones{
    .nIdd = CMtoAcumDonacionesDlg::IDD, .szTitulo = "Acumulación de donaciones", .nAlto = 199, .szTabla = "FUBIEACD",
    .pCrearSet = &CrearSet<CAcmDonacionesSet>, .nIdGrid = CMtoAcumDonacionesDlg::IDC_GRID,
    .columnas = kColumnasAcumulacion, .campos = kCamposAcumulacion, .anOrdenDetalle = kOrdenAcumulacion,
    .nPreguntaBaja = IDS_BAJA_ACUMULACION_DONACION};

const CDeclaracionMto kDeclaracionBienAdicional{
    .nIdd = CMtoBienAdicionalDlg::IDD, .szTitulo = "Bienes adicionables al caudal hereditario", .nAlto = 199,
    .szTabla = "FUBIEBAC", .pCrearSet = &CrearSet<CBienAdcCauHerSet>, .nIdGrid = CMtoBienAdicionalDlg::IDC_GRID,
    .columnas = kColumnasCaudal, .campos = kCamposCaudal, .anOrdenDetalle = kOrdenCaudal,
    .nPreguntaBaja = IDS_BAJA_ADICIONAL_CAUDAL};

// The extra NIF row accounts for the height: 199 + 18 = 217.
const CDeclaracionMto kDeclaracionBienAdicionalPorc{
    .nIdd = CMtoBienAdicionalPorcDlg::IDD, .szTitulo = "Bienes adicionables a la porción hereditaria individual",
    .nAlto = 217, .szTabla = "FUBIEBAP", .pCrearSet = &CrearSet<CBienAdcPorHerIndSet>,
    .nIdGrid = CMtoBienAdicionalPorcDlg::IDC_GRID, .columnas = kColumnasPorcion, .campos = kCamposPorcion,
    .anOrdenDetalle = kOrdenPorcion, .nPreguntaBaja = IDS_BAJA_ADICIONAL_PORCION};
