#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "view/controles/botonscroll.h"
#include "dialogs/gambling/editnumberlimitado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

enum : int {
    IDS_TOMBOLA_IMPORTE = 57212,
    IDS_TOMBOLA_DIAS = 57213,
    IDS_TOMBOLA_POBLACION = 57214,
};

// "Tómbolas": the data of a raffle for a gambling-tax form: the prize
// amount, the days it lasts, the population band of its town (code of
// concept "POB") and the rate that applies, the general one ("Tipo General")
// or the one per day ("€/DÍA"), each "S" or "N". Prizes above 60 euros or a
// raffle of 15 days or more always take the general rate and no band. OK is
// enabled only for a complete combination.
//
// The amount and the days are taken from the fields only when the dialog
// ends with OK; the band and the two rates follow the user's choices at
// once, so after Cancel they may differ from what was set.
class CTombolasDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog, its controls and the help button's pictures,
    // also the controls' object names.
    enum : int {
        IDD = 1254,
        IDC_IMPORTE = 1523,
        IDC_AYUDA = 1764,
        IDC_DIAS = 1765,
        IDC_POBLACION = 1766,
        IDC_TIPO_GENERAL = 1767,
        IDC_EUROS_DIA = 1768,
        IDC_ACEPTAR = 1,
        IDC_CANCELAR = 2,
        IDB_AYUDA = 1004,
        IDB_AYUDA_PULSADO = 1001,
        IDB_AYUDA_FOCO = 1003,
        IDB_AYUDA_INHABILITADO = 1002,
    };

    // Without `bEdicion` the data is shown and cannot be changed. The model
    // key (model code and version) names the help file.
    CTombolasDlg(bool bEdicion, const QString& sModelo, QWidget* parent = nullptr);

    void SetImporte(const QString& sImporte) { m_strImporte = sImporte; }
    QString GetImporte() const { return m_strImporte; }
    void SetDias(const QString& sDias) { m_strDias = sDias; }
    QString GetDias() const { return m_strDias; }
    void SetPoblacion(const QString& sCodigo) { m_strPoblacion = sCodigo; }
    QString GetPoblacion() const { return m_strPoblacion; }
    void SetTipo(const QString& sTipo) { m_strTipo = sTipo; }
    QString GetTipo() const { return m_strTipo; }
    void SetEuroDia(const QString& sEuroDia) { m_strEuroDia = sEuroDia; }
    QString GetEuroDia() const { return m_strEuroDia; }

    // Prizes above 60 euros or 15 days or more, as the fields stand.
    bool EsTipoGeneral() const;
    // Enables OK for an amount and days other than 0, one rate chosen and,
    // unless the general rate is forced, a band.
    void RevisarBtnAceptar();

    // OK: the amount and days are read from the fields.
    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void CargarPoblaciones();
    void OnChangeImporteODias();
    void OnChkTipo(bool bMarcado);
    void OnChkEurosdia(bool bMarcado);
    // A rate checked or unchecked; checking one unchecks the other.
    void ElegirTipo(bool bMarcado, QString& sValor, QCheckBox& chkOtro, QString& sValorOtro);
    void OnSelchangePoblacion();
    void OnBtnAyudaTombola();

    bool m_bEdicion;
    QString m_strModelo;
    QString m_strImporte;
    QString m_strDias;
    QString m_strPoblacion;
    QString m_strTipo;
    QString m_strEuroDia;
    // Band codes and names, parallel, an empty entry first.
    QStringList m_aCodPoblacion;
    QStringList m_aNomPoblacion;

    QLabel m_lblImporte;
    CEditDecNumber m_editImporte;
    QLabel m_lblEuros;
    QLabel m_lblDias;
    CEditNumberLimitado m_editDias;
    QLabel m_lblUnidadDias;
    QLabel m_lblPoblacion;
    QComboBox m_cmbPoblacion;
    QCheckBox m_chkTipo;
    QCheckBox m_chkEurosDia;
    CScrollBitmapButton m_btnAyuda;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};
