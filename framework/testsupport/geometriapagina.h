#pragma once

#include "view/pagina/tesalview.h"

#include <QList>
#include <QMap>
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
//    these texts overlapping, or of two boxes running into each other on
//    one line, hardly further apart than a box's number is from its own
//    caption, so that they read as one ("67 Piso66");
//  - a block title crossed by a frame line.
//
// Hidden controls count only for the page's edge.
QStringList ProblemasGeometriaPagina(const QList<stControlPagina>& controles,
                                     const QSet<int>& casillasSinRotulo = {});

// The same, and besides a box whose widest value does not fit inside it, in
// the face and size of its control on the page's view, built from that
// declaration and set up as its document sets it (InicializarControles).
// The widest value of a date box is a date in its display format (a date's
// calendar button shows none); of an amount box, an amount of as many
// digits as it takes, with its group separators and decimals; of a
// whole-number box, as many digits as its limit; of a box that `valores`
// gives texts for by control number, the widest of them: the names of its
// list of codes, a value the program writes there in a fixed form; of any
// other box limited to 15 characters or fewer (a code, a NIF, a
// registration), as many of the widest letter or digit as its limit. A
// longer limit is free text, which scrolls. The view is shown (offscreen) to
// lay its controls out.
QStringList ProblemasGeometriaPagina(const QList<stControlPagina>& controles, CTesalView& vista,
                                     const QSet<int>& casillasSinRotulo = {},
                                     const QMap<int, QStringList>& valores = {});
