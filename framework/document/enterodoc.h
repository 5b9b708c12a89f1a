#pragma once

#include <QString>
#include <optional>

// The decimal number at the start of a stored number text, as the C
// library's atoi reads it: "007" and "7" give 7, "12A" gives 12, a text
// without leading digits gives 0; nothing when that number does not fit an
// int, which atoi cannot read.
std::optional<int> EnteroInicialSiCabe(const QString& texto);
// The same, 0 for a number that does not fit.
int EnteroInicial(const QString& texto);
