/*
 * Turns texts into the Base64 form of enciphered blocks and back. The constructor splits the key
 * and hands it to the engine; Cifrar and Descifrar refuse to work unless that happened. The
 * engine's data starts with an 8-byte vector, which Cifrar cuts off and Descifrar puts back as
 * zeros, so both must agree on it.
 */
#include "services/cryptoapi.h"

#include "foundation/progreso.h"

namespace {

constexpr int TAM_BLOQUE = 8;

bool EsAlfabetoBase64(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || c == '+' || c == '/';
}

// Expects a character of the alphabet or "=". The latter ends up as 63, which does no harm because
// the bits it fills belong to bytes that are not stored.
int ValorBase64(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    return c == '+' ? 62 : 63;
}

// The text's bytes up to its first zero byte.
QByteArray HastaCero(const QByteArray& bytes)
{
    const qsizetype cero = bytes.indexOf('\0');
    return cero < 0 ? bytes : bytes.left(cero);
}

} // namespace

bool DecodificarBase64(const QByteArray& texto, qsizetype capacidad, QByteArray& bytes)
{
    // The added signs guarantee a closing group: "QUJD" decodes to 3 bytes, and the "====" after
    // it then ends the loop with none.
    const QByteArray trabajo = texto + "====";
    qsizetype pos = 0;
    bytes.clear();

    for (;;) {
        char grupo[4];
        for (char& c : grupo) {
            while (pos < trabajo.size() && !EsAlfabetoBase64(trabajo[pos]) && trabajo[pos] != '=')
                ++pos;
            c = pos < trabajo.size() ? trabajo[pos++] : '=';
            AnimarBarra();
        }
        AnimarBarra();

        // "=" may only close a group: one gives 2 bytes, two give 1, more
        // give none, and one followed by data spoils the group.
        int iguales = 0;
        bool bRoto = false;
        for (char c : grupo) {
            if (c == '=')
                ++iguales;
            else if (iguales > 0)
                bRoto = true;
        }
        const int n = bRoto || iguales > 2 ? 0 : 3 - iguales;
        if (bytes.size() + n > capacidad)
            return false;

        // Four 6-bit values make 24 bits, taken out from the top byte down: "QUI=" has n = 2 and
        // gives the bytes 0x41 and 0x42.
        const quint32 valor = (quint32(ValorBase64(grupo[0])) << 18) | (quint32(ValorBase64(grupo[1])) << 12)
            | (quint32(ValorBase64(grupo[2])) << 6) | quint32(ValorBase64(grupo[3]));
        for (int i = 0; i < n; ++i)
            bytes.append(static_cast<char>((valor >> (16 - 8 * i)) & 0xFF));
        if (n < 3)
            return true;
    }
}

CCryptoAPI::CCryptoAPI(const QString& clave)
{
    if (clave.size() == 2 * TAM_BLOQUE) {
        const QByteArray bytes = clave.toLatin1();
        m_motor.SetClaves(bytes.left(TAM_BLOQUE), bytes.mid(TAM_BLOQUE));
        m_bClaveValida = true;
    }
}

bool CCryptoAPI::Cifrar(const QString& texto, QString& cifrado)
{
    cifrado.clear();
    if (!m_bClaveValida)
        return false;
    const QByteArray claro = HastaCero(texto.toLatin1());
    // An empty text stays empty, with no block of padding; Descifrar mirrors this.
    if (claro.isEmpty())
        return true;
    if (!m_motor.Cifrar(claro))
        return false;

    // The initialisation vector is never part of the text.
    const QByteArray bloques = m_motor.Resultado().mid(TAM_BLOQUE);
    for (qsizetype i = 0; i < bloques.size() / 3; ++i)
        AnimarBarra();
    cifrado = QString::fromLatin1(bloques.toBase64());
    return true;
}

bool CCryptoAPI::Descifrar(const QString& cifrado, QString& texto)
{
    texto.clear();
    if (!m_bClaveValida)
        return false;
    if (cifrado.isEmpty())
        return true;

    QByteArray bloques;
    // Four characters give at most 3 bytes, so 12 characters allow 9, enough for one 8-byte block.
    if (!DecodificarBase64(cifrado.toLatin1(), 3 * (cifrado.size() / 4), bloques))
        return false;
    // Fewer than 8 bytes hold no cipher block, hence no text.
    if (bloques.size() < TAM_BLOQUE)
        return false;
    if (!m_motor.Descifrar(QByteArray(TAM_BLOQUE, '\0') + bloques))
        return false;
    texto = QString::fromLatin1(HastaCero(m_motor.Resultado()));
    return true;
}
