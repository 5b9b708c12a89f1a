#pragma once

#include "view/controles/editnumber.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// Turns the lease of an urban property (a monthly amount for a number of
// months, a lease for housing taxed on at least a minimum of months) into a
// taxable base, refusing a base below the value stated in the document
// (message 1103). The caller reads the entries back through the getters
// after IDOK.
class CTipRentaUrbanaDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1304,
        IDC_ARRENDA_URBANO = 1805,
        IDC_IMPORTE_MENSUAL = 1808,
        IDC_NUMERO_MESES = 1810,
        IDC_BASE_IMPONIBLE = 1816,
        IDC_ACEPTAR = 1814,
        IDC_CANCELAR = 1815,
        IDC_NOTA = 1813,
    };

    // `bEleccionVivienda`: the question whether the lease is destined to
    // housing applies; `sDestinoVivienda` its answer, "S", "N" or empty.
    // Months and monthly amount are -1 when not given. `dOtroValor` is not
    // used.
    CTipRentaUrbanaDlg(bool bEditable, bool bEleccionVivienda, const QString& sDestinoVivienda, int nMesesMinimos,
                       int nMeses, double dValorDocumento, double dOtroValor, double dMensualidad,
                       QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal() { return exec(); }

    // As last set by the caller or the user; -1 or empty when emptied.
    int GetNumeroMeses() const { return m_nMeses; }
    double GetMensualidad() const { return m_dMensualidad; }
    QString GetDestndoVivnda() const { return m_sDestinoVivienda; }

    // The base of the entries shown (-1 when there is none), kept.
    double CalcularBaseImponible();
    // The base computed afresh is at least the document's value; otherwise
    // message 1103.
    bool ValidarDatos();
    // Shows the base computed afresh, nothing for none; true.
    bool MostrarBaseImponible();
    void RevisarEstadoBotones();

    // Cancelar, Escape and the close box.
    void reject() override;

private:
    void OnInitDialog();
    void OnSelchangeArrendaUrbano();
    void OnChangeImporteMensual();
    void OnChangeNumeroMeses();
    void OnAceptar();
    void MostrarBase();

    QGroupBox m_grupo;
    QLabel m_lblDestino;
    QComboBox m_cmbDestino;
    QLabel m_lblImporte;
    CEditDecNumber m_edtImporte;
    QLabel m_lblMeses;
    CEditNumber m_edtMeses;
    QLabel m_lblBase;
    QLabel m_stcBase;
    QLabel m_nota;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;

    double m_dBaseImponible = -1;
    double m_dValorDocumento;
    double m_dMensualidad;
    int m_nMeses;
    int m_nMesesMinimos;
    QString m_sDestinoVivienda;
    bool m_bEleccionVivienda;
    bool m_bEditable;
};
