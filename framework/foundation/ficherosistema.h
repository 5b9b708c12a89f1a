#pragma once

#include <QString>

// Puts the complete file `sTemporal` at `sDestino` in one step that never
// replaces a file: when one is there already (another instance or program
// put it there meanwhile) nothing moves. 0 when done, else the errno of the
// failure, EEXIST when `sDestino` exists; `sTemporal` then stays for the
// caller to remove.
int ColocarSinReemplazar(const QString& sTemporal, const QString& sDestino);

// Why a file operation of the system failed, for the user, in Spanish and
// in lower case to follow a colon: "no queda espacio en el disco".
QString CausaErrorSistema(int nErrno);
