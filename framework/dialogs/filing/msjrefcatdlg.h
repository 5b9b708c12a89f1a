#pragma once

#include "dialogs/filing/dialogomodal.h"

#include <QLabel>
#include <QPushButton>

// Tells the user that the cadastral reference is missing (modes 0 and 1:
// mandatory and only advised) or badly formed (mode 2), and where to find
// it. Modes 0 and 2 show the error icon, any other the warning icon.
class CMsjRefCatDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names; the
    // picture is named after its bitmap.
    enum : int {
        IDD = 1141,
        IDC_ACEPTAR = 1,
        IDC_MENSAJE = 1584,
        IDC_CATASTRO = 1585,
        IDC_ICONO_AVISO = 1586,
        IDC_ICONO_ERROR = 1587,
        IDC_IMAGEN_CATASTRO = 1142,
    };
    enum : int { MODO_OBLIGATORIA = 0, MODO_ACONSEJADA = 1, MODO_FORMATO = 2 };

    CMsjRefCatDlg(QWidget* parent, int nModo);


private:
    QLabel m_iconoAviso;
    QLabel m_iconoError;
    QLabel m_mensaje;
    QLabel m_catastro;
    QLabel m_imagenCatastro;
    QPushButton m_btnAceptar;
};
