/*
 * Checks annex 10 of the declaration: the percentage written for each heir, the clearing of the
 * calculation base, the share of one heir, the spouse's percentage and the box number of each
 * column. The fixture fills slots straight through SetCasilla, so a test can set up a page without
 * parties in the database. Tests that need real parties add them with SujetoPasivo and must then
 * call InicializarDatosIntervinientes before they ask the document anything. A page has five slots
 * whose boxes lie 10 apart and count downwards, from the 1940s for slot 1 to the 1900s for slot 5.
 */
#include "partesprueba.h"

namespace {

class Anexo10Pelvan : public CPartesTest
{
protected:
    // An heir on annex 10 without going through annex 1.
    void Heredero(int nPagina, int nSlot, const QString& sNif, const QString& sNombre)
    {
        // Slots count downwards: slot 1 has its NIF in 1950 and its name in 1949, slot 3 in 1930
        // and 1929, slot 5 in 1910 and 1909.
        const int nBase = 1950 - 10 * (nSlot - 1);
        doc.SetCasilla(nBase, nPagina, sNif);
        doc.SetCasilla(nBase - 1, nPagina, sNombre);
    }
    // The percentage boxes of the five slots of a page.
    QStringList Porcentajes(int nPagina) const
    {
        QStringList porcentajes;
        // Listed from slot 1 to slot 5, so position i of the result is slot i + 1.
        for (int nCasilla : {1948, 1938, 1928, 1918, 1908})
            porcentajes << Casilla(nCasilla, nPagina);
        return porcentajes;
    }
    // Percentages are written with 25 decimals and a decimal comma, so 50 reads "50," and 25
    // zeros.
    static QString Porcentaje(const char* sEntero) { return QString::fromLatin1(sEntero) + u',' + QString(25, u'0'); }
};

} // namespace

// An heir gets a percentage only when NIF and name both match at the same position of the two
// lists. CARLOS stays empty because the list says CARLO, and the list order need not follow the
// slots. For a repeated heir the last entry counts: ANA has 20 and then 1250.5, and gets the
// latter. Slot 4 has no heir, so its old text "previo" must go.
TEST_F(Anexo10Pelvan, LosPorcentajesVanAlHerederoDeNifYNombreExactos)
{
    doc.AnadirPagina(QStringLiteral("10"));
    const int n10 = Pagina("10"), n10b = Pagina("10", 1);
    Heredero(n10, 1, QStringLiteral("A"), QStringLiteral("ANA"));
    Heredero(n10, 2, QStringLiteral("B"), QStringLiteral("BEA"));
    Heredero(n10, 3, QStringLiteral("C"), QStringLiteral("CARLOS"));
    Heredero(n10, 5, QStringLiteral("E"), QStringLiteral("EVA"));
    Heredero(n10b, 1, QStringLiteral("F"), QStringLiteral("FE"));
    doc.SetCasilla(1918, n10, QStringLiteral("previo"));

    // The three lists run in parallel; the -1 at the end stands for no share and empties the box
    // instead of being written.
    doc.RellenarPorcentajes({"B", "C", "A", "A", "E", "F", "F"}, {"BEA", "CARLO", "ANA", "ANA", "EVA", "FE", "FE"},
                            {50, 10, 20, 1250.5, 5, 7, -1});
    EXPECT_EQ(Porcentajes(n10), (QStringList{QStringLiteral("1.250,5") + QString(24, u'0'), Porcentaje("50"), "", "",
                                            Porcentaje("5")}));
    // The later share of F wins, and it has none.
    EXPECT_EQ(Porcentajes(n10b), (QStringList{"", "", "", "", ""}));

    // Empty lists still clear what the previous call wrote.
    doc.RellenarPorcentajes({}, {}, {});
    EXPECT_EQ(Porcentajes(n10), (QStringList{"", "", "", "", ""}));
}


TEST_F(Anexo10Pelvan, LimpiarLaBaseDejaLosPorcentajesYLosCaudalesVacios)
{
    doc.AnadirPagina(QStringLiteral("10"));
    // Slots 1 and 5 of both pages are filled, so a clearing that stops at the first page or the
    // first slot shows up.
    for (int nPagina : {Pagina("10"), Pagina("10", 1)})
        for (int nCasilla : {1948, 1947, 1946, 1908, 1907, 1902})
            doc.SetCasilla(nCasilla, nPagina, QStringLiteral("1,00"));
    doc.m_sTipoSucesion = QStringLiteral("001");
    doc.m_aImporteModificado = {true, true};
    doc.LimpiarBaseCalculosAnexo10();
    EXPECT_TRUE(doc.m_sTipoSucesion.isEmpty());
    EXPECT_EQ(doc.m_aImporteModificado, (QList<bool>{false, false}));
    for (int nPagina : {Pagina("10"), Pagina("10", 1)}) {
        for (int nCasilla : {1948, 1947, 1908, 1907})
            EXPECT_EQ(Casilla(nCasilla, nPagina), QString()) << nCasilla;
        // Column 32 is not part of the base, so it keeps its value.
        EXPECT_EQ(Casilla(1946, nPagina), QStringLiteral("1,00"));
        // The net values are computed afresh: with no share nobody gets any.
        EXPECT_EQ(Casilla(1902, nPagina), QString());
    }
}

// The share of slot 1 is 1000.50 + 2.25 + 3 = 1005.75. Columns 33 and 35 hold 100 each to show
// that they are left out. Slot 5 gives 0 although its boxes are filled, and so does the empty slot
// 2.
TEST_F(Anexo10Pelvan, LaPorcionIndividualSumaCaudalYColumnas32Y34)
{
    const int n10 = Pagina("10");
    const struct
    {
        int nCasilla;
        const char* sValor;
    } casillas[] = {{1947, "1.000,50"}, {1946, "2,25"}, {1945, "100,00"}, {1944, "3"}, {1943, "100,00"},
                    {1907, "1,00"},     {1906, "1,00"}, {1904, "1,00"}};
    for (const auto& c : casillas)
        doc.SetCasilla(c.nCasilla, n10, QString::fromLatin1(c.sValor));
    EXPECT_DOUBLE_EQ(doc.GetPorcionHerIndividual(1, n10), 1005.75);
    EXPECT_DOUBLE_EQ(doc.GetPorcionHerIndividual(2, n10), 0);
    EXPECT_DOUBLE_EQ(doc.GetPorcionHerIndividual(5, n10), 0);
}

TEST_F(Anexo10Pelvan, LaHerenciaDelConyugeEsSuPorcentajeDelAnexo10)
{
    double dPorcentaje = 0;
    // The call returns true even with no spouse; it is the -1 in the output argument that tells
    // there is none.
    EXPECT_TRUE(doc.GetHerenciaConyuge(dPorcentaje));
    EXPECT_DOUBLE_EQ(dPorcentaje, -1);

    for (int n = 1; n <= 6; ++n)
        SujetoPasivo(QStringLiteral("N%1").arg(n), n);
    // Heirs take four slots a page, so the seventh falls in slot 3 of the second page, whose
    // percentage box is 1928.
    SujetoPasivo(QStringLiteral("C7"), 7, QStringLiteral("H"), QStringLiteral("CO"));
    doc.InicializarDatosIntervinientes();
    doc.SetCasilla(1928, Pagina("10", 1), QStringLiteral("25,5"));
    // The same box on the first page belongs to another heir; reading it would give 0.99 instead
    // of 0.255.
    doc.SetCasilla(1928, Pagina("10"), QStringLiteral("99"));
    EXPECT_TRUE(doc.GetHerenciaConyuge(dPorcentaje));
    EXPECT_DOUBLE_EQ(dPorcentaje, 0.255);

    // An empty slot ends the search on its page.
    doc.SetCasilla(77, 1, QString());
    EXPECT_TRUE(doc.GetHerenciaConyuge(dPorcentaje));
    EXPECT_DOUBLE_EQ(dPorcentaje, -1);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Anexo10Pelvan, UnHerederoSoloEnElSlot5NoCuenta)
{
    SujetoPasivo(QStringLiteral("H1"), 1);
    doc.InicializarDatosIntervinientes();
    EXPECT_TRUE(doc.HayHerederoEnDeclaracion());
    const int n10 = Pagina("10");
    Heredero(n10, 1, QString(), QString());
    // The same heir now stands in slot 5 alone, which the search for heirs does not count.
    Heredero(n10, 5, QStringLiteral("H1"), NombreSinSep("H1"));
    EXPECT_FALSE(doc.HayHerederoEnDeclaracion());
    // A legatee is no heir.
    bd.Sql(QStringLiteral("UPDATE PAINTERVIN SET CDTITSUC = 'L'"));
    doc.InicializarDatosIntervinientes();
    EXPECT_FALSE(doc.HayHerederoEnDeclaracion());
}

TEST_F(Anexo10Pelvan, CadaColumnaTieneSuCasillaEnCadaSlot)
{
    const struct
    {
        // The column functions are static members, so their addresses fit a plain function
        // pointer.
        int (*columna)(int);
        int aCasillas[7]; // slots 0 to 6
    } casos[] = {
        {&CPelvanDoc::IdsCas31SujetoPasivo11, {0, 1948, 1938, 1928, 1918, 1908, 0}},
        {&CPelvanDoc::IdsCas32SujetoPasivo11, {0, 1946, 1936, 1926, 1916, 1906, 0}},
        {&CPelvanDoc::IdsCas33SujetoPasivo11, {0, 1945, 1935, 1925, 1915, 0, 0}},
        {&CPelvanDoc::IdsCas34SujetoPasivo11, {0, 1944, 1934, 1924, 1914, 1904, 0}},
        {&CPelvanDoc::IdsCas35SujetoPasivo11, {0, 1943, 1933, 1923, 1913, 0, 0}},
        {&CPelvanDoc::IdsCas36SujetoPasivo11, {0, 1942, 1932, 1922, 1912, 1902, 0}},
        {&CPelvanDoc::IdsCas37SujetoPasivo11, {0, 1941, 1931, 1921, 1911, 1901, 0}},
    };
    for (int nColumna = 0; nColumna < 7; ++nColumna)
        for (int nSlot = 0; nSlot <= 6; ++nSlot)
            EXPECT_EQ(casos[nColumna].columna(nSlot), casos[nColumna].aCasillas[nSlot])
                << "columna " << 31 + nColumna << " slot " << nSlot;
}
