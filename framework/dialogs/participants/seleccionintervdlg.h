#pragma once

#include "foundation/tesalapp.h"
#include "view/listas/listagrid.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Chooses one entry of the participants book (PAINTERVIN rows without a
// role) with a given NIF. DoModal answers IDOK at once, unseen, when the NIF
// has no entry (empty name) or exactly one (that entry); with more it shows
// them by name and waits: IDOK with the entry picked, IDCANCEL when the user
// cancels. When the entries cannot be read the error is shown and DoModal
// answers IDCANCEL, so the caller never takes the NIF for a new one.
class CSeleccionIntervDlg : public QDialog
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int { IDD = 1071, IDC_ACEPTAR = 1, IDC_CANCELAR = 2, IDC_NIF = 1556, IDC_REJILLA = 1558 };

    explicit CSeleccionIntervDlg(const QString& sNif);

    int DoModal();
    void accept() override;
    void reject() override { done(IDCANCEL); }

    QString GetNombreInterv() const { return m_strNombre; }
    QString GetCodigoInterv() const { return m_strCodigo; }

    // The entries found; more than one means the user had a choice.
    int NumIntervinientes = 0;

private:
    // Fills the grid with the NIF's entries; false after a database error.
    bool CargarIntervinientes();
    void RevisarEstadoBotones();

    QGroupBox m_marcoCriterios;
    QLabel m_rotuloNif;
    QLineEdit m_edtNif;
    QLabel m_explicacion;
    CListaGrid m_rejilla;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;

    QString m_strNif;
    QString m_strNombre;
    QString m_strCodigo;
};
