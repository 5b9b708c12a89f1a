/*
 * Holds the Spanish texts of the host's menus, dialogs and messages, and gives them out by number.
 * The table is handed over once, when the namespace-scope object is constructed during static
 * initialisation; after that a caller passes an IDS_ number to TextoHost, which asks the shared
 * text lookup of foundation/textos.h for it. The texts are templates: the caller fills in the
 * numbered markers after fetching one.
 */
#include "textoshost.h"

#include "foundation/textos.h"

namespace {

// Nothing refers to this object by name: it is here for what its constructor does with the list,
// so it must stay even though it looks unused. The order of static initialisation between source
// files is not fixed, so another file's static objects should not count on these texts. Markers go
// by number, not by position: a reworded text may move %1 and %2 but must keep their meaning, as
// in "Modelo %1 - %2", which with 650 and "Sucesiones" reads "Modelo 650 - Sucesiones". An & marks
// the access key, so "c&opia" takes O and leaves C to "&Cancelar".
const CRegistroTextos registro({
    {IDS_ENTRADA_MODELO, "Modelo %1 - %2"},
    {IDS_BARRA_MODELOS, "Modelos"},
    {IDS_MENU_NUEVO, "&Nuevo"},
    {IDS_ABRIR_TITULO, "Abrir declaración"},
    {IDS_ABRIR_CODIGO, "Código"},
    {IDS_ABRIR_MODELO, "Modelo"},
    {IDS_ABRIR_ESTADO, "Estado"},
    {IDS_ABRIR_FECHA, "Fecha de grabación"},
    {IDS_ABRIR_BOTON, "&Abrir"},
    {IDS_CANCELAR, "&Cancelar"},
    {IDS_ABRIR_VACIO, "No hay declaraciones guardadas de los modelos instalados."},
    {IDS_ESTADO_SIN_GENERAR, "Sin generar"},
    {IDS_ESTADO_GENERADA, "Generada"},
    {IDS_ABRIR_FALLO, "No se ha podido abrir la declaración %1."},
    {IDS_NUEVO_FALLO, "No se ha podido crear una declaración del modelo %1."},
    {IDS_ABRIR_NIF, "NIF"},
    {IDS_ABRIR_NOMBRE, "Sujeto pasivo"},
    {IDS_ABRIR_ORIGEN, "Declaración 660"},
    {IDS_ABRIR_COPIA, "Abrir como c&opia"},
    {IDS_ELIMINAR_BOTON, "&Eliminar"},
    {IDS_ELIMINAR_PREGUNTA, "¿Desea eliminar la declaración %1?\n\nSe borrarán todos sus datos, con sus "
                            "intervinientes, bienes, documentos y ficheros, y no se podrán recuperar."},
    {IDS_ELIMINAR_GENERADA, "La declaración %1 tiene generada su autoliquidación: es la copia de la autoliquidación "
                            "presentada, y sin ella no podrá volver a imprimirla.\n\n¿Desea eliminarla de todos "
                            "modos?"},
    {IDS_ELIMINAR_ABIERTA, "La declaración %1 está abierta. Ciérrela antes de eliminarla."},
    {IDS_COPIA_FALLO, "No se ha podido abrir una copia de la declaración %1."},
    {IDS_ELIMINAR_NO_GUARDADA, "La declaración %1 ya no está guardada con ese código: desde que se abrió esta lista, "
                               "otro usuario la ha generado, y tiene ahora el de su autoliquidación, o la ha "
                               "eliminado. No se ha eliminado nada."},
    {IDS_GUARDAR_PREGUNTA, "La declaración %1 tiene cambios sin guardar.\n\n¿Desea guardarlos antes de cerrarla?"},
    {IDS_GUARDADA, "Declaración %1 guardada."},
    {IDS_SECCIONES, "Secciones"},
    {IDS_SIN_IMPRESORAS, "No hay ninguna impresora instalada en este equipo.\n\n"
                         "Puede imprimir la declaración a un fichero PDF e imprimir este en otro equipo."},
    {IDS_IMPRIMIR_A_PDF, "Imprimir a PDF"},
    {IDS_QUITAR_ANEXO_PREGUNTA, "¿Desea quitar la página %1 de la declaración?\n\nSe perderán los datos que contiene."},
    {IDS_SUCESION_INCOMPATIBLE,
     "El tipo de sucesión seleccionado es incompatible con los sujetos pasivos existentes en la declaración. Por "
     "favor, modifique el tipo de la sucesión para obtener el porcentaje hereditario correspondiente a cada sujeto "
     "pasivo."},
    {IDS_SUCESION_PORCIONES, "Porcentaje hereditario de cada heredero:\n\n%1"},
    {IDS_SUCESION_SIN_PORCION, "sin determinar"},
    {IDS_TOTAL_REDUCCIONES, "Total de las reducciones de la casilla %1: %2"},
    {IDS_PROXY_INCOMPLETO, "Indique la dirección y el puerto (de 1 a 65535) del servidor proxy."},
    {IDS_DOCUMENTOS_IMPORTE, "El importe del documento de la fila %1 no es un número válido."},
    {IDS_DOCUMENTOS_LARGO, "La columna \"%1\" de la fila %2 de los %3 admite como mucho %4 caracteres."},
    {IDS_DERIVADAS_GENERADAS, "Autoliquidaciones del modelo %1 creadas en borrador con la declaración %2, listas "
                              "para generarlas:\n\n%3"},
    {IDS_DERIVADAS_DESHECHAS,
     "La declaración %1 no se ha generado y sigue en borrador: no se ha hecho ninguna autoliquidación del modelo "
     "%2.\n\n%3"},
    {IDS_DERIVADA_PERSONA, "%1, N.I.F. %2"},
    {IDS_DERIVADA_CODIGO, "%1: %2"},
    {IDS_DERIVADA_SIN_CODIGO, "%1: sin autoliquidación, %2"},
    {IDS_GENERACION_FALLO, "No se ha generado la autoliquidación de la declaración %1: sigue en borrador."},
    {IDS_VALIDACION_FALLO, "No se ha podido validar la declaración %1: no se muestra ninguna lista de errores."},
});

} // namespace

// Returns the text with its markers still in place; for IDS_DERIVADA_PERSONA that is "%1, N.I.F.
// %2", and the caller supplies the name and then the number.
QString TextoHost(int nId)
{
    // Only the number is passed on, so an IDS_ value has to be unique among the texts this lookup
    // serves, not just within the table above.
    return CargarTexto(nId);
}
