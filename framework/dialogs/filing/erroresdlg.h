#pragma once

#include "document/tesaldoc.h"
#include "view/listas/listagrid.h"

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>

// The error list: a window the host makes once, beside its main window, and
// fills with the findings of a document's validation. Each row shows a
// severity mark and the finding's text; the box under the list shows the
// whole text of the row picked. Choosing a row (double click or "Revisar")
// hides the list and asks for the page and box of that finding; a finding
// kept at box 0 whose text names a box asks for the box it names. Cancel,
// Esc and the close box only hide it.
class CErroresDlg : public QDialog
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names. The
    // legend pictures are named after their bitmaps.
    enum : int {
        IDD = 1061,
        IDC_CANCELAR = 2,
        IDC_REJILLA = 1494,
        IDC_REVISAR = 1495,
        IDC_TEXTO = 1552,
        IDC_LEYENDA_ERRORES = 1063,
        IDC_LEYENDA_AVISOS = 1099,
    };

    // Made hidden, centred on `parent` (the main window), which owns it.
    explicit CErroresDlg(QWidget* parent = nullptr);

    // Shows the findings, a finding repeated whole (code, page, box and
    // text) once, and the first one's text; with none, hides the list, says there is no error and shows the
    // next-steps notice unless the user turned it off.
    void MostrarErrores(const QList<CTesalDoc::stError>& aErrores);
    // The caption names the declaration whose findings the list shows:
    // "Gestión de Errores - Declaración <code>"; none for an empty code.
    void NombrarDeclaracion(const QString& sCodigo);
    // Empties the grid for `nErrores` rows (one at least) under its header.
    void InicializarRejilla(int nErrores);
    // True when the list holds the entry's finding: its code (exact), page,
    // box and text. A code found at several boxes is a line for each, so
    // that "Revisar" reaches every one.
    static bool ElementoEnLista(const QList<CTesalDoc::stError>& aLista, const CTesalDoc::stError& entrada);

    // Cancel: hides the list, which stays for the next validation.
    void reject() override;

signals:
    // The user chose the finding of that page and box; the list is hidden by
    // then. The host shows that page with the focus on the box.
    void IrACasilla(int nPagina, int nCasilla);

private:
    void OnSelChangeGrid();
    void OnDblClickGrid();

    QLabel m_linea1;
    QLabel m_linea2;
    QLabel m_imagenErrores;
    QLabel m_leyendaErrores;
    QLabel m_imagenAvisos;
    QLabel m_leyendaAvisos;
    CListaGrid m_rejilla;
    QPlainTextEdit m_texto;
    QPushButton m_btnRevisar;
    QPushButton m_btnCancelar;

    // The findings on display; row r shows element r - 1.
    QList<CTesalDoc::stError> m_aErrores;
};
