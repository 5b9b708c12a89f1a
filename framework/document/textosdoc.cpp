/*
 * Supplies the user texts of the declaration document, in Spanish and keyed by their IDS_
 * identifiers, for saving conflicts, incomplete loading, format errors and tooltips.
 */
#include "document/textosdoc.h"

namespace {

// The constructor does the work during static initialization, so other static objects must not
// count on these texts yet, as the order between source files is not fixed. In the format messages
// %1 is the declaration and %2 the model; a changed text must keep both.
const CRegistroTextos registro({
    {IDS_DECLARACION_MODIFICADA, "La declaración ya ha sido modificada por otro usuario. Las modificaciones "
                                 "realizadas no serán guardadas."},
    {IDS_DECLARACION_DADA_DE_BAJA, "La declaración ha sido dada de baja por otro usuario."},
    {IDS_FORMATO_NO_VALIDO_REMESA, "Existe una declaración (%1) del modelo (%2) con un formato no válido."},
    {IDS_FORMATO_NO_VALIDO, "Declaración (%1) del modelo (%2) generada con un formato no válido."},
    {IDS_SELLO_NO_COMPROBADO, "No se ha podido comprobar si otro usuario ha modificado la declaración. Las "
                              "modificaciones no se han guardado."},
    {IDS_CARGA_INCOMPLETA, "No se han podido leer todos los datos de la declaración. Se abre en modo de sólo "
                           "lectura para que no se pierdan al guardar."},
    {IDS_ABIERTA_SOLO_LECTURA, "La declaración se abre en modo de sólo lectura."},
    {IDS_CARGA_RECHAZADA, "No se han podido leer todos los datos de la declaración y no se ha abierto."},
    {IDS_TIP_INTERVINIENTES, "Acceso a la ventana de Identificación de Intervinientes"},
    {IDS_TIP_AYUDA, "Acceso a la Ayuda"},
    {IDS_TIP_BIENES_INMUEBLES, "Incluir Bienes inmuebles."},
});

} // namespace
