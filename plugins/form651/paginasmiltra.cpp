/*
 * Turns a button picture number of this plug-in into a pixmap. The table ties each number to a
 * drawing and a state, and the function hands table, number and one fixed square size to the
 * shared ImagenBoton.
 */
#include "form651/paginasmiltra.h"

#include "form651/controlesmiltra.h"
#include "view/controles/imagenesboton.h"

using namespace miltra;

namespace {

constexpr int kLadoBoton = 17;

// The three flags of a row are pressed, focused and disabled, in that order; at most one is set,
// and the normal picture has none.
constexpr stImagenBoton kImagenes[] = {
    {IDB_INTERV_NORMAL, DibujoBoton::Persona, false, false, false},
    {IDB_INTERV_PULSADO, DibujoBoton::Persona, true, false, false},
    {IDB_INTERV_FOCO, DibujoBoton::Persona, false, true, false},
    {IDB_INTERV_INHABILITADO, DibujoBoton::Persona, false, false, true},
    {IDB_AYUDA_NORMAL, DibujoBoton::Ayuda, false, false, false},
    {IDB_AYUDA_PULSADO, DibujoBoton::Ayuda, true, false, false},
    {IDB_AYUDA_FOCO, DibujoBoton::Ayuda, false, true, false},
    {IDB_AYUDA_INHABILITADO, DibujoBoton::Ayuda, false, false, true},
    {IDB_ACCION_NORMAL, DibujoBoton::Accion, false, false, false},
    {IDB_ACCION_PULSADO, DibujoBoton::Accion, true, false, false},
    {IDB_ACCION_FOCO, DibujoBoton::Accion, false, true, false},
    {IDB_ACCION_INHABILITADO, DibujoBoton::Accion, false, false, true},
};

} // namespace

QPixmap ImagenMiltra(int nId)
{
    return ImagenBoton(kImagenes, nId, QSize(kLadoBoton, kLadoBoton));
}
