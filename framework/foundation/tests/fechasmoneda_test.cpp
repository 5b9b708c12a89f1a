/*
 * Checks how amounts and dates turn into Spanish text and back. Double2Currency writes an amount
 * as 1.234,56, rounded or truncated, and Currency2Double reads it again; Time2Str and Str2Time do
 * the same for dates as dd/MM/yyyy. Text that is no date gives an invalid QDateTime, and an
 * invalid QDateTime gives empty text. Month names, ages in whole years and removal of separators
 * are covered too.
 */
#include "foundation/fechasmoneda.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <charconv>
#include <string_view>

namespace {

// Midnight in local time, the form in which Str2Time and GetDate are expected to return a day.
QDateTime Fecha(int anio, int mes, int dia)
{
    return QDateTime(QDate(anio, mes, dia), QTime(0, 0));
}

} // namespace

TEST(Double2Currency, FormateaRedondeaYAgrupa)
{
    struct Caso
    {
        double importe;
        int decimales;
        bool miles;
        // True cuts toward minus infinity instead of rounding: -1.239 gives -1,24 and -0.001 gives
        // -0,01, while 1.999 gives 1,99.
        bool truncar;
        const char* esperado;
    };
    // Grouping has to follow rounding, since 999.999 becomes 1000 and gains a separator. The sign
    // is not counted as a digit: -123 gets no point and -123456 gets one. A negative amount that
    // rounds to zero keeps its sign, as in -0,00.
    const Caso casos[] = {
        {1234567.891, 2, true, false, "1.234.567,89"},
        {-1234, 2, true, false, "-1.234,00"},
        {-123, 2, true, false, "-123,00"},
        {999.999, 2, true, false, "1.000,00"},
        {1234.5, 4, true, false, "1.234,5000"},
        {1234.5, 2, true, false, "1.234,50"},
        {1234567, 0, true, false, "1.234.567"},
        {-123456, 0, true, false, "-123.456"},
        {-12, 0, true, false, "-12"},
        {-100000, 0, true, false, "-100.000"},
        {100000, 0, true, false, "100.000"},
        {1000, 2, false, false, "1000,00"},
        {-0.001, 2, true, false, "-0,00"},
        {0.5, 2, true, false, "0,50"},
        {1234.567, 2, true, false, "1.234,57"},
        {1234.567, 2, true, true, "1.234,56"},
        {-1.239, 2, true, true, "-1,24"},
        {1.999, 2, true, true, "1,99"},
        {-0.001, 2, true, true, "-0,01"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(Double2Currency(c.importe, c.decimales, c.miles, c.truncar), QLatin1StringView(c.esperado))
            << c.importe << " " << c.decimales << " " << c.miles << " " << c.truncar;
    }
}

TEST(Double2Currency, TruncarLeeElDecimalQueRepresentaElImporte)
{
    // Each of these is stored a hair below its decimal value.
    const std::pair<double, const char*> casos[] = {
        {1.15, "1,15"},
        {19.99, "19,99"},
        {0.29, "0,29"},
        {2.3 - 0.01, "2,29"},
        {-19.99, "-19,99"},
        {4.35 * 100 / 100, "4,35"},
        {123456789.99, "123.456.789,99"},
        {0.1 + 0.2, "0,30"},
    };
    // Cutting the binary value itself would lose a cent: 1.15 is stored as about
    // 1.1499999999999999 and would give 1,14.
    for (const auto& [importe, esperado] : casos)
        EXPECT_EQ(Double2Currency(importe, 2, true, true), QLatin1StringView(esperado)) << importe;
    EXPECT_EQ(Double2Currency(1.005, 3, true, true), QStringLiteral("1,005"));
    EXPECT_EQ(Double2Currency(1.0049999, 2, true, true), QStringLiteral("1,00"));
}

TEST(Double2Currency, TruncarComoElSueloDecimalDePython)
{
    struct Caso
    {
        // Kept as text so that a failure prints the amount exactly as the table gives it.
        const char* importe;
        int decimales;
        const char* esperado;
    };
    // The rows are included inside the braces, so that file may hold nothing but initialisers in
    // the field order above, separated by commas.
    const Caso casos[] = {
#include "truncado_decimal.inc"
    };
    for (const Caso& c : casos) {
        double importe = 0;
        const std::string_view texto(c.importe);
        // from_chars ignores the locale, so the point is always the decimal sign. Stopping on an
        // error avoids comparing a leftover 0.
        ASSERT_EQ(std::from_chars(texto.data(), texto.data() + texto.size(), importe).ec, std::errc()) << c.importe;
        // Grouping is off here, so swapping the point for a comma is all the expected text needs.
        EXPECT_EQ(Double2Currency(importe, c.decimales, false, true),
                  QString::fromLatin1(c.esperado).replace(u'.', u','))
            << c.importe << " " << c.decimales;
    }
    // Thousands separators on a long amount.
    EXPECT_EQ(Double2Currency(12345678901234.567, 2, true, true), QStringLiteral("12.345.678.901.234,56"));
}

TEST(Currency2Double, LeeElTextoEnEstiloEspanol)
{
    // Points are dropped as thousands separators and the comma marks the decimals, so 12.50 reads
    // as 1250. Leading blanks are skipped, reading stops at the first character that does not
    // belong to the number, and text without a number gives 0.
    const std::pair<const char*, double> casos[] = {
        {"1.234.567,891", 1234567.891},
        {"-0,5", -0.5},
        {"1.234,56", 1234.56},
        {"", 0},
        {"12,5 EUR", 12.5},
        {"12.50", 1250},
        {"  7,25", 7.25},
        {"abc", 0},
        {"-1.234,00", -1234},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_DOUBLE_EQ(Currency2Double(QString::fromLatin1(texto)), esperado) << texto;
}

TEST(Currency2Double, DevuelveLoQueDouble2CurrencyEscribe)
{
    // The round trip holds because these amounts have at most two decimals; further ones would be
    // rounded away on writing.
    for (double importe : {0.0, 0.01, -7.5, 1234567.89, -98765.43})
        EXPECT_DOUBLE_EQ(Currency2Double(Double2Currency(importe, 2, true, false)), importe);
}

TEST(EliminarSeparador, QuitaCadaAparicion)
{
    EXPECT_EQ(EliminarSeparador(QStringLiteral("1#2##3#"), QStringLiteral("#")), QStringLiteral("123"));
    // Matches do not overlap and the result is not searched again: the first two letters go and
    // one is left.
    EXPECT_EQ(EliminarSeparador(QStringLiteral("aaa"), QStringLiteral("aa")), QStringLiteral("a"));
    // An empty separator removes nothing.
    EXPECT_EQ(EliminarSeparador(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

TEST(Str2Time, LeeDiaMesYAnio)
{
    EXPECT_EQ(Str2Time(QStringLiteral("05/11/2012")), Fecha(2012, 11, 5));
    EXPECT_EQ(Str2Time(QStringLiteral("29/02/2012")), Fecha(2012, 2, 29));
    EXPECT_EQ(Str2Time(QStringLiteral("31/12/9999")), Fecha(9999, 12, 31));
    EXPECT_EQ(StrView2Time(QStringLiteral("01/01/2000")), Fecha(2000, 1, 1));
    EXPECT_EQ(Str2Time(QStringLiteral("05/11/2012")).time(), QTime(0, 0));
}

TEST(Str2Time, OtroTextoDaLaFechaNoValida)
{
    // The form is strict: two, two and four digits with slashes, and nothing before or after.
    // Well-formed text can fail as well, when the day does not exist, as 29/02/2013, or the year
    // is as low as 0050.
    const char* const casos[] = {
        "",           "5/11/2012",  "05/1/2012",   "05/11/12",    "31/02/2012",  "29/02/2013",
        "00/01/2012", "01/13/2012", "05-11-2012",  "05/11/2012x", " 5/11/2012",  "ab/cd/efgh",
        "05/11/20 2", "01/01/0050", "+5/11/2012",  "05/11/2012 10:30",
    };
    for (const char* texto : casos) {
        EXPECT_FALSE(Str2Time(QString::fromLatin1(texto)).isValid()) << texto;
        EXPECT_FALSE(StrView2Time(QString::fromLatin1(texto)).isValid()) << texto;
    }
}

TEST(Time2Str, EscribeDdMmAaaa)
{
    EXPECT_EQ(Time2Str(Fecha(2012, 11, 5)), QStringLiteral("05/11/2012"));
    // The time of day is dropped, not rounded: one second before midnight still gives the same
    // day.
    EXPECT_EQ(Time2StrView(QDateTime(QDate(2012, 1, 9), QTime(23, 59, 59))), QStringLiteral("09/01/2012"));
    EXPECT_EQ(Time2Str(QDateTime()), QString());
    EXPECT_EQ(Str2Time(Time2Str(Fecha(1999, 12, 31))), Fecha(1999, 12, 31));
}

TEST(FechaCero, EsUnaFechaValidaDistintaDeLaNula)
{
    // This is the day from which OLE Automation dates count. Because it is valid, isValid() does
    // not detect it; code that treats it as "no date" must compare with FechaCero().
    EXPECT_TRUE(FechaCero().isValid());
    EXPECT_NE(FechaCero(), QDateTime());
    EXPECT_EQ(Time2Str(FechaCero()), QStringLiteral("30/12/1899"));
    EXPECT_EQ(Str2Time(QStringLiteral("30/12/1899")), FechaCero());
}

TEST(GetDate, QuitaLaHora)
{
    EXPECT_EQ(GetDate(QDateTime(QDate(2012, 11, 5), QTime(13, 45, 10))), Fecha(2012, 11, 5));
    EXPECT_FALSE(GetDate(QDateTime()).isValid());
}

TEST(MesNumero, ReconoceLosDoceNombres)
{
    // Case is ignored, but the rest must match exactly: a trailing blank or the spelling Setiembre
    // gives 00, the answer for an unknown name.
    const std::pair<const char*, const char*> casos[] = {
        {"enero", "01"},      {"FEBRERO", "02"}, {"Marzo", "03"},  {"abril", "04"},   {"mayo", "05"},
        {"junio", "06"},      {"julio", "07"},   {"agosto", "08"}, {"septiembre", "09"},
        {"octubre", "10"},    {"noviembre", "11"}, {"DICIEMBRE", "12"},
        {"Setiembre", "00"},  {"", "00"},        {"enero ", "00"},
    };
    for (const auto& [nombre, numero] : casos)
        EXPECT_EQ(MesNumero(QString::fromLatin1(nombre)), QLatin1StringView(numero)) << nombre;
}

TEST(MesCadena, DaElNombreDe01A12)
{
    // The number needs its two digits, so 1 is not January. Unknown numbers give empty text,
    // including the 00 that MesNumero returns for an unknown name.
    const std::pair<const char*, const char*> casos[] = {
        {"01", "ENERO"}, {"09", "SEPTIEMBRE"}, {"12", "DICIEMBRE"},
        {"13", ""},      {"1", ""},            {"00", ""},           {"", ""},
    };
    for (const auto& [numero, nombre] : casos)
        EXPECT_EQ(MesCadena(QString::fromLatin1(numero)), QLatin1StringView(nombre)) << numero;
}

TEST(Edad, CuentaAniosCumplidos)
{
    struct Caso
    {
        QDateTime nacimiento, referencia;
        int edad;
    };
    // The age is the difference in years, less one if the birthday has not come yet in the
    // reference year. From 02/06/2000 to 01/06/1999 that is -1 - 1 = -2. Someone born on 29
    // February turns one on 1 March 2001, not on 28 February.
    const Caso casos[] = {
        {Fecha(1960, 3, 1), Fecha(2020, 2, 28), 59},
        {Fecha(1960, 3, 1), Fecha(2020, 2, 29), 59},
        {Fecha(1960, 3, 1), Fecha(2020, 3, 1), 60},
        {Fecha(2000, 2, 29), Fecha(2001, 2, 28), 0},
        {Fecha(2000, 2, 29), Fecha(2001, 3, 1), 1},
        {Fecha(2000, 6, 1), Fecha(2000, 6, 1), 0},
        {Fecha(2000, 6, 1), Fecha(1999, 6, 1), -1},
        {Fecha(2000, 6, 2), Fecha(1999, 6, 1), -2},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Edad(c.nacimiento, c.referencia), c.edad)
            << qPrintable(Time2Str(c.nacimiento)) << " " << qPrintable(Time2Str(c.referencia));
}
