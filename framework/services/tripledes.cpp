/*
 * Enciphers and deciphers byte arrays by chaining single 8-byte blocks that OpenSSL transforms one
 * at a time. SetClaves must come first, as both directions build their block cipher from the
 * stored key. Each call replaces the stored result, and a failed block empties it and returns
 * false.
 */
#include "services/tripledes.h"

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int TAM_BLOQUE = 8;

// DES-EDE over whole 8-byte blocks, each block on its own (no chaining, no
// padding): E(K1, D(K2, E(K1, x))) when enciphering, the inverse otherwise.
class CBloqueDesEde
{
public:
    CBloqueDesEde(const QByteArray& clave, bool cifrar)
        : m_ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free)
    {
        // A missing context, a key that is not 16 bytes or a refused setting leaves the flag
        // false, and Procesar then fails. OpenSSL's own padding must be off: when deciphering it
        // would hold back the first block, giving n = 0 instead of 8.
        m_bValido = m_ctx && clave.size() == 2 * TAM_BLOQUE
            && EVP_CipherInit_ex(m_ctx.get(), EVP_des_ede_ecb(), nullptr,
                                 reinterpret_cast<const unsigned char*>(clave.constData()),
                                 nullptr, cifrar ? 1 : 0) == 1
            && EVP_CIPHER_CTX_set_padding(m_ctx.get(), 0) == 1;
    }

    bool Procesar(const char* entrada, char* salida)
    {
        int n = 0;
        return m_bValido
            && EVP_CipherUpdate(m_ctx.get(), reinterpret_cast<unsigned char*>(salida), &n,
                                reinterpret_cast<const unsigned char*>(entrada), TAM_BLOQUE) == 1
            && n == TAM_BLOQUE;
    }

private:
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> m_ctx;
    bool m_bValido = false;
};

} // namespace

void CTripleDes::SetClaves(const QByteArray& clave1, const QByteArray& clave2)
{
    m_clave = clave1 + clave2;
}

bool CTripleDes::Cifrar(const QByteArray& entrada)
{
    CBloqueDesEde des(m_clave, true);
    // There is one block more than the whole ones, so 13 bytes give 2 blocks and 8 bytes also give
    // 2. The result has a further 8 zero bytes in front, the initialisation vector, which serves
    // as the previous block when b is 0.
    const qsizetype bloques = entrada.size() / TAM_BLOQUE + 1;
    m_resultado = QByteArray(TAM_BLOQUE * (bloques + 1), '\0');

    for (qsizetype b = 0; b < bloques; ++b) {
        // The last block is completed with PKCS#5 padding: r data bytes and
        // 8 - r bytes of value 8 - r (a whole block of 8s when r is 0).
        QByteArray bloque = entrada.mid(b * TAM_BLOQUE, TAM_BLOQUE);
        const char relleno = static_cast<char>(TAM_BLOQUE - bloque.size());
        bloque.append(TAM_BLOQUE - bloque.size(), relleno);

        const char* anterior = m_resultado.constData() + b * TAM_BLOQUE;
        for (int i = 0; i < TAM_BLOQUE; ++i)
            bloque[i] = static_cast<char>(bloque[i] ^ anterior[i]);
        if (!des.Procesar(bloque.constData(), m_resultado.data() + (b + 1) * TAM_BLOQUE)) {
            m_resultado.clear();
            return false;
        }
    }
    return true;
}

bool CTripleDes::Descifrar(const QByteArray& entrada)
{
    CBloqueDesEde des(m_clave, false);
    // The first block is the vector, so 24 bytes give 2 blocks to decipher. An empty input gives
    // -1, which qMax turns into an empty result, and the call returns true.
    const qsizetype bloques = entrada.size() / TAM_BLOQUE - 1;
    m_resultado = QByteArray(TAM_BLOQUE * qMax<qsizetype>(bloques, 0), '\0');

    for (qsizetype b = 0; b < bloques; ++b) {
        char* salida = m_resultado.data() + b * TAM_BLOQUE;
        if (!des.Procesar(entrada.constData() + (b + 1) * TAM_BLOQUE, salida)) {
            m_resultado.clear();
            return false;
        }
        const char* anterior = entrada.constData() + b * TAM_BLOQUE;
        for (int i = 0; i < TAM_BLOQUE; ++i)
            salida[i] = static_cast<char>(salida[i] ^ anterior[i]);
    }

    // Padding is removed only when it is well formed; anything else stays.
    if (!m_resultado.isEmpty()) {
        const int h = static_cast<unsigned char>(m_resultado.back());
        if (h >= 1 && h <= TAM_BLOQUE) {
            bool bCorrecto = true;
            // Starts at 2 because the last byte is h itself. An ending of 5 3 3 3 loses three
            // bytes, while 5 4 3 3 stays whole.
            for (int i = 2; i <= h; ++i)
                bCorrecto = bCorrecto && static_cast<unsigned char>(m_resultado[m_resultado.size() - i]) == h;
            if (bCorrecto)
                m_resultado.chop(h);
        }
    }
    return true;
}
