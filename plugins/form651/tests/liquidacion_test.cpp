/*
 * Runs the tax calculation of form 651 without windows, over a map of box texts that also records
 * marks, enabled boxes and focus. CLiquidacionMiltra reads and writes the boxes through that map,
 * but some facts, such as the date, the group and the kind of document, are read from the document
 * itself. A test therefore fills boxes with Poner, stores those facts with Guardar when it changes
 * them, calls one handler or recalculation and reads the results as formatted text. Amounts use a
 * point for thousands and a comma for decimals, and an empty text is a different result from
 * "0,00".
 */
#include "miltraprueba.h"

#include "casillasmapa.h"
#include "form651/liquidacionmiltra.h"
#include "foundation/tesalapp.h"

namespace {

// Page 1's boxes as a table of texts over a new declaration of 15/03/2023,
// with the tariffs the database ships (the state act's scale in sixteen
// bands, coefficient 1 for group II and the first wealth bracket, 1,05 for
// the second) and a 99 % bonus for group II; a public document of a group-II
// donee in the first bracket, spelt as the shipped list spells it.
struct Liquidacion651 : CMiltraTest
{
    Liquidacion651()
        : CMiltraTest(true)
    {
        Tarifas({{"651A1", "BG2", "PORCENTAJE", {}, {}, {}, 99.0}});
        EXPECT_TRUE(doc.NuevosDatos("15", "03", "2023", QString()));
        Poner({{35, "15/03/2023"}, {17, "II"}, {18, "Tramo1"}, {16, "HI"}, {289, "S"}});
        // Box 18 is left out: the tests change the wealth bracket in the map alone and the
        // calculation follows it.
        Guardar({35, 17, 16, 289});
    }

    // Overwrites the boxes named and leaves the others as they were, so results of an earlier step
    // stay in place until the calculation replaces them.
    void Poner(std::initializer_list<std::pair<int, const char*>> valores)
    {
        for (const auto& [n, s] : valores)
            c.m_textos[n] = QString::fromUtf8(s);
    }
    // Those boxes as stored on page 1, where the document reads them.
    void Guardar(std::initializer_list<int> casillas)
    {
        for (int n : casillas)
            doc.SetCasilla(n, 0, c.m_textos.value(n));
    }
    QString T(int n) const { return c.Texto(n); }
    // A box that the calculation has neither enabled nor disabled counts as disabled.
    bool Habilitada(int n) const { return c.m_habilitadas.value(n, false); }

    CMiltra doc;
    CCasillasMapa c{doc, &CLiquidacionMiltra::DecimalesCasilla};
    // Built from both members above, so it has to be declared after them.
    CLiquidacionMiltra liq{doc, c};
};

} // namespace

TEST_F(Liquidacion651, DeudasMayoresQueLosBienesNoDejanBaseYVacianLaTarifa)
{
    c.Marcar(303, true);
    Poner({{47, "100.000,00"}, {48, "120.000,00"}});
    // Filled beforehand so that a box the calculation forgets to empty shows up as 1,00.
    for (int n : {415, 97, 99, 87, 88, 89, 53, 55, 62, 64, 66, 311})
        c.m_textos[n] = QStringLiteral("1,00");
    liq.OnKillfocus48Cargas();
    // 100.000,00 less 120.000,00 is negative: both bases stop at zero, while the boxes of the
    // scale and the quota are emptied and not set to zero.
    EXPECT_EQ(T(50), "0,00");
    EXPECT_EQ(T(52), "0,00");
    for (int n : {415, 97, 99, 87, 88, 89, 53, 55, 62, 64, 66, 311})
        EXPECT_EQ(T(n), "") << n;
}

TEST_F(Liquidacion651, LaBaseLiquidableNuncaEsNegativa)
{
    // 1.000,00 less 2.500,00 would be -1.500,00; with a reduction of 400,00 the result is 600,00.
    Poner({{50, "1.000,00"}, {309, "2.500,00"}});
    liq.SetBaseLiquidable();
    EXPECT_EQ(T(52), "0,00");
    Poner({{309, "400,00"}});
    liq.SetBaseLiquidable();
    EXPECT_EQ(T(52), "600,00");
}

TEST_F(Liquidacion651, CasoGeneralCompletoConBonificacion)
{
    c.Marcar(303, true);
    Poner({{50, "100.000,00"}, {309, "10.000,00"}});
    liq.SetBaseLiquidable();
    // From 90.000,00 the band starts at 79.880,52 and leaves 10.119,48. At 16,15 % that is
    // 1.634,30, and with 9.166,06 the quota is 10.800,36. The bonus takes 10.692,36 of it and
    // leaves 108,00 to pay.
    liq.RecalcularAplicacionTarifaGeneral();
    // The band from 79.880,52 at 16,15 % with 9.166,06 at its start; the
    // bonus is 99 % of the quota.
    const QMap<int, QString> esperadas{
        {52, "90.000,00"}, {415, "90.000,00"}, {97, "79.880,52"}, {99, "10.119,48"},  {87, "9.166,06"},
        {88, "16,15"},     {89, "1.634,30"},   {53, "10.800,36"}, {54, "1,0000"},     {55, "10.800,36"},
        {62, "10.800,36"}, {63, ""},           {64, "10.800,36"}, {311, "10.692,36"}, {66, "108,00"}};
    for (auto it = esperadas.cbegin(); it != esperadas.cend(); ++it)
        EXPECT_EQ(T(it.key()), it.value()) << it.key();
    // With coefficient 1 there is no reduction to enter in box 63.
    EXPECT_FALSE(Habilitada(63));
}

TEST_F(Liquidacion651, ElCoeficienteDistintoDeUnoHabilitaLaReduccionPorExceso)
{
    c.Marcar(303, true);
    Poner({{415, "1.000,00"}, {63, "5,00"}});
    liq.RecalcularCoeficienteMultiplicador();
    // A coefficient of 1 both empties box 63, typed value included, and disables it.
    EXPECT_EQ(T(54), "1,0000");
    EXPECT_EQ(T(63), "");
    EXPECT_FALSE(Habilitada(63));

    Poner({{18, "Tramo2"}, {63, "5,00"}});
    liq.RecalcularCoeficienteMultiplicador();
    EXPECT_EQ(T(54), "1,0500");
    // With 1,05 the typed amount survives the recalculation and the box can be edited.
    EXPECT_EQ(T(63), "5,00");
    EXPECT_TRUE(Habilitada(63));

    // No wealth bracket: no coefficient at all.
    Poner({{18, ""}});
    liq.RecalcularCoeficienteMultiplicador();
    EXPECT_EQ(T(54), "");
    EXPECT_EQ(T(63), "");
}

TEST_F(Liquidacion651, LaReduccionPorExcesoDeCuotaLeeElLimiteDelTramoEnCualquierGrafia)
{
    // 500.000,00 due on a quota of 1.000,00: 499.000,00 above it, against the
    // shipped limits of 402.678,11 (first bracket) and 4.020.770,98 (third).
    const std::pair<const char*, const char*> casos[] = {
        {"Tramo1", "96.321,89"}, {"TRAMO1", "96.321,89"}, {"tramo3", ""}, {"Tramo4", ""}, {"", ""}};
    for (const auto& [sTramo, s63] : casos) {
        // Box 63 starts at 1,00, so an empty result proves that it was cleared.
        Poner({{18, sTramo}, {62, "500.000,00"}, {53, "1.000,00"}, {54, "1,0000"}, {63, "1,00"}});
        liq.RecalcularReduccionExcesoCuota();
        EXPECT_EQ(T(63), s63) << sTramo;
    }
}

TEST_F(Liquidacion651, LaAcumulacionSumaLasDonacionesHastaQueSeTecleaLaBase)
{
    c.Marcar(42, true);
    Poner({{47, "100.000,00"}, {50, "100.000,00"}, {52, "100.000,00"}, {306, "50.000,00"}});
    liq.RecalcularAplicacionTarifaTipoMedio();
    // The taxable base of 100.000,00 plus the 50.000,00 of earlier donations; box 415 then enters
    // the scale with the sum.
    EXPECT_EQ(T(56), "150.000,00");
    EXPECT_EQ(T(415), "150.000,00");
    // 15.606,22 at 119.757,67, then 18,70 % of 30.242,33.
    EXPECT_EQ(T(53), "21.261,54");

    // Typed above 52 + 306: kept through the chain.
    liq.m_bBaseManualPermitida = true;
    Poner({{56, "160.000,00"}});
    liq.OnKillfocus56BaseLiqT();
    EXPECT_EQ(T(415), "160.000,00");
    liq.RecalcularAplicacionTarifaTipoMedio();
    EXPECT_EQ(T(56), "160.000,00");
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // Any amount handler clears the mark: the sum comes back.
    liq.OnKillfocus48Cargas();
    EXPECT_EQ(T(56), "150.000,00");
}

TEST_F(Liquidacion651, UnaBaseTeoricaMenorSeRechazaConSusHallazgos)
{
    c.Marcar(42, true);
    // The lowest base accepted is 150.000,00, so 120.000,00 is refused with a single message.
    Poner({{52, "100.000,00"}, {306, "50.000,00"}, {56, "120.000,00"}});
    liq.m_bBaseManualPermitida = true;
    liq.OnKillfocus56BaseLiqT();
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes.first().texto.startsWith("- "));
    // The focus goes to the average rate, not back to the rejected box.
    EXPECT_EQ(c.m_nFoco, 60);
    // The field was emptied; with the mark set nothing refills it.
    EXPECT_EQ(T(56), "");
    EXPECT_EQ(T(415), "");
}

TEST_F(Liquidacion651, TipoMedioEfectivoCortadoADosDecimalesOElMinimo)
{
    struct Caso
    {
        const char* s53;
        const char* s56;
        const char* s60;
    };
    // The scale's lowest rate is 7,65 %.
    for (const Caso& caso : {Caso{"12.345,67", "150.000,00", "8,23"}, Caso{"1.000,00", "150.000,00", "7,65"},
                             Caso{"0,29", "1,00", "29,00"}}) {
        c.Marcar(41, true);
        Poner({{53, caso.s53}, {54, "1,0000"}, {56, caso.s56}, {415, caso.s56}, {52, caso.s56}});
        liq.RecalcularTotales(false);
        EXPECT_EQ(T(55), caso.s53);
        EXPECT_EQ(T(59), caso.s53);
        EXPECT_EQ(T(60), caso.s60) << caso.s53;
    }
}

TEST_F(Liquidacion651, ConsolidacionConTipoTecleado)
{
    c.Marcar(305, true);
    Poner({{56, "50.000,00"}, {60, "10,00"}});
    for (int n : {415, 97, 99, 87, 88, 89, 53, 54, 55})
        c.m_textos[n] = QStringLiteral("1,00");
    liq.RecalcularTotales(false);
    // 10 % of 50.000,00. The scale plays no part here, so its boxes are emptied, and the bonus is
    // not applied by itself although this donee gets it in the general case.
    EXPECT_EQ(T(59), "5.000,00");
    EXPECT_EQ(T(62), "5.000,00");
    EXPECT_EQ(T(66), "5.000,00");
    for (int n : {415, 97, 99, 87, 88, 89, 53, 54, 55})
        EXPECT_EQ(T(n), "") << n;
}

TEST_F(Liquidacion651, QuienRecibeLaBonificacion)
{
    // The shipped coefficients start in 2008: the group's own for the first
    // day of the bonus.
    Tarifas({{"651A1", "BG3HE", "PORCENTAJE", {}, {}, {}, 95.0}, {"651A1", "BG3TI", "PORCENTAJE", {}, {}, {}, 95.0},
             {"651A1", "BG4", "PORCENTAJE", {}, {}, {}, 95.0},
             {"650A1", "GR2", "RANGO", 1, 1, {}, 1.0, "2006-01-01 00:00:00", "2007-12-31 00:00:00"}});
    struct Caso
    {
        const char* sGrupo;
        const char* sParentesco;
        const char* sFecha;
        const char* sDocPublico;
        bool bBonificada;
    };
    // Group III qualifies with HE or TI but not with PR, and group IV does not even with a BG4
    // tariff stored. The dates fall on both sides of 01/01/2006, the first day that counts.
    for (const Caso& caso : {Caso{"II", "HI", "15/03/2023", "S", true}, Caso{"III", "HE", "15/03/2023", "S", true},
                             Caso{"III", "TI", "15/03/2023", "S", true}, Caso{"III", "PR", "15/03/2023", "S", false},
                             Caso{"IV", "", "15/03/2023", "S", false}, Caso{"II", "HI", "31/12/2005", "S", false},
                             Caso{"II", "HI", "01/01/2006", "S", true}, Caso{"II", "HI", "15/03/2023", "N", false}}) {
        c.Marcar(303, true);
        Poner({{17, caso.sGrupo}, {16, caso.sParentesco}, {35, caso.sFecha}, {289, caso.sDocPublico},
               {52, "1.000,00"}, {53, "100,00"}, {54, "1,0000"}, {87, "0,00"}, {89, "100,00"}});
        // Repeated for each case, because the group, the relationship, the date and the document
        // mark are read from page 1.
        Guardar({17, 16, 35, 289});
        liq.RecalcularTotales(false);
        // Box 311 is not reset between cases: the PR case follows one with a bonus, so the
        // calculation itself has to empty it.
        EXPECT_EQ(!T(311).isEmpty(), caso.bBonificada) << caso.sGrupo << caso.sParentesco << caso.sFecha;
        if (!caso.bBonificada) {
            EXPECT_EQ(T(66), "100,00");
        }
    }
}

TEST_F(Liquidacion651, LaBonificacionAceptadaEnConsolidacionSeMantieneHastaElNo)
{
    c.Marcar(305, true);
    c.Marcar(288, true);
    Poner({{289, "N"}, {56, "50.000,00"}, {60, "10,00"}});
    Guardar({289});
    liq.RecalcularTotales(false);
    // In this mode the bonus is not given unasked; the button is merely available.
    EXPECT_EQ(T(311), "");
    EXPECT_TRUE(liq.RevisarEstadoBtnBonificacion());

    // The answer is queued before the call, since the handler asks its question while it runs.
    app.Responder({IDYES});
    liq.OnBtnBonificacion();
    // 99 % of the 5.000,00 quota, leaving 50,00; the deduction of 10,00 below brings that to
    // 40,00.
    EXPECT_EQ(T(311), "4.950,00");
    EXPECT_EQ(T(66), "50,00");
    // Tabbing through the deductions keeps it.
    liq.OnKillfocusDeduccion();
    EXPECT_EQ(T(311), "4.950,00");
    Poner({{310, "10,00"}});
    liq.OnKillfocusDeduccion();
    EXPECT_EQ(T(66), "40,00");

    app.Responder({IDNO});
    liq.OnBtnBonificacion();
    EXPECT_EQ(T(311), "");
    // The bonus goes but the deduction stays: 5.000,00 - 10,00.
    EXPECT_EQ(T(66), "4.990,00");
}

TEST_F(Liquidacion651, LaConsolidacionQuitaLasPaginasAnexas)
{
    // Six annexes on top of the two fixed pages make the eight checked next.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(doc.CrearAnexo());
    ASSERT_EQ(doc.GetNumPaginas(), 8);
    Poner({{47, "1.000,00"}, {48, "10,00"}, {50, "990,00"}, {52, "990,00"}, {601, "04"}});
    c.Marcar(305, true);
    // Consolidation starts from a typed base, so the handler drops the annexes, empties the
    // amounts derived from them, disables the button for the goods and moves to box 56.
    liq.OnClickAplicTipoMedio();
    EXPECT_EQ(doc.GetNumPaginas(), 2);
    for (int n : {47, 48, 50, 52, 601, 309, 60})
        EXPECT_EQ(T(n), "") << n;
    EXPECT_TRUE(Habilitada(60));
    EXPECT_TRUE(Habilitada(56));
    EXPECT_FALSE(Habilitada(CLiquidacionMiltra::kBotonBienes));
    EXPECT_EQ(c.m_nFoco, 56);
    // The permission for a typed base is not carried over by the change of mode.
    EXPECT_FALSE(liq.m_bBaseManualPermitida);
}
