#include "form651/paginasmiltra.h"

#include "form651/controlesmiltra.h"
#include "view/fuentes.h"

#include <QPainter>

using namespace miltra;

namespace {

constexpr int kLadoBoton = 17;

enum class Dibujo { Persona, Ayuda, Accion };

struct stImagen
{
    int nId;
    Dibujo dibujo;
    bool bPulsado, bFoco, bInhabilitado;
};
constexpr stImagen kImagenes[] = {
    {IDB_INTERV_NORMAL, Dibujo::Persona, false, false, false},
    {IDB_INTERV_PULSADO, Dibujo::Persona, true, false, false},
    {IDB_INTERV_FOCO, Dibujo::Persona, false, true, false},
    {IDB_INTERV_INHABILITADO, Dibujo::Persona, false, false, true},
    {IDB_AYUDA_NORMAL, Dibujo::Ayuda, false, false, false},
    {IDB_AYUDA_PULSADO, Dibujo::Ayuda, true, false, false},
    {IDB_AYUDA_FOCO, Dibujo::Ayuda, false, true, false},
    {IDB_AYUDA_INHABILITADO, Dibujo::Ayuda, false, false, true},
    {IDB_ACCION_NORMAL, Dibujo::Accion, false, false, false},
    {IDB_ACCION_PULSADO, Dibujo::Accion, true, false, false},
    {IDB_ACCION_FOCO, Dibujo::Accion, false, true, false},
    {IDB_ACCION_INHABILITADO, Dibujo::Accion, false, false, true},
};

// A small square button: a head and shoulders for the participants, a
// question mark for help, three dots for the other commands.
QPixmap Dibujar(const stImagen& imagen)
{
    QPixmap pixmap(kLadoBoton, kLadoBoton);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = imagen.bPulsado ? 1 : 0;
    const QRectF marco = QRectF(0.5, 0.5, kLadoBoton - 2, kLadoBoton - 2).translated(d, d);
    const QColor tinta = imagen.bInhabilitado ? QColor(150, 150, 150) : QColor(20, 50, 100);
    p.setPen(QPen(tinta, 1));
    p.setBrush(imagen.bInhabilitado ? QColor(215, 215, 215) : imagen.bPulsado ? QColor(170, 195, 230) : QColor(225, 235, 250));
    p.drawRoundedRect(marco, 2, 2);
    if (imagen.bFoco) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(marco.adjusted(2, 2, -2, -2));
    }
    p.setPen(tinta);
    p.setBrush(tinta);
    const QPointF c = marco.center();
    switch (imagen.dibujo) {
    case Dibujo::Persona:
        p.drawEllipse(QPointF(c.x(), c.y() - 3), 2.5, 2.5);
        p.drawChord(QRectF(c.x() - 5, c.y() + 1, 10, 8), 0, 180 * 16);
        break;
    case Dibujo::Ayuda:
        p.setFont(CrearFuente(QStringLiteral("Arial"), 11, 700));
        p.drawText(marco, Qt::AlignCenter, QStringLiteral("?"));
        break;
    case Dibujo::Accion:
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(c.x() + i * 4, c.y()), 1.2, 1.2);
        break;
    }
    return pixmap;
}

} // namespace

QPixmap ImagenMiltra(int nId)
{
    for (const stImagen& imagen : kImagenes)
        if (imagen.nId == nId)
            return Dibujar(imagen);
    return QPixmap();
}
