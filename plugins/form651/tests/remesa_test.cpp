/*
 * Checks both directions of data exchange: records adjusted before they are sent, and imported
 * elements stored in boxes. RevisarRegRemesa edits a list of records in place, using the boxes of
 * the document for values and texts that a record lacks. SetCasillaXSD goes the other way, from an
 * element name to one or more boxes, and some elements depend on what earlier ones left there, so
 * the order of the calls in the import test matters.
 */
#include "miltraprueba.h"

namespace {

struct Remesa : CMiltraTest
{
    Remesa()
    {
        Concepto("RED651", "651", "04", "Participaciones");
        Concepto("XML-TR-RED", "651A2", "04", "Participaciones en entidades", "T04");
        // In force during 2022 only, so "04" appears in the lists only once a date in that year is
        // imported.
        Tarifas({{"651A2", "04", "IMPORTE", {}, {}, 5000.0, 95.0, "2022-01-01 00:00:00", "2022-12-31 00:00:00"}});
        Fila("PA_FUNDAMENTOS", {{"CDCONCEP", "FEX"}, {"CDFILTRO", "651"}, {"CDCODIGO", "E1"},
                                {"DEVALOR", "Exenta por ley"}, {"ITBAJA", "N"}});
        // The same code "E1" exists under FEX and FSU with different texts, so the boxes must
        // decide which one is used.
        Fila("PA_FUNDAMENTOS", {{"CDCONCEP", "FSU"}, {"CDFILTRO", "651"}, {"CDCODIGO", "E1"},
                                {"DEVALOR", "No sujeta"}, {"ITBAJA", "N"}});
        NuevaDeclaracion(doc);
        doc.SetListaServTerr(QStringList{"O1"}, QStringList{"OFICINA 1"});
    }

    static CTesalDoc::stRegRemesa Registro(const char* sCasilla, const char* sValor, const char* sEtiqueta = "")
    {
        return CTesalDoc::stRegRemesa(QString::fromLatin1(sCasilla), "000", QString::fromUtf8(sValor), QString(),
                                      false, 1, 1, QString::fromLatin1(sEtiqueta));
    }
    static QStringList Casillas(const QList<CTesalDoc::stRegRemesa>& registros)
    {
        QStringList casillas;
        for (const CTesalDoc::stRegRemesa& r : registros)
            casillas << r.sCasilla;
        return casillas;
    }

    CMiltra doc;
};

} // namespace

TEST_F(Remesa, LasDescripcionesYLosValoresQueSoloConoceElFormulario)
{
    struct Caso
    {
        QList<std::pair<int, const char*>> casillas;
        CTesalDoc::stRegRemesa registro;
        const char* sValor;
        const char* sTexto2;
    };
    // The cases share one document and boxes keep their values, so each case sets the boxes its
    // result depends on. Box 44 is looked at before box 45: with both at "S" the exemption text
    // wins. For 414 the box counts, not the record, as "x" turning into "4" shows. The document
    // date is blanked when box 288 is "S", but the donation date in the same box 035 is not.
    const Caso casos[] = {
        {{}, Registro("000", "O1"), "O1", "OFICINA 1"},
        {{}, Registro("000", "O9"), "O9", ""},
        {{{44, "S"}, {45, "S"}}, Registro("046", "E1"), "E1", "Exenta por ley"},
        {{{44, "N"}, {45, "S"}}, Registro("046", "E1"), "E1", "No sujeta"},
        {{{44, "N"}, {45, "N"}}, Registro("046", "E1"), "E1", ""},
        {{{414, "II"}}, Registro("414", "II"), "2", ""},
        {{{414, "IV"}}, Registro("414", "x"), "4", ""},
        {{{414, "V"}}, Registro("414", "V"), "V", ""},
        {{{288, "S"}}, Registro("035", "07/03/2022", "FechaDocumento"), "", ""},
        {{{288, "S"}}, Registro("035", "07/03/2022", "FechaDonacion"), "07/03/2022", ""},
        {{{288, "N"}}, Registro("035", "07/03/2022", "FechaDocumento"), "07/03/2022", ""},
    };
    for (const Caso& caso : casos) {
        for (const auto& [n, sValor] : caso.casillas)
            doc.SetCasilla(n, 0, QString::fromLatin1(sValor));
        QList<CTesalDoc::stRegRemesa> registros = {caso.registro};
        ASSERT_TRUE(doc.RevisarRegRemesa(QString(), doc.GetCodDeclar(), "01", registros));
        // Stops the test before first() is called on an empty list.
        ASSERT_EQ(registros.size(), 1);
        EXPECT_EQ(registros.first().sValor, QString::fromUtf8(caso.sValor)) << caso.registro.sCasilla.toStdString();
        EXPECT_EQ(registros.first().sTexto2, QString::fromUtf8(caso.sTexto2)) << caso.registro.sCasilla.toStdString();
    }
}

TEST_F(Remesa, CadaCodigoDeReduccionLlevaSuDescripcion)
{
    QList<CTesalDoc::stRegRemesa> registros = {Registro("601", "T04"), Registro("100", "x"), Registro("601", "T04"),
                                               Registro("602", "Descr."), Registro("601", "T04")};
    // Only the reduction record.
    QList<CTesalDoc::stRegRemesa> otros = registros;
    // Works on a copy because the call edits its argument; record "03" must come back with its
    // five entries.
    ASSERT_TRUE(doc.RevisarRegRemesa(QString(), doc.GetCodDeclar(), "03", otros));
    EXPECT_EQ(otros.size(), 5);

    ASSERT_TRUE(doc.RevisarRegRemesa(QString(), doc.GetCodDeclar(), "04", registros));
    // Each 601 must be followed directly by a 602. The first and third lack one and get it, the
    // second already has it, so five records become seven.
    EXPECT_EQ(Casillas(registros), (QStringList{"601", "602", "100", "601", "602", "601", "602"}));
    const CTesalDoc::stRegRemesa& nuevo = registros.last();
    EXPECT_EQ(nuevo.sCasRec, QStringLiteral("000"));
    EXPECT_EQ(nuevo.sValor, QString());
    EXPECT_EQ(nuevo.sTexto2, QString());
    EXPECT_FALSE(nuevo.bIndicador);
    EXPECT_EQ(nuevo.lNumReg, 1);
    // The added record gets an order number of its own, not the 1 that the given records carry.
    EXPECT_EQ(nuevo.lNumOrden, 5);
    EXPECT_EQ(nuevo.sXmlTag, QStringLiteral("ReduccionDescripcion"));
    // Index 4 is the 602 that was already there; its text must survive.
    EXPECT_EQ(registros.at(4).sValor, QStringLiteral("Descr."));
}

TEST_F(Remesa, LosElementosImportadosVanASusCasillas)
{
    doc.SetCasillaXSD("ValorReal", 0, "1.000,00");
    doc.SetCasillaXSD("TotalIngresar", 0, "12,00");
    EXPECT_EQ(doc.GetCasilla(47, 0), QStringLiteral("1.000,00"));
    EXPECT_EQ(doc.GetCasilla(66, 0), QStringLiteral("12,00"));

    // The reductions follow the imported date.
    EXPECT_FALSE(doc.m_mapDesReduccion.contains("04"));
    // One date fills four boxes, whole and split into day, month and year, and reloads the
    // reductions, which is why "04" turns up afterwards.
    doc.SetCasillaXSD("FechaDonacion", 0, "07/03/2022");
    const QList<std::pair<int, QString>> fecha = {{35, "07/03/2022"}, {291, "07"}, {292, "03"}, {293, "2022"}};
    for (const auto& [n, sValor] : fecha)
        EXPECT_EQ(doc.GetCasilla(n, 0), sValor) << n;
    EXPECT_TRUE(doc.m_mapDesReduccion.contains("04"));

    doc.SetCasillaXSD("FechaDocumento", 0, "07/03/2022");
    EXPECT_EQ(doc.GetCasilla(301, 0), QStringLiteral("2022"));
    // The previous document date equalled the donation date in box 35 and put its year in box 301;
    // one day later, the box is emptied.
    doc.SetCasillaXSD("FechaDocumento", 0, "08/03/2022");
    EXPECT_EQ(doc.GetCasilla(301, 0), QString());

    doc.SetCasillaXSD("ReduccionCodigo", 0, "T04");
    EXPECT_EQ(doc.GetCasilla(601, 0), QStringLiteral("04"));
    // An empty code is ignored and "04" stays. A code without a pair, such as "T99" below, is
    // stored as it came.
    doc.SetCasillaXSD("ReduccionCodigo", 0, "");
    EXPECT_EQ(doc.GetCasilla(601, 0), QStringLiteral("04"));
    doc.SetCasillaXSD("ReduccionCodigo", 0, "T99");
    EXPECT_EQ(doc.GetCasilla(601, 0), QStringLiteral("T99"));
    doc.SetCasillaXSD("ReduccionDescripcion", 0, "Otra");
    doc.SetCasillaXSD("ReduccionDescripcion", 0, "");
    EXPECT_EQ(doc.GetCasilla(602, 0), QStringLiteral("Otra"));

    // Pads with zeros to six digits without cutting longer numbers. Unlike the reduction code, an
    // empty value does clear the box, which held "1234567" until then.
    for (const auto& [sValor, sEsperado] : QList<std::pair<QString, QString>>{
             {"123", "000123"}, {"1234567", "1234567"}, {"", ""}}) {
        doc.SetCasillaXSD("NumeroExpedienteDonacion", 0, sValor);
        EXPECT_EQ(doc.GetCasilla(38, 0), sEsperado) << sValor.toStdString();
    }

    // Names are compared exactly.
    doc.SetCasillaXSD("fechadonacion", 0, "01/01/2000");
    doc.SetCasillaXSD("Desconocido", 0, "01/01/2000");
    EXPECT_EQ(doc.GetCasilla(35, 0), QStringLiteral("07/03/2022"));

    // A short date fills what it can.
    doc.SetCasillaXSD("FechaDonacion", 0, "7/3");
    EXPECT_EQ(doc.GetCasilla(35, 0), QStringLiteral("7/3"));
    // The day is the first two characters and the year the last four, so "7/3" gives "7/" and the
    // whole text, while nothing is left at the position of the month.
    EXPECT_EQ(doc.GetCasilla(291, 0), QStringLiteral("7/"));
    EXPECT_EQ(doc.GetCasilla(292, 0), QString());
    EXPECT_EQ(doc.GetCasilla(293, 0), QStringLiteral("7/3"));
}
