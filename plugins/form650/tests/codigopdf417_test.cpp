/*
 * Checks the barcode payload and the remittance records that a form 650 document builds from its
 * boxes, code lists and participants. The fixture empties the concept table, adds a few codes and
 * opens a new declaration; the payload tests then set boxes and compare the whole string with a
 * list of 95 fields. A field's position is all that identifies it, so one field added, dropped or
 * moved shifts those behind it. The last test works on documents of its own and saves each one
 * before asking for its records.
 */
#include "sorvikprueba.h"

#include "foundation/constantes.h"

namespace {

class CodigoPDF417 : public CSorvikTest
{
protected:
    CodigoPDF417()
    {
        // The test's own code lists.
        Sql(QStringLiteral("DELETE FROM PACONCOD"));
        Concepto("PRV", "", "28", "VARDEL");
        Concepto("PRV", "", "01", "ALAVA");
        Concepto("SGL", "", "CL", "CALLE");
        Concepto("ST", "", "S01", "SERVICIO UNO");
        Concepto("OL", "", "O02", "OFICINA DOS");
        // Both municipalities have the code 079, so the name comes out right only if the search
        // also filters by province: 28 gives CAPITAL, 01 gives OTRO PUEBLO.
        Concepto("MUN", "28", "079", "CAPITAL");
        Concepto("MUN", "01", "079", "OTRO PUEBLO");
        doc.NuevosDatos();
    }

    // The payload the fields make: the header, each field and its separator,
    // the end mark.
    QString Esperado(const QStringList& campos)
    {
        EXPECT_EQ(campos.size(), 95);
        // The qualified call takes the header from the base class's own version. Joining 95 fields
        // writes 94 separators, so the first # of the final pair closes field 95.
        return doc.CTesalDoc::GenerarCodigoPDF417() + campos.join(u'#') + QStringLiteral("##");
    }

    // Fields of an empty declaration with some of them replaced (numbered
    // from 1).
    QStringList Vacios(const QMap<int, QString>& cambios = {})
    {
        QStringList campos(95);
        campos[0] = QStringLiteral("0");
        // Field 5 is a date joined from the day, month and year boxes 121, 122 and 123; with the
        // three empty, its slashes remain.
        campos[4] = QStringLiteral("//");
        campos[19] = QStringLiteral("0,00");
        campos[50] = QStringLiteral("S");
        // Keys must lie between 1 and 95, since key 1 lands on index 0 and nothing here checks the
        // range.
        for (auto it = cambios.constBegin(); it != cambios.constEnd(); ++it)
            campos[it.key() - 1] = it.value();
        return campos;
    }

    CSorvik doc;
};

} // namespace

TEST_F(CodigoPDF417, UnaDeclaracionVaciaSoloLlevaLosLiterales)
{
    EXPECT_EQ(doc.GenerarCodigoPDF417(0), Esperado(Vacios()));
    // The bank copy carries no payload.
    EXPECT_EQ(doc.GenerarCodigoPDF417(1), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CodigoPDF417, CadaCampoEnSuSitio)
{
    const QString decl = doc.GetCodDeclar();
    Interviniente("000000001", decl, CONST_ROL_SUJETO_PASIVO, "11111111H", "GARCIA#LOPEZ#ANA");
    Interviniente("000000002", decl, CONST_ROL_CAUSANTE, "22222222J", "PEREZ#RUIZ#LUIS");
    Interviniente("000000003", decl, CONST_ROL_PRESENTADOR, "33333333P", "SANZ#GIL#EVA",
                  {{"CDSIGLAS", "CL"},
                   {"DENOMVIA", "MAYOR"},
                   {"DENUMERO", "5"},
                   {"DEESCALE", "A"},
                   {"DEPISO", "2"},
                   {"DEPUERTA", "B"},
                   {"DETLF", "912345678"},
                   {"CDPROVIN", "28"},
                   {"CDMUNICI", "079"},
                   {"DECODPOS", "28013"}});

    // Each of these boxes gets a value that names it, such as c95, so two boxes swapped in the
    // payload show up in the comparison.
    const QList<int> casillas = {95,  103, 104, 118, 119, 120, 105, 35,  117, 116, 36,  37,  38,  39,  40,  41,
                                 42,  106, 107, 43,  44,  45,  108, 109, 78,  79,  80,  81,  82,  46,  47,  48,
                                 33,  34,  110, 111, 112, 113, 114, 115, 49,  83,  84,  85,  86,  87,  50,  51,
                                 52,  53,  54,  55,  56,  57,  99,  58,  59,  61,  127, 124, 125, 126, 150, 151};
    for (int n : casillas)
        doc.SetCasilla(n, 0, QStringLiteral("c%1").arg(n));
    // These boxes are looked up, joined or formatted on their way to the payload. The texts NOMBRE
    // 2, NOMBRE 16 and NOMBRE 63 must not appear in it, because each tax number matches a
    // participant whose name parts are used instead.
    const std::pair<int, const char*> otras[] = {{0, "S01"},   {1, "11111111H"}, {2, "NOMBRE 2"},
                                                 {15, "22222222J"}, {16, "NOMBRE 16"}, {62, "33333333P"},
                                                 {63, "NOMBRE 63"}, {121, "01"}, {122, "02"},
                                                 {123, "2020"}, {129, "1234,5"}};
    for (const auto& [n, v] : otras)
        doc.SetCasilla(n, 0, QString::fromUtf8(v));

    // The first 20 fields: box 0 brings its description along, boxes 121 to 123 become one date,
    // and 1234,5 in box 129 is written as 1.234,50.
    QStringList campos = {"0", "c95", "S01", "SERVICIO UNO", "01/02/2020", "c103", "c104", "c118", "c119", "c120",
                          "11111111H", "GARCIA", "LOPEZ", "ANA", "22222222J", "PEREZ", "RUIZ", "LUIS", "c105",
                          "1.234,50"};
    for (int n : {35, 117, 116, 36, 37, 38, 39, 40, 41, 42, 106, 107, 43, 44, 45, 108, 109, 78, 79, 80, 81, 82, 46,
                  47, 48, 33, 34, 110, 111, 112})
        campos << QStringLiteral("c%1").arg(n);
    // Field 51 is a literal S that no box feeds, the same as in an empty declaration.
    campos << "S";
    for (int n : {113, 114, 115, 49, 83, 84, 85, 86, 87, 50, 51, 52, 53, 54, 55, 56, 57, 99, 58, 59, 61})
        campos << QStringLiteral("c%1").arg(n);
    // Fields 73 to 89 describe the presenter. The codes CL, 28 and 079 are each followed by the
    // text found for them in the concept table.
    campos << "33333333P" << "SANZ" << "GIL" << "EVA" << "CL" << "CALLE" << "MAYOR" << "5" << "A" << "2" << "B"
           << "912345678" << "28" << "VARDEL" << "079" << "CAPITAL" << "28013";
    for (int n : {127, 124, 125, 126, 150, 151})
        campos << QStringLiteral("c%1").arg(n);
    EXPECT_EQ(doc.GenerarCodigoPDF417(0), Esperado(campos));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(CodigoPDF417, NombresDeEmpresasYValoresLimpios)
{
    // A company's name is box 2 alone; a person who is not a participant of
    // the declaration has no name parts.
    Interviniente("000000001", "OTRA", CONST_ROL_CAUSANTE, "22222222J", "PEREZ#RUIZ#LUIS");
    doc.SetCasilla(1, 0, QStringLiteral("B12345678"));
    // The separator # must not survive inside a value, or later fields would shift. Here it is
    // dropped with the brackets, Ñ turns into $4$ and Í passes unchanged.
    doc.SetCasilla(2, 0, QStringLiteral("PEÑA#Y CÍA [S.L.]"));
    // The matching participant belongs to the declaration OTRA, so fields 16 to 18 stay empty
    // although box 16 holds a name.
    doc.SetCasilla(15, 0, QStringLiteral("22222222J"));
    doc.SetCasilla(16, 0, QStringLiteral("PEREZ RUIZ LUIS"));
    doc.SetCasilla(35, 0, QStringLiteral("ñ;º#"));
    doc.SetCasilla(0, 0, QStringLiteral("O02"));
    EXPECT_EQ(doc.GenerarCodigoPDF417(0), Esperado(Vacios({{3, "O02"},
                                                           {4, "OFICINA DOS"},
                                                           {11, "B12345678"},
                                                           {12, "PE$4$AY CÍA S.L."},
                                                           {15, "22222222J"},
                                                           {21, "$3$$1$"}})));
}

TEST_F(CodigoPDF417, RevisionDeLosRegistrosDeRemesa)
{
    int orden = 0;
    for (const char* casilla : {"000", "033", "034", "110", "108", "109", "049"})
        Sql(QStringLiteral("INSERT INTO PATIPINFCAS VALUES ('650A1', 'R1', 1, ?, ?, ?)"),
            {++orden, QString::fromLatin1(casilla), QStringLiteral("T%1").arg(casilla)});
    // Saves a fresh document with the given boxes and returns its records as "box=value/second
    // text", in the order of the rows inserted above.
    const auto registros = [&](const QMap<int, QString>& casillas) {
        CSorvik nuevo;
        EXPECT_TRUE(nuevo.NuevosDatos());
        for (auto it = casillas.constBegin(); it != casillas.constEnd(); ++it)
            nuevo.SetCasilla(it.key(), 0, it.value());
        EXPECT_TRUE(nuevo.SalvarDatos());
        QList<CTesalDoc::stRegRemesa> lista;
        EXPECT_TRUE(nuevo.PrepararRegRemesa(QStringLiteral("F"), nuevo.GetCodDeclar(), QStringLiteral("R1"), lista));
        QStringList textos;
        for (const CTesalDoc::stRegRemesa& r : std::as_const(lista))
            textos << QStringLiteral("%1=%2/%3").arg(r.sCasilla, r.sValor, r.sTexto2);
        return textos;
    };
    // Boxes 33, 34 and 110 form one group and 108 and 109 another. A group whose boxes are all N
    // loses its values but keeps its records; the S in 109 lets the N in 108 stand.
    EXPECT_EQ(registros({{0, "S01"}, {33, "N"}, {34, "N"}, {110, "N"}, {108, "N"}, {109, "S"}, {49, "1,00"}}),
              QStringList({"000=S01/SERVICIO UNO", "033=/", "034=/", "110=/", "108=N/", "109=S/", "049=1,00/"}));
    // Now the S in 34 keeps the first group and the second is blanked. Box 49 was not set, so it
    // yields no record at all.
    EXPECT_EQ(registros({{0, "O02"}, {33, "N"}, {34, "S"}, {110, "N"}, {108, "N"}, {109, "N"}}),
              QStringList({"000=O02/OFICINA DOS", "033=N/", "034=S/", "110=N/", "108=/", "109=/"}));
}
