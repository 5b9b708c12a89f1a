#pragma once

#include <QPixmap>

// Pictures of the filing dialogs, drawn by the program at the size their
// templates give them.

// The severity marks of the error list and its legend, 16 x 16: a red stop
// sign for a severe error, a yellow warning triangle for a warning.
QPixmap ImagenErrorGrave();
QPixmap ImagenAviso();

// The buttons of the error list, 24 x 24: a red cross (cancel) and a
// magnifying glass over a sheet (review).
QPixmap ImagenCancelar();
QPixmap ImagenRevisar();

// The cadastre command, 16 x 16: a plan of plots, one of them picked out.
QPixmap ImagenCatastro();

// The web: a blue globe with its meridians and parallels, `nLado` pixels
// square. It stands for the links to web pages.
QPixmap ImagenGlobo(int nLado);
