#pragma once

#include "view/pagina/tesalview.h"

#include <QList>
#include <QRect>

class QPainter;

// The printed form a page draws behind its controls, from its declaration
// alone: white paper; each block's frame, its title just above the frame's
// top line; each box to fill in tinted and framed, with its number and
// caption on one line just above it, or on the right of a tick box.
// Hidden controls, statics and picture buttons are no boxes of the form.

// Whether a control of that kind is a box the user fills in: edits, dates
// and tick boxes.
bool EsCasillaRellenable(stControlPagina::Tipo tipo);

// Where the form prints the texts of a declared control, in page units; an
// empty rectangle for a text the control has not. A block's title is its
// caption.
struct stTextosCasilla
{
    QRect numero;
    QRect rotulo;
};
stTextosCasilla TextosCasilla(const stControlPagina& control);

// The lines of a block's frame or of a box's frame, one unit thick.
QList<QRect> LineasMarco(const QRect& marco);

// The blocks of `origen` that frame one of `controles` at least: what a copy
// of a page takes of its original's form.
QList<stControlPagina> BloquesQueEnmarcan(const QList<stControlPagina>& origen,
                                          const QList<stControlPagina>& controles);

// The whole form over the page's 770 x 1125 units.
void DibujarFormaImpresa(QPainter& pintor, const QList<stControlPagina>& controles);
