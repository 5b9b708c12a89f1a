#pragma once

#include <QAbstractButton>
#include <QPixmap>

class QFocusEvent;
class QPaintEvent;
class QStyleOptionButton;

// The check and radio boxes of the pages. They paint no background, so the
// form shows around the box, bring themselves into view on a page when they
// get the focus, and show the focus as a dotted dark-grey frame along their
// edge instead of the style's focus mark, which would cover the form.
class CScrollButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Tipo { Casilla, Opcion };

    // A check box, or a radio button (exclusive with its siblings).
    explicit CScrollButton(QWidget* parent = nullptr, Tipo tipo = Tipo::Casilla);

    Tipo GetTipo() const { return m_tipo; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void IniciarOpcion(QStyleOptionButton* opcion) const;

    Tipo m_tipo;
};

// A picture button of the pages and dialogs: it shows the pressed, focused
// or disabled picture in that state, when it was given one, and the normal
// picture otherwise; it brings itself into view on a page when it gets the
// focus.
class CScrollBitmapButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CScrollBitmapButton(QWidget* parent = nullptr);

    // False (and nothing changes) when the normal picture is missing.
    bool LoadBitmaps(const QPixmap& normal, const QPixmap& pulsado = QPixmap(),
                     const QPixmap& foco = QPixmap(), const QPixmap& inhabilitado = QPixmap());
    // The button takes the size of its normal picture.
    void SizeToContent();

    // The picture for the present state.
    const QPixmap& ImagenActual() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    QPixmap m_bmpNormal;
    QPixmap m_bmpPulsado;
    QPixmap m_bmpFoco;
    QPixmap m_bmpInhabilitado;
};
