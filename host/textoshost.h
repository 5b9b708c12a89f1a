#pragma once

#include <QString>

// The host's own numbered texts: menus, the open dialog, the save question,
// the print notice and the messages of its commands.
enum : int {
    IDS_ENTRADA_MODELO = 31003,
    IDS_BARRA_MODELOS = 31004,
    IDS_MENU_NUEVO = 31005,
    IDS_ABRIR_TITULO = 31010,
    IDS_ABRIR_CODIGO = 31011,
    IDS_ABRIR_MODELO = 31012,
    IDS_ABRIR_ESTADO = 31013,
    IDS_ABRIR_FECHA = 31014,
    IDS_ABRIR_BOTON = 31015,
    IDS_CANCELAR = 31016,
    IDS_ABRIR_VACIO = 31017,
    IDS_ESTADO_SIN_GENERAR = 31018,
    IDS_ESTADO_GENERADA = 31019,
    IDS_ABRIR_FALLO = 31020,
    IDS_NUEVO_FALLO = 31021,
    IDS_GUARDAR_PREGUNTA = 31030,
    IDS_GUARDADA = 31031,
    IDS_SECCIONES = 31040,
    IDS_SIN_IMPRESORAS = 31050,
    IDS_IMPRIMIR_A_PDF = 31051,
    IDS_QUITAR_ANEXO_PREGUNTA = 31060,
    IDS_SUCESION_INCOMPATIBLE = 31070,
    IDS_SUCESION_PORCIONES = 31071,
    IDS_SUCESION_SIN_PORCION = 31072,
    IDS_TOTAL_REDUCCIONES = 31073,
    IDS_PROXY_INCOMPLETO = 31080,
    IDS_DOCUMENTOS_IMPORTE = 31090,
    IDS_DOCUMENTOS_LARGO = 31091,
};

// The text of one of those numbers. Reading them through here keeps the
// table in the program when the host is linked from a static library.
QString TextoHost(int nId);
