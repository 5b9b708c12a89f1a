// Page 1's liquidation of form 601 over a table of box texts: the chain
// from the base to the total, the amount handlers, the expression with its
// exemption and bonus, and the boxes the dates write.
#include "liquidacionprueba.h"

namespace {

using LiquidacionDorsen = CLiquidacionDorsenTest;

TEST_F(LiquidacionDorsen, LaBaseLiquidableEsLaParteDeLaBaseTrasLaReduccion)
{
    // Box 992 holds the fixture's share of 100,00, so it changes nothing in this first pass: 10 %
    // of 1.000,00 is 100,00, the base drops to 900,00, and CV1's 7 % makes 63,00, which reaches 60
    // and 62 unchanged because there is nothing to add or subtract.
    Poner({{37, "CV1"}, {52, "1.000,00"}, {53, "10,00"}});
    liq.Recalcular();
    EXPECT_EQ(T(54), QStringLiteral("100,00"));
    EXPECT_EQ(T(55), QStringLiteral("900,00"));
    EXPECT_EQ(T(56), QStringLiteral("7,00"));
    EXPECT_EQ(T(57), QStringLiteral("63,00"));
    EXPECT_EQ(T(60), QStringLiteral("63,00"));
    EXPECT_EQ(T(62), QStringLiteral("63,00"));
    // The share applies to the base after the reduction, so that the
    // taxpayers' net bases add up to the act's.
    const struct {
        const char* sParticipacion;
        const char* sReduccion;
        const char* sBaseLiquidable;
    } casos[] = {{"50,00", "20,00", "400,00"}, {"50,00", "10,00", "450,00"}, {"25,00", "0,00", "250,00"},
                 {"50,00", "100,00", "0,00"}};
    for (const auto& caso : casos) {
        // Only the share and the reduction change per round; the base of 1.000,00 and CV1 stay in
        // the table from above. With 50,00 and 20,00 the base falls to 800,00 first and half of
        // that is 400,00.
        Poner({{992, caso.sParticipacion}, {53, caso.sReduccion}});
        liq.Recalcular();
        EXPECT_EQ(T(55), QLatin1String(caso.sBaseLiquidable)) << caso.sParticipacion << " " << caso.sReduccion;
    }
}

TEST_F(LiquidacionDorsen, SinBaseNiReduccionLaLiquidacionQuedaVacia)
{
    // Box 52 is left unset as well as 53, so the amounts must come out empty and not as "0,00",
    // even though CV1 has a rate in force.
    Poner({{37, "CV1"}});
    liq.Recalcular();
    for (int n : {54, 55, 57, 59, 60, 62})
        EXPECT_EQ(T(n), QString()) << n;
}

TEST_F(LiquidacionDorsen, ElPorcentajeDeReduccionVaDe0A100)
{
    // An empty sQueda stands for a rejected percentage: the box is emptied and one message is
    // expected. Both limits, 0 and 100, are accepted, while 100,01 and -1 fall just outside.
    const struct {
        const char* sPorcentaje;
        const char* sQueda;
        const char* sReduccion;
    } casos[] = {{"100", "100", "1.000,00"}, {"0", "0", "0,00"}, {"100,01", "", "0,00"}, {"-1", "", "0,00"}};
    for (const auto& caso : casos) {
        // Mensajes returns everything gathered so far, so without this clearing the message of one
        // case would be counted in the next.
        app.m_mensajes.clear();
        Poner({{52, "1.000,00"}, {53, caso.sPorcentaje}});
        liq.OnReduccionKillFocus();
        EXPECT_EQ(T(53), QString::fromUtf8(caso.sQueda)) << caso.sPorcentaje;
        EXPECT_EQ(Mensajes(), *caso.sQueda ? QStringList()
                                           : QStringList{QStringLiteral(
                                                 "El porcentaje de reducción debe estar entre 0 y 100.")})
            << caso.sPorcentaje;
        // The chain runs after the message too, on the emptied box.
        EXPECT_EQ(T(54), QString::fromUtf8(caso.sReduccion)) << caso.sPorcentaje;
    }
}

TEST_F(LiquidacionDorsen, LasExpresionesDeEscalaMuestranEscala)
{
    // AU0's tariff in the fixture is of kind ESCALA, so box 56 shows that word where a PORCENTAJE
    // tariff such as CV1's shows its figure.
    Poner({{37, "AU0"}, {52, "1.000,00"}});
    liq.Recalcular();
    EXPECT_EQ(T(56), QStringLiteral("ESCALA"));
}

TEST_F(LiquidacionDorsen, LosCodigosDeLasReglasValenComoLosEscribaLaLista)
{
    // A list that spells the scale and the exempt act in lower case, and
    // tariffs spelt alike.
    for (const char* sExpresion : {"au0", "ch1"})
        Fila(QStringLiteral("PA_EXPR_ABREVIADAS"), {"CDMODELO", "CDCODIGO", "DEVALOR"},
             {QStringLiteral("601"), QLatin1String(sExpresion), QStringLiteral("ACTO ") + QLatin1String(sExpresion)});
    // The fixture gives upper-case AU0 a rate of 0, so the 20,00 expected below, 2 % of 1.000,00,
    // can only come from this lower-case row.
    Tarifas({{"au0", "ESCALA", 2.0, 0.0, 0.0, 999999999.0}, {"ch1", "PORCENTAJE", 0.0}});
    Poner({{37, "au0"}, {52, "1.000,00"}});
    liq.Recalcular();
    EXPECT_EQ(T(56), QStringLiteral("ESCALA"));
    EXPECT_EQ(T(57), QStringLiteral("20,00"));
    // The rule that ties CH1 to exemption ground 19 has to recognise "ch1" too, marking box 49 and
    // writing the ground's text.
    Elegir("ch1");
    EXPECT_TRUE(c.Marcada(49));
    EXPECT_EQ(T(51), QStringLiteral("EXENCION DEL ARTICULO 19"));
}

TEST_F(LiquidacionDorsen, ExentoONoSujetoNoPaganYElTotalNoSumaRecargos)
{
    for (int nMarca : {49, 50}) {
        // Assigning the whole set leaves just one mark per round, so exempt (49) and not subject
        // (50) are each tried alone.
        c.m_marcadas = {nMarca};
        Poner({{37, "CV1"}, {52, "1.000,00"}, {61, "5,00"}, {79, "2,00"}});
        liq.Recalcular();
        EXPECT_EQ(T(56), QString()) << nMarca;
        EXPECT_EQ(T(57), QStringLiteral("0,00")) << nMarca;
        EXPECT_EQ(T(60), QStringLiteral("0,00")) << nMarca;
        // The 5,00 of box 61 and the 2,00 of box 79 are still in the table, yet the total stays
        // equal to box 60 at 0,00.
        EXPECT_EQ(T(62), T(60)) << nMarca;
    }
}

TEST_F(LiquidacionDorsen, UnaDeclaracionPrescritaNoPagaCuota)
{
    // Unlike an exempt act, this case writes a rate of "0,00" instead of emptying box 56, and box
    // 61 still counts: the total is 0,00 plus 5,00.
    Casillas({{908, "S"}});
    Poner({{37, "CV1"}, {52, "1.000,00"}, {61, "5,00"}});
    liq.Recalcular();
    EXPECT_EQ(T(56), QStringLiteral("0,00"));
    EXPECT_EQ(T(57), QStringLiteral("0,00"));
    EXPECT_EQ(T(60), QStringLiteral("0,00"));
    EXPECT_EQ(T(62), QStringLiteral("5,00"));
}

TEST_F(LiquidacionDorsen, EnUnaSegundaCopiaElTipoQuedaComoSeCargo)
{
    Casillas({{402, "S"}});
    // The 3,00 differs from CV1's 7 % on purpose: a recalculation that looked the tariff up again
    // would give 7,00 and 70,00 instead of 3,00 and 30,00.
    Poner({{37, "CV1"}, {52, "1.000,00"}, {56, "3,00"}});
    liq.Recalcular();
    EXPECT_EQ(T(56), QStringLiteral("3,00"));
    EXPECT_EQ(T(57), QStringLiteral("30,00"));
}

TEST_F(LiquidacionDorsen, LosBloqueosCierranLasCasillasDeImportes)
{
    liq.InhabilitarBloaqueAutoliquidacion();
    // The default of true makes a box that the call never touched read as enabled, so each one
    // listed must have been disabled explicitly.
    for (int n : {996, 57, 59, 60, 61, 79, 62, 47, 52, 54, 55, 56, 51, 913, 912, 911, 909, 908, 49, 50,
                  int(CLiquidacionDorsen::kBotonBonificacion)})
        EXPECT_FALSE(c.m_habilitadas.value(n, true)) << n;
    // Box 53 must have no entry at all, which means the call neither disables nor enables it.
    EXPECT_FALSE(c.m_habilitadas.contains(53));
}

// ---- Expression -------------------------------------------------------------------------

TEST_F(LiquidacionDorsen, CH1EsExentaPorElFundamento19YAJ0NoSujetaPorEl99)
{
    // Elegir writes "CH1 ACTO CH1" into box 38 and runs the handler, which splits at the first
    // blank: the code goes to 37 and the rest stays in 38.
    Elegir("CH1");
    EXPECT_EQ(T(37), QStringLiteral("CH1"));
    EXPECT_EQ(T(38), QStringLiteral("ACTO CH1"));
    EXPECT_TRUE(c.Marcada(49));
    EXPECT_FALSE(c.Marcada(50));
    EXPECT_FALSE(c.m_habilitadas.value(49));
    EXPECT_EQ(T(51), QStringLiteral("EXENCION DEL ARTICULO 19"));
    EXPECT_FALSE(c.m_habilitadas.value(51));
    // Another expression takes the exemption away again.
    Elegir("CV1");
    EXPECT_FALSE(c.Marcada(49));
    // Without a default, value gives false for a box with no entry, so this passes only if the
    // handler has enabled box 49 again.
    EXPECT_TRUE(c.m_habilitadas.value(49));
    EXPECT_EQ(T(51), QString());

    Elegir("AJ0");
    EXPECT_TRUE(c.Marcada(50));
    EXPECT_FALSE(c.Marcada(49));
    EXPECT_FALSE(c.m_habilitadas.value(50));
    EXPECT_EQ(T(51), QStringLiteral("NO SUJETO"));
    Elegir("CV1");
    EXPECT_FALSE(c.Marcada(50));
    EXPECT_TRUE(c.m_habilitadas.value(50));
    EXPECT_EQ(T(51), QString());
}

TEST_F(LiquidacionDorsen, EnUnaPrescritaNingunaExpresionMarcaExencion)
{
    // With 908 set, even the two expressions that otherwise mark 49 or 50 must leave both marks
    // and the ground in box 51 empty.
    Casillas({{908, "S"}});
    for (const char* sExpresion : {"CH1", "AJ0"}) {
        Elegir(sExpresion);
        EXPECT_FALSE(c.Marcada(49)) << sExpresion;
        EXPECT_FALSE(c.Marcada(50)) << sExpresion;
        EXPECT_EQ(T(51), QString()) << sExpresion;
    }
}

TEST_F(LiquidacionDorsen, UnConceptoSinBlancoEsSoloElCodigo)
{
    // With no blank to split at, the whole text counts as the code and nothing is left over for
    // the description in box 38.
    Poner({{38, "CV1"}});
    liq.OnChangeConcepto();
    EXPECT_EQ(T(37), QStringLiteral("CV1"));
    EXPECT_EQ(T(38), QString());
}

TEST_F(LiquidacionDorsen, NBAEnDocumentoPublicoLlevaLaBonificacionB09)
{
    // Mark 33 is the document kind under which NBA gets its bonus; it has to be set before Elegir,
    // since the handler runs inside that call.
    c.m_marcadas = {33};
    Poner({{52, "1.000,00"}});
    Elegir("NBA");
    EXPECT_EQ(doc.m_CodBonificacion, QStringLiteral("B09"));
    EXPECT_EQ(T(996), QStringLiteral("B09"));
    // The bonus is kept in three places: the document's member, the page's box 996 and box 58,
    // whose 50,00 is the rate of the B09 tariff. All three must be filled and emptied together.
    EXPECT_EQ(Casilla(58), QStringLiteral("50,00"));
    EXPECT_EQ(Mensajes(),
        QStringList{QStringLiteral(
            "Esta expresión abreviada sólo es aplicable en préstamos o créditos para la vivienda habitual.")});
    // A judicial document loses it.
    c.m_marcadas = {34};
    // Assigning m_marcadas runs no handler, so the change of document kind takes effect only
    // through this call.
    liq.OnDocPrivado();
    EXPECT_EQ(doc.m_CodBonificacion, QString());
    EXPECT_EQ(T(996), QString());
    EXPECT_EQ(Casilla(58), QString());
}

TEST_F(LiquidacionDorsen, LosCodigosDeBonificacionSeTraducen)
{
    EXPECT_EQ(liq.BonTarkoDesc(QString()), QStringLiteral("Tipo de bonificación"));
    // An unknown code gets the same generic text as an empty one, so a caller cannot tell them
    // apart by the description.
    EXPECT_EQ(liq.BonTarkoDesc(QStringLiteral("ZZZ")), QStringLiteral("Tipo de bonificación"));
    EXPECT_EQ(liq.BonTarko(QString()), QString());
    EXPECT_EQ(liq.BonTarko(QStringLiteral("B09")), QStringLiteral("B09"));
    EXPECT_EQ(liq.BonMelfo(QStringLiteral("B09")), QStringLiteral("B09"));
    EXPECT_EQ(liq.BonMelfoDesc(QStringLiteral("B09")), QStringLiteral("PRESTAMO VIVIENDA"));
}

TEST_F(LiquidacionDorsen, UnaExpresionSinTarifaEnLaFechaSeVacia)
{
    Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDTARIFA = 'CV1'"));
    // A mark and a bonus B10 are put in place beforehand, so that the checks below prove the
    // failed choice clears what an earlier expression left behind, not just boxes that were
    // already empty.
    c.m_marcadas = {49};
    Casillas({{996, "B10"}});
    doc.m_CodBonificacion = QStringLiteral("B10");
    Elegir("CV1");
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(T(37), QString());
    EXPECT_EQ(T(38), QString());
    EXPECT_FALSE(c.Marcada(49));
    EXPECT_EQ(doc.m_CodBonificacion, QString());
    EXPECT_EQ(doc.m_TipoBien, -1);
}

// ---- Dates and the document kind ----------------------------------------------------------

TEST_F(LiquidacionDorsen, LasFechasSeEscribenEnSusCasillas)
{
    c.m_marcadas = {33};
    liq.ActualizarFechaDevengo();
    // The accrual date comes from box 31, which the fixture sets to 05/03/2024. The year is
    // written twice, in 902 and in 907.
    EXPECT_EQ(QStringList({T(900), T(901), T(902), T(907)}),
        QStringList({QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QStringLiteral("2024")}));
    Poner({{993, "01/01/2025"}});
    liq.ActualizarFechaFirma();
    // The signing date is split like the accrual one, except that its month is written as a name:
    // 01 becomes ENERO.
    EXPECT_EQ(QStringList({T(916), T(917), T(918)}),
              QStringList({QStringLiteral("01"), QStringLiteral("ENERO"), QStringLiteral("2025")}));
}

TEST_F(LiquidacionDorsen, QuitarLaComplementariaVaciaSusDatos)
{
    Poner({{910, "1234567890123"}, {911, "01/02/2024"}, {912, "2024"}, {913, "000123"}});
    // No mark is set in this test, so the click is handled as a removal and the four boxes are
    // both emptied and disabled.
    liq.OnLiquidacionComplementariaClick();
    for (int n : {910, 911, 912, 913}) {
        EXPECT_EQ(T(n), QString()) << n;
        EXPECT_FALSE(c.m_habilitadas.value(n)) << n;
    }
    Poner({{913, "123"}});
    liq.OnKillfocusNumPresentacion();
    // The number is padded with zeros on the left to six digits when the box loses focus.
    EXPECT_EQ(T(913), QStringLiteral("000123"));
}

TEST_F(LiquidacionDorsen, UnDocumentoJudicialPierdeElNotarioYElProtocolo)
{
    Poner({{39, "NOTARIO"}, {994, "NOMBRE"}, {41, "123"}, {907, "2024"}, {400, ""}});
    Casillas({{852, "01/03/2024"}});
    doc.m_CodNotario = QStringLiteral("N1");
    // Mark 34 makes the document judicial. The notary must go from the page, from box 852 and from
    // the document's m_CodNotario alike, or a stale code would outlive the emptied boxes.
    c.m_marcadas = {34};
    liq.OnDocPrivado();
    for (int n : {39, 994, 41, 907})
        EXPECT_EQ(T(n), QString()) << n;
    EXPECT_EQ(Casilla(852), QString());
    EXPECT_EQ(doc.m_CodNotario, QString());
    EXPECT_TRUE(c.m_habilitadas.value(400));
    EXPECT_FALSE(c.m_habilitadas.value(CLiquidacionDorsen::kBotonNotario));
    // Going back to mark 33 works the other way round: the judicial reference typed in box 400 is
    // dropped and the protocol button is enabled again.
    Poner({{400, "AUTO 12/2024"}});
    c.m_marcadas = {33};
    liq.OnDocPrivado();
    EXPECT_EQ(T(400), QString());
    EXPECT_TRUE(c.m_habilitadas.value(CLiquidacionDorsen::kBotonProtocolo));
}

} // namespace
