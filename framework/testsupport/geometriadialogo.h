#pragma once

#include <QStringList>

class QDialog;

// Whether a dialog reads whole as it shows: the dialog is shown (offscreen)
// to lay its controls out, and the answer has one line per problem, naming
// each control by its number (its object name) or else by its text, empty
// for a dialog that reads well:
//
//  - a control not wholly inside the dialog, or inside the frame or panel
//    that holds it;
//  - a label, button, check box, radio button or frame title whose text
//    needs more room than the control gives it, across or down;
//  - a control over another (a frame and what it holds aside, and a picture
//    set in a run of blanks of a label's text), or a label's text under
//    another control;
//  - a column heading or a cell of a shown row cut by its column's width,
//    or a column standing partly past the list's edge whose heading or rows
//    need more than the part in view (one wholly past the edge is for the
//    list's scroll bar).
//
// Hidden controls do not count.
QStringList ProblemasGeometriaDialogo(QDialog& dialogo);
