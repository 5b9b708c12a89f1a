#include "dialogs/assets/mtobienmoblriodlg.h"

#include "database/otrosbienessets.h"
#include "dialogs/assets/textosbienes.h"

namespace {

using D = CMtoBienMoblrioDlg;

constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "% Transmisión", .nTwips = 1200, .szColumna = "NUMPORCEN", .eFormato = EFormatoColumnaMto::Decimal,
     .bDerecha = true},
    {.szTitulo = "Descripción del bien", .nTwips = 4300, .szColumna = "DESCRIPC"},
    {.szTitulo = "Nº de unidades", .nTwips = 0},
    {.szTitulo = "Valor declarado", .nTwips = 1850, .szColumna = "DEVALDEC", .eFormato = EFormatoColumnaMto::Decimal,
     .bDerecha = true},
};

constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_PORCENTAJE, .eTipo = ETipoCampoMto::Importe, .szColumna = "NUMPORCEN",
     .szEtiqueta = "% Transmisión:*", .rEtiqueta = {14, 98, 56, 8}, .rControl = {72, 96, 50, 12},
     .eCondicion = ECondicionMto::Porcentaje, .nMensaje = IDS_PORCENTAJE_TITULARIDAD, .nDigitos = 5,
     .bDerecha = true},
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor declarado:*",
     .rEtiqueta = {14, 134, 60, 8}, .rControl = {76, 132, 80, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_VALOR_DECLARADO_POSITIVO, .nDigitos = 12, .bDerecha = true},
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Texto, .szColumna = "DESCRIPC",
     .szEtiqueta = "Descripción del Bien:*", .rEtiqueta = {14, 116, 80, 8}, .rControl = {96, 114, 293, 12},
     .nLongitud = 50, .bMayusculas = true},
};

constexpr int kOrdenDetalle[] = {D::IDC_VALDEC, D::IDC_PORCENTAJE, D::IDC_DESCRIPCION};

constexpr const char* kDuplicado[] = {"DESCRIPC", "DEVALDEC"};

constexpr CValorFijoMto kFijos[] = {{"DEVAREAL", "0"}, {"CDMETAL", "N"}, {"NUMUNID", "1"}};

} // namespace

const CDeclaracionMto kDeclaracionBienMoblrio{
    .nIdd = D::IDD, .szTitulo = "Bienes muebles", .nAlto = 199, .szTabla = "FUBIEOTR",
    .pCrearSet = &CrearSet<COtrosbienesSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas, .campos = kCampos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_BIEN_DERECHO_PUNTO,
    .szNota = "Atención: Los datos marcados con * son de cumplimentación obligatoria.",
    .botones = {.nAceptar = IDC_BTN_OK_LISTA, .nCancelar = IDC_BTN_CANCEL_LISTA}, .aszDuplicado = kDuplicado,
    .nMensajeDuplicado = IDS_BIEN_DERECHO_EXISTE, .nFocoEdicion = D::IDC_PORCENTAJE, .fijos = kFijos};

CMtoBienMoblrioDlg::CMtoBienMoblrioDlg(CTesalDoc*, bool bEditable, const QString& sCodDeclar, QWidget* parent)
    : CMtoListaDlg(kDeclaracionBienMoblrio, bEditable, sCodDeclar, parent)
{
}
