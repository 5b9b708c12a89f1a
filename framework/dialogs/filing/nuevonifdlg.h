#pragma once

#include "dialogs/filing/dialogomodal.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// Tells the user that an entity has changed its tax identity number and
// shows the new one. "OK" closes it; the result means nothing.
class CNuevoNifDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1287,
        IDC_ACEPTAR = 1,
        IDC_AVISO = 1777,
        IDC_NUEVO_NIF = 1778,
        IDC_ICONO = 1779,
        IDC_MARCO = 1780,
    };

    explicit CNuevoNifDlg(const QString& sNuevoNif, QWidget* parent = nullptr);


private:
    QFrame m_marco;
    QLabel m_icono;
    QLabel m_aviso;
    QLabel m_nuevoNif;
    QPushButton m_btnAceptar;
};
