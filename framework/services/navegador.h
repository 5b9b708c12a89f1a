#pragma once

#include <QString>

// Opens a web address in the user's browser. Only absolute http and https
// addresses with a host are handed to the desktop; anything else (file:,
// javascript:, other schemes, a bare path or an empty text) would start
// whatever program the desktop ties to it, so it is refused. When the
// address is refused or the desktop cannot open it, the user is told with
// message 1040 and the error icon. Returns whether the address was opened.
bool AbrirEnNavegador(const QString& direccion);

// The same for the address held in a system parameter of the host's
// database (an absent parameter is an empty address).
bool AbrirParametroEnNavegador(const QString& clave);
