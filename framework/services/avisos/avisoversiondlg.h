#pragma once

#include "services/avisos/avisoversion.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// The program-version notice: says that a newer version exists (mode -2) or
// that the one in use is no longer valid (mode -3), and offers a link button
// to the download page ("MMUrlDown"). The link leaves the notice open; only
// "Aceptar" (IDOK), Escape or the close box (IDCANCEL) end it.
class CAvisoVersionDlg : public QDialog
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1253,
        IDC_ACEPTAR = 1,
        IDC_ICONO_NO_VIGENTE = 1552, // shown in mode -3
        IDC_ICONO_NUEVA = 1761,      // shown in mode -2
        IDC_ENLACE = 1762,
        IDC_MENSAJE = 1763,
    };

    explicit CAvisoVersionDlg(int nModo);

    int DoModal() { return exec(); }
    void reject() override;

    int GetModo() const { return m_nModo; }
    // The text for the mode; empty for any other mode.
    QString GetMensaje() const { return m_strMensaje; }

private:
    void OnEnlace();

    QLabel m_iconoNoVigente;
    QLabel m_iconoNueva;
    QPushButton m_btnEnlace;
    QPushButton m_btnAceptar;
    QPlainTextEdit m_mensaje;
    QLabel m_texto;
    QString m_strMensaje;
    int m_nModo;
};
