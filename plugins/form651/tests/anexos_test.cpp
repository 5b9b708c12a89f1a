/*
 * Checks how the rows of goods and debts become annex pages, totals and the bases of page 1. The
 * fixture opens a new declaration for each test, its helpers insert rows directly in the tables,
 * and Crear rebuilds the pages and leaves the three totals in the fixture. Pages count from 0 and
 * the first two are not annexes, so the first annex is page 2. Some tests rename a column to make
 * a read fail, or load the declaration into a second document to see what was stored.
 */
#include "miltraprueba.h"

#include "foundation/fechasmoneda.h"

namespace {

struct Anexos : CMiltraTest
{
    Anexos() { codigo = NuevaDeclaracion(doc); }

    // The map is taken by value so that the fixed columns can be added to it; insert replaces a
    // key already there, so a test cannot set these three through columnas.
    void Urbano(int nOrden, double dValor, QVariantMap columnas = {})
    {
        columnas.insert("CDDECLAR", codigo);
        columnas.insert("NUMORDEN", nOrden);
        columnas.insert("DEVALDEC", dValor);
        Fila("FUBIEURB", columnas);
    }
    void Rustico(int nOrden, double dValor, QVariantMap columnas = {})
    {
        columnas.insert("CDDECLAR", codigo);
        columnas.insert("NUMORDEN", nOrden);
        columnas.insert("DEVALDEC", dValor);
        Fila("FUBIERUS", columnas);
    }
    // The value goes in DEVAREAL, not in DEVALDEC as for real estate. NUMUNID repeats the order
    // number, which lets a test recognise the row in its box.
    void OtroBien(int nOrden, double dValor, const QString& sReduccion = QString(), const QString& sMetalico = "N")
    {
        Fila("FUBIEOTR", {{"CDDECLAR", codigo},
                          {"NUMORDEN", nOrden},
                          {"DEVAREAL", dValor},
                          {"DESCRIPC", QStringLiteral("otro %1").arg(nOrden)},
                          {"CDREDUCC", sReduccion},
                          {"CDMETAL", sMetalico},
                          {"NUMUNID", nOrden},
                          {"NUMPORCEN", 100.0}});
    }
    void Deuda(int nOrden, double dImporte)
    {
        Fila("FUBIECARG", {{"CDDECLAR", codigo},
                           {"NUMORDEN", nOrden},
                           {"IMPORTE", dImporte},
                           {"DESCRIPC", QStringLiteral("deuda %1").arg(nOrden)}});
    }
    // A false flag makes the build delete the rows of that kind first, so the defaults keep
    // everything.
    void Crear(bool bUrbanos = true, bool bRusticos = true, bool bOtros = true, bool bDeudas = true)
    {
        doc.CrearAnexos(bUrbanos, bRusticos, bOtros, bDeudas, dDeudas, dBienes, dReduccion);
    }

    CMiltra doc;
    QString codigo;
    // Started at -1, which no build here gives, so that a total of 0 shows it was really written.
    double dDeudas = -1, dBienes = -1, dReduccion = -1;
};

} // namespace

// A page holds two urban goods, one rustic, nine other goods and five debts. Here 1, 4, 10 and 6
// rows need 1, 4, 2 and 2 pages; the longest kind decides, so there are four annexes and six pages
// in all.
TEST_F(Anexos, CadaTipoOcupaSusPlazasYElMasLargoDaLasPaginas)
{
    Urbano(1, 1000);
    for (int n = 1; n <= 4; ++n)
        Rustico(n, 100.0 * n, {{"CDREFCAT", QStringLiteral("R%1").arg(n)}});
    // Read in order of NUMORDEN, not of insertion.
    for (int n = 10; n >= 1; --n)
        OtroBien(n, 10.0 * n, n == 10 ? "S" : "");
    for (int n = 1; n <= 6; ++n)
        Deuda(n, 1.0 * n);
    Crear();

    // An assertion that stops the test, because the reads below need these pages.
    ASSERT_EQ(doc.GetNumPaginas(), 6);
    for (int n = 2; n < 6; ++n) {
        EXPECT_EQ(doc.GetPagina(n).sTipoPag, QStringLiteral("A"));
        EXPECT_EQ(doc.GetPagina(n).nCasRec, n - 2);
        // One rustic good per page: R1 is on page 2 and R4 on page 5, with values from 100 to 400.
        EXPECT_EQ(doc.GetCasilla(219, n), QStringLiteral("R%1").arg(n - 1)) << n;
        EXPECT_EQ(doc.GetCasilla(261, n), Double2Currency(100.0 * (n - 1), 2, true, false)) << n;
    }
    EXPECT_EQ(doc.GetCasilla(259, 2), QStringLiteral("1.000,00"));
    EXPECT_EQ(doc.GetCasilla(260, 2), QString());
    // Other goods: places 1 to 9 of the first page, 1 of the second.
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(doc.GetCasilla(397 + n, 2), QStringLiteral("otro %1").arg(n));
        EXPECT_EQ(doc.GetCasilla(386 + n, 2), QString::number(n));
        EXPECT_EQ(doc.GetCasilla(620 + n, 2), QStringLiteral("N"));
    }
    // The places start again on each page, so the tenth good takes the boxes the first one has on
    // page 2.
    EXPECT_EQ(doc.GetCasilla(398, 3), QStringLiteral("otro 10"));
    EXPECT_EQ(doc.GetCasilla(376, 3), QStringLiteral("100,00"));
    EXPECT_EQ(doc.GetCasilla(621, 3), QStringLiteral("S"));
    EXPECT_EQ(doc.GetCasilla(365, 3), QStringLiteral("100,00"));
    EXPECT_EQ(doc.GetCasilla(399, 3), QString());
    // Debts: 352, 353, 354, 420, 421 on the first page, 352 on the second.
    const QList<std::pair<int, int>> deudas = {{352, 339}, {353, 340}, {354, 341}, {420, 418}, {421, 419}};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(doc.GetCasilla(deudas[n].first, 2), QStringLiteral("deuda %1").arg(n + 1));
        EXPECT_EQ(doc.GetCasilla(deudas[n].second, 2), QStringLiteral("%1,00").arg(n + 1));
    }
    EXPECT_EQ(doc.GetCasilla(352, 3), QStringLiteral("deuda 6"));
    EXPECT_EQ(doc.GetCasilla(353, 3), QString());
    // Pages three and four carry only rustic rows.
    EXPECT_EQ(doc.GetCasilla(398, 4), QString());
    EXPECT_EQ(doc.GetCasilla(352, 5), QString());

    // Debts are 1 + 2 + ... + 6 = 21. Rustic goods add 100 + 200 + 300 + 400 = 1000 and other
    // goods 10 + 20 + ... + 100 = 550. Only the tenth other good is marked for reduction, so that
    // total is its 100.
    EXPECT_DOUBLE_EQ(dDeudas, 21.0);
    EXPECT_DOUBLE_EQ(dBienes, 1000.0 + 1000.0 + 550.0);
    EXPECT_DOUBLE_EQ(dReduccion, 100.0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Anexos, TresUrbanosDanDosPaginasYVolverACrearLasReemplaza)
{
    Urbano(1, 1);
    Urbano(2, 2);
    Urbano(3, 3);
    Crear();
    // The third urban good does not fit on page 2 and opens page 3.
    ASSERT_EQ(doc.GetNumPaginas(), 4);
    EXPECT_EQ(doc.GetCasilla(259, 2), QStringLiteral("1,00"));
    EXPECT_EQ(doc.GetCasilla(260, 2), QStringLiteral("2,00"));
    EXPECT_EQ(doc.GetCasilla(259, 3), QStringLiteral("3,00"));
    EXPECT_EQ(doc.GetCasilla(260, 3), QString());
    // The row gives no CDARREND, and a missing mark is written as N.
    EXPECT_EQ(doc.GetCasilla(361, 3), QStringLiteral("N"));

    // Boxes of the earlier build do not survive it.
    doc.SetCasilla(999, 3, QStringLiteral("vieja"));
    // Taking the row away drops page 3, and putting it back creates the page anew; box 999, which
    // no row fills, shows whether anything old came along.
    Sql("DELETE FROM FUBIEURB WHERE NUMORDEN = 3");
    Crear();
    ASSERT_EQ(doc.GetNumPaginas(), 3);
    Urbano(3, 3);
    Crear();
    EXPECT_EQ(doc.GetCasilla(999, 3), QString());

    // Without rows no annex page is left, and every total is 0.
    Sql("DELETE FROM FUBIEURB");
    Crear();
    EXPECT_EQ(doc.GetNumPaginas(), 2);
    // Earlier builds left positive totals, so a sum of 0 means they were written again.
    EXPECT_EQ(dDeudas + dBienes + dReduccion, 0.0);
}

TEST_F(Anexos, AbiertaParaEditarLosAnexosSonLosDeSusFilas)
{
    Urbano(1, 1000);
    Deuda(1, 20);
    Deuda(2, 30);
    Crear();
    ASSERT_TRUE(doc.SalvarDatos());
    // Deleted after saving, so the stored boxes and the rows no longer agree; the two ways of
    // opening are told apart by this difference.
    Sql("DELETE FROM FUBIECARG WHERE NUMORDEN = 2");

    // Read-only, the declaration is shown as stored.
    CMiltra lectura;
    ASSERT_TRUE(lectura.CargarDatos(codigo, false, false));
    EXPECT_EQ(lectura.GetCasilla(340, 2), QStringLiteral("30,00"));

    // For editing, a debt no row gives any more is neither shown nor saved,
    // and the goods, which did not change, are not to be worked out again.
    CMiltra edicion;
    ASSERT_TRUE(edicion.CargarDatos(codigo, true, false));
    EXPECT_EQ(edicion.GetCasilla(339, 2), QStringLiteral("20,00"));
    EXPECT_EQ(edicion.GetCasilla(340, 2), QString());
    EXPECT_EQ(edicion.GetCasilla(353, 2), QString());
    EXPECT_EQ(edicion.GetCasilla(259, 2), QStringLiteral("1.000,00"));
    // Only a change in the goods asks for a new calculation; the debt that went missing does not.
    EXPECT_FALSE(edicion.TomarBienesPorLiquidar());
    ASSERT_TRUE(edicion.SalvarDatos());
    CMiltra guardada;
    ASSERT_TRUE(guardada.CargarDatos(codigo, false, false));
    // Loaded read-only, so it shows what the edited document saved: the stale debt is gone from
    // the stored boxes too.
    EXPECT_EQ(guardada.GetCasilla(340, 2), QString());

    // Goods deleted since the save leave no annex page, and their totals
    // are to be worked out again.
    Sql("DELETE FROM FUBIEURB");
    Sql("DELETE FROM FUBIECARG");
    CMiltra sinBienes;
    ASSERT_TRUE(sinBienes.CargarDatos(codigo, true, false));
    EXPECT_EQ(sinBienes.GetNumPaginas(), 2);
    EXPECT_TRUE(sinBienes.TomarBienesPorLiquidar());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Anexos, UnTipoQueNoSeConservaSeBorraAntes)
{
    Urbano(1, 500);
    Rustico(1, 700);
    OtroBien(1, 50);
    Deuda(1, 20);
    // Urban and other goods are dropped, rustic ones and debts kept, so the goods total only the
    // 700 of the rustic row.
    Crear(false, true, false, true);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FUBIEURB"), QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FUBIEOTR"), QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FUBIERUS"), QStringLiteral("1"));
    EXPECT_EQ(doc.GetCasilla(259, 2), QString());
    EXPECT_DOUBLE_EQ(dBienes, 700.0);
    EXPECT_DOUBLE_EQ(dDeudas, 20.0);
    // Flags set to true do not bring back rows deleted by the first build; this time only the
    // debts go.
    Crear(true, true, true, false);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FUBIECARG"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(dDeudas, 0.0);
}

TEST_F(Anexos, ComoSeEscribeCadaColumna)
{
    // The values are picked for their edge cases: an empty mark, an area of 0, and 99.999, which
    // rounds up to 100,00.
    Urbano(1, 1234.5,
           {{"CDPROVIN", "28"}, {"CDARREND", ""}, {"CDVPO", "S"}, {"CDDESCAL", "x"}, {"CDSUPCON", 0.0},
            {"CDPVPMAX", 99.999}, {"CDPORTRA", 50.0}, {"DEREFCAT", "1234567AB1234C0001XY"}});
    Urbano(2, 1, {{"CDARREND", "S"}, {"CDSUPCON", 80.5}});
    Rustico(1, 10, {{"CDSUPERFA", 0.1234}, {"CDSUPERF", 0.0}, {"CDSUPERFCA", 2.5}, {"CDPORCTRANS", 100.0}});
    Crear();
    // An area of 0 gives an empty box, not 0,00. Box 319 keeps four decimals, as 0,1234, while 318
    // shows two, as 2,50.
    const QList<std::pair<int, QString>> esperadas = {
        {199, "28"},  {259, "1.234,50"}, {217, "1234567AB1234C0001XY"}, {361, "N"}, {363, "S"}, {348, "S"},
        {350, "N"},   {355, "N"},        {357, "S"},                    {320, ""},  {409, "100,00"}, {328, "50,00"},
        {362, "S"},   {364, "N"},        {321, "80,50"},                {319, "0,1234"}, {317, ""}, {318, "2,50"},
        {330, "100,00"},
    };
    for (const auto& [nCasilla, sValor] : esperadas)
        EXPECT_EQ(doc.GetCasilla(nCasilla, 2), sValor) << nCasilla;

    // A rustic area of 0 leaves all three area boxes empty.
    Sql("UPDATE FUBIERUS SET CDSUPERFA = 0, CDSUPERFCA = 0");
    Crear();
    for (int nCasilla : {317, 318, 319})
        EXPECT_EQ(doc.GetCasilla(nCasilla, 2), QString()) << nCasilla;
}

TEST_F(Anexos, UnTipoQueNoSePuedeLeerNoImpideLosDemas)
{
    Urbano(1, 100);
    Deuda(1, 30);
    // Without this column the urban goods cannot be read: one message appears, they add nothing to
    // the total, and the debts are still read and shown.
    Sql("ALTER TABLE FUBIEURB RENAME COLUMN DELOCALI TO OTRA");
    Crear();
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_DOUBLE_EQ(dBienes, 0.0);
    EXPECT_DOUBLE_EQ(dDeudas, 30.0);
    EXPECT_EQ(doc.GetCasilla(339, 2), QStringLiteral("30,00"));
}

TEST_F(Anexos, LasBasesDeLaPrimeraPaginaNuncaSonNegativas)
{
    struct Caso
    {
        double dBienes;
        double dDeudas;
        const char* s309;
        const char* s50;
        const char* s52;
    };
    // 100000.75 - 20000.50 leaves 80000.25 in box 50. Box 52 takes off box 309 as well: 90000
    // would go below zero and gives 0,00, while 1000.25 leaves 79000.00. Debts above the goods,
    // 2000 against 1000, give 0,00 in both.
    for (const Caso& caso : {Caso{100000.75, 20000.50, "", "80.000,25", "80.000,25"},
                             Caso{100000.75, 20000.50, "90.000,00", "80.000,25", "0,00"},
                             Caso{100000.75, 20000.50, "1.000,25", "80.000,25", "79.000,00"},
                             Caso{1000.0, 2000.0, "", "0,00", "0,00"}}) {
        // Set at every turn, even when empty, because the same document serves all the cases and
        // would keep the reduction of the one before.
        doc.SetCasilla(309, 0, QString::fromUtf8(caso.s309));
        EXPECT_TRUE(doc.CargarValoresBienes(caso.dBienes));
        EXPECT_TRUE(doc.CargarImporteCargasDeudas(caso.dDeudas));
        EXPECT_EQ(doc.GetCasilla(47, 0), Double2Currency(caso.dBienes, 2, true, false));
        EXPECT_EQ(doc.GetCasilla(48, 0), Double2Currency(caso.dDeudas, 2, true, false));
        EXPECT_EQ(doc.GetCasilla(50, 0), QString::fromUtf8(caso.s50)) << caso.s309;
        EXPECT_EQ(doc.GetCasilla(52, 0), QString::fromUtf8(caso.s52)) << caso.s309;
    }
}

TEST_F(Anexos, DineroEnMetalicoYClasesDeBienes)
{
    EXPECT_FALSE(doc.HayDonacionMetalico());
    // A value of 0 on purpose: it is the mark that makes it cash, not the amount.
    OtroBien(1, 0.0, "", "S");
    EXPECT_TRUE(doc.HayDonacionMetalico());
    Rustico(1, 1);
    CMiltra lectura;
    // These members are checked on a document loaded after the rows were inserted; doc was created
    // before them.
    ASSERT_TRUE(lectura.CargarDatos(codigo, false, false));
    EXPECT_EQ(lectura.m_nHayBienUrb, 0);
    EXPECT_EQ(lectura.m_nHayOtrosBienes, 1);
    EXPECT_EQ(lectura.m_nHayBienRust, 1);

    Sql("UPDATE FUBIEOTR SET CDMETAL = 'N'");
    EXPECT_FALSE(doc.HayDonacionMetalico());
    // A failed read is no cash, and no message.
    Sql("ALTER TABLE FUBIEOTR RENAME COLUMN CDMETAL TO OTRA");
    // Unlike the building of the annexes, which shows a message when a kind cannot be read.
    EXPECT_FALSE(doc.HayDonacionMetalico());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
