/*
 * Declares the grid dialog for the goods bequeathed in a succession, kept in FUBIEBDL. There is no
 * behaviour of its own here: the shared grid dialog works from these tables of columns and fields.
 */
#include "dialogs/assets/mtorelbienesdlg.h"

#include "database/legadossets.h"
#include "dialogs/assets/camposbienes.h"

namespace {

using D = CMtoRelBienesDlg;

constexpr CColumnaMto kColumnas[] = {
    ColumnaCaracter(2020),
    {.szTitulo = "NIF Sujeto pasivo", .nTwips = 1600, .szColumna = "DENIFSUJPASIVO"},
    {.szTitulo = "Descripción", .nTwips = 4020, .szColumna = "DEDESC"},
};

// The value must be above zero, and the description is limited to 60 characters. The heir must be
// chosen from the list, not typed.
constexpr CCampoMto kCampos[] = {
    CampoCaracter("Carácter:*"),
    {.nId = D::IDC_VALLEG, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALLEG", .szEtiqueta = "Valor del legado:*",
     .rEtiqueta = {14, 134, 60, 8}, .rControl = {76, 132, 80, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_VALOR_LEGADO_POSITIVO},
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEDESC", .szEtiqueta = "Descripción:*",
     .rEtiqueta = {14, 116, 44, 8}, .rControl = {60, 114, 329, 12}, .eCondicion = ECondicionMto::Texto,
     .nMensaje = IDS_INTRODUZCA_DESCRIPCION, .nLongitud = 60, .bMayusculas = true},
    {.nId = D::IDC_NIF, .eTipo = ETipoCampoMto::SujetoPasivo, .szColumna = "DENIFSUJPASIVO",
     .szEtiqueta = "NIF del sujeto pasivo al que\ncorresopnde el legado:*", .rEtiqueta = {160, 94, 100, 18},
     .rControl = {262, 96, 127, 12}, .eCondicion = ECondicionMto::Seleccion, .nMensaje = IDS_INTRODUZCA_NIF,
     .nTipoSujetos = 3},
};

// Names the same controls as kCampos in another order, so a field added or removed there has to be
// followed here.
constexpr int kOrdenDetalle[] = {D::IDC_NIF, D::IDC_DESCRIPCION, D::IDC_VALLEG, D::IDC_CARACTER};

} // namespace

// It stands outside the unnamed namespace because the header declares it extern and uses it as a
// template argument, which needs a single object with external linkage.
const CDeclaracionMto kDeclaracionRelBienes{
    .nIdd = D::IDD, .szTitulo = "Relación de bienes y derechos legados", .nAlto = 199, .szTabla = "FUBIEBDL",
    .pCrearSet = &CrearSet<CRelBieDerLegSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas, .campos = kCampos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_BIEN_LEGADO};
