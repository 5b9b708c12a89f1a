#pragma once

#include <QString>
#include <span>

// One annex table of a declaration whose rows name the taxpayer they belong
// to, and the line that stands for it in a message.
struct CAnexoInterviniente
{
    const char* szTabla;   // fixed table name
    const char* szColumna; // the column holding the taxpayer's NIF
    const char* szLinea;
    // Only the last characters of the column hold the NIF; 0: all of it.
    int nUltimos = 0;
};

// The lines of the annexes, in list order, in which a row of the declaration
// (read in NUMORDEN order) names the NIF; each line ends with a line break.
// An annex that cannot be read is shown to the user and passed over, or,
// with `bIlegibleNombra`, listed as if it named the NIF.
QString AnexosConInterviniente(const QString& sCodDeclar, const QString& sNif,
                               std::span<const CAnexoInterviniente> anexos, bool bIlegibleNombra = false);
