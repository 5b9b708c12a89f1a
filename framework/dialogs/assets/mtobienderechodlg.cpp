/*
 * Declares the dialog for a list of goods with their ownership percentage, description and value,
 * and adjusts one button of it. The base class works from kDeclaracionBienDerecho, which the
 * constructor passes on, and the only behaviour added is the state of Continuar while a row is
 * being edited.
 */
#include "dialogs/assets/mtobienderechodlg.h"

#include "database/otrosbienessets.h"
#include "dialogs/assets/camposbienes.h"

namespace {

using D = CMtoBienDerechoDlg;

// Widths add up to 1100 + 1100 + 5120 = 7320 twips.
constexpr CColumnaMto kColumnas[] = {
    ColumnaCaracter(1100),
    {.szTitulo = "% Titularidad", .nTwips = 1100, .szColumna = "DEPORTIT", .eFormato = EFormatoColumnaMto::Importe,
     .bDerecha = true},
    {.szTitulo = "Descripción", .nTwips = 5120, .szColumna = "DEDESC"},
};

// Character and description are required for Aceptar, with no check of
// their own.
constexpr CCampoMto kCampos[] = {
    CampoPorcentajeTitularidad(),
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor declarado:*",
     .rEtiqueta = {14, 134, 60, 8}, .rControl = {76, 132, 80, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_VALOR_DECLARADO_POSITIVO},
    CampoCaracter("Carácter:*", false),
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEDESC", .szEtiqueta = "Descripción:*",
     .rEtiqueta = {14, 116, 44, 8}, .rControl = {60, 114, 329, 12}, .nLongitud = 50},
};

// The ids without D:: belong to the shared fields built by the helper functions.
constexpr int kOrdenDetalle[] = {IDC_PORCTIT, D::IDC_DESCRIPCION, D::IDC_VALDEC, IDC_CARACTER};

} // namespace

const CDeclaracionMto kDeclaracionBienDerecho{
    .nIdd = D::IDD, .szTitulo = "Otros bienes y derechos", .nAlto = 199, .szTabla = "FUBIEOBD",
    .pCrearSet = &CrearSet<COtrBienDerSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas, .campos = kCampos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_BIEN_DERECHO};

CMtoBienDerechoDlg::CMtoBienDerechoDlg(CTesalDoc*, bool bEditable, const QString& sCodModelo,
                                       const QString& sCodDeclar, bool bFlag, QWidget* parent)
    : CMtoGridDlg(kDeclaracionBienDerecho, bEditable, sCodModelo, sCodDeclar, bFlag, parent)
{
}

void CMtoBienDerechoDlg::SetupButtons()
{
    // The base has to go first, or its own button states could undo the one set below.
    CMtoGridDlg::SetupButtons();
    // In other modes Continuar keeps whatever state the base gave it.
    if (m_eModo == MODE_ADD || m_eModo == MODE_MODIFY)
        m_btnContinuar.setEnabled(true);
}
