/*
 * Exercises small text helpers: lookup in paired lists, padding of tax identifiers, conversion
 * between number bases, XML and SQL escaping, and the event pump. Most tests run a table of inputs
 * through one function and print the input when a row fails. The padding functions change the
 * string they are given, so those loops build a fresh QString per row and compare it after the
 * call. Tests share nothing but the base-36 alphabet. The DoEvents test needs a QCoreApplication
 * that already exists.
 */
#include "foundation/codigos.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <gtest/gtest.h>

namespace {
// A symbol's position is its digit value, 0 for '0' up to 35 for 'Z', and the length of the text
// is the base. Reordering it changes the results below.
const QString kBase36 = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(TraducirCodigo, BuscaSinDistinguirMayusculasNiEnLasLetrasAcentuadas)
{
    // codigos[i] belongs to valores[i], so both lists must keep the same order and length. ABC and
    // abc match the same search; the first one wins, which gives "tres" and not "otra".
    const QStringList codigos = {QString(), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("ABC"),
                                 QStringLiteral("Ñ"), QStringLiteral("abc")};
    const QStringList valores = {QStringLiteral("vacío"), QStringLiteral("equis"), QStringLiteral("í griega"),
                                 QStringLiteral("tres"), QStringLiteral("eñe"), QStringLiteral("otra")};
    EXPECT_EQ(TraducirCodigo(QStringLiteral("abc"), codigos, valores), QStringLiteral("tres"));
    EXPECT_EQ(TraducirCodigo(QStringLiteral("x"), codigos, valores), QStringLiteral("equis"));
    // An empty search finds nothing, although the list has an empty code at index 0 paired with
    // "vacío".
    EXPECT_EQ(TraducirCodigo(QString(), codigos, valores), QString());
    // Blanks count: the text is not trimmed before it is compared.
    EXPECT_EQ(TraducirCodigo(QStringLiteral("ABC "), codigos, valores), QString());
    EXPECT_EQ(TraducirCodigo(QStringLiteral("ñ"), codigos, valores), QStringLiteral("eñe"));
    EXPECT_EQ(TraducirCodigo(QStringLiteral("Z"), codigos, valores), QString());
    // The other direction: a description as a page shows it, upper-cased,
    // gives its code.
    EXPECT_EQ(TraducirCodigo(QStringLiteral("EQUIS"), valores, codigos), QStringLiteral("X"));
    // Case folding has to reach accented letters too, so a plain ASCII comparison would fail here.
    EXPECT_EQ(TraducirCodigo(QStringLiteral("Í GRIEGA"), valores, codigos), QStringLiteral("Y"));
    EXPECT_EQ(TraducirCodigo(QStringLiteral("EÑE"), valores, codigos), QStringLiteral("Ñ"));
    // Letters that only look alike stay apart.
    EXPECT_EQ(TraducirCodigo(QStringLiteral("ENE"), valores, codigos), QString());
    EXPECT_EQ(TraducirCodigo(QStringLiteral("I GRIEGA"), valores, codigos), QString());
}

TEST(ElementoEnLista, ComparaExactamente)
{
    const QStringList lista = {QStringLiteral("Sujeto Pasivo"), QStringLiteral("Donante")};
    EXPECT_TRUE(ElementoEnLista(lista, QStringLiteral("Donante")));
    EXPECT_FALSE(ElementoEnLista(lista, QStringLiteral("donante")));
    // An empty list does not contain even the empty string.
    EXPECT_FALSE(ElementoEnLista({}, QString()));
}

TEST(PaddingNIFCIF, RellenaLasFormasValidasYDejaLasDemas)
{
    // Zeros go in after the leading letters until the text has nine characters: X123L has five, so
    // four zeros follow the X. The prefix QX stays whole, so QX1234 becomes QX0001234. Lower-case
    // letters, inner blanks, signs, a letter among the digits, a lone digit and ten characters are
    // refused, and a refused text must come back unchanged.
    const std::tuple<const char*, bool, const char*> casos[] = {
        {"1234567L", true, "01234567L"},
        {"X123L", true, "X0000123L"},
        {"QX1234", true, "QX0001234"},
        {"B1234567", true, "B01234567"},
        {"12345678Z", true, "12345678Z"},
        {"12", true, "000000012"},
        {"A1", true, "A00000001"},
        {"QX12345A", true, "QX012345A"},
        {"", false, ""},
        {"1", false, "1"},
        {"AB", false, "AB"},
        {"QX", false, "QX"},
        {"1234567890", false, "1234567890"},
        {"12A45678Z", false, "12A45678Z"},
        {"1234567l", false, "1234567l"},
        {"x123L", false, "x123L"},
        {"QXA234", false, "QXA234"},
        {"1234 67L", false, "1234 67L"},
        {"-1234567", false, "-1234567"},
    };
    for (const auto& [entrada, valido, salida] : casos) {
        QString nif = QString::fromLatin1(entrada);
        EXPECT_EQ(PaddingNIFCIF(nif), valido) << entrada;
        EXPECT_EQ(nif, QLatin1StringView(salida)) << entrada;
    }
}

TEST(Padding, RellenaConCerosPorDelante)
{
    // Empty text stays empty instead of becoming 000, and text longer than the length is not cut.
    const std::tuple<const char*, int, const char*> casos[] = {
        {"7", 3, "007"}, {"", 3, ""}, {"1234", 3, "1234"}, {"123", 3, "123"}, {"A", 2, "0A"},
    };
    for (const auto& [entrada, longitud, salida] : casos) {
        QString texto = QString::fromLatin1(entrada);
        Padding(texto, longitud);
        EXPECT_EQ(texto, QLatin1StringView(salida)) << entrada;
    }
}

TEST(Padding, AnadeElRellenoPorDetras)
{
    // One whole copy of the filler is added per missing character. "ab" lacks two to reach 4, so
    // "xy" is added twice and the result has six characters, more than the length asked for.
    const std::tuple<const char*, const char*, int, const char*> casos[] = {
        {"ab", " ", 5, "ab   "}, {"", " ", 3, "   "}, {"abcdef", " ", 3, "abcdef"},
        {"ab", "xy", 4, "abxyxy"}, {"abc", " ", 3, "abc"},
    };
    for (const auto& [entrada, relleno, longitud, salida] : casos) {
        QString texto = QString::fromLatin1(entrada);
        Padding(texto, QString::fromLatin1(relleno), longitud);
        EXPECT_EQ(texto, QLatin1StringView(salida)) << entrada;
    }
}

TEST(ConvertirBase, EscribeYLeeEnBase36)
{
    // 1295 is 35 * 36 + 35, hence ZZ. Negative numbers are written as 0. The last value is 36^7 -
    // 1, which does not fit in 32 bits.
    const std::pair<long, const char*> casos[] = {
        {35, "Z"}, {36, "10"}, {0, "0"}, {-5, "0"}, {1, "1"}, {1295, "ZZ"}, {78364164095, "ZZZZZZZ"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(ConvertirBaseNumeroCadena(valor, kBase36), QLatin1StringView(texto)) << valor;

    // A character outside the alphabet gives -1, and lower-case a is outside it. Empty text gives
    // 0. ZZZZZZ is 2176782335, past the largest signed 32-bit number, and comes back wrapped to
    // -2118184961.
    const std::pair<const char*, long> lecturas[] = {
        {"10", 36}, {"Z", 35}, {"ZZ", 1295}, {"0000010", 36}, {"", 0}, {"1a", -1}, {"1-", -1},
        {"ZZZZZZ", 2176782335 - 4294967296},
    };
    for (const auto& [texto, valor] : lecturas)
        EXPECT_EQ(ConvertirBaseCadenaNumero(QString::fromLatin1(texto), kBase36), valor) << texto;

    EXPECT_EQ(ConvertirBaseNumeroCadena(5, QStringLiteral("01")), QStringLiteral("101"));
    EXPECT_EQ(ConvertirBaseCadenaNumero(QStringLiteral("101"), QStringLiteral("01")), 5);
    // With an empty alphabet no character can be found, hence -1.
    EXPECT_EQ(ConvertirBaseCadenaNumero(QStringLiteral("1"), QString()), -1);
    // A single symbol gives base 1, where dividing by the base never reaches zero; the result is
    // empty text.
    EXPECT_EQ(ConvertirBaseNumeroCadena(5, QStringLiteral("0")), QString());
}

TEST(XMLEncode, CodificaLasCincoEntidadesUnaVez)
{
    const std::pair<const char*, const char*> casos[] = {
        {"a<b & 'c'", "a&lt;b &amp; &apos;c&apos;"},
        {"\"x\" > y", "&quot;x&quot; &gt; y"},
        {"&lt;", "&amp;lt;"},
        {"", ""},
    };
    for (const auto& [texto, codificado] : casos) {
        EXPECT_EQ(XMLEncode(QString::fromLatin1(texto)), QLatin1StringView(codificado)) << texto;
        EXPECT_EQ(XMLDecode(QString::fromLatin1(codificado)), QLatin1StringView(texto)) << codificado;
    }
    // One call undoes one level. If &amp; were replaced before &lt;, this text would end up as a
    // bare <.
    EXPECT_EQ(XMLDecode(QStringLiteral("&amp;lt;")), QStringLiteral("&lt;"));
    // Numeric references and names outside the five entities pass through untouched.
    EXPECT_EQ(XMLDecode(QStringLiteral("&#65;&nbsp;")), QStringLiteral("&#65;&nbsp;"));
    const QString raro = QStringLiteral("&amp;amp;&'\"<>ñ");
    EXPECT_EQ(XMLDecode(XMLEncode(raro)), raro);
}

TEST(SQLEncode, DoblaApostrofesYQuitaBarras)
{
    EXPECT_EQ(SQLEncode(QStringLiteral("O'Donnell|")), QStringLiteral("O''Donnell"));
    // Each apostrophe is doubled on its own, so a pair that looks escaped already becomes four.
    EXPECT_EQ(SQLEncode(QStringLiteral("''|a|")), QStringLiteral("''''a"));
}

TEST(ConversionesDeTexto, CopianElTexto)
{
    EXPECT_EQ(COleVariant_a_CString(QVariant(QStringLiteral("Año"))), QStringLiteral("Año"));
    EXPECT_EQ(char_a_CString(nullptr), QString());
    // The bytes are read as UTF-8, where c3 b1 is ñ. The hex escape ends before the o because o is
    // not a hex digit.
    const unsigned char bytes[] = "Ni\xc3\xb1o";
    EXPECT_EQ(char_a_CString(bytes), QStringLiteral("Niño"));
}

TEST(Plataforma, UsaLaVarianteActualYUnAleatorioEnRango)
{
    EXPECT_TRUE(Es_Windows_Vista_7_o_Superior());
    const double r = NumeroAleatorio();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
}

TEST(DoEvents, DespachaLoPendienteYVuelve)
{
    int llamadas = 0;
    // A queued call is just posted, so the counter stays at 0 until DoEvents runs the queue.
    // Capturing it by reference is fine because the call is delivered while this test is still
    // running.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&llamadas] { ++llamadas; }, Qt::QueuedConnection);
    DoEvents();
    EXPECT_EQ(llamadas, 1);
    DoEvents(); // nothing waiting: returns at once
    EXPECT_EQ(llamadas, 1);
}
