/*
 * Describes a list of movable goods as constant tables and hands them, through one declaration
 * object, to CMtoListaDlg, which receives everything in the constructor; the class here adds no
 * behaviour of its own.
 */
#include "dialogs/assets/mtobienmoblriodlg.h"

#include "database/otrosbienessets.h"
#include "dialogs/assets/camposbienes.h"

namespace {

using D = CMtoBienMoblrioDlg;

constexpr CColumnaMto kColumnas[] = {
    kColumnaPorcentajeTransmision,
    kColumnaDescripcionBien,
    {.szTitulo = "Nº de unidades", .nTwips = 0},
    ColumnaValorBien("DEVALDEC"),
};

constexpr CCampoMto kCampos[] = {
    CampoPorcentajeTransmision(),
    CampoValorBien("DEVALDEC"),
    CampoDescripcionBien(false),
};

constexpr int kOrdenDetalle[] = {D::IDC_VALDEC, D::IDC_PORCENTAJE, D::IDC_DESCRIPCION};

// Description and declared value go together as the duplicate key, paired below with the message
// IDS_BIEN_DERECHO_EXISTE.
constexpr const char* kDuplicado[] = {"DESCRIPC", "DEVALDEC"};

constexpr CValorFijoMto kFijos[] = {{"DEVAREAL", "0"}, {"CDMETAL", "N"}, {"NUMUNID", "1"}};

} // namespace

// The extern declaration in the header gives this constant external linkage; without it, a const
// at namespace scope would be private to this file.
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
