/*
 * Checks the text that goes into the PDF417 barcode of the pages of form 651. The fixture stores
 * code lists and participants in the test database and fills page 1; the tests then change a few
 * boxes and generate the payload again. That payload mixes three sources: the texts of the boxes,
 * names looked up in the code lists, and data of the stored participants, found by tax code.
 * Campos cuts the page 1 payload into a list, so many checks go by position, and a field added or
 * dropped in the middle shifts the indexes after it.
 */
#include "miltraprueba.h"

#include "foundation/constantes.h"

namespace {

// A donation of 15/06/2021 whose participants, code lists and boxes each
// hold a value of their own.
struct CodigoPDF417 : CMiltraTest
{
    CodigoPDF417()
    {
        Concepto("MUN", "28", "079", "VARDEL CAPITAL");
        Concepto("TBI", "", "U1", "Vivienda");
        Concepto("TBIOTRO", "", "TBX", "Otro tipo");
        Concepto("SIT", "", "S1", "Solar");
        Concepto("DED", "651", "D1", "Deuda uno");
        // T07 is what code 07 becomes in the last field of the page 1 payload.
        Concepto("XML-TR-RED", "651A2", "07", "Otra reducción", "T07");
        // The participants below are stored under this code, so it has to be known before they are
        // added.
        codigo = NuevaDeclaracion(doc);
        doc.SetListaServTerr(QStringList{"O1"}, QStringList{"OFICINA #1"});

        // This phone must not turn up in the payload, unlike the donor's, which is read from the
        // stored row.
        QVariantMap sujeto{{"DETLF", "no es este"}};
        Interviniente("000000001", codigo, CONST_ROL_SUJETO_PASIVO, "11111111H", "RUIZ#PEREZ#ANA", sujeto);
        // The payload ignores the street type XX and takes PZ from box 23, but it does take the
        // phone from this row.
        Interviniente("000000002", codigo, CONST_ROL_DONANTE, "22222222J", "GOMEZ#LOPEZ#LUIS",
                      {{"DETLF", "600111222"}, {"CDSIGLAS", "XX"}});
        // The presenter's address is set in no box here, so the address fields of the payload can
        // come only from this row.
        Interviniente("000000003", codigo, CONST_ROL_PRESENTADOR, "33333333P", "MARTIN#SANZ#EVA",
                      {{"CDSIGLAS", "AV"}, {"DENOMVIA", "MAYOR"}, {"DENUMERO", "5"}, {"DEESCALE", "A"},
                       {"DEPISO", "2"}, {"DEPUERTA", "B"}, {"DETLF", "911"}, {"CDPROVIN", "28"},
                       {"CDMUNICI", "079"}, {"DECODPOS", "28001"}});

        // Every box the payload reads holds "v" and its number, but those
        // that carry codes, marks, dates and people.
        for (int n : {6,   7,   9,   10,  11,  12,  14,  15,  413, 416, 300, 422, 302, 417, 31,  24,  25,
                      27,  28,  29,  30,  303, 304, 47,  48,  50,  308, 309, 52,  415, 97,  87,  99,  88,
                      89,  53,  54,  55,  41,  305, 42,  306, 307, 38,  56,  60,  59,  62,  63,  64,  310,
                      311, 66,  297, 294, 295, 296})
            doc.SetCasilla(n, 0, QStringLiteral("v%1").arg(n));
        // The name boxes part the names with spaces while the stored rows use #. The three name
        // fields of a person are filled from the stored row.
        const QList<std::pair<int, QString>> valores = {
            {0, "O1"},   {1, "11111111H"}, {2, "RUIZ PEREZ ANA"}, {5, "CL"},  {3, "28"},          {4, "079"},
            {16, "HI"},  {17, "II"},       {414, ""},             {18, "TRAMO3"}, {288, "N"},      {289, "S"},
            {19, "22222222J"}, {20, "GOMEZ LOPEZ LUIS"}, {23, "PZ"}, {21, "28"}, {22, "079"},
            {67, "33333333P"}, {68, "MARTIN SANZ EVA"},  {424, "Sñ"}, {601, "07"},
        };
        for (const auto& [n, sValor] : valores)
            doc.SetCasilla(n, 0, sValor);
    }

    QString Cabecera() const
    {
        return doc.GetCodDeclar() + u'#' + CTesalDoc::GetVersionXSD(QStringLiteral("651A2")) + u'#';
    }

    // The fields of page 1 after the header and the literal "0".
    QStringList Campos()
    {
        const QString sCodigo = doc.GenerarCodigoPDF417(0);
        EXPECT_TRUE(sCodigo.startsWith(Cabecera() + QStringLiteral("0#"))) << sCodigo.toStdString();
        EXPECT_TRUE(sCodigo.endsWith(u'#'));
        // Skips the header and "0#", then drops the closing #, which would otherwise add an empty
        // field at the end. split keeps the empty fields inside, so positions hold.
        return sCodigo.mid(Cabecera().size() + 2).chopped(1).split(u'#');
    }

    CMiltra doc;
    QString codigo;
};

QStringList Vacios(int n)
{
    return QStringList(n, QString());
}

} // namespace

TEST_F(CodigoPDF417, LaPrimeraPaginaCampoACampo)
{
    // Boxes 17 and 18 come out as digits, II as 2 and TRAMO3 as 3, while the empty box 414 stays
    // empty.
    QStringList campos = {"O1", "OFICINA 1", "15/06/2021", "11111111H", "RUIZ", "PEREZ", "ANA", "CL", "Calle",
                          "v6", "v7", "v9", "v10", "v11", "v14", "28", "VARDEL", "079", "VARDEL CAPITAL", "v12",
                          "v15", "HI", "v413", "2", "", "3", "N"};
    campos << Vacios(21);
    campos << QStringList{"N",     "S",     "v416", "v300",      "v422",   "15/06/2021", "v302", "v417",
                          "22222222J", "GOMEZ", "LOPEZ", "LUIS", "v31", "PZ", "Plaza", "v24", "v25", "v27",
                          "v28",   "v29",   "600111222", "28",   "VARDEL", "079", "VARDEL CAPITAL", "v30", "N"};
    campos << Vacios(18);
    campos << QStringList{"v303", "v304", "v47", "v48", "v50", "v308", "v309", "v52",  "v415", "v97",  "v87",
                          "v99",  "v88",  "v89", "v53", "v54", "v55",  "v41",  "v305", "v42",  "v306", "v307",
                          "Sñ",   "v38",  "v56", "v60", "v59", "v62",  "v63",  "v64",  "v310", "v311", "v66"};
    const QStringList presentador = {"33333333P", "MARTIN", "SANZ", "EVA",    "AV",  "Avenida",        "MAYOR",
                                     "5",         "A",      "2",    "B",      "911", "28",             "VARDEL",
                                     "079",       "VARDEL CAPITAL", "28001"};
    const QStringList firma = {"v297", "v294", "v295", "v296", "T07"};

    EXPECT_EQ(doc.GenerarCodigoPDF417(0), Cabecera() + "0#" + (campos + presentador + firma).join(u'#') + u'#');
    // 27 + 21 + 27 + 18 + 33 fields make 126; the presenter adds 17 and the signature 5.
    EXPECT_EQ(Campos().size(), 148);

    // Without a presenter his 17 fields are left out.
    doc.SetCasilla(67, 0, "");
    EXPECT_EQ(doc.GenerarCodigoPDF417(0), Cabecera() + "0#" + (campos + firma).join(u'#') + u'#');
    // 148 less 17: the signature moves up to position 126 and no empty fields mark the gap.
    EXPECT_EQ(Campos().size(), 131);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CodigoPDF417, CamposQueDependenDeOtrasCasillas)
{
    // A company's tax code: the name box and two empty fields.
    doc.SetCasilla(1, 0, "B12345674");
    doc.SetCasilla(2, 0, "TALLERES SA");
    // No document marked: no document date.
    doc.SetCasilla(289, 0, "");
    // A reduction without its pair.
    doc.SetCasilla(601, 0, "04");
    // V gives an empty field 23, while IV gives 4 in field 24.
    doc.SetCasilla(17, 0, "V");
    doc.SetCasilla(414, 0, "IV");
    // The payload writes ñ as $3$ and drops #, ; and the brackets, which are its own separators: a
    // # kept here would split the field in two.
    doc.SetCasilla(6, 0, "Año #1; [b]");
    const QStringList campos = Campos();
    ASSERT_EQ(campos.size(), 148);
    EXPECT_EQ(campos.mid(4, 3), (QStringList{"TALLERES SA", "", ""}));
    EXPECT_EQ(campos.at(53), QString());
    EXPECT_EQ(campos.at(23), QString());
    EXPECT_EQ(campos.at(24), QStringLiteral("4"));
    EXPECT_EQ(campos.at(9), QStringLiteral("A$3$o 1 b"));
    // Code 04 has no pair in the list, so the last field is empty and two # close the text.
    EXPECT_TRUE(doc.GenerarCodigoPDF417(0).endsWith(QStringLiteral("v296##")));
}

// These tax codes match no stored participant. Name and phone must then come out empty, even
// though the name boxes are still filled.
TEST_F(CodigoPDF417, UnaPersonaQueLaDeclaracionNoTieneNoTomaDatosDeOtra)
{
    doc.SetCasilla(1, 0, "44444444A");
    doc.SetCasilla(19, 0, "55555555K");
    doc.SetCasilla(67, 0, "66666666Q");
    const QStringList campos = Campos();
    ASSERT_EQ(campos.size(), 148);
    EXPECT_EQ(campos.mid(4, 3), Vacios(3));
    EXPECT_EQ(campos.mid(57, 3), Vacios(3));
    EXPECT_EQ(campos.at(68), QString());
    EXPECT_EQ(campos.at(126), QStringLiteral("66666666Q"));
    // The presenter's block stays whole here, unlike with an empty box 67: his code at 126 and 16
    // empty fields up to 142.
    EXPECT_EQ(campos.mid(127, 16), Vacios(16));
}

TEST_F(CodigoPDF417, LasOtrasPaginasYElAnexo)
{
    // The bank's page carries the header and nothing else.
    EXPECT_EQ(doc.GenerarCodigoPDF417(1), Cabecera());
    ASSERT_TRUE(doc.CrearAnexo());
    ASSERT_EQ(doc.GetPagina(2).sTipoPag, QStringLiteral("A"));
    // An annex with no data still writes its literal 1, its four lists in brackets and an empty
    // last field.
    EXPECT_EQ(doc.GenerarCodigoPDF417(2), Cabecera() + "1#[]#[]#[]#[]##");

    // Only the second urban place and the fourth debt.
    for (const auto& [n, sValor] : QList<std::pair<int, QString>>{
             {316, "CL"}, {284, "28"}, {286, "079"}, {256, "TBX"}, {324, "S1"}, {260, "1.000,00"},
             {421, "D1"}, {419, "50,00"}})
        doc.SetCasilla(n, 2, sValor);
    QStringList urbano = {"CL", "Calle"};
    urbano << Vacios(7) << QStringList{"28", "VARDEL", "079", "VARDEL CAPITAL", "", "TBX", "Otro tipo", "", "",
                                       "S1", "Solar"};
    urbano << Vacios(10) << QStringLiteral("1.000,00");
    ASSERT_EQ(urbano.size(), 31);
    // A semicolon stands before an entry that is not in the first place; the rows numbered 1
    // further down come out without it.
    const QString sEsperado = Cabecera() + "1#[;" + urbano.join(u'#') + "]#[]#[]#[;D1#Deuda uno#50,00]##";
    EXPECT_EQ(doc.GenerarCodigoPDF417(2), sEsperado);

    // Opened for editing, the annex is laid out from the goods and debts
    // entered, and the document lists the "TBI" types alone; the payload
    // still describes every asset type.
    Fila("FUBIEURB", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"CDTIPVIA", "CL"}, {"CDPROVIN", "28"},
                      {"CDMUNICI", "079"}, {"CDTIPBIE", "TBX"}, {"CDSITUAC", "S1"}, {"CDPORTRA", 100.0},
                      {"CDARREND", "N"}, {"CDVPO", "N"}, {"CDDESCAL", "N"}, {"DEVALDEC", 1000.0}});
    Fila("FUBIECARG", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DESCRIPC", "D1"}, {"IMPORTE", 50.0}});
    ASSERT_TRUE(doc.SalvarDatos());
    CMiltra editado;
    ASSERT_TRUE(editado.CargarDatos(codigo, true, false));
    ASSERT_FALSE(editado.m_aCodTipoBien.contains("TBX"));
    ASSERT_EQ(editado.GetNumPaginas(), 3);
    QStringList urbanoFila = urbano.mid(0, 20);
    // Each stored N becomes a pair of fields, N and then S, which the typed annex left empty.
    urbanoFila << QStringList{"", "100,00", "N", "S", "", "N", "S", "N", "S", "", "1.000,00"};
    EXPECT_EQ(editado.GenerarCodigoPDF417(2),
              Cabecera() + "1#[" + urbanoFila.join(u'#') + "]#[]#[]#[D1#Deuda uno#50,00]##");
}

// Provinces 28 and 08 both have a municipality 079, so a name looked up in the wrong list would
// still be found, but be the wrong one.
TEST_F(CodigoPDF417, CadaMunicipioEnLaListaDeSuProvincia)
{
    Concepto("MUN", "08", "079", "OTRO PUEBLO");
    ASSERT_TRUE(doc.CrearAnexo());
    for (const auto& [n, sValor] : QList<std::pair<int, QString>>{{315, "CL"}, {199, "08"}, {147, "079"}})
        doc.SetCasilla(n, 2, sValor);
    // The second round starts with the list of province 08 left by the annex, so page 1 has to
    // load its own list again.
    for (int nVez = 0; nVez < 2; ++nVez) {
        EXPECT_EQ(Campos().at(18), QStringLiteral("VARDEL CAPITAL")) << nVez;
        EXPECT_TRUE(doc.GenerarCodigoPDF417(2).contains(QStringLiteral("#079#OTRO PUEBLO#"))) << nVez;
    }
    // The document keeps the list of the last province described.
    EXPECT_EQ(doc.GetNomMunicipios(), QStringList{"OTRO PUEBLO"});
}
