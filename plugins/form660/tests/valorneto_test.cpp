/*
 * Checks how a declaration fills the heir boxes of its pages "10": the amounts gathered from the
 * annex pages, the share value against its percentage, and the net value built from them. The
 * tests on a document write boxes as text, call a calculation and read the boxes back; GoogleTest
 * builds a new fixture, and so a new doc, for each of them. CalcularValoresNetos goes from
 * percentage to share, RecalcularValorNeto from a typed share to its percentage, and the
 * modification marks decide which of the two values holds. The text "previo" is put in boxes
 * beforehand to tell one left alone from one written empty. The last test needs no document and
 * calls a static function.
 */
#include "pelvanprueba.h"

namespace {

// An ordinary declaration: page "1" at index 0, the first page "10" at
// index 11. Heir slot k of a page "10" owns the boxes 1950 - 10k + 1 to
// 1950 - 10k + 10 and the base amount 9100 + k.
class ValorNetoPelvan : public CPelvanTest
{
protected:
    // EXPECT and not ASSERT, because the ASSERT macros return from the function and do not compile
    // in a constructor.
    ValorNetoPelvan() { EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString())); }

    // Slot 1 gives 1940, so its share value is box 1947 and its NIF box 1950; slot 2 gives 1930
    // and slot 3 gives 1920.
    static int Base(int k) { return 1950 - 10 * k; }

    // The boxes of heir slot k from B + 1 (donations) to B + 8 (share
    // percentage), as one text.
    QString Heredero(int k, int nPagina = k10) const
    {
        QStringList casillas;
        for (int n = 1; n <= 8; ++n)
            casillas << doc.GetCasilla(Base(k) + n, nPagina);
        // An empty box leaves nothing between its bars, so the position in the text tells the box:
        // donations, net value, exemptions, bequests, insurance, added goods, share value,
        // percentage.
        return casillas.join(" | ");
    }

    // A taxpayer of the declaration as the taxpayer lists hold it.
    void SujetoPasivo(const QString& sNif, const QString& sNombre, bool bModificado)
    {
        // The three lists run in parallel: index i is the same taxpayer in each, so an entry must
        // be appended to all of them together.
        doc.m_aNifSujetoPasivo << sNif;
        doc.m_aDescripcionesSujetoPasivo << sNombre;
        doc.m_aImporteModificado << bModificado;
    }
    // A will and type "006": the shares are typed by hand.
    void RepartoManual()
    {
        doc.m_bSucesionTestada = true;
        doc.m_sTipoSucesion = QStringLiteral("006");
    }

    // Indexes of the first page of types "6" to "10" while no page has been added. A page inserted
    // earlier in the declaration shifts them, so the tests that add pages work out their own.
    static constexpr int k6 = 7, k7 = 8, k8 = 9, k9 = 10, k10 = 11;
    CPelvan doc;
};

} // namespace

// Rows are picked by the slot's NIF and a row marked "G" counts half. Slot 1 gets 100 + 40 / 2 =
// 120,00 of added goods and 500 / 2 = 250,00 of bequests.
TEST_F(ValorNetoPelvan, LosImportesDeLosAnexos6Y7PasanACadaHerederoPorSuNif)
{
    // Slot 1 has NIF and name, slot 2 a name without NIF, slot 3 a NIF
    // without name.
    doc.SetCasilla(87, 0, "11111111H");
    doc.SetCasilla(88, 0, "GARCIA LOPEZ ANA");
    doc.SetCasilla(76, 0, "PEREZ RUIZ LUIS");
    doc.SetCasilla(65, 0, "22222222J");
    for (int n = 1; n <= 8; ++n)
        doc.SetCasilla(Base(3) + n, k10, "previo");

    // Added goods (grid 3518): NIF column 3527, amounts 3530, community
    // marks 3521. Donations (grid 3536): 3542, 3544, 3538.
    doc.SetCasilla(3527, k6, "11111111H");
    // The three rows of this grid: 100,00 whole, 40,00 at half through the "G" of its mark box
    // 3522, and 1.000,00 for the other NIF.
    doc.SetCasilla(3530, k6, "100,00");
    doc.SetCasilla(3528, k6, "11111111H");
    doc.SetCasilla(3531, k6, "40,00");
    doc.SetCasilla(3522, k6, "G");
    doc.SetCasilla(3529, k6, "22222222J");
    doc.SetCasilla(3532, k6, "1.000,00");
    doc.SetCasilla(3542, k6, "22222222J");
    doc.SetCasilla(3544, k6, "7,00");
    // Exemptions (grid 3719): 3731, 3735, 3723. Bequests (grid 3784): 3796,
    // 3800, 3788.
    doc.SetCasilla(3731, k7, "11111111H");
    doc.SetCasilla(3735, k7, "30,00");
    doc.SetCasilla(3734, k7, "33333333P");
    doc.SetCasilla(3738, k7, "3,00");
    doc.SetCasilla(3796, k7, "11111111H");
    doc.SetCasilla(3800, k7, "500,00");
    doc.SetCasilla(3788, k7, "G");

    doc.CalcularAnexo6();
    doc.CalcularAnexo7();
    // The donation of 7,00 belongs to 22222222J, so the first box stays empty and not "0,00". Net
    // value, share and percentage are not touched by these two calculations.
    EXPECT_EQ(Heredero(1), " |  | 30,00 | 250,00 |  | 120,00 |  | ");
    // No NIF: every row of the grids, the community ones at half.
    EXPECT_EQ(Heredero(2), "7,00 |  | 33,00 | 250,00 |  | 1.120,00 |  | ");
    // A NIF alone does not make an heir: the slot is skipped and not even cleared, although rows
    // of both grids carry its NIF.
    EXPECT_EQ(Heredero(3), "previo | previo | previo | previo | previo | previo | previo | previo");
}

// The nth page "1" feeds the nth page "10". With only the third page "1" filled in, the first two
// pages "10" must stay empty and the third gets everything.
TEST_F(ValorNetoPelvan, CadaPagina1LlevaSusSujetosALaPagina10QueLeCorresponde)
{
    doc.AnadirPagina("1");
    doc.AnadirPagina("1");
    doc.AnadirPagina("10");
    doc.AnadirPagina("10");
    ASSERT_EQ(doc.Tipos().mid(0, 3), QStringList({"1", "1", "1"}));
    // Two more pages "1" push the pages behind them by two: the first "10" goes from index 11 to
    // 13, page "6" from 7 to 9.
    const int nPrimera10 = 13;
    ASSERT_EQ(doc.Tipos().mid(nPrimera10), QStringList({"10", "10", "10"}));
    const int n6 = 9, n8 = 11, n9 = 12;
    ASSERT_EQ(doc.Tipos()[n6], "6");

    // The third page "1" names slots 1 and 5.
    doc.SetCasilla(88, 2, "GARCIA LOPEZ ANA");
    doc.SetCasilla(87, 2, "11111111H");
    doc.SetCasilla(40, 2, "PEREZ RUIZ LUIS");
    doc.SetCasilla(41, 2, "22222222J");
    doc.SetCasilla(3527, n6, "22222222J");
    doc.SetCasilla(3530, n6, "100,00");
    // The insurance goes by name, box 9080 with its amount in 9085, while the added goods above go
    // by NIF.
    doc.SetCasilla(9080, n9, "GARCIA LOPEZ ANA");
    doc.SetCasilla(9085, n9, "60,00");
    doc.SetCasilla(8011, n8, "1.234,5");
    doc.CalcularAnexo6();
    doc.CalcularAnexo8();
    doc.CalcularAnexo9();
    for (int n = nPrimera10; n < nPrimera10 + 2; ++n)
        for (int k = 1; k <= 5; ++k) {
            // Pages without subjects get no amounts and no base amount, so a calculation that
            // matched the wrong page would show here.
            EXPECT_EQ(Heredero(k, n), " |  |  |  |  |  |  | ") << n << " " << k;
            EXPECT_EQ(doc.GetCasilla(9100 + k, n), "") << n << " " << k;
        }
    EXPECT_EQ(Heredero(1, nPrimera10 + 2), " |  |  |  | 60,00 |  |  | ");
    EXPECT_EQ(Heredero(5, nPrimera10 + 2), " |  |  |  |  | 100,00 |  | ");
    // The net estate is copied as it stands.
    EXPECT_EQ(doc.GetCasilla(9101, nPrimera10 + 2), "1.234,5");
    // Slot 2 has no subject on the third page "1", so the net estate is not copied to it, whereas
    // slots 1 and 5 both receive it.
    EXPECT_EQ(doc.GetCasilla(9102, nPrimera10 + 2), "");
    EXPECT_EQ(doc.GetCasilla(9105, nPrimera10 + 2), "1.234,5");
}

// Pages "9" are searched in order and the first that names the beneficiary decides: 1.500,00 from
// the first page, without the 99,00 of the second. The name must match in case too; an unknown one
// gives 0.
TEST_F(ValorNetoPelvan, ElSeguroDeUnBeneficiarioEsElDeLaPrimeraPagina9QueLoNombra)
{
    doc.AnadirPagina("9");
    // The second page "9" follows the first, which also moves the page "10" on to k10 + 1.
    const int n9b = k9 + 1;
    doc.SetCasilla(9401, k9, "GARCIA LOPEZ ANA");
    doc.SetCasilla(9402, k9, "1.500,00");
    doc.SetCasilla(9082, n9b, "GARCIA LOPEZ ANA");
    doc.SetCasilla(9087, n9b, "99,00");
    doc.SetCasilla(9084, n9b, "PEREZ RUIZ LUIS");
    doc.SetCasilla(9089, n9b, "20,00");
    EXPECT_EQ(doc.ObtenerSumaSeguro("GARCIA LOPEZ ANA"), 1500);
    EXPECT_EQ(doc.ObtenerSumaSeguro("PEREZ RUIZ LUIS"), 20);
    EXPECT_EQ(doc.ObtenerSumaSeguro("Perez Ruiz Luis"), 0);

    // By the name of the taxpayer slot, whatever its NIF.
    doc.SetCasilla(76, 0, "PEREZ RUIZ LUIS");
    // Box 1935 is slot 2's insurance, 1930 + 5. The old text proves that the calculation
    // overwrites it.
    doc.SetCasilla(1935, k10 + 1, "previo");
    doc.CalcularAnexo9();
    EXPECT_EQ(doc.GetCasilla(1935, k10 + 1), "20,00");
}

// Net value = share + added goods + insurance + bequests - exemptions, never below 0: 1.000 + 200
// + 30 + 4 - 100 = 1.134,00. If none of the five boxes holds text the net value is empty, but a
// written "0,00" is enough to give "0,00".
TEST_F(ValorNetoPelvan, ElValorNetoSumaLaCuotaYLosBienesYRestaLasExenciones)
{
    const struct
    {
        const char* aCasillas[6]; // B + 7, B + 6, B + 5, B + 4, B + 3, B + 1
        const char* sNeto;
    } casos[] = {
        {{"", "", "", "", "", ""}, ""},
        // Accumulated donations do not count.
        {{"", "", "", "", "", "5.000,00"}, ""},
        {{"", "", "", "", "0,00", ""}, "0,00"},
        {{"1.000,00", "200,00", "30,00", "4,00", "100,00", "5.000,00"}, "1.134,00"},
        {{"1.000,00", "", "", "", "2.000,00", ""}, "0,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sNeto);
        const int aCasillas[6] = {Base(2) + 7, Base(2) + 6, Base(2) + 5, Base(2) + 4, Base(2) + 3, Base(2) + 1};
        for (int n = 0; n < 6; ++n)
            doc.SetCasilla(aCasillas[n], k10, caso.aCasillas[n]);
        doc.SetCasilla(Base(2) + 2, k10, "previo");
        doc.CalcularValoresNetos();
        EXPECT_EQ(doc.GetCasilla(Base(2) + 2, k10), caso.sNeto);
        // The old text is put back so that the second method has to write the same result by
        // itself, the empty one included.
        doc.SetCasilla(Base(2) + 2, k10, "previo");
        doc.RecalcularValorNeto();
        EXPECT_EQ(doc.GetCasilla(Base(2) + 2, k10), caso.sNeto);
    }
}

// Share = base amount × percentage / 100, here 200.000 × 25 / 100 = 50.000,00. If either factor is
// missing the share stays as it was, and the net value is still taken from it.
TEST_F(ValorNetoPelvan, LaCuotaSaleDelPorcentajeSalvoLaEscritaAMano)
{
    doc.SetCasilla(1950, k10, "11111111H");
    doc.SetCasilla(1949, k10, "GARCIA LOPEZ ANA");
    doc.SetCasilla(1948, k10, "25");
    doc.SetCasilla(9101, k10, "200.000,00");
    doc.SetCasilla(1947, k10, "1,00");
    // The lists separate the parts of a name with "#" where the box has spaces; the mark must be
    // found all the same.
    SujetoPasivo("11111111H", "GARCIA#LOPEZ#ANA", true);
    // Slot 2 has no percentage; slot 3 no base amount.
    doc.SetCasilla(1937, k10, "7,00");
    doc.SetCasilla(9102, k10, "200.000,00");
    doc.SetCasilla(1928, k10, "10");
    doc.SetCasilla(1927, k10, "8,00");

    // Outside a hand-entry succession the marks do not count.
    doc.CalcularValoresNetos();
    EXPECT_EQ(doc.GetCasilla(1947, k10), "50.000,00");
    EXPECT_EQ(doc.GetCasilla(1942, k10), "50.000,00");
    EXPECT_EQ(doc.GetCasilla(1937, k10), "7,00");
    EXPECT_EQ(doc.GetCasilla(1932, k10), "7,00");
    EXPECT_EQ(doc.GetCasilla(1927, k10), "8,00");

    RepartoManual();
    // The calculation above has overwritten the typed value, so it is written again before the
    // marks begin to count.
    doc.SetCasilla(1947, k10, "1,00");
    doc.CalcularValoresNetos();
    EXPECT_EQ(doc.GetCasilla(1947, k10), "1,00");
    EXPECT_EQ(doc.GetCasilla(1942, k10), "1,00");
    // With the mark off the same typed 1,00 gives way to the percentage again.
    doc.SetModImporte("11111111H", "GARCIA LOPEZ ANA", false);
    doc.CalcularValoresNetos();
    EXPECT_EQ(doc.GetCasilla(1947, k10), "50.000,00");
}

// Percentage = share / base × 100, for a marked taxpayer of a hand-entry succession. The number of
// decimals grows with the base, from 1 for 0,50 to 7 for 150.000,00, so that rounding the
// percentage does not change the cents of the share.
TEST_F(ValorNetoPelvan, ElPorcentajeSaleDeLaCuotaEscritaConLosDecimalesQueLaDevuelven)
{
    RepartoManual();
    SujetoPasivo("11111111H", "GARCIA#LOPEZ#ANA", true);
    doc.SetCasilla(1950, k10, "11111111H");
    doc.SetCasilla(1949, k10, "GARCIA LOPEZ ANA");
    const struct
    {
        const char* sCuota;
        const char* sBase;
        const char* sPorcentaje;
    } casos[] = {
        {"50.000,00", "150.000,00", "33,3333333"},
        {"50.000,00", "100.000,00", "50,000000"},
        {"1,00", "5,00", "20,00"},
        {"0,10", "0,50", "20,0"},
        {"0,00", "0,00", "0,00"},
        // A base amount of 0 leaves the percentage as it was.
        {"10,00", "0,00", "previo"},
        {"10,00", "", "previo"},
        {"", "100,00", "previo"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sCuota) + " / " + caso.sBase);
        // Reset on each round; otherwise a percentage left alone could not be told from the result
        // of the case before.
        doc.SetCasilla(1948, k10, "previo");
        doc.SetCasilla(1947, k10, caso.sCuota);
        doc.SetCasilla(9101, k10, caso.sBase);
        doc.RecalcularValorNeto();
        EXPECT_EQ(doc.GetCasilla(1948, k10), caso.sPorcentaje);
    }

    // The percentage gives the typed share value back.
    doc.SetCasilla(1947, k10, "50.000,00");
    doc.SetCasilla(9101, k10, "150.000,00");
    doc.RecalcularValorNeto();
    // Clearing the mark and emptying the share leaves the percentage as the only source:
    // 33,3333333 % of 150.000 is 49.999,99995, which rounds to 50.000,00.
    doc.SetModImporte("11111111H", "GARCIA LOPEZ ANA", false);
    doc.SetCasilla(1947, k10, "");
    doc.CalcularValoresNetos();
    EXPECT_EQ(doc.GetCasilla(1947, k10), "50.000,00");
    EXPECT_EQ(doc.GetCasilla(1942, k10), "50.000,00");
}

// Slot 1 loses its 25 for lack of a NIF. Slot 2 keeps it, although 10 / 100 would give 10, because
// its mark is off. Neither share is derived from the percentage, which would give 25,00.
TEST_F(ValorNetoPelvan, SinNifElHerederoPierdeSuPorcentajeYSinMarcaNoSeRecalcula)
{
    RepartoManual();
    // Slot 1: no NIF. Slot 2: a NIF without a mark.
    doc.SetCasilla(1948, k10, "25");
    doc.SetCasilla(1947, k10, "10,00");
    doc.SetCasilla(9101, k10, "100,00");
    doc.SetCasilla(1940, k10, "22222222J");
    doc.SetCasilla(1939, k10, "PEREZ RUIZ LUIS");
    doc.SetCasilla(1938, k10, "25");
    doc.SetCasilla(1937, k10, "10,00");
    doc.SetCasilla(9102, k10, "100,00");
    SujetoPasivo("22222222J", "PEREZ#RUIZ#LUIS", false);
    doc.RecalcularValorNeto();
    EXPECT_EQ(Heredero(1), " | 10,00 |  |  |  |  | 10,00 | ");
    EXPECT_EQ(Heredero(2), " | 10,00 |  |  |  |  | 10,00 | 25");
}

// A mark is found by NIF and name together, and the setter changes each entry that matches, so the
// repeated taxpayer gets both its marks.
TEST_F(ValorNetoPelvan, LasMarcasVanPorNifYNombreExactos)
{
    SujetoPasivo("11111111H", "GARCIA#LOPEZ#ANA", false);
    SujetoPasivo("22222222J", "ACME SA", false);
    SujetoPasivo("11111111H", "GARCIA#LOPEZ#ANA", false);
    doc.SetModImporte("11111111H", "GARCIA LOPEZ ANA", true);
    // The setter works in any succession; only the reading depends on the kind of succession.
    EXPECT_EQ(doc.m_aImporteModificado, QList<bool>({true, false, true}));
    // Outside a hand-entry succession no mark counts.
    EXPECT_FALSE(doc.GetModImporte("11111111H", "GARCIA LOPEZ ANA"));

    RepartoManual();
    EXPECT_TRUE(doc.GetModImporte("11111111H", "GARCIA LOPEZ ANA"));
    // Case, a doubled space, the "#" of the lists and a NIF of another taxpayer each prevent the
    // match.
    EXPECT_FALSE(doc.GetModImporte("11111111H", "Garcia Lopez Ana"));
    EXPECT_FALSE(doc.GetModImporte("11111111H", "GARCIA  LOPEZ ANA"));
    EXPECT_FALSE(doc.GetModImporte("11111111H", "GARCIA#LOPEZ#ANA"));
    EXPECT_FALSE(doc.GetModImporte("22222222J", "GARCIA LOPEZ ANA"));
    doc.SetModImporte("22222222J", "ACME SA", true);
    EXPECT_TRUE(doc.GetModImporte("22222222J", "ACME SA"));
    // An unknown taxpayer adds no entry and raises no error: the lists keep their three entries.
    doc.SetModImporte("33333333P", "NADIE", true);
    EXPECT_EQ(doc.m_aImporteModificado, QList<bool>({true, true, true}));

    // Without a will, type "013"; a will with type "013" is not typed by
    // hand.
    doc.m_bSucesionTestada = false;
    doc.m_sTipoSucesion = QStringLiteral("013");
    EXPECT_TRUE(doc.GetModImporte("22222222J", "ACME SA"));
    doc.m_bSucesionTestada = true;
    EXPECT_FALSE(doc.GetModImporte("22222222J", "ACME SA"));
}

// ---- Theoretical taxable base ------------------------------------------------------

TEST(BaseLiquidableTeoricaPelvan, LaCuotaSeRepartePorElCasoDeCalculo)
{
    const struct
    {
        const char* sCaso;
        int nHerederos;
        double dCuota;
        QList<double> sumandos;
        QList<double> deducciones;
        double dBase;
    } casos[] = {
        {"04", 3, 90000, {}, {}, 20000},
        {"02", 3, 90000, {}, {}, 30000},
        {"03", 3, 90000, {100, 20, 3}, {1, 2, 3, 4, 5, 6, 7, 1000}, 29095},
        // Other cases share nothing and add nothing.
        {"01", 3, 90000, {100, 20, 3}, {}, 0},
        {"", 3, 90000, {100}, {}, 0},
        {"4", 3, 90000, {100}, {}, 0},
        // Never below 0.
        {"02", 3, 90000, {}, {10000, 25000}, 0},
        {"01", 3, 90000, {}, {-50}, 50},
        // No heir to share among.
        {"02", 0, 90000, {100}, {}, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sCaso) + " " + std::to_string(caso.nHerederos));
        EXPECT_DOUBLE_EQ(
            CPelvanDoc::BaseLiquidableTeorica(caso.sCaso, caso.nHerederos, caso.dCuota, caso.sumandos, caso.deducciones),
            caso.dBase);
    }
}
