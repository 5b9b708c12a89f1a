/*
 * Checks how annexes 6 and 7 of a declaration are rebuilt from its table rows. Each test inserts
 * rows through Fila, calls InicializarDatosAnexo6 or InicializarDatosAnexo7, and reads the boxes
 * back by page type and page. The code descriptions must be in place before the rebuild, so the
 * fixture constructor loads them: three pairs of lists on doc, and the exemptions in PACONCOD. The
 * rebuild also has to be repeatable: run again over fewer rows, it drops pages and empties boxes
 * that the run before had filled.
 */
#include "anexosprueba.h"

namespace {

class AnexosDeduccionesPelvan : public CAnexosPelvanTest
{
protected:
    AnexosDeduccionesPelvan()
    {
        // The document's lists as the life cycle loads them.
        doc.m_aCodigosDED = QStringList{"CFD", "HIP"};
        // Codes and descriptions pair by position, so both lists need the same order: HIP, second
        // here, reads as Hipoteca.
        doc.m_aDescripcionesDED = QStringList{"Gastos de funeral", "Hipoteca"};
        doc.m_aCodigosGSD = QStringList{"G1"};
        doc.m_aDescripcionesGSD = QStringList{"Gastos de litigio"};
        doc.m_aCodigosRED = QStringList{"01", "06"};
        doc.m_aDescripcionesRED = QStringList{"Vivienda habitual", "Seguro de vida"};
        // No list on doc is set for the exemptions: annex 7 gets their texts from these rows,
        // under the concept EFD.
        for (const auto& [sCodigo, sValor] : {std::pair{"E1", "Exención uno"}, std::pair{"E2", "Exención dos"}})
            bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDCODIGO", "DEVALOR"}, {"EFD", sCodigo, sValor});
    }
    void Deuda(int nOrden, const char* sCodigo, const char* sCaracter, double dValor)
    {
        Fila("FUBIEDCD", nOrden, {{"DEDESC", sCodigo}, {"CDCARACTER", sCaracter}, {"DEVALDEC", dValor}});
    }
};

} // namespace

TEST_F(AnexosDeduccionesPelvan, LasSeccionesDelAnexo6CompartenSusPaginasYCadaColumnaVaASuCasilla)
{
    // I: four additions, three slots a page; K: the third donation, two
    // slots a page, goes to the same second page.
    Fila("FUBIEBAC", 1, {{"CDCARACTER", "P"}, {"DEREFCAST", "RC1"}, {"DEDESCLOCBIENDER", "PISO"}, {"DEVALDEC", 1000}});
    // With only a description given, these rows also show the default: a missing character marks
    // G, not P.
    for (int nOrden = 2; nOrden <= 4; ++nOrden)
        Fila("FUBIEBAC", nOrden, {{"DEDESCLOCBIENDER", QStringLiteral("I%1").arg(nOrden)}});
    // Section J takes its descriptions in 3575 and 3576, outside the run from 3518 on that holds
    // its other columns.
    Fila("FUBIEBAP", 1, {{"CDCARACTER", "G"}, {"DENIFSUJPASIVO", "1A"}, {"DEDESCLOCBIENDER", "LOCAL"}, {"DEVALDEC", 5}});
    Fila("FUBIEBAP", 2, {{"DEREFCAT", "RC2"}, {"DEDESCLOCBIENDER", "GARAJE"}});
    for (int nOrden = 1; nOrden <= 3; ++nOrden)
        Fila("FUBIEACD", nOrden,
             {{"CDCARACTER", "P"}, {"DENIFSUJPASIVO", "2B"}, {"DEDESCBIENDERDON", QStringLiteral("K%1").arg(nOrden)},
              {"DEVALDEC", 100 * nOrden}});
    // A debt code in lower case still finds its description.
    Deuda(1, "hip", "P", 10);
    // XX is in no list: its description box 3558 stays empty, but the row still takes its slot and
    // marks G.
    Deuda(2, "XX", "G", 20);
    Fila("FUBIEGDD", 1, {{"DEDESC", "G1"}, {"DEVALDEC", 300}});
    doc.InicializarDatosAnexo6();

    // Four rows at three a page and three rows at two a page both need two pages; the annex takes
    // the larger need, not the sum.
    EXPECT_EQ(Paginas("6").size(), 2);
    EXPECT_EQ(Recurrencias("6"), QList<int>({0, 1}));
    // A box number is the column's first box plus the slot, and k is the page. The fourth addition
    // has slot 3 % 3 = 0 on page 3 / 3 = 1, so I4 is expected in 3509 with k 1, and 3510 beside it
    // stays empty.
    const struct
    {
        int nCasilla;
        int k;
        const char* sTexto;
    } casos[] = {
        {3500, 0, "P"},     {3503, 0, ""},        {3506, 0, "RC1"},      {3509, 0, "PISO"},   {3512, 0, "1.000,00"},
        {3501, 0, ""},      {3504, 0, "G"},       {3511, 0, "I3"},       {3509, 1, "I4"},     {3510, 1, ""},
        {3518, 0, ""},      {3521, 0, "G"},       {3524, 0, ""},         {3575, 0, "LOCAL"},  {3527, 0, "1A"},
        {3530, 0, "5,00"},  {3525, 0, "RC2"},     {3576, 0, "GARAJE"},   {3536, 0, "P"},      {3538, 0, ""},
        {3540, 0, "K1"},    {3541, 0, "K2"},      {3542, 0, "2B"},       {3544, 0, "100,00"}, {3540, 1, "K3"},
        {3544, 1, "300,00"}, {3549, 0, "P"},      {3553, 0, ""},         {3557, 0, "Hipoteca"}, {3561, 0, "10,00"},
        {3554, 0, "G"},     {3558, 0, ""},        {3568, 0, "Gastos de litigio"},               {3571, 0, "300,00"},
        {3515, 0, ""},      {3574, 0, ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Casilla(caso.nCasilla, "6", caso.k), QString::fromUtf8(caso.sTexto)) << caso.nCasilla << "/" << caso.k;
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Debts with code CFD add up in 6001 and the others in 6002, each at half its value unless its
// character is P. Codes compare exactly here, though the description lookup ignores case: cfd with
// 300 and no character gives 150,00 in 6002.
TEST_F(AnexosDeduccionesPelvan, LasDeudasDanSusDosSumasEnLaPrimeraPagina6)
{
    const struct
    {
        const char* sNombre;
        std::vector<std::tuple<const char*, const char*, double>> deudas;
        const char* sCFD;
        const char* sOtras;
    } casos[] = {
        {"sin deudas", {}, "0,00", "0,00"},
        {"mitad si no es privativa", {{"CFD", "G", 1000}, {"HIP", "P", 500}}, "500,00", "500,00"},
        {"privativa entera", {{"CFD", "P", 2468}}, "2.468,00", "0,00"},
        {"el código se compara tal cual", {{"cfd", "", 300}, {"CFD", "P", 1}}, "1,00", "150,00"},
        // Over the sums before, the sums of no debt.
        {"sin deudas ya", {}, "0,00", "0,00"},
    };
    // An extra page 6 stands before the first rebuild, which has to bring the annex back to one
    // page.
    doc.AnadirPagina(QStringLiteral("6"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sNombre);
        // The cases share one declaration, so rows left from the case before would add to these
        // sums.
        bd.Sql(QStringLiteral("DELETE FROM FUBIEDCD"));
        int nOrden = 0;
        for (const auto& [sCodigo, sCaracter, dValor] : caso.deudas)
            Deuda(++nOrden, sCodigo, sCaracter, dValor);
        doc.InicializarDatosAnexo6();
        EXPECT_EQ(Casilla(6001, "6"), QString::fromUtf8(caso.sCFD));
        EXPECT_EQ(Casilla(6002, "6"), QString::fromUtf8(caso.sOtras));
        EXPECT_EQ(Paginas("6").size(), 1);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(AnexosDeduccionesPelvan, ElAnexo7TraduceSusCodigosYLlevaCatorceReduccionesPorPagina)
{
    Fila("FUBIEEFC", 1, {{"CDCARACTER", "P"}, {"DEDESC", "E1"}, {"DEVALEXE", 50}});
    // The exemption code matches exactly: in lower case it is not found.
    Fila("FUBIEEFC", 2, {{"DEDESC", "e2"}, {"DEVALEXE", 60}});
    Fila("FUBIEEFL", 1, {{"CDCARACTER", "G"}, {"DENIFSUJPASIVO", "3C"}, {"DEDESC", "E2"}, {"DEVALEXE", 70}});
    // Fifteen rows against fourteen slots: N14 closes the first page in 3769 and N15 opens the
    // second in 3756. Only the last row has code 06, so its description cannot be a copy of the
    // first page's.
    for (int nOrden = 1; nOrden <= 15; ++nOrden)
        Fila("FUBIERBF", nOrden,
             {{"DENIFSUJPASIVO", QStringLiteral("N%1").arg(nOrden)}, {"DEDESC", nOrden == 15 ? "06" : "01"},
              {"DEVALRED", nOrden}});
    Fila("FUBIEBDL", 1, {{"CDCARACTER", "P"}, {"DENIFSUJPASIVO", "4D"}, {"DEDESC", "CUADRO"}, {"DEVALLEG", 900}});
    doc.InicializarDatosAnexo7();

    EXPECT_EQ(Paginas("7").size(), 2);
    // Columns start four boxes apart, except for the reductions, where they start fourteen apart:
    // 3742, 3756, 3770. The value of e2 is still written in 3713 although its description 3709 is
    // empty. 3700 on the second page is empty because only the reductions reach that page.
    const struct
    {
        int nCasilla;
        int k;
        const char* sTexto;
    } casos[] = {
        {3700, 0, "P"},         {3704, 0, ""},     {3708, 0, "Exención uno"}, {3712, 0, "50,00"},
        {3701, 0, ""},          {3705, 0, "G"},    {3709, 0, ""},             {3713, 0, "60,00"},
        {3719, 0, ""},          {3723, 0, "G"},    {3727, 0, "Exención dos"}, {3731, 0, "3C"},
        {3735, 0, "70,00"},     {3742, 0, "Vivienda habitual"},              {3756, 0, "N1"},
        {3770, 0, "1,00"},      {3755, 0, "Vivienda habitual"},              {3769, 0, "N14"},
        {3783, 0, "14,00"},     {3742, 1, "Seguro de vida"},                 {3756, 1, "N15"},
        {3770, 1, "15,00"},     {3743, 1, ""},     {3784, 0, "P"},            {3788, 0, ""},
        {3792, 0, "CUADRO"},    {3796, 0, "4D"},   {3800, 0, "900,00"},       {3700, 1, ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Casilla(caso.nCasilla, "7", caso.k), QString::fromUtf8(caso.sTexto)) << caso.nCasilla << "/" << caso.k;
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(AnexosDeduccionesPelvan, SinFilasCadaAnexoQuedaEnUnaPaginaVaciaYLasSumasACero)
{
    // Five rows overflow both sections, three slots a page for the expenses and four for the
    // exemptions, so each annex has a second page to lose.
    for (int nOrden = 1; nOrden <= 5; ++nOrden) {
        Fila("FUBIEGDD", nOrden, {{"DEDESC", "G1"}, {"DEVALDEC", 1}});
        Fila("FUBIEEFC", nOrden, {{"DEDESC", "E1"}});
    }
    Deuda(1, "CFD", "P", 7);
    doc.InicializarDatosAnexo6();
    doc.InicializarDatosAnexo7();
    ASSERT_EQ(Paginas("6").size(), 2);
    ASSERT_EQ(Paginas("7").size(), 2);
    EXPECT_EQ(Casilla(6001, "6"), QStringLiteral("7,00"));
    // Totals from an earlier computation.
    doc.SetCasilla(3574, Paginas("6")[0], QStringLiteral("5,00"));
    doc.SetCasilla(3806, Paginas("7")[0], QStringLiteral("5,00"));

    for (const char* sTabla : {"FUBIEGDD", "FUBIEEFC", "FUBIEDCD"})
        bd.Sql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(sTabla)));
    doc.InicializarDatosAnexo6();
    doc.InicializarDatosAnexo7();
    EXPECT_EQ(doc.Tipos(), PaginasOrdinarias());
    // Both ranges take in the totals set by hand, 3574 and 3806, which no row would overwrite.
    EXPECT_EQ(Llenas(3500, 3577, "6"), QStringList());
    EXPECT_EQ(Llenas(3700, 3806, "7"), QStringList());
    // With no debts the two sums are written as zero, unlike the other boxes of the annex, which
    // end up empty.
    EXPECT_EQ(Casilla(6001, "6"), QStringLiteral("0,00"));
    EXPECT_EQ(Casilla(6002, "6"), QStringLiteral("0,00"));

    // Saved and read back with the debt sums, its annex rebuilt from the
    // debt and the list of debts as the open reads them.
    bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDCODIGO", "DEVALOR"}, {"DED", "HIP", "Hipoteca"});
    // Half of 10, as the character is not P: 5,00 in 6002, the sum of the codes other than CFD.
    Deuda(1, "HIP", "G", 10);
    doc.InicializarDatosAnexo6();
    ASSERT_TRUE(doc.SalvarDatos());
    CPelvan leido;
    ASSERT_TRUE(leido.CargarDatos(doc.GetCodDeclar(), true, false));
    // The index comes from doc and is used on leido, which relies on both having their pages in
    // the same order.
    const int nPagina6 = Paginas("6")[0];
    EXPECT_EQ(leido.GetCasilla(6002, nPagina6), QStringLiteral("5,00"));
    EXPECT_EQ(leido.GetCasilla(3557, nPagina6), QStringLiteral("Hipoteca"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
