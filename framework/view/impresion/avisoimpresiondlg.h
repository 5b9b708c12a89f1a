#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The altered-copies notice: copies altered after printing are not
// accepted. Closes with IDOK when the user asked not to see it again, with
// IDCANCEL otherwise (Escape and the close box included).
class CAvisoImpresionDlg : public QDialog
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int { IDD = 1136, IDC_NO_MOSTRAR = 1580, IDC_ACEPTAR = 1581 };

    explicit CAvisoImpresionDlg(QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    void accept() override;
    void reject() override;

    // State of "No volver a mostrar este aviso", shown on opening and read
    // back on accepting.
    int m_nNoMostrar = 0;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    QLabel m_icono;
    QLabel m_texto;
    QCheckBox m_chkNoMostrar;
    QPushButton m_btnAceptar;
};

// Shows the notice unless the user turned it off for good in the
// preferences file, and turns it off when the user asks to.
void AvisarAlteracionesImpresion(QWidget* parent = nullptr);
