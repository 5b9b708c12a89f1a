#pragma once

#include <QPixmap>
#include <QSize>
#include <span>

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

// A form's button picture by its number: what it shows, in which state.
struct stImagenBoton
{
    int nId;
    DibujoBoton dibujo;
    bool bPulsado, bFoco, bInhabilitado;
};
// The picture of number `nId` in the form's table, of `tamano`; a null
// picture for a number the table lacks.
QPixmap ImagenBoton(std::span<const stImagenBoton> imagenes, int nId, QSize tamano);

// The picture of the buttons that open the postal service's postcode page:
// an envelope, pressed, with the focus frame, greyed.
enum class EImagenCorreos { Normal, Pulsada, Foco, Inhabilitada };
QPixmap DibujarSobreCorreos(EImagenCorreos estado);
