/*
 * Arms a delayed progress bar on construction and hides it on destruction.
 */
#include "esperaprogreso.h"

#include "foundation/progreso.h"

CEsperaProgreso::CEsperaProgreso(const QString& sTexto, int nEsperaMs)
{
    MostrarBarraTrasEspera(nEsperaMs);
    SetTexto(sTexto);
}

CEsperaProgreso::~CEsperaProgreso()
{
    MostrarBarra(false);
}
