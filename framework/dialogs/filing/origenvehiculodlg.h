#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "view/controles/botonscroll.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// The vehicle's origin for form 620: "ES" national, "XX" foreign. Every way
// of cancelling (the button, Esc, the close box) gives back the origin the
// dialog was opened with, so the caller may store OrigenVehiculo whatever
// the dialog returned.
class COrigenVehiculoDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog, its controls and the help button's pictures.
    enum : int {
        IDD = 1305,
        IDC_AYUDA = 1817,
        IDC_TEXTO = 1818,
        IDC_NACIONAL = 1821,
        IDC_EXTRANJERO = 1822,
        IDC_ACEPTAR = 1819,
        IDC_CANCELAR = 1820,
        IDB_AYUDA = 1004,
        IDB_AYUDA_PULSADO = 1001,
        IDB_AYUDA_FOCO = 1003,
        IDB_AYUDA_INHABILITADO = 1002,
    };

    // The model and version name the caption and the help.
    COrigenVehiculoDlg(const QString& sModelo, const QString& sVersion, const QString& sOrigen,
                       QWidget* parent = nullptr);

    QString OrigenVehiculo() const { return m_strOrigen; }
    QString OrigenPorDefecto() const { return m_strOrigenDefecto; }

    void accept() override;
    void reject() override;

protected:
    void OnShowWindow() override;

private:
    // A click on a radio button gives its origin.
    void ElegirOrigen(bool bNacional);
    void OnAyuda();

    QString m_strModelo;
    QString m_strVersion;
    QString m_strOrigen;
    QString m_strOrigenDefecto;
    bool m_bNacional;

    QGroupBox m_marco;
    CScrollBitmapButton m_btnAyuda;
    QLabel m_lblTexto;
    QButtonGroup m_grupoOrigen;
    QRadioButton m_radNacional;
    QRadioButton m_radExtranjero;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};
