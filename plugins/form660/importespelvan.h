#pragma once

#include "foundation/fechasmoneda.h"

#include <QString>

// Amounts as the form's boxes hold them: two decimals, a decimal comma and
// a full stop between groups of three digits.
namespace Pelvan {

inline QString TextoImporte(double dImporte)
{
    return Double2Currency(dImporte, 2, true, false);
}

// The empty text for exactly 0.
inline QString TextoImporteOVacio(double dImporte)
{
    return dImporte == 0.0 ? QString() : TextoImporte(dImporte);
}

} // namespace Pelvan
