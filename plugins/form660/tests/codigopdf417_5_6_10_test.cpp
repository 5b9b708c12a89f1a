/*
 * Checks the PDF417 payloads of annexes 5, 6 and 10 by filling boxes on a page and comparing the
 * generated text with one assembled by hand. Small helpers join fields, produce runs of empty ones
 * and fill the deceased's boxes, so each expected value reads in payload order. The tests cover
 * which rows enter a list, how separators behave when rows are skipped, and how table rows reach
 * the payload through the boxes. Page indexes are those of an ordinary declaration and shift once
 * a page is added.
 */
#include "anexosprueba.h"

#include <QStringList>

// Payloads are written out field by field: "#" separates fields and closes a
// payload, "[" "]" enclose a list, ";" goes before each row past the first.

namespace {

// Page indexes of an ordinary declaration.
enum : int { P1 = 0, P5 = 6, P6 = 7, P8 = 9, P10 = 11 };

// Puts "#" between fields and none after the last, so whoever calls it adds the closing one where
// the payload has it.
QString Campos(const QStringList& campos)
{
    return campos.join(u'#');
}
// Stands for n empty fields, each followed by its separator: Vacios(4) is the deceased's block
// when nothing is filled in.
QString Vacios(int n)
{
    return QString(n, u'#');
}

// The deceased of the pages below, a company: no participant to look up.
const char* const kNifCausante = "B12345674";
// Four fields, each closed by "#": the NIF, the name and two that stay empty. It therefore takes
// the place of Vacios(4) in the expected texts.
const QString kCausante = QStringLiteral("B12345674#HERENCIA YACENTE###");

class CodigoPDF417Anexos : public CAnexosPelvanTest
{
protected:
    // Codes and descriptions are parallel lists, matched by position: "HIP" belongs to "Hipoteca".
    // They are set by hand so that the annex 6 tests can turn a description into its code.
    CodigoPDF417Anexos()
    {
        // The declaration's debt and expense types.
        doc.m_aCodigosDED = QStringList{"HIP", "CFD"};
        doc.m_aDescripcionesDED = QStringList{"Hipoteca", "Gastos de funeral"};
        doc.m_aCodigosGSD = QStringList{"NOT"};
        doc.m_aDescripcionesGSD = QStringList{"NOTARIA"};
    }

    // The payload asked for without a page is the text that every section starts with, so the
    // tests do not spell it out.
    QString Cabecera() { return doc.GenerarCodigoPDF417(); }

    void Casillas(int pagina, std::initializer_list<std::pair<int, const char*>> casillas)
    {
        for (const auto& [casilla, valor] : casillas)
            doc.SetCasilla(casilla, pagina, QString::fromUtf8(valor));
    }
    void Causante(int pagina) { Casillas(pagina, {{29, kNifCausante}, {28, "HERENCIA YACENTE"}}); }
};

TEST_F(CodigoPDF417Anexos, CadaSeccionSoloParaSuTipoDePagina)
{
    const struct
    {
        QString (CPelvanDoc::*seccion)(int);
        int pagina;
    } secciones[] = {
        {&CPelvanDoc::GenerarCodigoPDF417_7, P5},
        {&CPelvanDoc::GenerarCodigoPDF417_8, P6},
        {&CPelvanDoc::GenerarCodigoPDF417_12, P10},
    };
    for (const auto& s : secciones) {
        // Two indexes, -1 and 99, are outside the document: a section must answer them with an
        // empty text, just as it does a page of another type.
        for (int pagina : std::initializer_list<int>{P1, P5, P6, P8, P10, -1, 99}) {
            const QString codigo = (doc.*s.seccion)(pagina);
            EXPECT_EQ(codigo.isEmpty(), s.pagina != pagina) << s.pagina << " on page " << pagina;
        }
        EXPECT_TRUE((doc.*s.seccion)(s.pagina).startsWith(Cabecera())) << s.pagina;
        // The page's payload is its section.
        EXPECT_EQ(doc.GenerarCodigoPDF417(s.pagina), (doc.*s.seccion)(s.pagina)) << s.pagina;
    }
    // The empty summary of index -1 is all there is.
    EXPECT_EQ(doc.GenerarCodigoPDF417(-1), Cabecera() + Vacios(26));
}

// ---- Annex 5 ------------------------------------------------------------------------

TEST_F(CodigoPDF417Anexos, ElAnexo5Vacio)
{
    // An empty list and its three empty totals. The first total follows the bracket directly, so
    // two separators are enough here and the third comes from the "#" that joins or closes the
    // blocks.
    const QString lista = QStringLiteral("[]##");
    EXPECT_EQ(doc.GenerarCodigoPDF417(P5), Cabecera() + QStringLiteral("5#") + Vacios(4) + lista + u'#' + lista
                                               + u'#' + lista + u'#' + lista + u'#' + lista + u'#');
}

TEST_F(CodigoPDF417Anexos, ElAnexo5LasFilasConPorcentaje)
{
    Causante(P5);
    // Boxes run by columns, one per row. Accounts have four rows, so the percentages are 2921 to
    // 2924: row 0 has 2921 and row 2 has 2923. Row 1 has an entity and an amount but nothing in
    // 2922, and is dropped. Other goods have three rows, so there the percentages are 3039 to
    // 3041.
    Casillas(P5, {// Accounts: row 1 has no percentage and stays out.
                  {2913, "P"}, {2921, "100,00"}, {2925, "BANCO"}, {2929, "2100   0001   02   0300"},
                  {2933, "1.000,00"}, {2926, "OTRO"}, {2934, "5,00"}, {2919, "G"}, {2923, "50,00"},
                  {2927, "CAJA#RURAL"}, {2935, "2.000,00"}, {2937, "1.000,00"}, {2938, "1.000,00"},
                  {2939, "2.000,00"},
                  // Non-traded securities: row 1 alone.
                  {2972, "P"}, {2980, "10,00"}, {2984, "A12345678"}, {2988, "ACCIONES"}, {2992, "3,00"},
                  {2996, "100"}, {3000, "300,00"},
                  // Vehicles: row 3 alone.
                  {3009, "P"}, {3017, "100,00"}, {3021, "01/02/2020"}, {3025, "SEAT [IBIZA]"}, {3029, "4.000,00"},
                  {3030, "4.000,00"},
                  // Other goods, three rows: rows 0 and 2.
                  {3033, "P"}, {3039, "100,00"}, {3042, "CUADRO"}, {3045, "600,00"}, {3043, "SIN PORCENTAJE"},
                  {3038, "G"}, {3041, "50,00"}, {3044, "JOYAS"}, {3047, "200,00"}, {3048, "600,00"},
                  {3049, "100,00"}, {3050, "700,00"}});
    // The semicolon belongs to row 2, and the skipped row 1 leaves no trace. The "#" typed in
    // "CAJA#RURAL" is removed, as it would otherwise split the field in two.
    const QString cuentas = u'[' + Campos({"P", "", "100,00", "BANCO", "2100   0001   02   0300", "1.000,00"}) + u';'
                            + Campos({"", "G", "50,00", "CAJARURAL", "", "2.000,00"}) + u']'
                            + Campos({"1.000,00", "1.000,00", "2.000,00"});
    const QString negociados = QStringLiteral("[]##");
    // The separator depends on the row's position and not on what was written before it, so a list
    // holding row 1 alone opens with "[;".
    const QString noNegociados =
        QStringLiteral("[;") + Campos({"P", "", "10,00", "A12345678", "ACCIONES", "3,00", "100", "300,00"})
        + QStringLiteral("]##");
    // Row 3 is the only one here and still gets a single semicolon: the three rows left out add
    // none. The brackets in the description are removed, since they would read as list marks.
    const QString vehiculos = QStringLiteral("[;") + Campos({"P", "", "100,00", "01/02/2020", "SEAT IBIZA", "4.000,00"})
                              + QStringLiteral("]4.000,00##");
    const QString otros = u'[' + Campos({"P", "", "100,00", "CUADRO", "600,00"}) + u';'
                          + Campos({"", "G", "50,00", "JOYAS", "200,00"}) + u']'
                          + Campos({"600,00", "100,00", "700,00"});
    EXPECT_EQ(doc.GenerarCodigoPDF417(P5), Cabecera() + QStringLiteral("5#") + kCausante
                                               + Campos({cuentas, negociados, noNegociados, vehiculos, otros})
                                               + u'#');
}

TEST_F(CodigoPDF417Anexos, ElAnexo5ConLosValoresNegociados)
{
    // Row 3 has a percentage in 2951 but no ownership mark, and it is still included with its
    // first two fields empty: the percentage alone decides.
    Casillas(P5, {{2940, "P"}, {2948, "100,00"}, {2952, "BONOS"}, {2956, "1,50"}, {2960, "10"}, {2964, "15,00"},
                  {2951, "20,00"}, {2963, "3"}, {2967, "9,00"}, {2968, "15,00"}, {2970, "15,00"}});
    // The totals are copied from their boxes, not added up: the rows hold 15,00 and 9,00, yet
    // 15,00 is expected. The "#[" at each end ties the match to the borders with the neighbouring
    // lists.
    EXPECT_TRUE(doc.GenerarCodigoPDF417(P5).contains(
        QStringLiteral("#[") + Campos({"P", "", "100,00", "BONOS", "1,50", "10", "15,00"}) + u';'
        + Campos({"", "", "20,00", "", "", "3", "9,00"}) + QStringLiteral("]15,00##15,00#[")));
}

// ---- Annex 6 ------------------------------------------------------------------------

TEST_F(CodigoPDF417Anexos, ElAnexo6Vacio)
{
    // The first four lists have three totals each, as in annex 5. The fifth, the expenses, has
    // only one, hence the shorter "[]#" at the end.
    const QString lista = QStringLiteral("[]##");
    EXPECT_EQ(doc.GenerarCodigoPDF417(P6), Cabecera() + QStringLiteral("6#") + Vacios(4) + lista + u'#' + lista
                                               + u'#' + lista + u'#' + lista + QStringLiteral("#[]#"));
}

TEST_F(CodigoPDF417Anexos, ElAnexo6CadaListaConSuClave)
{
    Causante(P6);
    // Each list has its own deciding field: the description for additions to the estate and
    // donations, the heir for additions to a share, the type for debts and expenses. Each dropped
    // row has some other box filled, so it is left out for lack of that field and not for being
    // empty.
    Casillas(P6, {// Additions to the estate: row 0 has no description.
                  {3506, "RC0"}, {3512, "9,00"}, {3501, "P"}, {3507, "RC1"}, {3510, "PISO"}, {3513, "1.000,00"},
                  {3515, "1.000,00"}, {3517, "1.000,00"},
                  // Additions to a share: row 2 has no heir.
                  {3521, "G"}, {3524, "RC2"}, {3575, "LOCAL"}, {3527, "11111111H"}, {3530, "500,00"},
                  {3577, "GARAJE"}, {3532, "7,00"},
                  // Donations, two rows: row 0 has no description.
                  {3542, "22222222J"}, {3537, "P"}, {3541, "DONACION"}, {3543, "11111111H"}, {3545, "300,00"},
                  // Debts: the type's code from its description; row 2 has no type.
                  {3549, "P"}, {3557, "hipoteca"}, {3561, "2.000,00"}, {3554, "G"}, {3558, "DEUDA RARA"},
                  {3562, "100,00"}, {3563, "8,00"}, {3552, "P"}, {3560, "Gastos de funeral"}, {3564, "50,00"},
                  {3565, "2.050,00"}, {3566, "50,00"}, {3567, "2.100,00"},
                  // Expenses: row 1 has no type.
                  {3568, "NOTARIA"}, {3571, "400,00"}, {3572, "1,00"}, {3574, "400,00"}});
    const QString caudal = QStringLiteral("[;") + Campos({"P", "", "RC1", "PISO", "1.000,00"})
                           + QStringLiteral("]1.000,00##1.000,00");
    // The descriptions of this list are in boxes 3575 to 3577, away from its other columns, but in
    // the payload they go between the reference and the heir.
    const QString porcion =
        u'[' + Campos({"", "G", "RC2", "LOCAL", "11111111H", "500,00"}) + QStringLiteral("]##");
    const QString donaciones =
        QStringLiteral("[;") + Campos({"P", "", "DONACION", "11111111H", "300,00"}) + QStringLiteral("]##");
    // The type is looked up by its description without regard to case, so "hipoteca" gives "HIP"
    // while the text stays as typed. A type that is not listed keeps its row with an empty code.
    const QString deudas = u'[' + Campos({"P", "", "HIP", "hipoteca", "2.000,00"}) + u';'
                           + Campos({"", "G", "", "DEUDA RARA", "100,00"}) + u';'
                           + Campos({"P", "", "CFD", "Gastos de funeral", "50,00"}) + u']'
                           + Campos({"2.050,00", "50,00", "2.100,00"});
    // Expenses carry the description and the amount only: the code "NOT" does not appear.
    const QString gastos = QStringLiteral("[NOTARIA#400,00]400,00");
    EXPECT_EQ(doc.GenerarCodigoPDF417(P6), Cabecera() + QStringLiteral("6#") + kCausante
                                               + Campos({caudal, porcion, donaciones, deudas, gastos}) + u'#');
}

TEST_F(CodigoPDF417Anexos, LasFilasDeLasTablasLleganAlCodigo)
{
    // The account number is stored in four parts, which reach the payload joined by three spaces.
    // Plain numbers arrive formatted, 1000 as "1.000,00" and 50 as "50,00".
    Fila("FUBIECB", 1,
         {{"CDCARACTER", "G"}, {"DEPORCTIT", 50}, {"DEENTIDAD", "BANCO"}, {"DECUENTA1", "2100"},
          {"DECUENTA2", "0001"}, {"DECUENTA3", "02"}, {"DECUENTA4", "0300"}, {"DEVALDEC", 1000}});
    Fila("FUBIEDCD", 1, {{"CDCARACTER", "P"}, {"DEDESC", "CFD"}, {"DEVALDEC", 300}});
    // These two calls move the table rows into the page boxes, which is where the payload is taken
    // from, so they must come after the inserts and before it is generated.
    doc.InicializarDatosAnexo5();
    doc.InicializarDatosAnexo6();
    EXPECT_TRUE(doc.GenerarCodigoPDF417(P5).contains(
        QStringLiteral("5#") + Vacios(4) + u'[' + Campos({"", "G", "50,00", "BANCO", "2100   0001   02   0300", "1.000,00"}) + u']'))
        << doc.GenerarCodigoPDF417(P5).toStdString();
    // The table holds only the code "CFD", yet the payload has both the code and its description,
    // taken from the lists set in the fixture.
    EXPECT_TRUE(doc.GenerarCodigoPDF417(P6).contains(
        QStringLiteral("#[") + Campos({"P", "", "CFD", "Gastos de funeral", "300,00"}) + u']'))
        << doc.GenerarCodigoPDF417(P6).toStdString();
}

// ---- Annex 10 -----------------------------------------------------------------------

// An heir slot: its eleven fields, each followed by "#".
QString Heredero(const QStringList& campos = QStringList(11, QString()))
{
    return Campos(campos) + u'#';
}

class CodigoPDF417Anexo10 : public CodigoPDF417Anexos
{
protected:
    // The section of an annex-10 page with these five slots.
    QString Anexo10(const QStringList& herederos)
    {
        // Slots are joined by ";" and each already ends in "#", so one more "#" follows the last
        // slot before the bracket closes. Unlike the lists of annexes 5 and 6, empty slots are
        // kept.
        return Cabecera() + QStringLiteral("10#[[") + herederos.join(u';') + QStringLiteral("#]#");
    }
};

TEST_F(CodigoPDF417Anexo10, ElAnexo10Vacio)
{
    EXPECT_EQ(doc.GenerarCodigoPDF417(P10), Anexo10(QStringList(5, Heredero())));
    // The same text counted out by hand, as a check on the helpers: four empty slots of eleven
    // separators with their semicolons, then twelve, the last slot's eleven plus the closing one.
    EXPECT_EQ(doc.GenerarCodigoPDF417(P10), Cabecera() + QStringLiteral("10#[[")
                                                + (Vacios(11) + u';').repeated(4) + Vacios(12) + QStringLiteral("]#"));
}

TEST_F(CodigoPDF417Anexo10, TodosLosHerederosEnSuOrden)
{
    // The deceased's boxes play no part on annex 10.
    Causante(P10);
    // Boxes go down within a slot and by ten from one slot to the next: slot 1 starts at 1950,
    // slot 3 at 1930 and slot 5 at 1910. The third field is the exception, found at 9100 plus the
    // slot number. Boxes holding their own number make any swapped field visible.
    Casillas(P10, {// Slot 1.
                   {1950, "11111111H"}, {1949, "HIJO#UNO;"}, {9101, "90.000,00"}, {1948, "50,00"},
                   {1947, "45.000,00"}, {1946, "1.000,00"}, {1945, "2.000,00"}, {1944, "3.000,00"},
                   {1943, "4.000,00"}, {1942, "47.000,00"}, {1941, "5.000,00"},
                   // Slot 3, each box its number.
                   {1930, "1930"}, {1929, "1929"}, {9103, "9103"}, {1928, "1928"}, {1927, "1927"}, {1926, "1926"},
                   {1925, "1925"}, {1924, "1924"}, {1923, "1923"}, {1922, "1922"}, {1921, "1921"},
                   // Slot 5.
                   {1910, "1910"}, {1909, "1909"}, {9105, "9105"}, {1908, "1908"}, {1907, "1907"}, {1906, "1906"},
                   {1905, "1905"}, {1904, "1904"}, {1903, "1903"}, {1902, "1902"}, {1901, "1901"}});
    EXPECT_EQ(doc.GenerarCodigoPDF417(P10),
              Anexo10({Heredero({"11111111H", "HIJOUNO", "90.000,00", "50,00", "45.000,00", "1.000,00", "2.000,00",
                                 "3.000,00", "4.000,00", "47.000,00", "5.000,00"}),
                       Heredero(),
                       Heredero({"1930", "1929", "9103", "1928", "1927", "1926", "1925", "1924", "1923", "1922",
                                 "1921"}),
                       Heredero(),
                       Heredero({"1910", "1909", "9105", "1908", "1907", "1906", "1905", "1904", "1903", "1902",
                                 "1901"})}));

    // A second annex-10 page carries its own heirs only.
    doc.AnadirPagina(QStringLiteral("10"));
    // The added page comes right after the original annex 10, and the type check confirms the
    // index before it is used.
    const int segunda = P10 + 1;
    ASSERT_EQ(doc.GetPagina(segunda).sTipoPag, QStringLiteral("10"));
    Casillas(segunda, {{1910, "99999999R"}});
    QStringList herederos(4, Heredero());
    // One filled field and ten empty ones: the first separator closes the NIF and the other ten
    // close the blanks, eleven in all.
    herederos << QStringLiteral("99999999R") + Vacios(11);
    EXPECT_EQ(doc.GenerarCodigoPDF417(segunda), Anexo10(herederos));
}

} // namespace
