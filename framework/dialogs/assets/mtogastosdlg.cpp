/*
 * Declares the deductible-expenses dialog purely as data: the grid column, the two detail fields
 * and their order are gathered in kDeclaracionGastos, which the inherited grid flow reads.
 */
#include "dialogs/assets/mtogastosdlg.h"

#include "database/deudasgastossets.h"
#include "dialogs/assets/textosbienes.h"

namespace {

using D = CMtoGastosDlg;

constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Descripción del gasto", .nTwips = 7320, .szColumna = "DEDESC",
     .eFormato = EFormatoColumnaMto::Descripcion, .nCampo = D::IDC_DESCRIPCION},
};

// Aceptar checks the amount before the description. An amount of 0 still counts as filled, so it
// can enable Aceptar, and Positivo then refuses it.
constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor declarado:*",
     .rEtiqueta = {14, 116, 80, 8}, .rControl = {96, 114, 80, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_VALOR_DECLARADO_POSITIVO},
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Lista, .szColumna = "DEDESC",
     .szEtiqueta = "Descripción del gasto:*", .rEtiqueta = {14, 98, 80, 8}, .rControl = {96, 96, 230, 12},
     .eCondicion = ECondicionMto::Seleccion, .nMensaje = IDS_INTRODUZCA_DESCRIPCION, .szConcepto = "GSD"},
};

// Reverses kCampos, so a row shows its description first, as on the template (y 96 above 114).
constexpr int kOrdenDetalle[] = {D::IDC_DESCRIPCION, D::IDC_VALDEC};

} // namespace

const CDeclaracionMto kDeclaracionGastos{
    .nIdd = D::IDD, .szTitulo = "Gastos deducibles", .nAlto = 185, .szTabla = "FUBIEGDD",
    .pCrearSet = &CrearSet<CGastosDeduciblesSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas, .campos = kCampos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_GASTO};
