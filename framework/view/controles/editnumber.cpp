/*
 * Edits whole and decimal numbers as text, filtering characters while the user types and
 * reformatting when the focus comes or goes. Inside the edit the number stands without thousands
 * separators, and on leaving they are put back. In total precision the decimal edit holds two
 * texts, a stored one with the full figures and a shown one with the set decimals; m_bModoEdicion
 * tells which is on screen and whether GetDouble reads the stored text or the edit. Focus changes
 * caused by a popup leave text and mode alone.
 */
#include "view/controles/editnumber.h"

#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/controles/desplazarvista.h"
#include "view/controles/pitido.h"

#include <QFocusEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const CRegistroTextos registro({
    {1020, "El número introducido no es válido\no es demasiado grande."},
});

constexpr int kIdNumeroNoValido = 1020;
constexpr int kDigitosPrecisionTotal = 30;
constexpr int kDecimalesPrecisionTotal = 25;
constexpr char16_t kEsc = 0x1b;

bool EsDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool EsTeclaDeControl(QChar c)
{
    return c == u'\b' || c == u'\t' || c == u'\r' || c == QChar(kEsc);
}

// Digits of a number text: its length less the sign and the comma.
int ContarDigitos(const QString& texto)
{
    // "-12,50" has length 6, less the sign and the comma: 4 digits. Thousands separators would be
    // counted, so callers must pass a text without them.
    return static_cast<int>(texto.size()) - (texto.contains(u'-') ? 1 : 0) - (texto.contains(u',') ? 1 : 0);
}

void PonerSiDistinto(QLineEdit* edit, const QString& texto)
{
    // Setting the text also clears the modified flag, the selection and the undo history, so an
    // equal text is left alone.
    if (edit->text() != texto)
        edit->setText(texto);
}

} // namespace

bool CabeEnEditDecimal(const QString& sNumero, int nMaxDigitos, int nDecimales)
{
    // The decimals count even when they were not typed, because the number is first written out
    // with nDecimales of them.
    return sNumero.isEmpty()
           || ContarDigitos(Double2Currency(Currency2Double(sNumero), nDecimales, false, false)) <= nMaxDigitos;
}

// ---------------------------------------------------------------------------
// CEditNumber

CEditNumber::CEditNumber(QWidget* parent)
    : CEditTrans(parent)
{
    NoAdmitirPegar();
}

int CEditNumber::GetInt() const
{
    const double valor = std::trunc(Currency2Double(text()));
    // Casting a double outside the int range is undefined in C++, so the value is limited first:
    // 3000000000 gives 2147483647.
    return static_cast<int>(std::clamp(valor, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void CEditNumber::SetInt(int valor)
{
    setText(Double2Currency(valor, 0, m_bSeparadorMiles, false));
}

QChar CEditNumber::FiltrarCaracter(QChar c)
{
    if (EsDigito(c) || EsTeclaDeControl(c))
        return c;
    Pitido();
    // A null character tells the caller that the key was refused.
    return {};
}

void CEditNumber::focusInEvent(QFocusEvent* e)
{
    CEditTrans::focusInEvent(e);
    if (EsCambioFocoTemporal(e))
        return;
    if (m_bSeparadorMiles && !text().isEmpty()) {
        PonerSiDistinto(this, Double2Currency(Currency2Double(text()), 0, false, false));
        selectAll();
    }
}

void CEditNumber::focusOutEvent(QFocusEvent* e)
{
    // The text is formatted before the base class handles the loss of focus, so whatever it reads
    // there is the final form.
    if (m_bSeparadorMiles && !EsCambioFocoTemporal(e))
        PonerSiDistinto(this, Double2Currency(Currency2Double(text()), 0, true, false));
    CEditTrans::focusOutEvent(e);
}

// ---------------------------------------------------------------------------
// CEditDecNumber

CEditDecNumber::CEditDecNumber(QWidget* parent)
    : CEditTrans(parent)
{
    NoAdmitirPegar();
}

int CEditDecNumber::LimiteDigitos() const
{
    return m_bPrecisionTotal ? kDigitosPrecisionTotal : m_nMaxDigitos;
}

int CEditDecNumber::DecimalesTecleo() const
{
    return m_bPrecisionTotal ? kDecimalesPrecisionTotal : m_nDecimales;
}

double CEditDecNumber::GetDouble()
{
    // Outside editing the text on screen is the rounded one, so the full value comes from the
    // stored text.
    if (m_bPrecisionTotal && !m_bModoEdicion)
        return Currency2Double(m_strTextoGuardado);
    // Reading the value can change the edit: the text is reformatted, or, if it has too many
    // digits, cleared and reported, and the result is 0.
    if (!FormatearContenido()) {
        AvisarNumeroNoValido();
        return 0.0;
    }
    return Currency2Double(text());
}

void CEditDecNumber::SetDouble(double valor)
{
    if (!m_bPrecisionTotal) {
        PonerSiDistinto(this, Double2Currency(valor, m_nDecimales, true, false));
        return;
    }
    QString guardado = Double2Currency(valor, kDecimalesPrecisionTotal, true, false);
    // The comma stops the cut, so zeros of the whole part survive: "100,000" becomes "100,".
    while (guardado.endsWith(u'0'))
        guardado.chop(1);
    m_strTextoGuardado = guardado;
    m_strTextoMostrado = Double2Currency(valor, m_nDecimales, true, false);
    PonerSiDistinto(this, m_bModoEdicion ? m_strTextoGuardado : m_strTextoMostrado);
}

QString CEditDecNumber::SetsDouble(const QString& numero)
{
    const QString anterior = m_strTextoGuardado;
    if (m_bPrecisionTotal) {
        if (numero != m_strTextoGuardado) {
            // The text is stored as given, without passing through a double, so none of its
            // figures are lost; only the shown form is converted.
            m_strTextoGuardado = numero;
            m_strTextoMostrado = Double2Currency(Currency2Double(numero), m_nDecimales, true, false);
        }
    } else if (numero != Double2Currency(Currency2Double(text()), m_nDecimales, true, false)) {
        setText(numero);
    }
    return anterior;
}

QChar CEditDecNumber::FiltrarCaracter(QChar c)
{
    if (c == u'.')
        c = u',';
    const QString texto = text();
    bool aceptado = EsDigito(c) || EsTeclaDeControl(c) || c == u',';
    if (aceptado && c == u',') {
        // Only one comma, though typing over a selected one is allowed.
        const qsizetype coma = texto.indexOf(u',');
        const qsizetype inicio = selectionStart();
        const qsizetype fin = inicio + selectedText().size();
        // In "12,5" the comma is at 2; a selection from 1 to 3 covers it, so a new comma may
        // replace it. Without a selection the start is -1 and a second comma is refused.
        aceptado = coma < 0 || (inicio >= 0 && inicio <= coma && coma < fin);
    }
    if (aceptado && EsDigito(c) && !hasSelectedText()) {
        // Without a comma yet the decimals still to come count as well.
        const int digitos = ContarDigitos(texto) + (texto.contains(u',') ? 0 : DecimalesTecleo());
        // With a limit of 10 and 2 decimals, an eighth whole digit passes (7 + 2 is below 10) and
        // a ninth does not. In total precision 25 of the 30 digits are reserved, leaving 5 before
        // the comma.
        aceptado = digitos < LimiteDigitos();
    }
    if (!aceptado) {
        Pitido();
        return {};
    }
    return c;
}

bool CEditDecNumber::ValorDadoLargo() const
{
    // The modified flag is false after setText and true once the user edits, so this singles out
    // long values set by the program; typed ones still have to fit.
    return !isModified() && !CabeEnEditDecimal(text(), LimiteDigitos(), m_nDecimales);
}

bool CEditDecNumber::FormatearContenido()
{
    const QString texto = text();
    // Rewritten, a long value would lose the figures a double cannot hold.
    if (texto.isEmpty() || ValorDadoLargo())
        return true;
    if (!CabeEnEditDecimal(texto, LimiteDigitos(), m_nDecimales)) {
        clear();
        return false;
    }
    // In total precision the typed text stays as it is; focusOutEvent makes the rounded form.
    if (!m_bPrecisionTotal)
        PonerSiDistinto(this, Double2Currency(Currency2Double(texto), m_nDecimales, true, false));
    return true;
}

void CEditDecNumber::AvisarNumeroNoValido()
{
    MostrarMensaje(CargarTexto(kIdNumeroNoValido), MB_OK | MB_ICONERROR);
    selectAll();
    // Back into the edit once the focus change that is running has ended.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // This reason does not count as a popup change, so focusInEvent runs in full and
            // editing mode is set again.
            setFocus(Qt::OtherFocusReason);
            selectAll();
        },
        Qt::QueuedConnection);
}

void CEditDecNumber::focusInEvent(QFocusEvent* e)
{
    CEditTrans::focusInEvent(e);
    if (EsCambioFocoTemporal(e))
        return;
    if (m_bPrecisionTotal) {
        // The full figures replace the rounded text for editing.
        PonerSiDistinto(this, m_strTextoGuardado);
        selectAll();
    } else if (ValorDadoLargo()) {
        selectAll();
    } else if (!text().isEmpty()) {
        PonerSiDistinto(this, Double2Currency(Currency2Double(text()), m_nDecimales, false, false));
        selectAll();
    }
    m_bModoEdicion = true;
}

void CEditDecNumber::focusOutEvent(QFocusEvent* e)
{
    if (EsCambioFocoTemporal(e)) {
        CEditTrans::focusOutEvent(e);
        return;
    }
    const QString leido = text();
    m_bModoEdicion = false;
    if (!FormatearContenido()) {
        // The grid must not store the cell: only the edit's own handling.
        QLineEdit::focusOutEvent(e);
        // The stored text is not touched on this path, so in total precision the returning focus
        // brings back the last stored value.
        AvisarNumeroNoValido();
        return;
    }
    if (m_bPrecisionTotal) {
        m_strTextoMostrado = Double2Currency(Currency2Double(leido), m_nDecimales, true, false);
        // Stored before the base class runs: editing mode is already off, so a GetDouble call made
        // from there reads this text.
        m_strTextoGuardado = leido;
        PonerSiDistinto(this, m_strTextoMostrado);
    }
    CEditTrans::focusOutEvent(e);
}
