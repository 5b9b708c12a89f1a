#include "document/identificadores.h"
#include "document/tesaldoc.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

// Each check is compared with a separate implementation of the same public
// rule over many generated codes, valid and not.
namespace {

QRandomGenerator& azar()
{
    static QRandomGenerator generador(20121);
    return generador;
}

QString digitosAlAzar(int n)
{
    QString texto;
    for (int i = 0; i < n; ++i)
        texto += QChar(u'0' + azar().bounded(10));
    return texto;
}

// ---- NIF ---------------------------------------------------------------------------------------

// The DNI letters, by remainder modulo 23, as the Ministry publishes them.
QChar letraDNI(qint64 numero)
{
    static const char* const tabla[23] = {"T", "R", "W", "A", "G", "M", "Y", "F", "P", "D", "X", "B",
                                          "N", "J", "Z", "S", "Q", "V", "H", "L", "C", "K", "E"};
    return QChar::fromLatin1(tabla[numero % 23][0]);
}

TEST(Identificadores, NifNieYEspecialesContraLaTablaDeLetras)
{
    for (int i = 0; i < 3000; ++i) {
        const QString numero = digitosAlAzar(8);
        const QChar correcta = letraDNI(numero.toLongLong());
        EXPECT_TRUE(CTesalDoc::Validar_NIF(numero + correcta)) << qPrintable(numero);
        const QChar otra = letraDNI(numero.toLongLong() + 1 + azar().bounded(22));
        EXPECT_FALSE(CTesalDoc::Validar_NIF(numero + otra));
        EXPECT_FALSE(CTesalDoc::Validar_NIF(numero + correcta.toLower()));
        EXPECT_FALSE(CTesalDoc::Validar_NIF(numero.left(7) + correcta)); // 8 characters

        // Foreigners: X, Y, Z stand for 0, 1, 2 in front of seven digits.
        const QString siete = digitosAlAzar(7);
        for (int n = 0; n < 3; ++n) {
            const QChar inicial = QChar(u"XYZ"[n]);
            const qint64 valor = n * 10000000LL + siete.toLongLong();
            EXPECT_TRUE(CTesalDoc::Validar_NIF(inicial + siete + letraDNI(valor))) << qPrintable(inicial + siete);
        }
        // K, L, M: the seven digits alone.
        const QChar especial = QChar(u"KLM"[i % 3]);
        EXPECT_TRUE(CTesalDoc::Validar_NIF(especial + siete + letraDNI(siete.toLongLong())));
    }

    for (const char* malo : {"", "12345678", "123456789Z", "1234567Z", "A1234567Z", "Q1234567Z", "1234 678Z",
                             "X123456-L", "12345678-", "Ñ2345678Z"})
        EXPECT_FALSE(CTesalDoc::Validar_NIF(QString::fromUtf8(malo))) << malo;
    EXPECT_TRUE(CTesalDoc::Validar_NIF("12345678Z"));
    EXPECT_TRUE(CTesalDoc::Es_Documento_Identificacion_Valido("12345678Z", true));
}

// ---- CIF ---------------------------------------------------------------------------------------

// The published CIF control: the digits in odd places count doubled with
// the digits of the product added up, those in even places as they are.
int controlCIF(const QString& siete)
{
    static const int doblado[10] = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};
    int pares = 0, impares = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = siete.at(i).digitValue();
        (i % 2 == 0 ? impares : pares) += i % 2 == 0 ? doblado[d] : d;
    }
    const int unidades = (pares + impares) % 10;
    return unidades == 0 ? 0 : 10 - unidades;
}

TEST(Identificadores, CifContraElAlgoritmoPublicado)
{
    const QString organizaciones = QStringLiteral("ABCDEFGHJNPQRSUVW");
    const QString conLetra = QStringLiteral("NPQRSW");
    for (int i = 0; i < 4000; ++i) {
        const QChar org = organizaciones.at(i % organizaciones.size());
        const QString siete = digitosAlAzar(7);
        const int control = controlCIF(siete);
        const QString digito = QString::number(control);
        const QString letra = QString(QChar(char16_t(control == 0 ? u'J' : u'A' + control - 1)));
        const bool esDeLetra = conLetra.contains(org);
        EXPECT_EQ(CTesalDoc::Validar_CIF(org + siete + digito), !esDeLetra) << qPrintable(org + siete + digito);
        EXPECT_EQ(CTesalDoc::Validar_CIF(org + siete + letra), esDeLetra) << qPrintable(org + siete + letra);
        const QString otroDigito = QString::number((control + 1 + azar().bounded(9)) % 10);
        EXPECT_FALSE(CTesalDoc::Validar_CIF(org + siete + otroDigito));
        EXPECT_EQ(CTesalDoc::Es_Documento_Identificacion_Valido(org + siete + (esDeLetra ? letra : digito), false),
                  true);
    }
    for (const char* malo : {"", "B1234567", "B12345678A", "I12345674", "K12345674", "b12345674", "B12 45674",
                             "B1234567X"})
        EXPECT_FALSE(CTesalDoc::Validar_CIF(QString::fromLatin1(malo))) << malo;
    EXPECT_TRUE(CTesalDoc::Validar_CIF("A58818501"));
    EXPECT_TRUE(CTesalDoc::Validar_CIF("P2807900B"));
}

TEST(Identificadores, DocumentoDeLaRegionYPersonas)
{
    EXPECT_TRUE(CTesalDoc::Validar_Doc_Identif_QX("QX1234567"));
    for (const char* malo : {"QX123456", "QX12345678", "QY1234567", "qx1234567", "QX12345A7", "1234567QX"})
        EXPECT_FALSE(CTesalDoc::Validar_Doc_Identif_QX(QString::fromLatin1(malo))) << malo;

    for (const char* letra : {"X", "Y", "Z", "K", "L", "M"})
        EXPECT_TRUE(CTesalDoc::Es_letra_NIF_NIE_VALIDA(QString::fromLatin1(letra)));
    for (const char* letra : {"", "A", "x", "XY", "1"})
        EXPECT_FALSE(CTesalDoc::Es_letra_NIF_NIE_VALIDA(QString::fromLatin1(letra)));

    for (const char* persona : {"4", "12345678Z", "X1234567L", "M1234567A"}) {
        EXPECT_TRUE(CTesalDoc::Tratar_como_NIF(QString::fromLatin1(persona)));
        EXPECT_TRUE(CTesalDoc::Tratar_como_NIF(QString::fromLatin1(persona), "nombre", false));
    }
    for (const char* empresa : {"B12345674", "QX1234567", ""}) {
        EXPECT_FALSE(CTesalDoc::Tratar_como_NIF(QString::fromLatin1(empresa)));
        EXPECT_FALSE(CTesalDoc::Tratar_como_NIF(QString::fromLatin1(empresa), "a", "b", "c", "d", true));
    }
}

// ---- Bank account codes ------------------------------------------------------------------------

// The two control digits of a Spanish account code: each weight is 2 to the
// power of its position modulo 11; 11 minus the remainder, with 10 as 1 and
// 11 as 0.
QString controlesCCC(const QString& entidadOficina, const QString& cuenta)
{
    const auto control = [](const QString& digitos) {
        int suma = 0, peso = 1;
        const QString relleno = QString(10 - digitos.size(), u'0') + digitos;
        for (const QChar c : relleno) {
            suma += c.digitValue() * peso;
            peso = peso * 2 % 11;
        }
        const int r = 11 - suma % 11;
        return r == 11 ? 0 : r == 10 ? 1 : r;
    };
    return QString::number(control(entidadOficina)) + QString::number(control(cuenta));
}

TEST(Identificadores, CuentasBancariasContraLaReglaPublicada)
{
    int aceptadas = 0;
    for (int i = 0; i < 4000; ++i) {
        const QString eo = digitosAlAzar(8), cuenta = digitosAlAzar(10);
        const QString buena = eo + controlesCCC(eo, cuenta) + cuenta;
        EXPECT_TRUE(EsCuentaBancariaValida(buena)) << qPrintable(buena);
        // A code typed at random is judged the same way by both.
        const QString cualquiera = digitosAlAzar(20);
        const bool esperado = cualquiera.mid(8, 2) == controlesCCC(cualquiera.left(8), cualquiera.mid(10));
        EXPECT_EQ(EsCuentaBancariaValida(cualquiera), esperado) << qPrintable(cualquiera);
        aceptadas += esperado;
    }
    EXPECT_GT(aceptadas, 10);
    EXPECT_LT(aceptadas, 150); // about one in a hundred

    const QString buena = QStringLiteral("20852066623456789011");
    ASSERT_TRUE(EsCuentaBancariaValida(buena));
    EXPECT_FALSE(EsCuentaBancariaValida(buena.left(19)));
    EXPECT_FALSE(EsCuentaBancariaValida(buena + u'1'));
    // A character that counts as a digit's value by its code is still no digit:
    // ':' would weigh as 10, '0' + 10, and '/' as -1.
    for (const QString& otra : {QStringLiteral("2085206662345678901:"), QStringLiteral("20852066 23456789011"),
                                QStringLiteral("2085A06662345678901l")})
        EXPECT_FALSE(EsCuentaBancariaValida(otra)) << qPrintable(otra);
}

TEST(Identificadores, CuentaConCaracterQuePesaComoDigito)
{
    // ':' counts as 10 by its code; every pair of control digits is tried,
    // so the pair its weights give is among them.
    for (int d = 0; d < 10; ++d) {
        const QString conDos = QStringLiteral("208:2066") + QString::number(d);
        for (int e = 0; e < 10; ++e) {
            const QString codigo = conDos + QString::number(e) + QStringLiteral("3456789011");
            EXPECT_FALSE(EsCuentaBancariaValida(codigo)) << qPrintable(codigo);
        }
    }
}

// ---- Postcodes -----------------------------------------------------------------------------------

TEST(Identificadores, CodigosPostalesDeSuProvincia)
{
    EXPECT_TRUE(CTesalDoc::ValidarCP("08001", "8"));
    EXPECT_TRUE(CTesalDoc::ValidarCP("08001", "08"));
    EXPECT_FALSE(CTesalDoc::ValidarCP("08000", "8"));
    EXPECT_FALSE(CTesalDoc::ValidarCP("28001", "08"));
    for (const char* malo : {"", "0800", "080011", "08 01", "08O01", "080-1", "08a01"})
        EXPECT_FALSE(CTesalDoc::ValidarCP(QString::fromLatin1(malo), "08")) << malo;
    for (int i = 0; i < 3000; ++i) {
        const int provincia = 1 + azar().bounded(52);
        const QString cp = digitosAlAzar(5);
        const bool esperado = cp.left(2).toInt() == provincia && cp.right(3).toInt() != 0;
        const QString codigo = provincia < 10 && i % 2 ? QString::number(provincia)
                                                       : QString::asprintf("%02d", provincia);
        EXPECT_EQ(CTesalDoc::ValidarCP(cp, codigo), esperado) << qPrintable(cp + u' ' + codigo);
        const QString propio = QString::asprintf("%02d", provincia) + digitosAlAzar(3);
        EXPECT_EQ(CTesalDoc::ValidarCP(propio, codigo), !propio.endsWith(QLatin1String("000")));
    }
}

// ---- Receipt numbers -----------------------------------------------------------------------------

// The remainder modulo 7 of a number written in decimal, by long division.
int restoSiete(const QString& cifras)
{
    int resto = 0;
    for (const QChar c : cifras)
        resto = (resto * 10 + c.digitValue()) % 7;
    return resto;
}

// A receipt control: the characters' values 0-35 written one after the other.
QChar controlJustificante(const QString& doce)
{
    const QString alfabeto = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString cifras;
    for (const QChar c : doce)
        cifras += QString::number(alfabeto.indexOf(c));
    const int r = restoSiete(cifras);
    return QChar(u'0' + (r == 0 ? 0 : 7 - r));
}

TEST(Identificadores, NumerosDeJustificanteContraLaDivisionPorSiete)
{
    const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (int i = 0; i < 3000; ++i) {
        // Up to three letters keep the number within 15 digits.
        QString doce = QStringLiteral("601") + digitosAlAzar(9);
        for (int l = azar().bounded(4); l > 0; --l)
            doce[3 + azar().bounded(9)] = letras.at(azar().bounded(26));
        const QChar control = controlJustificante(doce);
        EXPECT_TRUE(EsNumJustificanteValido("601", doce + control)) << qPrintable(doce + control);
        const QChar otro = QChar(u'0' + (control.digitValue() + 1 + azar().bounded(9)) % 10);
        EXPECT_FALSE(EsNumJustificanteValido("601", doce + otro)) << qPrintable(doce + otro);
        EXPECT_FALSE(EsNumJustificanteValido("600", doce + control));
        EXPECT_FALSE(EsNumJustificanteValido("601", doce.left(11) + control));
    }
    // A character outside 0-9A-Z ends the number where digits belong: the rest
    // would no longer count, so such a number is refused.
    const QString corto = QStringLiteral("60100000000");
    for (const QChar ajeno : {QChar(u'a'), QChar(u'-'), QChar(u' '), QChar(u'.')})
        for (int d = 0; d < 10; ++d)
            EXPECT_FALSE(EsNumJustificanteValido("601", corto + ajeno + QChar(u'0' + d)));
    EXPECT_FALSE(EsNumJustificanteValido("601", corto + QStringLiteral("1A")));
}

TEST(Identificadores, SoloDigitos)
{
    EXPECT_TRUE(SonSoloDigitos(QString()));
    EXPECT_TRUE(SonSoloDigitos("0123456789"));
    for (const char* malo : {"3B", " 3", "3.0", "-3", "S/N"})
        EXPECT_FALSE(SonSoloDigitos(QString::fromLatin1(malo))) << malo;
}

} // namespace
