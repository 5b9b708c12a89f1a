#pragma once

#include <QString>

// Secrets kept in the user database (the proxy password) are stored
// enciphered with AES-256-GCM under a random key kept in the user's own
// configuration folder, readable by the user only; so a copy of the
// database alone does not give the secret away.

// Whether a stored value is in the protected form.
bool EsSecretoProtegido(const QString& guardado);

// The stored form: "{AES}" and the Base64 of nonce, cipher text and tag.
// Empty when it cannot be made, with the reason and what to do in `sError`.
// A key file that is missing or of the wrong size is made anew only when
// `bSinDependientes` says no other stored value was protected with it (for
// a missing one: or the user, told what that means, wants a new key);
// otherwise it is left for the user to restore.
QString ProtegerSecreto(const QString& texto, bool bSinDependientes, QString& sError);

// When the key file is missing, the words that name it to the user ("el
// fichero de la clave de las contraseñas '...'"); empty when it is there.
QString ClaveQueFalta();
// Whether this configuration has had a key: a marker beside it says so
// from the key's creation, or from its first use when an earlier version
// made it. Passwords of any database opened with this configuration may
// then depend on a key that is missing.
bool ClaveCreadaAntes();

// The text in clear; a value stored in clear by an earlier installation
// comes back unchanged. One that cannot be read back (no key, a damaged
// key, a value protected with another key) gives empty text and the reason
// and what to do in `sError`; `sError` is empty otherwise.
QString DesprotegerSecreto(const QString& guardado, QString& sError);

// The length of the stored form of a text of `nBytes` UTF-8 bytes.
qsizetype LongitudProtegida(qsizetype nBytes);
