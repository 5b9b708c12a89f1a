#pragma once

#include "services/tripledes.h"

#include <QString>

// Field cipher of the census texts: two-key triple DES in CBC mode with a
// zero initialisation vector and PKCS#5 padding, the enciphered bytes (without
// the vector) as one line of standard Base64. Texts are taken as their
// single-byte (Latin-1) values and end at their first zero character.
// The key has exactly 16 characters: the first 8 are K1, the last 8 K2; with
// any other length both operations fail. Failures empty the output.
class CCryptoAPI
{
public:
    explicit CCryptoAPI(const QString& clave);
    virtual ~CCryptoAPI() = default;

    bool Cifrar(const QString& texto, QString& cifrado);
    // Lenient about the Base64 text (characters outside the alphabet are
    // skipped) and about the padding (a broken one is kept); fails when the
    // text does not decode into at least one cipher block.
    bool Descifrar(const QString& cifrado, QString& texto);

private:
    bool m_bClaveValida = false;
    CTripleDes m_motor;
};

// The Base64 text read group by group: characters that are neither in the
// alphabet nor "=" are skipped, and the first group giving fewer than 3 bytes
// ends the text. False when the bytes would exceed `capacidad`.
bool DecodificarBase64(const QByteArray& texto, qsizetype capacidad, QByteArray& bytes);
