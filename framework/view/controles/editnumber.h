#pragma once

#include "view/controles/edittrans.h"

// Number edits of the pages and dialogs. Both take only what makes a
// number, show it without group separators while the user edits it and
// with them ("." between groups of three digits, "," before the decimals)
// once the focus leaves, and refuse pasting (keys, context menu, drops), so
// that only typed digits get in; the clipboard is left alone. Refused keys
// beep.

// Whole numbers.
class CEditNumber : public CEditTrans
{
    Q_OBJECT

public:
    explicit CEditNumber(QWidget* parent = nullptr);

    // The number shown, truncated towards zero; 0 for an empty or
    // non-numeric text.
    int GetInt() const;
    void SetInt(int valor);

    // Show "." between groups of three digits outside editing. An empty edit
    // then shows 0 once it has been left.
    bool m_bSeparadorMiles = false;

protected:
    QChar FiltrarCaracter(QChar c) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// Whether a number text fits an edit of `nMaxDigitos` digits in all with
// `nDecimales` decimals: written at those decimals it has no more digits.
// An empty text fits.
bool CabeEnEditDecimal(const QString& sNumero, int nMaxDigitos, int nDecimales);

// Numbers with a fixed count of decimals ("1.234,50"). "." types the
// decimal comma; the minus sign cannot be typed, though a negative value can
// be set. A number the user typed with more digits than m_nMaxDigitos
// cannot be left: it is cleared, the user is told (text 1020) and the focus
// comes back. One the program put in (a stored box, a computed amount) is
// no typing of the user's: it is shown, read and kept as it is, and the
// declaration's checks tell it at its box.
//
// In full-precision mode the edit keeps the value as typed or set
// (m_strTextoGuardado, unrounded, up to 30 digits with 25 decimals) and
// shows it rounded to m_nDecimales (m_strTextoMostrado) outside editing.
class CEditDecNumber : public CEditTrans
{
    Q_OBJECT

public:
    explicit CEditDecNumber(QWidget* parent = nullptr);

    // The value; 0.0 after telling the user when the text typed is too long.
    double GetDouble();
    void SetDouble(double valor);
    // Puts a number text in. Full precision: it becomes the kept value, the
    // text shown is left alone. Otherwise it is shown as given, unless the
    // shown number already reads that way. Returns the kept value as it was.
    QString SetsDouble(const QString& numero);
    // The text is one the program put in, untouched by the user since, with
    // more digits than the edit takes.
    bool ValorDadoLargo() const;

    // Digits in all, integer and decimal.
    int m_nMaxDigitos = 12;
    int m_nDecimales = 2;
    // True while the edit has the focus.
    bool m_bModoEdicion = false;
    bool m_bPrecisionTotal = false;
    // Full precision: the value rounded, with separators, shown outside editing.
    QString m_strTextoMostrado;
    // Full precision: the value as typed or set.
    QString m_strTextoGuardado;

protected:
    QChar FiltrarCaracter(QChar c) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // Checks the digit count and rewrites the text with separators (not in
    // full precision); clears the text and answers false when what the user
    // typed is too long. A long value the program gave stays as it is.
    bool FormatearContenido();

private:
    int LimiteDigitos() const;
    int DecimalesTecleo() const;
    void AvisarNumeroNoValido();
};
