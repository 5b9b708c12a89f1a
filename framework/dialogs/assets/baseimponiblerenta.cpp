/*
 * Computes the taxable base of an income from the arguments alone, keeping no state.
 */
#include "dialogs/assets/baseimponiblerenta.h"

#include "foundation/constantes.h"

double BaseImponibleRenta(bool bGlobal, int nPeriodos, double dImporte)
{
    return bGlobal ? dImporte : nPeriodos * dImporte;
}

double BaseImponibleRentaUrbana(double dMensualidad, int nMeses, bool bEleccionVivienda,
                                const QString& sDestinoVivienda, int nMesesMinimos)
{
    if (dMensualidad <= 0 || nMeses < 1)
        return -1;
    if (!bEleccionVivienda || sDestinoVivienda == CONST_NO)
        return nMeses * dMensualidad;
    // With a minimum of 36 months, a housing lease of 10 months at 500 gives 36 * 500 = 18000.
    if (sDestinoVivienda == CONST_SI)
        return (nMeses < nMesesMinimos ? nMesesMinimos : nMeses) * dMensualidad;
    return -1;
}
