/*
 * Paints the small pictures of the filing dialogs in memory with QPainter. The public functions
 * each pass a lambda holding their strokes to Dibujar, which creates the pixmap and the painter
 * and returns the finished picture. The 16 and 24 pixel pictures use coordinates fixed for their
 * side, so changing a side constant means redrawing the strokes; ImagenGlobo alone works its
 * geometry out from the side it receives.
 */
#include "dialogs/filing/imagenesfiling.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

namespace {

constexpr int kLadoMarca = 16;
constexpr int kLadoBoton = 24;

// A transparent square of that side painted by `pintar`, smoothed.
template <typename F> QPixmap Dibujar(int nLado, F&& pintar)
{
    QPixmap imagen(nLado, nLado);
    // A new QPixmap starts with undefined pixels, so it is cleared first; whatever the strokes
    // leave untouched stays transparent.
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    pintar(p);
    return imagen;
}

QPen Trazo(const QColor& color, double dAncho)
{
    QPen pen(color, dAncho);
    // Round caps also turn drawPoint into a round dot as wide as the pen, which ImagenAviso uses
    // for its exclamation mark.
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

} // namespace

QPixmap ImagenErrorGrave()
{
    return Dibujar(kLadoMarca, [](QPainter& p) {
        QPolygonF octogono;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees gives flat sides at the top, bottom, left and right: i = 0
            // falls near (14.9, 10.9) and i = 7 near (14.9, 5.1), the two ends of the upright
            // right side.
            const double angulo = qDegreesToRadians(22.5 + 45.0 * i);
            octogono << QPointF(8 + 7.5 * qCos(angulo), 8 + 7.5 * qSin(angulo));
        }
        p.setPen(QPen(QColor(128, 0, 0), 1));
        p.setBrush(QColor(210, 20, 20));
        p.drawPolygon(octogono);
        p.fillRect(QRectF(3.5, 6.5, 9, 3), Qt::white);
    });
}

QPixmap ImagenAviso()
{
    return Dibujar(kLadoMarca, [](QPainter& p) {
        p.setPen(QPen(QColor(128, 96, 0), 1));
        p.setBrush(QColor(255, 208, 0));
        p.drawPolygon(QPolygonF({QPointF(8, 0.5), QPointF(15.5, 15), QPointF(0.5, 15)}));
        p.setPen(Trazo(Qt::black, 2));
        p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
        p.drawPoint(QPointF(8, 12.8));
    });
}

QPixmap ImagenCancelar()
{
    return Dibujar(kLadoBoton, [](QPainter& p) {
        p.setPen(Trazo(QColor(200, 0, 0), 4));
        p.drawLine(QPointF(5, 5), QPointF(19, 19));
        p.drawLine(QPointF(19, 5), QPointF(5, 19));
    });
}

QPixmap ImagenRevisar()
{
    return Dibujar(kLadoBoton, [](QPainter& p) {
        p.setPen(QColor(96, 96, 96));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 13, 18));
        p.setPen(QColor(150, 150, 150));
        for (int y = 5; y <= 14; y += 3)
            p.drawLine(5, y, 13, y);
        p.setPen(QPen(QColor(30, 60, 140), 2));
        // The alpha of 160 lets the sheet and its lines show through the lens.
        p.setBrush(QColor(200, 225, 255, 160));
        p.drawEllipse(QPointF(14, 13), 5, 5);
        p.setPen(Trazo(QColor(90, 60, 20), 3.5));
        p.drawLine(QPointF(17.8, 16.8), QPointF(22, 21));
    });
}

QPixmap ImagenCatastro()
{
    return Dibujar(kLadoMarca, [](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(60, 90, 40));
        p.setBrush(QColor(200, 230, 170));
        // A one-pixel outline reaches one pixel beyond the given width, so 15 covers pixels 0 to
        // 15 and keeps the border inside the picture.
        p.drawRect(0, 0, kLadoMarca - 1, kLadoMarca - 1);
        p.drawLine(0, 6, 15, 4);
        p.drawLine(0, 11, 15, 12);
        p.drawLine(5, 0, 7, 15);
        p.drawLine(11, 0, 10, 15);
        p.setBrush(QColor(230, 120, 30));
        p.drawPolygon(QPolygon({QPoint(6, 5), QPoint(10, 5), QPoint(10, 11), QPoint(7, 11)}));
    });
}

QPixmap ImagenGlobo(int nLado)
{
    return Dibujar(nLado, [nLado](QPainter& p) {
        // The margin of one pixel keeps the outline from being cut: a side of 32 gives a globe
        // from 1 to 31, with centre 16 and radius 15.
        const QRectF esfera(1, 1, nLado - 2, nLado - 2);
        p.setPen(QPen(QColor(0, 50, 120), 1));
        p.setBrush(QColor(40, 110, 200));
        p.drawEllipse(esfera);
        p.setPen(QPen(QColor(220, 235, 255), 1));
        p.setBrush(Qt::NoBrush);
        const QPointF centro = esfera.center();
        const double radio = esfera.width() / 2;
        p.drawEllipse(centro, radio * 0.45, radio);
        p.drawLine(QPointF(centro.x(), esfera.top()), QPointF(centro.x(), esfera.bottom()));
        p.drawLine(QPointF(esfera.left(), centro.y()), QPointF(esfera.right(), centro.y()));
        for (const double desplazamiento : {-0.5, 0.5}) {
            const double y = centro.y() + radio * desplazamiento;
            // Half the chord at that height, so the parallels end on the outline: with radius 15
            // they lie at 8.5 and 23.5 and reach about 13 to each side.
            const double media = radio * qSqrt(1 - desplazamiento * desplazamiento);
            p.drawLine(QPointF(centro.x() - media, y), QPointF(centro.x() + media, y));
        }
    });
}
