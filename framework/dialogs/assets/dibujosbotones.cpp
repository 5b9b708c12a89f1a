/*
 * Draws three toolbar-sized pictures in code, so no image resources are loaded. Each function
 * hands its strokes to one helper, which prepares a transparent pixmap with an antialiased
 * painter, runs the strokes and wraps the result as an icon. Nothing is cached: each call paints
 * afresh.
 */
#include "dialogs/assets/dibujosbotones.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kLado = 16;

// The painter is ended before the pixmap goes into the icon, so no painting is still active on it
// when it is copied.
template <class F>
QIcon Dibujar(F&& trazos)
{
    QPixmap imagen(kLado, kLado);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    trazos(p);
    p.end();
    return QIcon(imagen);
}

} // namespace

QIcon IconoAccesoInternet()
{
    return Dibujar([](QPainter& p) {
        const QRectF esfera(1.5, 1.5, 13, 13);
        p.setPen(QPen(QColor(0, 64, 160), 1));
        p.setBrush(QColor(120, 180, 240));
        p.drawEllipse(esfera);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
        p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
        p.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
    });
}

QIcon IconoCotizacion()
{
    return Dibujar([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(1.5, 1), QPointF(1.5, 14.5));
        p.drawLine(QPointF(1.5, 14.5), QPointF(15, 14.5));
        p.setPen(Qt::NoPen);
        const QColor colores[] = {QColor(200, 30, 30), QColor(30, 140, 30), QColor(30, 60, 200)};
        const int altos[] = {6, 11, 8};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(colores[i]);
            // Bars stand on y = 14 and advance 4 pixels, 3 wide plus a gap of 1: the second starts
            // at x = 7.5 and, 11 high, at y = 3.
            p.drawRect(QRectF(3.5 + i * 4, 14 - altos[i], 3, altos[i]));
        }
    });
}

QIcon IconoCatastro()
{
    return Dibujar([](QPainter& p) {
        // A parcel map: plots outlined on the ground, one of them marked.
        p.setPen(QPen(QColor(90, 60, 20), 1));
        p.setBrush(QColor(230, 210, 160));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(1.5, 7.5), QPointF(14.5, 6.5));
        p.drawLine(QPointF(7.5, 1.5), QPointF(8.5, 14.5));
        p.setBrush(QColor(200, 40, 40));
        p.drawRect(QRectF(9.5, 8.5, 4, 5));
    });
}
