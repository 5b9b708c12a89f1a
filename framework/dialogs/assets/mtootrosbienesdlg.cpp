/*
 * Edits rows of other goods and rights through the list dialog, adding one rule: the reduction
 * answer counts only when the cash answer is "Si". The cash combo is an ordinary declared field
 * that the base class loads and stores, whereas the reduction has no declared column and is
 * carried to and from CDREDUCC by the overrides here. A change of the cash answer empties the
 * reduction before the base class works out which controls are enabled and whether the row can be
 * accepted.
 */
#include "dialogs/assets/mtootrosbienesdlg.h"

#include "database/dao/daorecordset.h"
#include "database/otrosbienessets.h"
#include "dialogs/assets/dibujosbotones.h"
#include "dialogs/assets/camposbienes.h"

#include <QComboBox>

namespace {

using D = CMtoOtrosBienesDlg;

// These have to match the texts and the code in kSiNo, because the overrides compare the displayed
// text and look entries up by it.
const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");
const QString kCodSi = QStringLiteral("S");

// The empty entry stands for no answer: a cash column left null.
constexpr CElementoListaMto kSiNo[] = {{"", ""}, {"Si", "S"}, {"No", "N"}};

constexpr CColumnaMto kColumnas[] = {
    kColumnaPorcentajeTransmision,
    kColumnaDescripcionBien,
    {.szTitulo = "Nº de unidades", .nTwips = 0, .szColumna = "NUMUNID"},
    ColumnaValorBien("DEVAREAL"),
};

constexpr CCampoMto kCampos[] = {
    CampoPorcentajeTransmision(),
    CampoValorBien("DEVAREAL"),
    CampoDescripcionBien(true),
    // Hidden: every row this dialog writes has no units.
    {.nId = D::IDC_UNIDADES, .eTipo = ETipoCampoMto::Numero, .szColumna = "NUMUNID", .rControl = {218, 132, 30, 12},
     .bObligatorio = false, .nLongitud = 2, .bDerecha = true, .bEntero = true},
    {.nId = D::IDC_METALICO, .eTipo = ETipoCampoMto::Lista, .szColumna = "CDMETAL",
     .szEtiqueta = "Donación en metálico, cuentas corrientes o de ahorro y/o fondos de inversión:*",
     .rEtiqueta = {14, 154, 280, 8}, .rControl = {296, 152, 50, 12}, .elementos = kSiNo, .bVacioNulo = true},
    {.nId = D::IDC_REDUCCION, .eTipo = ETipoCampoMto::Lista, .szEtiqueta = "Reducción por donación en metálico: *",
     .rEtiqueta = {14, 172, 140, 8}, .rControl = {156, 170, 50, 12}, .bObligatorio = false, .elementos = kSiNo},
    {.nId = D::IDC_NAVEGADOR, .eTipo = ETipoCampoMto::BotonWeb,
     .szEtiqueta = "Podrá obtener la valoración del vehículo por la Comunidad de Vardel\n"
                   "a través del icono de Acceso a Internet",
     .rEtiqueta = {40, 192, 260, 18}, .rControl = {14, 192, 20, 20}, .szParametro = "MBValores",
     .pDibujo = &IconoAccesoInternet},
};

// Both columns have to match for a new row to be refused. The percentage is not compared: a row
// equal in description and value is a duplicate at 50 as much as at 100.
constexpr const char* kDuplicado[] = {"DESCRIPC", "DEVAREAL"};

} // namespace

const CDeclaracionMto kDeclaracionOtrosBienes{
    .nIdd = D::IDD, .szTitulo = "Identificación de Otros Bienes y Derechos", .nAncho = 405, .nAlto = 260,
    .szTabla = "FUBIEOTR", .pCrearSet = &CrearSet<COtrosbienesSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas,
    .campos = kCampos, .nPreguntaBaja = IDS_BAJA_BIEN_DERECHO_PUNTO,
    .szNota = "Atención: Los datos marcados con * son de cumplimentación obligatoria.",
    .botones = {.nAceptar = IDC_BTN_OK_LISTA, .nCancelar = IDC_BTN_CANCEL_LISTA}, .aszDuplicado = kDuplicado,
    .nMensajeDuplicado = IDS_BIEN_DERECHO_EXISTE, .nFocoEdicion = D::IDC_PORCENTAJE};

CMtoOtrosBienesDlg::CMtoOtrosBienesDlg(CTesalDoc*, bool bEditable, const QString& sCodDeclar, QWidget* parent)
    : CMtoListaDlg(kDeclaracionOtrosBienes, bEditable, sCodDeclar, parent)
{
    // Hiding changes only what is seen; the control stays among the declared fields.
    Control(IDC_UNIDADES)->hide();
}

void CMtoOtrosBienesDlg::RevisarEstadoBotones()
{
    CMtoListaDlg::RevisarEstadoBotones();
    QComboBox* reduccion = Combo(IDC_REDUCCION);
    // The base call has just set the combo by mode, and this can only narrow it. Without that call
    // first, a combo disabled by "No" would stay disabled after a change to "Si".
    reduccion->setEnabled(reduccion->isEnabled() && Combo(IDC_METALICO)->currentText() == kSi);
    // The valuation page can be looked up at any time.
    Control(IDC_NAVEGADOR)->setEnabled(true);
}

bool CMtoOtrosBienesDlg::DatosCompletos() const
{
    const QString sMetalico = Combo(IDC_METALICO)->currentText();
    // "No" is complete with the reduction empty, "Si" needs an answer to it, and an empty cash
    // answer is never complete. The reduction is therefore declared as not mandatory and tested
    // here.
    return CMtoListaDlg::DatosCompletos() && !sMetalico.isEmpty()
           && (sMetalico != kSi || !Combo(IDC_REDUCCION)->currentText().isEmpty());
}

void CMtoOtrosBienesDlg::BD_a_Ventana()
{
    CMtoListaDlg::BD_a_Ventana();
    // A row of no answer, or of one not in the list, reads as "No".
    QComboBox* metalico = Combo(IDC_METALICO);
    metalico->setCurrentIndex(metalico->findText(Valor("CDMETAL").toString() == kCodSi ? kSi : kNo));
    // The reduction is set after the cash answer because OnCambioDetalle empties it when the cash
    // answer changes. A row with both columns null shows "No" in both.
    QComboBox* reduccion = Combo(IDC_REDUCCION);
    reduccion->setCurrentIndex(reduccion->findText(Valor("CDREDUCC").toString() == kCodSi ? kSi : kNo));
}

void CMtoOtrosBienesDlg::Ventana_a_BD()
{
    CMtoListaDlg::Ventana_a_BD();
    // A reduction is stored as S only with cash "Si"; cash "No", or a reduction left unanswered,
    // gives N, so this dialog never writes a null there.
    const bool bReduccion = Combo(IDC_METALICO)->currentText() == kSi && CodigoElegido(IDC_REDUCCION) == kCodSi;
    m_pSet->SetFieldValue(QStringLiteral("CDREDUCC"), bReduccion ? kCodSi : QStringLiteral("N"));
}

void CMtoOtrosBienesDlg::OnBtnAlta()
{
    Combo(IDC_METALICO)->setCurrentIndex(kIndiceVacio);
    // Index -1 leaves a QComboBox with no entry and an empty text, which DatosCompletos takes as
    // unanswered. Both combos are reset before the base call, which reads them to set the buttons.
    Combo(IDC_REDUCCION)->setCurrentIndex(-1);
    CMtoListaDlg::OnBtnAlta();
}

void CMtoOtrosBienesDlg::OnCambioDetalle(int nIdCampo)
{
    // A new cash answer asks for the reduction again.
    if (nIdCampo == IDC_METALICO)
        Combo(IDC_REDUCCION)->setCurrentIndex(-1);
    // The base call comes last so that it judges the emptied reduction. Going from "Si" with a
    // reduction to "No" disables the combo and needs no answer; going back to "Si" enables it and
    // holds Aceptar disabled until it is answered again.
    CMtoListaDlg::OnCambioDetalle(nIdCampo);
}
