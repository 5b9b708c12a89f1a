#pragma once

#include <QString>

class CStaticTransBold;
class CTesalDoc;
class QFont;
class QLabel;
class QPainter;

// What the self-assessment pages print over their controls. sx, sy: device
// pixels per page unit.

// The caption of a second copy with presentation number `sNumero`:
// "SEGUNDA COPIA" without one; otherwise "LIQUIDADO EN " and the number in
// its groups (office, year, letter, number), the office left out for an
// 11-character number. A shorter number stands as it is.
QString RotuloSegundaCopia(const QString& sNumero);

// The red mark of a second copy, Arial 28 by 24 page units at 45 degrees,
// centred two thirds down the sheet: "LIQUIDADO EN " and the number, or
// "SEGUNDA COPIA" without one.
void ImprimirMarcaSegundaCopia(QPainter* pDC, double sx, double sy, const QString& sNumero);

// The declaration code over the place of `pStatic`, centred at its top, in
// the static's font scaled to the device with the face "Courier New".
void ImprimirCodigoDeclaracion(const CTesalDoc& doc, const QLabel* pStatic, QPainter* pDC, double sx, double sy);

// Shows the declaration code's label in the face "Courier New" at the size
// and weight the page gives it; `fuente`, the page's, keeps the face. It is
// taken once: a page is set up again each time it becomes current, and the
// label then already shows the face.
void FuenteCodigoDeclaracion(CStaticTransBold* pStatic, QFont& fuente);
