/*
 * Tests the liquidation logic against a map of boxes instead of real pages. A test writes texts
 * and marks into the map, calls the handler that a click or a loss of focus would run, and reads
 * back the boxes that it filled, cleared, enabled or disabled. The expected amounts follow the
 * chain from taxable base to tariff, coefficient, quota, reductions, bonus and amount to pay, so
 * an error early in the chain shows in the later boxes too. Tariff, coefficients and limits come
 * from database tables, which some tests rewrite before they calculate.
 */
#include "liquidacionprueba.h"

#include "foundation/tesalapp.h"

namespace {

using Casillas = QMap<int, QString>;

// Picks the listed boxes out of the map, so that one comparison covers them all and a failure
// prints expected and actual values together.
Casillas De(const CCasillasMapa& c, std::initializer_list<int> casillas)
{
    Casillas r;
    for (int n : casillas)
        r[n] = c.Texto(n);
    return r;
}

// The counterpart of De: the two maps are equal only if they hold the same boxes, so both lists
// must name the same numbers.
Casillas Esperado(std::initializer_list<std::pair<int, const char*>> valores)
{
    Casillas r;
    for (const auto& [n, s] : valores)
        r[n] = QString::fromUtf8(s);
    return r;
}

class Liquidacion : public CLiquidacionTest
{
protected:
    // Box 45 is 35 less 44: 60.123,45 - 20.000,00 = 40.123,45. Marking 108 selects the general
    // case before the handler calculates.
    void CasoGeneral()
    {
        Poner({{35, "60.123,45"}, {36, "20.000,00"}, {44, "20.000,00"}, {45, "40.123,45"}});
        c.Marcar(108, true);
        liq.OnPlenoDominio();
    }
};

} // namespace

TEST(RedondeoCentimo, TomaLosCentimosComoEstanEscritos)
{
    // The binary product of 25 x 10,2 x 0,01 can fall a hair under 2,55, and a plain floor would
    // then give 2,54. The function has to absorb that error and still cut 7993,4567 down to
    // 7993,45. Negative amounts go down as well, away from zero: -1,239 becomes -1,24.
    const struct {
        double importe;
        double esperado;
    } casos[] = {
        {25.0 * 10.2 * 0.01, 2.55}, {50.0 * 10.2 * 0.01, 5.10}, {29.5 * 34.0 * 0.01, 10.03},
        {7993.4567, 7993.45},       {100.009, 100.00},          {0.0, 0.0},
        {-1.239, -1.24},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(RedondearCentimoInferior(c.importe), c.esperado) << c.importe;
}

TEST_F(Liquidacion, CasoGeneralConCoeficienteYBonificacion)
{
    CasoGeneral();
    // The band starts at 10.000,00 with 800,00 due, and 10 % of the other 30.123,45 is 3.012,345,
    // cut to 3.012,34. The product with the coefficient is rounded to the nearest cent instead:
    // 3.812,34 x 1,05 = 4.002,957 gives 4.002,96. The bonus is 99 % of that, which leaves 40,03.
    EXPECT_EQ(De(c, {78, 79, 80, 81, 82, 46, 47, 48, 55, 56, 57, 99, 61}),
              Esperado({{78, "10.000,00"},
                        {79, "800,00"},
                        {80, "30.123,45"},
                        {81, "10,00"},
                        {82, "3.012,34"},
                        {46, "3.812,34"},
                        {47, "1,0500"},
                        {48, "4.002,96"},
                        {55, "4.002,96"},
                        {56, ""},
                        {57, "4.002,96"},
                        {99, "3.962,93"},
                        {61, "40,03"}}));
    // The default of true makes this fail if the box was never touched; it must have been disabled
    // explicitly.
    EXPECT_FALSE(c.m_habilitadas.value(49, true));

    c.m_textos[58] = QStringLiteral("10,00");
    liq.On058DeduccionDobleKillfocus();
    EXPECT_EQ(T(61), "30,03");
}

TEST_F(Liquidacion, AcumulacionDeDonaciones)
{
    Poner({{45, "40.000,00"}, {111, "20.000,00"}});
    c.Marcar(34, true);
    liq.AplicarCasoAplicacionTipoMedio(false);
    // The tariff runs on the accumulated base 40.000 + 20.000 and gives 7.140,00 after the
    // coefficient. That is an average rate of 7.140 / 60.000 = 11,90 %, which is then applied to
    // the 40.000,00 of box 45 alone, for 4.760,00.
    EXPECT_EQ(De(c, {49, 83, 84, 85, 86, 87, 50, 51, 52, 53, 54, 99, 61}),
              Esperado({{49, "60.000,00"},
                        {83, "50.000,00"},
                        {84, "4.800,00"},
                        {85, "10.000,00"},
                        {86, "20,00"},
                        {87, "2.000,00"},
                        {50, "6.800,00"},
                        {51, "1,0500"},
                        {52, "7.140,00"},
                        {53, "11,90"},
                        {54, "4.760,00"},
                        {99, "4.712,40"},
                        {61, "47,60"}}));
    EXPECT_FALSE(c.m_habilitadas.value(49, true));
    EXPECT_TRUE(c.m_habilitadas.value(112));
}

TEST_F(Liquidacion, TarifaRedondeaHaciaAbajoAlCentimo)
{
    // Rests whose tax at 10,20 % falls on a whole cent.
    Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDTARIFA = 'SYD'"));
    // One band starts at 7.993,45, and its fixed amount of 100,009 has to appear in box 79 as
    // 100,00.
    Tarifas({{"SYD", "ESCALA", 1, 7993.45, 99999999.0, 100.009, 10.2}});
    const struct {
        const char* base;
        const char* resto;
        const char* cuotaResto;
    } casos[] = {{"8.018,45", "25,00", "2,55"}, {"8.043,45", "50,00", "5,10"}};
    for (const auto& caso : casos) {
        Poner({{45, caso.base}});
        c.Marcar(108, true);
        liq.OnPlenoDominio();
        EXPECT_EQ(De(c, {78, 79, 80, 82}), Esperado({{78, "7.993,45"}, {79, "100,00"}, {80, caso.resto},
                                                     {82, caso.cuotaResto}}))
            << caso.base;
    }
    // The earlier band goes first, or the scale would hold two rows with the same order number.
    Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDTARIFA = 'SYD'"));
    Tarifas({{"SYD", "ESCALA", 1, 0.0, 99999999.0, 0.0, 34.0}});
    Poner({{45, "29,50"}});
    liq.OnPlenoDominio();
    EXPECT_EQ(T(82), "10,03");
}

TEST_F(Liquidacion, CoeficienteUnoONinguno)
{
    Contribuyente(QStringLiteral("Tramo1"));
    // A value left in box 56 must be cleared when the coefficient is 1, and the box disabled.
    c.m_textos[56] = QStringLiteral("5,00");
    CasoGeneral();
    EXPECT_EQ(T(47), "1,0000");
    EXPECT_EQ(T(56), "");
    EXPECT_FALSE(c.m_habilitadas.value(56, true));

    // No coefficient is found for this bracket: box 47 stays empty and the quota is 0, not the
    // tariff's amount without a coefficient.
    Contribuyente(QStringLiteral("Tramo4"));
    liq.OnPlenoDominio();
    EXPECT_EQ(T(47), "");
    EXPECT_EQ(T(48), "0,00");
    EXPECT_EQ(T(61), "0,00");
    EXPECT_TRUE(c.m_habilitadas.value(56));
}

TEST_F(Liquidacion, ReduccionPorExcesoDeCuotaSobreElLimiteDelTramo)
{
    // Coefficient 1 in bracket 1, whose limit in 2021 is a small amount: the
    // typed quota beyond the product and the limit is reduced.
    Contribuyente(QStringLiteral("Tramo1"));
    Concepto("PAT", "2015", "Tramo1", "x");
    // The limit is kept in DEOBSERV, which the helper does not fill, so it is written after the
    // row exists.
    Sql(QStringLiteral("UPDATE PACONCOD SET DEOBSERV = '100.00' WHERE CDCONCEP = 'PAT' AND CDFILTRO = '2015'"));
    Poner({{45, "40.000,00"}, {111, "0,00"}});
    c.Marcar(34, true);
    liq.AplicarCasoAplicacionTipoMedio(false);
    // 54 = 40.000 at 9,50 % is 50 x 51 = 3.800,00: no excess.
    EXPECT_EQ(T(54), "3.800,00");
    EXPECT_EQ(T(56), "");
    // Now 4.000,00 - 3.800,00 is 200,00, of which the limit of 100,00 is allowed and the other
    // 100,00 goes to box 56.
    c.m_textos[54] = QStringLiteral("4.000,00");
    liq.RecalcularCasillasDeuda();
    EXPECT_EQ(T(55), "4.000,00");
    EXPECT_EQ(T(56), "100,00");
    EXPECT_EQ(T(57), "3.900,00");
}

TEST_F(Liquidacion, FueraDeAmbosCasosElProductoEsElDelCasoGeneral)
{
    Contribuyente(QStringLiteral("Tramo1"));
    Concepto("PAT", "2015", "Tramo1", "x");
    Sql(QStringLiteral("UPDATE PACONCOD SET DEOBSERV = '100.00' WHERE CDCONCEP = 'PAT' AND CDFILTRO = '2015'"));
    // Neither 108 nor 34 is marked. Boxes 50 and 51 would give a product of 9.000,00, far above
    // the quota, so box 56 would stay empty if they were used instead of 46 and 47.
    Poner({{46, "1.000,00"}, {47, "1,0000"}, {48, "1.500,00"}, {50, "9.000,00"}, {51, "1,0000"}});
    liq.RecalcularCasillasDeuda();
    // 1.500 - 1.000 x 1 exceeds the bracket's limit by 400.
    EXPECT_EQ(T(55), "1.500,00");
    EXPECT_EQ(T(56), "400,00");
    EXPECT_EQ(T(57), "1.100,00");
}

TEST_F(Liquidacion, LimitesDeLosImportes)
{
    // The deductions beyond the quota leave nothing to pay.
    CasoGeneral();
    c.m_textos[59] = QStringLiteral("100.000,00");
    // 4.002,96 less the bonus and 100.000,00 would be negative, so box 61 stops at zero.
    liq.On059DeduccionCuotasKillfocus();
    EXPECT_EQ(T(61), "0,00");
    // 56 above 55: 57 stays at 0.
    c.m_textos[56] = QStringLiteral("9.000,00");
    liq.On056ReduccionExcesoCuotaKillfocus();
    EXPECT_EQ(T(57), "0,00");
    EXPECT_EQ(T(61), "0,00");
}

TEST_F(Liquidacion, TipoMedioNoBajaDelMinimoDeLaEscala)
{
    // A coefficient of 0,5 halves the 8 % of the first band: 4,00 % is
    // below the scale's lowest rate.
    Contribuyente(QStringLiteral("Tramo1"));
    // The coefficients are kept in the tariff table too, with the factor in PORCENTJ.
    Sql(QStringLiteral("UPDATE PATARIFA SET PORCENTJ = 0.5 WHERE CDTARIFA = 'GR2' AND NUMORDEN = 1"));
    Poner({{45, "4.000,00"}, {111, "1.000,00"}});
    c.Marcar(34, true);
    liq.AplicarCasoAplicacionTipoMedio(false);
    // 5.000 at 8 % is 400,00, halved to 200,00, which is 4,00 % of the base. Box 53 is raised to
    // 8,00, so box 54 is 4.000 at 8 % = 320,00 and not 160,00.
    EXPECT_EQ(De(c, {49, 50, 51, 52, 53, 54}), Esperado({{49, "5.000,00"}, {50, "400,00"}, {51, "0,5000"},
                                                         {52, "200,00"}, {53, "8,00"}, {54, "320,00"}}));
}

TEST_F(Liquidacion, BaseTeoricaNulaVaciaElTipoMedio)
{
    // The average rate divides by box 49. With a zero there, the results are emptied rather than
    // calculated, and the leftovers of 1,00 prove that they were cleared.
    Poner({{49, "0,00"}, {83, "1,00"}, {50, "1,00"}, {52, "1,00"}, {53, "1,00"}, {54, "1,00"}, {111, "5,00"}});
    c.Marcar(33, true);
    liq.RecalcularCasillasAplicacion();
    EXPECT_EQ(De(c, {83, 50, 52, 53, 54, 111}), Esperado({{83, ""}, {50, ""}, {52, ""}, {53, ""}, {54, ""}, {111, ""}}));
    EXPECT_FALSE(c.m_habilitadas.value(111, true));
}

TEST_F(Liquidacion, ReduccionDeUnLegatarioRecalculaBaseYDeuda)
{
    CasoGeneral();
    // The letter in box 148 makes the declarant a legatee, for whom a reduction typed in box 38 is
    // added to the total: 20.000 + 10.000 = 30.000 in box 44. The taxable base falls by the same
    // amount and the whole chain is calculated again.
    c.m_textos[148] = QStringLiteral("L");
    c.m_textos[38] = QStringLiteral("10.000,00");
    liq.OnKillfocusReduccion(38);
    EXPECT_EQ(De(c, {44, 45, 80, 82, 46, 48, 55, 57, 99, 61}),
              Esperado({{44, "30.000,00"},
                        {45, "30.123,45"},
                        {80, "20.123,45"},
                        {82, "2.012,34"},
                        {46, "2.812,34"},
                        {48, "2.952,96"},
                        {55, "2.952,96"},
                        {57, "2.952,96"},
                        {99, "2.923,43"},
                        {61, "29,53"}}));
    // A reduction left empty is written back as zero.
    c.m_textos[40].clear();
    liq.OnKillfocusReduccion(40);
    EXPECT_EQ(T(40), "0,00");
}

TEST_F(Liquidacion, LaBaseTeoricaTecleadaDeUnLegatarioSigueTrasUnaReduccion)
{
    Poner({{35, "60.123,45"}, {36, "20.000,00"}, {44, "20.000,00"}, {45, "40.123,45"}, {148, "L"}});
    c.Marcar(33, true);
    // The click handler comes first because it is what opens box 49 for typing.
    liq.OnAdquisicionClick();
    EXPECT_TRUE(c.m_habilitadas.value(49));
    c.m_textos[49] = QStringLiteral("60.000,00");
    liq.On049BaseLiquidableKillfocus();

    // The rate of the typed base (7.140,00 on 60.000,00) goes on to the new
    // taxable base.
    c.m_textos[38] = QStringLiteral("10.000,00");
    liq.OnKillfocusReduccion(38);
    // Box 49 keeps the typed amount instead of being worked out again: 30.123,45 at 11,90 % is
    // 3.584,69055, shown as 3.584,69.
    EXPECT_EQ(De(c, {45, 49, 53, 54, 57, 99, 61}),
              Esperado({{45, "30.123,45"},
                        {49, "60.000,00"},
                        {53, "11,90"},
                        {54, "3.584,69"},
                        {57, "3.584,69"},
                        {99, "3.548,84"},
                        {61, "35,85"}}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Liquidacion, PreguntaDeLaBonificacion)
{
    CasoGeneral();
    // No removes the bonus, Yes calculates it whether or not there was one, and Cancel leaves box
    // 99 as it was, filled or empty.
    const struct {
        int respuesta;
        const char* antes;
        const char* bonificacion;
        const char* aPagar;
    } casos[] = {
        {IDNO, "3.962,93", "", "4.002,96"},
        {IDYES, "", "3.962,93", "40,03"},
        {IDCANCEL, "3.962,93", "3.962,93", "40,03"},
        {IDCANCEL, "", "", "4.002,96"},
    };
    for (const auto& caso : casos) {
        c.m_textos[99] = QString::fromUtf8(caso.antes);
        // Brings the amount to pay into line with the bonus just set, so that a Cancel is judged
        // from a consistent state. The answer is queued before the button is pressed because the
        // question is asked inside the handler.
        liq.CalcularTotales();
        app.m_mensajes.clear();
        app.Responder({caso.respuesta});
        liq.OnBtnBonificacion();
        ASSERT_EQ(app.m_mensajes.size(), 1);
        EXPECT_EQ(app.m_mensajes[0].texto, u"¿Desea aplicar la bonificación?"_qs);
        EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(T(99), caso.bonificacion) << caso.respuesta;
        EXPECT_EQ(T(61), caso.aPagar) << caso.respuesta;
    }
}

TEST_F(Liquidacion, ConsolidacionGuardaYRestauraLaColumnaIzquierda)
{
    // Apart from boxes 36 and 44 the values all differ, so a box restored from the wrong place
    // would show.
    Poner({{105, "1,00"}, {35, "60.123,45"}, {117, "2,00"}, {116, "3,00"}, {36, "20.000,00"}, {37, "4,00"},
           {38, "5,00"},  {39, "6,00"},      {40, "7,00"},  {41, "8,00"},  {42, "9,00"},      {106, "10,00"},
           {107, "11,00"}, {43, "12,00"},    {44, "20.000,00"}, {45, "40.123,45"}});
    const Casillas antes = c.m_textos;
    c.Marcar(110, true);
    liq.OnConsolDominio();
    EXPECT_EQ(T(35), "");
    EXPECT_EQ(T(45), "");
    // The cleared values are parked in other boxes of the document; box 35 goes to 131.
    EXPECT_EQ(doc.GetCasilla(131, 0), "60.123,45");
    // During a consolidation the average rate is typed by hand, so its box opens, and it closes
    // again when the mark is removed.
    EXPECT_TRUE(c.m_habilitadas.value(53));

    c.Marcar(110, false);
    liq.OnConsolDominio();
    for (int n : {105, 35, 117, 116, 36, 37, 38, 39, 40, 41, 42, 106, 107, 43, 44, 45})
        EXPECT_EQ(T(n), antes.value(n)) << n;
    EXPECT_FALSE(c.m_habilitadas.value(53, true));
}

TEST_F(Liquidacion, ConsolidacionConTipoTecleado)
{
    Poner({{49, "50.000,00"}, {45, "40.000,00"}});
    c.Marcar(110, true);
    liq.OnConsolDominio();
    // Box 49 is written again after the handler, since switching to the consolidation may change
    // what it held.
    c.m_textos[49] = QStringLiteral("50.000,00");
    c.m_textos[53] = QStringLiteral("12,00");
    liq.OnKillfocusTipoMedioEfectivo();
    // The left column is empty in a consolidation, so the rate applies to box 49: 50.000 at 12 %
    // is 6.000,00. The 40.000,00 first put in box 45 would have given 4.800,00.
    EXPECT_EQ(T(54), "6.000,00");
    EXPECT_EQ(T(83), "");
    EXPECT_EQ(T(55), "6.000,00");
    // No bonus until asked for.
    EXPECT_EQ(T(99), "");
    EXPECT_EQ(T(61), "6.000,00");
}

TEST_F(Liquidacion, BaseTeoricaTecleadaQueNoLlegaALaLiquidable)
{
    // The typed base of 30.000,00 is below the taxable base of 40.000,00. It is refused with one
    // message, emptied, and the focus goes back to the box.
    Poner({{45, "40.000,00"}, {49, "30.000,00"}});
    c.Marcar(33, true);
    liq.On049BaseLiquidableKillfocus();
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes[0].texto.startsWith(u"- "_qs));
    EXPECT_TRUE(app.m_mensajes[0].texto.endsWith(u'\n'));
    EXPECT_EQ(T(49), "");
    EXPECT_EQ(c.m_nFoco, 49);

    app.m_mensajes.clear();
    c.m_textos[49] = QStringLiteral("60.000,00");
    liq.On049BaseLiquidableKillfocus();
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(T(54), "4.760,00");
}

TEST_F(Liquidacion, EstadoDeLaBaseTeorica)
{
    // Box 49 is either calculated and locked or left open and empty. With 34 alone it is 45 plus
    // 111, 45.000,00; with 33 and 34 and code 02 it is its own 30.000,00 plus 111, 35.000,00; with
    // 33 and code 03 an heir keeps the 30.000,00, while a legatee types it.
    const struct {
        std::initializer_list<int> marcadas;
        const char* c147;
        const char* c148;
        bool habilitada;
        const char* base;
    } casos[] = {
        {{108}, "00", "H", false, ""},
        {{}, "00", "H", true, ""},
        {{34}, "00", "H", false, "45.000,00"},
        {{33, 34}, "02", "H", false, "35.000,00"},
        {{33}, "03", "H", false, "30.000,00"},
        {{33}, "03", "L", true, ""},
        {{33}, "06", "H", true, ""},
    };
    for (const auto& caso : casos) {
        Poner({{45, "40.000,00"}, {111, "5.000,00"}, {49, "30.000,00"}, {147, caso.c147}, {148, caso.c148}});
        // Forgets the creation base remembered from the previous row, which would otherwise be
        // carried into this one.
        c.m_textos.remove(kCasillaBaseCreacion);
        c.m_marcadas.clear();
        for (int n : caso.marcadas)
            c.Marcar(n, true);
        // Set by hand because the marks are changed here without going through a click handler.
        liq.m_bCasoCambiado = true;
        liq.RevisarEstadoBaseLiquidable();
        EXPECT_EQ(c.m_habilitadas.value(49), caso.habilitada) << caso.c147 << caso.c148;
        EXPECT_EQ(T(49), caso.base) << caso.c147 << caso.c148;
    }
    // The creation base is added to once, however often the state is revised.
    Poner({{49, "30.000,00"}, {147, "02"}, {148, "H"}});
    c.m_textos.remove(kCasillaBaseCreacion);
    c.m_marcadas = {33, 34};
    // The second call must start from the remembered 30.000,00; adding to the displayed value
    // would give 40.000,00.
    liq.RevisarEstadoBaseLiquidable();
    liq.RevisarEstadoBaseLiquidable();
    EXPECT_EQ(T(49), "35.000,00");
    // Without the accumulation again, the base is the creation base.
    c.m_marcadas = {33};
    liq.RevisarEstadoBaseLiquidable();
    EXPECT_EQ(T(49), "30.000,00");
}

TEST_F(Liquidacion, NumeroDePresentacionACeros)
{
    // The number is filled with zeros on the left to six digits, but an empty box stays empty and
    // does not become 000000.
    for (const auto& [tecleado, queda] : {std::pair{"42", "000042"}, {"", ""}, {"123456", "123456"}}) {
        c.m_textos[113] = QString::fromLatin1(tecleado);
        liq.OnKillfocusNumPresentacion();
        EXPECT_EQ(T(113), queda);
    }
}

TEST_F(Liquidacion, UnaSociedadNoAplicaTarifa)
{
    // A company's tax number in box 1 turns the tariff off: the old values in 78 and 46 are
    // cleared and the totals come out as zero, although box 45 has a base.
    c.m_textos[1] = QStringLiteral("B12345678");
    Poner({{45, "40.000,00"}, {78, "1,00"}, {46, "1,00"}, {58, "0,00"}});
    c.Marcar(108, true);
    liq.OnPlenoDominio();
    EXPECT_EQ(De(c, {78, 46, 48, 55, 61}), Esperado({{78, ""}, {46, ""}, {48, ""}, {55, "0,00"}, {61, "0,00"}}));
}
