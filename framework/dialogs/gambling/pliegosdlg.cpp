/*
 * Asks for a number of sheets and accepts it when its whole part is a positive multiple of the
 * step. The text goes from m_strPliegos to the edit when the dialog opens, and each change there
 * enables or disables Aceptar. The button and the Enter key both end in OnAceptar, which writes
 * m_strPliegos back once the number passes, so a cancelled or refused entry leaves it as it was
 * set.
 */
#include "dialogs/gambling/pliegosdlg.h"

#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/plantilladialogo.h"

#include <QKeyEvent>

#include <cmath>

namespace {

const CRegistroTextos registro({
    {IDS_PLIEGOS_NO_MULTIPLO, "El número de pliegos debe ser múltiplo de %1."},
});

constexpr int kMaxCaracteresPliegos = 5;

// The whole part of a number as the field shows it, separators or not.
double ParteEntera(const QString& texto)
{
    // Decimals are dropped before both the check and the accepted text, so 50,7 counts as 50.
    return std::trunc(Currency2Double(texto));
}

} // namespace

CPliegosDlg::CPliegosDlg(int nPaso, QWidget* parent)
    : CDialogoModal(parent)
    // A step below 1 would leave no number to accept (and 0 nothing to divide by).
    , m_nPaso(qMax(1, nPaso))
    , m_lblTexto(QStringLiteral("Número de pliegos que se solicitan:"))
    , m_editNumPliegos(kMaxCaracteresPliegos)
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Pliegos"), 186, 58);
    plantilla.Colocar(m_lblTexto, IDC_TEXTO, 10, 14, 120, 8);
    plantilla.Colocar(m_editNumPliegos, IDC_NUM_PLIEGOS, 132, 12, 44, 12);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 70, 36, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 126, 36, 50, 14);

    m_editNumPliegos.setAlignment(Qt::AlignRight);
    connect(&m_editNumPliegos, &QLineEdit::textChanged, this, &CPliegosDlg::OnChangeNumPliegos);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CPliegosDlg::OnAceptar);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CPliegosDlg::reject);
}

void CPliegosDlg::OnInitDialog()
{
    m_editNumPliegos.setText(m_strPliegos);
    m_editNumPliegos.m_bSeparadorMiles = true;
    m_editNumPliegos.m_bFondoSolido = true;
    // Setting an empty text on an empty edit emits no textChanged, so the button's state is worked
    // out here once by hand.
    OnChangeNumPliegos();
    m_editNumPliegos.setFocus(Qt::OtherFocusReason);
}

void CPliegosDlg::keyPressEvent(QKeyEvent* e)
{
    // With a button focused the key goes on to the base class, so Enter on Cancelar does not
    // validate the number.
    const bool bIntro = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (bIntro && !qobject_cast<QPushButton*>(focusWidget())) {
        OnOK();
        return;
    }
    CDialogoModal::keyPressEvent(e);
}

void CPliegosDlg::OnChangeNumPliegos()
{
    m_btnAceptar.setEnabled(!m_editNumPliegos.text().isEmpty());
}

void CPliegosDlg::OnOK()
{
    // Leaving the field shows the number with its separators, as accepted.
    m_btnAceptar.setFocus(Qt::OtherFocusReason);
    OnAceptar();
}

bool CPliegosDlg::ValidarNumPliegos() const
{
    const double n = ParteEntera(m_editNumPliegos.text());
    // With a step of 25, 50 passes and 60 leaves 10 and fails. Zero leaves no remainder either, so
    // the second condition is what refuses it, along with negative multiples.
    return std::fmod(n, m_nPaso) == 0.0 && n >= m_nPaso;
}

void CPliegosDlg::OnAceptar()
{
    if (ValidarNumPliegos()) {
        // The number as the field shows it once left.
        m_strPliegos = Double2Currency(ParteEntera(m_editNumPliegos.text()), 0, true, false);
        done(IDOK);
        return;
    }
    MostrarMensaje(CargarTexto(IDS_PLIEGOS_NO_MULTIPLO).arg(Double2Currency(m_nPaso, 0, true, false)),
                   MB_OK | MB_ICONERROR);
    m_editNumPliegos.setFocus(Qt::OtherFocusReason);
}
