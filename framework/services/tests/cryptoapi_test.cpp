#include "services/cryptoapi.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <QByteArray>

namespace {

const QString CLAVE = QStringLiteral("Rb6mTz0yLs4nVx9c");

// The expected text computed by OpenSSL's own DES-EDE-CBC with its PKCS
// padding and a zero vector, wholly apart from our chaining and padding.
QString CifradoOpenSsl(const QByteArray& clave, const QByteArray& claro)
{
    const unsigned char iv[8] = {};
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    QByteArray salida(claro.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    EVP_EncryptInit_ex(ctx, EVP_des_ede_cbc(), nullptr,
                       reinterpret_cast<const unsigned char*>(clave.constData()), iv);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(salida.data()), &n1,
                      reinterpret_cast<const unsigned char*>(claro.constData()), int(claro.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(salida.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    salida.truncate(n1 + n2);
    return QString::fromLatin1(salida.toBase64());
}

TEST(CCryptoAPI, CoincideConDesEdeCbcDeOpenSsl)
{
    CCryptoAPI cripto(CLAVE);
    for (const QString& claro : {QStringLiteral("A"), QStringLiteral("ABCDEFG"), QStringLiteral("ABCDEFGH"),
                                 QStringLiteral("12345678Z"), QStringLiteral("Peña Ñandú, 3º B"),
                                 QString(254, u'x')}) {
        QString cifrado;
        ASSERT_TRUE(cripto.Cifrar(claro, cifrado)) << claro.toStdString();
        EXPECT_EQ(cifrado, CifradoOpenSsl(CLAVE.toLatin1(), claro.toLatin1())) << claro.toStdString();
    }
}

TEST(CCryptoAPI, VectoresFijos)
{
    // Computed once with `openssl enc -des-ede-cbc -iv 0` over the Latin-1 bytes.
    CCryptoAPI cripto(CLAVE);
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("12345678Z"), QStringLiteral("Dl2LurcqiBbwmbcoXmp4dw==")},
        {QStringLiteral("ABCDEFGH"), QStringLiteral("j3KGj2TSDjvW7F7wbbDRzg==")},
        {QStringLiteral("ABCDEFG"), QStringLiteral("xxdpEwU11YA=")},
        {QStringLiteral("Peña Ñandú"), QStringLiteral("sLug7h87Nbd4nWZ3ndephg==")},
    };
    for (const auto& [claro, esperado] : casos) {
        QString cifrado, vuelta;
        EXPECT_TRUE(cripto.Cifrar(claro, cifrado));
        EXPECT_EQ(cifrado, esperado);
        EXPECT_TRUE(cripto.Descifrar(esperado, vuelta));
        EXPECT_EQ(vuelta, claro);
    }
}

TEST(CCryptoAPI, VectorPublicadoDeDes)
{
    // With K1 = K2 triple DES is single DES; the first block under a zero
    // vector is then the published DES answer for "Now is t" under
    // 0123456789ABCDEF: 3FA40E8A984D4815.
    const QByteArray k = QByteArray::fromHex("0123456789abcdef");
    CCryptoAPI cripto(QString::fromLatin1(k + k));
    QString cifrado;
    ASSERT_TRUE(cripto.Cifrar(QStringLiteral("Now is t"), cifrado));
    EXPECT_EQ(QByteArray::fromBase64(cifrado.toLatin1()).left(8).toHex(), QByteArray("3fa40e8a984d4815"));
}

TEST(CCryptoAPI, LongitudesDelCifrado)
{
    CCryptoAPI cripto(CLAVE);
    QString ocho, siete;
    cripto.Cifrar(QStringLiteral("12345678"), ocho);
    cripto.Cifrar(QStringLiteral("1234567"), siete);
    EXPECT_EQ(ocho.size(), 24);   // one data block and one whole padding block
    EXPECT_EQ(siete.size(), 12);  // one block
    QString otra;
    cripto.Cifrar(QStringLiteral("12345678"), otra);
    EXPECT_EQ(otra, ocho);        // fixed vector: same text, same key, same result
}

TEST(CCryptoAPI, IdaYVuelta)
{
    CCryptoAPI cripto(CLAVE);
    for (int n = 1; n <= 40; ++n) {
        QString claro;
        for (int i = 0; i < n; ++i)
            claro.append(QChar(u'A' + (i * 7 + n) % 26));
        QString cifrado, vuelta;
        ASSERT_TRUE(cripto.Cifrar(claro, cifrado));
        ASSERT_TRUE(cripto.Descifrar(cifrado, vuelta));
        EXPECT_EQ(vuelta, claro);
    }
}

TEST(CCryptoAPI, ClaveDeLongitudErronea)
{
    for (const QString& clave : {CLAVE.left(15), CLAVE + u'x', QString()}) {
        CCryptoAPI cripto(clave);
        QString salida = QStringLiteral("previo");
        EXPECT_FALSE(cripto.Cifrar(QStringLiteral("texto"), salida));
        EXPECT_TRUE(salida.isEmpty());
        salida = QStringLiteral("previo");
        EXPECT_FALSE(cripto.Descifrar(QStringLiteral("j3KGj2TSDjvW7F7wbbDRzg=="), salida));
        EXPECT_TRUE(salida.isEmpty());
    }
}

TEST(CCryptoAPI, TextoVacio)
{
    CCryptoAPI cripto(CLAVE);
    QString salida = QStringLiteral("previo");
    EXPECT_TRUE(cripto.Cifrar(QString(), salida));
    EXPECT_TRUE(salida.isEmpty());
    salida = QStringLiteral("previo");
    EXPECT_TRUE(cripto.Descifrar(QString(), salida));
    EXPECT_TRUE(salida.isEmpty());
}

TEST(CCryptoAPI, DescifradoTolerante)
{
    CCryptoAPI cripto(CLAVE);
    QString salida;
    // Line breaks and blanks inside the Base64 text are skipped.
    EXPECT_TRUE(cripto.Descifrar(QStringLiteral("j3KGj2TS\r\nDjvW7F7w bbDRzg=="), salida));
    EXPECT_EQ(salida, QStringLiteral("ABCDEFGH"));

    // Wrong key: padding is not checked strictly, scrambled text comes back.
    CCryptoAPI otra(QStringLiteral("0123456789abcdef"));
    EXPECT_TRUE(otra.Descifrar(QStringLiteral("j3KGj2TSDjvW7F7wbbDRzg=="), salida));
    EXPECT_NE(salida, QStringLiteral("ABCDEFGH"));

    // A last incomplete group with data exceeds the capacity.
    salida = QStringLiteral("previo");
    EXPECT_FALSE(cripto.Descifrar(QStringLiteral("ABCDEF"), salida));
    EXPECT_TRUE(salida.isEmpty());

    // Fewer than 8 bytes hold no cipher block.
    EXPECT_FALSE(cripto.Descifrar(QStringLiteral("QUJD"), salida));
    EXPECT_TRUE(salida.isEmpty());
}

TEST(CCryptoAPI, TextoConCeroSeCorta)
{
    CCryptoAPI cripto(CLAVE);
    QString cifrado, vuelta;
    // Enciphering stops at the zero; deciphering a block holding one cuts there.
    cripto.Cifrar(QStringLiteral("AB") + QChar(0) + QStringLiteral("CD"), cifrado);
    cripto.Descifrar(cifrado, vuelta);
    EXPECT_EQ(vuelta, QStringLiteral("AB"));

    QString conCero;
    const QString claro = QStringLiteral("AB") + QChar(0) + QStringLiteral("CD");
    CTripleDes des;
    des.SetClaves(CLAVE.toLatin1().left(8), CLAVE.toLatin1().mid(8));
    des.Cifrar(claro.toLatin1());
    cripto.Descifrar(QString::fromLatin1(des.Resultado().mid(8).toBase64()), conCero);
    EXPECT_EQ(conCero, QStringLiteral("AB"));
}

TEST(DecodificarBase64, Grupos)
{
    struct Caso { const char* texto; qsizetype capacidad; bool ok; QByteArray bytes; };
    const Caso casos[] = {
        {"QUJD", 3, true, "ABC"},
        {"QUI=", 3, true, "AB"},
        {"QQ==", 3, true, "A"},
        {"QUJDQQ==", 6, true, "ABCA"},
        {"QUJDQ=Q=RUZH", 9, true, "ABC"},  // "=" inside a group spoils it and ends the text
        {"QUJDQUJD", 3, false, {}},         // more than the capacity
        {"Q U\nJ D", 3, true, "ABC"},
        {"", 0, true, ""},
    };
    for (const Caso& c : casos) {
        QByteArray bytes;
        EXPECT_EQ(DecodificarBase64(c.texto, c.capacidad, bytes), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(bytes, c.bytes) << c.texto;
        }
    }
}

} // namespace
