/*
 * Checks how the property rows of a declaration become boxes and pages: urban rows from FUBIEURB
 * on annexes 2A and 2B, rustic rows from FUBIERUS on 3A and 3B, and rows tied to an activity on
 * annex 4. Each test inserts rows, runs the rebuilds and reads the boxes back by page type and by
 * position among the pages of that type. Province "28" leads to 2A and 3A, another non-null
 * province to 2B and 3B. A page of annexes 2 and 3 holds four rows, with the four boxes of a
 * column side by side. 2B repeats the boxes of 2A 200 higher, and 3B those of 3A 90 higher.
 */
#include "anexosprueba.h"

namespace {

class AnexosBienesPelvan : public CAnexosPelvanTest
{
protected:
    // An urban property with no activity in that province; a null province
    // stays null.
    void Urbano(int nOrden, const QVariant& provincia, QMap<QString, QVariant> columnas = {})
    {
        // These two inserts replace what the caller passed for the same columns, so the province
        // must come through its own argument. The street name carries the order number, which is
        // how the tests recognise a row in the boxes.
        columnas.insert(QStringLiteral("CDPROVIN"), provincia);
        columnas.insert(QStringLiteral("DELOCALI"), QStringLiteral("CALLE %1").arg(nOrden));
        Fila("FUBIEURB", nOrden, columnas);
    }
    void Rustico(int nOrden, const QVariant& provincia, QMap<QString, QVariant> columnas = {})
    {
        // As for the urban rows, the province and the place name set here win over the caller's
        // map.
        columnas.insert(QStringLiteral("CDPROVIN"), provincia);
        columnas.insert(QStringLiteral("CDPARAJE"), QStringLiteral("PARAJE %1").arg(nOrden));
        Fila("FUBIERUS", nOrden, columnas);
    }
    // The four rows of a column whose row-1 box is nCasilla, on the k-th
    // page of the type.
    QStringList Filas(int nCasilla, const QString& sTipo, int k) const
    {
        // Row 1 has the lowest box and each further row adds 1, so 2313 gives 2313 to 2316. An
        // unused row comes back as an empty string, which lets a test check gaps too.
        QStringList filas;
        for (int nFila = 0; nFila < 4; ++nFila)
            filas << Casilla(nCasilla + nFila, sTipo, k);
        return filas;
    }
    // The street names of a "2A"/"2B" page, the place names of a "3A"/"3B"
    // page.
    QStringList Calles(const QString& sTipo, int k, int nDesplazamiento = 0) const
    {
        // The offset is 0 for "2A" and 200 for "2B", where the names start at 2513.
        return Filas(2313 + nDesplazamiento, sTipo, k);
    }
    QStringList Parajes(const QString& sTipo, int k, int nDesplazamiento = 0) const
    {
        // The offset is 0 for "3A" and 90 for "3B", where the names start at 2846.
        return Filas(2756 + nDesplazamiento, sTipo, k);
    }
    // Rebuilds annexes 2 and 3 only; the annex 4 rows of an activity need their own calls with the
    // activity code.
    void Reconstruir()
    {
        doc.InicializarDatosAnexo2A();
        doc.InicializarDatosAnexo2B();
        doc.InicializarDatosAnexo3A();
        doc.InicializarDatosAnexo3B();
    }
};

// Every column of a property row with a value that tells it apart, and the
// box text it gives.
struct stValorColumna
{
    // A column may occur in two entries when it fills a pair of mark boxes; both must then carry
    // the same value, because Columnas keeps one value per column.
    const char* sColumna;
    QVariant valor;
    // The box of row 1 on "2A" or "3A". Row 3 of "3B", for example, is this number + 90 + 2.
    int nCasilla;
    const char* sTexto;
};

const QList<stValorColumna> kUrbanoCompleto = {
    {"CDCARACTER", "P", 2301, "S"},      {"CDCARACTER", "P", 2305, "N"},      {"CDTIPVIA", "CL", 2309, "CL"},
    {"DELOCALI", "MAYOR", 2313, "MAYOR"}, {"CDNUMERO", "12", 2317, "12"},     {"CDDUPTRP", "B", 2321, "B"},
    {"CDESCALE", "2", 2325, "2"},        {"CDPLANTA", "3", 2329, "3"},        {"CDPUERTA", "D", 2333, "D"},
    {"CDNUMLOC", "L4", 2337, "L4"},      {"CDPROVIN", "28", 2341, "28"},      {"CDMUNICI", "079", 2345, "079"},
    {"CDCODPOS", "28001", 2349, "28001"}, {"CDTIPBIE", "VIV", 2353, "VIV"},   {"CDSUPCON", 1234.5, 2357, "1.234,50"},
    {"CDANOCTC", "1980", 2361, "1980"},  {"CDSITUAC", "1", 2365, "1"},        {"DEREFCAT", "REF", 2369, "REF"},
    {"CDPORTRA", 100, 2373, "100,00"},   {"CDARREND", "S", 2377, "S"},        {"CDARREND", "S", 2381, "N"},
    {"CDANOCON", "1999", 2385, "1999"},  {"CDVPO", "S", 2389, "S"},           {"CDVPO", "S", 2393, "N"},
    {"CDDESCAL", "S", 2397, "S"},        {"CDDESCAL", "S", 2401, "N"},        {"CDPVPMAX", 2000, 2405, "2.000,00"},
    {"DEVALDEC", 250000.25, 2409, "250.000,25"},
};

// The rustic counterpart, from 2740 in steps of 4 up to 2812.
const QList<stValorColumna> kRusticoCompleto = {
    {"CDCARACTER", "P", 2740, "S"},       {"CDCARACTER", "P", 2744, "N"},     {"CDPROVIN", "28", 2748, "28"},
    {"CDMUNICI", "005", 2752, "005"},     {"CDPARAJE", "LA VEGA", 2756, "LA VEGA"}, {"CDPOLIGO", "7", 2760, "7"},
    {"CDPARCEL", "31", 2764, "31"},       {"CDSUBPARCEL", "a", 2768, "a"},    {"CDTIPOGAN", "G", 2772, "G"},
    {"CDTIPCUL", "OL", 2776, "OL"},       {"CDOTROS", "O", 2780, "O"},        {"CDTIPOBIEN", "T", 2784, "T"},
    {"CDSISTEXP", "R", 2788, "R"},        {"CDREFCAT", "RC", 2792, "RC"},     {"CDPORCTRANS", 50, 2796, "50,00"},
    {"CDSUPERF", 1.5, 2800, "1,50"},      {"CDSUPERFA", 2, 2804, "2,00"},     {"CDSUPERFCA", 3, 2808, "3,00"},
    {"DEVALDEC", 9000, 2812, "9.000,00"},
};

// Turns the expectations into the columns of a row. Inserting a repeated column only overwrites it
// with the same value, so the mark pairs collapse into one entry.
QMap<QString, QVariant> Columnas(const QList<stValorColumna>& valores)
{
    QMap<QString, QVariant> columnas;
    for (const stValorColumna& v : valores)
        columnas.insert(QString::fromLatin1(v.sColumna), v.valor);
    return columnas;
}

} // namespace

// With no rows, a rebuild must undo an earlier one: the extra page of each annex goes and the
// boxes of the remaining page are emptied, those of the totals included. The chosen boxes include
// both ends of each range, so a clearing that is one box short fails here.
TEST_F(AnexosBienesPelvan, SinBienesCadaAnexoQuedaEnUnaPaginaVaciaAunqueAntesTuvieraMas)
{
    // What an earlier rebuild or the user left: boxes and further pages.
    for (const char* sTipo : {"2A", "2B", "3A", "3B"})
        doc.AnadirPagina(QString::fromLatin1(sTipo));
    for (int nCasilla : {2300, 2357, 2415})
        doc.SetCasilla(nCasilla, Paginas("2A")[0], QStringLiteral("x"));
    for (int nCasilla : {2500, 2615})
        doc.SetCasilla(nCasilla, Paginas("2B")[0], QStringLiteral("x"));
    for (int nCasilla : {2740, 2818})
        doc.SetCasilla(nCasilla, Paginas("3A")[0], QStringLiteral("x"));
    for (int nCasilla : {2830, 2908})
        doc.SetCasilla(nCasilla, Paginas("3B")[0], QStringLiteral("x"));
    // Boxes beside the ranges are not the annexes'.
    doc.SetCasilla(2299, Paginas("2A")[0], QStringLiteral("fuera"));
    doc.SetCasilla(2909, Paginas("3B")[0], QStringLiteral("fuera"));

    Reconstruir();

    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
    EXPECT_EQ(Llenas(2300, 2415, "2A"), QStringList());
    EXPECT_EQ(Llenas(2500, 2615, "2B"), QStringList());
    EXPECT_EQ(Llenas(2740, 2818, "3A"), QStringList());
    EXPECT_EQ(Llenas(2830, 2908, "3B"), QStringList());
    EXPECT_EQ(Casilla(2299, "2A"), QStringLiteral("fuera"));
    EXPECT_EQ(Casilla(2909, "3B"), QStringLiteral("fuera"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(AnexosBienesPelvan, CadaColumnaVaASuCasillaSegunSuFormaEnLaFilaQueLeToca)
{
    // The habitual home in row 1 of "2A"; the same row out of the region in
    // row 1 of "2B", and a third one in row 2 there.
    QMap<QString, QVariant> vivienda = Columnas(kUrbanoCompleto);
    // Only the "28" row is marked as the habitual home, which sends it to row 1 of "2A"; without
    // the mark it would go to row 2 and miss the boxes of the table.
    vivienda.insert(QStringLiteral("CDVIVHAB"), QStringLiteral("S"));
    Fila("FUBIEURB", 1, vivienda);
    QMap<QString, QVariant> fuera = Columnas(kUrbanoCompleto);
    fuera.insert(QStringLiteral("CDPROVIN"), QStringLiteral("45"));
    Fila("FUBIEURB", 2, fuera);
    Fila("FUBIEURB", 3, fuera);
    Fila("FUBIERUS", 1, Columnas(kRusticoCompleto));
    QMap<QString, QVariant> rusticoFuera = Columnas(kRusticoCompleto);
    rusticoFuera.insert(QStringLiteral("CDPROVIN"), QStringLiteral("45"));
    // Three equal rows reach row 3 of "3B"; their numbering starts at 1 again beside the row of
    // province "28".
    for (int nOrden = 1; nOrden <= 3; ++nOrden)
        Fila("FUBIERUS", nOrden, rusticoFuera);

    Reconstruir();

    for (const stValorColumna& v : kUrbanoCompleto) {
        SCOPED_TRACE(v.sColumna);
        EXPECT_EQ(Casilla(v.nCasilla, "2A"), QString::fromLatin1(v.sTexto));
        // The province is the one column in which the outside rows differ from the table.
        const QString sTextoFuera = v.nCasilla == 2341 ? QStringLiteral("45") : QString::fromLatin1(v.sTexto);
        EXPECT_EQ(Casilla(v.nCasilla + 200, "2B"), sTextoFuera);
        // Row 2 holds the same values one box further on.
        EXPECT_EQ(Casilla(v.nCasilla + 201, "2B"), sTextoFuera);
    }
    for (const stValorColumna& v : kRusticoCompleto) {
        SCOPED_TRACE(v.sColumna);
        EXPECT_EQ(Casilla(v.nCasilla, "3A"), QString::fromLatin1(v.sTexto));
        const QString sTextoFuera = v.nCasilla == 2748 ? QStringLiteral("45") : QString::fromLatin1(v.sTexto);
        // Row 3 of "3B": its base box plus 92.
        EXPECT_EQ(Casilla(v.nCasilla + 92, "3B"), sTextoFuera);
    }
    EXPECT_EQ(Casilla(2880, "3B"), QStringLiteral("R"));
    // On "2A" box 2300 tells that the page holds the habitual home. On "2B" box 2500 is marked as
    // soon as the page has rows, although none of them is a home.
    EXPECT_EQ(Casilla(2300, "2A"), QStringLiteral("S"));
    EXPECT_EQ(Casilla(2500, "2B"), QStringLiteral("S"));
    // Nothing of the rows lands in the total boxes.
    EXPECT_EQ(Llenas(2413, 2415, "2A"), QStringList());
    // Row 4 ends at 2812 + 3 + 90 = 2905, so the totals start at 2906. On "2A" it ends at 2409 + 3
    // = 2412 and they start at 2413.
    EXPECT_EQ(Llenas(2906, 2908, "3B"), QStringList());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// An absent value and a zero do not read the same in every box. A zero in CDSUPCON, CDPVPMAX or
// CDSUPERF leaves the box empty, while a zero in DEVALDEC gives "0,00". The percentages CDPORTRA
// and CDPORCTRANS give "0,00" even when null, and other null columns stay empty. A mark column
// that is null, empty or of another value counts as no, and the lower case "s" of CDVPO is another
// value.
TEST_F(AnexosBienesPelvan, LosCerosYLosValoresAusentesSeEscribenSegunLaForma)
{
    // Every other column null; the mark columns empty or of another value.
    Urbano(1, QStringLiteral("28"),
           {{"CDSUPCON", 0}, {"DEVALDEC", 0}, {"CDPVPMAX", 0}, {"CDCARACTER", "G"}, {"CDARREND", ""}, {"CDVPO", "s"}});
    Rustico(1, QStringLiteral("28"), {{"CDSUPERF", 0}, {"DEVALDEC", 0}, {"CDCARACTER", ""}});
    Reconstruir();

    // Row 2 of "2A": no habitual home, so row 1 stays empty.
    EXPECT_EQ(Calles("2A", 0), QStringList({"", "CALLE 1", "", ""}));
    // The urban row stands in row 2, so its boxes are one above those of the table: CDSUPCON is
    // 2357 + 1 = 2358. The rustic row stands in row 1 and uses the table's numbers as they are.
    const struct
    {
        int nCasilla;
        const char* sTipo;
        const char* sTexto;
    } casos[] = {
        {2358, "2A", ""},     {2410, "2A", "0,00"}, {2406, "2A", ""},     {2374, "2A", "0,00"},
        {2302, "2A", "N"},    {2306, "2A", "S"},    {2378, "2A", "N"},    {2382, "2A", "S"},
        {2390, "2A", "N"},    {2394, "2A", "S"},    {2398, "2A", "N"},    {2402, "2A", "S"},
        {2310, "2A", ""},     {2300, "2A", ""},     {2800, "3A", ""},     {2812, "3A", "0,00"},
        {2740, "3A", "N"},    {2744, "3A", "S"},    {2796, "3A", "0,00"}, {2792, "3A", ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Casilla(caso.nCasilla, QString::fromLatin1(caso.sTipo)), QString::fromLatin1(caso.sTexto))
            << caso.nCasilla;
}

// Row 1 of a "2A" page is kept for the habitual home, so other properties use rows 2 to 4, three a
// page. The home goes to the first page whatever its order number, and the rest follow by NUMORDEN
// around it.
TEST_F(AnexosBienesPelvan, LaViviendaHabitualVaEnLaFila1DeLaPrimeraPaginaYLasDemasEnLasFilas2A4)
{
    // Out of order in the table: NUMORDEN decides.
    Urbano(5, QStringLiteral("28"));
    Urbano(2, QStringLiteral("28"));
    Urbano(3, QStringLiteral("28"), {{"CDVIVHAB", "S"}});
    Urbano(1, QStringLiteral("28"));
    Urbano(4, QStringLiteral("28"));
    doc.InicializarDatosAnexo2A();

    EXPECT_EQ(Paginas("2A"), QList<int>({1, 2}));
    EXPECT_EQ(Recurrencias("2A"), QList<int>({0, 1}));
    // The new page goes right behind the first "2A", which moves "2B" and the later annexes down
    // by one.
    EXPECT_EQ(doc.Tipos(), QStringList({"1", "2A", "2A", "2B", "3A", "3B", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_TRUE(doc.GetPagina(2).bVisible);
    EXPECT_EQ(Calles("2A", 0), QStringList({"CALLE 3", "CALLE 1", "CALLE 2", "CALLE 4"}));
    // Row 1 stays empty on the second page too: CALLE 5 starts in row 2.
    EXPECT_EQ(Calles("2A", 1), QStringList({"", "CALLE 5", "", ""}));
    EXPECT_EQ(Casilla(2300, "2A", 0), QStringLiteral("S"));
    EXPECT_EQ(Casilla(2300, "2A", 1), QString());

    // The same rows again give the same pages: the first rebuild's page goes.
    doc.InicializarDatosAnexo2A();
    // The page count does not grow from one rebuild to the next, because the rebuild starts again
    // from a single page.
    EXPECT_EQ(Paginas("2A"), QList<int>({1, 2}));
    EXPECT_EQ(Calles("2A", 1), QStringList({"", "CALLE 5", "", ""}));

    // Without the home, three a page and row 1 empty on each.
    bd.Sql(QStringLiteral("UPDATE FUBIEURB SET CDVIVHAB = NULL"));
    // With these two there are seven rows and no home: 3 + 3 + 1 make three pages.
    Urbano(6, QStringLiteral("28"));
    Urbano(7, QStringLiteral("28"));
    doc.InicializarDatosAnexo2A();
    EXPECT_EQ(Paginas("2A").size(), 3);
    EXPECT_EQ(Calles("2A", 0), QStringList({"", "CALLE 1", "CALLE 2", "CALLE 3"}));
    EXPECT_EQ(Calles("2A", 2), QStringList({"", "CALLE 7", "", ""}));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Casilla(2300, "2A", k), QString()) << k;
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// The home is read last, when rows 2 to 4 are already full. It still fits in row 1 of the first
// page, so counting it like the other rows would open a second page with nothing on it.
TEST_F(AnexosBienesPelvan, UnaViviendaHabitualAlFinalNoDejaUnaPaginaVacia)
{
    for (int nOrden = 1; nOrden <= 3; ++nOrden)
        Urbano(nOrden, QStringLiteral("28"));
    Urbano(4, QStringLiteral("28"), {{"CDVIVHAB", "S"}});
    doc.InicializarDatosAnexo2A();
    EXPECT_EQ(Paginas("2A").size(), 1);
    EXPECT_EQ(Calles("2A", 0), QStringList({"CALLE 4", "CALLE 1", "CALLE 2", "CALLE 3"}));
}

// Six rows fall outside the region, five of "45" and one with an empty province, and take two "2B"
// pages as 4 + 2. The four rustic rows of "28" fill "3A" exactly and must not open another page.
TEST_F(AnexosBienesPelvan, CadaAnexoTomaLasFilasSinActividadDeSuProvinciaYCuatroPorPagina)
{
    for (int nOrden = 1; nOrden <= 5; ++nOrden)
        Urbano(nOrden, QStringLiteral("45"));
    // An empty province is another province; a null one is in neither.
    Urbano(6, QStringLiteral(""));
    Urbano(7, QVariant());
    Urbano(8, QStringLiteral("28"));
    // Rows of an activity go to its annex-4 pages only.
    Urbano(9, QStringLiteral("45"), {{"CDACTIVIDAD", "1"}});
    Urbano(10, QStringLiteral("28"), {{"CDACTIVIDAD", "1"}});
    for (int nOrden = 1; nOrden <= 4; ++nOrden)
        Rustico(nOrden, QStringLiteral("28"));
    Rustico(5, QStringLiteral("28"), {{"CDACTIVIDAD", "2"}});
    Rustico(6, QStringLiteral("08"));
    // A null province keeps the rustic row out of both annexes as well.
    Rustico(7, QVariant());

    Reconstruir();

    EXPECT_EQ(Calles("2B", 0, 200), QStringList({"CALLE 1", "CALLE 2", "CALLE 3", "CALLE 4"}));
    EXPECT_EQ(Calles("2B", 1, 200), QStringList({"CALLE 5", "CALLE 6", "", ""}));
    EXPECT_EQ(Casilla(2500, "2B", 0), QStringLiteral("S"));
    EXPECT_EQ(Casilla(2500, "2B", 1), QStringLiteral("S"));
    // CALLE 8 goes to row 2, since it is not a habitual home; the null province of CALLE 7 and the
    // activity of CALLE 10 keep them out.
    EXPECT_EQ(Calles("2A", 0), QStringList({"", "CALLE 8", "", ""}));
    EXPECT_EQ(Parajes("3A", 0), QStringList({"PARAJE 1", "PARAJE 2", "PARAJE 3", "PARAJE 4"}));
    EXPECT_EQ(Parajes("3B", 0, 90), QStringList({"PARAJE 6", "", "", ""}));
    EXPECT_EQ(doc.Tipos(),
              QStringList({"1", "2A", "2B", "2B", "3A", "3B", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(Recurrencias("2B"), QList<int>({0, 1}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// An annex 4 page takes two urban rows and one rustic row of its activity. The three urban rows of
// activity 7 therefore need a second page, and the two rustic rows then find it already there. The
// page is looked up by the activity code in box 4500.
TEST_F(AnexosBienesPelvan, LosBienesDeUnaActividadVanASusPaginasDelAnexo4)
{
    // The activity's page as the annex-4 rebuild leaves it, and a later
    // page of another activity.
    const int nPagina4 = Paginas("4")[0];
    doc.SetCasilla(4500, nPagina4, QStringLiteral("7"));
    for (int nCasilla = 4501; nCasilla <= 4520; ++nCasilla)
        doc.SetCasilla(nCasilla, nPagina4, QStringLiteral("d%1").arg(nCasilla));
    doc.AnadirPagina(QStringLiteral("4"));
    // The page of activity 8 follows directly, so a page added for activity 7 has to go in between
    // and push it down.
    doc.SetCasilla(4500, nPagina4 + 1, QStringLiteral("8"));

    for (int nOrden = 1; nOrden <= 3; ++nOrden)
        Urbano(nOrden, QStringLiteral("28"), {{"CDACTIVIDAD", "7"}, {"CDCARACTER", "P"}, {"DEVALDEC", 10 * nOrden}});
    Urbano(4, QStringLiteral("28"), {{"CDACTIVIDAD", "8"}});
    Rustico(1, QStringLiteral("45"), {{"CDACTIVIDAD", "7"}, {"CDCODPOS", "45100"}});
    Rustico(2, QStringLiteral("45"), {{"CDACTIVIDAD", "7"}, {"CDSUPERFCA", 4}});

    // The result is 1 for the page that was added. The rustic call comes second and gives 0
    // because it reuses that page; in the other order the counts would differ.
    EXPECT_EQ(doc.InicializarBienesUrbanos(QString(), true, QStringLiteral("7")), 1);
    EXPECT_EQ(doc.InicializarBienesRusticos(QString(), true, QStringLiteral("7")), 0);

    EXPECT_EQ(Paginas("4"), QList<int>({nPagina4, nPagina4 + 1, nPagina4 + 2}));
    // The inserted page stands second but takes recurrence 2, the next free one, and the page of
    // activity 8 keeps its 1. Recurrences on annex 4 thus need not rise with the position.
    EXPECT_EQ(Recurrencias("4"), QList<int>({0, 2, 1}));
    // The inserted page repeats the activity's own boxes.
    for (int nCasilla = 4500; nCasilla <= 4520; ++nCasilla)
        EXPECT_EQ(Casilla(nCasilla, "4", 1), Casilla(nCasilla, "4", 0)) << nCasilla;
    EXPECT_EQ(Casilla(4500, "4", 2), QStringLiteral("8"));

    // Urban columns have two boxes each here, in the order of kUrbanoCompleto from 4521 on.
    // DELOCALI is three columns after the first and falls in 4521 + 6 = 4527; DEVALDEC is 27 after
    // it and falls in 4521 + 54 = 4575.
    EXPECT_EQ(Casilla(4527, "4", 0), QStringLiteral("CALLE 1"));
    EXPECT_EQ(Casilla(4528, "4", 0), QStringLiteral("CALLE 2"));
    EXPECT_EQ(Casilla(4527, "4", 1), QStringLiteral("CALLE 3"));
    EXPECT_EQ(Casilla(4528, "4", 1), QString());
    EXPECT_EQ(Casilla(4575, "4", 0), QStringLiteral("10,00"));
    EXPECT_EQ(Casilla(4576, "4", 0), QStringLiteral("20,00"));
    EXPECT_EQ(Casilla(4521, "4", 0), QStringLiteral("S"));
    // This is the no mark of the second urban row, as each mark has one box per row.
    EXPECT_EQ(Casilla(4524, "4", 0), QStringLiteral("N"));
    EXPECT_EQ(Casilla(4541, "4", 0), QStringLiteral("28"));
    EXPECT_EQ(Casilla(4603, "4", 0), QStringLiteral("7"));
    EXPECT_EQ(Casilla(4604, "4", 0), QStringLiteral("7"));
    // The rustic rows, one a page, on the page the urban rows made too.
    EXPECT_EQ(Casilla(4581, "4", 0), QStringLiteral("PARAJE 1"));
    EXPECT_EQ(Casilla(4599, "4", 0), QStringLiteral("45100"));
    EXPECT_EQ(Casilla(4605, "4", 0), QStringLiteral("7"));
    EXPECT_EQ(Casilla(4581, "4", 1), QStringLiteral("PARAJE 2"));
    EXPECT_EQ(Casilla(4594, "4", 1), QStringLiteral("4,00"));
    // The other activity's page is not touched, nor are annexes 2 and 3.
    EXPECT_EQ(Llenas(4521, 4605, "4", 2), QStringList());
    EXPECT_EQ(Llenas(2300, 2415, "2A"), QStringList());
    EXPECT_EQ(Llenas(2740, 2818, "3A"), QStringList());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Rows alone do not create what is absent. Without an annex 4 page whose box 4500 holds the code,
// the activity's rows go nowhere and the result is 0. A declaration with no page of the annex gets
// none added by the rebuild either.
TEST_F(AnexosBienesPelvan, UnaActividadSinPaginaYUnaDeclaracionSinAnexosNoEscribenNada)
{
    Urbano(1, QStringLiteral("28"), {{"CDACTIVIDAD", "3"}});
    EXPECT_EQ(doc.InicializarBienesUrbanos(QString(), true, QStringLiteral("3")), 0);
    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());

    // A declaration of annex 1 alone.
    CPelvan solo;
    ASSERT_TRUE(solo.NuevosDatos(QString(), QString(), QString(), QStringLiteral("2")));
    // These rows carry the code of this second declaration, so they would be found if there were a
    // page to write them on.
    bd.Fila(QStringLiteral("FUBIEURB"), {"CDDECLAR", "NUMORDEN", "CDPROVIN"}, {solo.GetCodDeclar(), 1, "28"});
    bd.Fila(QStringLiteral("FUBIERUS"), {"CDDECLAR", "NUMORDEN", "CDPROVIN"}, {solo.GetCodDeclar(), 1, "45"});
    solo.InicializarDatosAnexo2A();
    solo.InicializarDatosAnexo3B();
    EXPECT_EQ(solo.Tipos(), QStringList({"1"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(AnexosBienesPelvan, UnErrorDeLaBaseSeAvisaYDevuelve0)
{
    Urbano(1, QStringLiteral("28"), {{"CDACTIVIDAD", "7"}});
    // The activity has its page, so the 0 below comes from the failed read and not from a missing
    // page.
    doc.SetCasilla(4500, Paginas("4")[0], QStringLiteral("7"));
    // The rename makes the reading of FUBIEURB fail, for annex 4 and for "2A" alike. Each call
    // warns once, which is why the message count rises by one at a time.
    bd.Sql(QStringLiteral("ALTER TABLE FUBIEURB RENAME COLUMN CDVIVHAB TO OTRA"));
    EXPECT_EQ(doc.InicializarBienesUrbanos(QString(), true, QStringLiteral("7")), 0);
    EXPECT_EQ(app.m_mensajes.size(), 1);
    doc.InicializarDatosAnexo2A();
    EXPECT_EQ(app.m_mensajes.size(), 2);
    EXPECT_EQ(Paginas("2A").size(), 1);
}

// Inserted pages must survive saving and loading with their position and boxes. Five outside rows
// force a second "2B" page, so the comparison covers an inserted page and not only the ordinary
// ones.
TEST_F(AnexosBienesPelvan, LasPaginasReconstruidasSeGuardanYVuelvenConSusCasillas)
{
    for (int nOrden = 1; nOrden <= 5; ++nOrden)
        Urbano(nOrden, QStringLiteral("45"), {{"DEVALDEC", 1000}});
    Urbano(6, QStringLiteral("28"), {{"CDVIVHAB", "S"}});
    Rustico(1, QStringLiteral("28"), {{"CDSUPERFCA", 5}});
    Rustico(2, QStringLiteral("45"));
    Reconstruir();
    ASSERT_TRUE(doc.SalvarDatos());

    CPelvan leido;
    ASSERT_TRUE(leido.CargarDatos(doc.GetCodDeclar(), true, false));
    EXPECT_EQ(leido.Tipos(), doc.Tipos());
    // Compares by page position, which makes sense only because the list of page types is checked
    // first. Boxes that do not belong to a page must come back equal as well.
    for (int n = 0; n < doc.GetNumPaginas(); ++n)
        for (int nCasilla : {2300, 2313, 2409, 2500, 2513, 2609, 2808, 2846})
            EXPECT_EQ(leido.GetCasilla(nCasilla, n), doc.GetCasilla(nCasilla, n)) << n << "/" << nCasilla;
    // The index comes from the saved document and holds for the loaded one, as both have the same
    // pages. These two fixed texts keep the loop from passing on boxes that are empty on both
    // sides.
    EXPECT_EQ(leido.GetCasilla(2513, Paginas("2B")[1]), QStringLiteral("CALLE 5"));
    EXPECT_EQ(leido.GetCasilla(2300, Paginas("2A")[0]), QStringLiteral("S"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
