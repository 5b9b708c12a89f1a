#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "view/controles/editnumber.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// An amount, a reduction and a beneficiary of a life-insurance policy, for
// the host. The dialog fills and checks nothing: the host fills the list and
// reads the two texts after "Aceptar" (IDOK); "Cancelar" ends with IDCANCEL.
class CBeneficiariosSegurosDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1198,
        IDC_IMPORTE = 1523,
        IDC_BENEFICIARIO = 1699,
        IDC_REDUCCION = 1700,
        IDC_ACEPTAR = 57201,
        IDC_CANCELAR = 57200,
    };

    explicit CBeneficiariosSegurosDlg(QWidget* parent = nullptr);

    void accept() override;

    CEditDecNumber m_edtReduccion;
    CEditDecNumber m_edtImporte;
    QComboBox m_cmbBeneficiario;

    // Shown on opening and read back on accepting.
    QString m_strImporte;
    QString m_strReduccion;

protected:
    void OnShowWindow() override;

private:
    QLabel m_rotuloBeneficiario;
    QLabel m_rotuloImporte;
    QLabel m_rotuloReduccion;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};
