#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

// The page fonts. Pages, dialogs and printing name the Windows faces the
// forms were drawn with; every font is made here, so that each of those
// faces is replaced by the same free face with the same metrics everywhere:
// Liberation Sans for Arial and MS Sans Serif, Liberation Mono for Courier
// New, Liberation Sans for any other face.

// The installed face that stands for a Windows face (compared without
// regard to case).
QString CaraFuente(const QString& caraWindows);

// A font described as the Windows font structure describes it: `alto` in
// pixels, the height of the character cell when positive, of the characters
// alone when negative, the face's default when 0; `peso` from 1 to 1000
// (400 normal, 700 bold), 0 for normal.
QFont CrearFuente(const QString& caraWindows, int alto, int peso = 0, bool cursiva = false);

// A printing font as the Windows font structure asks for it on a device:
// cell height `alto` and average character width `ancho` (0 for the face's
// own), both in device pixels.
QFont CrearFuenteImpresion(const QString& caraWindows, int alto, int ancho, int peso, QPaintDevice* pDispositivo);
