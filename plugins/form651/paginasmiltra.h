#pragma once

#include <QPixmap>

class CTesalDoc;
class QLabel;
class QPainter;

// What the pages of form 651 share.

// The plug-in's own button pictures by number (participants, help and
// action buttons, each in its four states); a null picture for any other.
QPixmap ImagenMiltra(int nId);

// The declaration code in the rectangle of `pStatic`, centred at its top, in
// the static's font scaled to the device with the face "Courier New".
void ImprimirCodigoDeclaracionMiltra(const CTesalDoc& doc, const QLabel* pStatic, QPainter* pDC, double sx, double sy);
