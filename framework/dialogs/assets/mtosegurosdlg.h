#pragma once

#include "dialogs/assets/beneficiariosseguro.h"
#include "dialogs/assets/mtogriddlg.h"
#include "view/controles/editnumber.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>

extern const CDeclaracionMto kDeclaracionSeguros;

// The life-insurance contracts of a declaration (FUBIECSV) and, for the
// contract being edited, its beneficiaries with their amounts
// (FUBIECSVDETAIL), linked by the policy number. The beneficiaries are
// staged in memory and written with the contract, in one transaction. A
// contract is not written under a number another contract of the
// declaration holds; a renamed contract takes every beneficiary row of its
// old number along, and leaves any other contract of that number in place.
// Every change of the contracts, a declined deletion too, sets the
// reductions back to 0 until Reducciones computes them again. Continuar and
// the close box leave (IDOK) only when every contract has a beneficiary;
// Escape leaves with IDCANCEL.
class CMtoSegurosDlg : public CMtoGridDlg
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1196,
        IDC_GRID = 1674,
        IDC_BTN_REDUCCIONES = 1673,
        IDC_FECHA = 1677,
        IDC_COMPANIA = 1679,
        IDC_POLIZA = 1678,
        IDC_GE = 1710,
        IDC_MP = 1711,
        IDC_GRID_BENEF = 1695,
        IDC_BTN_ALTA_BENEF = 1698,
        IDC_BTN_BAJA_BENEF = 1696,
        IDC_BTN_MODIF_BENEF = 1697,
        IDC_BENEFICIARIO = 1709,
        IDC_IMPORTE = 1682,
        IDC_BTN_OK_BENEF = 57202,
        IDC_BTN_CANCEL_BENEF = 57203,
    };

    // The two lists of the opener and the last flag are not used.
    CMtoSegurosDlg(const QStringList& aLista1, const QStringList& aLista2, bool bEditable, const QString& sCodModelo,
                   const QString& sCodDeclar, bool bFlag, QWidget* parent = nullptr);

    // Every reduction of the declaration back to 0; a failure is shown.
    bool LimpiarReducciones();

protected:
    void SetupCombos() override;
    void SetupButtons() override;
    void FillDetail() override;
    void ClearDetail() override;
    bool ValidateFields() override;
    bool PuedeEscribir(bool bAlta) override;
    void EscribirColumnasPropias(bool bAlta) override;
    bool EscribirDependientes(bool bAlta) override;
    void OnBtnAlta() override;
    void OnBtnBaja() override;
    void OnBtnModif() override;
    void OnBtnCons() override;
    void OnBtnCancel() override;
    void OnBtnOk() override;
    void OnBtnCerrar() override;

private:
    enum class EModoBenef { Ninguno, Alta, Modificacion };

    // The contract another than the one modified holding that number.
    bool ContratoGuardadoBDD(const QString& sNumPoliza);
    // The current contract and its beneficiaries; false after a failure
    // (shown).
    bool BorrarContrato();
    // The policy number of the first contract without beneficiaries; empty
    // when there is none or after a failure (shown).
    QString PolizaSinBeneficiarios();

    void SetupDetailGrid();
    void FillDetailGrid();
    void AbrirAreaBeneficiarios(EModoBenef eModo);
    void CerrarAreaBeneficiarios();
    bool OnlyValidateDetailFields() const;
    bool ValidateDetailFields();
    void OnSelChangeGridBeneficiarios();
    void OnSelchangeBeneficiariosCombo();
    void OnBtnAltaBen();
    void OnBtnModifBen();
    void OnBtnBajaBen();
    void OnBtnBeneficiariosOk();
    void OnBtnBeneficiariosCancel();
    void OnBtnRed();
    // The computed reductions into every row of each beneficiary.
    bool GrabarReducciones();
    void MostrarReducciones();
    void HabilitarContrato(bool bHabilitar);

    QRadioButton m_radGE;
    QRadioButton m_radMP;
    QLabel m_rotuloTipo;
    QPushButton m_btnReducciones;
    CListaGrid m_gridBenef;
    QPushButton m_btnAltaBen;
    QPushButton m_btnBajaBen;
    QPushButton m_btnModifBen;
    QLabel m_rotuloBenef;
    QComboBox m_cmbBeneficiario;
    QLabel m_rotuloImporte;
    CEditDecNumber m_edtImporte;
    QPushButton m_btnOkBen;
    QPushButton m_btnCancelBen;

    CBeneficiariosSeguro m_beneficiarios;
    EModoBenef m_eModoBenef = EModoBenef::Ninguno;
    QStringList m_aSujetos;
    // The contract's number when its modification began, and its row's.
    QString m_sPolizaAnterior;
    int m_nNumOrdenModif = 0;
};
