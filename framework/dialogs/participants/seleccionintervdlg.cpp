/*
 * Looks up the participants stored with one NIF and without a role, and shows a window only when
 * there is something to choose. DoModal loads the grid and decides by NumIntervinientes: none or
 * one is answered at once, several run the dialog until accept or reject. Finding none also gives
 * IDOK, so a caller has to look at the count or at the empty name as well.
 */
#include "dialogs/participants/seleccionintervdlg.h"

#include "database/excepciondao.h"
#include "database/intervset.h"
#include "view/plantilladialogo.h"

namespace {

// The code column has zero width: it carries each row's key unseen, so that no separate list has
// to be kept in step with the grid.
enum : int { kColNombre = 1, kColCodigo = 2 };

} // namespace

CSeleccionIntervDlg::CSeleccionIntervDlg(const QString& sNif)
    : QDialog(nullptr)
    , m_marcoCriterios(QStringLiteral("Criterios de Selección"))
    , m_rotuloNif(QStringLiteral("N.I.F. Sujeto Pasivo: "))
    , m_explicacion(QStringLiteral("El NIF introducido se corresponde con más de un interviniente. Seleccione el "
                                   "interviniente deseado de la siguiente lista:"))
    , m_btnAceptar(QStringLiteral("&Aceptar"))
    , m_btnCancelar(QStringLiteral("&Cancelar"))
    , m_strNif(sNif)
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Seleccione un Interviniente"), 212, 150);
    plantilla.Colocar(m_marcoCriterios, 0, 7, 4, 198, 28);
    plantilla.Colocar(m_rotuloNif, 0, 14, 16, 75, 9);
    plantilla.Colocar(m_edtNif, IDC_NIF, 90, 14, 70, 12);
    plantilla.Colocar(m_explicacion, 0, 7, 36, 198, 26);
    plantilla.Colocar(m_rejilla, IDC_REJILLA, 7, 64, 198, 60);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 45, 129, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 117, 129, 50, 14);
    m_marcoCriterios.lower();
    m_explicacion.setWordWrap(true);
    // The NIF is the fixed condition of the search; editing it here would not load the grid again.
    m_edtNif.setReadOnly(true);
    m_btnAceptar.setDefault(true);

    connect(&m_rejilla, &CListaGrid::SelChange, this, &CSeleccionIntervDlg::RevisarEstadoBotones);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CSeleccionIntervDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CSeleccionIntervDlg::reject);
}

int CSeleccionIntervDlg::DoModal()
{
    m_edtNif.setText(m_strNif);
    // A failed read gives the same answer as a cancel by the user.
    if (!CargarIntervinientes())
        return IDCANCEL;
    if (NumIntervinientes == 0) {
        m_strNombre.clear();
        return IDOK;
    }
    if (NumIntervinientes == 1) {
        // Row 0 is the heading, so the only participant found is in row 1.
        m_strNombre = m_rejilla.GetTextMatrix(1, kColNombre);
        m_strCodigo = m_rejilla.GetTextMatrix(1, kColCodigo);
        return IDOK;
    }
    return exec();
}

bool CSeleccionIntervDlg::CargarIntervinientes()
{
    // Grid and count start from nothing, so a second DoModal does not add to the first one's rows.
    m_rejilla.Clear();
    m_rejilla.SetCols(3);
    m_rejilla.SetColWidth(0, 0);
    m_rejilla.SetColWidth(kColNombre, 4450);
    m_rejilla.SetColWidth(kColCodigo, 0);
    m_rejilla.SetTextMatrix(0, kColNombre, QStringLiteral("Sujeto Pasivo"));
    NumIntervinientes = 0;
    RevisarEstadoBotones();

    CTesalApp* app = CTesalApp::Actual();
    const bool bLeidos = ProtegerDao(false, [&] {
        CIntervSet rs(app ? app->m_pDB : nullptr);
        // Declared after rs, so it is destroyed before it on every way out of the block, including
        // an exception.
        CDaoCierre cierre(rs);
        // This value takes the place of the question mark in the query, so it must be set before
        // Open.
        rs.m_lstParametros = {m_strNif};
        rs.Open(dbOpenSnapshot, QStringLiteral("SELECT * FROM [PAINTERVIN] WHERE [DENIF] = ? AND [CDROL] IS NULL "
                                               "ORDER BY [DENOMBRE] ASC"));
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The count is also the row number: the first record makes it 1 and the grid gets two
            // rows, heading included.
            const int nFila = ++NumIntervinientes;
            m_rejilla.SetRows(nFila + 1);
            m_rejilla.SetTextMatrix(nFila, kColNombre, rs.m_DENOMBRE);
            m_rejilla.SetTextMatrix(nFila, kColCodigo, rs.m_CDINTERVIN);
        }
        return true;
    });
    RevisarEstadoBotones();
    return bLeidos;
}

void CSeleccionIntervDlg::RevisarEstadoBotones()
{
    const int nFila = m_rejilla.GetRow();
    // Besides a data row, a key is required, because the caller identifies the participant by
    // m_strCodigo.
    m_btnAceptar.setEnabled(nFila > 0 && !m_rejilla.GetTextMatrix(nFila, kColCodigo).isEmpty());
}

void CSeleccionIntervDlg::accept()
{
    const int nFila = m_rejilla.GetRow();
    if (nFila == 0)
        return;
    // Name and key are read from the same row, just as DoModal does by itself for a single
    // participant.
    m_strNombre = m_rejilla.GetTextMatrix(nFila, kColNombre);
    m_strCodigo = m_rejilla.GetTextMatrix(nFila, kColCodigo);
    done(IDOK);
}
