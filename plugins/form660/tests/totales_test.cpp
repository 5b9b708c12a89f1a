/*
 * Checks how the amounts of a declaration are added up, from the rows of its annexes to the net
 * estate. Amounts travel as text in numbered boxes: the annex operations read the rows and write
 * total boxes, the steps of the totals page read those and fill boxes 8001 to 8011, and three more
 * steps work out boxes 1890, 1892 and 1893. Results pass from step to step through the boxes, so
 * the order of calls matters. Comparisons are mostly on the text, which makes an empty box and
 * "0,00" different results.
 */
#include "pelvanprueba.h"

#include "foundation/fechasmoneda.h"

#include <cmath>

namespace {

// The document with the steps of its totals in reach.
class CPelvanTotales : public CPelvan
{
public:
    using CPelvanDoc::CalcularBienes;
    using CPelvanDoc::CalcularPorcentajeBienes;
    using CPelvanDoc::CalcularPorcentajeCatastral;
    using CPelvanDoc::CalcularHereditarioBruto;
    using CPelvanDoc::CalcularHereditarioNeto;
    using CPelvanDoc::CalcularHereditarioNetoRepartir;
    using CPelvanDoc::TotalValor;
    using CPelvanDoc::TotalValorConcepto;
};

// An ordinary declaration: pages "1", "2A", "2B", "3A", "3B", "4", "5",
// "6", "7", "8", "9", "10" at indexes 0 to 11.
class TotalesPelvan : public CPelvanTest
{
protected:
    TotalesPelvan() { EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString())); }

    // The three total boxes from the first one, as one text.
    QString Totales(int nPrimera, int nPagina) const
    {
        // Empty boxes stay visible, three of them as " |  | ", so a blank cannot pass for "0,00".
        return doc.GetCasilla(nPrimera, nPagina) + " | " + doc.GetCasilla(nPrimera + 1, nPagina) + " | " +
               doc.GetCasilla(nPrimera + 2, nPagina);
    }

    // Runs the steps of the totals page and gives its boxes 8001 to 8011.
    QStringList PaginaTotales()
    {
        // CalcularBienes goes first because it fills box 8003, from which the 3 % in 8004 is
        // taken. The later steps complete 8004, 8006, 8007 and 8009 to 8011. Boxes 8005 and 8008
        // are inputs and come back as the test left them.
        doc.CalcularBienes(k8);
        doc.CalcularPorcentajeCatastral(k8);
        doc.CalcularPorcentajeBienes(k8);
        doc.CalcularValorCalculado(k8);
        QStringList casillas;
        for (int nCasilla = 8001; nCasilla <= 8011; ++nCasilla)
            casillas << doc.GetCasilla(nCasilla, k8);
        return casillas;
    }

    // These are indexes, not page names: page "4" is at 5 because 2 and 3 take two pages each.
    // They hold for a fresh declaration; AnadirPagina moves the pages behind the added one.
    static constexpr int k2A = 1, k2B = 2, k3A = 3, k3B = 4, k4 = 5, k5 = 6, k6 = 7, k7 = 8, k8 = 9, k10 = 11;
    CPelvanTotales doc;
};

} // namespace

TEST_F(TotalesPelvan, CadaRejillaSumaSusFilasPrivativasYLaMitadDeLasGananciales)
{
    // Each grid: its page, first box, rows, value column, first total box,
    // and the operation that totals it. Row 0 is privately owned, the last
    // row community property.
    const struct
    {
        const char* sTipo;
        int nPagina;
        int nPrimera;
        int nFilas;
        // Grids are numbered column by column: row r, from 0, of column c, from 1, is box nPrimera
        // + (c - 1) * nFilas + r. In 2A the value of row 0 is 2301 + 27 * 4 = 2409.
        int nColumnaValor;
        // First of three boxes in a row: the private part, half of the community part, and their
        // sum.
        int nTotales;
        void (CPelvanDoc::*pCalcular)();
    } rejillas[] = {
        {"2A", k2A, 2301, 4, 28, 2413, &CPelvanDoc::CalcularTotalesAnexo2A},
        {"2B", k2B, 2501, 4, 28, 2613, &CPelvanDoc::CalcularTotalesAnexo2B},
        {"3A", k3A, 2740, 4, 19, 2816, &CPelvanDoc::CalcularTotalesAnexo3A},
        {"3B", k3B, 2830, 4, 19, 2906, &CPelvanDoc::CalcularTotalesAnexo3B},
        {"4", k4, 4521, 2, 28, 4596, &CPelvanDoc::CalcularTotalesAnexo4},
        {"5", k5, 2913, 4, 6, 2937, &CPelvanDoc::CalcularTotalesAnexo5},
        {"5", k5, 2940, 4, 7, 2968, &CPelvanDoc::CalcularTotalesAnexo5},
        {"5", k5, 2971, 4, 8, 3003, &CPelvanDoc::CalcularTotalesAnexo5},
        {"5", k5, 3006, 4, 6, 3030, &CPelvanDoc::CalcularTotalesAnexo5},
        {"5", k5, 3033, 3, 5, 3048, &CPelvanDoc::CalcularTotalesAnexo5},
        {"6", k6, 3500, 3, 5, 3515, &CPelvanDoc::CalcularTotalesAnexo6},
        {"6", k6, 3518, 3, 5, 3533, &CPelvanDoc::CalcularTotalesAnexo6},
        {"6", k6, 3536, 2, 5, 3546, &CPelvanDoc::CalcularTotalesAnexo6},
        {"6", k6, 3549, 4, 4, 3565, &CPelvanDoc::CalcularTotalesAnexo6},
        {"7", k7, 3700, 4, 4, 3716, &CPelvanDoc::CalcularTotalesAnexo7},
        {"7", k7, 3719, 4, 5, 3739, &CPelvanDoc::CalcularTotalesAnexo7},
        {"7", k7, 3784, 4, 5, 3804, &CPelvanDoc::CalcularTotalesAnexo7},
    };
    for (const auto& r : rejillas) {
        SCOPED_TRACE(std::string(r.sTipo) + " " + std::to_string(r.nPrimera));
        // Property pages mark the owner by the column in which an "S" stands; the others write the
        // code "P" or "G".
        const bool bInmueble = CPelvanDoc::EsPaginaBienImueble(QString::fromLatin1(r.sTipo));
        const int nUltima = r.nFilas - 1;
        doc.SetCasilla(r.nPrimera, r.nPagina, bInmueble ? "S" : "P");
        // The last row is marked in column 2, for 2A in box 2301 + 4 + 3 = 2308.
        doc.SetCasilla(r.nPrimera + r.nFilas + nUltima, r.nPagina, bInmueble ? "S" : "G");
        doc.SetCasilla(r.nPrimera + (r.nColumnaValor - 1) * r.nFilas, r.nPagina, "1.234,56");
        doc.SetCasilla(r.nPrimera + (r.nColumnaValor - 1) * r.nFilas + nUltima, r.nPagina, "100,00");
        (doc.*r.pCalcular)();
        // The community value of 100,00 enters as 50,00, which gives 1.234,56 + 50,00 = 1.284,56.
        EXPECT_EQ(Totales(r.nTotales, r.nPagina), "1.234,56 | 50,00 | 1.284,56");
    }
}

TEST_F(TotalesPelvan, LasMarcasDePropiedadSeLeenSegunElTipoDePagina)
{
    // Row 0: column 1 only; row 1: column 2 only; row 2: both; row 3:
    // neither. Values 1, 10, 100 and 1000.
    const struct
    {
        int nPagina;
        int nPrimera;
        int nColumnaValor;
        const char* sTipo;
        const char* aMarcas[4][2];
        // TotalBienes gives whole values, before any halving. In the first case rows 0 and 2 make
        // 1 + 100 = 101 and rows 1 and 2 make 10 + 100 = 110, so a row marked for both owners
        // counts in both totals.
        double dPrivativo;
        double dGanancial;
        // Row 3 of the second case has "S" in both columns, yet its 1000 is added once.
        double dMarcaS;
    } casos[] = {
        // The property pages look for "S" in the column of the owner, and
        // know no other owner.
        {k2A, 2301, 28, "2A", {{"S", ""}, {"", "S"}, {"S", "S"}, {"P", "G"}}, 101, 110, 0},
        // The others take the code asked for in either column.
        {k5, 2913, 6, "5", {{"P", ""}, {"", "G"}, {"P", "G"}, {"S", "S"}}, 101, 110, 1000},
        {k5, 2913, 6, "5", {{"G", ""}, {"", "P"}, {"", ""}, {"X", "X"}}, 10, 1, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nPagina);
        for (int j = 0; j < 4; ++j) {
            doc.SetCasilla(caso.nPrimera + j, caso.nPagina, caso.aMarcas[j][0]);
            doc.SetCasilla(caso.nPrimera + 4 + j, caso.nPagina, caso.aMarcas[j][1]);
            // With a different power of ten in each row, the digits of a sum tell which rows were
            // taken.
            doc.SetCasilla(caso.nPrimera + (caso.nColumnaValor - 1) * 4 + j, caso.nPagina,
                           Double2Currency(std::pow(10, j), 2, true, false));
        }
        const QString sTipo = QString::fromLatin1(caso.sTipo);
        EXPECT_EQ(doc.TotalBienes(caso.nPrimera, 4, caso.nColumnaValor, sTipo, "P"), caso.dPrivativo);
        EXPECT_EQ(doc.TotalBienes(caso.nPrimera, 4, caso.nColumnaValor, sTipo, "G"), caso.dGanancial);
        EXPECT_EQ(doc.TotalBienes(caso.nPrimera, 4, caso.nColumnaValor, sTipo, "S"), caso.dMarcaS);
        // Without an owner code the marks are ignored and the four rows add up.
        EXPECT_EQ(doc.TotalBienes(caso.nPrimera, 4, caso.nColumnaValor, sTipo), 1111);
    }
}

TEST_F(TotalesPelvan, LosImportesIlegiblesOVaciosSumanCero)
{
    for (int j = 0; j < 4; ++j)
        doc.SetCasilla(2913 + j, k5, "P");
    doc.SetCasilla(2933, k5, "1.234,56");
    doc.SetCasilla(2934, k5, "");
    doc.SetCasilla(2935, k5, "abc");
    doc.SetCasilla(2936, k5, "0,44");
    // The empty text and "abc" add nothing, so 1234.56 + 0.44 remains. The comparison allows for
    // rounding because these decimals have no exact binary form.
    EXPECT_DOUBLE_EQ(doc.TotalBienes(2913, 4, 6, "5", "P"), 1235);
}

TEST_F(TotalesPelvan, LasPaginasRepetidasSumanYLasInmueblesLlevanElTotalEnTodas)
{
    doc.AnadirPagina("2A");
    doc.AnadirPagina("5");
    // The second "2A" pushes the annexes behind it one place on, so the first "5" is now at k5 + 1
    // and the added one follows it.
    const int k2A2 = k2A + 1, k5a = k5 + 1, k5b = k5 + 2;
    ASSERT_EQ(doc.Tipos().mid(0, 9), QStringList({"1", "2A", "2A", "2B", "3A", "3B", "4", "5", "5"}));
    doc.SetCasilla(2301, k2A, "S");
    doc.SetCasilla(2409, k2A, "100,00");
    doc.SetCasilla(2302, k2A2, "S");
    doc.SetCasilla(2410, k2A2, "50,00");
    // Box 2917 is column 2 of row 0, and 2918 below is that of row 1 on the other page. The
    // community values make 60 + 140 = 200, of which half is written.
    doc.SetCasilla(2917, k5a, "G");
    doc.SetCasilla(2933, k5a, "60,00");
    doc.SetCasilla(2918, k5b, "G");
    doc.SetCasilla(2934, k5b, "140,00");
    // A box number of annex 2A placed on page "2B" shows that the annex writes its totals on its
    // own pages only.
    doc.SetCasilla(2415, k2B + 1, "no se toca");

    doc.CalcularTotalesAnexo2A();
    doc.CalcularTotalesAnexo5();
    EXPECT_EQ(Totales(2413, k2A), "150,00 |  | 150,00");
    EXPECT_EQ(Totales(2413, k2A2), "150,00 |  | 150,00");
    EXPECT_EQ(doc.GetCasilla(2415, k2B + 1), "no se toca");
    // Annex 5 writes its totals on its first page only.
    EXPECT_EQ(Totales(2937, k5a), " | 100,00 | 100,00");
    EXPECT_EQ(Totales(2937, k5b), " |  | ");
}

TEST_F(TotalesPelvan, UnTotalNuloQuedaVacio)
{
    // Boxes that held totals before lose them.
    for (int nCasilla : {2413, 2414, 2415})
        doc.SetCasilla(nCasilla, k2A, "9,99");
    for (int nCasilla : {2968, 2969, 2970, 3574})
        doc.SetCasilla(nCasilla, nCasilla == 3574 ? k6 : k5, "9,99");
    doc.CalcularTotalesAnexo2A();
    doc.CalcularTotalesAnexo5();
    doc.CalcularTotalesAnexo6();
    EXPECT_EQ(Totales(2413, k2A), " |  | ");
    EXPECT_EQ(Totales(2968, k5), " |  | ");
    EXPECT_EQ(doc.GetCasilla(3574, k6), "");

    // Parts that cancel each other: on a property annex the sum is empty,
    // on annex 5 it is written as soon as one part is not 0.
    doc.SetCasilla(2301, k2A, "S");
    doc.SetCasilla(2409, k2A, "-50,00");
    // Box 2306 is column 2 of row 1, so its 100,00 is community property and counts 50,00 against
    // the private -50,00 of row 0.
    doc.SetCasilla(2306, k2A, "S");
    doc.SetCasilla(2410, k2A, "100,00");
    doc.SetCasilla(2940, k5, "P");
    // Column 7 of the grid at 2940 begins at 2940 + 6 * 4 = 2964; the figures are those of the
    // property annex above.
    doc.SetCasilla(2964, k5, "-50,00");
    doc.SetCasilla(2945, k5, "G");
    doc.SetCasilla(2965, k5, "100,00");
    doc.CalcularTotalesAnexo2A();
    doc.CalcularTotalesAnexo5();
    EXPECT_EQ(Totales(2413, k2A), "-50,00 | 50,00 | ");
    EXPECT_EQ(Totales(2968, k5), "-50,00 | 50,00 | 0,00");
}

TEST_F(TotalesPelvan, LosGastosDeduciblesSumanTodasSusFilas)
{
    doc.SetCasilla(3571, k6, "1.000.000,00");
    // Dots group thousands and the comma starts the decimals. The sum, 1.234.567,892, is written
    // with two decimals.
    doc.SetCasilla(3572, k6, "234.567,891");
    doc.SetCasilla(3573, k6, "0,001");
    doc.CalcularTotalesAnexo6();
    EXPECT_EQ(doc.GetCasilla(3574, k6), "1.234.567,89");
}

TEST_F(TotalesPelvan, CadaActividadCuentaUnaVezAunqueOcupeVariasPaginas)
{
    doc.AnadirPagina("4");
    doc.AnadirPagina("4");
    const int aPaginas[] = {k4, k4 + 1, k4 + 2};
    const struct
    {
        // A number repeated on the next page counts once, so "7", "7" gives 1.000,00, and a page
        // without a number adds no activity. A number that comes back after a different one is
        // added again: "7", "8", "7" gives 3.000,00.
        const char* aNumeros[3];
        // Only "S" makes the activity private. With "N" on activity 7 and "S" on 8, half of the
        // first goes to the community total and the second counts whole.
        const char* aPrivativas[3];
        const char* sTotales;
    } casos[] = {
        {{"7", "7", ""}, {"S", "S", "S"}, "1.000,00 |  | 1.000,00"},
        {{"7", "8", "7"}, {"S", "S", "S"}, "3.000,00 |  | 3.000,00"},
        // Not marked as privately owned: half of it.
        {{"7", "", ""}, {"", "", ""}, " | 500,00 | 500,00"},
        {{"7", "8", ""}, {"N", "S", ""}, "1.000,00 | 500,00 | 1.500,00"},
        // Property of the activity adds to the activities.
        {{"", "", ""}, {"", "", ""}, "10,00 | 1,00 | 11,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sTotales);
        for (int n = 0; n < 3; ++n) {
            doc.SetCasilla(4500, aPaginas[n], caso.aNumeros[n]);
            doc.SetCasilla(4501, aPaginas[n], caso.aPrivativas[n]);
            doc.SetCasilla(4506, aPaginas[n], "1.000,00");
        }
        // True for the last case alone. In the others the marks are emptied, so the property
        // values below stay in their boxes but add nothing.
        const bool bBienes = caso.aNumeros[0][0] == '\0';
        doc.SetCasilla(4521, k4, bBienes ? "S" : "");
        doc.SetCasilla(4575, k4, "4,00");
        // Both owners are marked here, so the 6,00 of box 4595 counts for each. With the 4,00 of
        // the first page the private part is 10,00; with the -4,00 of the third the community part
        // is 2,00, halved to 1,00.
        doc.SetCasilla(4577, k4 + 1, bBienes ? "S" : "");
        doc.SetCasilla(4578, k4 + 1, bBienes ? "S" : "");
        doc.SetCasilla(4595, k4 + 1, "6,00");
        doc.SetCasilla(4524, k4 + 2, bBienes ? "S" : "");
        doc.SetCasilla(4576, k4 + 2, "-4,00");
        doc.CalcularTotalesAnexo4();
        // The totals belong to the whole annex and are repeated on its three pages.
        for (int n : aPaginas)
            EXPECT_EQ(Totales(4596, n), caso.sTotales) << n;
    }
}

TEST_F(TotalesPelvan, LosTotalesDeLosAnexos2Y3EnUnaPasadaSonLosDeCadaAnexo)
{
    doc.AnadirPagina("3B");
    const int aPrimeras[] = {2301, 2501, 2740, 2830};
    const int aPaginas[] = {k2A, k2B, k3A, k3B};
    const int aColumnas[] = {28, 28, 19, 19};
    for (int n = 0; n < 4; ++n) {
        // Row 1 is marked in both owner columns, + 1 and + 5, so its value counts whole as private
        // and half as community: the 2 of annex 2B gives 2,00 | 1,00 | 3,00.
        doc.SetCasilla(aPrimeras[n] + 1, aPaginas[n], "S");
        doc.SetCasilla(aPrimeras[n] + 5, aPaginas[n], "S");
        doc.SetCasilla(aPrimeras[n] + (aColumnas[n] - 1) * 4 + 1, aPaginas[n], Double2Currency(n + 1, 2, true, false));
    }
    // The second "3B" adds 1.000,00 of private property to the 4,00 of the first, and both pages
    // must show 1.004,00.
    doc.SetCasilla(2830, k3B + 1, "S");
    doc.SetCasilla(2902, k3B + 1, "1.000,00");

    doc.CalcularTotalesAnexos2_3();
    const QStringList unaPasada = {Totales(2413, k2A), Totales(2613, k2B), Totales(2816, k3A), Totales(2906, k3B),
                                   Totales(2906, k3B + 1)};
    EXPECT_EQ(unaPasada, QStringList({"1,00 | 0,50 | 1,50", "2,00 | 1,00 | 3,00", "3,00 | 1,50 | 4,50",
                                      "1.004,00 | 2,00 | 1.006,00", "1.004,00 | 2,00 | 1.006,00"}));
    // Emptied so that texts left by the single pass cannot stand in for results of the separate
    // operations.
    for (int n : {k2A, k2B, k3A, k3B, k3B + 1})
        for (int nPrimera : {2413, 2613, 2816, 2906})
            for (int nCasilla = nPrimera; nCasilla < nPrimera + 3; ++nCasilla)
                doc.SetCasilla(nCasilla, n, QString());
    doc.CalcularTotalesAnexo2A();
    doc.CalcularTotalesAnexo2B();
    doc.CalcularTotalesAnexo3A();
    doc.CalcularTotalesAnexo3B();
    EXPECT_EQ(QStringList({Totales(2413, k2A), Totales(2613, k2B), Totales(2816, k3A), Totales(2906, k3B),
                           Totales(2906, k3B + 1)}),
              unaPasada);
}

TEST_F(TotalesPelvan, ElTotalPorClaveSumaLaColumnaSiguienteYPuedeHacerLaMitadDeLoGanancial)
{
    // Goods added to individual shares: NIF column from 3527, amounts from
    // 3530, community marks from 3521.
    doc.SetCasilla(3527, k6, "11111111H");
    doc.SetCasilla(3530, k6, "100,00");
    doc.SetCasilla(3528, k6, "22222222J");
    doc.SetCasilla(3531, k6, "40,00");
    // Marks go with rows by position: 3522 belongs to row 1 and 3523 to row 2, so the 40,00 and
    // the 10,00 are community property.
    doc.SetCasilla(3522, k6, "G");
    doc.SetCasilla(3529, k6, "11111111H");
    doc.SetCasilla(3532, k6, "10,00");
    doc.SetCasilla(3523, k6, "G");
    doc.AnadirPagina("6");
    doc.SetCasilla(3527, k6 + 1, "22222222J");
    doc.SetCasilla(3530, k6 + 1, "1.000,00");

    EXPECT_EQ(doc.TotalValor("11111111H", 3527, 3, "6", false), 110);
    // The last argument asks for halving: 100 + 10 / 2 = 105, against 110 without it.
    EXPECT_EQ(doc.TotalValor("11111111H", 3527, 3, "6", true), 105);
    // Rows of both pages are added: 40 / 2 from the first and an unmarked 1000 from the second.
    EXPECT_EQ(doc.TotalValor("22222222J", 3527, 3, "6", true), 1020);
    // An empty key takes every row: 105 + 1020 = 1125.
    EXPECT_EQ(doc.TotalValor("", 3527, 3, "6", true), 1125);
    EXPECT_EQ(doc.TotalValor("", 3527, 3, "6", false), 1150);
    EXPECT_EQ(doc.TotalValor("33333333P", 3527, 3, "6", false), 0);
}

TEST_F(TotalesPelvan, ElTotalPorDosClavesSumaLasFilasQueTienenAmbas)
{
    // Goods added to the estate, over two pages "6": column 1 the privately
    // owned mark, column 3 the description, column 5 the value.
    const int nPrimera = 3500, nFilas = 3;
    const auto fila = [&](int nPagina, int k, const char* sMarca, const char* sDescripcion, const char* sValor) {
        doc.SetCasilla(nPrimera + k, nPagina, sMarca);
        // Column 3 begins at 3500 + 2 * 3 = 3506 and column 5 at 3512.
        doc.SetCasilla(nPrimera + 2 * nFilas + k, nPagina, sDescripcion);
        doc.SetCasilla(nPrimera + 4 * nFilas + k, nPagina, sValor);
    };
    doc.AnadirPagina("6");
    fila(k6, 0, "P", "JOYAS", "100,00");
    fila(k6, 1, "P", "ARTE", "40,00");
    fila(k6, 2, "", "JOYAS", "7,00");
    fila(k6 + 1, 0, "P", "JOYAS", "1.000,50");
    fila(k6 + 1, 1, "P", "joyas", "3,00");

    const auto total = [&](const char* sClave1, const char* sClave2) {
        // The arguments 3, 5 and 1 are the columns of the description, the value and the mark, in
        // that order.
        return doc.TotalValorConcepto(sClave1, sClave2, nPrimera, nFilas, 99, 3, 5, 1, "6");
    };
    // Adds 100 and 1000.50 from the two pages. "joyas" stays out because upper and lower case
    // differ, and the row of 7,00 because it has no mark.
    EXPECT_EQ(total("JOYAS", "P"), 1100.5);
    EXPECT_EQ(total("ARTE", "P"), 40);
    // An empty second key is not a wildcard: it matches only the row whose mark is empty.
    EXPECT_EQ(total("JOYAS", ""), 7);
    EXPECT_EQ(total("ARTE", "G"), 0);
    // No first key: every row of every page.
    EXPECT_EQ(total("", "G"), 1150.5);
}

TEST_F(TotalesPelvan, LaHerenciaBrutaNetaYARepartirDeUnaPagina)
{
    const struct
    {
        const char *s1900, *s1894, *s1589;
        // Box 1893, the sum of 1900, 1894 and 1589; it stays empty when they are.
        const char* sBruto;
        const char *s1453, *s1452, *s1780;
        // Box 1892, which is 1893 less 1453, 1452 and 1780: 1.200,75 - 100,75 = 1.100,00. A
        // difference of exactly 0 leaves it empty, as in 100 - 100, while a negative one is
        // written "0,00", as in 100 - 110.
        const char* sNeto;
        const char* s1891;
        // Box 1890, which is 1892 less 1891 and stops at 0: 500 - 600 gives "0,00". Unlike the two
        // before, it reads "0,00" even when there is nothing to share.
        const char* sRepartir;
    } casos[] = {
        {"1.000,00", "200,50", "0,25", "1.200,75", "100,00", "", "0,75", "1.100,00", "100,00", "1.000,00"},
        {"", "", "", "", "", "", "", "", "", "0,00"},
        {"100,00", "", "", "100,00", "100,00", "", "", "", "", "0,00"},
        {"100,00", "", "", "100,00", "60,00", "50,00", "", "0,00", "", "0,00"},
        {"500,00", "", "", "500,00", "", "", "", "500,00", "600,00", "0,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.s1900 + std::string(" ") + c.s1453 + " " + c.s1891);
        for (const auto& [nCasilla, sValor] : {std::pair{1900, c.s1900}, {1894, c.s1894}, {1589, c.s1589},
                                                {1453, c.s1453}, {1452, c.s1452}, {1780, c.s1780}, {1891, c.s1891}})
            doc.SetCasilla(nCasilla, k8, sValor);
        // The order is fixed: the net step reads 1893, which this one writes, and the last step
        // reads 1892.
        doc.CalcularHereditarioBruto(k8);
        EXPECT_EQ(doc.GetCasilla(1893, k8), c.sBruto);
        doc.CalcularHereditarioNeto(k8);
        EXPECT_EQ(doc.GetCasilla(1892, k8), c.sNeto);
        doc.CalcularHereditarioNetoRepartir(k8);
        EXPECT_EQ(doc.GetCasilla(1890, k8), c.sRepartir);
    }
}

// ---- Totals page ---------------------------------------------------------------

TEST_F(TotalesPelvan, LaPaginaDeTotalesSumaLosAnexosYDejaElCaudalNetoARepartir)
{
    // Each annex total on its first page.
    const struct
    {
        int nPagina;
        int nCasilla;
        // Boxes 2415 and 2615 make 8001, and 2818 and 2908 make 8002. Box 8003 adds pages "4" and
        // "5" to them: 120.000 + 3.400 + 50 + 1.007 = 124.457. The amounts of 3517 and 3718 enter
        // later, in 8009, and 6001, 6002 and 3574 form the deductions in 8010.
        const char* sValor;
    } totales[] = {
        {k2A, 2415, "100.000,00"}, {k2B, 2615, "20.000,00"}, {k3A, 2818, "3.000,00"}, {k3B, 2908, "400,00"},
        {k4, 4598, "50,00"},       {k5, 2939, "6,00"},       {k5, 2970, "0,70"},      {k5, 3005, "0,08"},
        {k5, 3032, "1.000,00"},    {k5, 3050, "0,22"},       {k6, 3517, "2.000,00"},  {k7, 3718, "500,00"},
        {k6, 6001, "1.000,00"},    {k6, 6002, "200,00"},     {k6, 3574, "30,00"},
    };
    for (const auto& total : totales)
        doc.SetCasilla(total.nCasilla, total.nPagina, total.sValor);
    // The cadastral value, whose 3 %, 1.800,00, appears in 8006.
    doc.SetCasilla(8005, k8, "60.000,00");

    // Assets 124.457,00: household goods 3.733,71 - 1.800,00; estate
    // 124.457,00 + 1.933,71 + 2.000,00 - 500,00; deductions 1.230,00.
    EXPECT_EQ(PaginaTotales(), QStringList({"120.000,00", "3.400,00", "124.457,00", "3.733,71", "60.000,00", "1.800,00",
                                    "1.933,71", "", "127.890,71", "1.230,00", "126.660,71"}));
}

TEST_F(TotalesPelvan, LaPaginaDeTotalesSinBienes)
{
    // With no goods the asset total 8003 is left empty while the other calculated boxes read
    // "0,00"; 8005 and 8008 are blank because nobody filled them.
    EXPECT_EQ(PaginaTotales(),
              QStringList({"0,00", "0,00", "", "0,00", "", "0,00", "0,00", "", "0,00", "0,00", "0,00"}));
}

TEST_F(TotalesPelvan, ElAjuarYElCaudal)
{
    const struct
    {
        const char* sBienes;    // 8003
        const char* sCatastral; // 8005
        const char* sDeclarado; // 8008
        const char* sExenciones; // 3718
        const char* sDeudas;    // 6001
        // 8004 is 3 % of 8003, 8006 is 3 % of 8005, and 8007 is the first less the second but not
        // below 0.
        const char* sAjuar;     // 8004 | 8006 | 8007
        // Assets plus household goods less the amount in 3718. A declared 500,00 gives 100.500,00
        // although 8007 goes on showing 3.000,00.
        const char* sCaudal;    // 8009
        // The debts come off only here: 200.000,00 of them leave 8009 at 103.000,00 and bring this
        // box to 0.
        const char* sNeto;      // 8011
    } casos[] = {
        {"100.000,00", "", "", "", "", "3.000,00 | 0,00 | 3.000,00", "103.000,00", "103.000,00"},
        // The cadastral 3 % above that of the assets: no household goods.
        {"100.000,00", "200.000,00", "", "", "", "3.000,00 | 6.000,00 | 0,00", "100.000,00", "100.000,00"},
        // Declared household goods stand for the 3 % rule when above 0.
        {"100.000,00", "", "500,00", "", "", "3.000,00 | 0,00 | 3.000,00", "100.500,00", "100.500,00"},
        {"100.000,00", "", "0,00", "", "", "3.000,00 | 0,00 | 3.000,00", "103.000,00", "103.000,00"},
        {"100.000,00", "", "-5,00", "", "", "3.000,00 | 0,00 | 3.000,00", "103.000,00", "103.000,00"},
        // Neither the estate nor the net estate goes below 0.
        {"100.000,00", "", "", "200.000,00", "", "3.000,00 | 0,00 | 3.000,00", "0,00", "0,00"},
        {"100.000,00", "", "", "", "200.000,00", "3.000,00 | 0,00 | 3.000,00", "103.000,00", "0,00"},
        // 0.0003 rounds to 0,00.
        {"0,01", "", "", "", "", "0,00 | 0,00 | 0,00", "0,01", "0,01"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.sBienes) + " / " + caso.sCatastral + " / " + caso.sDeclarado);
        // Set by hand, so CalcularBienes is not called: it would write the box again from the
        // annexes.
        doc.SetCasilla(8003, k8, caso.sBienes);
        doc.SetCasilla(8005, k8, caso.sCatastral);
        doc.SetCasilla(8008, k8, caso.sDeclarado);
        doc.SetCasilla(3718, k7, caso.sExenciones);
        doc.SetCasilla(6001, k6, caso.sDeudas);
        doc.CalcularPorcentajeCatastral(k8);
        doc.CalcularPorcentajeBienes(k8);
        doc.CalcularValorCalculado(k8);
        EXPECT_EQ(doc.GetCasilla(8004, k8) + " | " + doc.GetCasilla(8006, k8) + " | " + doc.GetCasilla(8007, k8),
                  caso.sAjuar);
        EXPECT_EQ(doc.GetCasilla(8009, k8), caso.sCaudal);
        EXPECT_EQ(doc.GetCasilla(8011, k8), caso.sNeto);
    }
}

TEST_F(TotalesPelvan, ElValorDeclaradoEsElMayorDeLosDos)
{
    const struct
    {
        const char* s1896;
        const char* s1895;
        // The larger amount is copied as text, and on a tie the text of 1896 wins: "10,0" against
        // "10,00" stays "10,0". When neither is above 0, as with "0,00" and an empty box, the
        // result is empty.
        const char* s1894;
    } casos[] = {
        {"10,00", "9,00", "10,00"}, {"9,00", "10,00", "10,00"}, {"10,0", "10,00", "10,0"}, {"", "", ""}, {"0,00", "", ""},
    };
    for (const auto& caso : casos) {
        // A leftover text, so that the cases with an empty result prove that the box is cleared.
        doc.SetCasilla(1894, k8, "previo");
        doc.SetCasilla(1896, k8, caso.s1896);
        doc.SetCasilla(1895, k8, caso.s1895);
        doc.CalcularValorDeclarado(k8);
        EXPECT_EQ(doc.GetCasilla(1894, k8), caso.s1894) << caso.s1896 << " / " << caso.s1895;
    }
}

TEST_F(TotalesPelvan, LosTotalesCalculadosSeGuardanYVuelvenASuPagina)
{
    doc.SetCasilla(2301, k2A, "S");
    doc.SetCasilla(2409, k2A, "1.000,00");
    doc.SetCasilla(2913, k5, "P");
    doc.SetCasilla(2933, k5, "200,00");
    doc.CalcularTotalesAnexo2A();
    doc.CalcularTotalesAnexo5();
    // Needs the annex totals just written: 1.000 + 200 = 1.200 of assets and 36 of household goods
    // make the 1.236,00 checked at the end.
    PaginaTotales();
    doc.SetCasilla(1947, k10, "50,00");
    doc.SetCasilla(1948, k10, "100");
    doc.SetCasilla(9101, k10, "1.236,00");
    ASSERT_TRUE(doc.SalvarDatos());
    // The goods of those rows, which the open copies into their annexes;
    // with no taxpayer in its slot, the share's value is worked out again.
    FilaDeclaracion(bd, doc.GetCodDeclar(), "FUBIEURB", 1,
                    {{"CDPROVIN", QStringLiteral("28")}, {"CDCARACTER", QStringLiteral("P")}, {"DEVALDEC", 1000.0}});
    FilaDeclaracion(bd, doc.GetCodDeclar(), "FUBIECB", 1, {{"CDCARACTER", QStringLiteral("P")}, {"DEVALDEC", 200.0}});

    // A second document, so its boxes can only have been filled by the load.
    CPelvan cargado;
    ASSERT_TRUE(cargado.CargarDatos(doc.GetCodDeclar(), true, false));
    for (const auto& [nCasilla, nPagina] :
         {std::pair(2413, k2A), std::pair(2415, k2A), std::pair(2937, k5), std::pair(2939, k5), std::pair(8001, k8),
          std::pair(8003, k8), std::pair(8004, k8), std::pair(8007, k8), std::pair(8009, k8), std::pair(8010, k8),
          std::pair(8011, k8), std::pair(1948, k10), std::pair(9101, k10)})
        EXPECT_EQ(cargado.GetCasilla(nCasilla, nPagina), doc.GetCasilla(nCasilla, nPagina)) << nCasilla;
    // A fixed figure, because the comparisons above would also pass if both documents held the
    // same wrong text.
    EXPECT_EQ(cargado.GetCasilla(8011, k8), "1.236,00");
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
