// The rows a new database ships for form 650.
#include "sorvikprueba.h"

#include "foundation/constantes.h"

#include <cmath>
#include <iterator>

namespace {

// The tests read the tariff, error text and payment tables without filling them, so what they
// check is what the base class loads when it is built with true.
class DatosSorvik : public CSorvikTest
{
protected:
    DatosSorvik()
        : CSorvikTest(true)
    {
        doc.NuevosDatos();
    }

    QSqlQuery Consulta(const QString& sql, const QVariantList& valores = {})
    {
        return bd.db().Consultar(sql, valores);
    }

    CSorvik doc;
};

// Date of accrual for all the queries; the ages, and the year quoted in the error message, follow
// from it.
const QString kFecha = QStringLiteral("01/07/2024");

} // namespace

TEST_F(DatosSorvik, LaEscalaEsContinuaYCadaCuotaSaleDeLosTramosAnteriores)
{
    QSqlQuery q = Consulta(QStringLiteral("SELECT RANGOINI, RANGOFIN, VIMPORTE, PORCENTJ FROM PATARIFA "
                                          "WHERE CDMODELO = '650A1' AND CDTARIFA = 'SYD' ORDER BY NUMORDEN"));
    int tramos = 0;
    // Whole cents make the comparisons exact. The end of -1 stands for no band read yet, and the
    // quota starts at 0 because nothing lies below the first band.
    long long finAnterior = -1, cuota = 0; // in cents
    double tipoAnterior = 0;
    long long inicioAnterior = 0;
    while (q.next()) {
        const long long inicio = std::llround(q.value(0).toDouble() * 100);
        const long long fin = std::llround(q.value(1).toDouble() * 100);
        if (tramos > 0) {
            // Bands must meet without a gap or an overlap: each starts one cent above the end of
            // the one before.
            EXPECT_EQ(inicio, finAnterior + 1) << tramos;
            // Adds the tax of the band just left, at that band's own rate and rounded to the cent.
            // A band from 0 to 7.993,45 at 7,65 % leaves 799.346 x 7,65 / 100 = 61.149,969 cents,
            // so the next one starts with 611,50.
            cuota += std::llround((inicio - inicioAnterior) * tipoAnterior / 100);
        }
        EXPECT_EQ(std::llround(q.value(2).toDouble() * 100), cuota) << "tramo " << tramos + 1;
        EXPECT_LT(inicio, fin);
        finAnterior = fin;
        inicioAnterior = inicio;
        tipoAnterior = q.value(3).toDouble();
        ++tramos;
    }
    // The count also catches an empty result, with which the loop would have checked nothing. The
    // two values after it are those of the last band read.
    EXPECT_EQ(tramos, 16);
    EXPECT_EQ(inicioAnterior, 79755508);
    EXPECT_DOUBLE_EQ(tipoAnterior, 34.0);
}

TEST_F(DatosSorvik, LasConsultasLeenLasCifrasDeLaLey)
{
    double inicio, cuota, tipo;
    doc.GetInformacionTarifa(100000, kFecha, inicio, cuota, tipo);
    EXPECT_EQ((QList<double>{inicio, cuota, tipo}), (QList<double>{79880.52, 9166.06, 16.15}));
    // An amount equal to a band's start already belongs to that band.
    doc.GetInformacionTarifa(7993.46, kFecha, inicio, cuota, tipo);
    EXPECT_EQ((QList<double>{inicio, cuota, tipo}), (QList<double>{7993.46, 611.50, 8.50}));
    doc.GetInformacionTarifa(2000000, kFecha, inicio, cuota, tipo);
    EXPECT_EQ((QList<double>{inicio, cuota, tipo}), (QList<double>{797555.08, 199291.40, 34.00}));
    EXPECT_DOUBLE_EQ(doc.GetMinimoTipoMedioGravamen(kFecha), 7.65);

    EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador("II", "Tramo1", kFecha), 1.0);
    EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador("I", "Tramo4", kFecha), 1.2);
    EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador("III", "Tramo2", kFecha), 1.6676);
    EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador("IV", "Tramo3", kFecha), 2.2);

    // At 15 the taxpayer is 6 years short of 21, and each of those years adds 3.990,72 to the base
    // amount, which gives 39.901,19.
    EXPECT_DOUBLE_EQ(doc.GetReduccionParentesco("I", "01/07/2009", kFecha), 15956.87 + 6 * 3990.72);
    // At 10 the sum would be 15.956,87 + 11 x 3.990,72 = 59.854,79, so the cap applies.
    EXPECT_DOUBLE_EQ(doc.GetReduccionParentesco("I", "01/07/2014", kFecha), 47858.59);
    EXPECT_DOUBLE_EQ(doc.GetReduccionParentesco("II", "01/07/1960", kFecha), 15956.87);
    EXPECT_DOUBLE_EQ(doc.GetReduccionParentesco("III", "01/07/1960", kFecha), 7993.46);
    EXPECT_DOUBLE_EQ(doc.GetReduccionParentesco("IV", "01/07/1960", kFecha), 0);
    EXPECT_DOUBLE_EQ(doc.GetReduccionMinusvalia(true, 1, kFecha), 47858.59);
    EXPECT_DOUBLE_EQ(doc.GetReduccionMinusvalia(true, 2, kFecha), 150253.03);

    // No bonus is shipped; nothing the liquidation of a taxpayer of group I
    // in the first bracket reads is missing.
    QStringList porcentajes;
    // The query succeeds even when it finds no bonus; the empty list is what tells that there is
    // none.
    EXPECT_TRUE(doc.GetBonificacion(kFecha, porcentajes, "I", ""));
    EXPECT_TRUE(porcentajes.isEmpty());
    // Box 1 below repeats this tax number, which ties the taxpayer's group and wealth bracket to
    // the declaration.
    Interviniente("000000001", doc.GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, "12345678Z", "GARCIA#LOPEZ#ANA",
                  {{"CDGRUPO", "I"}, {"DEPATRIMON", "Tramo1"}});
    doc.SetCasilla(1, 0, "12345678Z");
    doc.SetCasilla(15, 0, "87654321X");
    doc.SetCasilla(45, 0, "100.000,00");
    doc.SetCasilla(108, 0, "S");
    doc.SetCasilla(27, 0, kFecha);
    // The highest amount box 41 accepts for 2024; one cent more is rejected further down.
    doc.SetCasilla(41, 0, "122.606,47");
    // Its liquidation by hand: band 11, 9.166,06 at 79.880,52 and 16,15 %
    // of the 20.119,48 above, at the coefficient 1,0000.
    for (const auto& [n, s] : {std::pair{78, "79.880,52"}, {79, "9.166,06"}, {80, "20.119,48"}, {81, "16,15"},
                               {82, "3.249,29"}, {46, "12.415,35"}, {47, "1,0000"}, {48, "12.415,35"},
                               {55, "12.415,35"}, {57, "12.415,35"}, {61, "12.415,35"}})
        doc.SetCasilla(n, 0, QString::fromLatin1(s));
    // The amounts above must agree to the cent: 20.119,48 at 16,15 % is 3.249,296, cut to 3.249,29
    // and not rounded up, and with 9.166,06 it makes 12.415,35.
    QList<CTesalDoc::stError> errores;
    doc.Validar(errores);
    EXPECT_TRUE(errores.isEmpty()) << qPrintable(errores.value(0).sTexto);
    doc.SetCasilla(41, 0, "122.606,48");
    doc.Validar(errores);
    // A fatal check, because the next line reads the first error.
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores[0].sTexto.contains(QStringLiteral("en 2024: 122.606 euros"))) << qPrintable(errores[0].sTexto);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(DatosSorvik, TextosDeErrorYCasillasDelModelo)
{
    // How many of the placeholders "%1", "%2", ... each code's text takes.
    const int kMarcas[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 3, 1, 0, 0, 3, 6, 4, 0, 1, 1};
    for (int n = 1; n <= int(std::size(kMarcas)); ++n) {
        // The number is padded to five digits, so 10 gives 650A100010.
        const QString codigo = QStringLiteral("650A1%1").arg(n, 5, 10, QLatin1Char('0'));
        QSqlQuery q = Consulta(QStringLiteral("SELECT DEERRSIS, CDTIPERR FROM PAERRSIS WHERE CDERRSIS = ?"), {codigo});
        ASSERT_TRUE(q.next()) << qPrintable(codigo);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("1")) << qPrintable(codigo);
        const QString texto = q.value(0).toString();
        // A text must hold its placeholders from %1 up to its count and none beyond. Code 10 takes
        // two, so %1 and %2 have to be there and %3 to %7 must not. Seven is one more than the
        // largest count in the table.
        for (int m = 1; m <= 7; ++m)
            EXPECT_EQ(texto.contains(u'%' + QString::number(m)), m <= kMarcas[n - 1]) << qPrintable(codigo) << m;
    }
    QSqlQuery q = Consulta(QStringLiteral("SELECT count(*), count(DISTINCT DETIPOPAG), min(DETIPOPAG) FROM PADEMOTIPA "
                                          "WHERE CDMODELO = '650A1'"));
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toInt(), 23);
    // A single distinct value whose minimum is 1 means that every non-null DETIPOPAG of the form
    // is 1.
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("1"));
}
