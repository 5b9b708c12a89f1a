/*
 * Draws the pictures of the page buttons with QPainter instead of loading them from files, and
 * puts them on the buttons. One table ties each picture number to a pictogram, a state and a side
 * in pixels; ImagenDorsen looks a number up there and has it drawn anew on each call.
 * CargarImagenesBoton takes four consecutive rows of the same table, so the order of the rows
 * matters as much as their contents.
 */
#include "form601/paginasdorsen.h"

#include "view/controles/botonscroll.h"
#include "view/fuentes.h"

#include <QPainter>

namespace Dorsen {

namespace {

enum class Dibujo { Personas, Informacion, Puntos, Casa };
enum class Estado { Arriba, Abajo, Foco, Inhabilitado };

// A small raised square with a pictogram: pressed shifts it and darkens the
// face, focus rings it with dots, disabled greys it.
QPixmap DibujarBoton(Dibujo dibujo, Estado estado, int nLado)
{
    QPixmap imagen(nLado, nLado);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const bool bAbajo = estado == Estado::Abajo;
    const bool bGris = estado == Estado::Inhabilitado;
    // The face is two pixels short of the image so that the pressed shift still fits. With a side
    // of 19 it spans 0.5 to 17.5, or 1.5 to 18.5 when pressed, and the half pixels keep the
    // one-pixel outline sharp under antialiasing.
    const QRectF cara = QRectF(0.5, 0.5, nLado - 2, nLado - 2).translated(bAbajo ? 1 : 0, bAbajo ? 1 : 0);
    p.setPen(QPen(bGris ? QColor(150, 150, 150) : QColor(40, 40, 40), 1));
    p.setBrush(bGris ? QColor(215, 215, 215) : bAbajo ? QColor(200, 210, 225) : QColor(236, 236, 236));
    p.drawRect(cara);
    const QColor tinta = bGris ? QColor(140, 140, 140) : QColor(20, 60, 140);
    p.setPen(QPen(tinta, 1.2));
    p.setBrush(tinta);
    // Taken from the shifted face, so the pictogram moves with it when pressed.
    const QPointF c = cara.center();
    // Pictograms are laid out on a grid of 19 units; at a side of 15 a unit is about 0.79 pixels.
    const double u = nLado / 19.0;
    switch (dibujo) {
    case Dibujo::Personas:
        for (double dx : {-3.5 * u, 3.5 * u}) {
            p.drawEllipse(QPointF(c.x() + dx, c.y() - 3 * u), 2.2 * u, 2.2 * u);
            // Qt counts angles in sixteenths of a degree, so this is the upper half of the
            // ellipse: the shoulders under the head.
            p.drawChord(QRectF(c.x() + dx - 4 * u, c.y(), 8 * u, 9 * u), 0, 180 * 16);
        }
        break;
    case Dibujo::Informacion:
        p.drawEllipse(QPointF(c.x(), c.y() - 4 * u), 1.3 * u, 1.3 * u);
        p.drawRect(QRectF(c.x() - 1.1 * u, c.y() - 1.5 * u, 2.2 * u, 7 * u));
        break;
    case Dibujo::Puntos:
        for (double dx : {-4.5 * u, 0.0, 4.5 * u})
            p.drawEllipse(QPointF(c.x() + dx, c.y() + 2 * u), 1.3 * u, 1.3 * u);
        break;
    case Dibujo::Casa: {
        const QPolygonF tejado{QPointF(c.x() - 6 * u, c.y()), QPointF(c.x(), c.y() - 6 * u),
                               QPointF(c.x() + 6 * u, c.y())};
        p.drawPolygon(tejado);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(c.x() - 4.5 * u, c.y(), 9 * u, 6 * u));
        break;
    }
    }
    if (estado == Estado::Foco) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cara.adjusted(2, 2, -2, -2));
    }
    return imagen;
}

struct stImagen
{
    int nId;
    Dibujo dibujo;
    Estado estado;
    int nLado;
};
// Each group of four rows must stay together in the order up, down, focus, disabled, because
// CargarImagenesBoton steps through rows and not through numbers, which follow no such order.
const stImagen kImagenes[] = {
    {IDB_INTERVINIENTES_ARRIBA, Dibujo::Personas, Estado::Arriba, 19},
    {IDB_INTERVINIENTES_ABAJO, Dibujo::Personas, Estado::Abajo, 19},
    {IDB_INTERVINIENTES_FOCO, Dibujo::Personas, Estado::Foco, 19},
    {IDB_INTERVINIENTES_INHABILITADO, Dibujo::Personas, Estado::Inhabilitado, 19},
    {IDB_AYUDA_ARRIBA, Dibujo::Informacion, Estado::Arriba, 15},
    {IDB_AYUDA_ABAJO, Dibujo::Informacion, Estado::Abajo, 15},
    {IDB_AYUDA_FOCO, Dibujo::Informacion, Estado::Foco, 15},
    {IDB_AYUDA_INHABILITADO, Dibujo::Informacion, Estado::Inhabilitado, 15},
    {IDB_PUNTOS_ARRIBA, Dibujo::Puntos, Estado::Arriba, 19},
    {IDB_PUNTOS_ABAJO, Dibujo::Puntos, Estado::Abajo, 19},
    {IDB_PUNTOS_FOCO, Dibujo::Puntos, Estado::Foco, 19},
    {IDB_PUNTOS_INHABILITADO, Dibujo::Puntos, Estado::Inhabilitado, 19},
    {IDB_BIENES_ARRIBA, Dibujo::Casa, Estado::Arriba, 19},
    {IDB_BIENES_ABAJO, Dibujo::Casa, Estado::Abajo, 19},
    {IDB_BIENES_FOCO, Dibujo::Casa, Estado::Foco, 19},
    {IDB_BIENES_INHABILITADO, Dibujo::Casa, Estado::Inhabilitado, 19},
};

} // namespace

QPixmap ImagenDorsen(int nId)
{
    for (const stImagen& imagen : kImagenes)
        if (imagen.nId == nId)
            return DibujarBoton(imagen.dibujo, imagen.estado, imagen.nLado);
    return QPixmap();
}

void CargarImagenesBoton(CTesalView& vista, int nIdBoton, int nArriba)
{
    auto* pBoton = vista.Control<CScrollBitmapButton>(nIdBoton);
    // A view without that button is left as it is.
    if (!pBoton)
        return;
    // The four states follow the up picture in the table.
    int i = 0;
    // nArriba has to be the up number of a group in the table.
    while (kImagenes[i].nId != nArriba)
        ++i;
    pBoton->LoadBitmaps(ImagenDorsen(kImagenes[i].nId), ImagenDorsen(kImagenes[i + 1].nId),
                        ImagenDorsen(kImagenes[i + 2].nId), ImagenDorsen(kImagenes[i + 3].nId));
    pBoton->SizeToContent();
}

} // namespace Dorsen
