// Taxpayer pages and the property annexes built from the tables.
#include "dorsenprueba.h"

namespace {

// Every test starts from a new declaration.
class AnexosDorsen : public CDorsenTest
{
protected:
    AnexosDorsen() { Nueva(); }

    // The order number goes into the value and the reference, so a box shows which row filled it:
    // the third row is worth 3000 and is called REF3. All rows are dwellings; vivienda only says
    // whether it is the habitual home.
    void Urbano(int orden, const char* vivienda = "N", double supcon = 90)
    {
        Bien(QStringLiteral("FUBIEURB"), orden,
             {{"CDTIPBIE", "VI"}, {"CDVIVHAB", vivienda}, {"DEVALDEC", 1000.0 * orden}, {"CDPORTRA", 100},
              {"CDPROVIN", "28"}, {"CDMUNICI", "079"}, {"CDSUPCON", supcon}, {"CDARREND", "S"},
              {"DEREFCAT", QStringLiteral("REF%1").arg(orden)}});
    }
};

// Each taxpayer adds a page of type 1 and one of type 2, so the three first pages are 0, 2 and 4,
// and the recurrence grows by pair. The shares of 10, 20 and 30 and the different tax numbers show
// that each pair is filled from its own row.
TEST_F(AnexosDorsen, CadaSujetoPasivoTieneSuParDePaginas)
{
    const QStringList nifs{"1111111H", "2111111H", "3111111H"};
    for (int i = 1; i <= 3; ++i)
        Interviniente(QStringLiteral("Sujeto Pasivo"), nifs[i - 1], i,
                      {{"DEPARTICIGUAL", false}, {"DEGDOPARTINIG", 10.0 * i}});
    Interviniente(QStringLiteral("Transmitente"), QStringLiteral("B12345678"), 1);
    Interviniente(QStringLiteral("Transmitente"), QStringLiteral("B87654321"), 2);
    Interviniente(QStringLiteral("Presentador"), QStringLiteral("33333333P"), 1, {{"DETLF", "900000000"}});
    doc.CargarTablasAuxiliares();

    EXPECT_EQ(doc.Tipos(), QStringList({"1", "2", "1", "2", "1", "2"}));
    EXPECT_EQ(doc.Recurrencias(), QList<int>({0, 0, 1, 1, 2, 2}));
    // Page 3 is the second page of the second taxpayer; it exists but is not shown.
    EXPECT_FALSE(doc.GetPagina(3).bVisible);
    EXPECT_EQ(QStringList({Casilla(1), Casilla(1, 2), Casilla(1, 4)}),
              QStringList({"1111111H", "2111111H", "3111111H"}));
    EXPECT_EQ(QStringList({Casilla(992), Casilla(992, 2), Casilla(15, 4)}), QStringList({"10,00", "20,00", "1"}));
    // A person's name in three parts, a company's whole.
    EXPECT_EQ(QStringList({Casilla(2), Casilla(903), Casilla(904)}),
              QStringList({"APELLIDO1", "APELLIDO2", "NOMBRE1"}));
    EXPECT_EQ(Casilla(16), QStringLiteral("B12345678"));
    EXPECT_EQ(Casilla(17), QStringLiteral("APELLIDO1#APELLIDO2#NOMBRE1"));
    // After a refresh of the tables the page counts one transferor.
    EXPECT_EQ(Casilla(30), QStringLiteral("1"));
    EXPECT_EQ(QStringList({Casilla(63), Casilla(64), Casilla(76)}),
              QStringList({"33333333P", "APELLIDO1 APELLIDO2 NOMBRE1", "900000000"}));

    // Initialising the parties again counts both transferors, in contrast with the refresh above.
    doc.InicializarDatosIntervinientes();
    EXPECT_EQ(Casilla(30), QStringLiteral("2"));
}

// Parties marked as equal carry no percentage of their own, so it is worked out from their number:
// 100 / 2 = 50,00.
TEST_F(AnexosDorsen, DosPartesIgualesSonLaMitadCadaUna)
{
    for (int i = 1; i <= 2; ++i)
        Interviniente(QStringLiteral("Sujeto Pasivo"), QString::number(i).repeated(8) + u'H', i,
                      {{"DEPARTICIGUAL", true}});
    doc.CargarTablasAuxiliares();
    EXPECT_EQ(QStringList({Casilla(992), Casilla(992, 2)}), QStringList({"50,00", "50,00"}));
}

// Five rows need two annex pages, the fifth opening the second one. The habitual home takes slot 1
// even when it is the second row, which is why REF2 is expected there.
TEST_F(AnexosDorsen, LosBienesUrbanosOcupanCuatroHuecosPorPagina)
{
    const struct {
        const char* sCaso;
        QList<const char*> viviendas;
        QStringList tipos;
        QList<int> recurrencias;
        QStringList referencias; // slot 1 of the first annex, slot 1 of the last
    } casos[] = {
        {"cinco sin vivienda", {"N", "N", "N", "N", "N"}, {"1", "2", "A", "A"}, {0, 0, 0, 1}, {"REF1", "REF5"}},
        {"vivienda y tres", {"N", "S", "N", "N"}, {"1", "2", "A"}, {0, 0, 0}, {"REF2", "REF2"}},
        {"dos viviendas habituales", {"S", "S"}, {"1", "2", "A"}, {0, 0, 0}, {"REF1", "REF1"}},
    };
    for (const auto& caso : casos) {
        // The cases share one declaration, so the rows of the previous case have to go before the
        // new ones are added.
        Sql(QStringLiteral("DELETE FROM FUBIEURB"));
        for (int i = 0; i < caso.viviendas.size(); ++i)
            Urbano(i + 1, caso.viviendas[i]);
        doc.InicializarTipoBien();
        ASSERT_EQ(doc.m_TipoBien, 0);
        doc.CrearAnexos();
        EXPECT_EQ(doc.Tipos(), caso.tipos) << caso.sCaso;
        EXPECT_EQ(doc.Recurrencias(), caso.recurrencias) << caso.sCaso;
        // With a single annex the last page is also page 2, so both expected references are the
        // same.
        const int ultima = doc.GetNumPaginas() - 1;
        EXPECT_EQ(QStringList({Casilla(136, 2), Casilla(136, ultima)}), caso.referencias) << caso.sCaso;
    }
    // Only the first of two habitual homes is shown.
    EXPECT_EQ(Casilla(137, 2), QString());
    EXPECT_EQ(Casilla(1101, 2), QStringLiteral("S"));
}

// In slot 1 the province goes into the lower number, 89, and the municipality into 90. In slot 4
// it is the other way round: 135 holds the province and 134 the municipality.
TEST_F(AnexosDorsen, ElCuartoHuecoLlevaProvinciaYMunicipioAlReves)
{
    // Only the fourth row has no built surface, so its empty box can be compared with the 90,00 of
    // the first.
    for (int i = 1; i <= 4; ++i)
        Urbano(i, "N", i == 4 ? 0 : 90);
    doc.InicializarTipoBien();
    doc.CrearAnexos();
    EXPECT_EQ(QStringList({Casilla(89, 2), Casilla(90, 2), Casilla(135, 2), Casilla(134, 2)}),
              QStringList({"28", "079", "28", "079"}));
    EXPECT_EQ(QStringList({Casilla(99, 2), Casilla(144, 2), Casilla(147, 2)}),
              QStringList({"100,00", "1.000,00", "4.000,00"}));
    EXPECT_EQ(QStringList({Casilla(325, 2), Casilla(326, 2), Casilla(972, 2), Casilla(973, 2)}),
              QStringList({"S", "N", "S", "N"}));
    // A built surface of 0 leaves its box empty.
    EXPECT_EQ(QStringList({Casilla(928, 2), Casilla(931, 2)}), QStringList({"90,00", ""}));
}

// A rustic property decides the class even though an urban one was added before it. Three rows at
// two per page leave the second slot of page 3 empty, and building the annexes deletes the urban
// row from its table as well as keeping it off the pages.
TEST_F(AnexosDorsen, LosRusticosOcupanDosHuecosYBorranLosUrbanos)
{
    Urbano(1);
    for (int i = 1; i <= 3; ++i)
        Bien(QStringLiteral("FUBIERUS"), i,
             {{"CDREFCAT", QStringLiteral("RUS%1").arg(i)}, {"DEVALDEC", 500.0}, {"CDPORCTRANS", 50.0}});
    doc.InicializarTipoBien();
    ASSERT_EQ(doc.m_TipoBien, 1);
    doc.CrearAnexos();
    EXPECT_EQ(doc.Tipos(), QStringList({"1", "2", "A", "A"}));
    EXPECT_EQ(doc.Recurrencias(), QList<int>({0, 0, 0, 1}));
    EXPECT_EQ(QStringList({Casilla(154, 2), Casilla(162, 2), Casilla(154, 3), Casilla(162, 3)}),
              QStringList({"RUS1", "RUS2", "RUS3", ""}));
    EXPECT_EQ(QStringList({Casilla(985, 2), Casilla(159, 2), Casilla(157, 2)}),
              QStringList({"50,00", "500,00", ""}));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEURB")), 0);
    EXPECT_EQ(Casilla(136, 2), QString());
}

// A B page holds ten properties of four boxes each: the first description is in box 502 and the
// tenth in 502 + 9 * 4 = 538. The eleventh therefore opens page 3, where box 506, its second slot,
// stays empty.
TEST_F(AnexosDorsen, OnceBienesHipotecadosOcupanDosPaginasB)
{
    for (int i = 1; i <= 11; ++i)
        Bien(QStringLiteral("FUBIEOTR"), i,
             {{"DESCRIPC", QStringLiteral("BIEN%1").arg(i)}, {"NUMPORCEN", 100.0}, {"DEVALDEC", 10.0 * i},
              {"DEVAREAL", 20.0}});
    doc.InicializarTipoBien();
    ASSERT_EQ(doc.m_TipoBien, 2);
    doc.CrearAnexos();
    EXPECT_EQ(doc.Tipos(), QStringList({"1", "2", "B", "B"}));
    EXPECT_EQ(QStringList({Casilla(502, 2), Casilla(538, 2), Casilla(540, 2), Casilla(502, 3), Casilla(506, 3)}),
              QStringList({"BIEN1", "BIEN10", "20,00", "BIEN11", ""}));
    EXPECT_EQ(Casilla(539, 2), QStringLiteral("100,00"));

    // The declared values are 10, 20 and so on up to 110, which add up to 660; each is transferred
    // whole.
    doc.InicializarDatosBienes();
    EXPECT_EQ(QStringList({Casilla(47), Casilla(52)}), QStringList({"660,00", "660,00"}));
}

// With the class at -1 no annex is built and the three property tables are emptied, leaving only
// the pair of pages of the declaration.
TEST_F(AnexosDorsen, SinClaseDeBienSeBorranTodosLosBienes)
{
    Urbano(1);
    Bien(QStringLiteral("FUBIERUS"), 1, {{"DEVALDEC", 1.0}});
    Bien(QStringLiteral("FUBIEOTR"), 1, {{"DEVALDEC", 1.0}});
    doc.m_TipoBien = -1;
    doc.CrearAnexos();
    EXPECT_EQ(doc.Tipos(), QStringList({"1", "2"}));
    EXPECT_EQ(Filas(QStringLiteral("FUBIEURB")) + Filas(QStringLiteral("FUBIERUS")) + Filas(QStringLiteral("FUBIEOTR")),
              0);
    // Without properties the totals are left empty, not written as 0,00.
    doc.InicializarDatosBienes();
    EXPECT_EQ(QStringList({Casilla(47), Casilla(52)}), QStringList({"", ""}));
}

// Deleting the other classes' rows is not final until the data are saved. Saving first sets the
// state that cancelling must return to.
TEST_F(AnexosDorsen, CancelarDevuelveLosBienesBorrados)
{
    Urbano(1);
    ASSERT_TRUE(doc.SalvarDatos());
    doc.m_TipoBien = -1;
    doc.CrearAnexos();
    // Makes sure the row was really deleted; otherwise the final check would pass without
    // cancelling having restored anything.
    ASSERT_EQ(Filas(QStringLiteral("FUBIEURB")), 0);
    doc.CancelarCambios();
    EXPECT_EQ(Filas(QStringLiteral("FUBIEURB")), 1);
}

} // namespace
