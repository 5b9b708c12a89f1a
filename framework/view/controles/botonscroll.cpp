/*
 * Draws check boxes, radio buttons and picture buttons on top of QAbstractButton, which handles
 * clicks and the checked state, while the code here does the sizing and painting. The check and
 * radio boxes fill one style option from their state and use it both to measure and to paint, so
 * size and drawing agree. The picture buttons choose a pixmap at paint time from the pressed,
 * focus and enabled state. Both kinds scroll themselves into view before the base class handles
 * the focus event.
 */
#include "view/controles/botonscroll.h"

#include "view/controles/desplazarvista.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
const QColor kColorMarcoFoco(0x60, 0x60, 0x60);
} // namespace

// ---------------------------------------------------------------------------
// CScrollButton

CScrollButton::CScrollButton(QWidget* parent, Tipo tipo)
    : QAbstractButton(parent)
    , m_tipo(tipo)
{
    setCheckable(true);
    // Radio buttons under the same parent uncheck one another; check boxes stay independent.
    setAutoExclusive(tipo == Tipo::Opcion);
    setAttribute(Qt::WA_Hover);
}

void CScrollButton::IniciarOpcion(QStyleOptionButton* opcion) const
{
    opcion->initFrom(this);
    opcion->text = text();
    opcion->icon = icon();
    opcion->iconSize = iconSize();
    if (isDown())
        opcion->state |= QStyle::State_Sunken;
    opcion->state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    // The focus is shown by our own frame.
    opcion->state &= ~QStyle::State_HasFocus;
}

QSize CScrollButton::sizeHint() const
{
    QStyleOptionButton opcion;
    IniciarOpcion(&opcion);
    QSize contenido = fontMetrics().size(Qt::TextShowMnemonic, text());
    // The 4 is the gap between icon and text: a 16 by 16 icon beside a text 50 wide and 13 high
    // gives 70 by 16.
    if (!opcion.icon.isNull())
        contenido = QSize(contenido.width() + opcion.iconSize.width() + 4,
                          qMax(contenido.height(), opcion.iconSize.height()));
    const auto tipo = m_tipo == Tipo::Casilla ? QStyle::CT_CheckBox : QStyle::CT_RadioButton;
    return style()->sizeFromContents(tipo, &opcion, contenido, this);
}

void CScrollButton::paintEvent(QPaintEvent*)
{
    QStylePainter pintor(this);
    QStyleOptionButton opcion;
    IniciarOpcion(&opcion);
    pintor.drawControl(m_tipo == Tipo::Casilla ? QStyle::CE_CheckBox : QStyle::CE_RadioButton, opcion);
    if (hasFocus()) {
        pintor.setPen(QPen(kColorMarcoFoco, 1, Qt::DotLine));
        pintor.setBrush(Qt::NoBrush);
        // A one-pixel outline of rect() would fall one pixel outside on the right and bottom, so
        // in a box 100 wide the frame runs from column 0 to 99.
        pintor.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CScrollButton::focusInEvent(QFocusEvent* e)
{
    DesplazarVistaHastaControl(this, e);
    QAbstractButton::focusInEvent(e);
}

// ---------------------------------------------------------------------------
// CScrollBitmapButton

CScrollBitmapButton::CScrollBitmapButton(QWidget* parent)
    : QAbstractButton(parent)
{
}

bool CScrollBitmapButton::LoadBitmaps(const QPixmap& normal, const QPixmap& pulsado, const QPixmap& foco,
                                      const QPixmap& inhabilitado)
{
    if (normal.isNull())
        return false;
    m_bmpNormal = normal;
    m_bmpPulsado = pulsado;
    m_bmpFoco = foco;
    m_bmpInhabilitado = inhabilitado;
    // The size hint follows the normal picture, so a layout has to ask for it again. A button
    // outside a layout keeps its size until SizeToContent is called.
    updateGeometry();
    update();
    return true;
}

void CScrollBitmapButton::SizeToContent()
{
    // The size is in logical pixels: a 64 by 32 picture with a device pixel ratio of 2 gives a 32
    // by 16 button.
    if (!m_bmpNormal.isNull())
        resize(m_bmpNormal.deviceIndependentSize().toSize());
}

const QPixmap& CScrollBitmapButton::ImagenActual() const
{
    if (isDown() && !m_bmpPulsado.isNull())
        return m_bmpPulsado;
    if (hasFocus() && !m_bmpFoco.isNull())
        return m_bmpFoco;
    if (!isEnabled() && !m_bmpInhabilitado.isNull())
        return m_bmpInhabilitado;
    return m_bmpNormal;
}

QSize CScrollBitmapButton::sizeHint() const
{
    return m_bmpNormal.isNull() ? QSize(16, 16) : m_bmpNormal.deviceIndependentSize().toSize();
}

void CScrollBitmapButton::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.drawPixmap(0, 0, ImagenActual());
}

void CScrollBitmapButton::focusInEvent(QFocusEvent* e)
{
    DesplazarVistaHastaControl(this, e);
    QAbstractButton::focusInEvent(e);
}
