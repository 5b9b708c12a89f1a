/*
 * Supplies the Spanish message texts of the gambling machine dialogs. A constant at namespace
 * scope hands pairs of identifier and text to the text registry when it is constructed, during
 * static initialisation, so no function here has to be called.
 */
#include "dialogs/gambling/textosmaquinas.h"

namespace {

// The name is not used again: the work lies in the construction. An identifier and its text have
// to stay together in one pair. The %1 in the last text is a placeholder for the place where the
// list was saved, which the code showing the message has to fill in.
const CRegistroTextos registro({
    {IDS_MAQ_BAJA, "¿Desea realmente dar de baja la máquina seleccionada?."},
    {IDS_MAQ_DEMASIADAS,
     "El número de máquinas que cumplen los criterios de selección es demasiado elevado. No se mostrarán todas "
     "las máquinas. Si no encuentra la máquina que busca, introduzca criterios adicionales para restringir los "
     "resultados."},
    {IDS_MAQ_SALIR_SIN_CUMPLIMENTAR, "¿Desea salir sin cumplimentar modelo?."},
    {IDS_MAQ_NIF_TITULAR_NO_VALIDO, "El NIF/CIF del Titular del Establecimiento no es válido."},
    {IDS_MAQ_NIF_NO_INTERVINIENTE, "El NIF/CIF del Sujeto Pasivo no se encuentra como interviniente."},
    {IDS_MAQ_NIF_NO_VALIDO, "El NIF/CIF del Sujeto Pasivo no es válido."},
    {IDS_MAQ_NINGUNA, "No se han encontrado máquinas que cumplan los criterios de búsqueda indicados."},
    {IDS_MAQ_SIN_AUTORIZACION, "Alguna máquina de las seleccionadas no tiene número de autorización."},
    {IDS_MAQ_AUTORIZACION_EXISTE, "El número de autorización ya existe para otra máquina."},
    {IDS_MAQ_MODIFICADA, "La máquina ya ha sido modificada por otro usuario. Las modificaciones realizadas no "
                         "serán guardadas."},
    {IDS_MAQ_ELIMINADA, "La máquina ha sido eliminada por otro usuario."},
    {IDS_MAQ_LISTADO_GUARDADO, "El listado de Máquinas se guardó en %1"},
});

} // namespace
