#pragma once

#include <QString>

// Secrets kept in the user database (the proxy password) are stored
// enciphered with AES-256-GCM under a random key kept in the user's own
// configuration folder, readable by the user only; so a copy of the
// database alone does not give the secret away.

// The stored form: "{AES}" and the Base64 of nonce, cipher text and tag.
// Empty when no key can be kept.
QString ProtegerSecreto(const QString& texto);

// The text in clear; a value stored in clear by an earlier installation
// comes back unchanged, one that does not decipher with this user's key as
// empty text.
QString DesprotegerSecreto(const QString& guardado);

// The length of the stored form of a text of `nBytes` UTF-8 bytes.
qsizetype LongitudProtegida(qsizetype nBytes);
