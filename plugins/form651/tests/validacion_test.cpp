/*
 * Runs the validation of a whole declaration and checks three results together: the findings with
 * their boxes, the values left in the document and the values stored in the database. Tests fill
 * boxes and annex rows, call Validar and pick the findings of one code from the returned list.
 * Validation also corrects: it empties or resets boxes and deletes participants, so a second run
 * on the same document starts from what the first one left. Several tests build on that, and the
 * order of their steps matters. The clock is fixed at 01/07/2021 to keep date checks repeatable.
 */
#include "miltraprueba.h"

#include "form651/miltrap1view.h"

#include "form651/constantesmiltra.h"
#include "foundation/constantes.h"

#include <QWidget>

namespace {

// A saved donation of 15/06/2021, validated without page windows unless a
// test shows its page.
struct Validacion : CMiltraTest
{
    Validacion()
    {
        // Stands in for today in the date checks, so 02/07/2021 is a future date whenever the
        // tests run.
        doc.m_ahora = QDateTime(QDate(2021, 7, 1), QTime(10, 0));
        codigo = NuevaDeclaracion(doc);
    }

    // Changes only the boxes given, all on page 1. Others keep what an earlier case or validation
    // left in them, so a case must list each box it depends on.
    void Casillas(const QList<std::pair<int, QString>>& valores)
    {
        for (const auto& [nCasilla, sValor] : valores)
            doc.SetCasilla(nCasilla, 0, sValor);
    }

    // A true result means that the validation could run, not that the declaration is correct;
    // findings come back only through the list.
    QList<CTesalDoc::stError> Validar()
    {
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(doc.Validar(errores));
        return errores;
    }

    // The findings of one code, by their boxes.
    static QList<int> Hallazgos(const QList<CTesalDoc::stError>& errores, const QString& sCodigo)
    {
        QList<int> casillas;
        for (const CTesalDoc::stError& error : errores)
            if (error.sCodigo == sCodigo)
                casillas << error.nCasilla;
        return casillas;
    }
    // Returns the first match as a pointer into the caller's list, or null. The list must outlive
    // the pointer, so do not pass the result of Validar() directly.
    static const CTesalDoc::stError* Hallazgo(const QList<CTesalDoc::stError>& errores, const QString& sCodigo)
    {
        for (const CTesalDoc::stError& error : errores)
            if (error.sCodigo == sCodigo)
                return &error;
        return nullptr;
    }

    // The value stored for a box of page 1.
    QString Guardada(int nCasilla)
    {
        // Boxes are stored under a code of three digits, so box 1 is looked up as "001". This
        // reads the database, not the document, and so shows whether a correction was saved.
        return Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = ? AND "
                                    "CDCASREC = '000'"),
                     {doc.GetCodDeclar(), QString::asprintf("%03d", nCasilla)});
    }

    // Outlives the document, which takes its page windows out of it.
    QWidget marco;
    CMiltra doc;
    QString codigo;
};

} // namespace

TEST_F(Validacion, ConLaPaginaALaVistaCorrenLasMismasComprobaciones)
{
    // Cases of two groups, data of an earlier donation without accumulation,
    // and a reduction amount without its code.
    Casillas({{303, "S"}, {304, "N"}, {41, "S"}, {42, "N"}, {305, "N"}, {306, "100,00"}, {309, "1.000,00"}});
    doc.InicializarPaginas(&marco);
    ASSERT_EQ(doc.GetNumPaginaAct(), 0);
    auto* pPagina = static_cast<CMiltraP1View*>(doc.GetPagina(0).pVista);
    // Shown, the page resets an amount without its reduction: typed again.
    pPagina->FijarTexto(309, QStringLiteral("1.000,00"));
    // Saved before any validation, because validating rewrites the stored boxes. The second
    // document must load the same faulty data that the page holds.
    ASSERT_TRUE(doc.SalvarDatos());

    // What the page stored, read again without page windows.
    QList<CTesalDoc::stError> sinPagina;
    {
        CMiltra sinVentanas;
        // Both documents need the same clock, or their date findings could differ.
        sinVentanas.m_ahora = doc.m_ahora;
        ASSERT_TRUE(sinVentanas.CargarDatos(codigo, true, false));
        // -1 confirms that no page is open, so this run really takes the path without windows.
        ASSERT_EQ(sinVentanas.GetNumPaginaAct(), -1);
        ASSERT_TRUE(sinVentanas.Validar(sinPagina));
    }

    const QList<CTesalDoc::stError> errores = Validar();
    // Box 0 is used for findings that concern a combination of boxes rather than a single one.
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100026), QList<int>{0});
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100036), QList<int>{0});
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A200050), QList<int>{0});
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100001), QList<int>{1});
    // What a check reset is what the page shows and what is stored.
    for (int nCasilla : {303, 304, 41, 42, 305}) {
        EXPECT_EQ(doc.GetCasilla(nCasilla, 0), QStringLiteral("N")) << nCasilla;
        EXPECT_EQ(Guardada(nCasilla), QStringLiteral("N")) << nCasilla;
        // Document, database and check box are compared separately, since a correction could reach
        // one and miss another.
        EXPECT_FALSE(pPagina->Marcada(nCasilla)) << nCasilla;
    }
    EXPECT_EQ(Guardada(306), QString());
    EXPECT_EQ(pPagina->Texto(306), QString());

    // The same findings as without the page.
    const auto resumen = [](const QList<CTesalDoc::stError>& lista) {
        QStringList hallazgos;
        for (const CTesalDoc::stError& error : lista)
            hallazgos << QStringLiteral("%1@%2").arg(error.sCodigo).arg(error.nCasilla);
        // Sorted because only the set of findings has to agree, not the order in which the two
        // runs raise them.
        hallazgos.sort();
        return hallazgos;
    };
    EXPECT_EQ(resumen(errores), resumen(sinPagina));

    // Texts and types come from the error table.
    const CTesalDoc::stError* pCaso = Hallazgo(errores, CONST_ERR_651A100026);
    ASSERT_TRUE(pCaso);
    EXPECT_EQ(pCaso->sTexto, QStringLiteral("Ha marcado casos de liquidación que no se pueden dar juntos."));
    EXPECT_EQ(pCaso->sTipo, QStringLiteral("1"));
}

TEST_F(Validacion, ElDonanteConElNifDelSujetoPasivoSeBorra)
{
    Interviniente("000000001", codigo, CONST_ROL_SUJETO_PASIVO, "11111111H", "RUIZ#PEREZ#ANA");
    Interviniente("000000002", codigo, CONST_ROL_DONANTE, "11111111H", "RUIZ#PEREZ#ANA");
    Interviniente("000000003", codigo, CONST_ROL_PRESENTADOR, "33333333P", "GESTORIA SL##");
    // Boxes 1 and 19 carry the same NIF as the two participant rows, so the clash exists both on
    // the page and in PAINTERVIN.
    Casillas({{1, "11111111H"}, {19, "11111111H"}, {20, "RUIZ PEREZ ANA"}});
    const QList<CTesalDoc::stError> errores = Validar();
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A200045), QList<int>{1});
    // The donor is the one removed: the row goes from the table and box 19 is emptied, while the
    // taxpayer keeps box 1. The two rows left are the taxpayer and the presenter.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = ?", {codigo, CONST_ROL_DONANTE}),
              QStringLiteral("0"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PAINTERVIN WHERE CDDECLAR = ?", {codigo}), QStringLiteral("2"));
    EXPECT_EQ(doc.GetCasilla(1, 0), QStringLiteral("11111111H"));
    EXPECT_EQ(doc.GetCasilla(19, 0), QString());
    // The test never filled box 67; the presenter's NIF reaches it from the participant row.
    EXPECT_EQ(doc.GetCasilla(67, 0), QStringLiteral("33333333P"));
    EXPECT_EQ(Guardada(1), QStringLiteral("11111111H"));
}

TEST_F(Validacion, TipoDeDocumentoYNotario)
{
    // Neither box says "N": no mandatory finding, but both count as marked.
    Casillas({{288, ""}, {289, ""}});
    QList<CTesalDoc::stError> errores = Validar();
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100012).isEmpty());
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100024), QList<int>{0});
    // The blanks become an explicit "N", in the document and in the database.
    EXPECT_EQ(doc.GetCasilla(288, 0), QStringLiteral("N"));
    EXPECT_EQ(Guardada(289), QStringLiteral("N"));

    // A private document keeps no notary data.
    Casillas({{288, "S"}, {289, "N"}, {416, "N01"}, {300, "GARCIA"}, {422, "LUIS"}, {302, "12"}, {301, "2021"},
              {417, "N"}});
    errores = Validar();
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100025), QList<int>{0});
    // The whole set of notary boxes is emptied, including 417, which held a plain "N".
    for (int nCasilla : {300, 416, 302, 422, 301, 417})
        EXPECT_EQ(doc.GetCasilla(nCasilla, 0), QString()) << nCasilla;

    // A public one of a known notary without the protocol year.
    Concepto("NOT", "", "N01", "GARCIA LOPEZ#LUIS");
    // N01 now exists as a notary with the same surnames and name as boxes 300 and 422, so the
    // missing year in 301 is the fault under test.
    Casillas({{288, "N"}, {289, "S"}, {416, "N01"}, {300, "GARCIA LOPEZ"}, {422, "LUIS"}, {302, "12"}, {301, ""},
              {417, "S"}});
    errores = Validar();
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100043).isEmpty());
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100044), QList<int>{0});
    // The finding comes with a repair: the year is filled in and stored, and box 417 goes from "S"
    // back to "N".
    EXPECT_EQ(doc.GetCasilla(301, 0), QStringLiteral("2021"));
    EXPECT_EQ(doc.GetCasilla(417, 0), QStringLiteral("N"));
    EXPECT_EQ(Guardada(301), QStringLiteral("2021"));

    // An unknown code is a warning and goes.
    doc.SetCasilla(416, 0, "N99");
    errores = Validar();
    ASSERT_EQ(Hallazgos(errores, CONST_ERR_651A100043), QList<int>{0});
    // Type "0" marks a warning, against the "1" of the errors elsewhere. The assertion before it
    // also guards the pointer, which is null when the code is missing.
    EXPECT_EQ(Hallazgo(errores, CONST_ERR_651A100043)->sTipo, QStringLiteral("0"));
    EXPECT_EQ(doc.GetCasilla(416, 0), QString());
    // Box 301 still holds the 2021 written by the previous run, so the year is not reported again.
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100044).isEmpty());
}

TEST_F(Validacion, FechasYDonacionAnterior)
{
    struct Caso
    {
        const char* s96;
        const char* s42;
        const char* s307;
        const char* s293;
        QList<int> a018, a019, a023;
    };
    // The first two rows surround today: the 1st of July passes and the 2nd does not. "199" is not
    // a full year and is reported twice. The last two compare 307 with 293: 2006 is later than
    // 2005 and fails, while equal years pass.
    const Caso casos[] = {
        {"02/07/2021", "N", "", "2021", {96}, {}, {}},
        {"01/07/2021", "N", "", "2021", {}, {}, {}},
        {"01/07/2021", "S", "199", "2021", {}, {307, 307}, {}},
        {"01/07/2021", "N", "2006", "2005", {}, {}, {307}},
        {"01/07/2021", "N", "2005", "2005", {}, {}, {}},
    };
    for (const Caso& caso : casos) {
        Casillas({{96, caso.s96}, {42, caso.s42}, {307, caso.s307}, {293, caso.s293}});
        const QList<CTesalDoc::stError> errores = Validar();
        EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100018), caso.a018) << caso.s96 << caso.s307;
        EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100019), caso.a019) << caso.s307;
        EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100023), caso.a023) << caso.s307;
    }
    // A signature before the donation is the framework's finding at box 35.
    Casillas({{96, "14/06/2021"}});
    // The donation is of 15/06/2021, so the day before is the nearest date that fails. The finding
    // names box 35, not the signature's box 96.
    EXPECT_EQ(Hallazgos(Validar(), CONST_ERR_0000000009), QList<int>{35});

    // Exactly three years still accumulate; one day more does not, and an empty date counts as not
    // accumulable.
    EXPECT_TRUE(doc.ValidarFechaDonacionesAcumulables("15/06/2018", "15/06/2021"));
    EXPECT_FALSE(doc.ValidarFechaDonacionesAcumulables("14/06/2018", "15/06/2021"));
    EXPECT_FALSE(doc.ValidarFechaDonacionesAcumulables("", "15/06/2021"));
}

TEST_F(Validacion, DineroEnMetalicoFueraDeLaRegion)
{
    // The row is marked as cash by CDMETAL "S" and stays the same throughout; only box 3 varies,
    // and an empty value is reported just like "08".
    Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DEVAREAL", 1000.0}, {"CDMETAL", "S"}});
    for (const auto& [s3, aEsperadas] : QList<std::pair<QString, QList<int>>>{{"28", {}}, {"", {47}}, {"08", {47}}}) {
        doc.SetCasilla(3, 0, s3);
        EXPECT_EQ(Hallazgos(Validar(), CONST_ERR_651A100020), aEsperadas) << s3.toStdString();
    }
}

// ---- Reduction ----------------------------------------------------------------------------------

namespace {

// Reduction "07" in force with a maximum of 3.000,00 and its pair "T07".
struct ValidacionReduccion : Validacion
{
    ValidacionReduccion()
    {
        // The two concepts describe "07" differently. The cases below show that box 602 has to
        // match "Por otra causa", the text of the second one, whose "T07" is also the code named
        // in most messages.
        Concepto("RED651", "651", "07", "Otra reducción");
        Concepto("XML-TR-RED", "651A2", "07", "Por otra causa", "T07");
        Tarifas({{"651A2", "07", "IMPORTE", {}, {}, 3000.0, 50.0}});
    }
    // Sets the three reduction boxes together, so no case inherits a code or an amount, and keeps
    // the findings in the member list. The donation date in box 35 has to be set before the call.
    void Reduccion(const char* s601, const char* s602, const char* s309)
    {
        Casillas({{601, s601}, {602, s602}, {309, s309}});
        errores = Validar();
    }
    QList<CTesalDoc::stError> errores;
};

} // namespace

TEST_F(ValidacionReduccion, CadaHallazgoLlevaSuTextoConSusValores)
{
    struct Caso
    {
        const char* s35;
        const char* s601;
        const char* s602;
        const char* s309;
        QString sCodigo; // empty: no reduction finding
        int nCasilla;
        const char* sTexto;
    };
    // The limit of 3.000,00 is inclusive: 5.000,00 exceeds it and 3.000,00 passes. An amount of
    // 0,00 is no finding without a code, but is one with it. Code "08" does not exist, so its
    // message has blanks where the code and description would be. In 1985 the reduction exists but
    // has no tariff in force.
    const Caso casos[] = {
        {"15/06/2021", "", "", "1.000,00", CONST_ERR_651A200050, 0,
         "Ha indicado un importe de reducción (1.000,00) sin código de reducción."},
        {"15/06/2021", "", "", "0,00", {}, 0, ""},
        {"15/06/2021", "07", "Por otra causa", "5.000,00", CONST_ERR_651A200046, 0,
         "La reducción declarada (5.000,00) por T07 - Por otra causa supera el importe aplicable de 3.000,00."},
        {"15/06/2021", "07", "Por otra causa", "3.000,00", {}, 0, ""},
        {"15/06/2021", "07", "Por otra causa", "0,00", CONST_ERR_651A200051, 309,
         "Ha indicado un código de reducción sin importe (casilla 309)."},
        {"15/06/2021", "07", "Otra descripción", "100,00", CONST_ERR_651A200048, 0,
         "La reducción 07 - Por otra causa no es válida: su código no existe o su descripción no coincide."},
        {"15/06/2021", "08", "", "100,00", CONST_ERR_651A200048, 0,
         "La reducción  -  no es válida: su código no existe o su descripción no coincide."},
        {"15/06/1985", "07", "Por otra causa", "100,00", CONST_ERR_651A200047, 0,
         "La reducción T07 - Por otra causa no está en vigor a fecha 15/06/1985."},
    };
    for (const Caso& caso : casos) {
        doc.SetCasilla(35, 0, caso.s35);
        Reduccion(caso.s601, caso.s602, caso.s309);
        QList<CTesalDoc::stError> reducciones;
        // Codes of equal length compare as text in numeric order, so this keeps the reduction
        // findings from 46 to 51 and drops the others that an incomplete declaration raises.
        for (const CTesalDoc::stError& error : std::as_const(errores))
            if (error.sCodigo >= CONST_ERR_651A200046 && error.sCodigo <= CONST_ERR_651A200051)
                reducciones << error;
        if (caso.sCodigo.isEmpty()) {
            EXPECT_TRUE(reducciones.isEmpty()) << caso.s601 << " " << caso.s309;
            continue;
        }
        // Stops the test on a wrong count, since first() below needs an element.
        ASSERT_EQ(reducciones.size(), 1) << caso.s601 << " " << caso.s309;
        EXPECT_EQ(reducciones.first().sCodigo, caso.sCodigo);
        EXPECT_EQ(reducciones.first().nCasilla, caso.nCasilla);
        EXPECT_EQ(reducciones.first().sTexto, QString::fromUtf8(caso.sTexto));
        EXPECT_EQ(reducciones.first().sTipo, QStringLiteral("1"));
    }
}

// ---- Liquidation ----------------------------------------------------------------------------------

TEST_F(Validacion, BaseLiquidableTeorica)
{
    // Only a shortfall is reported: with 10.000,00 in box 52 and nothing accumulated, a cent less
    // in box 56 fails, while a cent more passes.
    for (const auto& [s56, bHallazgo] : QList<std::pair<QString, bool>>{{"9.999,99", true}, {"10.000,01", false}}) {
        Casillas({{52, "10.000,00"}, {306, ""}, {56, s56}});
        EXPECT_EQ(Hallazgos(Validar(), CONST_ERR_651A100010), bHallazgo ? QList<int>{56} : QList<int>{})
            << s56.toStdString();
    }
}

TEST_F(Validacion, TipoMedioTruncadoYNuncaDivididoPorCero)
{
    Tarifas({{"650A1", "SYD", "ESCALA", -0.01, 7993.45, 0.0, 7.65}});
    struct Caso
    {
        const char* s56;
        const char* s59;
        const char* s60;
        bool b039;
    };
    // 123,48 over 1.000,00 is 12,348 %, which is cut to 12,34; the rounded 12,35 is wrong. 50,00
    // over 1.000,00 is 5 %, so the scale's 7,65 takes its place.
    const Caso casos[] = {
        {"1.000,00", "123,48", "12,34", false},
        {"1.000,00", "123,48", "12,35", true},
        // Below the scale's lowest rate.
        {"1.000,00", "50,00", "7,65", false},
        // No base to divide by: the lowest rate.
        {"", "50,00", "7,65", false},
        {"0,00", "50,00", "0,00", true},
    };
    for (const Caso& caso : casos) {
        Casillas({{303, "N"}, {304, "N"}, {41, "S"}, {42, "N"}, {305, "N"}, {56, caso.s56}, {59, caso.s59},
                  {55, caso.s59}, {60, caso.s60}});
        const QList<CTesalDoc::stError> errores = Validar();
        EXPECT_EQ(!Hallazgos(errores, CONST_ERR_651A100039).isEmpty(), caso.b039) << caso.s56 << " " << caso.s60;
        // A wrong rate is emptied and a right one stays, so the box is empty exactly when the
        // finding was raised.
        EXPECT_EQ(doc.GetCasilla(60, 0).isEmpty(), caso.b039) << caso.s60;
    }
}

TEST_F(Validacion, CuotaAjustadaEImporteAIngresarNoBajanDeCero)
{
    // A deduction of 150,00 from 100,00 would leave -50,00; the expected figure is 0,00, and the
    // amount to pay is zero as well.
    Casillas({{303, "S"}, {55, "100,00"}, {62, "100,00"}, {63, "150,00"}, {310, ""}, {311, ""}, {64, "0,00"},
              {66, "0,00"}});
    QList<CTesalDoc::stError> errores = Validar();
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100040).isEmpty());
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100041).isEmpty());

    // Now 100,00 less 50,00 leaves 50,00, so the -50,00 typed in box 64 is wrong. Both 64 and 66
    // are reported and emptied.
    Casillas({{63, "50,00"}, {64, "-50,00"}, {66, "30,00"}, {310, "10,00"}});
    errores = Validar();
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100041), (QList<int>{0, 0}));
    EXPECT_EQ(doc.GetCasilla(64, 0), QString());
    EXPECT_EQ(doc.GetCasilla(66, 0), QString());
    EXPECT_NE(Guardada(64), QStringLiteral("-50,00"));
}

TEST_F(Validacion, CoeficienteConCuatroDecimales)
{
    Tarifas({{"650A1", "GR1", "RANGO", 1, 1, {}, 1.2}});
    // "1,20" has the same value as "1,2000" and still fails: the coefficient must be written with
    // four decimals. The tax in box 55 is right in both cases, 1.000,00 x 1,2, and is not
    // reported.
    for (const auto& [s54, bHallazgo] : QList<std::pair<QString, bool>>{{"1,2000", false}, {"1,20", true}}) {
        Casillas({{1, "11111111H"}, {17, "I"}, {18, "tramo1"}, {54, s54}, {53, "1.000,00"}, {55, "1.200,00"}});
        const QList<CTesalDoc::stError> errores = Validar();
        EXPECT_EQ(!Hallazgos(errores, CONST_ERR_651A100033).isEmpty(), bHallazgo) << s54.toStdString();
        EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100035).isEmpty()) << s54.toStdString();
    }
}

TEST_F(Validacion, UnaBaseFueraDeLaEscalaComparaCeros)
{
    Tarifas({{"650A1", "SYD", "ESCALA", -0.01, 7993.45, 0.0, 7.65}});
    // The only band ends at 7.993,45, so nothing applies to 9.000,00. Start, quota and rate are
    // expected as zero, and the rest in box 99 is then the whole base.
    Casillas({{303, "S"}, {415, "9.000,00"}, {97, "0,00"}, {87, "0,00"}, {88, "0,00"}, {99, "9.000,00"},
              {89, "0,00"}, {53, "0,00"}});
    EXPECT_TRUE(Hallazgos(Validar(), CONST_ERR_651A100032).isEmpty());

    // 7,65 % of 1.000,00 is 76,50, which box 89 has right; adding the quota of zero gives 76,50
    // again, so 76,51 is a cent too much. Only the sum is emptied.
    Casillas({{415, "1.000,00"}, {97, "0,00"}, {87, "0,00"}, {88, "7,65"}, {99, "1.000,00"}, {89, "76,50"},
              {53, "76,51"}});
    const QList<CTesalDoc::stError> errores = Validar();
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100032), QList<int>{0});
    EXPECT_EQ(doc.GetCasilla(53, 0), QString());
    EXPECT_EQ(doc.GetCasilla(89, 0), QStringLiteral("76,50"));
}

TEST_F(Validacion, DeudasPorEncimaDeLosBienesDejanLasBasesEnCero)
{
    Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DEVAREAL", 100000.0}, {"CDMETAL", "N"}});
    Fila("FUBIECARG", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DESCRIPC", "Hipoteca"}, {"IMPORTE", 120000.0}});
    // Goods of 100.000,00 less debts of 120.000,00 would give -20.000,00, but the base and the net
    // base are expected as 0,00. Both totals match the annex rows, so nothing is reported.
    Casillas({{303, "S"}, {305, "N"}, {47, "100.000,00"}, {48, "120.000,00"}, {50, "0,00"}, {309, "0,00"},
              {52, "0,00"}});
    QList<CTesalDoc::stError> errores = Validar();
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100028).isEmpty());
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100029).isEmpty());
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100030).isEmpty());
    EXPECT_EQ(doc.GetCasilla(47, 0), QStringLiteral("100.000,00"));

    // A negative base is miscalculated: the base boxes go, and the net base
    // is then found wrong against the emptied base.
    Casillas({{50, "-20.000,00"}});
    errores = Validar();
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100030), (QList<int>{0, 0}));
    for (int nCasilla : {47, 48, 50, 52, 309})
        EXPECT_EQ(doc.GetCasilla(nCasilla, 0), QString()) << nCasilla;
}

TEST_F(Validacion, LosTotalesQueNoCasanConLosAnexosSeRechazan)
{
    // Charges of -100,00 kept from an earlier liquidation, without debts.
    Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DEVAREAL", 1000.0}, {"CDMETAL", "N"}});
    // The boxes agree with each other, since 1.000,00 less -100,00 is 1.100,00. Only the
    // comparison with the annexes, which hold no debts, can find the fault.
    Casillas({{303, "S"}, {305, "N"}, {47, "1.000,00"}, {48, "-100,00"}, {50, "1.100,00"}, {309, ""},
              {52, "1.100,00"}});
    const QList<CTesalDoc::stError> errores = Validar();
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100028).isEmpty());
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100029), QList<int>{0});
    // Then the bases, found against the boxes the charges emptied.
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100030), (QList<int>{0, 0}));
    for (int nCasilla : {48, 50, 52}) {
        EXPECT_EQ(doc.GetCasilla(nCasilla, 0), QString()) << nCasilla;
        EXPECT_EQ(Guardada(nCasilla), QString()) << nCasilla;
    }
    const CTesalDoc::stError* pCargas = Hallazgo(errores, CONST_ERR_651A100029);
    ASSERT_TRUE(pCargas);
    EXPECT_EQ(pCargas->sTipo, QStringLiteral("1"));
}

TEST_F(Validacion, UnImporteDeMasCifrasDeLasQueCabenSeDiceEnSuCasilla)
{
    // Goods worth 99.999.999.999,99: 13 figures, where the boxes take 12.
    Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DEVAREAL", 99999999999.99}, {"CDMETAL", "N"}});
    const QString sLargo = QStringLiteral("99.999.999.999,99");
    // The three long boxes agree with the goods and with one another, so their length is the only
    // thing wrong with them.
    Casillas({{303, "S"}, {305, "N"}, {47, sLargo}, {48, "0,00"}, {50, sLargo}, {309, ""}, {52, sLargo}});
    const QList<CTesalDoc::stError> errores = Validar();
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A200055), (QList<int>{47, 50, 52}));
    // The value is there: not missing, and as the goods add up.
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100007).isEmpty());
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100028).isEmpty());
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100030).isEmpty());
    // Unlike a miscalculated total, the long amount is left in place, so the user can see which
    // figure to revise.
    EXPECT_EQ(Guardada(47), sLargo);
    const CTesalDoc::stError* pLargo = Hallazgo(errores, CONST_ERR_651A200055);
    ASSERT_TRUE(pLargo);
    EXPECT_EQ(pLargo->sTexto,
              QStringLiteral("El importe de la casilla 47 (99.999.999.999,99) tiene más cifras de las 12 que "
                             "admite la casilla, con 2 decimales, así que la autoliquidación no se puede "
                             "presentar con él. Revise los importes de la declaración."));
    EXPECT_EQ(pLargo->sTipo, QStringLiteral("1"));

    // Twelve figures fit.
    Sql(QStringLiteral("UPDATE FUBIEOTR SET DEVAREAL = 9999999999.99 WHERE CDDECLAR = ?"), {codigo});
    const QString sCabe = QStringLiteral("9.999.999.999,99");
    Casillas({{47, sCabe}, {50, sCabe}, {52, sCabe}});
    EXPECT_TRUE(Hallazgos(Validar(), CONST_ERR_651A200055).isEmpty());
}

TEST_F(Validacion, LasFechasVaciasOImposiblesSeDicenEnSuCasilla)
{
    struct Caso
    {
        const char* s35;
        const char* s96;
        QList<int> a056, a057, a058, a059;
    };
    // 2023 is not a leap year and June has 30 days, so those dates do not exist. Empty and
    // impossible dates have separate codes for each box, and the fifth row shows that both boxes
    // are reported in one run.
    const Caso casos[] = {
        {"29/02/2023", "01/07/2021", {}, {35}, {}, {}},
        {"", "01/07/2021", {35}, {}, {}, {}},
        {"15/06/2021", "", {}, {}, {96}, {}},
        {"15/06/2021", "31/06/2021", {}, {}, {}, {96}},
        {"31/06/2021", "31/06/2021", {}, {35}, {}, {96}},
        {"15/06/2021", "01/07/2021", {}, {}, {}, {}},
    };
    for (const Caso& caso : casos) {
        Casillas({{35, caso.s35}, {96, caso.s96}});
        const QList<CTesalDoc::stError> errores = Validar();
        EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A200056), caso.a056) << caso.s35 << " " << caso.s96;
        EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A200057), caso.a057) << caso.s35 << " " << caso.s96;
        EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A200058), caso.a058) << caso.s35 << " " << caso.s96;
        EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A200059), caso.a059) << caso.s35 << " " << caso.s96;
        // Nothing else about the dates, nor what needs the tariffs at the
        // donation date.
        for (const QString& sOtro : {CONST_ERR_0000000003, CONST_ERR_0000000004, CONST_ERR_0000000005,
                                     CONST_ERR_0000000009, CONST_ERR_651A100018})
            EXPECT_TRUE(Hallazgos(errores, sOtro).isEmpty())
                << sOtro.toStdString() << " " << caso.s35 << " " << caso.s96;
        // The dates stay as they were given.
        EXPECT_EQ(doc.GetCasilla(35, 0), QString::fromLatin1(caso.s35));
        EXPECT_EQ(doc.GetCasilla(96, 0), QString::fromLatin1(caso.s96));
    }
    // Sets the faulty date again, as the loop ended on a pair of valid dates.
    Casillas({{35, "29/02/2023"}, {96, "01/07/2021"}});
    const QList<CTesalDoc::stError> errores = Validar();
    const CTesalDoc::stError* pFecha = Hallazgo(errores, CONST_ERR_651A200057);
    ASSERT_TRUE(pFecha);
    EXPECT_EQ(pFecha->sTexto,
              QStringLiteral("La fecha de la donación (casilla 35) no es una fecha válida (29/02/2023)."));
    EXPECT_EQ(pFecha->sTipo, QStringLiteral("1"));
}

TEST_F(Validacion, ConsolidacionSoloConLaCasillaMarcada)
{
    // Consolidation with an average rate: the scale boxes go, and the base
    // of the scale is then found empty.
    Casillas({{303, "N"}, {304, "N"}, {41, "N"}, {42, "N"}, {305, "S"}, {60, "15,00"}, {415, "20.000,00"},
              {97, "1,00"}, {47, "100,00"}});
    QList<CTesalDoc::stError> errores = Validar();
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100042), QList<int>{0});
    // Being empty, the base of the scale is reported only as missing data, not also as a wrong
    // calculation.
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100031).isEmpty());
    EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100027), QList<int>{0});
    for (int nCasilla : {415, 97, 47})
        EXPECT_EQ(doc.GetCasilla(nCasilla, 0), QString()) << nCasilla;

    // An imported declaration without box 305 keeps its bases.
    Fila("FUBIEOTR", {{"CDDECLAR", codigo}, {"NUMORDEN", 1}, {"DEVAREAL", 100.0}, {"CDMETAL", "N"}});
    // Only "S" counts as consolidation; a blank does not, although box 60 was given a rate
    // earlier. The bases have to be typed again because the first run emptied them.
    Casillas({{305, ""}, {47, "100,00"}, {48, "0,00"}, {50, "100,00"}, {309, ""}, {52, "100,00"}});
    errores = Validar();
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100027).isEmpty());
    EXPECT_TRUE(Hallazgos(errores, CONST_ERR_651A100030).isEmpty());
    EXPECT_EQ(doc.GetCasilla(50, 0), QStringLiteral("100,00"));
}

TEST_F(Validacion, LaFirmaDelAnexoNoAntesDeLaDonacion)
{
    // The annex has to exist before its boxes are set; its signature boxes are addressed with
    // index 2 instead of the 0 of page 1.
    ASSERT_TRUE(doc.CrearAnexo());
    struct Caso
    {
        const char* sDia;
        const char* sMes;
        const char* sAnio;
        QList<int> a011;
    };
    // The month must be a capitalised Spanish name. "junio" is not recognised, so even the 14th, a
    // day before the donation, gives no date and no finding, just like the 31st of June. The
    // finding goes to box 35.
    const Caso casos[] = {
        {"15", "JUNIO", "2021", {}},
        {"14", "JUNIO", "2021", {35}},
        // No date: nothing to compare.
        {"31", "JUNIO", "2021", {}},
        {"14", "junio", "2021", {}},
    };
    for (const Caso& caso : casos) {
        doc.SetCasilla(101, 2, caso.sDia);
        doc.SetCasilla(102, 2, caso.sMes);
        doc.SetCasilla(103, 2, caso.sAnio);
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(doc.ValidarFechaPresentacionAnexo(errores));
        EXPECT_EQ(Hallazgos(errores, CONST_ERR_651A100011), caso.a011) << caso.sDia << caso.sMes;
    }
}

TEST_F(Validacion, UnaBaseNuevaTomaLasFechasDeSuPeriodoDeVigencia)
{
    // Returns the code of the first finding, or an empty text when the date is accepted. Inside
    // this test the name hides the fixture's declaration code.
    const auto codigo = [this](const QString& sFecha) {
        doc.SetCasilla(35, 0, sFecha);
        QList<CTesalDoc::stError> errores;
        doc.ValidarFechaDevengo(errores);
        return errores.isEmpty() ? QString() : errores.first().sCodigo;
    };
    // A donation of today, while today lies in the period the database
    // ships: from 1 January 2008 to 31 December 2027.
    doc.m_ahora = QDateTime();
    // The check is skipped once the shipped period has ended, as today's date would then rightly
    // be rejected.
    if (QDate::currentDate() <= QDate(2027, 12, 31)) {
        EXPECT_EQ(codigo(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))), QString());
    }

    // Both ends, seen from 2030 so that no date is after today.
    doc.m_ahora = QDateTime(QDate(2030, 1, 1), QTime(10, 0));
    const std::pair<const char*, const char*> casos[] = {{"31/12/2007", "0000000004"},
                                                         {"01/01/2008", ""},
                                                         {"31/12/2027", ""},
                                                         {"01/01/2028", "0000000003"}};
    // The limits are inclusive at both ends. Code 0000000004 means before the period and
    // 0000000003 after it.
    for (const auto& [sFecha, sCodigo] : casos)
        EXPECT_EQ(codigo(QString::fromLatin1(sFecha)), QString::fromLatin1(sCodigo)) << sFecha;
    // The other forms that check their accrual date cover the same years.
    for (const char* sModelo : {"601", "620", "A65"})
        EXPECT_EQ(doc.ValidarFechaDevengo(QString::fromLatin1(sModelo), QStringLiteral("01"), QStringLiteral("01"),
                                          QStringLiteral("2008"), QString()),
                  QString())
            << sModelo;
}
