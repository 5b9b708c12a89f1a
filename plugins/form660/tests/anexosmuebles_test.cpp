/*
 * Checks the rebuild of annexes 4 and 5 from the asset tables of a declaration. Helpers insert
 * rows, InicializarDatosAnexo4 or InicializarDatosAnexo5 lays them out, and the boxes are read
 * back by page. The two annexes spread differently: in annex 5 the sections share pages, each row
 * taking the next slot of its section, while in annex 4 each activity opens its own pages and its
 * properties fill them. Further tests cover an unreadable table, a declaration without these
 * annexes, and a save followed by a load into a second document.
 */
#include "anexosprueba.h"

namespace {

class AnexosMueblesPelvan : public CAnexosPelvanTest
{
protected:
    // Rows of annex-5 tables told apart by their description column.
    void Cuenta(int nOrden, QMap<QString, QVariant> columnas = {})
    {
        // Inserted into the copied map after the caller's columns, so a DEENTIDAD passed in is
        // replaced: the slot checks need the text to follow nOrden.
        columnas.insert(QStringLiteral("DEENTIDAD"), QStringLiteral("C%1").arg(nOrden));
        Fila("FUBIECB", nOrden, columnas);
    }
    void Negociado(int nOrden) { Fila("FUBIEVMN", nOrden, {{"DEDESC", QStringLiteral("E%1").arg(nOrden)}}); }
    void OtroBien(int nOrden) { Fila("FUBIEOBD", nOrden, {{"DEDESC", QStringLiteral("H%1").arg(nOrden)}}); }
    void Actividad(int nOrden, int nNumero, QMap<QString, QVariant> columnas = {})
    {
        // This number, not nOrden, is what the property rows name in CDACTIVIDAD.
        columnas.insert(QStringLiteral("DENUMACTIVIDAD"), nNumero);
        Fila("FUBIEACT", nOrden, columnas);
    }
    // Ties a property to its activity by number, passed as text here although DENUMACTIVIDAD gets
    // an int. nOrden counts within the table, across activities: the rustic row of activity 3 is
    // also row 3.
    void BienActividad(const char* sTabla, int nOrden, int nActividad)
    {
        Fila(sTabla, nOrden, {{"CDACTIVIDAD", QString::number(nActividad)}, {"CDPROVIN", "28"}});
    }

    // A column's slots on the k-th page "5".
    QStringList Slots(int nCasilla, int nSlots, int k) const
    {
        // A free slot gives an empty string, while a page that does not exist gives Casilla's
        // placeholder, so the two cases cannot be confused.
        QStringList valores;
        for (int n = 0; n < nSlots; ++n)
            valores << Casilla(nCasilla + n, QStringLiteral("5"), k);
        return valores;
    }
    // The activity number of each page "4".
    QStringList Actividades() const
    {
        // One entry per page, not per activity: an activity on three pages shows three times.
        QStringList actividades;
        for (int n : Paginas(QStringLiteral("4")))
            actividades << doc.GetCasilla(4500, n);
        return actividades;
    }
};

} // namespace

TEST_F(AnexosMueblesPelvan, LasSeccionesDelAnexo5CompartenSusPaginas)
{
    // Five rows for four slots: the fifth goes to the first slot of the second page.
    for (int nOrden = 1; nOrden <= 5; ++nOrden)
        Cuenta(nOrden);
    for (int nOrden = 1; nOrden <= 5; ++nOrden)
        Negociado(nOrden);
    // Section H has three slots a page: four rows already need two pages.
    for (int nOrden = 1; nOrden <= 4; ++nOrden)
        OtroBien(nOrden);
    doc.InicializarDatosAnexo5();

    EXPECT_EQ(Paginas("5").size(), 2);
    EXPECT_EQ(Recurrencias("5"), QList<int>({0, 1}));
    // The added page goes right after the first 5, not at the end of the declaration.
    EXPECT_EQ(doc.Tipos(), QStringList({"1", "2A", "2B", "3A", "3B", "4", "5", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(Slots(2925, 4, 0), QStringList({"C1", "C2", "C3", "C4"}));
    EXPECT_EQ(Slots(2925, 4, 1), QStringList({"C5", "", "", ""}));
    EXPECT_EQ(Slots(2952, 4, 1), QStringList({"E5", "", "", ""}));
    EXPECT_EQ(Slots(3042, 3, 0), QStringList({"H1", "H2", "H3"}));
    EXPECT_EQ(Slots(3042, 3, 1), QStringList({"H4", "", ""}));

    // A second rebuild after rows went: the freed page and slots are empty.
    bd.Sql(QStringLiteral("DELETE FROM FUBIECB WHERE NUMORDEN > 2"));
    bd.Sql(QStringLiteral("DELETE FROM FUBIEVMN"));
    bd.Sql(QStringLiteral("DELETE FROM FUBIEOBD WHERE NUMORDEN > 1"));
    doc.InicializarDatosAnexo5();
    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
    // C3 and C4 held the last two slots before; a rebuild that only wrote the rows it found would
    // leave them there.
    EXPECT_EQ(Slots(2925, 4, 0), QStringList({"C1", "C2", "", ""}));
    EXPECT_EQ(Slots(2952, 4, 0), QStringList({"", "", "", ""}));
    EXPECT_EQ(Slots(3042, 3, 0), QStringList({"H1", "", ""}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(AnexosMueblesPelvan, SeisCuentasYSeisValoresOcupanDosPaginasYElReinicioVaciaLosTotales)
{
    // Inserted from last to first: slots follow NUMORDEN, not the order of insertion, so C5 and C6
    // still open the second page.
    for (int nOrden = 6; nOrden >= 1; --nOrden) {
        Cuenta(nOrden);
        Negociado(nOrden);
    }
    // Old text on the first page before the rebuild. 2939 and 3050 take their content from no row,
    // so only an explicit clearing empties them.
    const int nPagina5 = Paginas("5")[0];
    for (int nCasilla : {2913, 2939, 3050})
        doc.SetCasilla(nCasilla, nPagina5, QStringLiteral("viejo"));
    doc.InicializarDatosAnexo5();

    EXPECT_EQ(Paginas("5").size(), 2);
    EXPECT_EQ(Slots(2925, 4, 1), QStringList({"C5", "C6", "", ""}));
    EXPECT_EQ(Slots(2952, 4, 1), QStringList({"E5", "E6", "", ""}));
    EXPECT_EQ(Casilla(2939, "5"), QString());
    EXPECT_EQ(Casilla(3050, "5"), QString());
}

TEST_F(AnexosMueblesPelvan, CadaColumnaDelAnexo5VaASuCasillaSegunSuForma)
{
    // The four parts of the account number are joined with three blanks between them, giving the
    // text expected in 2929.
    Cuenta(1, {{"CDCARACTER", "P"}, {"DEPORCTIT", 50}, {"DECUENTA1", "2038"}, {"DECUENTA2", "1234"},
               {"DECUENTA3", "56"}, {"DECUENTA4", "7890123456"}, {"DEVALDEC", 1500.5}});
    // DECUENTA4 and the value are left out: the first gives the trailing blanks in 2930, the
    // second 0,00 in 2934.
    Cuenta(2, {{"CDCARACTER", ""}, {"DECUENTA1", "1"}, {"DECUENTA2", "2"}, {"DECUENTA3", "3"}});
    // The share column is DEPORTIT here, in FUBIEVAE and in FUBIEOBD, but DEPORCTIT in FUBIECB and
    // FUBIEVMNN, so a column list cannot be carried from one table to another unchanged.
    Fila("FUBIEVMN", 1,
         {{"CDCARACTER", "G"}, {"DEPORTIT", 100}, {"DEDESC", "ACC"}, {"DECOTIZ", 12.345}, {"DENUMTIT", "40"},
          {"DEVALDEC", 493.8}});
    Fila("FUBIEVMNN", 1,
         {{"CDCARACTER", "P"}, {"DEPORCTIT", 25}, {"DECIF", "B123"}, {"DEDESCRIP", "SL"}, {"DEVALOR", 3000},
          {"DENUMTIT", "10"}, {"DEVALDEC", 750}});
    // The character x is not P, so it marks G. The time 10:30 is dropped: 3018 shows the day
    // alone.
    Fila("FUBIEVAE", 1,
         {{"CDCARACTER", "x"}, {"DEPORTIT", 100}, {"DEFEPRIMA", QDateTime(QDate(2009, 3, 7), QTime(10, 30))},
          {"DEMARMOD", "SEAT"}, {"DEVALDEC", 6000}});
    // A missing date gives an empty box, 3019, where a missing amount gives 0,00.
    Fila("FUBIEVAE", 2, {{"DEMARMOD", "SIN FECHA"}});
    Fila("FUBIEOBD", 1, {{"CDCARACTER", "P"}, {"DEPORTIT", 10}, {"DEDESC", "JOYAS"}, {"DEVALDEC", 0}});
    doc.InicializarDatosAnexo5();

    // Amounts and percentages get two decimals and a decimal comma, 12.345 becoming 12,35, whereas
    // DENUMTIT passes as the text 40. The second row of a section sits one box after the first:
    // 2913 and 2914.
    const struct
    {
        int nCasilla;
        const char* sTexto;
    } casos[] = {
        {2913, "P"},       {2917, ""},        {2921, "50,00"},      {2925, "C1"},
        {2929, "2038   1234   56   7890123456"},                     {2933, "1.500,50"},
        // No character counts as community property; an empty last part
        // leaves the blanks before it.
        {2914, ""},        {2918, "G"},       {2930, "1   2   3   "}, {2934, "0,00"},
        {2940, ""},        {2944, "G"},       {2948, "100,00"},     {2952, "ACC"},
        {2956, "12,35"},   {2960, "40"},      {2964, "493,80"},     {2971, "P"},
        {2975, ""},        {2979, "25,00"},   {2983, "B123"},       {2987, "SL"},
        {2991, "3.000,00"}, {2995, "10"},     {2999, "750,00"},     {3006, ""},
        {3010, "G"},       {3014, "100,00"},  {3018, "07/03/2009"}, {3022, "SEAT"},
        {3026, "6.000,00"}, {3019, ""},       {3023, "SIN FECHA"},  {3033, "P"},
        {3036, ""},        {3039, "10,00"},   {3042, "JOYAS"},      {3045, "0,00"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Casilla(caso.nCasilla, "5"), QString::fromUtf8(caso.sTexto)) << caso.nCasilla;
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(AnexosMueblesPelvan, CadaActividadTieneSuPaginaYSusBienesDetras)
{
    // P becomes a yes/no pair, S in 4501 and N in 4502. The two indicators give pairs in the same
    // way, in 4507/4508 and 4509/4510.
    Actividad(1, 1,
              {{"CDCARACTER", "P"}, {"DEPORTIT", 100}, {"DEEPIIAE", "659"}, {"DEDESCACTIVIDAD", "TIENDA"},
               {"DEVALDEC", 80000}, {"DEINDREDUCCION", "S"}, {"DEINDBIENAFECTOS", "N"}, {"DESIGLA", "CL"},
               {"DENOMVIA", "MAYOR"}, {"DENUMERO", "1"}, {"DEESCALERA", "A"}, {"DEPLANTA", "B"},
               {"DEPUERTA", "2"}, {"DENUMEROLOCAL", "L1"}, {"DEPROVINCIA", "28"}, {"DEMUNICIPIO", "079"},
               {"CODIGO_POSTAL", "28001"}});
    // Activity 1: five urban properties (three pages, two inserted) and two
    // rustic ones (one inserted page, reused); activity 2: none; activity 3:
    // one rustic property.
    for (int nOrden = 1; nOrden <= 5; ++nOrden)
        BienActividad("FUBIEURB", nOrden, 1);
    // Urban properties go two to a page and rustic ones one, so activity 1 needs the larger of
    // three and two pages, not five.
    BienActividad("FUBIERUS", 1, 1);
    BienActividad("FUBIERUS", 2, 1);
    Actividad(2, 2);
    Actividad(3, 3, {{"DEINDREDUCCION", ""}});
    BienActividad("FUBIERUS", 3, 3);
    // What an earlier rebuild left on the first page.
    doc.SetCasilla(4598, Paginas("4")[0], QStringLiteral("viejo"));

    doc.InicializarDatosAnexo4();

    // Activity 2 gets its page even without properties, and the occurrence numbers run on across
    // activities.
    EXPECT_EQ(Actividades(), QStringList({"1", "1", "1", "2", "3"}));
    EXPECT_EQ(Recurrencias("4"), QList<int>({0, 1, 2, 3, 4}));
    const struct
    {
        int nCasilla;
        const char* sTexto;
    } casos[] = {
        {4501, "S"},     {4502, "N"},      {4503, "100,00"}, {4504, "659"},  {4505, "TIENDA"},
        {4506, "80.000,00"}, {4507, "S"},  {4508, "N"},      {4509, "N"},    {4510, "S"},
        {4511, "CL"},    {4512, "MAYOR"},  {4513, "1"},      {4514, "A"},    {4515, "B"},
        {4516, "2"},     {4517, "L1"},     {4518, "28"},     {4519, "079"},  {4520, "28001"},
        {4598, ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Casilla(caso.nCasilla, "4"), QString::fromUtf8(caso.sTexto)) << caso.nCasilla;
    // The activity's property on its pages, the rustic rows on the pages
    // the urban rows made.
    for (int k : {0, 1, 2})
        EXPECT_EQ(Casilla(4603, "4", k), QStringLiteral("1")) << k;
    // The fifth urban property takes the first of the two slots on the third page and leaves this
    // one free.
    EXPECT_EQ(Casilla(4604, "4", 2), QString());
    // The second rustic property goes to the second page; there is no third to fill the page after
    // it.
    EXPECT_EQ(Casilla(4605, "4", 1), QStringLiteral("1"));
    EXPECT_EQ(Casilla(4605, "4", 2), QString());
    // The activity's own data is repeated on the pages inserted for its properties.
    EXPECT_EQ(Casilla(4505, "4", 2), QStringLiteral("TIENDA"));
    // Activity 2 has no property; activity 3 its one rustic property, and
    // no reduction mark: "N" and "S".
    EXPECT_EQ(Llenas(4521, 4605, "4", 3), QStringList());
    EXPECT_EQ(Casilla(4605, "4", 4), QStringLiteral("3"));
    EXPECT_EQ(Casilla(4507, "4", 4), QStringLiteral("N"));
    EXPECT_EQ(Casilla(4508, "4", 4), QStringLiteral("S"));

    // Rebuilt after the activities went: one page, its range empty.
    bd.Sql(QStringLiteral("DELETE FROM FUBIEACT"));
    doc.InicializarDatosAnexo4();
    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
    EXPECT_EQ(Llenas(4500, 4598, "4"), QStringList());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(AnexosMueblesPelvan, UnaTablaIlegibleSeAvisaYLasDemasSeccionesSeEscriben)
{
    Cuenta(1);
    Negociado(1);
    OtroBien(1);
    // The table and its row remain; without a column it asks for, the read of section E fails.
    // That must cost one message and that section alone, with D before it and H after it still
    // filled.
    bd.Sql(QStringLiteral("ALTER TABLE FUBIEVMN RENAME COLUMN DECOTIZ TO OTRA"));
    doc.InicializarDatosAnexo5();
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(Casilla(2925, "5"), QStringLiteral("C1"));
    EXPECT_EQ(Casilla(2952, "5"), QString());
    EXPECT_EQ(Casilla(3042, "5"), QStringLiteral("H1"));
}

TEST_F(AnexosMueblesPelvan, UnaDeclaracionSinAnexos4Y5NoEscribeNada)
{
    CPelvan solo;
    // The fourth argument 3 gives a declaration with the single page 1, as the check of Tipos
    // confirms; the fixture passes it empty and gets the full set.
    ASSERT_TRUE(solo.NuevosDatos(QString(), QString(), QString(), QStringLiteral("3")));
    // Written through bd because Fila would tie the rows to doc. With rows present, a rebuild that
    // did not look for its pages first would have something to write.
    bd.Fila(QStringLiteral("FUBIECB"), {"CDDECLAR", "NUMORDEN"}, {solo.GetCodDeclar(), 1});
    bd.Fila(QStringLiteral("FUBIEACT"), {"CDDECLAR", "NUMORDEN", "DENUMACTIVIDAD"}, {solo.GetCodDeclar(), 1, 1});
    solo.InicializarDatosAnexo4();
    solo.InicializarDatosAnexo5();
    EXPECT_EQ(solo.Tipos(), QStringList({"1"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(AnexosMueblesPelvan, LasPaginasDeLosAnexos4Y5SeGuardanYVuelvenConSusCasillas)
{
    for (int nOrden = 1; nOrden <= 5; ++nOrden)
        Cuenta(nOrden);
    Actividad(1, 1, {{"DEDESCACTIVIDAD", "TIENDA"}});
    // Three urban properties at two a page bring a second page 4, so both annexes are saved with
    // more than one page.
    for (int nOrden = 1; nOrden <= 3; ++nOrden)
        BienActividad("FUBIEURB", nOrden, 1);
    doc.InicializarDatosAnexo4();
    doc.InicializarDatosAnexo5();
    ASSERT_TRUE(doc.SalvarDatos());

    CPelvan leido;
    ASSERT_TRUE(leido.CargarDatos(doc.GetCodDeclar(), true, false));
    // The same types in the same order are what let page indexes taken from doc be used on leido
    // below.
    EXPECT_EQ(leido.Tipos(), doc.Tipos());
    const QList<int> paginas4 = Paginas("4");
    const QList<int> paginas5 = Paginas("5");
    ASSERT_EQ(paginas4.size(), 2);
    ASSERT_EQ(paginas5.size(), 2);
    EXPECT_EQ(leido.GetCasilla(4505, paginas4[1]), QStringLiteral("TIENDA"));
    // Province of the third property, in the first urban slot of the second page.
    EXPECT_EQ(leido.GetCasilla(4541, paginas4[1]), QStringLiteral("28"));
    EXPECT_EQ(leido.GetCasilla(4603, paginas4[1]), QStringLiteral("1"));
    EXPECT_EQ(leido.GetCasilla(2925, paginas5[1]), QStringLiteral("C5"));
    // C5 was inserted without a value; the 0,00 the rebuild wrote has to come back as such, not as
    // an empty box.
    EXPECT_EQ(leido.GetCasilla(2933, paginas5[1]), QStringLiteral("0,00"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
