/*
 * Lays out a small modal form and carries two texts between the host's variables and the edit
 * fields. OnShowWindow copies them in and accept copies them back before ending with IDOK. The
 * beneficiary has no such variable, so the host reads the combo itself.
 */
#include "dialogs/filing/beneficiariossegurosdlg.h"

#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

CBeneficiariosSegurosDlg::CBeneficiariosSegurosDlg(QWidget* parent)
    : CDialogoModal(parent)
    , m_rotuloBeneficiario(QStringLiteral("Beneficiario:"))
    , m_rotuloImporte(QStringLiteral("Importe:"))
    , m_rotuloReduccion(QStringLiteral("Reducción:"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Plorin"), 220, 85);
    plantilla.Colocar(m_rotuloBeneficiario, 0, 7, 9, 50, 9);
    plantilla.Colocar(m_cmbBeneficiario, IDC_BENEFICIARIO, 60, 7, 153, 14);
    plantilla.Colocar(m_rotuloImporte, 0, 7, 29, 50, 9);
    plantilla.Colocar(m_edtImporte, IDC_IMPORTE, 60, 27, 70, 12);
    plantilla.Colocar(m_rotuloReduccion, 0, 7, 45, 50, 9);
    plantilla.Colocar(m_edtReduccion, IDC_REDUCCION, 60, 43, 70, 12);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 51, 64, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 119, 64, 50, 14);
    m_btnAceptar.setDefault(true);

    connect(&m_btnAceptar, &QPushButton::clicked, this, &CBeneficiariosSegurosDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CBeneficiariosSegurosDlg::reject);
}

void CBeneficiariosSegurosDlg::OnShowWindow()
{
    // Replaces what the fields held, so the host must set both texts before opening.
    m_edtImporte.setText(m_strImporte);
    m_edtReduccion.setText(m_strReduccion);
}

void CBeneficiariosSegurosDlg::accept()
{
    // The texts return as the fields give them, empty ones included. Cancelling skips this and
    // leaves the host's values untouched.
    m_strImporte = m_edtImporte.text();
    m_strReduccion = m_edtReduccion.text();
    done(IDOK);
}
