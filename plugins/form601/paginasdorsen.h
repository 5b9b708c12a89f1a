#pragma once

#include "form601/dorsen_global.h"
#include "view/pagina/plantillapagina.h"

#include <QList>
#include <QPixmap>

// What the pages of form 601 share: the controls every page carries and the
// pictures of the page buttons. The pages are declared as their dialog
// templates place them (view/pagina/plantillapagina.h).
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

using namespace EstiloPlantilla;

// The picture of that number; a null picture for any other number.
DORSEN_EXPORT QPixmap ImagenDorsen(int nId);
// The four pictures from `nArriba` (up, down, focus, disabled, as the
// enumeration above lists them) on the button, sized to them.
void CargarImagenesBoton(CTesalView& vista, int nIdBoton, int nArriba);

} // namespace Dorsen
