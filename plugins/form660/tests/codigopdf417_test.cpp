/*
 * Checks the text a declaration puts into its PDF417 symbols for annexes 1, 2A, 2B and 8, and
 * reads one drawn symbol back to prove the text survives. A test fills numbered boxes of a page,
 * adds participants or municipalities, and compares the generated string with one put together
 * from Cabecera, Campos and Vacios. GenerarCodigoPDF417 picks the section by the type of the page
 * at the given index, and the page-1 text ends with a whole annex-8 text inside it. Boxes keep
 * their values between calls on the same document, so later steps of a test build on earlier ones.
 */
#include "codigopdf417prueba.h"
#include "lecturacodigos.h"

#include "view/barcodes/codigosbarras.h"

#include <QImage>
#include <QPainter>

namespace {

// Page indexes of an ordinary declaration.
enum : int { P1 = 0, P2A = 1, P2B = 2, P8 = 9 };

// Municipality rows must be in place before a code is generated: a municipality without a row
// still travels with its code, but the name field after it is empty.
class CodigoPDF417Pelvan : public CPelvanPDF417Test
{
protected:
    // A municipality of a province in the concept table.
    void Municipio(const char* provincia, const char* codigo, const char* nombre)
    {
        // The province is the filter of the row, so the same municipality code can stand for
        // different names: 014 is ALICANTE/ALACANT under 03 and XATIVA under 46.
        bd.Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
                {QStringLiteral("MUN"), QString::fromUtf8(provincia), QString::fromUtf8(codigo),
                 QString::fromUtf8(nombre)});
    }
};

// Runs the four sections against the four pages, sixteen calls. A section must give text on its
// own page and an empty string on the other three, without even the header.
TEST_F(CodigoPDF417Pelvan, CadaSeccionSoloParaSuTipoDePagina)
{
    // The other expectations are built on Cabecera(), so its start is pinned here to the code of
    // the declaration itself.
    EXPECT_TRUE(Cabecera().startsWith(doc.GetCodDeclar() + u'#'));
    const struct
    {
        // A pointer to member lets one loop call any section on any page; a new section needs a
        // row here with the page it accepts.
        QString (CPelvanDoc::*seccion)(int);
        int pagina;
    } secciones[] = {
        {&CPelvanDoc::GenerarCodigoPDF417_1, P1},
        {&CPelvanDoc::GenerarCodigoPDF417_2, P2A},
        {&CPelvanDoc::GenerarCodigoPDF417_3, P2B},
        {&CPelvanDoc::GenerarCodigoPDF417_10, P8},
    };
    for (const auto& s : secciones) {
        for (const auto& otra : secciones) {
            const QString codigo = (doc.*s.seccion)(otra.pagina);
            EXPECT_EQ(codigo.isEmpty(), s.pagina != otra.pagina) << s.pagina << " on page " << otra.pagina;
            if (s.pagina == otra.pagina) {
                // On its own page the section must give exactly what the general function gives,
                // so the dispatcher may add or drop nothing.
                EXPECT_EQ(doc.GenerarCodigoPDF417(otra.pagina), codigo) << otra.pagina;
            }
        }
    }

    // Pages without a section, and an index that names no page.
    for (const char* tipo : {"P3", "S1", "S2"})
        doc.AnadirPagina(QLatin1String(tipo));
    // Both the general function and the sections are asked, because a section called directly has
    // to reject these pages by itself.
    for (int pagina = 12; pagina <= 15; ++pagina) {
        EXPECT_TRUE(doc.GenerarCodigoPDF417(pagina).isEmpty()) << pagina;
        for (const auto& s : secciones)
            EXPECT_TRUE((doc.*s.seccion)(pagina).isEmpty()) << pagina;
    }
}

// Index -1 does not mean the current page here. It gives the header and 26 separators, as many as
// a blank annex 8 has, but without the "8" of the page type.
TEST_F(CodigoPDF417Pelvan, LaPaginaMenosUnoEsElResumenVacio)
{
    // Annex 8 is filled first so that any fallback from -1 to the real page would show up in the
    // text.
    Casillas(P8, {{29, "12345678Z"}, {8011, "1.000,00"}});
    EXPECT_EQ(doc.GenerarCodigoPDF417(-1), Cabecera() + Vacios(26));
    EXPECT_EQ(doc.GenerarCodigoPDF417_10(-1), Cabecera() + Vacios(26));
    EXPECT_TRUE(doc.GenerarCodigoPDF417_1(-1).isEmpty());
    EXPECT_TRUE(doc.GenerarCodigoPDF417_2(-1).isEmpty());
    EXPECT_TRUE(doc.GenerarCodigoPDF417_3(-1).isEmpty());
}

// The block is always NIF, two surnames and name, closed by four separators whatever is missing. A
// company NIF or an empty one takes the name from the box; a personal NIF, X1234567L among them,
// takes it from the participant row. "EMP#RESA [S;A]" loses its separators and brackets and
// becomes "EMPRESA SA", since they would otherwise break the field layout.
TEST_F(CodigoPDF417Pelvan, ElBloqueDelCausanteSegunSuNif)
{
    Interviniente("Causante", "B12345674", "OTRO#NOMBRE#GUARDADO");
    Interviniente("Causante", "12345678Z", "MUÑOZ#LOPEZ#ANA");
    Interviniente("Sujeto Pasivo", "X1234567L", "PEREZ#RUIZ");
    // For 87654321X the NIF is kept but the name box is dropped, because a personal name can be
    // split into its parts only from a participant row.
    const struct
    {
        const char* nif;
        const char* nombre;
        QString bloque;
    } casos[] = {
        // A company: the name box, cleaned, even with a participant row.
        {"B12345674", "EMP#RESA [S;A]", QStringLiteral("B12345674#EMPRESA SA###")},
        // A person: the stored parts, each cleaned.
        {"12345678Z", "OTRO NOMBRE", QStringLiteral("12345678Z#MU$4$OZ#LOPEZ#ANA#")},
        {"X1234567L", "PEREZ RUIZ", QStringLiteral("X1234567L#PEREZ#RUIZ##")},
        // A person nobody of the declaration is.
        {"87654321X", "NADIE", QStringLiteral("87654321X####")},
        {"", "SIN NIF", QStringLiteral("#SIN NIF###")},
    };
    // Each case overwrites boxes 29 and 28 of the same page, and three routes must agree: two that
    // take the page and one that is handed the NIF and the name.
    for (const auto& caso : casos) {
        Casillas(P8, {{29, caso.nif}, {28, caso.nombre}});
        EXPECT_EQ(doc.GenerarCodigoPDF417_Detalle_Causante(P8), caso.bloque) << caso.nif;
        EXPECT_EQ(doc.Nube_Puntos_Causante_Pag_1(P8), caso.bloque) << caso.nif;
        EXPECT_EQ(doc.Nube_Puntos_Interviniente_por_NIF(-1, QString::fromUtf8(caso.nif),
                                                        QString::fromUtf8(caso.nombre)),
                  caso.bloque)
            << caso.nif;
    }
}

// The stored "GARCIA#LOPEZ#ANA" is found as "GARCIA LOPEZ ANA". An unknown name leaves four bare
// separators and the searched text is lost, whereas the search by NIF keeps the NIF.
TEST_F(CodigoPDF417Pelvan, LaPersonaPorSuNombre)
{
    Interviniente("Sujeto Pasivo", "12345678Z", "GARCIA#LOPEZ#ANA");
    Interviniente("Sujeto Pasivo", "B12345674", "EMPRESA SA");
    EXPECT_EQ(doc.Nube_Puntos_Interviniente_por_Nombre(QStringLiteral("GARCIA LOPEZ ANA")),
              QStringLiteral("12345678Z#GARCIA#LOPEZ#ANA#"));
    EXPECT_EQ(doc.Nube_Puntos_Interviniente_por_Nombre(QStringLiteral("EMPRESA SA")),
              QStringLiteral("B12345674#EMPRESA SA###"));
    // The name is compared with blanks for the separators, exactly.
    for (const char* nombre : {"GARCIA#LOPEZ#ANA", "garcia lopez ana", "NADIE"})
        EXPECT_EQ(doc.Nube_Puntos_Interviniente_por_Nombre(QString::fromUtf8(nombre)), Vacios(4)) << nombre;
}

// ---- Annex 8 ------------------------------------------------------------------------

TEST_F(CodigoPDF417Pelvan, ElResumenEnElOrdenDeSusLineas)
{
    // The order of the summary is not that of the box numbers: 4598 comes between 8002 and 2939,
    // and 3718 before 8009. Distinct values make a swapped pair visible, and "C1#4" must arrive as
    // "C14" or it would add a field.
    Interviniente("Causante", "12345678Z", "GARCIA#LOPEZ#ANA");
    Casillas(P8, {{29, "12345678Z"}, {28, "GARCIA LOPEZ ANA"}, {8001, "A"},  {8002, "B"},  {4598, "C"},
                  {2939, "D"},       {2970, "E"},              {3005, "F"},  {3032, "G"},  {3050, "H"},
                  {8003, "C01"},     {8004, "C02"},            {8005, "C03"}, {8006, "C04"}, {8007, "C05"},
                  {8008, "C06"},     {3517, "C07"},            {3718, "C08"}, {8009, "C09"}, {6001, "C10"},
                  {6002, "C11"},     {3574, "C12"},            {8010, "C13"}, {8011, "C1#4"}});
    // The totals of the other annexes on their own pages play no part.
    Casillas(5, {{4598, "OTRO"}});
    // The page type, four fields of the deceased and 22 lines make 27 fields with 26 separators;
    // nothing closes the last one.
    EXPECT_EQ(doc.GenerarCodigoPDF417(P8),
              Cabecera()
                  + Campos({"8", "12345678Z", "GARCIA", "LOPEZ", "ANA", "A", "B", "C", "D", "E", "F", "G", "H",
                            "C01", "C02", "C03", "C04", "C05", "C06", "C07", "C08", "C09", "C10", "C11", "C12",
                            "C13", "C14"}));

    // Empty boxes: the deceased's block and 21 further separators.
    CPelvan vacio;
    // The expected header is taken from this second document, since a header starts with the code
    // of its own declaration. The separators are again 26: one after the "8", four of the deceased
    // and 21 between the lines.
    ASSERT_TRUE(vacio.NuevosDatos(QString(), QString(), QString(), QString()));
    EXPECT_EQ(vacio.GenerarCodigoPDF417(P8), vacio.GenerarCodigoPDF417() + QStringLiteral("8#") + Vacios(4 + 21));
}

// ---- Annexes 2A and 2B ----------------------------------------------------------------

TEST_F(CodigoPDF417Pelvan, LosInmueblesUrbanosConTipoDeVia)
{
    // Box numbers advance by one per property and by four per field: the road type is 2309 for
    // property 0 and 2311 for property 2, the last amount 2409 and 2411. Box 2300 lies outside
    // that grid and belongs to property 0 alone. The road type decides whether a property is
    // written, so property 1 is lost despite its reference and amount.
    Casillas(P2A, {{29, "B12345674"}, {28, "HERENCIA YACENTE"},
                   // Property 0, the habitual home.
                   {2300, "S"}, {2301, "S"}, {2305, "N"}, {2309, "CL"}, {2313, "MAYOR"}, {2317, "7"},
                   {2341, "46"}, {2369, "REF0"}, {2409, "100.000,00"},
                   // Property 1 without a road type stays out.
                   {2302, "S"}, {2370, "REF1"}, {2410, "1,00"},
                   // Property 2.
                   {2303, "N"}, {2307, "S"}, {2311, "AV"}, {2411, "50.000,00"},
                   {2413, "100.000,00"}, {2414, "25.000,00"}, {2415, "125.000,00"}});
    const QString inmueble0 = Campos({"S", "N", "S", "CL", "MAYOR", "7", "", "", "", "", "", "46", "", "", "", "",
                                      "", "", "REF0", "", "", "", "", "", "", "", "", "", "100.000,00"});
    // The third field is the habitual home mark, which has no box for this property and is written
    // as "N".
    const QString inmueble2 = Campos({"N", "S", "N", "AV", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                      "", "", "", "", "", "", "", "", "", "", "50.000,00"});
    // The skipped property leaves no gap between its neighbours, and the three totals follow the
    // closing bracket with no separator before them.
    EXPECT_EQ(doc.GenerarCodigoPDF417(P2A), Cabecera() + QStringLiteral("2#B12345674#HERENCIA YACENTE###[")
                                                + inmueble0 + u';' + inmueble2
                                                + QStringLiteral("]100.000,00#25.000,00#125.000,00#"));

    // On 2B only the second property; box 2500 is no habitual home.
    Casillas(P2B, {{29, "B12345674"}, {28, "HERENCIA YACENTE"}, {2500, "S"}, {2502, "S"}, {2506, "N"},
                   {2510, "C#L"}, {2610, "10,00"}});
    // The 2B boxes are those of 2A plus 200, so this property's road type is 2510. "C#L" counts as
    // filled and is written cleaned. The expected text below starts with "[;" because the
    // separator goes before a second property even when the first is left out.
    const QString inmueble1 = Campos({"S", "N", "N", "CL", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                      "", "", "", "", "", "", "", "", "", "", "10,00"});
    EXPECT_EQ(doc.GenerarCodigoPDF417(P2B), Cabecera() + QStringLiteral("2#B12345674#HERENCIA YACENTE###[;")
                                                + inmueble1 + QStringLiteral("]###"));
}

// Both pages are of type 2A, so the boxes have to be read by page index and not by the first page
// of that type.
TEST_F(CodigoPDF417Pelvan, CadaPagina2AConSusPropiasCasillas)
{
    Casillas(P2A, {{29, "B12345674"}, {2309, "CL"}, {2415, "1,00"}});
    // The new page goes in right after the existing 2A, at index 2. From here on P2B names this
    // second 2A page, so the constants for later pages must not be used in this test.
    doc.AnadirPagina(QStringLiteral("2A"));
    const int segunda = P2A + 1;
    ASSERT_EQ(doc.GetPagina(segunda).sTipoPag, QStringLiteral("2A"));
    Casillas(segunda, {{29, "B99999999"}, {28, "OTRA"}, {2413, "5,00"}});
    // No property with a road type: the opener right before the closer.
    EXPECT_EQ(doc.GenerarCodigoPDF417(segunda),
              Cabecera() + QStringLiteral("2#B99999999#OTRA###[]5,00###"));
    // The first page is read after the second to show it kept its own values: two empty totals,
    // then "1,00".
    EXPECT_TRUE(doc.GenerarCodigoPDF417(P2A).endsWith(QStringLiteral("]##1,00#")));
}

// ---- Annex 1 ----------------------------------------------------------------------------

class CodigoPDF417Pagina1 : public CodigoPDF417Pelvan
{
protected:
    // Tests derived from this fixture change a few boxes and reuse the expected pieces below, so a
    // changed value here has to be changed there too.
    CodigoPDF417Pagina1()
    {
        Municipio("46", "250", "VALENCIA");
        // Taxpayer 1 uses 014 in province 03 and the representative 014 in province 46, which
        // catches a lookup by municipality code alone.
        Municipio("03", "014", "ALICANTE/ALACANT");
        // The same code in another province.
        Municipio("46", "014", "XATIVA");
        Interviniente("Causante", "12345678Z", "GARCIA#LOPEZ#ANA");
        Interviniente("Sujeto Pasivo", "11111111H", "HIJO#UNO#PEPE");
        Interviniente("Sujeto Pasivo", "B12345674", "EMPRESA SA");
        Casillas(P1, {// The deceased, the date of death and the habitual residence.
                      {29, "12345678Z"}, {28, "GARCIA LOPEZ ANA"}, {176, "07"}, {177, "03"}, {178, "2024"},
                      {24, "CL"}, {23, "MAYOR"}, {22, "7"}, {20, "A"}, {19, "2"}, {18, "B"}, {27, "46"},
                      {26, "250"}, {25, "46001"},
                      // Will, document, notary, protocol, calculation case.
                      {171, "S"}, {173, "N"}, {174, "N"}, {175, "S"}, {184, "N001"}, {168, "NOTARIO APELLIDOS"},
                      {186, "JUAN"}, {9999, "01/04/2024"}, {170, "123"}, {185, "N"}, {188, "01"},
                      // Boxes that do not travel.
                      {0, "07/03/2024"}, {169, "2024"},
                      // Taxpayer 1.
                      {87, "11111111H"}, {88, "HIJO UNO PEPE"}, {128, "S"}, {129, "N"}, {130, "N"}, {84, "AV"},
                      {83, "DEL PUERTO"}, {82, "3"}, {89, "03"}, {86, "014"}, {85, "03001"}, {122, "600000000"},
                      {123, "01/01/1980"}, {131, "N"}, {132, "S"}, {124, "0"}, {125, "HI"}, {126, "II"},
                      {127, "12"},
                      // Taxpayer 2 has no NIF; taxpayer 3 is a company.
                      {76, "SIN NIF"}, {65, "B12345674"}, {64, "EMPRESA SA"}, {152, "S"}, {149, "iii"},
                      // The representative, not among the participants.
                      {17, "22222222J"}, {16, "REPRE"}, {12, "CL"}, {11, "COLON"}, {10, "1"}, {15, "46"},
                      {14, "014"}, {13, "46002"}, {179, "961234567"}});
        // The last line of the summary is filled so that the page-1 text shows whether the real
        // annex 8 or an empty one was appended.
        Casillas(P8, {{29, "12345678Z"}, {28, "GARCIA LOPEZ ANA"}, {8011, "9.000,00"}});
    }

    // Some fields are derived: boxes 176, 177 and 178 join into "07/03/2024", "CL" is followed by
    // "Calle", and province and municipality codes are followed by their names. The empty last
    // item gives the closing separator, as Campos puts none at the end.
    QString Identificacion()
    {
        return Campos({"1", "12345678Z", "GARCIA", "LOPEZ", "ANA", "07/03/2024", "CL", "Calle", "MAYOR", "7", "A",
                       "2", "B", "46", "VALENCIA/VALÈNCIA", "250", "VALENCIA", "46001", "S", "N", "N", "S", "N001",
                       "NOTARIO APELLIDOS", "JUAN", "01/04/2024", "123", "N", "01", ""});
    }
    // Taxpayer 2 has a name but no NIF and is left out without a trace, so taxpayer 3 follows
    // after a single ";". Group "II" is written as "2", and "12" in box 127 also as "2", its last
    // character.
    QString Lista()
    {
        const QString sujeto1 = Campos({"11111111H", "HIJO", "UNO", "PEPE", "S", "N", "N", "AV", "Avenida",
                                        "DEL PUERTO", "3", "", "", "", "03", "ALICANTE/ALACANT", "014",
                                        "ALICANTE/ALACANT", "03001", "600000000", "01/01/1980", "N", "S", "0", "HI",
                                        "2", "2"});
        // A listed taxpayer keeps all 27 fields even when nearly empty. The group "iii" gives an
        // empty field, since lower case is not recognised.
        const QString sujeto3 = Campos({"B12345674", "EMPRESA SA", "", "", "", "S", "", "", "", "", "", "", "", "",
                                        "", "", "", "", "", "", "", "", "", "", "", "", ""});
        return u'[' + sujeto1 + u';' + sujeto3 + QStringLiteral("]#");
    }
    // The NIF is a personal one that no participant has, so the three name fields stay empty and
    // the "REPRE" of box 16 does not travel.
    QString Representante()
    {
        return Campos({"22222222J", "", "", "", "CL", "Calle", "COLON", "1", "", "", "", "46", "VALENCIA/VALÈNCIA", "014",
                       "XATIVA", "46002", "961234567", ""});
    }
    // The summary inside page 1 repeats the header and the page type. After the name, 22
    // separators pass over 21 empty lines to reach the last one.
    QString Resumen()
    {
        return Cabecera() + Campos({"8", "12345678Z", "GARCIA", "LOPEZ", "ANA"}) + Vacios(22) + QStringLiteral("9.000,00");
    }
};

// Box 8754 decides which summary closes the page: the filled annex 8 when it is empty or "1", and
// otherwise the one index -1 gives, even though annex 8 has data. Page 1 adds one separator after
// it.
TEST_F(CodigoPDF417Pagina1, LaIdentificacionLosSujetosYElResumen)
{
    const QString esperado = Cabecera() + Identificacion() + Lista() + Representante() + Resumen() + u'#';
    EXPECT_EQ(doc.GenerarCodigoPDF417(P1), esperado);
    // Kind "1" of declaration as none.
    Casillas(P1, {{8754, "1"}});
    EXPECT_EQ(doc.GenerarCodigoPDF417(P1), esperado);

    // Any other kind: the empty summary.
    Casillas(P1, {{8754, "2"}});
    EXPECT_EQ(doc.GenerarCodigoPDF417(P1),
              Cabecera() + Identificacion() + Lista() + Representante() + Cabecera() + Vacios(26) + u'#');
}

TEST_F(CodigoPDF417Pagina1, LosNombresDeProvinciaVanComoLosLimpianLasReglasDelCodigo)
{
    // The deceased in Ávila, the first taxpayer in A Coruña: the accent
    // travels as it is, the "Ñ" as its token.
    Casillas(P1, {{27, "05"}, {89, "15"}});
    // Changing the province alone leaves 250 and 014 without a municipality row, which is why an
    // empty field follows each code.
    const QString codigo = doc.GenerarCodigoPDF417(P1);
    EXPECT_TRUE(codigo.contains(QStringLiteral("#05#ÁVILA#250##46001#"))) << codigo.toStdString();
    EXPECT_TRUE(codigo.contains(QStringLiteral("#15#CORU$4$A (A)#014##03001#"))) << codigo.toStdString();
}

TEST_F(CodigoPDF417Pagina1, LaFechaDelDocumentoSoloSiEsPublico)
{
    // Box 9999 still holds a date in both cases. The field must stay as an empty one between
    // "JUAN" and "123", or the protocol number would move into its place.
    const QString antes = QStringLiteral("#NOTARIO APELLIDOS#JUAN#");
    for (const char* publico : {"", "N"}) {
        Casillas(P1, {{175, publico}});
        EXPECT_TRUE(doc.GenerarCodigoPDF417(P1).contains(antes + QStringLiteral("#123#"))) << publico;
    }
}

TEST_F(CodigoPDF417Pagina1, ElGrupoDeParentescoComoCifra)
{
    // The match is exact: a trailing blank as in "II " or a numeral above IV gives an empty field,
    // not an error.
    const struct
    {
        const char* grupo;
        const char* cifra;
    } casos[] = {{"I", "1"}, {"III", "3"}, {"IV", "4"}, {"iv", ""}, {"V", ""}, {"", ""}, {"II ", ""}};
    for (const auto& caso : casos) {
        Casillas(P1, {{126, caso.grupo}});
        // The text around the digit fixes its place: "HI" from box 125 before it, and after it the
        // "2" of box 127 that ends the first taxpayer.
        EXPECT_TRUE(doc.GenerarCodigoPDF417(P1).contains(QStringLiteral("#HI#%1#2;").arg(QLatin1String(caso.cifra))))
            << caso.grupo;
    }
}

TEST_F(CodigoPDF417Pagina1, LosSujetosSegundoYCuarto)
{
    // Many values carry the number of their own box, so a field read from the wrong box names it
    // in the failure. The four taxpayers have separate box numbers, and those of the second and
    // fourth are covered here.
    Casillas(P1, {{77, "B22222222"}, {76, "S2"}, {140, "S"}, {141, "N"}, {142, "N"}, {72, "PZ"}, {71, "v71"},
                  {70, "v70"}, {68, "v68"}, {67, "v67"}, {66, "v66"}, {75, "46"}, {74, "250"}, {73, "v73"},
                  {133, "v133"}, {134, "v134"}, {143, "S"}, {144, "N"}, {135, "33"}, {136, "CO"}, {137, "I"},
                  {139, "v139"},
                  {53, "B44444444"}, {52, "S4"}, {163, "N"}, {164, "S"}, {165, "N"}, {48, "CL"}, {47, "v47"},
                  {46, "v46"}, {44, "v44"}, {43, "v43"}, {42, "v42"}, {51, "03"}, {50, "014"}, {49, "v49"},
                  {157, "v157"}, {158, "v158"}, {166, "N"}, {167, "S"}, {159, "0"}, {160, "SO"}, {161, "IV"},
                  {162, "v162"}});
    // Of "v139" just the last character travels, while "33" of box 135 is written whole.
    const QString sujeto2 = Campos({"B22222222", "S2", "", "", "S", "N", "N", "PZ", "Plaza", "v71", "v70", "v68",
                                    "v67", "v66", "46", "VALENCIA/VALÈNCIA", "250", "VALENCIA", "v73", "v133", "v134", "S",
                                    "N", "33", "CO", "1", "9"});
    const QString sujeto4 = Campos({"B44444444", "S4", "", "", "N", "S", "N", "CL", "Calle", "v47", "v46", "v44",
                                    "v43", "v42", "03", "ALICANTE/ALACANT", "014", "ALICANTE/ALACANT", "v49", "v157",
                                    "v158", "N", "S", "0", "SO", "4", "2"});
    // With all four slots in use the second lies between two separators; the fourth is followed by
    // the closing bracket and the representative.
    EXPECT_TRUE(doc.GenerarCodigoPDF417(P1).contains(u';' + sujeto2 + u';'));
    EXPECT_TRUE(doc.GenerarCodigoPDF417(P1).contains(u';' + sujeto4 + QStringLiteral("]#22222222J#")));
}

TEST_F(CodigoPDF417Pagina1, ConLosCuatroSujetosYElResumenLleganAlLectorEnteros)
{
    // Every slot and every line of the summary filled, as long as names and
    // amounts get.
    const QString nombre = QStringLiteral("APELLIDO MUY LARGO DE LA PERSONA");
    const int nifs[] = {87, 77, 65, 53};
    for (int i = 0; i < 4; ++i) {
        doc.SetCasilla(nifs[i], P1, QStringLiteral("B1234567%1").arg(i));
        doc.SetCasilla(nifs[i] + 1, P1, nombre);
    }
    for (int casilla : {23, 83, 71, 59, 47, 11})
        doc.SetCasilla(casilla, P1, QStringLiteral("CALLE DE NOMBRE BASTANTE LARGO"));
    // The same 22 boxes that make up the lines of annex 8; they count towards the length because
    // page 1 carries the summary.
    for (int casilla : {8001, 8002, 4598, 2939, 2970, 3005, 3032, 3050, 8003, 8004, 8005, 8006, 8007, 8008, 3517,
                        3718, 8009, 6001, 6002, 3574, 8010, 8011})
        doc.SetCasilla(casilla, P8, QStringLiteral("999.999.999,99"));
    const QString codigo = doc.GenerarCodigoPDF417(P1);
    // Stops the test here if the text is over the limit, as drawing it would then prove nothing.
    ASSERT_LE(codigo.size(), CTesalDoc::MAX_LONG_CODIGO_PDF417);

    CCodigosBarras codigos;
    ASSERT_TRUE(codigos.DrawBarCode2D(codigo, 1));
    const QRectF marco = codigos.GetCodigo2D(1)->GetMarco();
    // Scales the frame to 3 pixels per module and 6 per row, and adds 80 pixels each way for a
    // white margin of 40 on every side, which a PDF417 reader needs to find the symbol.
    QImage imagen(QSize(int(marco.width()) * 3 / CCodigosBarras::ANCHO_MODULO_PDF417,
                        int(marco.height()) * 6 / CCodigosBarras::ALTO_FILA_PDF417)
                      + QSize(80, 80),
                  QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter painter(&imagen);
    codigos.Dibujar2D(painter, QRectF(QPointF(40, 40), QSizeF(imagen.size() - QSize(80, 80))), 1);
    // Painting has to be finished before the image is handed to the reader.
    painter.end();
    const Lectura lectura = Leer(imagen, ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(lectura.valida);
    // Compared as Latin-1 bytes, so that accented letters such as the "È" of VALÈNCIA are checked
    // without depending on how a reader guesses the character set.
    EXPECT_EQ(lectura.bytes, codigo.toLatin1());
}

TEST_F(CodigoPDF417Pagina1, SinAnexo8NadaQueIncluir)
{
    CPelvan sola;
    ASSERT_TRUE(sola.NuevosDatos(QString(), QString(), QString(), QStringLiteral("2")));
    // With a single page, index 0 is page 1 and there is no annex 8 to append.
    ASSERT_EQ(sola.GetNumPaginas(), 1);
    // An ordinary kind with no annex-8 page to read.
    sola.SetCasilla(8754, 0, QString());
    sola.SetCasilla(179, 0, QStringLiteral("961234567"));
    // The telephone is the last field of the representative, 16 separators after its start. One
    // separator closes it and the next closes the page, with no summary in between.
    EXPECT_TRUE(sola.GenerarCodigoPDF417(0).endsWith(QStringLiteral("]#") + Vacios(16)
                                                      + QStringLiteral("961234567##")));
    sola.SetCasilla(8754, 0, QStringLiteral("3"));
    // The empty summary needs no annex-8 page, so this kind still gets its header and 26
    // separators.
    EXPECT_TRUE(sola.GenerarCodigoPDF417(0).endsWith(QStringLiteral("961234567#") + sola.GenerarCodigoPDF417()
                                                      + Vacios(26) + u'#'));
}

// The three empty date boxes still leave their slashes, "//". Slots 2 to 4 disappear without a
// NIF, but the first always writes its 27 fields. Annex 8 exists and is blank, so its "8" is
// written, unlike in the empty summary.
TEST_F(CodigoPDF417Pelvan, LaPaginaUnoVacia)
{
    // All four NIF boxes empty: the first taxpayer is there all the same.
    const QString sujeto1 = Vacios(4) + Vacios(22);
    const QString representante = Vacios(4) + Vacios(13);
    EXPECT_EQ(doc.GenerarCodigoPDF417(P1),
              Cabecera() + QStringLiteral("1#") + Vacios(4) + QStringLiteral("//#") + Vacios(23) + u'[' + sujeto1
                  + QStringLiteral("]#") + representante + Cabecera() + QStringLiteral("8#") + Vacios(4 + 21) + u'#');
}

} // namespace
