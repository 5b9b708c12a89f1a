/*
 * Supplies the Spanish messages that the participants code shows, each tied to an identifier
 * declared in CMtoIntervDlg. The table is handed to a CRegistroTextos object when the program
 * initialises its globals, and no function here has to be called. Other code then asks for a
 * message by number with CargarTexto(), and some callers fill in or alter the text before showing
 * it, so the wording of a few entries matters to code elsewhere.
 */
#include "dialogs/participants/mtointervdlg.h"

#include "foundation/textos.h"

// The numbered texts of the participants object and its window.

namespace {

using Dlg = CMtoIntervDlg;

// Entries are found by identifier, so their order is free. Keep the %1 marks: validation puts
// there a field label, a role or a sum with two decimals, such as 99.50, and without the mark the
// user would not see it. IDS_NIF_NO_VALIDO must keep the word "Interviniente", because
// ReglasComunes() replaces it to add the role in brackets. IDS_SUJETO_PASIVO_ANEXOS_MODIFICAR ends
// in a colon since the list of annexes is appended after it. Texts without %1 can go through the
// same helper, which leaves them unchanged.
const CRegistroTextos registro({
    {Dlg::IDS_ELIMINADO_POR_OTRO, "El interviniente ha sido eliminado por otro usuario."},
    {Dlg::IDS_MODIFICADO_POR_OTRO, "El interviniente ya ha sido modificado por otro usuario. Las modificaciones "
                                   "realizadas no serán guardadas."},
    {Dlg::IDS_CAMBIAR_PRESENTADOR, "Ya seleccionó un presentador por defecto. ¿Desea cambiarlo?"},
    {Dlg::IDS_EXISTE_EN_BD_CANCELADA, "El interviniente ya existe en la Base de Datos de Intervinientes. El alta ha "
                                      "sido cancelada."},
    {Dlg::IDS_EXISTE_EN_BD_INCLUIR, "El interviniente ya existe en la Base de Datos de Intervinientes. Para asociarlo "
                                    "a la declaración, utilice el botón \"Incluir\" en lugar de \"Añadir\"."},
    {Dlg::IDS_PARTICIPA_EN_DECLARACION, "El interviniente se encuentra participando en la declaración actualmente. Si "
                                        "desea cambiar sus datos, selecciónelo y pulse \"Modificar\"."},
    {Dlg::IDS_GUARDAR_EN_BD, "¿Desea guardar los datos identificadores de este interviniente para posteriores "
                             "declaraciones?."},
    {Dlg::IDS_UN_CONYUGE, "Sólo puede existir un Cónyuge en la Declaración. Debe elegir otro Parentesco para este "
                          "Interviniente."},
    {Dlg::IDS_PARTICIPA_EN_DECLARACIONES, "El interviniente se encuentra participando en declaraciones actualmente. "
                                          "¿Desea modificar los datos de este interviniente?. Las declaraciones no "
                                          "serán modificadas."},
    {Dlg::IDS_ACTUALIZAR_EN_BD, "Se procederá a actualizar los datos identificadores de este interviniente ya "
                                "existentes en la Base de Datos de Intervinientes."},
    {Dlg::IDS_BAJA_DE_DECLARACION, "¿Desea realmente dar de baja el interviniente seleccionado de la declaración?."},
    {Dlg::IDS_BAJA_TAMBIEN_DE_BD, "¿Desea eliminarlo también de la Base de Datos de Intervinientes?."},
    {Dlg::IDS_ELIMINADO_PARTICIPA, "El interviniente eliminado se encuentra participando en declaraciones "
                                   "actualmente."},
    {Dlg::IDS_PARTICULA_NULL, "El valor '%1' no es correcto. La partícula 'null' no es válida."},
    {Dlg::IDS_INTERVINIENTE_NO_VALIDO, "Existe un interviniente no válido."},
    {Dlg::IDS_CORREGIR_O_RETIRAR, "Debe corregirlo o retirar el interviniente de la declaración."},
    {Dlg::IDS_NIF_NO_VALIDO, "El NIF/CIF del Interviniente no es válido."},
    {Dlg::IDS_DECLARACION_COMPLETA, "La declaración está completa. Se guardará el interviniente en la base de datos "
                                    "común para futuros usos."},
    {Dlg::IDS_SIN_TIPO_INTERVENCION, "No se admite un interviniente de una declaración sin un tipo de intervención "
                                     "asociado. Por favor, introduzca uno."},
    {Dlg::IDS_TIPO_COEF_SUJETOS_PASIVOS,
     "Todos los coeficientes de participación deben ser del mismo tipo (participación igualitaria o no igualitaria) "
     "dentro de un mismo grupo de intervinientes. Por favor, revise los Sujetos Pasivos y seleccione para ellos un "
     "único tipo de participación."},
    {Dlg::IDS_TIPO_COEF_TRANSMITENTES,
     "Todos los coeficientes de participación deben ser del mismo tipo (participación igualitaria o no igualitaria) "
     "dentro de un mismo grupo de intervinientes. Por favor, revise los Transmitentes y seleccione para ellos un "
     "único tipo de participación."},
    {Dlg::IDS_SUMA_COEF_SUJETOS_PASIVOS, "La suma de los coeficientes de participación no igualitaria de los Sujetos "
                                         "Pasivos no suma 100, sino %1. Por favor, revise dichos coeficientes."},
    {Dlg::IDS_SUMA_COEF_TRANSMITENTES, "La suma de los coeficientes de participación no igualitaria de los "
                                       "Transmitentes no suma 100, sino %1. Por favor, revise dichos coeficientes."},
    {Dlg::IDS_NO_PERSONA_FISICA, "El %1 no puede ser una persona física."},
    {Dlg::IDS_DOMICILIO_VARDEL, "El domicilio del %1 debe ser de la provincia de Vardel."},
    {Dlg::IDS_NO_EMPRESA, "El %1 no puede ser una empresa."},
    {Dlg::IDS_GANANCIALES_A_GANANCIALES, "Para realizar una Donación desde una Sociedad de Gananciales a una Sociedad "
                                         "de Gananciales deberá cumplimentar dos autoliquidaciones."},
    {Dlg::IDS_GRADO_GANANCIALES, "El grado de parentesco del Sujeto Pasivo debe ser diferente de cada uno de los "
                                 "miembros de la sociedad de gananciales."},
    {Dlg::IDS_EMPRESA_CON_CONYUGE, "Si el %1 es una empresa, no puede tener un cónyuge."},
    {Dlg::IDS_SUJETO_PASIVO_ANEXOS_MODIFICAR, "El NIF, nombre y apellidos o razón social no podrán ser modificados "
                                              "porque el sujeto pasivo está siendo utilizado en los siguientes "
                                              "anexos:"},
    {Dlg::IDS_CENSO_NO_VALIDO, "La respuesta del censo trae más datos de los que anuncia y no se ha copiado. Los "
                               "datos del interviniente no han cambiado."},
    {Dlg::IDS_SIN_MUNICIPIOS, "No se han cargado en la base de datos los municipios de la provincia de %1, así que "
                              "todavía no se puede indicar el municipio de un interviniente de esa provincia.\n\nPuede "
                              "cargarlos con Archivo > Cargar tablas de la administración..., eligiendo el fichero "
                              "de la administración que trae los municipios."},
});

} // namespace
