/*
 * Runs the validation of a declaration and checks both of its results: the list of findings, and
 * the boxes it repairs on the way. A test fills the rate and code tables, starts a document,
 * writes its boxes as text, validates, and then reads the finding codes and the boxes again. The
 * document is the fixture's own or a local one, but the tables are shared, so a loop that changes
 * rows has to clear them itself. Whether pages were initialised matters: a replaced bonus is told
 * in the list without them and in a message with them.
 */
#include "dorsenprueba.h"

#include "document/vistasinventana.h"

#include <QWidget>

namespace {

// A page view that counts how often it was loaded from the document.
class CVistaContada : public CVistaSinVentana
{
public:
    // The counter belongs to the caller and has to outlive the view.
    explicit CVistaContada(int* pCargas) : m_pCargas(pCargas) {}
    // Counts the load and reports success without reading the document, so no real controls are
    // needed.
    bool CargarDatos() override
    {
        ++*m_pCargas;
        return true;
    }
    int* m_pCargas;
};

// Document for the tests that need pages. It opens up two inherited members for direct calls and
// replaces the real page views with counting ones.
class CDorsenPaginas : public CDorsen
{
public:
    using CDorsenDoc::CrearPagina;
    using CDorsenDoc::ValidarDatosANEXO2;
    // The page type is ignored: all views add to the same counter, which therefore gives the loads
    // of the whole document and not of one page.
    IVistaPagina* CrearVistaTipo(const QString&) override { return new CVistaContada(&m_nCargas); }
    int m_nCargas = 0;
};

const QString kPrestamo = QStringLiteral("PRESTAMO VIVIENDA");
const QString kOtra = QStringLiteral("OTRA BONIFICACION");

// Fixture of the validation tests. It sets the period the program covers, and its helpers write
// boxes on page 0, run the validation and look up findings.
class ValidacionDorsen : public CDorsenTest
{
protected:
    ValidacionDorsen()
    {
        // The program covers 2024; the fixed today is 07/03/2024.
        Parametro(QStringLiteral("MMFinPVig"), QStringLiteral("31/12/2024"));
        Parametro(QStringLiteral("MMPVig601"), QStringLiteral("1"));
    }

    // Replaces the value if the key is already there, so a parameter can be set again without
    // deleting it first.
    void Parametro(const QString& clave, const QString& valor)
    {
        Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"), {clave, valor});
    }

    // Validar must return true even when it has findings: the verdict lies in the list and not in
    // the return value. A false is recorded as a failure, and the list is still returned.
    QList<CTesalDoc::stError> Validar(CDorsenDoc& documento)
    {
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(documento.Validar(errores));
        return errores;
    }
    QList<CTesalDoc::stError> Validar() { return Validar(doc); }

    // Gives the first finding with that code, or nullptr if there is none. The pointer leads into
    // the list passed in, so keep that list in a variable for as long as the pointer is used; a
    // temporary would be gone after the call.
    static const CTesalDoc::stError* Buscar(const QList<CTesalDoc::stError>& errores, const QString& codigo)
    {
        for (const auto& e : errores)
            if (e.sCodigo == codigo)
                return &e;
        return nullptr;
    }

    // Expression "NBA" at 1 % carries the automatic bonus "B09" of 50 %; a
    // second bonus "B20" of 25 % fits any expression.
    void BonificacionesNBA()
    {
        Bonificacion(QStringLiteral("B09"), kPrestamo, QStringLiteral("NBA"));
        Bonificacion(QStringLiteral("B20"), kOtra, QStringLiteral("***"));
        // Only the rate and its percentage are named; the remaining fields keep their defaults.
        Tarifas({{.sTarifa = "NBA", .porcentaje = 1.0},
                 {.sTarifa = "B09", .porcentaje = 50.0},
                 {.sTarifa = "B20", .porcentaje = 25.0}});
    }
    // Starts a declaration dated 05/03/2024. The tests use type "1" for an ordinary one, "2" for a
    // second copy and "3" for a prescribed one. A failed ASSERT here leaves this helper but does
    // not stop the test that called it.
    void Nueva601(CDorsenDoc& documento, const QString& tipo = QStringLiteral("1"))
    {
        ASSERT_TRUE(documento.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), tipo));
    }
    // A liquidation of 10.000,00 at 1 %, without bonus.
    void LiquidacionNBA(CDorsenDoc& documento)
    {
        // The figures agree with one another: 1,00 % of 10.000,00 is 100,00, and with no bonus the
        // same 100,00 runs on to boxes 60 and 62. A test that wants a wrong amount overwrites one
        // box afterwards.
        Poner(documento, {{37, "NBA"}, {992, "100,00"}, {47, "10.000,00"}, {52, "10.000,00"}, {53, "0,00"},
                          {54, "0,00"}, {55, "10.000,00"}, {56, "1,00"}, {57, "100,00"}, {58, ""}, {59, "0,00"},
                          {60, "100,00"}, {62, "100,00"}});
    }
    using Valores = std::initializer_list<std::pair<int, const char*>>;
    // Writes to page 0 in the order given. Amounts are text in Spanish format, with a point for
    // thousands and a comma for decimals.
    static void Poner(CDorsenDoc& documento, Valores casillas)
    {
        for (const auto& [casilla, valor] : casillas)
            documento.SetCasilla(casilla, 0, QString::fromUtf8(valor));
    }
    // The chosen bonus is held twice, in the document's members and in boxes 996 and 998. Both are
    // set so that validation starts from a consistent choice. The percentage in box 58 is not
    // touched.
    void Bonificar(CDorsenDoc& documento, const QString& codigo, const QString& descripcion)
    {
        documento.m_CodBonificacion = codigo;
        documento.m_DescBonificacion = descripcion;
        documento.SetCasilla(996, 0, codigo);
        documento.SetCasilla(998, 0, descripcion);
    }
};

// ---- Modes -------------------------------------------------------------------------------

TEST_F(ValidacionDorsen, UnaSegundaCopiaOUnaPrescritaSinVerNoRevisanBonificacionNiCalculos)
{
    const struct {
        const char* tipo;
        const char* aviso;
    } casos[] = {{"2", "Segunda Copia"}, {"3", "Prescrita"}};
    for (const auto& caso : casos) {
        CDorsen documento;
        BonificacionesNBA();
        Nueva601(documento, QString::fromLatin1(caso.tipo));
        LiquidacionNBA(documento);
        // The right amount is 100,00, so a calculation check would have something to report if it
        // ran for these types.
        documento.SetCasilla(57, 0, QStringLiteral("999,00"));
        // Raises the notice 0000000610, whose text ends in the kind of declaration.
        documento.m_DiferenciaImportacion = true;
        const auto errores = Validar(documento);
        const QStringList codigos = Codigos(errores);
        EXPECT_FALSE(codigos.contains(QStringLiteral("601A100036"))) << caso.tipo;
        EXPECT_FALSE(codigos.contains(QStringLiteral("601A100045B09"))) << caso.tipo;
        // BonificacionesNBA makes B09 available for this expression, and yet it must not be
        // applied here.
        EXPECT_TRUE(documento.GetCasilla(996, 0).isEmpty()) << caso.tipo;
        const auto* aviso = Buscar(errores, QStringLiteral("0000000610"));
        // Stops the test here if the notice is absent, because the next check reads through the
        // pointer.
        ASSERT_NE(aviso, nullptr) << caso.tipo;
        EXPECT_EQ(aviso->sTexto,
                  QStringLiteral("Se han sustituido importes de la declaración importada (%1).").arg(caso.aviso));
    }
}

TEST_F(ValidacionDorsen, SinVerSinBonificacionSeAplicaLaAutomatica)
{
    // Above 100 % the amount to pay stays at 0, as the page computes it.
    const struct {
        double dPorcentaje;
        // Expected boxes 58, 59, 60 and 62. With 50 % the bonus is 50,00 of 100,00 and 50,00
        // remain; with 150 % it is 150,00, and the remainder of -50,00 becomes 0,00.
        QStringList casillas;
    } casos[] = {
        {50.0, {"50,00", "50,00", "50,00", "50,00"}},
        {150.0, {"150,00", "150,00", "0,00", "0,00"}},
    };
    for (const auto& caso : casos) {
        BonificacionesNBA();
        // Has to come after BonificacionesNBA, which inserts the row, and before the document is
        // validated with it.
        Sql(QStringLiteral("UPDATE PATARIFA SET PORCENTJ = ? WHERE CDTARIFA = 'B09'"), {caso.dPorcentaje});
        CDorsen documento;
        Nueva601(documento);
        LiquidacionNBA(documento);
        const auto errores = Validar(documento);
        EXPECT_EQ(documento.GetCasilla(996, 0), QStringLiteral("B09"));
        EXPECT_EQ(documento.GetCasilla(998, 0), kPrestamo);
        EXPECT_EQ(QStringList({documento.GetCasilla(58, 0), documento.GetCasilla(59, 0), documento.GetCasilla(60, 0),
                               documento.GetCasilla(62, 0)}),
                  caso.casillas);
        // No bonus had been chosen, so nothing was replaced and no replacement may be reported.
        for (const auto& e : errores)
            EXPECT_FALSE(e.sCodigo.startsWith(QStringLiteral("601A100045"))) << qPrintable(e.sCodigo);
        // The next turn inserts the same bonuses and rates again, so those of this turn are
        // removed. B10 is spared, as this test did not add it.
        Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDMODELO = '601A1'"));
        Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP IN ('BON', 'XML-TR-BON') AND CDCODIGO <> 'B10'"));
    }
}

// As with the page: the automatic bonus takes the place of the one chosen.
// Without a window the user is told through the list, as a warning, and no
// message shows.
TEST_F(ValidacionDorsen, SinVerOtraBonificacionElegidaSeSustituyePorLaAutomatica)
{
    BonificacionesNBA();
    Nueva();
    LiquidacionNBA(doc);
    Bonificar(doc, QStringLiteral("B20"), kOtra);
    // Drops earlier messages, so that the empty list checked below speaks for the validation
    // alone.
    app.m_mensajes.clear();
    const auto errores = Validar();
    QStringList aBonificacion;
    // Joins code, box, type and text into one string, so a single comparison covers the whole
    // finding and also that there is just one. The code ends in the bonus that came in, B09, and
    // type 0 is a warning.
    for (const auto& e : errores)
        if (e.sCodigo.startsWith(QStringLiteral("601A100045")))
            aBonificacion << QStringLiteral("%1@%2/%3 %4").arg(e.sCodigo).arg(e.nCasilla).arg(e.sTipo, e.sTexto);
    EXPECT_EQ(aBonificacion, QStringList{QStringLiteral("601A100045B09@58/0 Sustituida la bonificacion ") + kOtra
                                         + QStringLiteral(" Por la bonificacion ") + kPrestamo});
    // The bonus changes in the boxes and in the member, and the amounts follow: 50,00 % of 100,00
    // leaves 50,00.
    EXPECT_EQ(QStringList({Casilla(996), Casilla(998), doc.m_CodBonificacion, Casilla(58), Casilla(60)}),
              QStringList({"B09", kPrestamo, "B09", "50,00", "50,00"}));
    // The text after << is evaluated only if the check fails, so first() is not called on an empty
    // list.
    EXPECT_TRUE(app.m_mensajes.isEmpty()) << qPrintable(app.m_mensajes.first().texto);
    // Replaced, it is the declaration's: the next validation tells nothing.
    for (const auto& e : Validar())
        EXPECT_FALSE(e.sCodigo.startsWith(QStringLiteral("601A100045"))) << qPrintable(e.sCodigo);
}

TEST_F(ValidacionDorsen, ConPaginaLaBonificacionSustituidaSeAvisaYLaPaginaSeRecarga)
{
    CDorsenPaginas documento;
    BonificacionesNBA();
    Nueva601(documento);
    LiquidacionNBA(documento);
    Bonificar(documento, QStringLiteral("B20"), kOtra);
    QWidget marco;
    // From here on the document has a current page, which sends the notice to a message and causes
    // the reload.
    documento.InicializarPaginas(&marco);
    ASSERT_EQ(documento.GetNumPaginaAct(), 0);
    // Taken after the initialisation, which may load views itself, so a higher count later comes
    // from the validation.
    const int nCargas = documento.m_nCargas;
    app.m_mensajes.clear();

    Validar(documento);
    EXPECT_EQ(documento.GetCasilla(996, 0), QStringLiteral("B09"));
    EXPECT_EQ(documento.GetCasilla(60, 0), QStringLiteral("50,00"));
    // Asserted, because first() below needs an element.
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes.first().texto, QStringLiteral("Sustituida la bonificacion\n     ") + kOtra
                                                + QStringLiteral("\n Por la bonificacion \n     ") + kPrestamo);
    // Asks for at least one more load and leaves the exact number open.
    EXPECT_GT(documento.m_nCargas, nCargas);
}

// InicializarPaginas is not called here, so there is no page on view to take the boxes from. The
// long values are on page 0, and the finding must still appear.
TEST_F(ValidacionDorsen, ElCodigoDeBarrasSinPaginaEsElDeLaPaginaCero)
{
    Nueva();
    // Eight full boxes of page 1 pass the symbol's length.
    for (int nCasilla : {1, 2, 6, 7, 9, 10, 11, 38})
        doc.SetCasilla(nCasilla, 0, QString(CTesalDoc::kLongitudCasilla, u'X'));
    EXPECT_TRUE(Codigos(Validar()).contains(QStringLiteral("601A100013")));
}

// ---- Dates -------------------------------------------------------------------------------

TEST_F(ValidacionDorsen, Fechas)
{
    // The expected codes have to be present and the absent ones missing; other findings are
    // allowed. Nueva601 puts the accrual on 05/03/2024, so a first liquidation of 04/03/2024 comes
    // one day too early, while the same day passes. The presentation date is held against today,
    // 07/03/2024: the 8th is refused and the 7th is not.
    const struct {
        const char* nombre;
        const char* tipo;
        std::initializer_list<std::pair<int, const char*>> casillas;
        QStringList esperados;
        QStringList ausentes;
    } casos[] = {
        {"prescrita antes del periodo", "3", {{31, "05/03/2022"}}, {"0000000600"}, {"0000000004"}},
        {"ordinaria antes del periodo", "1", {{31, "05/03/2022"}}, {"0000000004"}, {"0000000600"}},
        {"presentación mañana", "1", {{993, "08/03/2024"}}, {"601A100021"}, {}},
        {"presentación hoy", "1", {{993, "07/03/2024"}}, {}, {"601A100021"}},
        {"primera liquidación un día antes", "1", {{909, "S"}, {911, "04/03/2024"}}, {"601A100015"}, {}},
        {"primera liquidación el mismo día", "1", {{909, "S"}, {911, "05/03/2024"}}, {}, {"601A100015"}},
        {"devengo vacío", "1", {{31, ""}}, {"0000000005"}, {}},
    };
    for (const auto& caso : casos) {
        // A new document for each case, so no box carries over to the next.
        CDorsen documento;
        Nueva601(documento, QString::fromLatin1(caso.tipo));
        Poner(documento, caso.casillas);
        const auto errores = Validar(documento);
        const QStringList codigos = Codigos(errores);
        for (const QString& codigo : caso.esperados)
            EXPECT_TRUE(codigos.contains(codigo)) << caso.nombre << " " << codigo.toStdString();
        for (const QString& codigo : caso.ausentes)
            EXPECT_FALSE(codigos.contains(codigo)) << caso.nombre << " " << codigo.toStdString();
    }
}

// A date the calendar lacks in the accrual date (31) or the presentation
// date (993), brought in by the program's import: one finding each, at its
// box, saying that the date does not exist. Nothing is looked up for it:
// no finding on the expression or the tariffs, and the liquidation stays.
TEST_F(ValidacionDorsen, UnaFechaQueNoExisteSeDiceUnaVezEnSuCasilla)
{
    // The rate exists, so a finding about tariffs could come only from the date.
    Tarifas({{.sTarifa = "NBA", .porcentaje = 1.0}});
    // The codes watched here. The list of hits is compared whole, so a second finding for the same
    // wrong date also fails the test; codes outside this list are ignored.
    const QStringList kFechas{"601A100077", "0000000002", "0000000003", "0000000004", "0000000005",
                              "0000000009", "601A100021", "601A100014", "601A100074", "601A100031",
                              "601A100036"};
    // 2023 is not a leap year and 2024 is, so 29/02 fails in the first and passes in the second.
    // April has 30 days.
    const struct {
        const char* s31;
        const char* s993;
        QStringList hallazgos;
    } casos[] = {
        {"29/02/2023", "05/03/2024", {"601A100077@31"}},
        {"05/03/2024", "29/02/2023", {"601A100077@993"}},
        {"31/04/2024", "30/02/2024", {"601A100077@31", "601A100077@993"}},
        {"29/02/2024", "05/03/2024", {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.s31) + " " + caso.s993);
        Nueva();
        LiquidacionNBA(doc);
        Casillas({{31, caso.s31}, {993, caso.s993}});
        // The dates travel through a saved declaration and its import, and the validation runs on
        // the imported document, not on doc.
        ASSERT_TRUE(doc.SalvarDatos());
        CDorsen importada;
        ASSERT_TRUE(importada.CargarDatos(bd.Reimportar(doc, QStringLiteral("601A1")), true, false));
        // The impossible date must arrive unchanged. If the import had emptied it, the checks
        // below would be about a missing date.
        ASSERT_EQ(importada.GetCasilla(31, 0), QLatin1String(caso.s31));
        QStringList hallazgos;
        for (const auto& e : Validar(importada))
            if (kFechas.contains(e.sCodigo)) {
                hallazgos << QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
                // The text names the date of the box at fault, so the expected date is picked by
                // the box number of the finding.
                EXPECT_EQ(e.sTexto, QStringLiteral("La fecha %1 de la casilla %2 no existe en el calendario: indique "
                                                   "una fecha válida.")
                                        .arg(e.nCasilla == 31 ? QLatin1String(caso.s31) : QLatin1String(caso.s993))
                                        .arg(e.nCasilla));
                EXPECT_EQ(e.sTipo, QStringLiteral("1"));
            }
        EXPECT_EQ(hallazgos, caso.hallazgos);
        // The boxes still hold what LiquidacionNBA wrote: an unusable date must not lead to a
        // recalculation.
        EXPECT_EQ(QStringList({importada.GetCasilla(56, 0), importada.GetCasilla(57, 0), importada.GetCasilla(62, 0)}),
                  QStringList({"1,00", "100,00", "100,00"}));
    }
}

TEST_F(ValidacionDorsen, LaPrescripcionPendienteEsUnAvisoConSuFecha)
{
    Nueva(QStringLiteral("3"));
    Casillas({{31, "05/03/2022"}});
    QList<CTesalDoc::stError> errores;
    // Called directly instead of through Validar, so the list holds the findings of this check and
    // can be compared whole.
    doc.ValidarFechaDevengo(errores);
    ASSERT_EQ(Codigos(errores), QStringList{"0000000600"});
    // Type 0 is a warning: the declaration can still be presented as prescribed, with the date
    // told to the user.
    EXPECT_EQ(errores.first().sTipo, QStringLiteral("0"));
    // 30 working days after 05/03/2022 (no holidays loaded) is 15/04/2022;
    // 1463 days later, 17/04/2026.
    EXPECT_EQ(errores.first().sTexto, QStringLiteral("La declaración no prescribe hasta el 17/04/2026."));
}

// ---- Declaration data --------------------------------------------------------------------

TEST_F(ValidacionDorsen, DocumentoNotarialSinNombresDelNotario)
{
    Nueva();
    // Box 33 marks the notarial document, with the other two kinds off and the notary's boxes
    // empty. The same code is expected twice, so the count is checked and not just its presence.
    Casillas({{33, "S"}, {34, "N"}, {35, "N"}, {39, ""}, {994, ""}, {40, ""}});
    const QStringList codigos = Codigos(Validar());
    EXPECT_EQ(codigos.count(QStringLiteral("601A100011")), 2);
    EXPECT_FALSE(codigos.contains(QStringLiteral("0000000013")));
}

TEST_F(ValidacionDorsen, SinVerSeReparanElTipoDeDocumentoYElNotario)
{
    // Makes N01 a known notary. N99, used below, stays unknown.
    Concepto(QStringLiteral("NOT"), QString(), QStringLiteral("N01"), QStringLiteral("GARCIA#ANA"));
    // Boxes set, codes expected, and boxes after the repair. Two kinds of document marked at once
    // clear all three marks. A wrong date in 852 becomes the accrual date, 05/03/2024, and 907
    // gets its year. A notary not in the list is emptied, and so is the 123 in box 41.
    const struct {
        std::initializer_list<std::pair<int, const char*>> casillas;
        QStringList esperados;
        std::initializer_list<std::pair<int, const char*>> despues;
    } casos[] = {
        {{{33, "S"}, {34, "S"}, {35, "N"}}, {"601A100028"}, {{33, "N"}, {34, "N"}, {35, "N"}}},
        {{{33, "S"}, {34, "N"}, {35, "N"}, {40, "N01"}, {856, ""}, {852, "05/03/2024"}},
         {"601A100043"},
         {{856, "N"}, {852, "05/03/2024"}, {907, "2024"}, {40, "N01"}}},
        // A "bis" mark the file gave stays when only the date was wrong.
        {{{33, "S"}, {34, "N"}, {35, "N"}, {40, "N01"}, {856, "S"}, {852, "01/01/2024"}},
         {"601A100043"},
         {{856, "S"}, {852, "05/03/2024"}}},
        {{{33, "S"}, {34, "N"}, {35, "N"}, {40, "N99"}, {856, "N"}, {852, "05/03/2024"}}, {"601A100041"}, {{40, ""}}},
        {{{33, "N"}, {34, "S"}, {35, "N"}, {41, "123"}}, {"601A100029"}, {{41, ""}}},
    };
    for (const auto& caso : casos) {
        CDorsen documento;
        Nueva601(documento);
        Poner(documento, caso.casillas);
        const QStringList codigos = Codigos(Validar(documento));
        for (const QString& codigo : caso.esperados)
            EXPECT_TRUE(codigos.contains(codigo)) << codigo.toStdString();
        for (const auto& [casilla, valor] : caso.despues)
            EXPECT_EQ(documento.GetCasilla(casilla, 0), QString::fromLatin1(valor)) << casilla;
        // Repairs made by the validation must not leave the document marked as modified.
        EXPECT_FALSE(documento.EstaModificado());
    }
}

TEST_F(ValidacionDorsen, AnioDelDocumentoAnterior)
{
    // The year in 912 is refused when it is 1799, and also when it is earlier than the one in 902:
    // 2004 against 2005. Equal years pass, which is the case with nullptr.
    const struct {
        const char* s912;
        const char* s902;
        const char* codigo;
    } casos[] = {{"1799", "2024", "601A100026"}, {"2004", "2005", "601A100027"}, {"2005", "2005", nullptr}};
    for (const auto& caso : casos) {
        Nueva();
        Casillas({{912, caso.s912}, {902, caso.s902}, {909, "S"}, {913, "1"}});
        const QStringList codigos = Codigos(Validar());
        for (const char* codigo : {"601A100026", "601A100027"})
            EXPECT_EQ(codigos.contains(QLatin1String(codigo)), caso.codigo && qstrcmp(codigo, caso.codigo) == 0)
                << caso.s912 << " " << codigo;
    }
}

TEST_F(ValidacionDorsen, SoloUnTransmitenteQueEsElSujetoPasivoSeBorra)
{
    Nueva();
    // Saved first because the parties are rows of PAINTERVIN tied to the declaration by its code.
    ASSERT_TRUE(doc.SalvarDatos());
    Interviniente(QStringLiteral("Sujeto Pasivo"), QStringLiteral("11111111H"), 1);
    Interviniente(QStringLiteral("Transmitente"), QStringLiteral("22222222J"), 1);
    doc.InicializarDatosIntervinientes();
    // Taxpayer and transferor have different numbers, so there is no finding and both rows stay.
    EXPECT_FALSE(Codigos(Validar()).contains(QStringLiteral("601A100046")));
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN")), 2);

    // A second transferor with the taxpayer's own number. It is the one to go: of three rows two
    // remain, and one of them is still a transferor.
    Interviniente(QStringLiteral("Transmitente"), QStringLiteral("11111111H"), 0);
    Casillas({{16, "11111111H"}});
    EXPECT_TRUE(Codigos(Validar()).contains(QStringLiteral("601A100046")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PAINTERVIN WHERE CDDECLAR = ? AND CDROL = ?"),
                    {doc.GetCodDeclar(), QStringLiteral("Transmitente")}),
              QStringLiteral("1"));
    EXPECT_EQ(Filas(QStringLiteral("PAINTERVIN")), 2);
    // Box 16 showed the transferor removed and now has to show the one that is left.
    EXPECT_EQ(Casilla(16), QStringLiteral("22222222J"));
}

// ---- Exemption and expression ------------------------------------------------------------

TEST_F(ValidacionDorsen, NoSujetoConUnFundamentoSinVigencia)
{
    // The validity of ground 07 ended in 2000, well before the accrual date.
    Fila(QStringLiteral("PA_FUNDAMENTOS"),
         {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "ITBAJA", "FEDESDE", "FEHASTA"},
         {QStringLiteral("FEX"), QStringLiteral("601"), QStringLiteral("07"), QStringLiteral("VIEJO"),
          QStringLiteral("N"), QStringLiteral("1990-01-01 00:00:00"), QStringLiteral("2000-12-31 00:00:00")});
    Nueva();
    Casillas({{49, "N"}, {50, "S"}, {51, "07"}});
    QList<CTesalDoc::stError> errores;
    doc.ValidarExentoNoSujeto(errores);
    // The order counts too: first the ground out of force, which is also emptied in box 51, and
    // then 601A100047.
    EXPECT_EQ(Codigos(errores), QStringList({"601A100040", "601A100047"}));
    EXPECT_EQ(errores.first().nCasilla, 51);
    EXPECT_TRUE(Casilla(51).isEmpty());
    EXPECT_FALSE(doc.EstaModificado());
}

TEST_F(ValidacionDorsen, SinVerSeReparanLasMarcasDeExencion)
{
    // Ground 19 is in force on the accrual date, and its description is quoted in one of the
    // findings below.
    Fila(QStringLiteral("PA_FUNDAMENTOS"),
         {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "ITBAJA", "FEDESDE", "FEHASTA"},
         {QStringLiteral("FEX"), QStringLiteral("601"), QStringLiteral("19"), QStringLiteral("EXENCION 19"),
          QStringLiteral("N"), QStringLiteral("1990-01-01 00:00:00"), QStringLiteral("2099-12-31 00:00:00")});
    // Exempt and not subject cannot both be marked: the two marks and the ground are cleared. CH1
    // requires ground 19, which is filled in if missing. An ordinary declaration also gets box 49
    // marked, while type 3 gets the ground and keeps its N.
    const struct {
        const char* tipo;
        std::initializer_list<std::pair<int, const char*>> casillas;
        const char* codigo;
        std::initializer_list<std::pair<int, const char*>> despues;
    } casos[] = {
        {"1", {{37, "AJG"}, {49, "S"}, {50, "S"}, {51, "19"}}, "601A100034", {{49, "N"}, {50, "N"}, {51, ""}}},
        {"3", {{37, "CH1"}, {49, "N"}, {50, "N"}, {51, ""}}, "601A100042", {{49, "N"}, {50, "N"}, {51, "19"}}},
        {"1", {{37, "CH1"}, {49, "N"}, {50, "N"}, {51, ""}}, "601A100042", {{49, "S"}, {50, "N"}, {51, "19"}}},
    };
    for (const auto& caso : casos) {
        CDorsen documento;
        Nueva601(documento, QString::fromLatin1(caso.tipo));
        Poner(documento, caso.casillas);
        const auto errores = Validar(documento);
        const auto* error = Buscar(errores, QLatin1String(caso.codigo));
        ASSERT_NE(error, nullptr) << caso.codigo;
        // This finding alone has its text checked, since it is built from the expression and the
        // description of the ground.
        if (qstrcmp(caso.codigo, "601A100042") == 0) {
            EXPECT_EQ(error->sTexto,
                      QStringLiteral("La expresión abreviada CH1 exige marcar exento con el fundamento legal "
                                     "EXENCION 19."));
        }
        for (const auto& [casilla, valor] : caso.despues)
            EXPECT_EQ(documento.GetCasilla(casilla, 0), QString::fromLatin1(valor)) << caso.codigo << " " << casilla;
        EXPECT_FALSE(documento.EstaModificado());
    }
}

// ---- Property annexes --------------------------------------------------------------------

TEST_F(ValidacionDorsen, SlotUrbanoSinReferenciaCatastralEnElSegundoAnexo)
{
    CDorsenPaginas documento;
    Nueva601(documento);
    // Two annexes of the same kind on pages 2 and 3. The third argument is the position among
    // them, 0 and 1, and the numbering of the properties depends on it.
    documento.CrearPagina(2, CTesalDoc::stPagina(2, QStringLiteral("A"), 0, true));
    documento.CrearPagina(3, CTesalDoc::stPagina(3, QStringLiteral("A"), 1, true));
    documento.SetCasilla(140, 2, QStringLiteral("VI"));
    // The first annex has its reference, so the one finding can come only from the second.
    documento.SetCasilla(136, 2, QStringLiteral("REF1"));
    documento.SetCasilla(140, 3, QStringLiteral("VI"));
    QList<CTesalDoc::stError> errores;
    documento.Validar_RefCatastral_BienesUrbanos(errores);
    // The number of the property is added to the code 601A100048. The first slot of the second
    // annex is number 5, so four are counted for the annex before it.
    ASSERT_EQ(Codigos(errores), QStringList{"601A1000485"});
    EXPECT_EQ(errores.first().nCasilla, 136);
    // Box 136 exists on both pages, so the page number is what leads the user to the right annex.
    EXPECT_EQ(errores.first().nPagina, 3);
    EXPECT_EQ(errores.first().sTexto, QStringLiteral("Indique la referencia catastral del bien urbano 5 del anexo."));
}

TEST_F(ValidacionDorsen, FilasDelAnexoB)
{
    // Fills box 502 in all the cases, so that a missing reference adds no finding of its own.
    const QString kReferencia = QStringLiteral("9872023VH5797S0001WX");
    // Share, declared value and appraised value. A share of 0 gives one finding, and both values
    // at 0 give two, in this order.
    const struct {
        const char* porcentaje;
        const char* declarado;
        const char* tasado;
        QStringList codigos;
    } casos[] = {
        {"0,00", "100,00", "100,00", {"601A100056"}},
        {"100,00", "0,00", "0,00", {"601A100052", "601A100055"}},
        {"100,00", "100,00", "100,00", {}},
    };
    for (const auto& caso : casos) {
        CDorsenPaginas documento;
        Nueva601(documento);
        documento.CrearPagina(2, CTesalDoc::stPagina(2, QStringLiteral("B"), 0, true));
        documento.SetCasilla(501, 2, QLatin1String(caso.porcentaje));
        documento.SetCasilla(502, 2, kReferencia);
        documento.SetCasilla(503, 2, QLatin1String(caso.declarado));
        documento.SetCasilla(504, 2, QLatin1String(caso.tasado));
        QList<CTesalDoc::stError> errores;
        // Unlike Validar, this check returns false as soon as it has a finding.
        EXPECT_EQ(documento.ValidarDatosANEXO2(errores), caso.codigos.isEmpty());
        EXPECT_EQ(Codigos(errores), caso.codigos) << caso.porcentaje << " " << caso.declarado;
        for (const auto& e : errores)
            EXPECT_EQ(std::pair(e.nCasilla, e.nPagina), std::pair(503, 2));
    }
}

TEST_F(ValidacionDorsen, ValidarIntervinientes)
{
    // An empty list is valid, and so are different known roles together. A repeated role is
    // refused, and so is one the form does not know.
    const struct {
        QStringList roles;
        bool bValido;
    } casos[] = {
        {{}, true},
        {{"Sujeto Pasivo", "Transmitente", "Presentador"}, true},
        {{"Transmitente", "Transmitente"}, false},
        {{"Donante"}, false},
    };
    for (auto caso : casos)
        EXPECT_EQ(doc.ValidarIntervinientes(caso.roles), caso.bValido) << caso.roles.join(u',').toStdString();
}

} // namespace

// The shipped list spells its expressions in capitals, and the tariffs and
// the properties of an expression are read by that spelling: one typed in
// lower case is refused, and the first finding says which expression.
TEST_F(ValidacionDorsen, UnaExpresionQueLaListaNoEscribeAsiEsLoPrimeroQueSeDice)
{
    // AJG has a rate, so "ajg" differs from an accepted expression in nothing but its spelling.
    Tarifas({{.sTarifa = "AJG", .porcentaje = 0.5}});
    for (bool bConPagina : {false, true})
        for (const char* sExpresion : {"au0", "ajg", "AJG"}) {
            SCOPED_TRACE(std::string(sExpresion) + (bConPagina ? ", con página" : ", sin página"));
            CDorsenPaginas documento;
            Nueva601(documento);
            Poner(documento, {{37, sExpresion}, {47, "10.000,00"}, {52, "10.000,00"}});
            // Declared outside the condition, so that the frame is still alive when the document
            // is validated.
            QWidget marco;
            if (bConPagina)
                documento.InicializarPaginas(&marco);
            const QList<CTesalDoc::stError> errores = Validar(documento);
            // Holds for AJG as well: this sparse declaration has other findings, and what AJG must
            // lack is the one about the spelling.
            ASSERT_FALSE(errores.isEmpty());
            const CTesalDoc::stError* pError = Buscar(errores, QStringLiteral("601A100076"));
            if (QLatin1String(sExpresion) == u"AJG") {
                EXPECT_EQ(pError, nullptr);
                continue;
            }
            // Being in the list is not enough. It must be the first, ahead of the findings that
            // follow from the same wrong expression.
            EXPECT_EQ(errores.first().sCodigo, QStringLiteral("601A100076"));
            ASSERT_NE(pError, nullptr);
            EXPECT_EQ(pError->nCasilla, 37);
            EXPECT_EQ(pError->sTipo, QStringLiteral("1"));
            // The space after %1 makes the expression match as a whole word and not as the start
            // of a longer one.
            EXPECT_TRUE(pError->sTexto.contains(QStringLiteral("expresión abreviada %1 ").arg(QLatin1String(sExpresion))))
                << qPrintable(pError->sTexto);
        }
}
