/*
 * Describes as data a list dialog in which the charges and debts of a declaration are kept, with
 * two grid columns and two fields. The constant tables feed kDeclaracionCargaDeuda, and the
 * constructor hands that to CMtoListaDlg; this class adds no behaviour of its own.
 */
#include "dialogs/assets/mtocargadeudadlg.h"

#include "database/cargadeudaset.h"
#include "dialogs/assets/textosbienes.h"

namespace {

using D = CMtoCargaDeudaDlg;

// The description column names IDC_DESCRIPCION as its field, so its cells look codes up in that
// field's list. The list has to be loaded before rows are written.
constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Descripción de la carga/deuda", .nTwips = 6400, .szColumna = "DESCRIPC",
     .eFormato = EFormatoColumnaMto::Descripcion, .nCampo = D::IDC_DESCRIPCION},
    {.szTitulo = "Importe", .nTwips = 950, .szColumna = "IMPORTE", .eFormato = EFormatoColumnaMto::Decimal,
     .bDerecha = true},
};

// Checks follow this order, so the amount is tested before the description although it stands
// lower in the dialog.
constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_IMPORTE, .eTipo = ETipoCampoMto::Importe, .szColumna = "IMPORTE", .szEtiqueta = "Importe:*",
     .rEtiqueta = {14, 116, 40, 8}, .rControl = {56, 114, 80, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_VALOR_DECLARADO_POSITIVO, .nDigitos = 12},
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Lista, .szColumna = "DESCRIPC",
     .szEtiqueta = "Descripción de la carga o deuda:*", .rEtiqueta = {14, 98, 120, 8}, .rControl = {136, 96, 253, 12},
     .szConcepto = "DED", .szFiltro = "651"},
};

// Each id here must also be declared in kCampos.
constexpr int kOrdenDetalle[] = {D::IDC_IMPORTE, D::IDC_DESCRIPCION};

constexpr const char* kDuplicado[] = {"DESCRIPC", "IMPORTE"};

} // namespace

const CDeclaracionMto kDeclaracionCargaDeuda{
    .nIdd = D::IDD, .szTitulo = "Identificación de cargas y deudas", .nAlto = 185, .szTabla = "FUBIECARG",
    .pCrearSet = &CrearSet<CCargaDeudaSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas, .campos = kCampos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_BIEN_DERECHO_PUNTO,
    .botones = {.nAceptar = IDC_BTN_OK_LISTA, .nCancelar = IDC_BTN_CANCEL_LISTA}, .aszDuplicado = kDuplicado,
    .nMensajeDuplicado = IDS_BIEN_DERECHO_EXISTE, .nFocoEdicion = D::IDC_DESCRIPCION};

CMtoCargaDeudaDlg::CMtoCargaDeudaDlg(bool bEditable, const QString& sCodDeclar, QWidget* parent)
    : CMtoListaDlg(kDeclaracionCargaDeuda, bEditable, sCodDeclar, parent)
{
}
