/*
 * Exercises the validation of a declaration, its participants and its dates, and the rules of the
 * tax model, against a test database. Validacion holds a document whose clock the test sets; a
 * test first writes parameters and rows, then calls the document, which reads them from the
 * tables. The date checks answer with an empty string or an error code, while other checks append
 * findings to a list whose texts and severity can be filled in afterwards. Presentador adds a
 * source row to copy a presenter from, and Modelo works on a CModeloDoc instead of the form. Tests
 * that break a table do so near their end, since it stays broken for the rest of the test.
 */
#include "formaprueba.h"

#include "database/dao/daoexception.h"
#include "database/intervset.h"
#include "document/modelodoc.h"
#include "foundation/constantes.h"
#include "foundation/ficheroini.h"
#include "foundation/textos.h"

namespace {

// The document checks run against a clock the test sets.
class CFormaReloj : public CFormaPrueba
{
public:
    using CTesalDoc::Validar_Establecimientos_Errores_2012;
    using CTesalDoc::Validar_Intervinientes_Errores_2012;
    using CTesalDoc::ValidarFecha;

    // Replaces the document's clock, so that "today", "tomorrow" and the limits counted back from
    // today do not depend on the day the tests run.
    QDateTime Ahora() const override { return m_ahora; }
    void FijarHoy(int anio, int mes, int dia) { m_ahora = QDateTime(QDate(anio, mes, dia), QTime(10, 30)); }
    void FijarCodDeclar(const QString& codigo) { SetCodDeclar(codigo); }

    // A test that does not call FijarHoy runs on 13/12/2026 at 10:30; FijarHoy changes the date
    // and keeps that hour.
    QDateTime m_ahora = QDateTime(QDate(2026, 12, 13), QTime(10, 30));
};

// Opens SetCodModelo to the tests, so a model can be set without going through SetModeloVersion,
// which may refuse it.
class CModeloPrueba : public CModeloDoc
{
public:
    // The first three characters are the model and the rest its version: "600A1" becomes "600" and
    // "A1".
    void FijarModelo(const QString& sCodModelo) { SetCodModelo(sCodModelo.left(3), sCodModelo.mid(3)); }
};

// Each test gets a new fixture, so parameters, rows and the clock set in one test do not reach the
// next.
struct Validacion : EntornoDoc
{
    void Parametro(const QString& clave, const QString& valor)
    {
        // Replacing lets one test set the same parameter twice, as the accrual tests do when they
        // move the validity end halfway through.
        db().Execute(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"), {clave, valor});
    }
    void Participante(const QString& codigo, const QString& decl, const QString& rol, const QString& nombre,
                      const QString& nif, const QString& numero = QString(), const QString& titulo = QString())
    {
        // The name goes in as one string with its parts separated by '#', first surname, second
        // surname and given name: "GARCIA#LOPEZ#JUAN".
        db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENOMBRE, DENIF, DENUMERO, "
                                    "CDTITSUC) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {codigo, decl, rol, nombre, nif, numero, titulo});
    }

    CFormaReloj doc;
};

// ---- Dates --------------------------------------------------------------------------------------

TEST_F(Validacion, FechasDeTresPartes)
{
    // The years run from 1800 to 2100, both included, and the month must be the upper-case Spanish
    // name, so "Enero" fails. Leap years follow the Gregorian rule: 2000 divides by 400 and has a
    // 29 February, 1900 divides by 100 only and has none.
    const struct
    {
        int dia;
        const char* mes;
        int anio;
        bool valida;
    } casos[] = {
        {29, "FEBRERO", 2000, true},   {29, "FEBRERO", 1900, false}, {29, "FEBRERO", 2024, true},
        {29, "FEBRERO", 2023, false},  {28, "FEBRERO", 2023, true},  {31, "ABRIL", 2010, false},
        {30, "ABRIL", 2010, true},     {31, "DICIEMBRE", 2100, true}, {1, "ENERO", 2101, false},
        {1, "ENERO", 1800, true},      {31, "DICIEMBRE", 1799, false}, {1, "Enero", 2010, false},
        {0, "ENERO", 2010, false},     {32, "ENERO", 2010, false},   {1, "", 2010, false},
        {31, "SEPTIEMBRE", 2010, false}, {31, "AGOSTO", 2010, true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(doc.ValidarFecha(c.dia, QString::fromUtf8(c.mes), c.anio), c.valida)
            << c.dia << ' ' << c.mes << ' ' << c.anio;

    EXPECT_TRUE(doc.ValidarFechaString("29", "02", "2024"));
    EXPECT_FALSE(doc.ValidarFechaString("1", "1", "2024")); // a one-digit month is no month
    EXPECT_FALSE(doc.ValidarFechaString("30", "02", "2024"));
    // A range of a single day is valid; a start after the end is not, nor is a range whose start
    // is a null date.
    EXPECT_TRUE(CTesalDoc::ValidarRangoFechas(Str2Time("01/01/2020"), Str2Time("01/01/2020")));
    EXPECT_FALSE(CTesalDoc::ValidarRangoFechas(Str2Time("02/01/2020"), Str2Time("01/01/2020")));
    EXPECT_FALSE(CTesalDoc::ValidarRangoFechas(QDateTime(), Str2Time("01/01/2020")));
}

// An accrual date must lie after the start of the span, not after its end and not after today. The
// start is the validity end less the years set for the model. The code returned depends on the
// rule broken and on the mode, so a form can show a different text in mode "S".
TEST_F(Validacion, FechaDeDevengoEnElPeriodoDelPrograma)
{
    Parametro(CONST_MMFINPVIG, "31/12/2026");
    Parametro(CONST_MMPVIG + "651", "4"); // span from 31/12/2022 (excluded) to 31/12/2026
    doc.FijarHoy(2026, 12, 13);
    const struct
    {
        // The expected code for each date: 2 for a day still to come, 4 for one at or before the
        // start, 5 for a missing part. Mode "S" gives 14 instead of 4 for a date outside the span.
        const char *dia, *mes, *anio, *modo, *codigo;
    } casos[] = {
        {"31", "12", "2022", "", "0000000004"}, // the start itself fails
        {"1", "1", "2023", "", ""},
        {"13", "12", "2026", "", ""},           // today
        {"14", "12", "2026", "", "0000000002"}, // tomorrow
        {"14", "12", "2026", "S", "0000000002"},
        {"31", "12", "2022", "S", "0000000014"},
        {"31", "2", "2025", "", "0000000004"},  // impossible: the earliest date
        {"31", "2", "2025", "S", "0000000014"},
        {"", "12", "2025", "", "0000000005"},
        {"1", "", "2025", "", "0000000005"},
        {"1", "12", "", "S", "0000000005"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(doc.ValidarFechaDevengo("651", c.dia, c.mes, c.anio, c.modo), c.codigo)
            << c.dia << '/' << c.mes << '/' << c.anio << " modo " << c.modo;

    // Past the validity end, with today later still.
    doc.FijarHoy(2027, 2, 1);
    // The validity end itself still counts: 31/12/2026 passes and the next day fails, with code 3
    // in the plain mode and 14 in mode "S".
    EXPECT_EQ(doc.ValidarFechaDevengo("651", "31", "12", "2026", ""), "");
    EXPECT_EQ(doc.ValidarFechaDevengo("651", "1", "1", "2027", ""), "0000000003");
    EXPECT_EQ(doc.ValidarFechaDevengo("651", "1", "1", "2027", "S"), "0000000014");
    // The shorter forms take month and year, or the year alone. 2023 lies wholly inside the span
    // and 2022 wholly outside it, as its last day is the excluded start.
    EXPECT_EQ(doc.ValidarFechaDevengo("651", "1", "2027"), "0000000003");
    EXPECT_EQ(doc.ValidarFechaDevengo("651", "2023"), "");
    EXPECT_EQ(doc.ValidarFechaDevengo("651", "2022"), "0000000004");

    // Tomorrow beyond the validity end under the span rule.
    Parametro(CONST_MMFINPVIG, "13/12/2026");
    doc.FijarHoy(2026, 12, 13);
    // 14/12/2026 breaks two rules here, being both after today and after the validity end. The
    // plain mode reports the future date first (2); mode "S" looks at the span first (14). With
    // the end at 31/12/2026 the same date in mode "S" was inside the span and gave 2.
    EXPECT_EQ(doc.ValidarFechaDevengo("651", "14", "12", "2026", ""), "0000000002");
    EXPECT_EQ(doc.ValidarFechaDevengo("651", "14", "12", "2026", "S"), "0000000014");
    // No years for the model: the span is empty.
    EXPECT_EQ(doc.ValidarFechaDevengo("999", "1", "6", "2025", ""), "0000000004");
}

TEST_F(Validacion, FechaDeDevengoDeVersionAnterior)
{
    // One parameter for each model lists its earlier versions as "version#last day" entries
    // separated by ';'. The last day is included, so version B accepts 31/12/2011 and gives code 7
    // from 1/1/2012.
    Parametro(CONST_MMFINPVI + "650", "A#31/12/2010;B#31/12/2011");
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("B", "650", "31", "12", "2011"), "");
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("B", "650", "1", "1", "2012"), "0000000007");
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("A", "650", "1", "2011"), "0000000007");
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("A", "650", "2010"), "");
    // Code 8 means that no last day was found for the version: it is not in the list, it is empty,
    // or the model has no list.
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("C", "650", "1", "1", "2012"), "0000000008");
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("", "650", "1", "1", "2012"), "0000000008");
    // A missing day is reported as 5 even though the rest of the date lies past the last day of
    // version B.
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("B", "650", "", "1", "2012"), "0000000005");
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("B", "651", "1", "1", "2012"), "0000000008"); // no list

    // An entry without '#' is passed over, and the version must match whole. Taking "BB" for B
    // would compare 1/1/2011 with 31/12/2009 and give 7 instead of the empty result.
    Parametro(CONST_MMFINPVI + "650", "sin fecha;BB#31/12/2009;B#31/12/2011;");
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("B", "650", "1", "1", "2011"), "");
    EXPECT_EQ(doc.ValidarFechaDevengoVersAnt("C", "650", "1", "1", "2011"), "0000000008");
}

// The first date must not be later than the second. Fewer arguments mean that the first date has
// no day, or neither day nor month, while the second is always given in full here.
TEST_F(Validacion, OrdenDeDosFechas)
{
    EXPECT_EQ(doc.ValidarFechaPresentacion("1", "2", "2024", "1", "2", "2024"), "");
    EXPECT_EQ(doc.ValidarFechaPresentacion("2", "2", "2024", "1", "2", "2024"), "0000000009");
    EXPECT_EQ(doc.ValidarFechaPresentacion("", "2", "2024", "1", "2", "2024"), "0000000005");
    // A month without a day counts from its first day and a year from 1 January: "2", "2024"
    // equals 1/2/2024 and passes, while "3", "2024" is 1/3/2024, later than 29/2/2024, and gives
    // 9.
    EXPECT_EQ(doc.ValidarFechaPresentacion("2", "2024", "1", "2", "2024"), "");
    EXPECT_EQ(doc.ValidarFechaPresentacion("3", "2024", "29", "2", "2024"), "0000000009");
    EXPECT_EQ(doc.ValidarFechaPresentacion("2024", "1", "1", "2024"), "");
    EXPECT_EQ(doc.ValidarFechaPresentacion("", "1", "1", "2024"), "0000000005");
    // Impossible dates count as the earliest date.
    EXPECT_EQ(doc.ValidarFechaPresentacion("31", "2", "2024", "1", "1", "1900"), "");
    EXPECT_EQ(doc.ValidarFechaPresentacion("1", "1", "1900", "31", "2", "2024"), "0000000009");
    // Missing parts are treated differently on each side: in the first date they give 5, but an
    // empty second date counts as the earliest date, so the first is later and the result is 9.
    EXPECT_EQ(doc.ValidarFechaPresentacion("1", "1", "1900", "", "", ""), "0000000009");
}

TEST_F(Validacion, PrescripcionCuatroAniosYSeisMesesAtras)
{
    // Prescribed are the accrual dates before the limit.
    doc.FijarHoy(2026, 12, 13); // limit 13/06/2022
    // The limit day itself is not yet prescribed: 12/6/2022 gives 11 and 13/6/2022 gives nothing.
    EXPECT_EQ(doc.ValidarFechaPrescrita("650A1", "12", "6", "2022"), "0000000011");
    EXPECT_EQ(doc.ValidarFechaPrescrita("650A1", "13", "6", "2022"), "");
    EXPECT_EQ(doc.ValidarFechaPrescrita("650A1", "1", "1", "2010"), "0000000011");
    EXPECT_EQ(doc.ValidarFechaPrescrita("650A1", "1", "12", "2026"), "");
    // Models 600 and 601 give no finding here however old the date is; their term is worked out by
    // CModeloDoc, in whole days and working days.
    EXPECT_EQ(doc.ValidarFechaPrescrita("600A1", "1", "1", "2010"), "");
    EXPECT_EQ(doc.ValidarFechaPrescrita("601", "1", "1", "2010"), "");
    // An impossible date gives no finding here, unlike in the accrual check, where it counts as
    // the earliest date and fails.
    EXPECT_EQ(doc.ValidarFechaPrescrita("650A1", "31", "2", "2010"), "");

    // In the first half of the year the month goes up by six and the year down by five: 3/2027
    // becomes 9/2022. The day is then cut to the last one of that month.
    doc.FijarHoy(2027, 3, 31); // 31 September does not exist: limit 30/09/2022
    EXPECT_EQ(doc.ValidarFechaPrescrita("651A1", "29", "9", "2022"), "0000000011");
    EXPECT_EQ(doc.ValidarFechaPrescrita("651A1", "30", "9", "2022"), "");
    // July is the first month from which six can be taken within the same year: 1/7/2026 gives
    // 1/1/2022, so 31/12/2021 is already prescribed.
    doc.FijarHoy(2026, 7, 1); // month 7: year - 4, month - 6
    EXPECT_EQ(doc.ValidarFechaPrescrita("651A1", "31", "12", "2021"), "0000000011");
    EXPECT_EQ(doc.ValidarFechaPrescrita("651A1", "1", "1", "2022"), "");
}

TEST_F(Validacion, FechaDeHoyEnTresCasillas)
{
    // The document needs its data before casillas can be written or read.
    ASSERT_TRUE(doc.NuevosDatos("", "", "", ""));
    doc.FijarHoy(2010, 3, 7);
    // The three casillas receive the day in two digits, the month as an upper-case name and the
    // year, which is the form ValidarFechaFirma accepts back.
    doc.InicializarFecha(1, 2, 3, 0);
    EXPECT_EQ(doc.GetCasilla(1, 0) + '|' + doc.GetCasilla(2, 0) + '|' + doc.GetCasilla(3, 0), "07|MARZO|2010");

    QList<CTesalDoc::stError> errores;
    EXPECT_TRUE(doc.ValidarFechaFirma(errores, 1, 2, 3, 0, "X1"));
    doc.SetCasilla(2, 0, "Marzo");
    EXPECT_FALSE(doc.ValidarFechaFirma(errores, 1, 2, 3, 0, "X1"));
    // The whole date yields one finding, placed on the casilla of the day (1) although the month
    // in casilla 2 is what fails.
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores.at(0).nCasilla, 1);
    EXPECT_EQ(errores.at(0).sCodigo, "X1");
}

// ---- Findings -----------------------------------------------------------------------------------

TEST_F(Validacion, HallazgosConTextoYGravedad)
{
    ASSERT_TRUE(doc.NuevosDatos("", "", "", ""));
    // Blanks alone count as a missing value, while "0" counts as filled in, so the two calls to
    // ValidarObligatorio below differ.
    doc.SetCasilla(1, 0, "   ");
    doc.SetCasilla(2, 0, "0");
    QList<CTesalDoc::stError> errores{CTesalDoc::stError(9, 9, "viejo", "", "")};

    // Validar empties the list and first takes what the current page shows.
    doc.MostrarPagina(1);
    // This value exists only in the control of the page's view. It reaches casilla 10 of page 1
    // because Validar first stores the page on display; otherwise the checks would run on old
    // data.
    doc.Vista(1)->m_controles.insert(10, "en pantalla");
    ASSERT_TRUE(doc.Validar(errores));
    EXPECT_TRUE(errores.isEmpty());
    EXPECT_EQ(doc.GetCasilla(10, 1), "en pantalla");
    doc.MostrarPagina(-1);

    EXPECT_FALSE(doc.ValidarObligatorio(errores, 1, 0, "0000000013"));
    EXPECT_TRUE(doc.ValidarObligatorio(errores, 2, 0, "0000000013"));
    // These four findings cover a code from the table, no code, a text and type of their own, and
    // a code the table lacks. Only the first takes its details from the table; the third keeps
    // "Propio" and "0" although it has a code.
    errores << CTesalDoc::stError(3, 0, "0000000011", "", "") << CTesalDoc::stError(4, 0, "", "", "")
            << CTesalDoc::stError(5, 0, "0000000006", "Propio", "0") << CTesalDoc::stError(6, 0, "NOEXISTE", "", "");
    ASSERT_TRUE(doc.ObtenerDetallesListaErrores(errores));
    EXPECT_EQ(errores.at(0).sTexto, "Falta un dato obligatorio.");
    EXPECT_EQ(errores.at(0).sTipo, "1");
    EXPECT_EQ(errores.at(1).sTipo, "0");
    EXPECT_EQ(errores.at(2).sTexto + errores.at(2).sTipo, ""); // no code: untouched
    EXPECT_EQ(errores.at(3).sTexto + errores.at(3).sTipo, "Propio0");
    EXPECT_EQ(errores.at(4).sTexto + errores.at(4).sTipo, "");
    // Type "1" is the severe one. Only the first finding has it, so removing that finding turns
    // the answer to false; empty types and an empty list do not count as severe.
    EXPECT_TRUE(CTesalDoc::HayErroresGravesEnLista(errores));
    errores.removeFirst();
    EXPECT_FALSE(CTesalDoc::HayErroresGravesEnLista(errores));
    EXPECT_FALSE(CTesalDoc::HayErroresGravesEnLista({}));
    EXPECT_TRUE(Mensajes().isEmpty());

    // A database error is shown; the outputs keep what they held.
    db().Execute("ALTER TABLE PAERRSIS RENAME COLUMN DEERRSIS TO OTRA");
    QString texto = "antes", tipo = "t";
    EXPECT_FALSE(doc.ObtenerDetallesError("0000000006", texto, tipo));
    EXPECT_EQ(texto + tipo, "antest");
    EXPECT_EQ(Mensajes().size(), 1);
}

TEST_F(Validacion, UnDatoSinElQueNoHayAutoliquidacionEsGraveSiempre)
{
    ASSERT_TRUE(doc.NuevosDatos("", "", "", ""));
    doc.SetCasilla(1, 0, "   ");
    doc.SetCasilla(2, 0, "12345678Z");
    // A warning in the table; a code the table lacks.
    db().Execute("UPDATE PAERRSIS SET CDTIPERR = '0' WHERE CDERRSIS = '0000000013'");
    QList<CTesalDoc::stError> errores;
    // Casilla 1 holds blanks and casilla 3 was never written; both are missing. Casilla 2 has a
    // value, so only two findings reach the list.
    EXPECT_FALSE(doc.ValidarObligatorioGrave(errores, 1, 0, "0000000013"));
    EXPECT_TRUE(doc.ValidarObligatorioGrave(errores, 2, 0, "0000000013"));
    EXPECT_FALSE(doc.ValidarObligatorioGrave(errores, 3, 0, "NOEXISTE"));
    // Filling in the details must not bring back the type "0" of the table: the findings keep the
    // "1" that makes them severe.
    ASSERT_TRUE(doc.ObtenerDetallesListaErrores(errores));
    ASSERT_EQ(errores.size(), 2);
    EXPECT_EQ(errores.at(0).sTexto + errores.at(0).sTipo, "Falta un dato obligatorio.1");
    EXPECT_EQ(errores.at(1).nCasilla, 3);
    // For a code without a row in the table the text is a general one that names the casilla, so
    // the user still sees what is missing.
    EXPECT_EQ(errores.at(1).sTexto + errores.at(1).sTipo, "Falta un dato obligatorio (casilla 3).1");
}

TEST_F(Validacion, DecodificarSoloConNombresDelEsquema)
{
    // The count of 3 at the end holds only if PACONCOD has no other rows than the ones inserted
    // here.
    SinListasDeCodigos();
    db().Execute("INSERT INTO PACONCOD VALUES ('PRV', '', '28', 'VARDEL', 'obs'), ('MUN', '28', '079', 'VILLA', ''), "
                 "('MUN', '29', '079', 'OTRA', '')");
    // The arguments are the code, the table, its code and value columns, and then up to two pairs
    // of filter column and value. A pair with an empty column is left out. The second filter picks
    // the right row when a code repeats, as 079 does under 28 and 29.
    EXPECT_EQ(CTesalDoc::Decodificar("28", "PACONCOD", "CDCODIGO", "DEVALOR", "CDCONCEP", "PRV", "", ""), "VARDEL");
    EXPECT_EQ(CTesalDoc::Decodificar("079", "paconcod", "cdcodigo", "devalor", "CDCONCEP", "MUN", "CDFILTRO", "29"),
              "OTRA");
    EXPECT_EQ(CTesalDoc::Decodificar("080", "PACONCOD", "CDCODIGO", "DEVALOR", "", "", "", ""), "");
    // An empty code is answered before the table name is looked at: NOHAY does not exist, yet no
    // message appears.
    EXPECT_EQ(CTesalDoc::Decodificar("", "NOHAY", "X", "Y", "", "", "", ""), "");
    EXPECT_TRUE(Mensajes().isEmpty());

    // Table and column names cannot be bound as SQL parameters, so each must match a name of the
    // schema. One that does not, even the qualified PACONCOD.DEVALOR, gives a message and an empty
    // result and is not run.
    for (const auto& [tabla, columna] : {std::pair<QString, QString>{"NOHAY", "DEVALOR"},
                                         {"PACONCOD", "DEVALOR FROM PACONCOD; DROP TABLE PACONCOD; --"},
                                         {"PACONCOD]; DROP TABLE PACONCOD; --", "DEVALOR"},
                                         {"PACONCOD", "PACONCOD.DEVALOR"}})
        EXPECT_EQ(CTesalDoc::Decodificar("28", tabla, "CDCODIGO", columna, "", "", "", ""), "") << qPrintable(columna);
    EXPECT_EQ(CTesalDoc::Decodificar("28", "PACONCOD", "CDCODIGO", "DEVALOR", "CDCONCEP", "PRV", "NOHAY", "x"), "");
    // Four messages from the loop and one from the unknown filter column.
    EXPECT_EQ(Mensajes().size(), 5);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PACONCOD"), "3");
}

// ---- Identity and codes through the document -----------------------------------------------------

TEST_F(Validacion, CuentaJustificanteYNumeroDelDocumento)
{
    // The ninth and tenth digits check the rest. For 2085 2066 the weighted sum is 170, 170 mod 11
    // is 5 and 11 - 5 gives 6; for 3456789011 it is 284, remainder 9, which gives 2. So 62 passes
    // and 61 fails. The third number has 19 digits instead of 20.
    EXPECT_EQ(doc.ValidarDCBanco("20852066623456789011"), "");
    EXPECT_EQ(doc.ValidarDCBanco("20852066613456789011"), "0000000006");
    EXPECT_EQ(doc.ValidarDCBanco("2085206662345678901"), "0000000006");
    // The number must have its 13 digits and begin with the model it is checked against; the same
    // number fails under model 600.
    EXPECT_TRUE(doc.ValidarNumJustificante("601", "6010000000006"));
    EXPECT_FALSE(doc.ValidarNumJustificante("601", "601000000000"));
    EXPECT_FALSE(doc.ValidarNumJustificante("600", "6010000000006"));
    // An empty string passes as a number, so a field that must be filled in needs its own check.
    EXPECT_TRUE(doc.EsNumero(""));
    EXPECT_FALSE(doc.EsNumero("3B"));
    EXPECT_TRUE(doc.Tratar_como_NIF("", 0, 0, 0, false));
    // X1234567L is a foreign resident's number and is treated like a NIF; B12345674, in the form
    // of a company's, is not.
    EXPECT_TRUE(doc.Tratar_como_NIF("X1234567L", 0, 0, 0, false));
    EXPECT_FALSE(doc.Tratar_como_NIF("B12345674", 0, 0, 0, false));
}

TEST_F(Validacion, ParticipantesYEstablecimientosDe2012)
{
    // "S/N" is accepted as a house number. In the second row 1234567 mod 23 is 19, which calls for
    // the letter L and not Z, and "3B" is not a number. The third row is faulty too, but the scan
    // does not reach it.
    Participante("000000001", "D1", "Sujeto Pasivo", "A#B#C", "12345678Z", "S/N");
    Participante("000000002", "D1", "Transmitente", "", "1234567Z", "3B"); // both faults
    Participante("000000003", "D1", "Presentador", "", "NOVALE", "");
    Participante("000000004", "D2", "Sujeto Pasivo", "", "B12345674", "12");
    Participante("000000005", "D3", "Sujeto Pasivo", "", "B12345674", "1-2");

    QList<CTesalDoc::stError> errores;
    EXPECT_FALSE(doc.Validar_Intervinientes_Errores_2012(errores, 77, "D1"));
    ASSERT_EQ(errores.size(), 2); // the scan stops at the faulty row
    EXPECT_EQ(errores.at(0).sCodigo, "0000000015");
    EXPECT_EQ(errores.at(0).sTexto, "El documento de identificación del Interviniente (Transmitente) no es válido.");
    EXPECT_EQ(errores.at(0).sTipo, "1");
    // The casilla is the one the caller passed, as a participant has none of its own; the text
    // names the role to tell which one is meant.
    EXPECT_EQ(errores.at(0).nCasilla, 77);
    EXPECT_EQ(errores.at(0).nPagina, 0);
    EXPECT_EQ(errores.at(1).sCodigo, "0000000016");
    EXPECT_EQ(errores.at(1).sTexto, "El número del domicilio del Interviniente (Transmitente) no es válido");
    EXPECT_EQ(errores.at(1).sTipo, "1");

    errores.clear();
    EXPECT_TRUE(doc.Validar_Intervinientes_Errores_2012(errores, 77, "D2"));
    EXPECT_FALSE(doc.Validar_Intervinientes_Errores_2012(errores, 77, "D3"));
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores.at(0).sCodigo, "0000000016");

    // "7" and "S/N" pass. "7 bis" is the first fault and ends the scan, so the "x" after it adds
    // no second finding.
    db().Execute("INSERT INTO FUESTABLECIMIENTOS (CDESTABL, CDDECLAR, DENUMERO) VALUES ('000000001', 'D1', '7'), "
                 "('000000002', 'D1', 'S/N'), ('000000003', 'D1', '7 bis'), ('000000004', 'D1', 'x')");
    errores.clear();
    EXPECT_FALSE(doc.Validar_Establecimientos_Errores_2012(errores, 5, "D1"));
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores.at(0).sTexto, "El número del domicilio del establecimiento no es válido");
    // D2 has no establishments, and an empty set has no faults.
    EXPECT_TRUE(doc.Validar_Establecimientos_Errores_2012(errores, 5, "D2"));
    EXPECT_TRUE(Mensajes().isEmpty());

    // A table that cannot be read is reported, not passed as faultless: a
    // severe finding stops the generation.
    db().Execute("ALTER TABLE FUESTABLECIMIENTOS RENAME COLUMN DENUMERO TO OTRA");
    db().Execute("ALTER TABLE PAINTERVIN RENAME COLUMN DENIF TO OTRA");
    errores.clear();
    EXPECT_FALSE(doc.Validar_Establecimientos_Errores_2012(errores, 5, "D2"));
    EXPECT_FALSE(doc.Validar_Intervinientes_Errores_2012(errores, 5, "D2"));
    EXPECT_EQ(Mensajes().size(), 2);
    ASSERT_EQ(errores.size(), 2);
    EXPECT_EQ(errores.at(0).sTexto, "No se han podido comprobar los establecimientos de la declaración por un error "
                                    "de la base de datos.");
    EXPECT_EQ(errores.at(1).sTexto, "No se han podido comprobar los intervinientes de la declaración por un error de "
                                    "la base de datos.");
    for (const CTesalDoc::stError& e : errores) {
        // The code of these findings is the declaration's, not one of the error table, so the text
        // and type must already be set when they are added.
        EXPECT_EQ(e.sCodigo, "D2");
        EXPECT_EQ(e.nCasilla, 5);
        EXPECT_EQ(e.nPagina, 0);
    }
    EXPECT_TRUE(CTesalDoc::HayErroresGravesEnLista(errores));
    // The texts stay as written when the list's details are filled in.
    doc.ObtenerDetallesListaErrores(errores);
    EXPECT_EQ(errores.at(1).sCodigo, "D2");
    EXPECT_TRUE(errores.at(1).sTexto.startsWith("No se han podido comprobar los intervinientes"));
}

// ---- Participants of the declaration -----------------------------------------------------------

TEST_F(Validacion, ListasDeSujetosPasivos)
{
    // Three taxpayers with title "H", "L" and none, plus a row of another role and one of another
    // declaration, both of which the lists must leave out.
    Participante("000000001", "D1", "Sujeto Pasivo", "GARCIA#LOPEZ#JUAN", "12345678Z", "", "H");
    Participante("000000002", "D1", "Sujeto Pasivo", "", "00000000T", "", "L");
    Participante("000000003", "D1", "Sujeto Pasivo", "#RUIZ#ANA#SOBRA", "X1234567L", "", "");
    Participante("000000004", "D1", "Transmitente", "OTRO#ROL#X", "B12345674", "", "H");
    Participante("000000005", "D2", "Sujeto Pasivo", "OTRA#DECL#X", "B12345674", "", "H");

    QStringList lista{"viejo"};
    doc.ObtenerSujetosPasivos("D1", lista, 0);
    // The order follows the stored name and not the NIF: an empty name sorts before "#RUIZ" and
    // that before "GARCIA". An empty first surname is dropped along with its space, and parts
    // after the third are ignored.
    EXPECT_EQ(lista, (QStringList{"00000000T Sujeto Pasivo DESCONOCIDO ", "X1234567L RUIZ, ANA",
                                  "12345678Z GARCIA LOPEZ, JUAN"}));
    // The last argument filters by title: 0 takes all three, 1 the one with "H" and 2 the one with
    // "L".
    doc.ObtenerSujetosPasivos("D1", lista, 1);
    EXPECT_EQ(lista, QStringList{"12345678Z GARCIA LOPEZ, JUAN"});
    doc.ObtenerSujetosPasivos("D1", lista, 2);
    EXPECT_EQ(lista, QStringList{"00000000T Sujeto Pasivo DESCONOCIDO "});
    doc.ObtenerSujetosPasivos("D1", lista, 3);
    EXPECT_EQ(lista.size(), 2);
    doc.ObtenerSujetosPasivosSeguros("D1", lista);
    // This list puts the NIF last and turns each '#' into a space, so the empty surname leaves a
    // leading space and the fourth part stays.
    EXPECT_EQ(lista, (QStringList{" 00000000T", " RUIZ ANA SOBRA X1234567L", "GARCIA LOPEZ JUAN 12345678Z"}));

    // Here a database error reaches the caller as an exception, unlike in the 2012 checks, which
    // turn it into a message and a finding.
    db().Execute("DROP TABLE PAINTERVIN");
    EXPECT_THROW(doc.ObtenerSujetosPasivos("D1", lista, 0), CDaoException);
}

TEST_F(Validacion, PresentadorPorDefectoDeLasPreferencias)
{
    // The preferences are looked up in the application's directory, so it must point to the test's
    // folder before the first call.
    app.SetDirectorio(bd.carpeta());
    QString nif = "x", nombre = "y";
    doc.VerPresentadorPorDefecto(nif, nombre);
    // With nothing stored, both outputs are emptied and do not keep the "x" and "y" they came
    // with.
    EXPECT_EQ(nif + nombre, "");
    EscribirPreferencia("12345678Z", CargarTexto(IDS_NIF_PRESENTADOR_POR_DEFECTO));
    EscribirPreferencia("GARCIA#LOPEZ#JUAN", CargarTexto(IDS_PRESENTADOR_POR_DEFECTO));
    doc.VerPresentadorPorDefecto(nif, nombre);
    EXPECT_EQ(nif, "12345678Z");
    EXPECT_EQ(nombre, "GARCIA#LOPEZ#JUAN");
}

struct Presentador : Validacion
{
    // The book row the user chose, read into `origen`.
    void LeerLibro(const QString& codigo)
    {
        origen.AbrirPorClave(QStringLiteral("CDINTERVIN"), codigo, dbOpenSnapshot);
        ASSERT_FALSE(origen.IsEOF());
    }
    QString Filas()
    {
        // The inner query fixes the order, since group_concat promises none. Book rows, which have
        // no declaration, are left out, so a result shows just the rows of declarations.
        return Valor("SELECT group_concat(CDINTERVIN || ':' || CDDECLAR || ':' || CDROL, ' ') FROM "
                     "(SELECT * FROM PAINTERVIN WHERE CDDECLAR IS NOT NULL ORDER BY CDINTERVIN)");
    }
    CIntervSet origen{&bd.db()};
};

// The copy takes the next code after the highest one: the book row is 000000007, so the presenter
// becomes 000000008. The book row itself stays.
TEST_F(Presentador, CopiaLaFilaDelLibroConCodigoNuevo)
{
    db().Execute("INSERT INTO PAINTERVIN (CDINTERVIN, DENOMBRE, DENIF, CDPROVIN, CDMUNICI, CDSIGLAS, DENUMERO, "
                 "DEFECHANAC) VALUES ('000000007', 'GARCIA#LOPEZ#JUAN', '12345678Z', '28', '079', '', '3', "
                 "'1960-05-04 00:00:00')");
    LeerLibro("000000007");
    doc.FijarCodDeclar("D1");
    doc.MeterPresentadorPorDefecto("D1", "Presentador", origen);
    EXPECT_EQ(Filas(), "000000008:D1:Presentador");
    // An empty CDSIGLAS is stored as NULL. The role, the order number and the time stamp belong to
    // the new row and do not come from the book.
    EXPECT_EQ(Valor("SELECT DENOMBRE || '|' || DENIF || '|' || CDPROVIN || '|' || CDMUNICI || '|' || "
                    "quote(CDSIGLAS) || '|' || DENUMERO || '|' || quote(DETLF) || '|' || DEPARTICIGUAL || '|' || "
                    "DEGDOPARTINIG || '|' || DEFECHANAC || '|' || quote(DEMINUSVA) || '|' || NUMORDEN || '|' || "
                    "(FETIMESTAMP IS NOT NULL) FROM PAINTERVIN WHERE CDINTERVIN = '000000008'"),
              "GARCIA#LOPEZ#JUAN|12345678Z|28|079|NULL|3|NULL|-1|0.0|1960-05-04 00:00:00|NULL|1|1");

    // Again: the old presenter row goes first, so its code is free again.
    doc.MeterPresentadorPorDefecto("D1", "Presentador", origen);
    EXPECT_EQ(Filas(), "000000008:D1:Presentador");
}

TEST_F(Presentador, SoloLaDeclaracionYElRolExactos)
{
    // The codes and roles contain the LIKE wildcards '_' and '%' and differ in case. With LIKE,
    // "D_1" would also match DX1 and "d_1", and the replacement would delete rows of other
    // declarations or roles.
    Participante("000000001", "D_1", "Presentador", "", "");
    Participante("000000002", "DX1", "Presentador", "", "");
    Participante("000000003", "D_1", "Presentador%", "", "");
    Participante("000000004", "D_1", "Presentadora", "", "");
    Participante("000000005", "d_1", "presentador", "", "");
    Participante("000000006", "D_1", "Sujeto Pasivo", "", "");
    LeerLibro("000000006");
    doc.FijarCodDeclar("D_1");
    // Only row 1 matches exactly and is removed. The highest code left is 6, so the new row gets
    // 7; the gap at 1 is not filled. The role comes from the argument, although the source row is
    // a "Sujeto Pasivo".
    doc.MeterPresentadorPorDefecto("D_1", "Presentador", origen);
    EXPECT_EQ(Filas(), "000000002:DX1:Presentador 000000003:D_1:Presentador% 000000004:D_1:Presentadora "
                       "000000005:d_1:presentador 000000006:D_1:Sujeto Pasivo 000000007:D_1:Presentador");
    // As plain text "D%" and "%" match no row, so nothing is deleted and one row is added: six
    // become seven.
    doc.MeterPresentadorPorDefecto("D%", "%", origen);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM PAINTERVIN"), "7");
}

TEST_F(Presentador, PrimerCodigoYFallos)
{
    Participante("000000001", "LIBRO", "", "", "");
    // The row must be read before the table is emptied; the copy then works from the values held
    // in `origen`. With no codes left, numbering starts at 000000001.
    LeerLibro("000000001");
    db().Execute("DELETE FROM PAINTERVIN");
    doc.FijarCodDeclar("D1");
    doc.MeterPresentadorPorDefecto("D1", "Presentador", origen);
    EXPECT_EQ(Filas(), "000000001:D1:Presentador");

    // An insert that the database refuses leaves the old presenter in place
    // and reaches the caller.
    db().Execute("CREATE TRIGGER repetido BEFORE INSERT ON PAINTERVIN BEGIN SELECT RAISE(ABORT, 'repetido'); END");
    // The old presenter is deleted before the insert, as the reuse of its code shows, so the two
    // must be undone together when the insert fails. No message is shown; telling the user is left
    // to the caller.
    EXPECT_THROW(doc.MeterPresentadorPorDefecto("D1", "Presentador", origen), CDaoException);
    EXPECT_EQ(Filas(), "000000001:D1:Presentador");
    EXPECT_TRUE(Mensajes().isEmpty());
}

// ---- Model document --------------------------------------------------------------------------------

struct Modelo : EntornoDoc
{
    // A CModeloDoc without a form, so the answers tested are those of the base class where a model
    // does not supply its own.
    CModeloPrueba doc;
};

TEST_F(Modelo, IdentidadYNumeroDePresentacion)
{
    EXPECT_TRUE(doc.SetModeloVersion("650", "A1"));
    EXPECT_EQ(doc.GetCodModelo(), "650A1");
    // A refused model leaves the one set before in place.
    EXPECT_FALSE(doc.SetModeloVersion("651", "A2"));
    EXPECT_EQ(doc.GetCodModelo(), "650A1");
    EXPECT_EQ(doc.CodigoModelo() + '|' + doc.CodigoVersion(), "UNKONWN MODEL|UNKONWN VERSION");
    EXPECT_EQ(doc.FechaDevengo("x") + doc.ExpresionAbreviada(), "UNKNOWNUNKNOWN");
    EXPECT_TRUE(doc.HayBienesUrbanos() && doc.HayGarHipotecarias());
    QStringList codigos{"a"};
    QList<double> desde{1}, hasta{2};
    // The lists are emptied even though the answer is false, so a caller does not go on with the
    // values it passed in.
    EXPECT_FALSE(doc.RangosExprAbreviadas(codigos, desde, hasta));
    EXPECT_TRUE(codigos.isEmpty() && desde.isEmpty() && hasta.isEmpty());
    EXPECT_EQ(doc.TipoDeclaracion(), "");

    const struct
    {
        const char *numero, *mostrado;
    } casos[] = {
        {"ABCDEFGHIJKLMN", "ABC DEFG H IJKLMN"}, {"DEFGHIJKLMN", " DEFG H IJKLMN"},
        {"CDEFGHIJKLMN", " DEFG H IJKLMN"},      {"BCDEFGHIJKLMN", " DEFG H IJKLMN"},
        {"0123456789", "   "},                   {"", "   "},
        {"123456789012345", " 5678 9 012345"},
    };
    for (const auto& c : casos) {
        EXPECT_TRUE(doc.SetNumPresentacion(c.numero));
        // The number is stored as given; only the displayed form is cut into groups.
        EXPECT_EQ(doc.NumPresentacion(), c.numero);
        EXPECT_EQ(doc.DisplayNumPresentacion(), c.mostrado) << c.numero;
    }
}

TEST_F(Modelo, ExpresionesAbreviadas)
{
    // The fourth value sets the order of the list: AR (1), CV (2), HI (3). AR has no tariff below,
    // so it is missing from the lists by date.
    db().Execute("INSERT INTO PA_EXPR_ABREVIADAS VALUES ('601A1', 'CV', 'COMPRAVENTA', 2, 'S', 'S', 'U', 'N', 'G1'), "
                 "('601A1', 'AR', 'ARRENDAMIENTO', 1, 'N', NULL, '', 'S', ''), "
                 "('601A1', 'HI', 'HIPOTECA', 3, 'N', 'N', '', 'N', ''), "
                 "('600A1', 'ZZ', 'OTRO MODELO', 0, '', '', '', '', '')");
    db().Execute("INSERT INTO PATARIFA (CDTARIFA, CDMODELO, FECDESDE, FECHASTA) VALUES "
                 "('CV', '601A1', '2020-01-01 00:00:00', '2020-12-31 00:00:00'), "
                 "('CV', '601A1', '2020-06-01 00:00:00', '2021-12-31 00:00:00'), "
                 "('HI', '601A1', '2021-01-01 00:00:00', '2099-12-31 00:00:00'), "
                 "('ZZ', '600A1', '2000-01-01 00:00:00', '2099-12-31 00:00:00')");
    QStringList codigos{"previo"}, textos{"previo"};
    doc.Get_Listas_Expr_Abreviadas(codigos, textos, "601A1");
    // The function appends, so "previo" stays; callers that want a new list must clear it first,
    // as the calls below do.
    EXPECT_EQ(codigos, (QStringList{"previo", "AR", "CV", "HI"}));
    EXPECT_EQ(textos.last(), "HIPOTECA");

    codigos.clear();
    textos.clear();
    doc.Get_Listas_Expr_Abreviadas_por_Fecha(codigos, textos, "15/07/2020", "601A1");
    EXPECT_EQ(codigos, QStringList{"CV"}); // two tariffs in force, one entry
    codigos.clear();
    doc.Get_Listas_Expr_Abreviadas_por_Fecha(codigos, textos, "31/12/2020", "601A1");
    EXPECT_EQ(codigos, QStringList{"CV"});
    codigos.clear();
    doc.Get_Listas_Expr_Abreviadas_por_Fecha(codigos, textos, "01/01/2021", "601A1");
    // On 1/1/2021 the first CV tariff has ended but the second runs until the end of the year, and
    // HI starts that very day, which already counts.
    EXPECT_EQ(codigos, (QStringList{"CV", "HI"}));
    codigos.clear();
    doc.Get_Listas_Expr_Abreviadas_por_Fecha(codigos, textos, "01/01/2019", "601A1");
    EXPECT_TRUE(codigos.isEmpty());

    QString t = "x", b = "x", n = "x", r = "x", o = "x";
    doc.GetInfoExprAbreviada("601A1", "CV", t, b, n, r, o);
    EXPECT_EQ(QStringList({t, b, n, r, o}).join('|'), "S|S|U|N|G1");
    doc.GetInfoExprAbreviada("601A1", "AR", t, b, n, r, o);
    // A NULL column is read as an empty string.
    EXPECT_EQ(QStringList({t, b, n, r, o}).join('|'), "N|||S|");
    doc.GetInfoExprAbreviada("601A1", "NO", t, b, n, r, o);
    // An unknown or empty code clears all five outputs, so values of the expression asked for
    // before do not stay behind.
    EXPECT_EQ(t + b + n + r + o, "");
    doc.GetInfoExprAbreviada("601A1", "", t, b, n, r, o);
    EXPECT_EQ(t + b + n + r + o, "");
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(Modelo, FechaPrescritaPorModelo)
{
    const QDateTime fecha(QDate(2028, 6, 15), QTime(0, 0));
    doc.FijarModelo("600A1");
    // 1461 days back is 15/06/2024; 30 days that are not Sundays before it.
    EXPECT_EQ(doc.FechaPrescrita(fecha).date(), QDate(2024, 5, 12));
    doc.FijarModelo("A65A1");
    // This model goes back four years and six months, as ValidarFechaPrescrita does: 6/2028
    // becomes 12/2023, and 31/3/2027 is cut to 30/9/2022. Model 650A1 below gets its date back
    // unchanged.
    EXPECT_EQ(doc.FechaPrescrita(fecha).date(), QDate(2023, 12, 15));
    EXPECT_EQ(doc.FechaPrescrita(QDateTime(QDate(2027, 3, 31), QTime(0, 0))).date(), QDate(2022, 9, 30));
    doc.FijarModelo("650A1");
    EXPECT_EQ(doc.FechaPrescrita(fecha), fecha);

    // Around the new year: 1 January and 25 December of both years count as
    // holidays without calendar parameters.
    const QDateTime enero(QDate(2029, 1, 10), QTime(0, 0)); // 1461 days back: 10/01/2025
    doc.FijarModelo("601A1");
    // From 5/12/2024 to 10/1/2025 there are 37 days; 5 Sundays and the two fixed holidays leave
    // 30.
    EXPECT_EQ(doc.FechaPrescrita(enero).date(), QDate(2024, 12, 5));
    db().Execute("INSERT INTO PAPARSIS VALUES ('CALENDARIO_2024', '20241227;'), "
                 "('CALENDARIO_2025', '20250102;20250103;')");
    // A calendar parameter replaces the fixed holidays of its year. Three listed days now count
    // instead of two, so the date moves back by one day, not by three.
    EXPECT_EQ(doc.FechaPrescrita(enero).date(), QDate(2024, 12, 4));
    // A last entry without its ";" does not count.
    db().Execute("UPDATE PAPARSIS SET CDVALOR = '20250102;20250103' WHERE CDPARSIS = 'CALENDARIO_2025'");
    // Without its ";" 3 January drops out. Two listed holidays remain, as many as the fixed ones,
    // and the date is 5 December again.
    EXPECT_EQ(doc.FechaPrescrita(enero).date(), QDate(2024, 12, 5));
}

TEST_F(Modelo, DeclaracionPrescribeTrasTreintaDiasHabiles)
{
    const QDateTime fecha(QDate(2025, 12, 1), QTime(17, 45));
    doc.FijarModelo("650A1");
    // A model without this term answers with an invalid date, which callers must test for before
    // using it.
    EXPECT_FALSE(doc.DeclaracionPrescribe(fecha).isValid());
    doc.FijarModelo("600A1");
    // The hour of the date passed in is dropped and the result is at midnight.
    EXPECT_EQ(doc.DeclaracionPrescribe(fecha), QDateTime(QDate(2030, 1, 14), QTime(0, 0)));
    db().Execute("INSERT INTO PAFESTIVOS VALUES ('2025-12-08 00:00:00'), ('2025-12-25 00:00:00'), "
                 "('2025-12-25 00:00:00')");
    QList<QDateTime> festivos;
    // The repeated 25 December counts once. Both holidays, a Monday and a Thursday in 2025, fall
    // within the thirty days and move the end by two days, from 14 to 16 January.
    EXPECT_EQ(doc.SQLfestivos(festivos), 2);
    EXPECT_EQ(doc.DeclaracionPrescribe(fecha), QDateTime(QDate(2030, 1, 16), QTime(0, 0)));

    db().Execute("ALTER TABLE PAFESTIVOS RENAME COLUMN FECHA TO OTRA");
    // If the holidays cannot be read, the count is 0 and a message tells the user.
    EXPECT_EQ(doc.SQLfestivos(festivos), 0);
    EXPECT_EQ(Mensajes().size(), 1);
}

} // namespace
