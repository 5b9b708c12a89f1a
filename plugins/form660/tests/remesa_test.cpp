/*
 * Checks how CPelvan rewrites a list of records from the declaration's page boxes and code lists.
 * The fixture opens a new declaration, fills boxes by page type and copy, and passes records
 * through RevisarRegRemesa, which changes them in place. A record's value may be kept, blanked or
 * replaced, sTexto2 receives a description, and bIndicador shows that a translation rule was
 * applied. The last test reaches the same review through PrepararRegRemesa, starting from a saved
 * declaration.
 */
#include "pelvanprueba.h"

namespace {

using Registro = CTesalDoc::stRegRemesa;

class RemesaPelvan : public CPelvanTest
{
protected:
    // The document member is already built when this body runs. EXPECT is used because gtest's
    // ASSERT macros cannot be used in a constructor.
    RemesaPelvan() { EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString())); }

    // Box `nCasilla` on the copy `nCopia` of the page type.
    void Casilla(const QString& sTipo, int nCopia, int nCasilla, const QString& sValor)
    {
        // Copies count from 0 and are taken to lie next to each other after the type's first page.
        // A copy beyond the first must have been added with AnadirPagina beforehand. Copy 1 here
        // is occurrence "001" in a record.
        doc.SetCasilla(nCasilla, doc.PosPag(sTipo) + nCopia, sValor);
    }
    void Casillas(const QString& sTipo, int nCopia, std::initializer_list<std::pair<int, const char*>> casillas)
    {
        for (const auto& [nCasilla, sValor] : casillas)
            Casilla(sTipo, nCopia, nCasilla, QString::fromUtf8(sValor));
    }

    // The records after the review, given as (box, occurrence, value).
    QList<Registro> Revisar(std::initializer_list<std::tuple<const char*, const char*, const char*>> registros)
    {
        // Records are numbered from 1 in the order given and start with an empty sTexto2 and
        // bIndicador false, so whatever the tests find in those two fields was put there by the
        // review.
        QList<Registro> lista;
        long lOrden = 0;
        for (const auto& [sCasilla, sCasRec, sValor] : registros)
            lista << Registro(QString::fromUtf8(sCasilla), QString::fromUtf8(sCasRec), QString::fromUtf8(sValor),
                              QString(), false, 1, ++lOrden, QStringLiteral("Campo"));
        EXPECT_TRUE(doc.RevisarRegRemesa(QString(), doc.GetCodDeclar(), QString(), lista));
        return lista;
    }
    // The values of the records after the review.
    QStringList Valores(std::initializer_list<std::tuple<const char*, const char*, const char*>> registros)
    {
        QStringList valores;
        for (const Registro& registro : Revisar(registros))
            valores << registro.sValor;
        return valores;
    }
    // One record after the review.
    Registro Uno(const char* sCasilla, const char* sCasRec, const char* sValor)
    {
        // value(0) gives a default record if the review emptied the list, where at(0) would be out
        // of range.
        return Revisar({{sCasilla, sCasRec, sValor}}).value(0);
    }

    // Constructed after the CPelvanTest base and destroyed before it, so it can rely on what the
    // base constructor sets up.
    CPelvan doc;
};

} // namespace

TEST_F(RemesaPelvan, LosDatosDeUnaActividadSoloEnSuPrimeraPagina)
{
    // Three additions to the page a new declaration already has make copies 0 to 3.
    doc.AnadirPagina("4");
    doc.AnadirPagina("4");
    doc.AnadirPagina("4");
    doc.SetListaProvincias(QStringList{"28"}, QStringList{"MADRID"});
    doc.SetListaSiglas(QStringList{"CL"}, QStringList{"CALLE"});
    // Activity 7 over the first three pages, activity 8 on the fourth.
    for (int nCopia = 0; nCopia < 4; ++nCopia)
        Casillas("4", nCopia, {{4500, nCopia < 3 ? "7" : "8"}, {4501, "N"}, {4502, "S"}, {4507, "S"}, {4508, "N"}});
    // The answer is true where a number first appears: copy 0 for activity 7 and copy 3 for
    // activity 8. Copies 1 and 2 repeat the 7.
    EXPECT_TRUE(doc.EsActividadNueva("000"));
    EXPECT_FALSE(doc.EsActividadNueva("001"));
    EXPECT_FALSE(doc.EsActividadNueva("002"));
    EXPECT_TRUE(doc.EsActividadNueva("003"));

    for (const char* sCopia : {"000", "001", "002", "003"}) {
        SCOPED_TRACE(sCopia);
        // With a std::string on one side, == compares the characters; two const char* would
        // compare addresses.
        const bool bNueva = sCopia == std::string("000") || sCopia == std::string("003");
        // The record for 4500 says "7" even on copy 3, whose box holds "8", and "7" is expected
        // back: the review keeps the record's value and does not read it again from the box. For
        // 4501 the boxes do decide: "N" there and "S" in 4502 turn the record into "G".
        const QList<Registro> registros = Revisar({{"4500", sCopia, "7"},
                                                   {"4520", sCopia, "DATO"},
                                                   {"4501", sCopia, "N"},
                                                   {"4507", sCopia, "S"},
                                                   {"4518", sCopia, "28"},
                                                   {"4511", sCopia, "cl"}});
        QStringList valores;
        for (const Registro& registro : registros)
            valores << registro.sValor;
        if (bNueva) {
            EXPECT_EQ(valores, QStringList({"7", "DATO", "G", "S", "28", "cl"}));
            EXPECT_EQ(registros.at(4).sTexto2, QStringLiteral("MADRID"));
            EXPECT_EQ(registros.at(5).sTexto2, QStringLiteral("CALLE"));
            EXPECT_TRUE(registros.at(5).bIndicador);
        } else {
            // On a repeated activity even the activity number is blanked, and the province is not
            // translated, so its indicator stays false.
            EXPECT_EQ(valores, QStringList({"", "", "", "", "", ""}));
            EXPECT_FALSE(registros.at(4).bIndicador);
        }
    }
}

TEST_F(RemesaPelvan, LaTitularidadDeUnParDeCasillas)
{
    // Each case gives a pair of boxes, their contents and the letter expected in the record of the
    // first box. One side filled gives its letter; both or neither give an empty value. In annex 4
    // an "S" counts as filled and "N" does not, so "S"/"N" gives "P" and "N"/"S" gives "G".
    const struct
    {
        const char* sTipo;
        int nP, nG;
        const char* sP;
        const char* sG;
        const char* sLetra;
    } casos[] = {
        // Annex 4: "S"/"N" boxes.
        {"4", 4501, 4502, "N", "S", "G"},
        {"4", 4501, 4502, "S", "N", "P"},
        {"4", 4501, 4502, "S", "S", ""},
        {"4", 4501, 4502, "", "", ""},
        {"4", 4522, 4524, "S", "N", "P"},
        {"4", 4577, 4578, "N", "S", "G"},
        // Annexes 5 to 7: the letters themselves.
        {"5", 2913, 2917, "", "G", "G"},
        {"5", 2913, 2917, "P", "", "P"},
        {"5", 2913, 2917, "P", "G", ""},
        {"5", 3035, 3038, "", "G", "G"},
        {"6", 3536, 3538, "P", "", "P"},
        {"7", 3787, 3791, "", "G", "G"},
        {"7", 3787, 3791, "", "", ""},
    };
    doc.AnadirPagina("5");
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.nP) + " " + caso.sP + "/" + caso.sG);
        // The second copy of annex 5 is read for its records; the first holds the opposite.
        const int nCopia = caso.sTipo == std::string("5") ? 1 : 0;
        // Both boxes are written in every case, empty values included, because several cases share
        // a pair and would otherwise see what the previous one left.
        Casilla(caso.sTipo, nCopia, caso.nP, QString::fromUtf8(caso.sP));
        Casilla(caso.sTipo, nCopia, caso.nG, QString::fromUtf8(caso.sG));
        if (nCopia == 1) {
            // With "G" in 2917 of copy 1, a review that read copy 0 by mistake would answer "P"
            // and fail.
            Casilla(caso.sTipo, 0, caso.nP, QStringLiteral("P"));
            Casilla(caso.sTipo, 0, caso.nG, QString());
        }
        const std::string sCasilla = std::to_string(caso.nP);
        // The record starts as "x", which is not a possible result, so a record the review left
        // alone would show.
        EXPECT_EQ(Uno(sCasilla.c_str(), nCopia ? "001" : "000", "x").sValor, QString::fromUtf8(caso.sLetra));
    }
}

TEST_F(RemesaPelvan, LasDescripcionesDeLosValoresCodificados)
{
    doc.SetListaServTerr(QStringList{"OL1"}, QStringList{"OFICINA UNO"});
    doc.SetListaProvincias(QStringList{"28", "45"}, QStringList{"MADRID", "TOLEDO"});
    // Codes and descriptions are parallel lists: the position of a code in the first is the
    // position of its text in the second.
    doc.m_aCodigosTBI = QStringList{"VI"};
    doc.m_aDescripcionesTBI = QStringList{"VIVIENDA"};
    doc.m_aCodigosSIT = QStringList{"1"};
    doc.m_aDescripcionesSIT = QStringList{"SITUADO"};
    doc.m_aCodigosGAN = QStringList{"VA"};
    doc.m_aDescripcionesGAN = QStringList{"VACUNO"};
    doc.m_aCodigosCLC = QStringList{"SE"};
    doc.m_aDescripcionesCLC = QStringList{"SECANO"};
    doc.m_aCodigosOTR = QStringList{"MA"};
    doc.m_aDescripcionesOTR = QStringList{"MAQUINARIA"};
    doc.m_aCodigosEXP = QStringList{"EX"};
    doc.m_aDescripcionesEXP = QStringList{"EXPLOTACION"};
    for (const auto& [sProvincia, sCodigo, sNombre] :
         {std::tuple{"28", "28079", "MADRID CAPITAL"}, std::tuple{"45", "45168", "TOLEDO CAPITAL"}})
        bd.Fila("PACONCOD", {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"}, {"MUN", sProvincia, sCodigo, sNombre});
    // These boxes hold the provinces whose municipalities are looked up: 4541 for record 4543 and
    // 4579 for record 4580. PACONCOD supplies the names, filtered by province.
    Casillas("4", 0, {{4541, "28"}, {4579, "45"}});

    // "ol1" finds "OL1", so case does not matter in that lookup. Province "99" is not in the list
    // and gets no text, yet 28079 is still translated, because its province comes from box 4541
    // ("28") and not from the record before it.
    const QList<Registro> registros = Revisar({{"090", "000", "ol1"},
                                               {"4541", "000", "99"},
                                               {"4543", "000", "28079"},
                                               {"4580", "000", "45168"},
                                               {"4547", "000", "VI"},
                                               {"4553", "000", "1"},
                                               {"4585", "000", "VA"},
                                               {"4586", "000", "SE"},
                                               {"4587", "000", "MA"},
                                               {"4589", "000", "EX"},
                                               {"4999", "000", "VI"}});
    QStringList textos;
    for (const Registro& registro : registros)
        textos << registro.sTexto2;
    EXPECT_EQ(textos, QStringList({"OFICINA UNO", "", "MADRID CAPITAL", "TOLEDO CAPITAL", "VIVIENDA", "SITUADO",
                                   "VACUNO", "SECANO", "MAQUINARIA", "EXPLOTACION", ""}));
    // Translated values stay as they are; a box without a rule is left alone.
    QStringList valores;
    QList<bool> indicadores;
    for (const Registro& registro : registros) {
        valores << registro.sValor;
        indicadores << registro.bIndicador;
    }
    EXPECT_EQ(valores, QStringList({"ol1", "99", "28079", "45168", "VI", "1", "VA", "SE", "MA", "EX", "VI"}));
    // The indicator tells that the box has a translation rule, not that a text was found: "99" has
    // it set with an empty sTexto2.
    EXPECT_EQ(indicadores, QList<bool>({true, true, true, true, true, true, true, true, true, true, false}));
    // The municipalities stay loaded for the last province.
    EXPECT_EQ(doc.GetCodMunicipios(), QStringList(QStringLiteral("45168")));
}

TEST_F(RemesaPelvan, LasMarcasQueSeQuitanCuandoSusCasillasDicenNo)
{
    // A record loses its "N" when the boxes of its group all say "N", as 4507 and 4508 do. One "S"
    // in the group keeps it: 4560 stays "N" because 4562 is "S", and 4570 because of 4572. Of 4603
    // to 4605, the first alone is blanked, with 4557 and 4592 empty and 4558 and 4591 marked.
    Casillas("4", 0,
             {{4507, "N"}, {4508, "N"}, {4509, "S"}, {4510, "N"}, {4559, "N"}, {4561, "N"}, {4560, "N"}, {4562, "S"},
              {4565, "N"}, {4569, "N"}, {4571, "N"}, {4566, "N"}, {4570, "N"}, {4572, "S"}, {4557, ""}, {4558, "X"},
              {4591, "X"}, {4592, ""}});
    EXPECT_EQ(Valores({{"4507", "000", "N"},
                       {"4509", "000", "S"},
                       {"4559", "000", "N"},
                       {"4560", "000", "N"},
                       {"4569", "000", "N"},
                       {"4570", "000", "N"},
                       {"4603", "000", "1"},
                       {"4604", "000", "2"},
                       {"4605", "000", "3"}}),
              QStringList({"", "S", "", "N", "", "N", "", "2", "3"}));
}

TEST_F(RemesaPelvan, LaSuperficieYSuUnidad)
{
    doc.m_aCodigosUNI = QStringList{"HA", "AA", "CA"};
    doc.m_aDescripcionesUNI = QStringList{"HECTAREAS", "AREAS", "CENTIAREAS"};
    // Boxes 4592, 4593 and 4594 hold the surface in HA, AA and CA, and the first one filled wins.
    // Here 4592 is empty, so "12" from 4593 is taken and the "30" is ignored. Record 4592 then
    // carries the surface and record 4593 its unit, "AA".
    Casillas("4", 0, {{4593, "12"}, {4594, "30"}});
    const QList<Registro> registros = Revisar({{"4592", "000", ""}, {"4593", "000", "12"}});
    EXPECT_EQ(registros.at(0).sValor, QStringLiteral("12"));
    EXPECT_EQ(registros.at(1).sValor, QStringLiteral("AA"));
    EXPECT_EQ(registros.at(1).sTexto2, QStringLiteral("AREAS"));
    EXPECT_TRUE(registros.at(1).bIndicador);

    // No surface at all: the surface stays, the unit is translated as it is.
    Casillas("4", 0, {{4593, ""}, {4594, ""}});
    const QList<Registro> vacios = Revisar({{"4592", "000", "previo"}, {"4593", "000", "ca"}});
    EXPECT_EQ(vacios.at(0).sValor, QStringLiteral("previo"));
    EXPECT_EQ(vacios.at(1).sValor, QStringLiteral("ca"));
    EXPECT_EQ(vacios.at(1).sTexto2, QStringLiteral("CENTIAREAS"));
}

TEST_F(RemesaPelvan, LasDeudasPasanDeSuDescripcionASuCodigo)
{
    doc.m_aCodigosDED = QStringList{"D1", "D2"};
    doc.m_aDescripcionesDED = QStringList{"PRESTAMO", "HIPOTECA"};
    doc.AnadirPagina("6");
    // The lookup runs from description to code and ignores case: "hipoteca" matches the second
    // description and gives "D2", while the text as typed moves to sTexto2.
    Casillas("6", 1, {{3557, "hipoteca"}, {3558, "OTRA DEUDA"}});
    const QList<Registro> registros =
        Revisar({{"3557", "001", "hipoteca"}, {"3558", "001", "OTRA DEUDA"}, {"3559", "001", "previo"}});
    EXPECT_EQ(registros.at(0).sValor, QStringLiteral("D2"));
    EXPECT_EQ(registros.at(0).sTexto2, QStringLiteral("hipoteca"));
    EXPECT_TRUE(registros.at(0).bIndicador);
    // A debt missing from the list has no code, so the value is emptied and sTexto2 keeps the
    // text.
    EXPECT_EQ(registros.at(1).sValor, QString());
    EXPECT_EQ(registros.at(1).sTexto2, QStringLiteral("OTRA DEUDA"));
    // An empty box leaves its record alone.
    EXPECT_EQ(registros.at(2).sValor, QStringLiteral("previo"));
    EXPECT_FALSE(registros.at(2).bIndicador);
}

TEST_F(RemesaPelvan, TotalesYDatosDeLaDeclaracionSoloEnLaPrimeraCopia)
{
    // No pages are added here, so the occurrence alone decides: "000" keeps its value and later
    // ones are blanked. The same holds for "ABC", a box name that is not a number.
    EXPECT_EQ(Valores({{"2937", "000", "1,00"},
                       {"2937", "001", "1,00"},
                       {"3806", "002", "1,00"},
                       {"184", "000", "NOT"},
                       {"184", "001", "NOT"},
                       {"9999", "000", "01/01/2020"},
                       {"ABC", "000", "x"},
                       {"ABC", "001", "x"}}),
              QStringList({"1,00", "", "", "NOT", "", "01/01/2020", "x", ""}));

    // A private document has no document date.
    doc.SetCasilla(174, 0, QStringLiteral("S"));
    // Uno builds a fresh record for each call, so the two results differ through box 174 alone.
    EXPECT_EQ(Uno("9999", "000", "01/01/2020").sValor, QString());
    doc.SetCasilla(174, 0, QStringLiteral("N"));
    EXPECT_EQ(Uno("9999", "000", "01/01/2020").sValor, QStringLiteral("01/01/2020"));
}

TEST_F(RemesaPelvan, EstaEnListaComparaElTextoExacto)
{
    // Unlike the code lookups above, this comparison respects case. An empty text is not found in
    // an empty list either.
    EXPECT_TRUE(CPelvanDoc::EstaEnLista({"A", "b"}, "b"));
    EXPECT_FALSE(CPelvanDoc::EstaEnLista({"A", "b"}, "a"));
    EXPECT_FALSE(CPelvanDoc::EstaEnLista({}, ""));
}

TEST_F(RemesaPelvan, LosRegistrosDeUnaDeclaracionGuardadaSeRevisanAlPrepararlos)
{
    doc.AnadirPagina("4");
    doc.AnadirPagina("4");
    doc.AnadirPagina("5");
    doc.SetListaProvincias(QStringList{"28"}, QStringList{"MADRID"});
    // Activity 7 on the first two annex-4 pages, activity 8 on the third.
    for (const auto& [nCopia, sActividad] : {std::pair{0, "7"}, std::pair{1, "7"}, std::pair{2, "8"}})
        Casillas("4", nCopia, {{4500, sActividad}, {4518, "28"}});
    Casillas("5", 0, {{2937, "1,00"}});
    Casillas("5", 1, {{2937, "2,00"}});
    // PrepararRegRemesa is given the declaration's code, so the pages are saved before it is
    // called.
    ASSERT_TRUE(doc.SalvarDatos());
    // These rows define the records to prepare: CDREGISTRO has to match the "R1" passed below, and
    // NUMORDEN sets the order of the boxes within one occurrence.
    for (const auto& [nOrden, sCasilla, sEtiqueta] :
         {std::tuple{1, "4500", "NumActividad"}, std::tuple{2, "4518", "Provincia"}, std::tuple{3, "2937", "Total"}})
        bd.Fila("PATIPINFCAS", {"CDMODELO", "CDREGISTRO", "NUMREG", "NUMORDEN", "CDCASILLA", "XMLTAG"},
                {"A65A1", "R1", 1, nOrden, sCasilla, sEtiqueta});

    QList<Registro> registros;
    ASSERT_TRUE(doc.PrepararRegRemesa(QString(), doc.GetCodDeclar(), QStringLiteral("R1"), registros));
    QStringList filas;
    // Each record becomes "occurrence/box=value|description". The single arg call with four values
    // does not expand a "%1" that appears inside one of them.
    for (const Registro& registro : registros)
        filas << QStringLiteral("%1/%2=%3|%4").arg(registro.sCasRec, registro.sCasilla, registro.sValor,
                                                  registro.sTexto2);
    // Records run by occurrence first, then by NUMORDEN. Occurrence 001 is blank throughout:
    // activity 7 is repeated there, and the total "2,00" is not on the first copy. Occurrence 002
    // has no 2937 because annex 5 has two pages, which leaves eight records instead of nine.
    EXPECT_EQ(filas, QStringList({"000/4500=7|", "000/4518=28|MADRID", "000/2937=1,00|", "001/4500=|", "001/4518=|",
                                  "001/2937=|", "002/4500=8|", "002/4518=28|MADRID"}));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
