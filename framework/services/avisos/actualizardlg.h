#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

// Asks the user to update the program before filing a declaration with the
// accrual date chosen, and opens the download page ("MMUrlDown") on request.
// exec() and DoModal() answer IDOK after the download button (also when the
// browser could not be opened) and IDCANCEL after the cancel button, Escape
// or the close box.
class CActualizarDlg : public QDialog
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int { IDD = 1059, IDC_ACTUALIZAR = 1, IDC_BTN_CANCEL = 1406 };

    explicit CActualizarDlg(QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    void reject() override;

private:
    void OnActualizar();

    QLabel m_texto;
    QPushButton m_btnActualizar;
    QPushButton m_btnCancelar;
};
