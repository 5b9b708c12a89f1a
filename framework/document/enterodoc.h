#pragma once

#include <QString>

// The decimal number at the start of a stored number text, as the C
// library's atoi reads it: "007" and "7" give 7, "12A" gives 12, a text
// without leading digits gives 0.
int EnteroInicial(const QString& texto);
