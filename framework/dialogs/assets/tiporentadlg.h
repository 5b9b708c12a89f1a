#pragma once

#include "view/controles/editnumber.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Turns an income, taken as a whole or paid by periods (months or years),
// into a taxable base, and refuses a base below the value stated in the
// document (message 1103). The caller presets the income in the public
// members and reads them back, with the base, after IDOK; every showing of
// the dialog starts from them.
class CTipoRentaDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1067,
        IDC_GLOBAL = 1524,
        IDC_PERIODICA = 1525,
        IDC_MENSUAL = 1520,
        IDC_ANUAL = 1522,
        IDC_PERIODOS = 1526,
        IDC_IMPORTE = 1523,
        IDC_ACEPTAR = 1,
        IDC_CANCELAR = 2,
    };

    CTipoRentaDlg(bool bEditable, double dValorDocumento, QWidget* parent = nullptr);
    explicit CTipoRentaDlg(double dValorDocumento, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal() { return exec(); }

    // The base of the last Aceptar, also when it was refused; -1 before any.
    double GetBaseImponible() const { return m_dBaseImponible; }

    void accept() override;
    void reject() override;

    // The income: whole (else by periods), by years (else by months), the
    // number of periods and the amount (of one period); -1 when not given.
    bool m_bRentaGlobal = true;
    bool m_bAnual = false;
    int m_nPeriodos = -1;
    double m_dImporte = -1;

protected:
    void showEvent(QShowEvent* e) override;

    void Variables2Ventana();
    void Ventana2Variables();
    void RevisarEstadoBotones();
    void CalcularBaseImponible();
    bool ValidarDatos();

private:
    QGroupBox m_grupoTipo;
    QRadioButton m_radGlobal;
    QRadioButton m_radPeriodica;
    QGroupBox m_grupoPeriodo;
    QRadioButton m_radMensual;
    QRadioButton m_radAnual;
    QButtonGroup m_tipo;
    QButtonGroup m_periodo;
    QLabel m_lblPeriodos;
    CEditNumber m_edtPeriodos;
    QLabel m_lblImporte;
    CEditDecNumber m_edtImporte;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;

    double m_dBaseImponible = -1;
    double m_dValorDocumento;
    bool m_bEditable;
};
