#pragma once

#include <QString>

// The host's own numbered texts: menus, the open dialog, the save question
// and the print notice.
enum : int {
    IDS_MENU_DECLARACION = 31000,
    IDS_VALIDAR = 31001,
    IDS_GENERAR = 31002,
    IDS_ENTRADA_MODELO = 31003,
    IDS_BARRA_MODELOS = 31004,
    IDS_MENU_NUEVO = 31005,
    IDS_ANADIR_ANEXO_430 = 31006,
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
};

// The text of one of those numbers. Reading them through here keeps the
// table in the program when the host is linked from a static library.
QString TextoHost(int nId);
