#pragma once

#include <QPixmap>
#include <QSize>

// What the pictures of the forms' page buttons show on their raised square.
enum class DibujoBoton {
    Persona,     // the participants
    Ayuda,       // a question mark
    Informacion, // a letter "i": the help of a dialog
    Accion,      // three dots: the other commands
};

// A page button's picture of `tamano` in one of its states: pressed (moved
// down and right), focused (a dotted frame) or disabled (grey).
QPixmap DibujarBoton(QSize tamano, DibujoBoton dibujo, bool bPulsado, bool bFoco, bool bInhabilitado);
