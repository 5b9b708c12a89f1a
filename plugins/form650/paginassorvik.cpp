/*
 * Supplies the two things both page views draw on: a table of the controls they place alike and
 * the pictures of the bonus button. A page joins the table to its own list, and that combined list
 * drives how its controls are created and handled. The pictures are painted in memory at each
 * request, so the button needs no image files.
 */
#include "form650/paginassorvik.h"

#include "document/tesaldoc.h"
#include "form650/controlessorvik.h"
#include "view/fuentes.h"

#include <QPainter>

using namespace sorvik;

namespace {

constexpr int kLadoBoton = 22;

// A round button with a percent sign: raised, pressed (shifted, darker),
// focused (dotted ring) or greyed.
QPixmap DibujarBotonBonificacion(int nId)
{
    QPixmap imagen(kLadoBoton, kLadoBoton);
    // A new pixmap has undefined contents, so it is cleared first; the corners outside the circle
    // stay transparent.
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    const bool bPulsado = nId == IDB_BONIFICACION_ABAJO;
    const bool bInhabilitado = nId == IDB_BONIFICACION_INHABILITADO;
    const QColor fondo = bInhabilitado ? QColor(200, 200, 200) : bPulsado ? QColor(30, 90, 160) : QColor(50, 120, 200);
    // The circle is 22 - 3 = 19 wide and runs from 1 to 20. Pressed, it runs from 2 to 21, so the
    // shift and the one-pixel outline still fit in the 22-pixel picture.
    const QRectF circulo = QRectF(1, 1, kLadoBoton - 3, kLadoBoton - 3).translated(bPulsado ? 1 : 0, bPulsado ? 1 : 0);
    p.setPen(QPen(bInhabilitado ? QColor(150, 150, 150) : QColor(20, 50, 100), 1));
    p.setBrush(fondo);
    p.drawEllipse(circulo);
    if (nId == IDB_BONIFICACION_FOCO) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circulo.adjusted(2, 2, -2, -2));
    }
    // The pen is set again because the focus branch leaves a dotted black one, which would colour
    // the sign.
    p.setPen(bInhabilitado ? QColor(120, 120, 120) : Qt::white);
    p.setFont(CrearFuente(QStringLiteral("Arial"), 14, 700));
    p.drawText(circulo, Qt::AlignCenter, QStringLiteral("%"));
    return imagen;
}

} // namespace

QList<stControlPagina> ControlesComunes()
{
    using T = stControlPagina;
    // A box number of 0 marks a control without a box. The five check marks have consecutive ids
    // but not consecutive boxes: IDC_MARCA103 + 2 is box 118.
    return {
        {IDC_TITULO1, 0, T::StaticBold, {20, 8, 420, 20}, {}},
        {IDC_TITULO2, 0, T::StaticBold, {20, 30, 420, 20}, {}},
        {IDC_CODIGO_DECLARACION, 0, T::StaticBold, {450, 8, 300, 20}, {}, false},
        {IDC_CODIGO_BARRAS, 0, T::Static, {450, 30, 300, 28}, {}, false},
        {IDC_COD_TERR_1, 102, T::Edit, {340, 84, 20, 20}, u"Código"_qs},
        {IDC_COD_TERR_2, 0, T::Edit, {364, 84, 20, 20}, {}},
        {IDC_COD_TERR_3, 0, T::Edit, {388, 84, 20, 20}, {}},
        {IDC_COD_TERR_4, 0, T::Edit, {412, 84, 20, 20}, {}},
        {IDC_COD_TERR_5, 0, T::Edit, {436, 84, 20, 20}, {}},
        {IDC_MARCA103, 103, T::Casilla, {230, 130, 16, 16}, {}},
        {IDC_MARCA103 + 1, 104, T::Casilla, {290, 130, 16, 16}, {}},
        {IDC_MARCA103 + 2, 118, T::Casilla, {350, 130, 16, 16}, {}},
        {IDC_MARCA103 + 3, 119, T::Casilla, {410, 130, 16, 16}, {}},
        {IDC_MARCA103 + 4, 120, T::Casilla, {470, 130, 16, 16}, {}},
        {IDC_CASILLA127, 127, T::Edit, {20, 976, 90, 18}, {}},
        {IDC_CASILLA124, 124, T::EditNumero, {120, 976, 80, 18}, {}},
        {IDC_CASILLA125, 125, T::EditNumero, {210, 976, 80, 18}, {}},
        {IDC_CASILLA126, 126, T::EditNumero, {300, 976, 80, 18}, {}},
        {IDC_LOPD, 0, T::StaticBold, {20, 1030, 730, 60}, {}},
    };
}

QPixmap ImagenSorvik(int nId)
{
    switch (nId) {
    case IDB_BONIFICACION_ARRIBA:
    case IDB_BONIFICACION_ABAJO:
    case IDB_BONIFICACION_FOCO:
    case IDB_BONIFICACION_INHABILITADO:
        return DibujarBotonBonificacion(nId);
    default:
        return QPixmap();
    }
}
