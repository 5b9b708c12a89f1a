#pragma once

#include <QPixmap>

// What the pages of form 651 share: their button pictures.

// The plug-in's own button pictures by number (participants, help and
// action buttons, each in its four states); a null picture for any other.
QPixmap ImagenMiltra(int nId);

