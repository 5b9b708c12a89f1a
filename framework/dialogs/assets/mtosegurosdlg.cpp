/*
 * Edits the life insurance contracts of a declaration (FUBIECSV) together with the beneficiaries
 * of each one (FUBIECSVDETAIL). The beneficiaries of the contract being edited are staged in
 * m_beneficiarios, and accepting the contract writes them to the database. While one beneficiary
 * is being edited the contract's own controls are locked, and the other way round. A contract and
 * its beneficiaries are joined by the policy number, so the number it had before an edit is
 * remembered. Writing or deleting a contract sets the stored reductions to 0 until the reductions
 * button calculates them again.
 */
#include "dialogs/assets/mtosegurosdlg.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/segurosvidasets.h"
#include "dialogs/assets/guardiatimestamp.h"
#include "dialogs/assets/textosbienes.h"
#include "dialogs/filing/dlgredsegvida.h"
#include "document/tesaldoc.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/controles/fecha.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <algorithm>

namespace {

using D = CMtoSegurosDlg;

// The values stored in DETIPPOL: "G" goes with the GE button and "M" with the MP button.
const QString kTipoG = QStringLiteral("G");
const QString kTipoM = QStringLiteral("M");
// A beneficiary is "NAME NIF": the grid shows the name.
constexpr int kLargoNif = 10;

constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Fecha contr.", .nTwips = 1400, .szColumna = "DEFECCON", .eFormato = EFormatoColumnaMto::Fecha},
    {.szTitulo = "Cía Aseguradora", .nTwips = 2800, .szColumna = "DECOMP"},
    {.szTitulo = "Nº Póliza", .nTwips = 3120, .szColumna = "DENUMPOL"},
};

constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_FECHA, .eTipo = ETipoCampoMto::Fecha, .szColumna = "DEFECCON",
     .szEtiqueta = "Fecha de contratación:*", .rEtiqueta = {14, 114, 80, 8}, .rControl = {96, 112, 62, 12},
     .nMensaje = IDS_FECHA_CONTRATACION},
    {.nId = D::IDC_POLIZA, .eTipo = ETipoCampoMto::Texto, .szColumna = "DENUMPOL", .szEtiqueta = "Nº Poliza:*",
     .rEtiqueta = {14, 130, 40, 8}, .rControl = {56, 128, 102, 12}, .eCondicion = ECondicionMto::Texto,
     .nMensaje = IDS_NUMERO_POLIZA, .nLongitud = 20, .bMayusculas = true},
    {.nId = D::IDC_COMPANIA, .eTipo = ETipoCampoMto::Texto, .szColumna = "DECOMP", .szEtiqueta = "Cía. Aseguradora:*",
     .rEtiqueta = {170, 114, 64, 8}, .rControl = {236, 112, 153, 12}, .eCondicion = ECondicionMto::Texto,
     .nMensaje = IDS_COMPANIA, .nLongitud = 40, .bMayusculas = true},
};

constexpr CGrupoMto kGrupos[] = {{.szTitulo = "Beneficiarios", .r = {14, 144, 375, 104}}};

// The last 10 characters are the space and a NIF of 9. A text of 25 characters therefore shows its
// first 15, while one shorter than 10 is shown whole.
QString NombreBeneficiario(const QString& sBeneficiario)
{
    return sBeneficiario.size() >= kLargoNif ? sBeneficiario.left(sBeneficiario.size() - kLargoNif) : sBeneficiario;
}

CDaoDatabase& Base()
{
    return *BaseDatosAnfitrion();
}

} // namespace

const CDeclaracionMto kDeclaracionSeguros{
    .nIdd = D::IDD, .szTitulo = "Contratos de seguros sobre la vida", .nAncho = 403, .nAlto = 315,
    .szTabla = "FUBIECSV", .pCrearSet = &CrearSet<CConSegVidSet>, .nIdGrid = D::IDC_GRID, .rGrid = {7, 7, 328, 92},
    .columnas = kColumnas, .campos = kCampos, .grupos = kGrupos};

// The two lists of strings are accepted and ignored. The possible beneficiaries are read from the
// database in SetupCombos.
CMtoSegurosDlg::CMtoSegurosDlg(const QStringList&, const QStringList&, bool bEditable, const QString& sCodModelo,
                               const QString& sCodDeclar, bool bFlag, QWidget* parent)
    : CMtoGridDlg(kDeclaracionSeguros, bEditable, sCodModelo, sCodDeclar, bFlag, parent)
    , m_radGE(QStringLiteral("GE"))
    , m_radMP(QStringLiteral("MP"))
    , m_rotuloTipo(QStringLiteral("Tipo de Poliza:*"))
    , m_btnReducciones(QStringLiteral("&Reducciones"))
    , m_btnAltaBen(QStringLiteral("&Añadir"))
    , m_btnBajaBen(QStringLiteral("&Eliminar"))
    , m_btnModifBen(QStringLiteral("&Modificar"))
    , m_rotuloBenef(QStringLiteral("Beneficiario."))
    , m_rotuloImporte(QStringLiteral("Importe."))
    , m_btnOkBen(QStringLiteral("Ace&ptar"))
    , m_btnCancelBen(QStringLiteral("Ca&ncelar"))
{
    Colocar(m_btnReducciones, IDC_BTN_REDUCCIONES, {346, 75, 50, 14});
    Colocar(m_rotuloTipo, 0, {170, 130, 56, 8});
    Colocar(m_radGE, IDC_GE, {230, 129, 30, 10});
    Colocar(m_radMP, IDC_MP, {264, 129, 30, 10});
    Colocar(m_gridBenef, IDC_GRID_BENEF, {20, 154, 310, 48});
    Colocar(m_btnAltaBen, IDC_BTN_ALTA_BENEF, {336, 154, 46, 14});
    Colocar(m_btnBajaBen, IDC_BTN_BAJA_BENEF, {336, 171, 46, 14});
    Colocar(m_btnModifBen, IDC_BTN_MODIF_BENEF, {336, 188, 46, 14});
    Colocar(m_rotuloBenef, 0, {20, 210, 50, 8});
    Colocar(m_cmbBeneficiario, IDC_BENEFICIARIO, {72, 208, 190, 12});
    Colocar(m_rotuloImporte, 0, {20, 226, 40, 8});
    Colocar(m_edtImporte, IDC_IMPORTE, {72, 224, 80, 12});
    Colocar(m_btnOkBen, IDC_BTN_OK_BENEF, {270, 226, 50, 14});
    Colocar(m_btnCancelBen, IDC_BTN_CANCEL_BENEF, {326, 226, 50, 14});
    m_edtImporte.m_bFondoSolido = true;
    m_radGE.setChecked(true);
    // The controls of the beneficiaries start disabled, and SetupButtons opens them according to
    // the mode.
    for (QPushButton* boton : {&m_btnReducciones, &m_btnAltaBen, &m_btnBajaBen, &m_btnModifBen, &m_btnOkBen,
                               &m_btnCancelBen})
        boton->setEnabled(false);
    m_cmbBeneficiario.setEnabled(false);
    m_edtImporte.setEnabled(false);

    connect(&m_btnReducciones, &QPushButton::clicked, this, [this] { OnBtnRed(); });
    connect(&m_btnAltaBen, &QPushButton::clicked, this, [this] { OnBtnAltaBen(); });
    connect(&m_btnBajaBen, &QPushButton::clicked, this, [this] { OnBtnBajaBen(); });
    connect(&m_btnModifBen, &QPushButton::clicked, this, [this] { OnBtnModifBen(); });
    connect(&m_btnOkBen, &QPushButton::clicked, this, [this] { OnBtnBeneficiariosOk(); });
    connect(&m_btnCancelBen, &QPushButton::clicked, this, [this] { OnBtnBeneficiariosCancel(); });
    connect(&m_cmbBeneficiario, &QComboBox::activated, this, [this] { OnSelchangeBeneficiariosCombo(); });
    // Checking m_eModoBenef keeps Aceptar off when the code itself fills or clears the amount
    // while no beneficiary is being edited.
    connect(&m_edtImporte, &QLineEdit::textChanged, this,
            [this] { m_btnOkBen.setEnabled(m_eModoBenef != EModoBenef::Ninguno && OnlyValidateDetailFields()); });
    connect(&m_gridBenef, &CListaGrid::SelChange, this, [this] { OnSelChangeGridBeneficiarios(); });
    SetupDetailGrid();
}

// ---- The contracts ---------------------------------------------------------------------------

void CMtoSegurosDlg::SetupCombos()
{
    CMtoGridDlg::SetupCombos();
    CTesalDoc doc;
    ProtegerDao([&] { doc.ObtenerSujetosPasivosSeguros(m_sCodDeclar, m_aSujetos); });
    QStringList aOrdenados = m_aSujetos;
    std::sort(aOrdenados.begin(), aOrdenados.end());
    m_cmbBeneficiario.clear();
    m_cmbBeneficiario.addItems(aOrdenados);
    m_cmbBeneficiario.setCurrentIndex(-1);
}

// Every change of mode also ends any edit of a beneficiary, so the lower area never stays open
// under a different contract. Modificar and Eliminar stay off until a beneficiary is selected in
// its grid.
void CMtoSegurosDlg::SetupButtons()
{
    CMtoGridDlg::SetupButtons();
    const bool bEdicion = m_eModo == MODE_ADD || m_eModo == MODE_MODIFY;
    // The reductions are calculated from what is stored, so they are offered only while no
    // contract is being added, changed or consulted.
    m_btnReducciones.setEnabled(m_eModo == MODE_BROWSE && m_bEditable && m_bTablaAbierta);
    m_radGE.setEnabled(bEdicion);
    m_radMP.setEnabled(bEdicion);
    m_eModoBenef = EModoBenef::Ninguno;
    m_btnAltaBen.setEnabled(bEdicion);
    m_btnBajaBen.setEnabled(false);
    m_btnModifBen.setEnabled(false);
    m_cmbBeneficiario.setEnabled(false);
    m_edtImporte.setEnabled(false);
    m_btnOkBen.setEnabled(false);
    m_btnCancelBen.setEnabled(false);
    m_gridBenef.setEnabled(m_eModo != MODE_BROWSE);
}

void CMtoSegurosDlg::FillDetail()
{
    CMtoGridDlg::FillDetail();
    if (!PosicionarFila())
        return;
    // A type other than "G" and "M" shows neither.
    const QString sTipo = Valor("DETIPPOL").toString();
    // Qt does not let the checked button of an exclusive group be unchecked, so with exclusivity
    // on an unknown type would leave the previous choice visible. It is lifted while both buttons
    // are set and then restored.
    m_radGE.setAutoExclusive(false);
    m_radMP.setAutoExclusive(false);
    m_radGE.setChecked(sTipo == kTipoG);
    m_radMP.setChecked(sTipo == kTipoM);
    m_radGE.setAutoExclusive(true);
    m_radMP.setAutoExclusive(true);
}

void CMtoSegurosDlg::ClearDetail()
{
    CMtoGridDlg::ClearDetail();
    m_radGE.setChecked(true);
}

// The date is checked here because its entry in kCampos has a message but no condition. The
// remaining fields are left to the base class.
bool CMtoSegurosDlg::ValidateFields()
{
    if (!static_cast<CDateTimeOptCtrl*>(Control(IDC_FECHA))->HayFecha()) {
        Rechazar(IDC_FECHA, CargarTexto(IDS_FECHA_CONTRATACION));
        return false;
    }
    return CMtoGridDlg::ValidateFields();
}

// Looks for another contract of the declaration with the same policy number. When changing a
// contract its own NUMORDEN is left out, so keeping the number is not taken for a repetition. An
// addition uses 0 to leave out none.
bool CMtoSegurosDlg::ContratoGuardadoBDD(const QString& sNumPoliza)
{
    const bool bAlta = m_eModo == MODE_ADD;
    return ProtegerDao(false, [&] {
        QSqlQuery q = Base().Consultar(
            QStringLiteral("SELECT NUMORDEN FROM FUBIECSV WHERE CDDECLAR = ? AND DENUMPOL = ? AND NUMORDEN <> ?"),
            {m_sCodDeclar, sNumPoliza, bAlta ? 0 : m_nNumOrdenModif});
        return Base().Siguiente(q);
    });
}

bool CMtoSegurosDlg::PuedeEscribir(bool)
{
    // Beneficiaries are tied to their contract by its number alone.
    if (!ContratoGuardadoBDD(Edit(IDC_POLIZA)->text()))
        return true;
    Rechazar(IDC_POLIZA, CargarTexto(IDS_POLIZA_EXISTE));
    return false;
}

// The type has no entry in kCampos, so the base class does not know about it and it is written
// here. "M" is stored whenever GE is not checked.
void CMtoSegurosDlg::EscribirColumnasPropias(bool)
{
    m_pSet->SetFieldValue(QStringLiteral("DETIPPOL"), m_radGE.isChecked() ? kTipoG : kTipoM);
}

// The staged beneficiaries are written first. If the policy number has changed, the rows still
// under the old number are then moved: going from "A1" to "B2" updates those with "A1". For a new
// contract m_sPolizaAnterior is empty and that step is skipped.
bool CMtoSegurosDlg::EscribirDependientes(bool)
{
    const QString sPoliza = Edit(IDC_POLIZA)->text();
    return ProtegerDao(false, [&] {
        m_beneficiarios.Ram2Db(Base(), m_sCodDeclar, sPoliza, m_sPolizaAnterior);
        if (!m_sPolizaAnterior.isEmpty() && m_sPolizaAnterior != sPoliza)
            Base().Execute(
                QStringLiteral("UPDATE FUBIECSVDETAIL SET DENUMPOL = ? WHERE CDDECLAR = ? AND DENUMPOL = ?"),
                {sPoliza, m_sCodDeclar, m_sPolizaAnterior});
        // The reset covers the whole declaration and not just this contract, because a
        // beneficiary's reduction is worked out from the rows of all the contracts.
        Base().Execute(QStringLiteral("UPDATE FUBIECSVDETAIL SET DEREDUCCION = 0 WHERE CDDECLAR = ?"), {m_sCodDeclar});
        return true;
    });
}

bool CMtoSegurosDlg::LimpiarReducciones()
{
    return ProtegerDao(false, [&] {
        Base().Execute(QStringLiteral("UPDATE FUBIECSVDETAIL SET DEREDUCCION = 0 WHERE CDDECLAR = ?"), {m_sCodDeclar});
        return true;
    });
}

// Gives the number of one contract without beneficiaries, even if there are several. The result is
// empty when there is none, and also after a database error.
QString CMtoSegurosDlg::PolizaSinBeneficiarios()
{
    return ProtegerDao(QString(), [&] {
        QSqlQuery q = Base().Consultar(
            QStringLiteral("SELECT DENUMPOL FROM FUBIECSV C WHERE CDDECLAR = ? AND NOT EXISTS (SELECT 1 FROM "
                           "FUBIECSVDETAIL B WHERE B.CDDECLAR = C.CDDECLAR AND B.DENUMPOL = C.DENUMPOL)"),
            {m_sCodDeclar});
        return Base().Siguiente(q) ? q.value(0).toString() : QString();
    });
}

// An empty previous policy and an order number of 0 mark the contract as new for
// ContratoGuardadoBDD and EscribirDependientes. They are cleared here because an earlier change
// may have left its own values.
void CMtoSegurosDlg::OnBtnAlta()
{
    CMtoGridDlg::OnBtnAlta();
    m_beneficiarios.Vaciar();
    m_sPolizaAnterior.clear();
    m_nNumOrdenModif = 0;
    FillDetailGrid();
}

// The policy number is taken from the stored row, not from the edit box, since the user may be
// about to change it. It is the key under which the existing beneficiaries are found when the
// contract is accepted.
void CMtoSegurosDlg::OnBtnModif()
{
    CMtoGridDlg::OnBtnModif();
    m_beneficiarios.Vaciar();
    if (PosicionarFila()) {
        m_sPolizaAnterior = Valor("DENUMPOL").toString();
        m_nNumOrdenModif = Valor("NUMORDEN").toInt();
        ProtegerDao([&] { m_beneficiarios.FillDetailArrayFromDB(Base(), m_sCodDeclar, m_sPolizaAnterior); });
    }
    FillDetailGrid();
}

// The beneficiaries are loaded only to be shown. The previous policy stays empty because
// consulting leaves nothing to move to another number.
void CMtoSegurosDlg::OnBtnCons()
{
    CMtoGridDlg::OnBtnCons();
    m_beneficiarios.Vaciar();
    m_sPolizaAnterior.clear();
    if (PosicionarFila())
        ProtegerDao([&] {
            m_beneficiarios.FillDetailArrayFromDB(Base(), m_sCodDeclar, Valor("DENUMPOL").toString());
        });
    FillDetailGrid();
}

void CMtoSegurosDlg::OnBtnCancel()
{
    CMtoGridDlg::OnBtnCancel();
    // What was staged is dropped.
    m_beneficiarios.Vaciar();
    m_sPolizaAnterior.clear();
    FillDetailGrid();
}

// The staged beneficiaries are dropped only once the contract has been written or the consultation
// has ended. After any other result they stay, so the user can correct the contract without
// entering them again.
void CMtoSegurosDlg::OnBtnOk()
{
    const EAceptar eResultado = AceptarDetalle();
    if (eResultado == EAceptar::Escrito || eResultado == EAceptar::Consultado) {
        m_beneficiarios.Vaciar();
        m_sPolizaAnterior.clear();
        FillDetailGrid();
    }
}

void CMtoSegurosDlg::OnBtnBaja()
{
    if (!PosicionarFila() || !PasarGuardiaTimeStamp())
        return;
    // Declined or not, the question counts as a change of the contracts:
    // the reductions go back to 0 and the list is read anew.
    const bool bBorrar = MostrarMensaje(CargarTexto(IDS_BAJA_CONTRATO_SEGURO), MB_YESNO | MB_ICONQUESTION) == IDYES;
    // The deletion of the contract, that of its beneficiaries and the reset of the reductions form
    // one transaction. If a step fails the method returns before Confirmar.
    CDaoTransaccion transaccion(Base());
    if ((bBorrar && !BorrarContrato()) || !LimpiarReducciones())
        return;
    transaccion.Confirmar();
    Refrescar();
    m_beneficiarios.Vaciar();
    FillDetailGrid();
}

// The policy number is read first, while the contract is still the current row. The contract
// itself is deleted only if its beneficiaries could be, so none are left without a contract.
bool CMtoSegurosDlg::BorrarContrato()
{
    const QString sPoliza = Valor("DENUMPOL").toString();
    const bool bBeneficiarios = ProtegerDao(false, [&] {
        Base().Execute(QStringLiteral("DELETE FROM FUBIECSVDETAIL WHERE CDDECLAR = ? AND DENUMPOL = ?"),
                       {m_sCodDeclar, sPoliza});
        return true;
    });
    return bBeneficiarios && DeleteFields();
}

// The dialog stays open while some contract has no beneficiary, and the message ends with its
// policy number. With several such contracts, each attempt to close names one.
void CMtoSegurosDlg::OnBtnCerrar()
{
    const QString sPoliza = PolizaSinBeneficiarios();
    if (!sPoliza.isEmpty()) {
        MostrarMensaje(CargarTexto(IDS_POLIZA_SIN_BENEFICIARIOS) + sPoliza, MB_OK | MB_ICONERROR);
        return;
    }
    done(IDOK);
}

// ---- The beneficiaries ---------------------------------------------------------------------

void CMtoSegurosDlg::SetupDetailGrid()
{
    // Signals are blocked because rebuilding the grid moves the selection, and
    // OnSelChangeGridBeneficiarios would run on a half-built grid.
    const QSignalBlocker bloqueo(m_gridBenef);
    m_gridBenef.SetCols(2);
    m_gridBenef.Clear();
    m_gridBenef.SetColWidth(0, 4200);
    m_gridBenef.SetColWidth(1, 2700);
    m_gridBenef.SetColDerecha(1, true);
    m_gridBenef.SetTextMatrix(0, 0, QStringLiteral("Beneficiario"));
    m_gridBenef.SetTextMatrix(0, 1, QStringLiteral("Importe"));
    // Row 0 holds the titles and one empty row is kept below it. Selecting row 0 means that no
    // beneficiary is chosen.
    m_gridBenef.SetRows(2);
    m_gridBenef.SetRow(0);
}

void CMtoSegurosDlg::FillDetailGrid()
{
    SetupDetailGrid();
    const QSignalBlocker bloqueo(m_gridBenef);
    const QList<stBeneficiario>& aActuales = m_beneficiarios.Actuales();
    // Beneficiary i goes in grid row i + 1, below the titles. An empty list still gets 2 rows, one
    // beneficiary also gives 2, and three give 4.
    m_gridBenef.SetRows(std::max<int>(2, int(aActuales.size()) + 1));
    for (int i = 0; i < aActuales.size(); ++i) {
        m_gridBenef.SetTextMatrix(i + 1, 0, NombreBeneficiario(aActuales.at(i).sBeneficiario));
        m_gridBenef.SetTextMatrix(i + 1, 1, Double2Currency(aActuales.at(i).dImporte, 2, true, false));
    }
    m_gridBenef.SetRow(0);
    // The selection signal was blocked during the fill, so the buttons are brought up to date by
    // hand.
    OnSelChangeGridBeneficiarios();
}

// With the titles selected i is -1, and with an empty list the blank row gives 0, which is not
// below a size of 0. In both cases the buttons stay off, as they do in consultation or while a
// beneficiary is being edited.
void CMtoSegurosDlg::OnSelChangeGridBeneficiarios()
{
    const int i = m_gridBenef.GetRow() - 1;
    const bool bFila = i >= 0 && i < m_beneficiarios.Actuales().size() && m_eModo != MODE_CONSULT
                       && m_eModoBenef == EModoBenef::Ninguno;
    m_btnModifBen.setEnabled(bFila);
    m_btnBajaBen.setEnabled(bFila);
}

// Locks the contract while a beneficiary is edited and frees it afterwards. On freeing it, Aceptar
// comes back at once for a change, but for an addition only if the fields are complete.
void CMtoSegurosDlg::HabilitarContrato(bool bHabilitar)
{
    HabilitarDetalle(bHabilitar);
    m_radGE.setEnabled(bHabilitar);
    m_radMP.setEnabled(bHabilitar);
    m_btnAceptar.setEnabled(bHabilitar && (m_eModo == MODE_MODIFY || OnlyValidateFields()));
    m_btnCancelar.setEnabled(bHabilitar);
    m_gridBenef.setEnabled(bHabilitar);
}

void CMtoSegurosDlg::AbrirAreaBeneficiarios(EModoBenef eModo)
{
    m_eModoBenef = eModo;
    m_btnAltaBen.setEnabled(false);
    m_btnModifBen.setEnabled(false);
    m_btnBajaBen.setEnabled(false);
    m_cmbBeneficiario.setEnabled(true);
    m_edtImporte.setEnabled(true);
    // An addition opens with empty fields, so Aceptar waits for the user. A change opens already
    // filled in and can be accepted straight away if both fields have a value.
    m_btnOkBen.setEnabled(eModo == EModoBenef::Modificacion && OnlyValidateDetailFields());
    m_btnCancelBen.setEnabled(true);
    m_cmbBeneficiario.setFocus();
    HabilitarContrato(false);
}

// The mode goes back to Ninguno before the grid is filled, because OnSelChangeGridBeneficiarios
// allows Modificar and Eliminar only in that mode.
void CMtoSegurosDlg::CerrarAreaBeneficiarios()
{
    m_eModoBenef = EModoBenef::Ninguno;
    m_cmbBeneficiario.setCurrentIndex(-1);
    m_edtImporte.clear();
    m_cmbBeneficiario.setEnabled(false);
    m_edtImporte.setEnabled(false);
    m_btnOkBen.setEnabled(false);
    m_btnCancelBen.setEnabled(false);
    m_btnAltaBen.setEnabled(true);
    HabilitarContrato(true);
    FillDetailGrid();
}

// The beneficiary is staged under the policy number in the edit box, so the contract has to be
// valid before the area opens.
void CMtoSegurosDlg::OnBtnAltaBen()
{
    // The contract's fields first.
    if (!ValidateFields())
        return;
    m_cmbBeneficiario.setCurrentIndex(-1);
    m_edtImporte.clear();
    AbrirAreaBeneficiarios(EModoBenef::Alta);
}

void CMtoSegurosDlg::OnBtnModifBen()
{
    const int i = m_gridBenef.GetRow() - 1;
    if (i >= 0 && i < m_beneficiarios.Actuales().size()) {
        const stBeneficiario& b = m_beneficiarios.Actuales().at(i);
        // The combo text only has to begin with the stored beneficiary, and the first match is
        // taken. Without a match the index stays at -1, which keeps Aceptar off until someone is
        // chosen.
        int nIndice = -1;
        for (int k = 0; k < m_cmbBeneficiario.count() && nIndice < 0; ++k) {
            if (m_cmbBeneficiario.itemText(k).startsWith(b.sBeneficiario))
                nIndice = k;
        }
        m_cmbBeneficiario.setCurrentIndex(nIndice);
        m_edtImporte.setText(Double2Currency(b.dImporte, 2, true, false));
    }
    AbrirAreaBeneficiarios(EModoBenef::Modificacion);
}

// A quick test for enabling the button, with no messages. An amount of "0" passes here and is
// refused later by ValidateDetailFields.
bool CMtoSegurosDlg::OnlyValidateDetailFields() const
{
    return !m_edtImporte.text().isEmpty() && m_cmbBeneficiario.currentIndex() >= 0;
}

// Qt emits activated only when the user picks an entry, so the selection made by OnBtnModifBen
// does not go through this check for repetitions.
void CMtoSegurosDlg::OnSelchangeBeneficiariosCombo()
{
    if (m_beneficiarios.Contiene(m_cmbBeneficiario.currentText())) {
        MostrarMensaje(CargarTexto(IDS_BENEFICIARIO_REPETIDO), MB_OK | MB_ICONERROR);
        m_cmbBeneficiario.setCurrentIndex(-1);
    }
    m_btnOkBen.setEnabled(OnlyValidateDetailFields());
}

// The amount must be above 0. When it is refused its text is selected, so typing replaces it.
bool CMtoSegurosDlg::ValidateDetailFields()
{
    if (m_edtImporte.GetDouble() <= 0) {
        MostrarMensaje(CargarTexto(IDS_IMPORTE_POSITIVO), MB_OK | MB_ICONERROR);
        m_edtImporte.setFocus();
        m_edtImporte.selectAll();
        return false;
    }
    if (m_cmbBeneficiario.currentIndex() < 0) {
        MostrarMensaje(CargarTexto(IDS_SELECCIONE_BENEFICIARIO), MB_OK | MB_ICONERROR);
        m_cmbBeneficiario.setFocus();
        return false;
    }
    return true;
}

// The beneficiary goes only into the staged list, and the database is written when the contract is
// accepted. For a change the grid row still points to the right entry, because HabilitarContrato
// keeps the grid disabled while the area is open.
void CMtoSegurosDlg::OnBtnBeneficiariosOk()
{
    if (!ValidateDetailFields() || !PasarGuardiaTimeStamp())
        return;
    if (m_eModoBenef == EModoBenef::Alta)
        m_beneficiarios.SaveDetailRow(m_cmbBeneficiario.currentText(), Edit(IDC_POLIZA)->text(),
                                      m_edtImporte.GetDouble());
    else
        m_beneficiarios.UpdateDetailRow(m_gridBenef.GetRow() - 1, m_cmbBeneficiario.currentText(),
                                        m_edtImporte.GetDouble());
    CerrarAreaBeneficiarios();
}

void CMtoSegurosDlg::OnBtnBeneficiariosCancel()
{
    CerrarAreaBeneficiarios();
}

// The entry leaves the staged list only, so cancelling the contract brings it back.
// CerrarAreaBeneficiarios is called although the area was not open, because it also redraws the
// grid and updates the buttons.
void CMtoSegurosDlg::OnBtnBajaBen()
{
    const int i = m_gridBenef.GetRow() - 1;
    if (i < 0 || i >= m_beneficiarios.Actuales().size())
        return;
    if (MostrarMensaje(CargarTexto(IDS_BAJA_BENEFICIARIO), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!PasarGuardiaTimeStamp())
        return;
    m_beneficiarios.DeleteDetailRow(i);
    CerrarAreaBeneficiarios();
}

// ---- The reductions ------------------------------------------------------------------------

void CMtoSegurosDlg::OnBtnRed()
{
    MostrarMensaje(CargarTexto(IDS_REDUCCION_AUTOMATICA_SEGUROS), MB_OK | MB_ICONINFORMATION);
    if (!PasarGuardiaTimeStamp())
        return;
    if (GrabarReducciones())
        MostrarReducciones();
}

// Collects the type of each policy and all the beneficiary rows of the declaration, gets one
// reduction for each beneficiary and stores it.
bool CMtoSegurosDlg::GrabarReducciones()
{
    CDaoTransaccion transaccion(Base());
    const bool bGrabadas = ProtegerDao(false, [&] {
        // The types are looked up by policy number, which works because PuedeEscribir refuses to
        // repeat a number within the declaration.
        QHash<QString, QString> tipos;
        QSqlQuery contratos =
            Base().Consultar(QStringLiteral("SELECT DENUMPOL, DETIPPOL FROM FUBIECSV WHERE CDDECLAR = ?"), {m_sCodDeclar});
        while (Base().Siguiente(contratos))
            tipos.insert(contratos.value(0).toString(), contratos.value(1).toString());
        QList<CImporteBeneficiario> aFilas;
        QSqlQuery filas = Base().Consultar(
            QStringLiteral("SELECT DEBENEFICIARIO, DENUMPOL, DEIMPORTE FROM FUBIECSVDETAIL WHERE CDDECLAR = ?"),
            {m_sCodDeclar});
        while (Base().Siguiente(filas))
            aFilas << CImporteBeneficiario{filas.value(0).toString(), filas.value(1).toString(),
                                           filas.value(2).toDouble()};
        const QHash<QString, double> reducciones = CalcularReduccionesSeguros(aFilas, tipos);
        // The update does not filter by policy. Someone who is a beneficiary of two contracts gets
        // the same figure in both rows, so the rows must not be added up to obtain that person's
        // reduction.
        for (auto it = reducciones.cbegin(); it != reducciones.cend(); ++it)
            Base().Execute(QStringLiteral("UPDATE FUBIECSVDETAIL SET DEREDUCCION = ? WHERE CDDECLAR = ? AND "
                                          "DEBENEFICIARIO = ?"),
                           {it.value(), m_sCodDeclar, it.key()});
        return true;
    });
    // The transaction is confirmed only when every update has succeeded. An error halfway makes
    // the block return false, and the figures already written are not confirmed.
    if (bGrabadas)
        transaccion.Confirmar();
    return bGrabadas;
}

void CMtoSegurosDlg::MostrarReducciones()
{
    CDlgRedSegVida dlg(true, m_sCodModelo, m_sCodDeclar);
    dlg.DoModal();
}
