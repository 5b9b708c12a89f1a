/*
 * Checks the tariff look-ups of a declaration, and the liquidation figures built on them, against
 * a handful of rows written for the purpose. The fixture fills the table and then starts a
 * document for 15/06/2021, which the tests question by date, group, bracket or concept. The
 * expected numbers come straight from those rows, so changing one can move several tests. What
 * happens without a match differs by method: outputs left alone, a zero, an empty list or false.
 * The last test shows how the validation turns such gaps into findings.
 */
#include "miltraprueba.h"

#include "form651/constantesmiltra.h"

#include <map>

namespace {

// The gaps in the rows matter as much as the rows: group II has neither coefficient nor bonus,
// reduction "05" does not exist, and in 2021 the scale stops at 15.980,90. Filling one of them
// breaks a test that counts on it.
struct Tarifa651 : CMiltraTest
{
    Tarifa651()
    {
        // A row gives model, concept, kind, lower and upper limit, amount and percentage, then
        // optionally the dates it is in force; {} leaves a field without a value. A RANGO row with
        // limits 2 and 2 is the second bracket.
        Tarifas({
            {"650A1", "SYD", "ESCALA", -0.01, 7993.45, 0.0, 7.65},
            {"650A1", "SYD", "ESCALA", 7993.46, 15980.90, 611.50, 8.50},
            // Another model of the scale's family, from 2030 only.
            {"640A1", "SYD", "ESCALA", 15980.91, 23968.35, 1290.43, 9.35, "2030-01-01 00:00:00",
             "2031-12-31 00:00:00"},
            // Later models never give the scale.
            {"651A2", "SYD", "ESCALA", 15980.91, 23968.35, 1.0, 1.0},
            {"650A1", "GR1", "RANGO", 1, 1, {}, 1.0},
            {"650A1", "GR1", "RANGO", 2, 2, {}, 1.05},
            {"650A1", "GR3", "RANGO", 2, 2, {}, 1.6676},
            {"651A1", "BG1", "PORCENTAJE", {}, {}, {}, 99.0},
            {"651A1", "BG1", "PORCENTAJE", {}, {}, {}, 99.0},
            {"651A1", "BG3HE", "PORCENTAJE", {}, {}, {}, 95.0},
            {"651A2", "04", "IMPORTE", {}, {}, 5000.0, 95.0},
        });
        EXPECT_TRUE(doc.NuevosDatos("15", "06", "2021", QString()));
    }

    // The fields start at -1, which no seeded band yields, so outputs left alone can be told from
    // outputs set to zero.
    struct Tramo
    {
        double dInicio = -1, dCuota = -1, dPorcentaje = -1;
    };
    // The return value is checked here, apart from the outputs: a base outside the bands still
    // gives true, and only the missing date gives false.
    Tramo Escala(const QString& sFecha, double dBase, bool bResultado = true)
    {
        Tramo t;
        EXPECT_EQ(doc.GetInformacionTarifa(sFecha, dBase, t.dInicio, t.dCuota, t.dPorcentaje), bResultado);
        return t;
    }

    CMiltra doc;
};

} // namespace

TEST_F(Tarifa651, LaEscalaIncluyeAmbosLimitesYEmpiezaEnCero)
{
    // The band is stored from -0.01 but its start is reported as 0.0; otherwise the rest of the
    // base above the start would be a cent too large.
    const Tramo cero = Escala("15/06/2021", 0.0);
    EXPECT_EQ(cero.dInicio, 0.0);
    EXPECT_EQ(cero.dCuota, 0.0);
    EXPECT_DOUBLE_EQ(cero.dPorcentaje, 7.65);

    // 15.980,90 is the upper limit itself and still belongs to the band that starts at 7.993,46.
    const Tramo limite = Escala("15/06/2021", 15980.90);
    EXPECT_DOUBLE_EQ(limite.dInicio, 7993.46);
    EXPECT_DOUBLE_EQ(limite.dCuota, 611.50);
    EXPECT_DOUBLE_EQ(limite.dPorcentaje, 8.50);

    // Above the bands in force: true, the outputs untouched.
    EXPECT_EQ(Escala("15/06/2021", 20000.0).dInicio, -1.0);
    // The other model's band, in force through 2031 whatever the year's
    // two digits.
    EXPECT_DOUBLE_EQ(Escala("15/06/2031", 20000.0).dCuota, 1290.43);
    // The last day in force still counts; one day later the same base has no band.
    EXPECT_DOUBLE_EQ(Escala("31/12/2031", 20000.0).dCuota, 1290.43);
    EXPECT_EQ(Escala("01/01/2032", 20000.0).dInicio, -1.0);
    // No date, no look-up.
    EXPECT_EQ(Escala("", 100.0, false).dInicio, -1.0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Tarifa651, CoeficienteYTipoMinimo)
{
    // Group and bracket select concept and range: "III" with "TRAMO2" reads the GR3 row whose
    // limits are 2 and 2, hence 1.6676.
    EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador("I", "TRAMO2", "15/06/2021"), 1.05);
    EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador("III", "TRAMO2", "15/06/2021"), 1.6676);
    // There is no GR2 row, so 0.0 means "not found" and must not be used as a real coefficient.
    EXPECT_EQ(doc.GetCoeficienteMultiplicador("II", "TRAMO1", "15/06/2021"), 0.0);
    // The lowest percentage among the scale's bands in force: 7.65 out of 7.65 and 8.50.
    EXPECT_DOUBLE_EQ(doc.GetMinimoTipoMedioGravamen("15/06/2021"), 7.65);
    EXPECT_EQ(doc.GetMinimoTipoMedioGravamen("15/06/1980"), 0.0);

    // Group V or bracket 5 are not looked up: a broken table says nothing.
    Sql("ALTER TABLE PATARIFA RENAME COLUMN PORCENTJ TO OTRA");
    EXPECT_EQ(doc.GetCoeficienteMultiplicador("V", "TRAMO1", "15/06/2021"), 0.0);
    EXPECT_EQ(doc.GetCoeficienteMultiplicador("I", "TRAMO5", "15/06/2021"), 0.0);
    EXPECT_EQ(doc.GetCoeficienteMultiplicador("", "TRAMO1", "15/06/2021"), 0.0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    // The control for the silent calls above: a valid group and bracket does reach the renamed
    // column, fails and leaves one message.
    EXPECT_EQ(doc.GetCoeficienteMultiplicador("I", "TRAMO1", "15/06/2021"), 0.0);
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(Tarifa651, LosFundamentosSonLosDelModeloEnVigor)
{
    // Of the three FEX rows only E1 qualifies: E2 has ITBAJA "S" and E3 belongs to model 650.
    for (const auto& fila : QList<QVariantList>{{"FEX", "651", "E1", "Exenta", "N"},
                                                 {"FEX", "651", "E2", "De baja", "S"},
                                                 {"FEX", "650", "E3", "Otro modelo", "N"},
                                                 {"FSU", "651", "S1", "No sujeta", "N"}})
        Sql("INSERT INTO PA_FUNDAMENTOS (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, ITBAJA) VALUES (?, ?, ?, ?, ?)", fila);
    QStringList codigos, textos;
    EXPECT_TRUE(doc.GetFundamentoLegal(true, codigos, textos));
    EXPECT_EQ(codigos, QStringList{"E1"});
    EXPECT_EQ(textos, QStringList{"Exenta"});
    // The same lists are passed again, so S1 alone shows that the call replaces their contents.
    EXPECT_TRUE(doc.GetFundamentoLegal(false, codigos, textos));
    EXPECT_EQ(codigos, QStringList{"S1"});
}

TEST_F(Tarifa651, BonificacionPorGrupoYParentesco)
{
    // The leftover entry must be gone after the call. A size of 1 also shows that the two equal
    // BG1 rows give a single percentage.
    QStringList porcentajes{"viejo"};
    EXPECT_TRUE(doc.GetBonificacion("15/06/2021", porcentajes, "I", ""));
    ASSERT_EQ(porcentajes.size(), 1);
    EXPECT_DOUBLE_EQ(porcentajes.first().toDouble(), 99.0);
    EXPECT_TRUE(doc.GetBonificacion("15/06/2021", porcentajes, "III", "HE"));
    ASSERT_EQ(porcentajes.size(), 1);
    EXPECT_DOUBLE_EQ(porcentajes.first().toDouble(), 95.0);
    for (const auto& [grupo, parentesco] :
         QList<std::pair<QString, QString>>{{"III", "TI"}, {"V", ""}, {"", ""}, {"II", ""}}) {
        // Finding no bonus is not a failure: the call returns true and empties the list, which on
        // the first pass still holds 95.
        EXPECT_TRUE(doc.GetBonificacion("15/06/2021", porcentajes, grupo, parentesco));
        EXPECT_TRUE(porcentajes.isEmpty()) << qPrintable(grupo);
    }
    // The kinship code is a value, never part of the statement.
    EXPECT_TRUE(doc.GetBonificacion("15/06/2021", porcentajes, "III", "HE' OR '1'='1"));
    EXPECT_TRUE(porcentajes.isEmpty());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Tarifa651, LaBonificacionSeCalculaSobreLaCuotaQueBonificaLaPagina)
{
    struct Caso
    {
        const char* sCaso; // the box marked "S"
        const char* sGrupo;
        double dEsperada;
    };
    // Full ownership: ((1.000 + 500) x 1,05 - 100) x 99 %; otherwise box 64.
    for (const Caso& caso : {Caso{"303", "I", 1460.25}, Caso{"304", "I", 1460.25}, Caso{"41", "I", 1980.0},
                             Caso{"42", "I", 1980.0}, Caso{"305", "I", 1980.0}, Caso{"", "I", 0.0},
                             Caso{"303", "IV", 0.0}}) {
        // The document is shared by the cases, so the boxes not named by the case are set back to
        // "N".
        for (int nCasilla : {303, 304, 41, 42, 305})
            doc.SetCasilla(nCasilla, 0, QString::number(nCasilla) == QLatin1String(caso.sCaso) ? "S" : "N");
        doc.SetCasilla(17, 0, QString::fromLatin1(caso.sGrupo));
        doc.SetCasilla(18, 0, "tramo2");
        doc.SetCasilla(87, 0, "1.000,00");
        doc.SetCasilla(89, 0, "500,00");
        doc.SetCasilla(63, 0, "100,00");
        doc.SetCasilla(64, 0, "2.000,00");
        // For 303 and 304, 1.500,00 x 1,05 is 1.575,00, less 100,00 is 1.475,00, and 99 % of that
        // is 1.460,25. The others take 99 % of the 2.000,00 in box 64. The lower-case bracket is
        // accepted too.
        EXPECT_NEAR(doc.CalcularBonificacion(), caso.dEsperada, 1e-9) << caso.sCaso << caso.sGrupo;
    }
}

TEST_F(Tarifa651, ImporteDeUnaTarifa)
{
    double dPorcentaje = -1, dImporte = -1;
    EXPECT_TRUE(doc.GetImporteTarifa("15/06/2021", "04", dPorcentaje, dImporte));
    EXPECT_DOUBLE_EQ(dPorcentaje, 95.0);
    EXPECT_DOUBLE_EQ(dImporte, 5000.0);
    EXPECT_FALSE(doc.GetImporteTarifa("15/06/2021", "05", dPorcentaje, dImporte));
    // Both outputs still held the values of "04"; a miss resets them, unlike the scale look-up.
    EXPECT_EQ(dPorcentaje + dImporte, 0.0);
}

TEST_F(Tarifa651, LoQueLaLiquidacionNoPuedeCalcularEsUnErrorGrave)
{
    using Casillas = std::map<int, QString>;
    const struct {
        const char* caso;
        Casillas cambios;
        QStringList hallazgos;
    } casos[] = {
        {"completa", {}, {}},
        {"tramo en otra grafía", {{18, "TRAMO2"}}, {}},
        {"base sobre la escala", {{52, "20.000,00"}}, {"651A200052@35 SYD"}},
        {"base nula", {{52, "0,00"}, {17, ""}, {601, ""}}, {}},
        {"sin grupo", {{17, ""}}, {"651A200053@17"}},
        {"grupo desconocido", {{17, "V"}}, {"651A200053@17"}},
        {"sin tramo", {{18, ""}}, {"651A200054@18"}},
        {"tramo desconocido", {{18, "Tramo5"}}, {"651A200054@18"}},
        {"empresa sin tramo", {{1, "B12345674"}, {18, ""}}, {}},
        {"sin coeficiente", {{17, "II"}, {18, "Tramo1"}}, {"651A200052@35 GR2 TRAMO1"}},
        {"fuera de vigor",
         {{35, "15/06/1985"}},
         {"651A200052@35 SYD", "651A200052@35 GR1 TRAMO2", "651A200052@35 04"}},
        {"nuda propiedad", {{303, "N"}, {41, "S"}, {56, "20.000,00"}}, {"651A200052@35 SYD"}},
        {"consolidación sin tipo", {{303, "N"}, {305, "S"}, {56, "20.000,00"}}, {"651A200052@35 SYD"}},
        {"consolidación al tipo tecleado", {{303, "N"}, {305, "S"}, {56, "20.000,00"}, {60, "10,00"}, {17, ""}}, {}},
        {"sin caso", {{303, "N"}, {17, ""}}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Full ownership of a net base of 1.000,00 by a person of group I in
        // the second bracket, with reduction "04".
        Casillas casillas = {{1, "12345678Z"}, {35, "15/06/2021"}, {303, "S"}, {41, "N"}, {305, "N"},
                             {52, "1.000,00"}, {56, ""},           {60, ""},   {17, "I"},  {18, "Tramo2"},
                             {601, "04"}};
        for (const auto& [n, v] : c.cambios)
            casillas[n] = v;
        // The starting set includes each box that a case changes, so nothing is carried over from
        // the case before.
        for (const auto& [n, v] : casillas)
            doc.SetCasilla(n, 0, v);
        QList<CTesalDoc::stError> errores;
        doc.ValidarTarifasEnVigor(errores);
        QStringList hallazgos;
        for (const CTesalDoc::stError& e : std::as_const(errores)) {
            EXPECT_EQ(e.sTipo, QStringLiteral("1"));
            QString sHallazgo = QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
            // The missing tariff is named in the text.
            if (e.sCodigo == CONST_ERR_651A200052)
                sHallazgo += u' ' + e.sTexto.section(u' ', 3).section(QStringLiteral(" en vigor"), 0, 0);
            hallazgos << sHallazgo;
        }
        EXPECT_EQ(hallazgos, c.hallazgos);
    }
}
