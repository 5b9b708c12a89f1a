/*
 * Paints small button pictures at run time with QPainter. ImagenBoton finds a number in the
 * caller's table and hands that row's drawing and state flags to DibujarBoton, which builds the
 * picture in layers: rounded square, symbol, focus frame. DibujarSobreCorreos works apart from
 * both and draws an envelope of fixed size. Nothing is cached, so a caller that repaints often
 * should keep the pixmap.
 */
#include "view/controles/imagenesboton.h"

#include "view/fuentes.h"

#include <QPainter>

QPixmap DibujarBoton(QSize tamano, DibujoBoton dibujo, bool bPulsado, bool bFoco, bool bInhabilitado)
{
    QPixmap imagen(tamano);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel origin centres the top and left lines on pixels, which keeps them crisp under
    // antialiasing. The size leaves room for the pressed shift: at width 20 the frame spans 0.5 to
    // 19, and 1.5 to 20 when pressed. The symbols are placed relative to this frame, so they move
    // with it.
    const QRectF marco = QRectF(0.5, 0.5, tamano.width() - 1.5, tamano.height() - 1.5)
                             .translated(bPulsado ? 1 : 0, bPulsado ? 1 : 0);
    const QColor tinta = bInhabilitado ? QColor(150, 150, 150) : QColor(20, 50, 110);
    p.setPen(QPen(tinta, 1));
    p.setBrush(bInhabilitado ? QColor(225, 225, 225) : bPulsado ? QColor(180, 200, 230) : QColor(215, 228, 245));
    p.drawRoundedRect(marco, 2, 2);
    p.setBrush(tinta);
    const QPointF centro = marco.center();
    switch (dibujo) {
    case DibujoBoton::Persona:
        p.drawEllipse(QPointF(centro.x(), marco.top() + marco.height() * 0.33), marco.width() * 0.16,
                      marco.height() * 0.17);
        // Angles are in sixteenths of a degree, so this is the upper half of the ellipse. Its box
        // starts at 0.55 of the frame's height and is 0.7 high; the half drawn ends at 0.9, inside
        // the frame.
        p.drawChord(QRectF(centro.x() - marco.width() * 0.3, marco.top() + marco.height() * 0.55, marco.width() * 0.6,
                           marco.height() * 0.7),
                    0, 180 * 16);
        break;
    case DibujoBoton::Ayuda:
        p.setFont(CrearFuente(QStringLiteral("Arial"), tamano.height() - 4, 700));
        p.drawText(marco, Qt::AlignCenter, QStringLiteral("?"));
        break;
    case DibujoBoton::Informacion:
        p.setFont(CrearFuente(QStringLiteral("Times New Roman"), tamano.height() - 4, 700, true));
        p.drawText(marco, Qt::AlignCenter, QStringLiteral("i"));
        break;
    case DibujoBoton::Accion:
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(centro.x() + i * marco.width() * 0.25, centro.y()), marco.width() * 0.07,
                          marco.width() * 0.07);
        break;
    }
    if (bFoco) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // Without this the ink brush set for the symbol would fill the rectangle and cover it.
        p.setBrush(Qt::NoBrush);
        p.drawRect(marco.adjusted(2, 2, -2, -2));
    }
    return imagen;
}

QPixmap ImagenBoton(std::span<const stImagenBoton> imagenes, int nId, QSize tamano)
{
    // The first row with the number wins if the table repeats it.
    for (const stImagenBoton& imagen : imagenes)
        if (imagen.nId == nId)
            return DibujarBoton(tamano, imagen.dibujo, imagen.bPulsado, imagen.bFoco, imagen.bInhabilitado);
    return QPixmap();
}

QPixmap DibujarSobreCorreos(EImagenCorreos estado)
{
    constexpr int kAncho = 22;
    constexpr int kAlto = 18;
    QPixmap imagen(kAncho, kAlto);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const bool bGris = estado == EImagenCorreos::Inhabilitada;
    const QPointF desplazamiento = estado == EImagenCorreos::Pulsada ? QPointF(1, 1) : QPointF(0, 0);
    // Spans 2.5 to 18.5 across and 3.5 to 14.5 down; the pressed shift of one pixel still fits the
    // 22 by 18 picture.
    const QRectF sobre = QRectF(2.5, 3.5, 16, 11).translated(desplazamiento);
    p.setPen(QPen(bGris ? QColor(150, 150, 150) : QColor(60, 60, 60), 1));
    p.setBrush(bGris ? QColor(220, 220, 220) : QColor(250, 220, 60));
    p.drawRect(sobre);
    // The two flap lines meet one pixel below the centre, at (10.5, 10) when not pressed.
    p.drawLine(sobre.topLeft(), QPointF(sobre.center().x(), sobre.center().y() + 1));
    p.drawLine(sobre.topRight(), QPointF(sobre.center().x(), sobre.center().y() + 1));
    if (estado == EImagenCorreos::Foco) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0.5, 0.5, kAncho - 1, kAlto - 1));
    }
    p.end();
    return imagen;
}
