#include "textoshost.h"

#include "foundation/textos.h"

namespace {

const CRegistroTextos registro({
    {IDS_MENU_DECLARACION, "&Declaración"},
    {IDS_VALIDAR, "&Validar"},
    {IDS_GENERAR, "&Generar autoliquidación"},
    {IDS_ENTRADA_MODELO, "Modelo %1 - %2"},
    {IDS_BARRA_MODELOS, "Modelos"},
    {IDS_MENU_NUEVO, "&Nuevo"},
    {IDS_ANADIR_ANEXO_430, "Añadir anexo 430"},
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
    {IDS_GUARDAR_PREGUNTA, "La declaración %1 tiene cambios sin guardar.\n\n¿Desea guardarlos antes de cerrarla?"},
    {IDS_GUARDADA, "Declaración %1 guardada."},
    {IDS_SECCIONES, "Secciones"},
    {IDS_SIN_IMPRESORAS, "No hay ninguna impresora instalada en este equipo.\n\n"
                         "Puede imprimir la declaración a un fichero PDF e imprimir este en otro equipo."},
    {IDS_IMPRIMIR_A_PDF, "Imprimir a PDF"},
});

} // namespace

QString TextoHost(int nId)
{
    return CargarTexto(nId);
}
