#pragma once

#include "foundation/textos.h"

// Numbered messages of the document.
enum : int {
    IDS_DECLARACION_MODIFICADA = 1125,
    IDS_DECLARACION_DADA_DE_BAJA = 1127,
    IDS_FORMATO_NO_VALIDO_REMESA = 1294,
    IDS_FORMATO_NO_VALIDO = 1295,
    IDS_SELLO_NO_COMPROBADO = 1296,
    IDS_CARGA_INCOMPLETA = 1297,
    IDS_ABIERTA_SOLO_LECTURA = 1298,
    IDS_CARGA_RECHAZADA = 1299,
    // Tooltips of the pages' participants, help and property buttons.
    IDS_TIP_INTERVINIENTES = 57204,
    IDS_TIP_AYUDA = 57205,
    IDS_TIP_BIENES_INMUEBLES = 57211,
};
