/*
 * Checks two ways in which a declaration's numbered boxes meet outside data: RevisarRegRemesa
 * completes a record from the boxes, and SetCasillaXSD writes named XML elements into them. Each
 * test starts from a dated declaration with its annex and the sample lists, makes the calls and
 * compares the record or the boxes. Inside a test the document is shared, so what one case stores
 * is context for the next. Boxes must be filled before a record that depends on them is reviewed.
 */
#include "cavrelprueba.h"

namespace {

class Remesa : public CCavrelTest
{
protected:
    // gtest does not allow ASSERT macros in a constructor, so a failed preparation is reported by
    // EXPECT and the test body still runs.
    Remesa()
    {
        ListasDeEjemplo();
        EXPECT_TRUE(doc.NuevosDatos(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2008"), QString()));
        EXPECT_TRUE(doc.CrearAnexo());
    }

    void Casillas(const QMap<int, QString>& casillas)
    {
        // A QMap is walked by ascending key, so the boxes are written in number order and not in
        // the order of the caller's braces.
        for (auto it = casillas.constBegin(); it != casillas.constEnd(); ++it)
            doc.SetCasilla(it.key(), 0, it.value());
    }

    // The record of a box with that value after the review.
    CTesalDoc::stRegRemesa Revisado(int nCasilla, const QString& sValor, bool bIndicador = false)
    {
        // The fields are filled by position. "antes" stands in sTexto2 as a marker: if it comes
        // back, the review wrote no description, which an empty string would not show.
        QList<CTesalDoc::stRegRemesa> registros{
            {QString::number(nCasilla), QStringLiteral("000"), sValor, QStringLiteral("antes"), bIndicador, 1, 2,
             QStringLiteral("Etiqueta")}};
        // The review works in place on the list. One record goes in and one must come out with the
        // same tag.
        EXPECT_TRUE(doc.RevisarRegRemesa(QString(), QString(), QString(), registros));
        EXPECT_EQ(registros.size(), 1);
        EXPECT_EQ(registros.first().sXmlTag, QStringLiteral("Etiqueta"));
        return registros.first();
    }

    CCavrel doc;
};

} // namespace

TEST_F(Remesa, LosValoresCodificadosRecibenSuDescripcion)
{
    // Boxes 21 and 41 hold the provinces under which the municipalities of 22 and 42 are looked
    // up: "079" is CIUDAD under "28", "168" is TALAVERA under "45", and "079" under "45" gives an
    // empty text. In the same way 53 and 54 give type and maker for the model in 55.
    Casillas({{21, "28"}, {41, "45"}, {53, "A"}, {54, "SE"}, {50, "S"}, {51, "N"}, {90, "S"}, {95, "9.000,00"}});
    doc.m_TipoTransporte = QStringLiteral("A");
    const struct {
        int nCasilla;
        const char* sValor;
        const char* sTexto2;
    } casos[] = {
        {0, "OF1", "OFICINA UNO"},
        {53, "A", "Vehículo valorado por marca y modelo (A)"},
        {54, "SE", "SEAT"},
        {531, "SE", "SEAT"}, // the annex's type comes from the replication
        {55, "IBZ", "IBIZA"},
        {55, "NADA", ""},
        {21, "45", "TOLEDO"},
        {505, "28", "VARDEL"},
        {22, "079", "CIUDAD"},
        {42, "168", "TALAVERA"},
        {42, "079", ""},
        {513, "079", "CIUDAD"}, // box 512 is box 21 replicated
        {504, "079", ""},       // box 505 is not filled
        {92, "F01", "ART 45"},
        {61, "BEN", "BEN"},     // not a boat: its own value
        {62, "F25", "F25"},
        {7, "XX", "antes"},     // no review: untouched
    };
    // A code missing from a list that applies, such as model "NADA" of SEAT, gets an empty text,
    // while a box whose list does not apply, such as 61 in a type "A", gets its own value.
    for (const auto& caso : casos) {
        const CTesalDoc::stRegRemesa r = Revisado(caso.nCasilla, QString::fromLatin1(caso.sValor));
        EXPECT_EQ(r.sTexto2, QString::fromUtf8(caso.sTexto2)) << caso.nCasilla << " " << caso.sValor;
        EXPECT_EQ(r.sValor, QString::fromLatin1(caso.sValor)) << caso.nCasilla;
        EXPECT_EQ(r.bIndicador, caso.nCasilla != 7) << caso.nCasilla;
    }
    // Nothing in this test writes box 530 of page 2. It holds the "A" of box 53, which is what
    // lets 531 be described as SEAT above.
    EXPECT_EQ(doc.GetCasilla(530, 2), QStringLiteral("A"));
}

TEST_F(Remesa, FueraDelCatalogoLaDescripcionEsElValor)
{
    // Maker "YA" of type "C" is outside the lists, so the codes come back as their own text,
    // unlike the empty text of an unknown SEAT model. Boxes 90 and 91 are both "N" so that ground
    // "F01" has no exemption to belong to.
    Casillas({{53, "C"}, {54, "YA"}, {90, "N"}, {91, "N"}});
    EXPECT_EQ(Revisado(54, QStringLiteral("YA")).sTexto2, QStringLiteral("YA"));
    EXPECT_EQ(Revisado(55, QStringLiteral("X1")).sTexto2, QStringLiteral("X1"));
    EXPECT_EQ(Revisado(531, QStringLiteral("YA")).sTexto2, QStringLiteral("YA"));
    // A ground without exemption keeps its text, and is marked.
    const CTesalDoc::stRegRemesa fundamento = Revisado(92, QStringLiteral("F01"));
    EXPECT_EQ(fundamento.sTexto2, QStringLiteral("antes"));
    EXPECT_TRUE(fundamento.bIndicador);

    // A boat is described from the boat lists; a model without maker is not.
    Casillas({{53, "G"}, {61, "BEN"}});
    EXPECT_EQ(Revisado(61, QStringLiteral("BEN")).sTexto2, QStringLiteral("BENETEAU"));
    EXPECT_EQ(Revisado(62, QStringLiteral("F25")).sTexto2, QStringLiteral("FIRST 25"));
    Casillas({{61, ""}});
    EXPECT_EQ(Revisado(62, QStringLiteral("F25")).sTexto2, QStringLiteral("F25"));
}

TEST_F(Remesa, LosMotoresDeUnTipoNoDeclaradoSeVacian)
{
    Casillas({{50, "S"}, {51, "N"}, {95, "9.000,00"}});
    // With 50 marked, the vehicle's engine ticks keep value, text and mark; the boat's ticks 66
    // and 67 lose their "S" and are marked, since 51 is "N".
    for (int nCasilla : {57, 58}) {
        const CTesalDoc::stRegRemesa r = Revisado(nCasilla, QStringLiteral("S"));
        EXPECT_EQ(r.sValor, QStringLiteral("S")) << nCasilla;
        EXPECT_EQ(r.sTexto2, QStringLiteral("antes")) << nCasilla;
        EXPECT_FALSE(r.bIndicador) << nCasilla;
    }
    for (int nCasilla : {66, 67}) {
        const CTesalDoc::stRegRemesa r = Revisado(nCasilla, QStringLiteral("S"));
        EXPECT_EQ(r.sValor, QString()) << nCasilla;
        EXPECT_TRUE(r.bIndicador) << nCasilla;
    }
    // Box 93 takes the tax base and keeps its mark.
    for (bool bIndicador : {false, true}) {
        // The incoming "1,00" gives way to the "9.000,00" of box 95. Both states of the mark are
        // tried, because one alone could not tell a kept mark from a constant one.
        const CTesalDoc::stRegRemesa r = Revisado(93, QStringLiteral("1,00"), bIndicador);
        EXPECT_EQ(r.sValor, QStringLiteral("9.000,00"));
        EXPECT_EQ(r.bIndicador, bIndicador);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// ---- XML import ------------------------------------------------------------------------

TEST_F(Remesa, LosElementosDeLaDeclaracionVanASusCasillas)
{
    const struct {
        const char* sElemento;
        const char* sValor;
        int nCasilla;
    } casos[] = {
        {"OficinaLiquidadora", "OF1", 0}, {"FechaMatricula", "01/02/2005", 81}, {"AnoFabricacion", "2005", 82},
        {"NumMatricula", "1234BCD", 80},  {"Exento", "S", 90},                  {"NoSujeto", "N", 91},
        {"Fundamento", "F01", 92},        {"Valor", "1,00", 93},                {"Antiguedad", "67,00", 94},
        {"Porcentaje", "50,00", 24},      {"Base", "2,00", 95},                 {"TipoGravamen", "4,00", 96},
        {"Cuota", "3,00", 97},
    };
    for (const auto& caso : casos) {
        doc.SetCasillaXSD(QString::fromLatin1(caso.sElemento), 0, QString::fromLatin1(caso.sValor));
        EXPECT_EQ(doc.GetCasilla(caso.nCasilla, 0), QString::fromLatin1(caso.sValor)) << caso.sElemento;
    }
    // Names are compared exactly; the description of the ground is not kept.
    for (const char* sElemento : {"FundamentoDesc", "cuota", "Desconocido"})
        doc.SetCasillaXSD(QString::fromLatin1(sElemento), 0, QStringLiteral("otro"));
    EXPECT_EQ(doc.GetCasilla(97, 0), QStringLiteral("3,00"));

    // The whole date goes to box 5 and its day, month and year to 2, 3 and 4. A one-character date
    // gives "7", "" and "7", which is what its first two, middle two and last four characters
    // amount to.
    doc.SetCasillaXSD(QStringLiteral("FechaDevengo"), 0, QStringLiteral("07/11/2009"));
    EXPECT_EQ(QStringList({doc.GetCasilla(5, 0), doc.GetCasilla(2, 0), doc.GetCasilla(3, 0), doc.GetCasilla(4, 0)}),
              QStringList({"07/11/2009", "07", "11", "2009"}));
    // A short date is taken as it comes.
    doc.SetCasillaXSD(QStringLiteral("FechaDevengo"), 0, QStringLiteral("7"));
    EXPECT_EQ(QStringList({doc.GetCasilla(5, 0), doc.GetCasilla(2, 0), doc.GetCasilla(3, 0), doc.GetCasilla(4, 0)}),
              QStringList({"7", "7", "", "7"}));
}

TEST_F(Remesa, ElTipoMarcaLaClaseDeTransportePorOrdenDeTexto)
{
    const struct {
        const char* sTipo;
        const char* sMarcas; // 50, 51 and 52 after the element
    } casos[] = {
        {"B", "SNN"}, {"AB", "SNN"}, {"F", "SNN"}, {"G", "NSN"}, {"H", "NSN"}, {"J", "NNS"}, {"I", "xxx"}, {"", "xxx"},
    };
    for (const auto& caso : casos) {
        // The "x" shows which types write nothing. Types are placed by text order: "AB" sorts
        // before "G" and marks the vehicle, "G" and "H" mark the boat, "J" the aircraft; "I" and
        // the empty type leave the three boxes alone.
        for (int n : {50, 51, 52})
            doc.SetCasilla(n, 0, QStringLiteral("x"));
        doc.SetCasillaXSD(QStringLiteral("Tipo"), 0, QString::fromLatin1(caso.sTipo));
        EXPECT_EQ(doc.GetCasilla(53, 0), QString::fromLatin1(caso.sTipo));
        EXPECT_EQ(doc.m_TipoTransporte, QString::fromLatin1(caso.sTipo));
        EXPECT_EQ(doc.GetCasilla(50, 0) + doc.GetCasilla(51, 0) + doc.GetCasilla(52, 0),
                  QString::fromLatin1(caso.sMarcas))
            << caso.sTipo;
    }
}

TEST_F(Remesa, LosElementosDeLosGruposYLaMatriculaDelVehiculo)
{
    const struct {
        const char* sGrupo;
        const char* sElemento;
        int nCasilla;
    } casos[] = {
        {"Vehiculos", "Marca", 54},          {"Vehiculos", "Modelo", 55},         {"Vehiculos", "Potencia", 56},
        {"Vehiculos", "IndGasolina", 57},    {"Vehiculos", "IndDiesel", 58},      {"Vehiculos", "Cilindrada", 59},
        {"Vehiculos", "Bastidor", 60},       {"Embarcaciones", "Fabricante", 61}, {"Embarcaciones", "Modelo", 62},
        {"Embarcaciones", "Eslora", 63},     {"Embarcaciones", "Manga", 64},      {"Embarcaciones", "Casco", 65},
        {"Embarcaciones", "IndGasolina", 66}, {"Embarcaciones", "IndDiesel", 67}, {"Embarcaciones", "Potencia", 68},
        {"Aeronaves", "MarcaDesc", 70},      {"Aeronaves", "ModeloDesc", 71},     {"Aeronaves", "Peso", 72},
        {"Aeronaves", "Motores", 73},        {"Aeronaves", "MarcaMotor", 74},     {"Aeronaves", "Potencia", 75},
    };
    for (const auto& caso : casos) {
        // The group decides where a repeated name goes: "Modelo" is box 55 for a vehicle and 62
        // for a boat. The value carries its box number, as in "v55", so a value in a wrong box
        // cannot match.
        doc.SetCasillaXSD(QString::fromLatin1(caso.sGrupo), QString::fromLatin1(caso.sElemento),
                          QStringLiteral("v%1").arg(caso.nCasilla));
        EXPECT_EQ(doc.GetCasilla(caso.nCasilla, 0), QStringLiteral("v%1").arg(caso.nCasilla)) << caso.sElemento;
    }
    doc.SetCasillaXSD(QStringLiteral("Embarcaciones"), QStringLiteral("Manga"), QString());
    // A null Manga is stored as "0,00", while a null Eslora leaves its box empty.
    EXPECT_EQ(doc.GetCasilla(64, 0), QStringLiteral("0,00"));
    doc.SetCasillaXSD(QStringLiteral("Embarcaciones"), QStringLiteral("Eslora"), QString());
    EXPECT_EQ(doc.GetCasilla(63, 0), QString());

    // Only the vehicle group sets the registration mark; an element it does
    // not name still does.
    const struct {
        const char* sGrupo;
        const char* sElemento;
        const char* sMatricula;
        const char* sAntes;
        const char* sDespues;
    } marcas[] = {
        {"Vehiculos", "Marca", "", "", "XX"},         {"Vehiculos", "Marca", "  ", "ES", "XX"},
        {"Vehiculos", "Marca", "1234BCD", "", "ES"},  {"Vehiculos", "Marca", "1234BCD", "XX", "XX"},
        {"Vehiculos", "Otro", "1234BCD", "", "ES"},   {"Aeronaves", "Otro", "", "", ""},
        {"Embarcaciones", "Casco", "", "", ""},
    };
    for (const auto& caso : marcas) {
        // The plate in 80 and the earlier mark in 7 are set anew for each case. Blanks count as no
        // plate, so "ES" turns to "XX"; with "1234BCD" an empty mark becomes "ES", but a mark
        // already "XX" stays. The "antes" in 70 must survive all the cases.
        doc.SetCasilla(80, 0, QString::fromLatin1(caso.sMatricula));
        doc.SetCasilla(7, 0, QString::fromLatin1(caso.sAntes));
        doc.SetCasilla(70, 0, QStringLiteral("antes"));
        doc.SetCasillaXSD(QString::fromLatin1(caso.sGrupo), QString::fromLatin1(caso.sElemento),
                          QStringLiteral("nuevo"));
        EXPECT_EQ(doc.GetCasilla(7, 0), QString::fromLatin1(caso.sDespues)) << caso.sGrupo << caso.sElemento;
        EXPECT_EQ(doc.GetCasilla(70, 0), QStringLiteral("antes"));
    }
}
