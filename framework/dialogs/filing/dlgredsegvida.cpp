/*
 * Shows one line per life insurance beneficiary of a declaration, with the total amount and the
 * reduction, and lets the user change the reduction. The rows are read once, when the dialog first
 * shows, and m_aBeneficiarios keeps the full names in grid order: grid row n is entry n - 1. The
 * dialog is either browsing or editing one row: OnModificarBtn locks the grid and opens the edit
 * field, and OnCancelarBtn goes back. An accepted reduction is written to the database at once, so
 * "Continuar" only closes.
 */
#include "dialogs/filing/dlgredsegvida.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/segurosvidasets.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/plantilladialogo.h"

namespace {

enum : int { IDS_REDUCCION_MAYOR_QUE_IMPORTE = 1226 };

const CRegistroTextos registro({
    {IDS_REDUCCION_MAYOR_QUE_IMPORTE, "La reducción total debe ser menor o igual que el importe total."},
});

// Column 0 is given no width and row 0 holds the titles, so data starts at row 1, column 1.
enum : int { kColBeneficiario = 1, kColImporte = 2, kColReduccion = 3 };

// The tax identity and the blank before it, which the list leaves out.
constexpr int kLargoNif = 10;

// Amounts live in the grid as currency text; OnAceptarBtn turns them back into numbers with
// Currency2Double.
QString Importe(double dValor)
{
    return Double2Currency(dValor, 2, true, false);
}

} // namespace

CDlgRedSegVida::CDlgRedSegVida(bool, const QString&, const QString& sCodDeclar)
    : CDialogoModal(nullptr)
    , m_btnModificar(QStringLiteral("Modificar"))
    , m_rotuloBeneficiario(QStringLiteral("Beneficiario"))
    , m_rotuloImporte(QStringLiteral("Importe total"))
    , m_rotuloReduccion(QStringLiteral("Reducción total"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
    , m_btnContinuar(QStringLiteral("Continuar"))
    , m_strCodDeclar(sCodDeclar)
    , m_pDB(CTesalApp::Actual() ? CTesalApp::Actual()->m_pDB : nullptr)
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Reducciones"), 330, 205);
    plantilla.Colocar(m_rejilla, IDC_REJILLA, 7, 7, 316, 100);
    plantilla.Colocar(m_btnModificar, IDC_MODIFICAR, 273, 111, 50, 14);
    plantilla.Colocar(m_marcoEdicion, 0, 7, 127, 316, 52);
    plantilla.Colocar(m_rotuloBeneficiario, 0, 14, 140, 60, 9);
    plantilla.Colocar(m_edtBeneficiario, IDC_BENEFICIARIO, 75, 138, 180, 12);
    plantilla.Colocar(m_rotuloImporte, 0, 14, 158, 50, 9);
    plantilla.Colocar(m_edtImporte, IDC_IMPORTE, 75, 156, 70, 12);
    plantilla.Colocar(m_rotuloReduccion, 0, 155, 158, 55, 9);
    plantilla.Colocar(m_edtReduccion, IDC_REDUCCION, 210, 156, 70, 12);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 282, 137, 36, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 282, 155, 36, 14);
    plantilla.Colocar(m_btnContinuar, IDC_CONTINUAR, 140, 185, 50, 14);
    // The frame goes to the back so that it does not cover the fields placed inside it.
    m_marcoEdicion.lower();

    m_edtImporte.setAlignment(Qt::AlignRight);
    m_edtReduccion.setAlignment(Qt::AlignRight);
    // Nothing can be edited until a row is picked. The beneficiary and amount fields stay disabled
    // for good, as they only show the row being changed.
    for (QWidget* control : std::initializer_list<QWidget*>{&m_edtBeneficiario, &m_edtImporte, &m_edtReduccion,
                                                            &m_btnModificar, &m_btnAceptar, &m_btnCancelar})
        control->setEnabled(false);

    connect(&m_rejilla, &CListaGrid::SelChange, this, &CDlgRedSegVida::OnSelChangeGridBeneficiarios);
    connect(&m_btnModificar, &QPushButton::clicked, this, &CDlgRedSegVida::OnModificarBtn);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CDlgRedSegVida::OnAceptarBtn);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CDlgRedSegVida::OnCancelarBtn);
    connect(&m_btnContinuar, &QPushButton::clicked, this, [this] { done(IDOK); });
}

void CDlgRedSegVida::OnInitDialog()
{
    SetupDetailGrid();
    m_edtReduccion.m_bFondoSolido = true;
    m_edtReduccion.m_nDecimales = 2;
    InicializarSumas();
}

void CDlgRedSegVida::SetupDetailGrid()
{
    m_rejilla.Clear();
    m_rejilla.SetCols(4);
    // The titles and one blank row, which is what remains when the declaration has no
    // beneficiaries.
    m_rejilla.SetRows(2);
    m_rejilla.SetColWidth(0, 0);
    m_rejilla.SetColWidth(kColBeneficiario, 3500);
    m_rejilla.SetColWidth(kColImporte, 1900);
    m_rejilla.SetColWidth(kColReduccion, 1900);
    m_rejilla.SetTextMatrix(0, kColBeneficiario, QStringLiteral("Beneficiario"));
    m_rejilla.SetTextMatrix(0, kColImporte, QStringLiteral("Importe total a percibir"));
    m_rejilla.SetTextMatrix(0, kColReduccion, QStringLiteral("Reducción total"));
    m_rejilla.SetColDerecha(kColImporte, true);
    m_rejilla.SetColDerecha(kColReduccion, true);
}

bool CDlgRedSegVida::EstaEnLista(const QStringList& aLista, const QString& sTexto)
{
    // Compared in full and by case, as RellenarSumas does with ==, so each name in the list finds
    // its own rows there.
    return aLista.contains(sTexto, Qt::CaseSensitive);
}

void CDlgRedSegVida::InicializarSumas()
{
    m_aBeneficiarios.clear();
    ProtegerDao([&] {
        CConSegVidDetailSet rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ?");
        rs.m_lstParametros = {m_strCodDeclar};
        rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
        rs.Open();
        // Leaves only the lambda: the list stays empty and the grid keeps its blank row.
        if (rs.IsEOF())
            return;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Keeps the first appearance of each beneficiary, so the grid follows NUMORDEN
            // although one person may have several rows.
            if (!EstaEnLista(m_aBeneficiarios, rs.m_DEBENEFICIARIO))
                m_aBeneficiarios.append(rs.m_DEBENEFICIARIO);
        }
        rs.MoveFirst();
        RellenarSumas(m_aBeneficiarios, rs);
    });
}

void CDlgRedSegVida::RellenarSumas(const QStringList& aBeneficiarios, CConSegVidDetailSet& rs)
{
    m_rejilla.SetRows(2);
    for (int i = 0; i < aBeneficiarios.size(); ++i) {
        const QString& sBeneficiario = aBeneficiarios.at(i);
        double dImporte = 0;
        double dReduccion = 0;
        // Goes through the whole set again for each beneficiary. Amounts are added up, but the
        // reduction is taken from the last row, because GrabarReduccion writes the same total in
        // every row: two rows of 1000 and 500, each with a reduction of 300, show 1500 and 300.
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            if (rs.m_DEBENEFICIARIO == sBeneficiario) {
                dImporte += rs.m_DEIMPORTE;
                dReduccion = rs.m_DEREDUCCION;
            }
        }
        const int nFila = i + 1;
        // Only the shown text loses its last 10 characters, so one of 25 shows its first 15; a
        // shorter one than 10 is shown whole. The full text stays in m_aBeneficiarios, which the
        // update needs to find the rows.
        m_rejilla.SetTextMatrix(nFila, kColBeneficiario,
                                sBeneficiario.size() >= kLargoNif ? sBeneficiario.left(sBeneficiario.size() - kLargoNif)
                                                                  : sBeneficiario);
        m_rejilla.SetTextMatrix(nFila, kColImporte, Importe(dImporte));
        m_rejilla.SetTextMatrix(nFila, kColReduccion, Importe(dReduccion));
        // The grid starts with room for one beneficiary, so a row is added only when another
        // follows: three beneficiaries end with four rows, titles included.
        if (i + 1 < aBeneficiarios.size())
            m_rejilla.SetRows(m_rejilla.GetRows() + 1);
    }
    // Row 0 stands for no selection.
    m_rejilla.SetRow(0);
}

void CDlgRedSegVida::OnSelChangeGridBeneficiarios()
{
    const int nFila = m_rejilla.GetRow();
    // Rules out both the titles and the blank row of an empty grid.
    m_btnModificar.setEnabled(nFila > 0 && !m_rejilla.GetTextMatrix(nFila, kColBeneficiario).isEmpty());
}

void CDlgRedSegVida::OnModificarBtn()
{
    const int nFila = m_rejilla.GetRow();
    // With no beneficiary selected, the edit fields are emptied and closed instead of opened.
    if (nFila == 0) {
        m_edtReduccion.setEnabled(false);
        m_edtReduccion.clear();
        m_edtImporte.clear();
        m_edtBeneficiario.clear();
        m_btnAceptar.setEnabled(false);
        m_btnCancelar.setEnabled(false);
        return;
    }
    m_edtBeneficiario.setText(m_rejilla.GetTextMatrix(nFila, kColBeneficiario));
    m_edtImporte.setText(m_rejilla.GetTextMatrix(nFila, kColImporte));
    m_edtReduccion.setText(m_rejilla.GetTextMatrix(nFila, kColReduccion));
    m_edtReduccion.setEnabled(true);
    m_btnAceptar.setEnabled(true);
    m_btnCancelar.setEnabled(true);
    // While a row is being edited the grid is locked, because OnAceptarBtn asks it again for the
    // current row and must get the same one. "Continuar" is closed too, so the edit ends through
    // "Aceptar" or "Cancelar".
    m_btnModificar.setEnabled(false);
    m_btnContinuar.setEnabled(false);
    m_rejilla.setEnabled(false);
    m_edtReduccion.setFocus();
}

bool CDlgRedSegVida::GrabarReduccion(const QString& sBeneficiario, double dReduccion)
{
    // False, here or after a database error, tells the caller to leave the grid as it is.
    if (!m_pDB)
        return false;
    return ProtegerDao(false, [&] {
        // One statement: a row that cannot be written leaves every row as it was.
        m_pDB->Execute(QStringLiteral("UPDATE FUBIECSVDETAIL SET DEREDUCCION = ? "
                                      "WHERE CDDECLAR = ? AND DEBENEFICIARIO = ?"),
                       {dReduccion, m_strCodDeclar, sBeneficiario});
        return true;
    });
}

void CDlgRedSegVida::OnAceptarBtn()
{
    const QString sReduccion = m_edtReduccion.text();
    const double dReduccion = Currency2Double(sReduccion);
    const double dImporte = Currency2Double(m_edtImporte.text());
    // A reduction equal to the amount is allowed: 1500 on 1500 passes. A larger one leaves the
    // edit open for correction.
    if (dImporte < dReduccion) {
        MostrarMensaje(CargarTexto(IDS_REDUCCION_MAYOR_QUE_IMPORTE), MB_OK | MB_ICONERROR);
        m_edtReduccion.setFocus();
        return;
    }
    const int nFila = m_rejilla.GetRow();
    // The row is checked against the list before it is used as an index. The grid takes the new
    // text only once the write has succeeded, so after a failure it still shows the old figure.
    if (nFila > 0 && nFila <= m_aBeneficiarios.size()
        && GrabarReduccion(m_aBeneficiarios.at(nFila - 1), dReduccion))
        m_rejilla.SetTextMatrix(nFila, kColReduccion, sReduccion);
    // Accepting ends like cancelling: this call only resets the controls and does not undo what
    // was written.
    OnCancelarBtn();
}

void CDlgRedSegVida::OnCancelarBtn()
{
    m_btnModificar.setEnabled(false);
    m_btnCancelar.setEnabled(false);
    m_btnAceptar.setEnabled(false);
    m_btnContinuar.setEnabled(true);
    // Dropping the selection goes with the disabled "Modificar": the user has to pick a row again
    // before the next change.
    m_rejilla.SetRow(0);
    m_rejilla.setEnabled(true);
    m_edtReduccion.setEnabled(false);
    m_edtReduccion.clear();
    m_edtImporte.clear();
    m_edtBeneficiario.clear();
}
