/*
 * Sends the beep through one replaceable function pointer, shared by the whole program, whose
 * previous value can be restored.
 */
#include "view/controles/pitido.h"

#include <QApplication>

namespace {
FuncionPitido g_pitido = nullptr;
}

void Pitido()
{
    if (g_pitido)
        g_pitido();
    else
        QApplication::beep();
}

FuncionPitido EstablecerPitido(FuncionPitido sink)
{
    const FuncionPitido anterior = g_pitido;
    g_pitido = sink;
    return anterior;
}
