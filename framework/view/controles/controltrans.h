#pragma once

#include <QColor>
#include <QLabel>
#include <QLineEdit>

class QPaintEvent;

// Colours and background of the controls that sit on a page picture. By
// default the control fills nothing, so the page drawn by its parent shows
// through; it can instead paint a solid colour. A transparent control that
// is disabled shows a pale red band over its first rows, so the user sees
// which boxes of the form are closed, and a transparent edit that has the
// focus shows its text on the window colour while the user types.
template <class TBase>
class CControlTrans : public TBase
{
public:
    explicit CControlTrans(QWidget* parent = nullptr);

    // Colour of the text; black by default.
    void SetTextColor(const QColor& color);
    // Solid background colour; an invalid QColor (the default) is transparent.
    void SetBackColor(const QColor& color);
    // The colour painted while m_bFondoSolido is set; the 3-D highlight
    // colour of the palette by default.
    void SetBackColorStandard(const QColor& color);

    // Paint SetBackColorStandard's colour while enabled and the button-face
    // colour while disabled, whatever SetBackColor says.
    bool m_bFondoSolido = false;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Whether a disabled transparent control draws the band.
    virtual bool DibujaBanda() const { return true; }

private:
    void AplicarColores();

    QColor m_clrTexto;
    QColor m_clrFondo;
    QColor m_clrFondoEstandar;
};

extern template class CControlTrans<QLineEdit>;
extern template class CControlTrans<QLabel>;

// The text with `espacios` blanks after every character (also after the
// last), or half of them after the character at index `medioHueco` (-1:
// none). Printing then puts each character into one printed box.
QString EspaciarCadena(const QString& texto, int espacios, int medioHueco);
// The text EspaciarCadena was given back: after each character up to as many
// blanks as it put there are dropped, so a blank of the text itself (typed
// by the user or set) stays.
QString QuitarEspaciado(const QString& texto, int espacios, int medioHueco);
