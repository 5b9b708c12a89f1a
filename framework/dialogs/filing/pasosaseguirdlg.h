#pragma once

#include "dialogs/filing/dialogomodal.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The next-steps notice shown after a validation without errors: how to
// generate the self-assessment, then print it or file it through the
// virtual office, each with the program's own command. "Aceptar" ends it
// with IDOK when "No volver a mostrar este aviso" is ticked and IDCANCEL
// when it is not; Esc and the close box with IDCANCEL.
class CPasosASeguirDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1161,
        IDC_ACEPTAR = 1,
        IDC_NO_MOSTRAR = 1706,
    };

    explicit CPasosASeguirDlg(QWidget* parent = nullptr);

    void accept() override;

private:
    QLabel m_paso1;
    QLabel m_paso2;
    QLabel m_paso2a;
    QLabel m_nota2a;
    QLabel m_paso2b;
    QLabel m_nota2b;
    QCheckBox m_chkNoMostrar;
    QPushButton m_btnAceptar;
};
