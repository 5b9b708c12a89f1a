/*
 * Paints the background of a Qt edit or label and then lets the base class draw the text over it.
 * The palette's Base role is kept transparent, so what paintEvent filled, or the parent's page
 * when it filled nothing, stays visible under the text. Text colour changes go through the
 * palette, while background changes need only a repaint. Two free functions put blanks between
 * characters and take them out again; they undo each other when given the same blank count and
 * half-gap index.
 */
#include "view/controles/controltrans.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {
// The band of a disabled box: an 11-pixel line with round ends across the top.
const QColor kColorBanda(255, 235, 235);
constexpr int kGrosorBanda = 11;
constexpr int kMargenBanda = 6;
} // namespace

template <class TBase>
CControlTrans<TBase>::CControlTrans(QWidget* parent)
    : TBase(parent)
    , m_clrTexto(Qt::black)
    , m_clrFondoEstandar(QApplication::palette().color(QPalette::Light))
{
    this->setAutoFillBackground(false);
    AplicarColores();
}

template <class TBase>
void CControlTrans<TBase>::SetTextColor(const QColor& color)
{
    m_clrTexto = color;
    AplicarColores();
}

template <class TBase>
void CControlTrans<TBase>::SetBackColor(const QColor& color)
{
    m_clrFondo = color;
    this->update();
}

template <class TBase>
void CControlTrans<TBase>::SetBackColorStandard(const QColor& color)
{
    m_clrFondoEstandar = color;
    this->update();
}

template <class TBase>
void CControlTrans<TBase>::AplicarColores()
{
    // The widget paints no background of its own: paintEvent does.
    QPalette paleta = this->palette();
    // The three groups get the same colours, so the text does not turn grey when the control is
    // disabled.
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        paleta.setColor(grupo, QPalette::Text, m_clrTexto);
        paleta.setColor(grupo, QPalette::WindowText, m_clrTexto);
        paleta.setColor(grupo, QPalette::Base, Qt::transparent);
    }
    this->setPalette(paleta);
}

template <class TBase>
void CControlTrans<TBase>::paintEvent(QPaintEvent* event)
{
    {
        // The enclosing block ends this painter before the base class opens its own; Qt does not
        // allow two active painters on one widget.
        QPainter pintor(this);
        const QPalette& sistema = QApplication::palette();
        if (m_bFondoSolido) {
            pintor.fillRect(this->rect(),
                            this->isEnabled() ? m_clrFondoEstandar : sistema.color(QPalette::Button));
        } else if (m_clrFondo.isValid()) {
            pintor.fillRect(this->rect(), m_clrFondo);
        } else if (!this->isEnabled()) {
            if (DibujaBanda()) {
                pintor.setPen(QPen(kColorBanda, kGrosorBanda, Qt::SolidLine, Qt::RoundCap));
                // The round ends reach half the pen width past the line: in a control 100 wide it
                // runs from 6 to 94, and the band covers about 0.5 to 99.5.
                pintor.drawLine(kMargenBanda, kMargenBanda, this->width() - kMargenBanda, kMargenBanda);
            }
        } else if (this->hasFocus()) {
            pintor.fillRect(this->rect(), sistema.color(QPalette::Base));
        }
    }
    TBase::paintEvent(event);
}

// The member bodies are in this source file, so a further base class needs its own instantiation
// here.
template class CControlTrans<QLineEdit>;
template class CControlTrans<QLabel>;

QString EspaciarCadena(const QString& texto, int espacios, int medioHueco)
{
    if (espacios <= 0)
        return texto;
    QString resultado;
    resultado.reserve(texto.size() * (espacios + 1));
    for (qsizetype i = 0; i < texto.size(); ++i) {
        resultado += texto[i];
        // With 3 blanks and half gap 1, "ABC" becomes "A", 3 blanks, "B", 1 blank, "C", 3 blanks.
        resultado += QString(i == medioHueco ? espacios / 2 : espacios, u' ');
    }
    return resultado;
}

QString QuitarEspaciado(const QString& texto, int espacios, int medioHueco)
{
    if (espacios <= 0)
        return texto;
    QString resultado;
    resultado.reserve(texto.size() / (espacios + 1) + 1);
    for (qsizetype i = 0; i < texto.size();) {
        // The index in the result is the character's index in the unspaced text, which is what
        // medioHueco counts.
        const qsizetype indice = resultado.size();
        resultado += texto[i++];
        // A blank the user deleted leaves fewer behind: drop only what is there.
        for (int n = indice == medioHueco ? espacios / 2 : espacios; n > 0 && i < texto.size() && texto[i] == u' '; --n)
            ++i;
    }
    return resultado;
}
