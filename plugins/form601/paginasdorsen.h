#pragma once

#include "form601/dorsen_global.h"
#include "view/pagina/tesalview.h"

#include <QList>
#include <QPixmap>
#include <span>


// What the pages of form 601 share: their controls declared as the dialog
// templates place them, the controls every page carries, the pictures of
// the page buttons.
namespace Dorsen {

// Controls that the pages share by number.
enum : int {
    IDC_CODIGO_PDF417 = 24106,
    IDC_CODIGO_BARRAS = 24522,
    IDC_CODIGO_DECLARACION = 24657, // static of pages 1 and 2
    IDC_CODIGO_ANEXO = 24580,       // edit of the annex pages
    IDC_TITULO1 = 24582,
    IDC_TITULO2 = 24583,
    IDC_LOPD = 24658,
    IDC_SERV_TERR = 24132,
    IDC_COD_TERR_1 = 24100, // to 24104: box 857, one character each
};

// Pictures of the page buttons: up, down, focus, disabled.
enum : int {
    IDB_INTERVINIENTES_ARRIBA = 24018,
    IDB_INTERVINIENTES_ABAJO = 24014,
    IDB_INTERVINIENTES_FOCO = 24017,
    IDB_INTERVINIENTES_INHABILITADO = 24016,
    IDB_AYUDA_ARRIBA = 24022,
    IDB_AYUDA_ABAJO = 24015,
    IDB_AYUDA_FOCO = 24021,
    IDB_AYUDA_INHABILITADO = 24019,
    IDB_PUNTOS_ARRIBA = 24025,
    IDB_PUNTOS_ABAJO = 24023,
    IDB_PUNTOS_FOCO = 24024,
    IDB_PUNTOS_INHABILITADO = 24026,
    IDB_BIENES_ARRIBA = 1139,
    IDB_BIENES_ABAJO = 1140,
    IDB_BIENES_FOCO = 1138,
    IDB_BIENES_INHABILITADO = 1137,
};

// Styles and states of a template control.
enum : unsigned {
    kMayus = 1,         // upper case
    kCentro = 2,        // centred text
    kDerecha = 4,       // right-aligned text
    kInhabilitado = 8,  // created disabled
    kOculto = 16,       // created hidden (and disabled)
};

// One control of a page's dialog template: number, kind, rectangle in
// dialog units, styles, box (0 for none) and character limit (0 for none).
struct stControlPlantilla
{
    int nId;
    stControlPagina::Tipo tipo;
    QRect rect;
    unsigned nEstilo;
    int nCasilla;
    int nLimite;
};

// The page's declaration: each control at its template rectangle in page units.
DORSEN_EXPORT QList<stControlPagina> Declaracion(std::span<const stControlPlantilla> plantilla);
// The template's styles, limits and states on the view's controls.
DORSEN_EXPORT void AplicarPlantilla(CTesalView& vista, std::span<const stControlPlantilla> plantilla);

// The picture of that number; a null picture for any other number.
DORSEN_EXPORT QPixmap ImagenDorsen(int nId);
// The four pictures from `nArriba` (up, down, focus, disabled, as the
// enumeration above lists them) on the button, sized to them.
void CargarImagenesBoton(CTesalView& vista, int nIdBoton, int nArriba);

} // namespace Dorsen
