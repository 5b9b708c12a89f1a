#pragma once

#include "view/pagina/tesalview.h"

#include <QList>
#include <QRect>
#include <QString>
#include <span>

// A page laid out as its dialog template did: each control at the
// template's rectangle in dialog units, with the template's styles, states
// and character limits, which the view applies once its controls exist.

// Styles and states of a template control.
namespace EstiloPlantilla {
enum : unsigned {
    kMayus = 1,         // upper case
    kCentro = 2,        // centred text
    kDerecha = 4,       // right-aligned text
    kInhabilitado = 8,  // created disabled
    kOculto = 16,       // created hidden (and disabled), no box of the printed form
    // Right-aligned by the edit's own style alone: shown right-aligned, but
    // printed from the left edge of its box, as an edit printed left-aligned.
    kDerechaEnPantalla = 32,
};
}

// One control of a page's dialog template: number, kind, rectangle in
// dialog units, styles, box (0 for none), the most characters the user can
// enter into it, by typing, pasting or dropping (0 for no limit; a longer
// value the box holds is shown and stored whole) and the caption printed
// over the box (empty for none).
struct stControlPlantilla
{
    int nId;
    stControlPagina::Tipo tipo;
    QRect rect;
    unsigned nEstilo;
    int nCasilla;
    int nLimite;
    const char* pszRotulo = nullptr; // UTF-8
};

// The page's declaration: each control at its template rectangle in page
// units, the hidden ones declared hidden.
QList<stControlPagina> Declaracion(std::span<const stControlPlantilla> plantilla);
// The template's styles, limits (CTesalView::LimitarCasilla) and states on
// the view's controls.
void AplicarPlantilla(CTesalView& vista, std::span<const stControlPlantilla> plantilla);
