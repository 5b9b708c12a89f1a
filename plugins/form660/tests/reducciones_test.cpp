/*
 * Checks how CPelvanDoc computes the inheritance reductions for the habitual home, a business
 * activity, company shares and an agrarian exploitation. Each test lays out heirs, assets and
 * reduction rows, runs a calculation, then reads DEVALRED back or compares the returned figure.
 * The home and the activity live in the document's boxes on pages 2A and 4, while the shares, the
 * exploitation and the reductions live in tables. The CasoNN methods write each heir's part into
 * FUBIERBF, whereas the BLT methods and CalcularBaseLiquidableTeorica only return a figure.
 * Reduction rows start at -1, so a row left alone can be told from one reduced to zero.
 */
#include "partesprueba.h"

#include <QSqlQuery>

namespace {

using Caso = void (CPelvanDoc::*)(int);

// A new ordinary declaration accrued on 15/06/2024 with its assets: the
// habitual home worth 200.000,00 whole, business activity 7 worth
// 100.000,00, shares (order 3) worth 50.000 and an agrarian exploitation
// (order 5) worth 80.000 transmitted at 100 %.
class ReduccionesPelvan : public CPartesTest
{
protected:
    // Gives every test the same four assets; a test that needs other values calls the same helper
    // again, which overwrites the boxes or replaces the table row.
    ReduccionesPelvan()
    {
        // Box 0 of page 0 holds the accrual date, which selects the home tariff in force and fixes
        // the spouse's age at 49.
        doc.SetCasilla(0, 0, QStringLiteral("15/06/2024"));
        Vivienda(QStringLiteral("200.000,00"), QStringLiteral("N"));
        Actividad(0, QStringLiteral("7"), QStringLiteral("S"), QStringLiteral("100.000,00"));
        Participacion(3, QStringLiteral("P"), 50000);
        Explotacion(5, QStringLiteral("P"), 80000, 100);
    }

    // Three heirs: C1, the spouse (aged 49: usufruct 40 %, or a child when
    // bConyuge is false), and the children N1 and N2.
    void Herederos(bool bConyuge = true)
    {
        // Only the kinship changes with bConyuge: C1 remains the first of three heirs with the
        // same birth date, so the head count is equal with and without a spouse.
        SujetoPasivo(QStringLiteral("C1"), 1, QStringLiteral("H"), bConyuge ? QStringLiteral("CO") : QStringLiteral("HI"),
                     {{"DEFECHANAC", Fecha(QDate(1975, 6, 15))}});
        SujetoPasivo(QStringLiteral("N1"), 2);
        SujetoPasivo(QStringLiteral("N2"), 3);
        // Runs once the three participants have been added, so the document is initialised with
        // the whole family.
        doc.InicializarDatosIntervinientes();
    }

    // Here "N" in sMitad makes the home count whole, and an empty mark counts it at half.
    void Vivienda(const QString& sValor, const QString& sMitad)
    {
        doc.SetCasilla(2409, Pagina("2A"), sValor);
        doc.SetCasilla(2305, Pagina("2A"), sMitad);
    }
    // The mark works the other way round from the home's: "S" counts the amount whole, while "N"
    // or an empty mark counts it at half. nCopia picks the page among those of type 4, starting at
    // 0.
    void Actividad(int nCopia, const QString& sNumero, const QString& sPrivativa, const QString& sValor)
    {
        doc.SetCasilla(4500, Pagina("4", nCopia), sNumero);
        doc.SetCasilla(4501, Pagina("4", nCopia), sPrivativa);
        doc.SetCasilla(4506, Pagina("4", nCopia), sValor);
    }
    // Character "P" counts the shares whole and "G" at half. The row of that order is deleted
    // first, so calling this again replaces the asset instead of adding a second one.
    void Participacion(int nOrden, const QString& sCaracter, double dValor)
    {
        bd.Sql(QStringLiteral("DELETE FROM FUBIEVMNN WHERE NUMORDEN = ?"), {nOrden});
        bd.Fila(QStringLiteral("FUBIEVMNN"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEVALDEC"},
                {doc.GetCodDeclar(), nOrden, sCaracter, dValor});
    }
    // Replaces the row of that order as Participacion does. dPorcentaje is the percentage
    // transmitted, which decides how much of the value the reduction takes as its base.
    void Explotacion(int nOrden, const QString& sCaracter, double dValor, double dPorcentaje)
    {
        bd.Sql(QStringLiteral("DELETE FROM FUBIERUS WHERE NUMORDEN = ?"), {nOrden});
        bd.Fila(QStringLiteral("FUBIERUS"), {"CDDECLAR", "NUMORDEN", "CDCARACTER", "DEVALDEC", "CDPORCTRANS"},
                {doc.GetCodDeclar(), nOrden, sCaracter, dValor, dPorcentaje});
    }
    // sCodigo is the kind of reduction: "01" the home, "10" the business, "04" the shares, "05"
    // the exploitation. nClave ties the row to its asset: the activity number or the asset's
    // NUMORDEN, and 0 for the home. An empty sDeclaracion means the document's own declaration.
    // The amount starts at -1, which none of the calculations yields.
    void Reduccion(int nOrden, const QString& sNif, const QString& sCodigo, int nClave,
                   const QString& sDeclaracion = QString())
    {
        bd.Fila(QStringLiteral("FUBIERBF"), {"CDDECLAR", "NUMORDEN", "DENIFSUJPASIVO", "DEDESC", "DEVALRED", "CDCLAVE"},
                {sDeclaracion.isEmpty() ? doc.GetCodDeclar() : sDeclaracion, nOrden, sNif, sCodigo, -1.0, nClave});
    }
    // DEVALRED of the row of that order, at full precision.
    double Importe(int nOrden)
    {
        // The row is found by its order alone, so a test must give different orders even to rows
        // of different declarations. A missing row fails the test and then reads as 0.
        QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT DEVALRED FROM FUBIERBF WHERE NUMORDEN = ?"), {nOrden});
        EXPECT_TRUE(q.next()) << nOrden;
        return q.value(0).toDouble();
    }
    // Puts every row back to the untouched mark, so that a value left by an earlier calculation
    // cannot pass for the result of the next.
    void SinImportes() { bd.Sql(QStringLiteral("UPDATE FUBIERBF SET DEVALRED = -1")); }
    void Limite(double dImporte)
    {
        // Changes the amount of the home tariff whatever its dates, leaving its period of validity
        // as it was.
        bd.Sql(QStringLiteral("UPDATE PATARIFA SET VIMPORTE = ? WHERE CDMODELO = 'A65A1' AND CDTARIFA = 'BVH'"),
               {dImporte});
    }
};

// Tolerance for parts that are thirds and have no exact binary form; whole results and the -1 mark
// are compared exactly.
constexpr double kPrecision = 1e-6;

} // namespace

TEST_F(ReduccionesPelvan, CadaCasoRepartePorSuCodigoEntreElConyugeYLosDemas)
{
    Herederos();
    // Rows 1/2 the home, 3/4 the business, 5/6 the shares, 7/8 the
    // exploitation: the spouse's first, then N1's.
    const QString aCodigos[] = {"01", "10", "04", "05"};
    // Keys in the order of aCodigos: the home has none, the business is activity 7, the shares are
    // order 3 and the exploitation is order 5.
    const int aClaves[] = {0, 7, 3, 5};
    for (int k = 0; k < 4; ++k) {
        Reduccion(2 * k + 1, QStringLiteral("C1"), aCodigos[k], aClaves[k]);
        Reduccion(2 * k + 2, QStringLiteral("N1"), aCodigos[k], aClaves[k]);
    }
    // Bases: home 190.000, business 95.000, shares 47.500, exploitation
    // 80.000 (whole: 100 % transmitted, with a spouse). U = 40, three heirs.
    const struct
    {
        const char* sNombre;
        Caso caso;
        // The spouse's row; N1's row for the same asset is the next one.
        int nFila;
        // The home parts stay under the tariff's 122.606,47, the largest being 266.000 / 3 =
        // 88.666,67, so the cap plays no role in this table.
        double dConyuge;
        double dOtro;
    } casos[] = {
        {"01 empresa", &CPelvanDoc::Caso01HPIRedAdqEmpresa, 3, 95000.0 / 3, 95000.0 / 3},
        {"01 vivienda", &CPelvanDoc::Caso01HPIRedAdqVivHab, 1, 190000.0 / 3, 190000.0 / 3},
        {"01 participaciones", &CPelvanDoc::Caso01HPIRedAdqParticipacionEmpresa, 5, 47500.0 / 3, 47500.0 / 3},
        {"01 agraria", &CPelvanDoc::Caso01HPIRedAdqExplotacionAgraria, 7, 80000.0 / 3, 80000.0 / 3},
        {"02 empresa", &CPelvanDoc::Caso02CCLURedAdqEmpresa, 3, 38000.0 / 3, (95000.0 - 38000.0 / 3) / 2},
        {"02 vivienda", &CPelvanDoc::Caso02CCLURedAdqVivHab, 1, 76000.0 / 3, (190000.0 - 76000.0 / 3) / 2},
        {"02 participaciones", &CPelvanDoc::Caso02CCLURedAdqParticipacionEntidades, 5, 19000.0 / 3,
         (47500.0 - 19000.0 / 3) / 2},
        {"02 agraria", &CPelvanDoc::Caso02CCLURedAdqExplotacionAgraria, 7, 32000.0 / 3, (80000.0 - 32000.0 / 3) / 2},
        {"03 empresa", &CPelvanDoc::Caso03CCURHPIRedAdqEmpresa, 3, 38000, 28500},
        {"03 vivienda", &CPelvanDoc::Caso03CCURHPIRedAdqVivHab, 1, 76000, 57000},
        {"03 participaciones", &CPelvanDoc::Caso03CCURHPIRedAdqParticipacionEmpresa, 5, 19000, 14250},
        {"03 agraria", &CPelvanDoc::Caso03CCURHPIRedAdqExplotacionAgraria, 7, 32000, 24000},
        {"04 empresa", &CPelvanDoc::Caso04UTRedAdqEmpresa, 3, 133000.0 / 3, (95000.0 - 133000.0 / 3) / 2},
        {"04 vivienda", &CPelvanDoc::Caso04UTRedAdqVivHab, 1, 266000.0 / 3, (190000.0 - 266000.0 / 3) / 2},
        {"04 participaciones", &CPelvanDoc::Caso04UTRedAdqParticipacionEntidades, 5, 66500.0 / 3,
         (47500.0 - 66500.0 / 3) / 2},
        {"04 agraria", &CPelvanDoc::Caso04UTRedAdqExplotacionAgraria, 7, 112000.0 / 3, (80000.0 - 112000.0 / 3) / 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sNombre);
        // Without this reset the check on the other kinds would find the amounts written by the
        // previous case.
        SinImportes();
        (doc.*caso.caso)(3);
        EXPECT_NEAR(Importe(caso.nFila), caso.dConyuge, kPrecision);
        EXPECT_NEAR(Importe(caso.nFila + 1), caso.dOtro, kPrecision);
        // The other kinds keep what they held.
        for (int nFila = 1; nFila <= 8; ++nFila) {
            // A method for one asset must leave the other six rows at -1, even though they belong
            // to the same heirs.
            if (nFila != caso.nFila && nFila != caso.nFila + 1) {
                EXPECT_EQ(Importe(nFila), -1.0) << nFila;
            }
        }
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// The base of the 80.000 depends on the percentage and the case. At 80 % it is 75 %, 60.000. At
// 100 % it is whole with a spouse, but in case 01 without one it is 90 %, 72.000, and stays so at
// 120 %. At 120 % case 03 still takes it whole, while cases 02 and 04 drop to 60.000: in case 02
// the spouse's part is 60.000 · 0,4 / 3 = 8.000 and N1 gets (60.000 - 8.000) / 2 = 26.000.
TEST_F(ReduccionesPelvan, LaExplotacionSeReducePorSuPorcentajeTransmitidoSegunElCaso)
{
    // The row of N1, a child; the exploitation worth 80.000.
    const struct
    {
        Caso caso;
        double dPorcentaje;
        bool bConyuge;
        double dImporte;
    } casos[] = {
        {&CPelvanDoc::Caso01HPIRedAdqExplotacionAgraria, 80, true, 60000.0 / 3},
        {&CPelvanDoc::Caso01HPIRedAdqExplotacionAgraria, 100, true, 80000.0 / 3},
        {&CPelvanDoc::Caso01HPIRedAdqExplotacionAgraria, 100, false, 72000.0 / 3},
        {&CPelvanDoc::Caso01HPIRedAdqExplotacionAgraria, 120, false, 72000.0 / 3},
        {&CPelvanDoc::Caso02CCLURedAdqExplotacionAgraria, 100, true, (80000.0 - 32000.0 / 3) / 2},
        {&CPelvanDoc::Caso02CCLURedAdqExplotacionAgraria, 80, true, 26000},
        {&CPelvanDoc::Caso02CCLURedAdqExplotacionAgraria, 120, true, 26000},
        {&CPelvanDoc::Caso03CCURHPIRedAdqExplotacionAgraria, 80, true, 18000},
        {&CPelvanDoc::Caso03CCURHPIRedAdqExplotacionAgraria, 120, true, 24000},
        {&CPelvanDoc::Caso04UTRedAdqExplotacionAgraria, 100, true, (80000.0 - 112000.0 / 3) / 2},
        {&CPelvanDoc::Caso04UTRedAdqExplotacionAgraria, 120, true, 16000},
    };
    Reduccion(1, QStringLiteral("N1"), QStringLiteral("05"), 5);
    for (const auto& caso : casos) {
        SCOPED_TRACE(::testing::Message() << caso.dPorcentaje << (caso.bConyuge ? " con" : " sin") << " conyuge");
        // Herederos adds its three participants anew, so the previous round's must go first or the
        // family would be counted twice.
        bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
        Herederos(caso.bConyuge);
        Explotacion(5, QStringLiteral("P"), 80000, caso.dPorcentaje);
        SinImportes();
        (doc.*caso.caso)(3);
        EXPECT_NEAR(Importe(1), caso.dImporte, kPrecision);
    }
}

// Half of 200.000 is 100.000, and 95 % of it gives the base of 95.000. The cap applies to each
// heir's part after the division, not to the base.
TEST_F(ReduccionesPelvan, LaViviendaSeTopaParaTodosYCuentaAMitadSinLaMarcaN)
{
    Herederos();
    Reduccion(1, QStringLiteral("C1"), QStringLiteral("01"), 0);
    Reduccion(2, QStringLiteral("N1"), QStringLiteral("01"), 0);

    // An empty half-value mark halves the home: 95.000 for the base.
    Vivienda(QStringLiteral("200.000,00"), QString());
    doc.Caso01HPIRedAdqVivHab(3);
    EXPECT_NEAR(Importe(1), 95000.0 / 3, kPrecision);
    EXPECT_NEAR(Importe(2), 95000.0 / 3, kPrecision);

    // The cap holds for the spouse as for the others.
    Vivienda(QStringLiteral("200.000,00"), QStringLiteral("N"));
    // In case 03 the uncapped parts would be 76.000 for the spouse and 57.000 for N1, both above
    // 30.000, so both rows end at the cap.
    Limite(30000);
    doc.Caso03CCURHPIRedAdqVivHab(3);
    EXPECT_EQ(Importe(1), 30000.0);
    EXPECT_EQ(Importe(2), 30000.0);

    // No tariff in force: no reduction at all.
    bd.Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDTARIFA = 'BVH'"));
    // The rows hold 30.000 from the previous step, so reading 0 shows that a missing tariff writes
    // a zero instead of leaving the old amount.
    doc.Caso04UTRedAdqVivHab(3);
    EXPECT_EQ(Importe(1), 0.0);
    EXPECT_EQ(Importe(2), 0.0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Covers the two divisors that can reach zero: the number of heirs itself, and the number of heirs
// without the spouse.
TEST_F(ReduccionesPelvan, SinHerederoEntreQuienRepartirLaParteEsCeroYOtrasDeclaracionesNoCambian)
{
    Herederos();
    Reduccion(1, QStringLiteral("C1"), QStringLiteral("10"), 7);
    Reduccion(2, QStringLiteral("N1"), QStringLiteral("10"), 7);
    Reduccion(3, QStringLiteral("N1"), QStringLiteral("10"), 7, QStringLiteral("OTRA"));

    // With no heirs the part is written as 0, not skipped: both rows leave their -1.
    doc.Caso01HPIRedAdqEmpresa(0);
    EXPECT_EQ(Importe(1), 0.0);
    EXPECT_EQ(Importe(2), 0.0);

    // The spouse alone: the spouse keeps its part, the rest goes to nobody.
    doc.Caso03CCURHPIRedAdqEmpresa(1);
    // The spouse's 38.000 is 40 % of 95.000 and needs no division; the remaining 57.000 has 1 - 1
    // = 0 heirs to go to.
    EXPECT_NEAR(Importe(1), 38000, kPrecision);
    EXPECT_EQ(Importe(2), 0.0);

    // Row 3 has the same heir, code and key as row 2 but belongs to another declaration, so
    // neither calculation may touch it.
    EXPECT_EQ(Importe(3), -1.0);
}

// Row 2 names exploitation 6, which is not in the table. It must come out as 0 and not inherit the
// 80.000 found for row 1, whose part is 80.000 / 2 = 40.000.
TEST_F(ReduccionesPelvan, UnaExplotacionQueYaNoEstaNoTomaElValorDeLaAnterior)
{
    Herederos();
    Reduccion(1, QStringLiteral("N1"), QStringLiteral("05"), 5);
    Reduccion(2, QStringLiteral("N2"), QStringLiteral("05"), 6);
    doc.Caso01HPIRedAdqExplotacionAgraria(2);
    EXPECT_NEAR(Importe(1), 40000, kPrecision);
    EXPECT_EQ(Importe(2), 0.0);

    // Outside the reductions the lookup leaves its outputs alone.
    double dValor = 1, dPorcentaje = 2;
    // The starting values 1 and 2 are arbitrary marks that show whether the call wrote to its
    // output arguments. A caller that looks up several assets has to reset them itself between
    // calls.
    doc.CalcularValorExpAgraria(QStringLiteral("6"), dValor, dPorcentaje);
    EXPECT_EQ(dValor, 1.0);
    EXPECT_EQ(dPorcentaje, 2.0);
    Explotacion(6, QStringLiteral("G"), 1000, 50);
    doc.CalcularValorExpAgraria(QStringLiteral("6"), dValor, dPorcentaje);
    // Character "G" halves the 1.000. The percentage is handed back as stored and is not applied
    // to the value.
    EXPECT_EQ(dValor, 500.0);
    EXPECT_EQ(dPorcentaje, 50.0);
}

// The lookup gives the value before the reduction's 95 %: order 3 yields 50.000 here, while the
// cases above work from 47.500.
TEST_F(ReduccionesPelvan, LasParticipacionesValenEnteroSiSonPrivativasYCeroSiNoEstan)
{
    Participacion(4, QStringLiteral("G"), 1000);
    EXPECT_EQ(doc.CalcularValorParticipaciones(QStringLiteral("3")), 50000.0);
    EXPECT_EQ(doc.CalcularValorParticipaciones(QStringLiteral("4")), 500.0);
    EXPECT_EQ(doc.CalcularValorParticipaciones(QStringLiteral("9")), 0.0);
    // Another declaration's row of the same order is not this one's.
    bd.Sql(QStringLiteral("UPDATE FUBIEVMNN SET CDDECLAR = 'OTRA' WHERE NUMORDEN = 4"));
    EXPECT_EQ(doc.CalcularValorParticipaciones(QStringLiteral("4")), 0.0);
}

// An activity can run over several pages of type 4, which repeat its main amount in box 4506. That
// amount counts once for each run of consecutive pages, whereas the detail lines count on every
// page.
TEST_F(ReduccionesPelvan, LaActividadCuentaSuImporteUnaVezPorTramoYSusLineasPorPagina)
{
    // The document starts with one page of type 4, so these make five, copies 0 to 4.
    for (int n = 0; n < 4; ++n)
        doc.AnadirPagina(QStringLiteral("4"));
    const auto casilla = [&](int nCopia, int nCasilla, const char* sValor) {
        doc.SetCasilla(nCasilla, Pagina("4", nCopia), QString::fromUtf8(sValor));
    };
    // Activity 7 over pages 0 and 1, then 8, then 7 again at half; 1.234 last.
    Actividad(0, QStringLiteral("7"), QStringLiteral("S"), QStringLiteral("1.000,00"));
    casilla(0, 4521, "S");
    casilla(0, 4575, "100,00");
    casilla(0, 4524, "S");
    casilla(0, 4576, "50,00");
    // Marks 4577 and 4578 are not set on this page, so its 999,00 stays out of the total; copy 3
    // sets both and its 1,00 counts.
    casilla(0, 4595, "999,00");
    Actividad(1, QStringLiteral("7"), QStringLiteral("S"), QStringLiteral("1.000,00"));
    casilla(1, 4521, "S");
    casilla(1, 4575, "10,00");
    Actividad(2, QStringLiteral("8"), QStringLiteral("N"), QStringLiteral("400,00"));
    // Activity 8 in between ends the first run of 7, so the amount counts again here, at half
    // because the mark is empty.
    Actividad(3, QStringLiteral("7"), QString(), QStringLiteral("1.000,00"));
    casilla(3, 4577, "S");
    casilla(3, 4578, "S");
    casilla(3, 4595, "1,00");
    Actividad(4, QStringLiteral("1.234"), QStringLiteral("S"), QStringLiteral("5,00"));

    const struct
    {
        const char* sActividad;
        double dValor;
    } casos[] = {
        {"7", 1000 + 100 + 25 + 10 + 500 + 1},
        {"8", 200},
        {"9", 0},
        {"", 0},
        {"1234", 5},
        {"1.234", 5},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(doc.CalcularValorActividad(QString::fromUtf8(caso.sActividad)), caso.dValor) << caso.sActividad;
}

// The date in box 0 selects the tariff row, with both ends of its period included: 31/12/2019
// still takes the old amount and 01/01/2020 the new one. A date before the first period, an empty
// one or an impossible one such as 31/02/2024 gives 0 without a message.
TEST_F(ReduccionesPelvan, ElLimiteDeLaViviendaEsElDeLaTarifaEnVigorAlDevengo)
{
    EXPECT_EQ(doc.LimiteRedAdqViviendaHabitual(), 122606.47);
    bd.Sql(QStringLiteral("UPDATE PATARIFA SET FECHASTA = '2019-12-31 00:00:00' WHERE CDTARIFA = 'BVH'"));
    bd.Fila(QStringLiteral("PATARIFA"), {"CDMODELO", "CDTARIFA", "CDTIPTAF", "NUMORDEN", "VIMPORTE", "FECDESDE", "FECHASTA"},
            {"A65A1", "BVH", "IMPORTE", 2, 150000.0, "2020-01-01 00:00:00", "9999-12-31 00:00:00"});
    const struct
    {
        const char* sDevengo;
        double dLimite;
    } casos[] = {
        {"15/06/2024", 150000},
        {"01/01/2020", 150000},
        {"31/12/2019", 122606.47},
        {"15/03/2010", 122606.47},
        {"31/12/2007", 0},
        {"", 0},
        {"31/02/2024", 0},
    };
    for (const auto& caso : casos) {
        doc.SetCasilla(0, 0, QString::fromUtf8(caso.sDevengo));
        EXPECT_EQ(doc.LimiteRedAdqViviendaHabitual(), caso.dLimite) << caso.sDevengo;
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// The heir's assets of a kind are added up before the division. The shares are 50.000 plus half of
// 1.000, and 95 % of 50.500 is 47.975; the exploitations are 80.000 whole plus 75 % of 4.000,
// 83.000.
TEST_F(ReduccionesPelvan, LasReduccionesTeoricasDeUnHerederoNoEscribenNada)
{
    Herederos();
    Participacion(4, QStringLiteral("G"), 1000);
    // Above 100 % counts as whole, below it at 75 %.
    Explotacion(5, QStringLiteral("P"), 80000, 120);
    Explotacion(6, QStringLiteral("P"), 4000, 80);
    Reduccion(1, QStringLiteral("N1"), QStringLiteral("01"), 0);
    // Key 0 names no asset; key 7 twice counts once.
    Reduccion(2, QStringLiteral("N1"), QStringLiteral("10"), 7);
    Reduccion(3, QStringLiteral("N1"), QStringLiteral("10"), 0);
    Reduccion(4, QStringLiteral("N1"), QStringLiteral("10"), 7);
    Reduccion(5, QStringLiteral("N1"), QStringLiteral("04"), 3);
    Reduccion(6, QStringLiteral("N1"), QStringLiteral("04"), 4);
    Reduccion(7, QStringLiteral("N1"), QStringLiteral("05"), 5);
    Reduccion(8, QStringLiteral("N1"), QStringLiteral("05"), 6);
    // Another heir's rows are not N1's.
    Reduccion(9, QStringLiteral("N2"), QStringLiteral("10"), 7);

    const QString n1 = QStringLiteral("N1");
    const struct
    {
        const char* sCaso;
        // Cases 02 and 03 divide by this number and case 04 by one more, hence the thirds with 2
        // heirs. Case 03 with one heir leaves the home at 190.000, which the cap cuts to
        // 122.606,47. Any case with no heirs, and cases 01 and empty, give 0.
        int nHerederos;
        double dVivienda, dEmpresa, dParticipaciones, dAgraria;
    } casos[] = {
        {"02", 2, 95000, 47500, 47975.0 / 2, (80000 + 3000) / 2.0},
        {"03", 1, 122606.47, 95000, 47975, 83000},
        {"04", 2, 190000.0 / 3, 95000.0 / 3, 47975.0 / 3, 83000.0 / 3},
        {"01", 2, 0, 0, 0, 0},
        {"", 2, 0, 0, 0, 0},
        {"02", 0, 0, 0, 0, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(::testing::Message() << caso.sCaso << " / " << caso.nHerederos);
        const QString sCaso = QString::fromUtf8(caso.sCaso);
        EXPECT_NEAR(doc.CalcularRedVivHabitualBLT(sCaso, caso.nHerederos, n1), caso.dVivienda, kPrecision);
        EXPECT_NEAR(doc.CalcularRedAdqEmpresaBLT(sCaso, caso.nHerederos, n1), caso.dEmpresa, kPrecision);
        EXPECT_NEAR(doc.CalcularRedAdqParticipacionesBLT(sCaso, caso.nHerederos, n1), caso.dParticipaciones,
                    kPrecision);
        EXPECT_NEAR(doc.CalcularRedExpAgrariaBLT(sCaso, caso.nHerederos, n1), caso.dAgraria, kPrecision);
    }
    // Without a home row of its own the heir has no home reduction.
    EXPECT_EQ(doc.CalcularRedVivHabitualBLT(QStringLiteral("02"), 2, QStringLiteral("N2")), 0.0);
    // These methods only return figures, so all nine rows must still hold the -1 they were added
    // with.
    for (int nFila = 1; nFila <= 9; ++nFila)
        EXPECT_EQ(Importe(nFila), -1.0) << nFila;
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// The first amount is divided among the heirs, the next three are added, the last seven are
// subtracted, and so are the heir's own reductions taken from the rows. A negative result becomes
// 0.
TEST_F(ReduccionesPelvan, LaBaseTeoricaRepartePorHerederosSinElConyugeYRestaSusReducciones)
{
    Herederos();
    Vivienda(QStringLiteral("20.000,00"), QStringLiteral("N"));
    Reduccion(1, QStringLiteral("N1"), QStringLiteral("01"), 0);
    // Three heirs less the spouse: 90.000 / 2 plus 1.000 less 500, and N1's
    // home 19.000 / 2.
    EXPECT_NEAR(doc.CalcularBaseLiquidableTeorica(QStringLiteral("02"), QStringLiteral("N2"), 90000, 600, 300, 100,
                                                  100, 100, 100, 100, 50, 25, 25),
                45500, kPrecision);
    // The same sum as N2's 45.500, less N1's home reduction: 95 % of 20.000 is 19.000, and half of
    // it is 9.500.
    EXPECT_NEAR(doc.CalcularBaseLiquidableTeorica(QStringLiteral("02"), QStringLiteral("N1"), 90000, 600, 300, 100,
                                                  100, 100, 100, 100, 50, 25, 25),
                36000, kPrecision);
    // Case 04 divides by one more than the two heirs left without the spouse: 90.000 / 3.
    EXPECT_NEAR(doc.CalcularBaseLiquidableTeorica(QStringLiteral("04"), QStringLiteral("N2"), 90000, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0),
                30000, kPrecision);
    // 90.000 / 2 less 50.000 would be -5.000, so the base stops at 0.
    EXPECT_EQ(doc.CalcularBaseLiquidableTeorica(QStringLiteral("02"), QStringLiteral("N2"), 90000, 0, 0, 0, 50000,
                                                0, 0, 0, 0, 0, 0),
              0.0);
    // Case 01 has no theoretical base, even with amounts to divide and to add.
    EXPECT_EQ(doc.CalcularBaseLiquidableTeorica(QStringLiteral("01"), QStringLiteral("N2"), 90000, 1000, 0, 0, 0, 0,
                                                0, 0, 0, 0, 0),
              0.0);

    // Without a spouse the three heirs share.
    bd.Sql(QStringLiteral("DELETE FROM PAINTERVIN"));
    // C1 is now a child, so nobody is taken off the head count and case 03 divides by three.
    Herederos(false);
    EXPECT_NEAR(doc.CalcularBaseLiquidableTeorica(QStringLiteral("03"), QStringLiteral("N2"), 90000, 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, 0),
                30000, kPrecision);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Renaming a column makes the query itself fail, which is different from finding no row: the
// result is 0 in both, but only the failure leaves a message.
TEST_F(ReduccionesPelvan, UnErrorDeLaBaseSeAvisaYDejaLasFilasComoEstaban)
{
    Herederos();
    Reduccion(1, QStringLiteral("N1"), QStringLiteral("04"), 3);
    bd.Sql(QStringLiteral("ALTER TABLE FUBIEVMNN RENAME COLUMN DEVALDEC TO OTRA"));
    EXPECT_EQ(doc.CalcularValorParticipaciones(QStringLiteral("3")), 0.0);
    EXPECT_FALSE(app.m_mensajes.isEmpty());

    // Cleared before each further step so that the message found afterwards belongs to that step.
    app.m_mensajes.clear();
    bd.Sql(QStringLiteral("ALTER TABLE FUBIERBF RENAME COLUMN CDCLAVE TO OTRA"));
    doc.Caso01HPIRedAdqParticipacionEmpresa(3);
    EXPECT_FALSE(app.m_mensajes.isEmpty());
    // The row keeps its -1: a failed calculation must not be stored as a reduction of 0.
    EXPECT_EQ(Importe(1), -1.0);
    app.m_mensajes.clear();
    EXPECT_EQ(doc.CalcularRedAdqParticipacionesBLT(QStringLiteral("02"), 2, QStringLiteral("N1")), 0.0);
    EXPECT_FALSE(app.m_mensajes.isEmpty());
}
