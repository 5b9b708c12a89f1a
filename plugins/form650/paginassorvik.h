#pragma once

#include "view/pagina/tesalview.h"

#include <QList>
#include <QPixmap>

class CTesalDoc;
class QLabel;
class QPainter;

// What the two pages of form 650 share.

// The controls both pages place alike: titles, declaration code, linear
// barcode, the five territorial-code edits, the check row of the header,
// the bottom row and the data-protection legend.
QList<stControlPagina> ControlesComunes();

// The plug-in's own pictures by number (the bonus button's four states);
// a null picture for any other number.
QPixmap ImagenSorvik(int nId);
