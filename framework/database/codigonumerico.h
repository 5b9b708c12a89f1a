#pragma once

#include <QString>

// Participant and establishment codes: nine digits drawn as one more than the
// greatest number any code of the table starts with.

// Leading decimal integer of a code, as atoi reads it: blanks skipped, an
// optional sign, the digits up to the first other character; 0 when there
// are none. Very long numbers stop growing instead of wrapping round.
qint64 NumeroDeCodigo(const QString& codigo);

// The code after the greatest number: `mayor` + 1 as nine digits.
QString CodigoTras(qint64 mayor);
