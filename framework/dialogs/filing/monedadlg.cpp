/*
 * Asks for the description of a currency, or just displays it. SetMoneda presets it and accept
 * copies the edit into m_strMoneda before ending with IDOK, so after a cancel GetMoneda still
 * gives the preset.
 */
#include "dialogs/filing/monedadlg.h"

#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

namespace {

constexpr int kLargoMoneda = 25;

} // namespace

CMonedaDlg::CMonedaDlg(bool bEditable, QWidget* parent)
    : CDialogoModal(parent)
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
    , m_rotulo(QStringLiteral("Descripción de la moneda:"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Moneda"), 200, 62);
    plantilla.Colocar(m_rotulo, 0, 7, 9, 90, 9);
    plantilla.Colocar(m_edtMoneda, IDC_DESC_MONEDA, 97, 7, 96, 12);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 41, 38, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 109, 38, 50, 14);
    m_btnAceptar.setDefault(true);

    m_edtMoneda.setMaxLength(kLargoMoneda);
    m_edtMoneda.m_bFondoSolido = true;
    m_edtMoneda.setEnabled(bEditable);

    connect(&m_edtMoneda, &QLineEdit::textChanged, this, &CMonedaDlg::OnChangeDescMoneda);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CMonedaDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CMonedaDlg::reject);
    // The edit starts empty and has sent no signal yet, so the button's first state is set by
    // hand.
    OnChangeDescMoneda();
}

void CMonedaDlg::SetMoneda(const QString& sMoneda)
{
    // Cut to the edit's own limit, so that the member and the edit agree: 30 characters leave the
    // first 25.
    m_strMoneda = sMoneda.left(kLargoMoneda);
    m_edtMoneda.setText(m_strMoneda);
}

void CMonedaDlg::OnChangeDescMoneda()
{
    m_btnAceptar.setEnabled(!m_edtMoneda.text().isEmpty());
}

void CMonedaDlg::accept()
{
    m_strMoneda = m_edtMoneda.text();
    done(IDOK);
}
