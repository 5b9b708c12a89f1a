#pragma once

#include <QString>

// The two taxable bases of an income.

// An income taken as a whole is taxed on its amount; a periodic one on the
// number of periods times the amount of one period, months and years alike.
double BaseImponibleRenta(bool bGlobal, int nPeriodos, double dImporte);

// A lease of urban property is taxed on the months of its duration times the
// monthly amount. When the question whether it is destined to housing
// applies, a lease for housing ("S") counts at least `nMesesMinimos` months,
// one that is not ("N") counts its months, and an unanswered question
// leaves no base. -1 when there is no base: an amount not above 0, fewer
// than one month, or the question unanswered.
double BaseImponibleRentaUrbana(double dMensualidad, int nMeses, bool bEleccionVivienda,
                                const QString& sDestinoVivienda, int nMesesMinimos);
