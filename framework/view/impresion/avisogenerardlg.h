#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

// The picture of the menu and tool-bar command that generates the
// self-assessment; the notices that point the user to that command show it.
QPixmap ImagenGenerar();

// The generate-first notice: valid copies for payment and filing can only
// be printed once the declaration has been generated. "OK", Enter, Escape
// and the close box all just close it.
class CAvisoGenerarDlg : public QDialog
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    // The picture control is named after its bitmap.
    enum : int { IDD = 1120, IDC_ACEPTAR = 1, IDC_IMAGEN_GENERAR = 1121 };

    explicit CAvisoGenerarDlg(QWidget* parent = nullptr);

    int DoModal() { return exec(); }
    void accept() override;
    void reject() override;

private:
    QLabel m_icono;
    QLabel m_linea1;
    QLabel m_linea2;
    QLabel m_imagen;
    QPushButton m_btnAceptar;
};

// Shows the generate-first notice and returns when the user closes it.
void MostrarAvisoGenerar(QWidget* parent = nullptr);
