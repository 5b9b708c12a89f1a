// The checks of the liquidation and of the quota bonus.
#include "dorsenprueba.h"

namespace {

// Fixture with a started declaration, rates for AJG and AU0, and two bonuses added to the
// catalogue. The tests fill boxes, run a validator on doc and compare the codes of its findings.
// ValidarCalculos also corrects or empties boxes, so a second run within one test starts from what
// the first one left.
class CalculosDorsen : public CDorsenTest
{
protected:
    CalculosDorsen()
    {
        // AJG is a plain 0,50 %. AU0 is a scale with a fixed amount of 120,00 for bases from 0 to
        // 1e9. No rate is stored here for a bonus; a test that needs one adds it after the
        // declaration has begun.
        Tarifas({{"AJG", "PORCENTAJE", 0.5}, {"AU0", "ESCALA", 0.0, 120.0, 0.0, 1e9}});
        Bonificacion(QStringLiteral("B09"), QStringLiteral("PRESTAMO"), QStringLiteral("NBA"));
        Bonificacion(QStringLiteral("B12"), QStringLiteral("VIVIENDA 2"), QStringLiteral("***"));
        // Comes after the bonus rows, because a new declaration takes the bonus descriptions into
        // the document as it starts.
        Nueva();
    }

    // A liquidation of 10.000,00 at 0,50 %, consistent in every box.
    void Liquidacion(const char* expresion = "AJG", const char* tipo = "0,50", const char* cuota = "50,00")
    {
        // The amounts agree step by step: 10.000,00 with no reduction, at a share of 100 % and a
        // rate of 0,50 %, gives 50,00, which passes unchanged through 57, 60 and 62. Boxes 49, 996
        // and 998 are not written, so an exemption or a bonus set earlier in a test survives a new
        // call.
        Casillas({{37, expresion}, {992, "100,00"}, {47, "10.000,00"}, {52, "10.000,00"}, {53, "0,00"},
                  {54, "0,00"}, {55, "10.000,00"}, {56, tipo}, {57, cuota}, {58, ""}, {59, "0,00"}, {60, cuota},
                  {61, ""}, {79, ""}, {62, cuota}});
    }

    QStringList Calculos()
    {
        QList<CTesalDoc::stError> errores;
        doc.ValidarCalculos(errores);
        return Codigos(errores);
    }
    // The findings' whole texts, as the list shows them.
    QStringList TextosCalculos()
    {
        QList<CTesalDoc::stError> errores;
        doc.ValidarCalculos(errores);
        // Goes over the same list before the texts are copied, so that sTexto is read in its final
        // form.
        doc.ObtenerDetallesListaErrores(errores);
        QStringList aTextos;
        for (const auto& e : std::as_const(errores))
            aTextos << e.sTexto;
        return aTextos;
    }

    // A bonus on the declaration: members and boxes.
    void Bonificar(const char* codigo, const char* descripcion)
    {
        // The bonus is held twice, in the members and in the boxes, and both are written here so
        // that they stay in step. The description goes through UTF-8 because it may carry accents;
        // the codes are plain ASCII.
        doc.m_CodBonificacion = QLatin1String(codigo);
        doc.m_DescBonificacion = QString::fromUtf8(descripcion);
        Casillas({{996, codigo}, {998, descripcion}});
    }

    QList<CTesalDoc::stError> ValidarBonif()
    {
        QList<CTesalDoc::stError> errores;
        // ValidarBonificacion must return true exactly when it adds no finding, and each call
        // through this helper checks that. ValidarBaseImponible and the PH and VT range checks
        // behave otherwise: they return true even with a finding in the list.
        const bool bAdmitida = doc.ValidarBonificacion(errores);
        EXPECT_EQ(bAdmitida, errores.isEmpty());
        return errores;
    }
};

// One cent below the declared value is enough for the finding, and equality passes. An empty box
// on either side switches the comparison off: an empty base is not read as zero, which would be
// below 100.000,00.
TEST_F(CalculosDorsen, LaBaseNoPuedeSerMenorQueElValorDeclarado)
{
    const struct {
        const char* sValor;
        const char* sBase;
        QStringList codigos;
    } casos[] = {
        {"100.000,00", "100.000,00", {}},
        {"100.000,00", "99.999,99", {"601A100003"}},
        {"100.000,00", "", {}},
        {"", "5,00", {}},
    };
    for (const auto& caso : casos) {
        Casillas({{47, caso.sValor}, {52, caso.sBase}});
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(doc.ValidarBaseImponible(errores));
        EXPECT_EQ(Codigos(errores), caso.codigos) << caso.sBase;
        if (!errores.isEmpty()) {
            // The finding points at the declared value, not at the base in box 52.
            EXPECT_EQ(errores.first().nCasilla, 47);
        }
    }
}

TEST_F(CalculosDorsen, UnaLiquidacionCoherentePasa)
{
    Liquidacion();
    EXPECT_EQ(Calculos(), QStringList());
    // A scale shows "ESCALA" as rate; the quota takes the scale's rate:
    // 120 over 10.000 is 1,20 %.
    Liquidacion("AU0", "ESCALA", "120,00");
    EXPECT_EQ(Calculos(), QStringList());
    // The word stays in the box: the 1,20 % worked out from the scale is not written over it.
    EXPECT_EQ(Casilla(56), QStringLiteral("ESCALA"));
}

// Each case spoils one part of a consistent liquidation. The finding 601A100036 must empty the
// calculated boxes, name in its text those that held something, and leave the user's own entries
// alone.
TEST_F(CalculosDorsen, UnaDiferenciaBorraLosImportesCalculados)
{
    const struct {
        std::initializer_list<std::pair<int, const char*>> casillas;
        QStringList codigos;
        // Boxes that were already empty are not named. Boxes 58 and 61 are blank in each case, so
        // they never appear, and the last case blanks 57, 59, 60 and 62 beforehand, which leaves
        // just 54 and 55 to name.
        const char* sBorradas; // what the finding says it emptied
    } casos[] = {
        {{{55, "9800,00"}}, {"601A100036"}, "las casillas 54, 55, 57, 59, 60 y 62"}, // the same number, not the same text
        {{{57, "50,00"}}, {"601A100036"}, "las casillas 54, 55, 57, 59, 60 y 62"},
        {{{60, "48,00"}}, {"601A100036"}, "las casillas 54, 55, 57, 59, 60 y 62"},
        // The total does not add the interest.
        {{{79, "1,00"}}, {"601A100079", "601A100036"}, "las casillas 54, 55, 57, 59, 60 y 62"},
        {{{57, ""}, {59, ""}, {60, ""}, {62, ""}}, {"601A100036"}, "las casillas 54 y 55"},
    };
    // The liquidation is filled in again on each round, because the round before emptied its
    // amounts and may have left interest in box 79.
    for (const auto& caso : casos) {
        // 2 % of the base is reduced.
        Liquidacion("AJG", "0,50", "49,00");
        // 2 % of 10.000,00 is 200,00, which leaves 9.800,00, and 0,50 % of that is the 49,00
        // passed as quota. Without the case's own change these boxes would pass.
        Casillas({{53, "2,00"}, {54, "200,00"}, {55, "9.800,00"}});
        // Written last so that the case's value replaces the consistent one.
        Casillas(caso.casillas);
        QList<CTesalDoc::stError> errores;
        doc.ValidarCalculos(errores);
        EXPECT_EQ(Codigos(errores), caso.codigos) << caso.sBorradas;
        ASSERT_FALSE(errores.isEmpty());
        doc.ObtenerDetallesListaErrores(errores);
        // The last finding is the one that empties boxes; in the interest case 601A100079 stands
        // before it.
        EXPECT_TRUE(errores.last().sTexto.endsWith(QStringLiteral("Se han borrado ") + QLatin1String(caso.sBorradas)
                                                   + u'.'))
            << qPrintable(errores.last().sTexto);
        // Goes through 58 and 61 too, although the text does not name them.
        for (int nCasilla : {54, 55, 57, 58, 59, 60, 61, 62})
            EXPECT_EQ(Casilla(nCasilla), QString()) << caso.sBorradas << " " << nCasilla;
        // What the user typed stays.
        EXPECT_EQ(QStringList({Casilla(56), Casilla(53), Casilla(79)}),
                  QStringList({"0,50", "2,00", caso.codigos.size() > 1 ? "1,00" : ""}));
    }
    // A bonus percentage without a code is removed before the sums.
    Liquidacion();
    // Box 996 is empty, so the 5,00 belongs to no bonus. Had it taken part in the sums, 5 % of
    // 50,00 would be 2,50 and box 60 would have to read 47,50, giving a second finding. Removing
    // it first leaves the 50,00 consistent.
    Casillas({{58, "5,00"}});
    QList<CTesalDoc::stError> errores;
    doc.ValidarCalculos(errores);
    EXPECT_EQ(Codigos(errores), QStringList({"601A100032"}));
    doc.ObtenerDetallesListaErrores(errores);
    // value(0) gives a default finding when the list is empty, so a failure shows as a text
    // mismatch and not as an access out of range.
    EXPECT_EQ(errores.value(0).sTexto, QStringLiteral("El porcentaje de bonificación de la cuota no corresponde a "
                                                      "ninguna bonificación en vigor (casilla 996): se ha borrado la "
                                                      "casilla 58."));
    EXPECT_EQ(Casilla(58), QString());
}

// Lines 10 and 11 are findings of their own, at their boxes: the total to
// pay that adds them is the page's, and nothing is emptied.
TEST_F(CalculosDorsen, ElRecargoYLosInteresesNoBorranLaLiquidacion)
{
    // The order of the rounds matters: Liquidacion does not reset box 49, so an exempt round run
    // first would leave the next one exempt as well.
    for (bool bExento : {false, true}) {
        SCOPED_TRACE(bExento ? "exento" : "sujeto");
        Liquidacion();
        if (bExento)
            Casillas({{49, "S"}, {56, ""}, {57, "0,00"}, {60, "0,00"}, {62, "0,00"}});
        else
            Casillas({{62, "175,50"}});
        // Set after Liquidacion, which blanks both boxes. In the taxed round 50,00 plus 100,00
        // plus 25,50 gives the 175,50 in box 62; in the exempt round the total stays at 0,00
        // although both charges are there.
        Casillas({{61, "100,00"}, {79, "25,50"}});
        EXPECT_EQ(Calculos(), QStringList({"601A100078", "601A100079"}));
        EXPECT_EQ(QStringList({Casilla(57), Casilla(61), Casilla(79), Casilla(62)}),
                  QStringList({bExento ? "0,00" : "50,00", "100,00", "25,50", bExento ? "0,00" : "175,50"}));
    }
}

TEST_F(CalculosDorsen, UnaReduccionDeTodaLaBaseDejaLaBaseLiquidableEnCero)
{
    // The whole base reduced, and the taxpayer holds half of it.
    Liquidacion();
    // 100 % of 10.000,00 is reduced, so nothing is left to share: half of zero is zero, and the
    // quota and the total follow. Taking the share before the reduction would give 5.000,00 less
    // 10.000,00, a negative base.
    Casillas({{992, "50,00"}, {53, "100,00"}, {54, "10.000,00"}, {55, "0,00"}, {57, "0,00"}, {60, "0,00"},
              {62, "0,00"}});
    EXPECT_EQ(Calculos(), QStringList());
    // No percentage of the base gives a reduction of twice the base.
    Casillas({{54, "20.000,00"}});
    // 20.000,00 over a base of 10.000,00 would be a reduction of 200 %. It is reported by its own
    // code and not as a difference in the sums.
    EXPECT_EQ(Calculos(), QStringList({"601A100081"}));
}

TEST_F(CalculosDorsen, LaBaseLiquidableEsLaParteDeLaBaseTrasLaReduccion)
{
    // Half of 1.000,00 less 200,00 is 400,00; half the base less the whole
    // reduction, 300,00, is not.
    const struct {
        const char* sBaseLiquidable;
        // The quota follows from the net base of its own row, 0,50 % of 400,00 or of 300,00, so in
        // the second case the net base is what fails.
        const char* sCuota;
        QStringList codigos;
    } casos[] = {{"400,00", "2,00", {}}, {"300,00", "1,50", {"601A100036"}}};
    for (const auto& caso : casos) {
        Liquidacion("AJG", "0,50", caso.sCuota);
        Casillas({{992, "50,00"}, {47, "1.000,00"}, {52, "1.000,00"}, {53, "20,00"}, {54, "200,00"},
                  {55, caso.sBaseLiquidable}});
        EXPECT_EQ(Calculos(), caso.codigos) << caso.sBaseLiquidable;
    }
}

TEST_F(CalculosDorsen, ElTipoDebeSerElDeLaExpresion)
{
    // The quota of 50,00 already matches 0,50 %, so correcting the rate leaves the sums consistent
    // and no second finding appears.
    Liquidacion("AJG", "0,60");
    EXPECT_EQ(TextosCalculos(), QStringList(QStringLiteral("El tipo de gravamen (casilla 56) no corresponde a la "
                                                           "expresión abreviada: se ha corregido.")));
    EXPECT_EQ(Casilla(56), QStringLiteral("0,50"));
    // Exempt: no rate at all.
    Liquidacion();
    // The amounts still read 50,00 here, yet the rate is the one finding of this run.
    Casillas({{49, "S"}});
    EXPECT_EQ(TextosCalculos(),
              QStringList(QStringLiteral("El tipo de gravamen (casilla 56) no corresponde a la expresión abreviada: "
                                         "el acto no lleva tipo, y se ha borrado la casilla 56.")));
    EXPECT_EQ(Casilla(56), QString());
    // Exempt with every amount at zero is consistent, but 57 empty is not.
    Casillas({{57, "0,00"}, {59, "0,00"}, {60, "0,00"}, {62, "0,00"}});
    EXPECT_EQ(Calculos(), QStringList());
    // An empty quota is not taken as zero, even for an exempt act.
    Casillas({{57, ""}});
    EXPECT_EQ(Calculos(), QStringList({"601A100036"}));
}

TEST_F(CalculosDorsen, ElPorcentajeDeBonificacionDebeEstarEnVigor)
{
    // Stored after the declaration was started and still found, so the rate is looked up when the
    // validation runs.
    Tarifas({{"B10", "PORCENTAJE", 95.0}});
    Liquidacion();
    Bonificar("B10", "VIVIENDA HABITUAL");
    // 95 % of 50,00 is 47,50, which leaves 2,50 to pay.
    Casillas({{58, "95,00"}, {59, "47,50"}, {60, "2,50"}, {62, "2,50"}});
    EXPECT_EQ(Calculos(), QStringList());
    // With 90,00 no longer equal to the rate in force, the code and the description go together
    // with the percentage.
    Casillas({{58, "90,00"}});
    EXPECT_EQ(TextosCalculos(), QStringList(QStringLiteral("El porcentaje de bonificación de la cuota no corresponde "
                                                           "a ninguna bonificación en vigor (casilla 996): se han "
                                                           "borrado las casillas 996, 998 y 58.")));
    EXPECT_EQ(QStringList({Casilla(58), Casilla(996), Casilla(998)}), QStringList({"", "", ""}));
}

// Goes from no bonus, which is accepted, to a code alone, a code with a text that is not its own,
// and a complete bonus. The complete one still fails, with a different code, because B10 has no
// rate stored in this test.
TEST_F(CalculosDorsen, LaBonificacionDebeEstarCompletaYEnVigor)
{
    EXPECT_TRUE(ValidarBonif().isEmpty());
    Casillas({{996, "B10"}});
    EXPECT_EQ(Codigos(ValidarBonif()), QStringList({"601A100045"}));
    Bonificar("B10", "OTRO TEXTO");
    EXPECT_EQ(Codigos(ValidarBonif()), QStringList({"601A100045"}));
    Bonificar("B10", "VIVIENDA HABITUAL");
    EXPECT_EQ(Codigos(ValidarBonif()), QStringList({"601A100044"}));
}

TEST_F(CalculosDorsen, LasBonificacionesDeViviendaTienenSusCondiciones)
{
    Tarifas({{"B09", "PORCENTAJE", 50.0}, {"B10", "PORCENTAJE", 95.0, 150000.0}, {"B12", "PORCENTAJE", 95.0}});
    Casillas({{1, "11111111H"}});

    Bonificar("B09", "PRESTAMO");
    EXPECT_TRUE(ValidarBonif().isEmpty());
    // B09 was stored with NBA, and expression AJG does not go with it; with box 37 empty, as
    // above, the bonus is accepted.
    Casillas({{37, "AJG"}});
    EXPECT_EQ(Codigos(ValidarBonif()), QStringList({"601A100045"}));
    Casillas({{37, ""}});

    Bonificar("B12", "VIVIENDA 2");
    // A tax number beginning with B belongs to a company, which cannot take this bonus. The
    // person's number is put back afterwards so that later checks do not meet the same finding.
    Casillas({{1, "B12345678"}});
    const auto empresa = ValidarBonif();
    EXPECT_EQ(Codigos(empresa), QStringList({"601A100070"}));
    EXPECT_EQ(empresa.value(0).nCasilla, 1);
    Casillas({{1, "11111111H"}});

    const auto bien = [&](int orden, const char* tipo, const char* habitual, double valor) {
        Bien(QStringLiteral("FUBIEURB"), orden,
             {{"CDTIPBIE", tipo}, {"CDVIVHAB", habitual}, {"DEVALDEC", valor}, {"CDPORTRA", 100}});
    };
    Bonificar("B10", "VIVIENDA HABITUAL");
    // The value is also above the limit of 150.000,00, but the dwelling not being marked as
    // habitual is the finding reported.
    bien(1, "VI", "N", 170000);
    EXPECT_EQ(Codigos(ValidarBonif()), QStringList({"601A100073"}));
    // Has no WHERE clause, so it must run while the dwelling is the sole row; the properties added
    // below keep their N.
    Sql(QStringLiteral("UPDATE FUBIEURB SET CDVIVHAB = 'S'"));
    bien(2, "PG", "N", 10000);
    bien(3, "PG", "N", 10000);
    bien(4, "CT", "N", 10000);
    const auto caro = ValidarBonif();
    ASSERT_EQ(Codigos(caro), QStringList({"601A100072"}));
    EXPECT_TRUE(caro.first().sTexto.contains(QStringLiteral("150.000,00"))) << qPrintable(caro.first().sTexto);
    EXPECT_EQ(caro.first().sTipo, QStringLiteral("1"));

    // An amount of zero means no limit, so the dwelling of 170.000,00 now passes, together with
    // two PG properties and one CT.
    Sql(QStringLiteral("UPDATE PATARIFA SET VIMPORTE = 0 WHERE CDTARIFA = 'B10'"));
    EXPECT_TRUE(ValidarBonif().isEmpty());
    // A second CT goes beyond what may accompany the dwelling.
    bien(5, "CT", "N", 10000);
    EXPECT_EQ(Codigos(ValidarBonif()), QStringList({"601A100071"}));
}

// 120.000,00 still belongs to the first band and 180.000,00 to the second; one cent more moves up
// a band. The code tells which band the expression claims: 23 for the first, 24 for the second, 25
// for the third. Both validators run on each row, so the list also shows that neither reports the
// other's expressions, and AJG has no band.
TEST_F(CalculosDorsen, LosTramosDeLaBaseDeLasExpresionesPHyVT)
{
    const struct {
        const char* sExpresion;
        const char* sBase;
        QStringList codigos;
    } casos[] = {
        {"PH1", "120.000,00", {}},          {"PH1", "120.000,01", {"601A100023"}},
        {"PH2", "120.000,00", {"601A100024"}}, {"PH2", "120.001,00", {}},
        {"VT2", "180.000,01", {"601A100024"}}, {"PH3", "180.000,00", {"601A100025"}},
        {"VT3", "180.000,01", {}},          {"AJG", "1,00", {}},
    };
    for (const auto& caso : casos) {
        Casillas({{37, caso.sExpresion}, {52, caso.sBase}});
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(doc.ValidarRangoBaseImponiblePH(errores));
        EXPECT_TRUE(doc.ValidarRangoBaseImponibleVT(errores));
        EXPECT_EQ(Codigos(errores), caso.codigos) << caso.sExpresion << " " << caso.sBase;
    }
}

// The same list is passed to three validations without being cleared. The last check, empty after
// two findings, therefore relies on Validar starting its list afresh.
TEST_F(CalculosDorsen, UnaTarifaQueFaltaEsUnErrorGrave)
{
    // Only the tariff findings of the whole validation.
    const auto validar = [this](QList<CTesalDoc::stError>& errores) {
        const bool bResultado = doc.Validar(errores);
        errores.removeIf([](const CTesalDoc::stError& e) { return e.sCodigo != u"601A100074"; });
        return bResultado;
    };
    Liquidacion("AJG");
    QList<CTesalDoc::stError> errores;
    ASSERT_TRUE(validar(errores));
    EXPECT_TRUE(errores.isEmpty());

    Casillas({{37, "XX1"}});
    // Neither XX1 nor B10 has a stored rate, hence two findings with the same code, the
    // expression's first. The text carries the accrual date, which decides the rates in force.
    Bonificar("B10", "VIVIENDA HABITUAL");
    ASSERT_TRUE(validar(errores));
    ASSERT_EQ(Codigos(errores), QStringList({"601A100074", "601A100074"}));
    EXPECT_TRUE(errores.first().sTexto.contains(QStringLiteral("XX1"))) << qPrintable(errores.first().sTexto);
    EXPECT_TRUE(errores.first().sTexto.contains(QStringLiteral("05/03/2024")));
    EXPECT_TRUE(CTesalDoc::HayErroresGravesEnLista(errores));

    // An exempt act needs no rate; a prescribed declaration none at all.
    Casillas({{49, "S"}});
    // Box 37 still says XX1, so the empty result comes from the exemption and not from a rate
    // having been found.
    Bonificar("", "");
    ASSERT_TRUE(validar(errores));
    EXPECT_TRUE(errores.isEmpty());
}

// The band is chosen by the taxpayer's share of the base of 10.000,00. 40 % is 4.000,00, in the
// first band, which has its figure; 70 % is 7.000,00, in the second, which has none; 100 % lies
// above both bands. The text of the finding names that share, or the expression when its one row
// has another order.
TEST_F(CalculosDorsen, LaTarifaQueFaltaEsLaDeLaFilaQueSeLiquida)
{
    // A rate of order 2 only; a scale of two bands, the second without its
    // figure, and nothing above 8.000,00.
    Tarifas({{"XO2", "PORCENTAJE", 3.0, {}, {}, {}, 2},
             {"AR0", "ESCALA", 1.0, 0.0, 0.0, 5000.0},
             {"AR0", "ESCALA", {}, 0.0, 5000.01, 8000.0}});
    const struct {
        const char* sExpresion;
        const char* sParticipacion;
        const char* sEnElTexto; // null: no finding
    } casos[] = {{"XO2", "100,00", "XO2"},
                 {"AR0", "40,00", nullptr},
                 {"AR0", "70,00", "7.000,00"},
                 {"AR0", "100,00", "10.000,00"}};
    for (const auto& caso : casos) {
        Liquidacion(caso.sExpresion, "ESCALA");
        Casillas({{992, caso.sParticipacion}});
        QList<CTesalDoc::stError> errores;
        ASSERT_TRUE(doc.Validar(errores));
        // The rate passed to Liquidacion does not suit XO2, and other findings may come with it,
        // so just the missing tariff is counted.
        errores.removeIf([](const CTesalDoc::stError& e) { return e.sCodigo != u"601A100074"; });
        ASSERT_EQ(errores.size(), caso.sEnElTexto ? 1 : 0) << caso.sExpresion << " " << caso.sParticipacion;
        if (caso.sEnElTexto) {
            EXPECT_TRUE(errores.first().sTexto.contains(QLatin1String(caso.sEnElTexto)))
                << qPrintable(errores.first().sTexto);
        }
    }
}

} // namespace
