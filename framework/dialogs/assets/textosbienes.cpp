/*
 * Supplies the Spanish wording behind the message numbers that the asset dialogs use for refusals,
 * missing entries and delete confirmations. The dialogs name only the number: CTipoRentaDlg and
 * CTipRentaUrbanaDlg, for instance, pass IDS_BASE_MENOR_VALOR_DOCUMENTO to CargarTexto when the
 * base is too low. No function here has to be called, because the table is built with the
 * program's static objects.
 */
#include "dialogs/assets/textosbienes.h"

namespace {

// Nothing refers to this object by name; constructing it is its whole use. The unnamed namespace
// lets other sources have a `registro` of their own, as the address fields do. The two
// IDS_FALTA_ACTIVIDAD entries carry the same words under separate numbers, so a change of wording
// has to be made in both.
const CRegistroTextos registro({
    {IDS_BASE_MENOR_VALOR_DOCUMENTO, "La Base Imponible siempre debe ser mayor al Valor en Documento."},
    {IDS_VALOR_DECLARADO_POSITIVO, "El valor declarado debe ser mayor que 0."},
    {IDS_SELECCIONE_CARACTER, "Por favor, seleccione el carácter."},
    {IDS_INTRODUZCA_DESCRIPCION, "Por favor, introduzca una descripción."},
    {IDS_INTRODUZCA_MARCA, "Por favor, introduzca una marca."},
    {IDS_VALOR_REDUCCION_POSITIVO, "El valor de la reducción debe ser mayor que 0."},
    {IDS_VALOR_LEGADO_POSITIVO, "El valor del legado debe ser mayor que 0."},
    {IDS_FALTA_VALOR_NO_NEGOCIADO, "Debe dar de alta al menos un Valor Mobiliario No Negociado."},
    {IDS_FALTA_ACTIVIDAD_EMPRESA,
     "Debe tener una actividad dada de alta (con el indicador de reducción seleccionado)."},
    {IDS_FALTA_ACTIVIDAD_PARTICIPACIONES,
     "Debe tener una actividad dada de alta (con el indicador de reducción seleccionado)."},
    {IDS_FALTA_VIVIENDA_HABITUAL, "Debe introducir antes un inmueble que sea vivienda habitual."},
    {IDS_IMPORTE_REDUCCION_POSITIVO, "El importe de la reducción debe ser mayor que 0."},
    {IDS_BAJA_REDUCCION, "¿Desea realmente dar de baja la reducción seleccionada?"},
    {IDS_REDUCCION_REPETIDA, "Este sujeto pasivo ya tiene una reducción de este tipo seleccionada."},
    {IDS_BAJA_VALOR_NEGOCIADO, "¿Desea realmente dar de baja el valor mobiliario negociado seleccionado?"},
    {IDS_BAJA_VEHICULO, "¿Desea realmente dar de baja el vehiculo, aeronave o embarcación seleccionado?"},
    {IDS_BAJA_REDUCCION_BENEFICIO, "¿Desea realmente dar de baja la reducción por beneficio fiscal seleccionada?"},
    {IDS_BAJA_BIEN_LEGADO, "¿Desea realmente dar de baja el bien o derecho legado seleccionado?"},
    {IDS_BAJA_GASTO, "¿Desea realmente dar de baja el gasto deducible seleccionado?"},
    {IDS_PORCENTAJE_TITULARIDAD, "Por favor, introduzca un porcentaje de titularidad entre 0 y 100."},
    {IDS_INTRODUZCA_NIF, "Por favor, introduzca un NIF válido."},
    {IDS_SIN_DECLARACION_ACTIVA,
     "No hay ninguna declaración activa en la que guardar los datos. Los cambios no se han guardado."},
});

} // namespace
