#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "view/controles/editnumber.h"
#include "view/controles/fecha.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

// The taxable base of a real right (usufruct, right of use, bare
// ownership) over an asset: the user picks the right (code list "DER") and
// says whether it is temporary, with its years, or for life, with the
// usufructuary's birth date. The caller presets the public members from the
// declaration, opens the dialog and on IDOK reads them back with the base;
// a base of -1 means none was computed.
class CDchoRealDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1005,
        IDC_ACEPTAR = 1,
        IDC_CANCELAR = 2,
        IDC_DERECHO = 1516,
        IDC_TEMPORAL = 1517,
        IDC_VITALICIO = 1518,
        IDC_ANIOS = 1519,
        IDC_FECHA_NACIMIENTO = 1521,
    };

    // `devengo` is the accrual date (its time of day is dropped), `dValor`
    // the value of the asset; with `bEditable` false nothing can be changed.
    CDchoRealDlg(bool bEditable, const QDateTime& devengo, double dValor);
    CDchoRealDlg(const QDateTime& devengo, double dValor);

    double GetBaseImponible() const { return m_dBaseImponible; }

    // The base from the right, its length and the value (not rounded):
    // a right for life counts 89 less the age (70 below 20 years, 10 from
    // 79), a temporary one 2 per whole year (1 year at least, 35 at most);
    // usufruct takes that share of the value, right of use three quarters
    // of it, bare ownership the rest of the value; any other right -1.
    void CalcularBaseImponible();

    void accept() override;

    // The choice, preset and read back by the caller.
    QString m_strDerecho;                  // code of the right ("USF", "USO", "NDA", "000"...)
    bool m_bVitalicio = false;
    float m_fAnios = -1;                   // years of a temporary right; -1 none
    QDateTime m_fechaNacimiento = QDateTime::currentDateTime();

protected:
    void OnInitDialog() override;
    void OnShowWindow() override;

private:
    void CargarDatosCombo();
    void Variables2Ventana();
    void Ventana2Variables();
    void RevisarEstadoBotones();

    QLabel m_rotuloDerecho;
    QComboBox m_cmbDerecho;
    QRadioButton m_radTemporal;
    QRadioButton m_radVitalicio;
    QLabel m_rotuloAnios;
    CEditDecNumber m_edtAnios;
    QLabel m_rotuloFecha;
    CDateTimeOptCtrl m_fecNacimiento;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;

    double m_dBaseImponible = -1;
    double m_dValor;
    QDateTime m_devengo;
    bool m_bEditable;
    QStringList m_aCodigos;
    QStringList m_aDescripciones;
};
