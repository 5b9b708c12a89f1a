#pragma once

#include "view/pagina/tesalview.h"

#include <QList>
#include <QSet>
#include <QStringList>

// Whether a page's declaration reads as a printed form, as the view draws it
// (view/pagina/fondopagina.h). Pass the page's whole declaration, the list
// its view is built from (a page class's Controles(), or a view's
// Declaracion()); the answer has one line per problem, naming controls by
// number and box, and is empty for a page that reads well:
//
//  - a control, block frame, box number, caption or block title not wholly
//    inside the 770 x 1125 page;
//  - two data controls (boxes to fill in) overlapping, or any other control
//    (a static, a barcode, a button) over a data control;
//  - a data control without caption: with its box number alone, or with
//    neither number nor caption. A further cell of a box (no number, no
//    caption) and a date's calendar button (no caption) set just right of
//    the box they belong to, on its line, are read with that box. The boxes
//    of `casillasSinRotulo` may show their number alone: the rows of a
//    table below its column headings, the boxes whose meaning the form
//    does not give;
//  - a box number, caption or block title covered by a control, or two of
//    these texts overlapping;
//  - a block title crossed by a frame line.
//
// Hidden controls count only for the page's edge.
QStringList ProblemasGeometriaPagina(const QList<stControlPagina>& controles,
                                     const QSet<int>& casillasSinRotulo = {});
