// Rates of the abbreviated expressions, bonuses and exemptions.
#include "dorsenprueba.h"

namespace {

// Fixture of the rate tests: a test puts its own rows into the rate and code tables and then asks
// the fixture's document about them. A case with no matching row therefore shows the answer for
// missing data.
class TarifasDorsen : public CDorsenTest
{
protected:
    // Asks the document for the rate of an expression at a base and date. The base goes through as
    // the raw double, so any rounding seen in a result is done by the document.
    double Tipo(const char* expresion, double base, const char* fecha = "05/03/2024")
    {
        return doc.GetTipoExpAbreviada(QLatin1String(expresion), QLatin1String(fecha), base, QString());
    }
};

TEST_F(TarifasDorsen, ElTipoDeUnaEscalaSaleDelTramoDeLaBase)
{
    // In a row the numbers are percentage, fixed amount and the two ends of the band. Where there
    // is a fixed amount the rate comes from it and the percentage is ignored: 9.0 does not show up
    // in any expected value of AU0.
    Tarifas({
        // A fixed amount per band, and a band with a percentage only.
        {"AU0", "ESCALA", 9.0, 120.0, 0.0, 10000.0},
        {"AU0", "ESCALA", 1.5, 0.0, 10000.01, 1e9},
        {"AR0", "ESCALA", 0.0, 30.0, 0.0, 1e9},
    });
    // Rate = amount / base * 100, so 120 over 6000 gives 2.0. For 10000.004 the band is found with
    // the rounded base, but the division uses the raw one: 1.19999952 and not 1.2, a gap the 1e-9
    // tolerance tells apart. A base of 0 gives 0.0 instead of a division by zero.
    const struct {
        const char* sExpresion;
        double dBase;
        double dTipo;
    } casos[] = {
        {"AU0", 6000, 2.0},
        // The base is compared as a number: 900 lies below 10000.
        {"AU0", 900, 120.0 / 900 * 100},
        // Rounded to cents it falls in the first band.
        {"AU0", 10000.004, 120.0 / 10000.004 * 100},
        {"AU0", 20000, 1.5},
        {"AR0", 0, 0.0},
        {"AR0", 3000, 1.0},
    };
    for (const auto& caso : casos)
        EXPECT_NEAR(Tipo(caso.sExpresion, caso.dBase), caso.dTipo, 1e-9) << caso.sExpresion << " " << caso.dBase;
}

TEST_F(TarifasDorsen, ElTipoDeOtraExpresionEsElDeOrdenUnoEnVigor)
{
    // The seventh value is the order. AJG has two rows and the one of order 1 must win, so 9.0 may
    // not appear.
    Tarifas({
        {"AJG", "PORCENTAJE", 0.5, {}, {}, {}, 1},
        {"AJG", "PORCENTAJE", 9.0, {}, {}, {}, 2},
        {"OLD", "PORCENTAJE", 1.0, {}, {}, {}, 1, "2000-01-01 00:00:00", "2010-12-31 00:00:00"},
    });
    EXPECT_EQ(Tipo("AJG", 1000), 0.5);
    // The date is bound as a date: from 2030 on it still finds its rows.
    EXPECT_EQ(Tipo("AJG", 1000, "01/06/2031"), 0.5);
    // On the default date, 05/03/2024, the row of OLD has been out of force since the end of 2010,
    // and the rate is 0.0.
    EXPECT_EQ(Tipo("OLD", 1000), 0.0);
    // The last day of the validity still counts.
    EXPECT_EQ(Tipo("OLD", 1000, "31/12/2010"), 1.0);
    // An expression without rows also gives 0.0, the same answer as one out of force.
    EXPECT_EQ(Tipo("NIN", 1000), 0.0);
}

TEST_F(TarifasDorsen, FueraDeVigorNoHayTipoBonificacionNiExencion)
{
    // These rows start in 2025, while the rate is asked for on 05/03/2024.
    Tarifas({{"AJG", "PORCENTAJE", 0.5, {}, {}, {}, 1, "2025-01-01 00:00:00"},
             {"B10", "PORCENTAJE", 50.0, 0.0, {}, {}, 1, "2025-01-01 00:00:00"}});
    Fila(QStringLiteral("PAEXENCIONES"), {"MODELO", "EXPRABRVDA", "CDEXENCION", "FEDESDE", "FEHASTA"},
         {QStringLiteral("601A1"), QStringLiteral("AJG"), QStringLiteral("19"), QStringLiteral("2025-01-01 00:00:00"),
          QStringLiteral("2099-12-31 00:00:00")});
    // B11 is tied to AJG as a bonus but gets no rate row, so BonifAutomatica has no percentage to
    // offer.
    Bonificacion(QStringLiteral("B11"), QStringLiteral("AUTOMATICA"), QStringLiteral("AJG"));
    Nueva();
    Casillas({{37, "AJG"}});
    // The last two start with text so that the check below can see Exenta empty them when it
    // answers false.
    QString codigo, descripcion, exencion = "x", condicion = "y";
    EXPECT_EQ(Tipo("AJG", 1000), 0.0);
    EXPECT_FALSE(doc.BonifAutomatica(codigo, descripcion));
    EXPECT_FALSE(doc.Exenta(QString(), QStringLiteral("05/03/2024"), exencion, condicion));
    EXPECT_EQ(exencion + condicion, QString());
    // With a date in 2025 the same row is in force, and its code comes back in the output
    // argument.
    EXPECT_TRUE(doc.Exenta(QStringLiteral("otra"), QStringLiteral("05/03/2025"), exencion, condicion));
    EXPECT_EQ(exencion, QStringLiteral("19"));
}

TEST_F(TarifasDorsen, LaBonificacionAutomaticaEsLaDeLaExpresion)
{
    Tarifas({{"B11", "PORCENTAJE", 20.0}});
    Bonificacion(QStringLiteral("B11"), QStringLiteral("AUTOMATICA"), QStringLiteral("AJG"));
    Concepto(QStringLiteral("BON"), QStringLiteral("601"), QStringLiteral("B13"), QString(), QStringLiteral("SDE"));
    Nueva();
    // A code of another family without description: it stands alone.
    doc.m_BonObservCodigo[QStringLiteral("OTR")] = QStringLiteral("B77");
    // SDE shows that the code may come back filled although the answer is false: B13 has no rate
    // row. Callers have to go by the result and not by whether the code is empty.
    const struct {
        const char* sExpresion;
        bool bHay;
        const char* sCodigo;
        const char* sDescripcion;
    } casos[] = {
        {"", false, "", ""},
        {"AJG", true, "B11", "AUTOMATICA"},
        {"OTR", true, "B77", ""},
        {"SDE", false, "B13", ""},
        {"NIN", false, "", ""},
    };
    for (const auto& caso : casos) {
        Casillas({{37, caso.sExpresion}});
        // Declared inside the loop, so an expected empty text cannot be confused with one left
        // from the case before.
        QString codigo, descripcion;
        EXPECT_EQ(doc.BonifAutomatica(codigo, descripcion), caso.bHay) << caso.sExpresion;
        EXPECT_EQ(QStringList({codigo, descripcion}), QStringList({caso.sCodigo, caso.sDescripcion}))
            << caso.sExpresion;
    }
}

TEST_F(TarifasDorsen, LaBonificacionDebeServirParaLaExpresion)
{
    Tarifas({{"B10", "PORCENTAJE", 50.0}, {"B20", "PORCENTAJE", 50.0}});
    // Ties B20 to AU0 alone; B10 gets no such tie in this test.
    Bonificacion(QStringLiteral("B20"), QStringLiteral("SOLO AU0"), QStringLiteral("AU0"));
    Nueva();
    // With neither a bonus nor an expression chosen there is nothing to contradict, and the answer
    // is true.
    EXPECT_TRUE(doc.ExprAbrvBonifCompatible());
    Casillas({{37, "AJG"}});
    doc.m_CodBonificacion = QStringLiteral("B10");
    EXPECT_TRUE(doc.ExprAbrvBonifCompatible());
    doc.m_CodBonificacion = QStringLiteral("B20");
    EXPECT_FALSE(doc.ExprAbrvBonifCompatible());
    Casillas({{37, "AU0"}});
    EXPECT_TRUE(doc.ExprAbrvBonifCompatible());
}

TEST_F(TarifasDorsen, AplicarUnaBonificacionRechazada)
{
    Tarifas({{"B10", "PORCENTAJE", 95.0, 0.0}});
    // B30 exists as a bonus for any expression but has no rate row, which is what gets it refused
    // further down.
    Bonificacion(QStringLiteral("B30"), QStringLiteral("OTRA"), QStringLiteral("***"));
    Nueva();
    Casillas({{1, "11111111H"}});
    // A main home, wholly transferred: B10 is granted while this row exists and refused once it is
    // deleted.
    Bien(QStringLiteral("FUBIEURB"), 1, {{"CDTIPBIE", "VH"}, {"CDVIVHAB", "S"}, {"DEVALDEC", 1000}, {"CDPORTRA", 100}});
    ASSERT_TRUE(doc.AplicaBonificacion(QStringLiteral("B10"), QStringLiteral("VIVIENDA HABITUAL")));
    EXPECT_EQ(QStringList({Casilla(996), Casilla(998), Casilla(58)}),
              QStringList({"B10", "VIVIENDA HABITUAL", "95,00"}));

    // Another code refused (no percentage in force) leaves the bonus there.
    EXPECT_FALSE(doc.AplicaBonificacion(QStringLiteral("B30"), QStringLiteral("OTRA")));
    EXPECT_EQ(QStringList({Casilla(996), Casilla(998), Casilla(58), doc.m_CodBonificacion}),
              QStringList({"B10", "VIVIENDA HABITUAL", "95,00", "B10"}));

    // The same code refused is removed.
    Sql(QStringLiteral("DELETE FROM FUBIEURB"));
    EXPECT_FALSE(doc.AplicaBonificacion(QStringLiteral("B10"), QStringLiteral("VIVIENDA HABITUAL")));
    EXPECT_EQ(QStringList({Casilla(996), Casilla(998), Casilla(58), doc.m_CodBonificacion, doc.m_DescBonificacion}),
              QStringList({"", "", "", "", ""}));
}

TEST_F(TarifasDorsen, ElValorDeLosInmueblesEsElDeLosBienesEnteros)
{
    Nueva();
    // The declared value belongs to the share transferred, so the whole is 50000 / 50 * 100 =
    // 100000.
    Bien(QStringLiteral("FUBIEURB"), 1, {{"CDTIPBIE", "VH"}, {"CDVIVHAB", "S"}, {"DEVALDEC", 50000}, {"CDPORTRA", 50}});
    bool habitual = false;
    // Starting at -1 proves that the call writes the counters, zeros included.
    int viviendas = -1, garajes = -1, trasteros = -1, otros = -1;
    EXPECT_EQ(doc.ValorInmuebles(habitual, viviendas, garajes, trasteros, otros), 100000.0);
    EXPECT_TRUE(habitual);
    EXPECT_EQ(QList<int>({viviendas, garajes, trasteros, otros}), QList<int>({1, 0, 0, 0}));

    // A row without a share transferred counts by kind and adds no value.
    Bien(QStringLiteral("FUBIEURB"), 2, {{"CDTIPBIE", "PG"}, {"DEVALDEC", 9000}, {"CDPORTRA", 0}});
    Bien(QStringLiteral("FUBIEURB"), 3, {{"CDTIPBIE", "CT"}, {"DEVALDEC", 1000}, {"CDPORTRA", 100}});
    Bien(QStringLiteral("FUBIEURB"), 4, {{"CDTIPBIE", "LO"}, {"DEVALDEC", 1000}, {"CDPORTRA", 100}});
    // 100000 from the first row, nothing from the one with share 0, and 1000 from each of the
    // other two. The home count stays at 1, so a second call counts afresh instead of adding to
    // the old values.
    EXPECT_EQ(doc.ValorInmuebles(habitual, viviendas, garajes, trasteros, otros), 102000.0);
    EXPECT_EQ(QList<int>({viviendas, garajes, trasteros, otros}), QList<int>({1, 1, 1, 1}));
}

TEST_F(TarifasDorsen, ElFundamentoDebeEstarEnVigor)
{
    Nueva();
    // The validity ends on 05/03/2024, and the checks below sit on both sides of that day.
    Fila(QStringLiteral("PA_FUNDAMENTOS"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "ITBAJA", "FEDESDE", "FEHASTA"},
         {QStringLiteral("FEX"), QStringLiteral("601"), QStringLiteral("19"), QStringLiteral("EXENTO"),
          QStringLiteral("N"), QStringLiteral("2000-01-01 00:00:00"), QStringLiteral("2024-03-05 00:00:00")});
    QString fundamento;
    // Box 51 is still empty, so there is no legal ground to look up.
    EXPECT_FALSE(doc.ExencionVigente(fundamento));
    Casillas({{51, "19"}});
    EXPECT_TRUE(doc.ExencionVigente(fundamento));
    EXPECT_EQ(fundamento, QStringLiteral("19"));
    // One day past the end of the validity is enough to lose the ground.
    Casillas({{31, "06/03/2024"}});
    EXPECT_FALSE(doc.ExencionVigente(fundamento));
}

} // namespace
