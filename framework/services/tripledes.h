#pragma once

#include <QByteArray>

// Two-key triple DES (E K1, D K2, E K1) in CBC mode with an all-zero
// initialisation vector and PKCS#5 padding. The single block operation is
// OpenSSL's DES-EDE; padding and chaining are done here because the census
// service expects their exact lenient rules.
class CTripleDes
{
public:
    CTripleDes() = default;
    virtual ~CTripleDes() = default;

    // K1 and K2, 8 bytes each.
    void SetClaves(const QByteArray& clave1, const QByteArray& clave2);

    // The result is the 8-byte initialisation vector followed by the
    // enciphered blocks, the last one always carrying padding.
    bool Cifrar(const QByteArray& entrada);
    // The input starts with the initialisation vector; bytes after the last
    // whole block are ignored. A well-formed padding is removed, a broken one
    // is left in place.
    bool Descifrar(const QByteArray& entrada);

    const QByteArray& Resultado() const { return m_resultado; }

private:
    QByteArray m_clave;  // K1 followed by K2
    QByteArray m_resultado;
};
