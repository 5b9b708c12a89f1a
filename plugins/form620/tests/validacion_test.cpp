/*
 * Validates declarations whose boxes were set directly, imported or read from the store, and
 * compares the findings, the boxes after the repair and the rows saved. A typical case prepares a
 * new document, sets boxes, calls Validar and looks for finding codes, often also for codes that
 * must not appear. Validar both reports and repairs, and it works with the first page shown or
 * with none. Today is fixed at 07/03/2008 and the usual accrual is 05/03/2008. Boxes changed while
 * the page is shown must be loaded into it again before validating, because the page gives its
 * contents back.
 */
#include "cavrelprueba.h"

#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "form620/cavrelp1view.h"
#include "view/controles/edittrans.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>
#include <functional>

namespace {

using Preparar = std::function<void(CCavrel&)>;

// Holds one document with its page frame and the helpers the tests share. Those that change boxes
// or tables are called before Validar; Guardada is read afterwards to see what reached the
// database.
class Validacion : public CCavrelTest
{
protected:
    Validacion()
    {
        // Accrual on 05/03/2008, two days before the fixed today.
        EXPECT_TRUE(doc.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"), QString()));
    }

    // The findings of one validation: with the first page made current (as
    // on screen) or with none (as after an import).
    QList<CTesalDoc::stError> Validar(bool bConPagina)
    {
        // A negative page number means no page is current. The first call with a page builds it
        // and later calls reuse it. Passing false does not take a shown page away, so a test that
        // wants the unseen run must not have shown one in doc.
        if (bConPagina && doc.GetNumPaginaAct() < 0) {
            doc.InicializarPaginas(&marco);
            EXPECT_EQ(doc.GetNumPaginaAct(), 0);
        } else if (bConPagina) {
            // The page shows what the test stored, and gives it back.
            doc.GetVistaActual()->CargarDatos();
        }
        // The result of Validar does not say whether the declaration is right: it is expected to
        // be true even when findings are added to the list.
        QList<CTesalDoc::stError> aErrores;
        EXPECT_TRUE(doc.Validar(aErrores));
        return aErrores;
    }
    static QStringList Codigos(const QList<CTesalDoc::stError>& aErrores)
    {
        // Order and repetitions are kept, so a test can compare the whole list and not just look
        // for a code.
        QStringList codigos;
        for (const CTesalDoc::stError& error : aErrores)
            codigos << error.sCodigo;
        return codigos;
    }
    static const CTesalDoc::stError* Buscar(const QList<CTesalDoc::stError>& aErrores, const QString& sCodigo)
    {
        // Gives the first finding with the code, or null. The pointer looks into the caller's list
        // and is valid only while that list lives; the result of a call on a temporary list may
        // only be compared with null.
        for (const CTesalDoc::stError& error : aErrores)
            if (error.sCodigo == sCodigo)
                return &error;
        return nullptr;
    }

    void Casillas(const QMap<int, QString>& valores, int nPagina = 0)
    {
        for (auto it = valores.constBegin(); it != valores.constEnd(); ++it)
            doc.SetCasilla(it.key(), nPagina, it.value());
    }
    void TipoTransporte(const QString& sTipo)
    {
        // The letter lives in two places, box 53 and m_TipoTransporte. They are set together so
        // that a check sees the same type whichever of them it reads.
        doc.SetCasilla(53, 0, sTipo);
        doc.m_TipoTransporte = sTipo;
    }
    void TipoGeneral(const char* sDesde = "2000-01-01 00:00:00")
    {
        // Adds the general rate, tariff "TIP" at 4 %, in force from sDesde. The default date lies
        // well before an accrual of 2008; a test about a missing rate must not call this first.
        Tarifas({{.sTarifa = "TIP", .porcentaje = 4.0, .sDesde = sDesde}});
    }
    void Parametro(const QString& clave, const QString& valor)
    {
        Sql(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"), {clave, valor});
    }

    // The box as the stored declaration holds it.
    QString Guardada(int nCasilla)
    {
        // A second document reads the declaration, so the answer is what was stored and not what
        // doc still has in memory.
        CCavrel leida;
        EXPECT_TRUE(leida.CargarDatos(doc.GetCodDeclar(), false, false));
        return leida.GetCasilla(nCasilla, 0);
    }

    // Members are destroyed in reverse order of declaration, so marco has to stay above doc.
    QWidget marco; // outlives the document's page windows
    CCavrel doc;
};

// One row of a table test: preparar changes a new document, presentes are the codes that must be
// found and ausentes those that must not. A code in neither list is not checked.
struct CCasoValidacion
{
    const char* sNombre;
    Preparar preparar;
    QStringList presentes;
    QStringList ausentes;
};

void Comprobar(const CCasoValidacion& caso, const QStringList& codigos)
{
    for (const QString& sCodigo : caso.presentes)
        EXPECT_TRUE(codigos.contains(sCodigo)) << caso.sNombre << ": falta " << qPrintable(sCodigo);
    for (const QString& sCodigo : caso.ausentes)
        EXPECT_FALSE(codigos.contains(sCodigo)) << caso.sNombre << ": sobra " << qPrintable(sCodigo);
}

// The codes that ask for a kind of transport or for the boxes of one. When "N" is written for all
// three kinds, 620A200025 is the only one of them that may remain.
const QStringList kCodigosDeMedio = {"620A100002", "620A100005", "620A100006", "620A100022", "620A100023",
                                     "620A100011", "620A200025", "620A200026", "620A200027", "620A200028",
                                     "620A200029", "620A200030"};

} // namespace

// ---- Modes -------------------------------------------------------------------------------

TEST_F(Validacion, ConLaPaginaYSinEllaSeReparaYSeGuardaIgual)
{
    // An office the page can show by its name, and no taxpayer.
    Concepto(QStringLiteral("ST"), QStringLiteral("OL"), QStringLiteral("OF1"), QStringLiteral("OFICINA UNO"));
    doc.IniciarConceptos();
    doc.SetCasilla(0, 0, QStringLiteral("OF1"));
    // Stored as the page leaves it.
    doc.InicializarPaginas(&marco);
    ASSERT_TRUE(doc.SalvarDatos());
    const QString sDecl = doc.GetCodDeclar();
    // Validar stores its repairs, so the rows are copied first. The second half puts them back and
    // starts from the same stored state as the first.
    Sql(QStringLiteral("CREATE TABLE ANTES AS SELECT * FROM FUDETADE WHERE CDDECLAR = ?"), {sDecl});

    // Shown: without a taxpayer the office goes, on the page and stored.
    const QList<CTesalDoc::stError> aConPagina = Validar(true);
    const CTesalDoc::stError* pError = Buscar(aConPagina, QStringLiteral("620A100012"));
    ASSERT_NE(pError, nullptr);
    // Texts and types come from the error table.
    EXPECT_EQ(pError->nCasilla, 10);
    EXPECT_EQ(pError->sTipo, QStringLiteral("1"));
    EXPECT_FALSE(pError->sTexto.isEmpty());
    EXPECT_EQ(doc.GetCasilla(0, 0), QString());
    auto* pPagina = dynamic_cast<CCavrelP1View*>(doc.GetVistaActual());
    ASSERT_NE(pPagina, nullptr);
    EXPECT_EQ(pPagina->Control<CEditTrans>(CCavrelP1View::IDC_OFICINA)->ObtenerCadena(), QString());
    EXPECT_EQ(Guardada(0), QString());
    const QStringList aGuardadasConPagina = bd.FilasDeclaracion(sDecl);

    // The same stored declaration read unseen: the same findings, the same
    // rows stored.
    Sql(QStringLiteral("DELETE FROM FUDETADE WHERE CDDECLAR = ?"), {sDecl});
    Sql(QStringLiteral("INSERT INTO FUDETADE SELECT * FROM ANTES"));
    // Confirms that the copy is back before it is validated again; otherwise the second run would
    // start from a declaration already repaired and could not be compared with the first.
    ASSERT_EQ(Guardada(0), QStringLiteral("OF1"));
    CCavrel leida;
    ASSERT_TRUE(leida.CargarDatos(sDecl, true, false));
    // Page -1: loading alone shows nothing, so this is the run without a page. The codes are then
    // compared in their order and the stored rows as a whole.
    ASSERT_EQ(leida.GetNumPaginaAct(), -1);
    QList<CTesalDoc::stError> aSinPagina;
    ASSERT_TRUE(leida.Validar(aSinPagina));
    EXPECT_EQ(Codigos(aSinPagina), Codigos(aConPagina));
    EXPECT_EQ(bd.FilasDeclaracion(sDecl), aGuardadasConPagina);
}

// Imported values are checked, repaired and saved with the page shown, and
// so are they once the declaration is closed and opened again: a quota
// that base and rate do not give is refused whenever it is stored, also
// after a quota that passed.
TEST_F(Validacion, LosValoresImportadosSeRevisanConLaPaginaCadaVez)
{
    TipoGeneral();
    // An aircraft with a value when new, a base of 10.000,00 at 4 % and a
    // quota of 999,00.
    const std::pair<const char*, const char*> elementos[] = {
        {"Tipo", "J"},         {"Valor", "30.000,00"},  {"Porcentaje", "100,00"},
        {"Base", "10.000,00"}, {"TipoGravamen", "4,00"}, {"Cuota", "999,00"}};
    // The values go in as an import brings them. "Tipo" with "J" marks the aircraft in 52 and
    // writes "N" in 50 and 51, so the findings that follow are those of an aircraft.
    for (const auto& [sElemento, sValor] : elementos)
        doc.SetCasillaXSD(QLatin1String(sElemento), 0, QString::fromUtf8(sValor));
    doc.SetCasillaXSD(QStringLiteral("Aeronaves"), QStringLiteral("MarcaDesc"), QStringLiteral("CESSNA"));

    // 10.000,00 at 4 % is 400,00, so 999,00 is refused and box 97 is emptied, on the page and in
    // the store, while the base stays.
    const QStringList codigos = Codigos(Validar(true));
    EXPECT_TRUE(codigos.contains(QStringLiteral("620A200041"))) << qPrintable(codigos.join(u' '));
    // The page's unticked engine boxes are no data of another group.
    for (const char* sCodigo : {"620A200046", "620A200047", "620A200048"})
        EXPECT_FALSE(codigos.contains(QLatin1String(sCodigo))) << sCodigo;
    auto* pPagina = dynamic_cast<CCavrelP1View*>(doc.GetVistaActual());
    ASSERT_NE(pPagina, nullptr);
    // The page shows what was repaired, so that its saves keep it: no
    // quota, and no value when new, which the tables do not give an
    // aircraft.
    EXPECT_EQ(pPagina->Control<CEditTrans>(CCavrelP1View::IDC_CUOTA)->ObtenerCadena(), QString());
    EXPECT_EQ(pPagina->Control<CEditTrans>(CCavrelP1View::IDC_VALOR)->ObtenerCadena(), QString());
    EXPECT_EQ(doc.GetCasilla(70, 0), QStringLiteral("CESSNA"));
    ASSERT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Guardada(97), QString());
    EXPECT_EQ(Guardada(93), QString());
    EXPECT_EQ(Guardada(95), QStringLiteral("10.000,00"));

    QWidget otroMarco;
    CCavrel leida;
    ASSERT_TRUE(leida.CargarDatos(doc.GetCodDeclar(), true, false));
    leida.InicializarPaginas(&otroMarco);
    ASSERT_EQ(leida.GetNumPaginaAct(), 0);
    QList<CTesalDoc::stError> aErrores;
    ASSERT_TRUE(leida.Validar(aErrores));
    // The emptied quota is still not what base and rate give.
    EXPECT_TRUE(Codigos(aErrores).contains(QStringLiteral("620A200041")));

    // The quota the page computes passes; a stale one stored after it does
    // not.
    leida.SetCasilla(97, 0, QStringLiteral("400,00"));
    // SetCasilla changes the document only. Without this reload the page would give back its older
    // quota, and the new value would not be the one validated.
    leida.GetVistaActual()->CargarDatos();
    // aErrores still holds 620A200041 from the run before. That it is gone afterwards shows that
    // Validar starts the list anew.
    ASSERT_TRUE(leida.Validar(aErrores));
    EXPECT_FALSE(Codigos(aErrores).contains(QStringLiteral("620A200041")));
    EXPECT_EQ(leida.GetCasilla(97, 0), QStringLiteral("400,00"));
    leida.SetCasilla(97, 0, QStringLiteral("999,00"));
    leida.GetVistaActual()->CargarDatos();
    ASSERT_TRUE(leida.Validar(aErrores));
    EXPECT_TRUE(Codigos(aErrores).contains(QStringLiteral("620A200041")));
    EXPECT_EQ(leida.GetCasilla(97, 0), QString());
    leida.FinalizarPaginas();
}

// ---- Mandatory boxes ---------------------------------------------------------------------

TEST_F(Validacion, CasillasObligatorias)
{
    // Each row changes a new declaration and names the codes that must follow. An empty base gives
    // both codes, a base of "0,00" only 620A100018. Type "C" is asked for its data under other
    // codes than type "A", and neither may get the other's. A plate is required with "ES" in box 7
    // but not with "XX".
    const CCasoValidacion casos[] = {
        {"base vacía", [](CCavrel& d) { d.SetCasilla(95, 0, QString()); }, {"620A100008", "620A100018"}, {}},
        {"base cero", [](CCavrel& d) { d.SetCasilla(95, 0, QStringLiteral("0,00")); }, {"620A100018"},
         {"620A100008"}},
        {"base dada", [](CCavrel& d) { d.SetCasilla(95, 0, QStringLiteral("1.000,00")); }, {},
         {"620A100008", "620A100018"}},
        {"tipo C sin marca, modelo ni cilindrada",
         [](CCavrel& d) {
             d.SetCasilla(53, 0, QStringLiteral("C"));
             d.m_TipoTransporte = QStringLiteral("C");
         },
         {"620A100022", "620A100023", "620A100011"}, {"620A100005", "620A100006", "620A100002"}},
        {"tipo A sin marca ni modelo",
         [](CCavrel& d) {
             d.SetCasilla(53, 0, QStringLiteral("A"));
             d.m_TipoTransporte = QStringLiteral("A");
         },
         {"620A100005", "620A100006"}, {"620A100022", "620A100023", "620A100011"}},
        // The administration's list may spell the letter in lower case.
        {"tipo a de la lista sin marca ni modelo",
         [](CCavrel& d) {
             d.SetCasilla(53, 0, QStringLiteral("a"));
             d.m_TipoTransporte = QStringLiteral("a");
         },
         {"620A100005", "620A100006"}, {"620A100022", "620A100023", "620A100011"}},
        {"barco con motor sin potencia",
         [](CCavrel& d) {
             d.SetCasilla(50, 0, QStringLiteral("N"));
             d.SetCasilla(51, 0, QStringLiteral("S"));
             d.SetCasilla(66, 0, QStringLiteral("S"));
             d.SetCasilla(68, 0, QStringLiteral("0,00"));
         },
         {"620A200026", "620A200027", "620A200028", "620A100003"}, {"620A100002", "620A200029"}},
        {"aeronave", [](CCavrel& d) {
             d.SetCasilla(50, 0, QStringLiteral("N"));
             d.SetCasilla(52, 0, QStringLiteral("S"));
         },
         {"620A200029", "620A200030"}, {"620A200026", "620A100002"}},
        {"vehículo extranjero sin matrícula",
         [](CCavrel& d) { d.SetCasilla(7, 0, QStringLiteral("XX")); }, {}, {"620A100003"}},
        {"vehículo nacional sin matrícula",
         [](CCavrel& d) { d.SetCasilla(7, 0, QStringLiteral("ES")); }, {"620A100003"}, {}},
        {"exento sin fundamento", [](CCavrel& d) { d.SetCasilla(90, 0, QStringLiteral("S")); }, {"620A100010"}, {}},
        {"sin lugar de firma", [](CCavrel& d) { d.SetCasilla(110, 0, QString()); }, {"620A100024"}, {}},
        {"año de fabricación 99", [](CCavrel& d) { d.SetCasilla(82, 0, QStringLiteral("99")); }, {"620A100009"}, {}},
        {"sin devengo ni matriculación", [](CCavrel&) {}, {"620A100001", "620A100004"}, {"620A100009"}},
    };
    for (const CCasoValidacion& caso : casos) {
        CCavrel nuevo;
        // Empty day, month and year leave the accrual open, and box 5 is emptied as well, which is
        // what the last row relies on to expect 620A100001.
        ASSERT_TRUE(nuevo.NuevosDatos(QString(), QString(), QString(), QString()));
        nuevo.SetCasilla(5, 0, QString());
        caso.preparar(nuevo);
        QList<CTesalDoc::stError> aErrores;
        ASSERT_TRUE(nuevo.Validar(aErrores));
        Comprobar(caso, Codigos(aErrores));
        // No annex is created for these documents, so none of its codes may turn up.
        EXPECT_FALSE(Codigos(aErrores).join(u' ').contains(QStringLiteral("430A"))) << caso.sNombre;
    }
}

TEST_F(Validacion, SinMedioMarcadoNoSeExigenSusCasillas)
{
    Casillas({{50, "N"}, {51, "N"}, {52, "N"}});
    QStringList codigos = Codigos(Validar(true));
    QStringList deMedio;
    for (const QString& sCodigo : kCodigosDeMedio)
        if (codigos.contains(sCodigo))
            deMedio << sCodigo;
    // Compares the whole filtered list: "N" in the three boxes must yield 620A200025 and silence
    // the checks that belong to one kind.
    EXPECT_EQ(deMedio, QStringList{"620A200025"});

    // Never written (a declaration no page has shown): no kind at all, but
    // the boxes of every kind are still required.
    CCavrel nunca;
    ASSERT_TRUE(nunca.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"), QString()));
    // Empty is not the same as "N": here not even 620A200025 is reported.
    for (int n : {50, 51, 52})
        nunca.SetCasilla(n, 0, QString());
    QList<CTesalDoc::stError> aErrores;
    ASSERT_TRUE(nunca.Validar(aErrores));
    codigos = Codigos(aErrores);
    for (const QString& sCodigo : kCodigosDeMedio)
        EXPECT_FALSE(codigos.contains(sCodigo)) << qPrintable(sCodigo);
    for (const char* sCodigo : {"620A100004", "620A100003", "620A100008", "620A100014"})
        EXPECT_TRUE(codigos.contains(QLatin1String(sCodigo))) << sCodigo;
}

TEST_F(Validacion, ElAnexoExigeSusCasillasYValidaSusNifEnOrden)
{
    ASSERT_TRUE(doc.CrearAnexo());
    // Page 2 is the annex. Boxes 503, 501 and 520 get identity documents that do not pass; their
    // findings must come in the order the checks run, not in the order of the box numbers.
    Casillas({{503, "12345678A"}, {501, "X"}, {520, "B0000000"}, {550, "N"}, {540, ""}}, 2);
    const QList<CTesalDoc::stError> aErrores = Validar(true);
    QStringList anexo;
    for (const CTesalDoc::stError& error : aErrores)
        if (error.sCodigo.startsWith(QLatin1String("430A"))) {
            EXPECT_EQ(error.nPagina, 2) << qPrintable(error.sCodigo);
            anexo << error.sCodigo;
        }
    // 501 and 552 are given; the identity documents come last, in the
    // order 503, 501, 520.
    EXPECT_EQ(anexo, (QStringList{"430A100001", "430A100004", "430A100003", "430A100005", "430A100006",
                                  "430A100008", "430A100007", "430A100009", "430A100013", "430A100010",
                                  "430A100012", "430A100015"}));
}

TEST_F(Validacion, RolesDeLosIntervinientes)
{
    // An empty list is accepted, and so is one participant of each of three roles; a role given
    // twice is not, nor is a representative alone.
    const struct {
        QStringList roles;
        bool bValido;
    } casos[] = {
        {{}, true},
        {{"Sujeto Pasivo", "Transmitente", "Presentador"}, true},
        {{"Transmitente", "Transmitente"}, false},
        {{"Representante"}, false},
        {{"Sujeto Pasivo", "Sujeto Pasivo", "Presentador"}, false},
    };
    for (const auto& caso : casos) {
        QStringList roles = caso.roles;
        EXPECT_EQ(doc.ValidarIntervinientes(roles), caso.bValido) << qPrintable(caso.roles.join(u','));
    }
}

TEST_F(Validacion, CilindradaDeLosTiposCyD)
{
    // An empty or blank capacity passes this check, which judges only a value that was given. A
    // zero is refused for "D" but not for "A", and the result must agree with whether 620A300002
    // was added.
    const struct {
        const char* sTipo;
        const char* sCilindrada;
        bool bValida;
    } casos[] = {{"C", "", true}, {"C", "  ", true}, {"D", "0,00", false}, {"C", "125,00", true}, {"A", "0", true}};
    for (const auto& caso : casos) {
        TipoTransporte(QLatin1String(caso.sTipo));
        doc.SetCasilla(59, 0, QLatin1String(caso.sCilindrada));
        QList<CTesalDoc::stError> aErrores;
        EXPECT_EQ(doc.Validar_Cilindrada(aErrores), caso.bValida) << caso.sTipo << caso.sCilindrada;
        EXPECT_EQ(Codigos(aErrores).contains(QStringLiteral("620A300002")), !caso.bValida);
    }
}

// ---- Dates -------------------------------------------------------------------------------

TEST_F(Validacion, FechasDeLaDeclaracion)
{
    Parametro(QStringLiteral("MMFinPVig"), QStringLiteral("31/12/2009"));
    Parametro(QStringLiteral("MMPVig620"), QStringLiteral("4"));
    // The accrual is 05/03/2008 and today 07/03/2008, and several rows step just over these
    // limits. Registration on the 5th passes and on the 6th gives 620A100016; presentation on the
    // 8th gives 620A100021, and on the 4th, before the accrual, 0000000009. A manufacture year of
    // 2009 gives 620A100017, and 620A100019 as well when the registration is of 2008. Without an
    // accrual even the year 2005 gives 620A100017.
    const CCasoValidacion casos[] = {
        {"matriculación el día del devengo", [](CCavrel& d) { d.SetCasilla(81, 0, QStringLiteral("05/03/2008")); },
         {}, {"620A100016"}},
        {"matriculación un día después", [](CCavrel& d) { d.SetCasilla(81, 0, QStringLiteral("06/03/2008")); },
         {"620A100016"}, {}},
        {"fabricación posterior al devengo", [](CCavrel& d) { d.SetCasilla(82, 0, QStringLiteral("2009")); },
         {"620A100017"}, {"620A100019"}},
        {"fabricación posterior al devengo y a la matriculación",
         [](CCavrel& d) {
             d.SetCasilla(82, 0, QStringLiteral("2009"));
             d.SetCasilla(81, 0, QStringLiteral("01/02/2008"));
         },
         {"620A100017", "620A100019"}, {}},
        {"sin devengo", [](CCavrel& d) {
             d.SetCasilla(5, 0, QString());
             d.SetCasilla(82, 0, QStringLiteral("2005"));
         },
         {"620A100001", "620A100017", "0000000005"}, {}},
        {"etiqueta 2, devengo de 2007",
         [](CCavrel& d) {
             // The same date of 2007 is refused with "2" in box 6 and accepted when that box is
             // left as a new declaration has it, so the date alone does not decide.
             d.SetCasilla(6, 0, QStringLiteral("2"));
             d.SetCasilla(5, 0, QStringLiteral("15/06/2007"));
         },
         {"0000000014"}, {"0000000004"}},
        {"etiqueta 1, devengo de 2007", [](CCavrel& d) { d.SetCasilla(5, 0, QStringLiteral("15/06/2007")); }, {},
         {"0000000014", "0000000004", "0000000002"}},
        {"etiqueta 2, devengo de 2008", [](CCavrel& d) { d.SetCasilla(6, 0, QStringLiteral("2")); }, {},
         {"0000000014"}},
        {"presentación hoy", [](CCavrel&) {}, {}, {"620A100021", "0000000009"}},
        {"presentación mañana", [](CCavrel& d) { d.SetCasilla(114, 0, QStringLiteral("08/03/2008")); },
         {"620A100021"}, {}},
        {"devengo posterior a la presentación",
         [](CCavrel& d) { d.SetCasilla(114, 0, QStringLiteral("04/03/2008")); }, {"0000000009"}, {}},
        {"firma imposible", [](CCavrel& d) { d.SetCasilla(112, 0, QStringLiteral("MARZ")); }, {"620A100015"}, {}},
    };
    for (const CCasoValidacion& caso : casos) {
        CCavrel nuevo;
        ASSERT_TRUE(nuevo.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"), QString()));
        caso.preparar(nuevo);
        QList<CTesalDoc::stError> aErrores;
        ASSERT_TRUE(nuevo.Validar(aErrores));
        Comprobar(caso, Codigos(aErrores));
        // The date codes shared with the framework point at box 5, the accrual, also when the case
        // changed another box, such as the presentation in 114.
        for (const CTesalDoc::stError& error : aErrores)
            if (error.sCodigo.startsWith(QLatin1String("0000000"))) {
                EXPECT_EQ(error.nCasilla, 5) << caso.sNombre;
            }
    }
}

TEST_F(Validacion, FirmasDelAnexoYCercaniaDeUnaFecha)
{
    ASSERT_TRUE(doc.CrearAnexo());
    // Both signatures today, after the accrual: nothing.
    QList<CTesalDoc::stError> aErrores;
    // The list is not cleared between the two calls. It is empty after this one, so the single
    // code compared further down comes from the second.
    doc.ValidarFechaPresentacion430(aErrores);
    EXPECT_TRUE(aErrores.isEmpty());
    // A signature before the accrual is reported on box 5 of page 0; an
    // impossible one is left to the signature check.
    Casillas({{541, "01"}, {553, "31"}, {554, "FEBRERO"}}, 2);
    // Box 541 moves one signature from the 7th to 01/03/2008, before the accrual of the 5th, and
    // gives the one finding. 31 February is no date to compare, so it adds nothing here and
    // appears as 430A100011 in the full validation.
    doc.ValidarFechaPresentacion430(aErrores);
    ASSERT_EQ(Codigos(aErrores), QStringList{"430A100014"});
    EXPECT_EQ(aErrores.first().nCasilla, 5);
    EXPECT_EQ(aErrores.first().nPagina, 0);
    EXPECT_TRUE(Codigos(Validar(true)).contains(QStringLiteral("430A100011")));

    // Today is 07/03/2008 10:30.
    EXPECT_TRUE(doc.ValidarFecha(QStringLiteral("29/01/2008")));
    // The uneven dates are equal distances once the hour is counted. From 10:30, midnight of 29/01
    // is 38 days and 10.5 hours back and midnight of 15/04 is 38 days and 13.5 hours ahead. One
    // day further out on either side makes 39 whole days and is refused.
    EXPECT_FALSE(doc.ValidarFecha(QStringLiteral("28/01/2008")));
    EXPECT_TRUE(doc.ValidarFecha(QStringLiteral("15/04/2008")));
    EXPECT_FALSE(doc.ValidarFecha(QStringLiteral("16/04/2008")));
    EXPECT_FALSE(doc.ValidarFecha(QString()));

    aErrores.clear();
    doc.SetCasilla(81, 0, QStringLiteral("06/03/2008"));
    doc.ValidarFechaMatriculacion(aErrores);
    EXPECT_EQ(Codigos(aErrores), QStringList{"620A100016"});
}

// ---- Checks of the declaration's data ----------------------------------------------------

TEST_F(Validacion, ComprobacionesDeUnaDeclaracionImportada)
{
    ListasDeEjemplo();
    // Adds a second municipality of province "28" whose office, in DEOBSERV, is OF2. A taxpayer
    // living there with office OF1 is the first case below.
    Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "DEOBSERV"},
         {QStringLiteral("MUN"), QStringLiteral("28"), QStringLiteral("080"), QStringLiteral("VILLA"),
          QStringLiteral("OF2")});
    TipoGeneral();
    // One imported declaration: the boxes given, the codes expected and a look at the boxes after
    // the repair. An empty comprobar means there is nothing more to look at.
    struct CCaso
    {
        const char* sNombre;
        QMap<int, QString> casillas;
        QStringList presentes;
        std::function<void(CCavrel&)> comprobar;
    };
    // Both ends are included: vacias(d, 54, 60) looks at seven boxes.
    const auto vacias = [](CCavrel& d, int nDesde, int nHasta) {
        for (int n = nDesde; n <= nHasta; ++n)
            EXPECT_EQ(d.GetCasilla(n, 0), QString()) << n;
    };
    // A capacity of "1.600,00" against the tables' "1.598,00" empties the whole vehicle, 54 to 60,
    // and a length of "8,00" against "7,50" the whole boat, 61 to 68. Data of a kind not declared
    // goes too. A share of "50,00" with no seller becomes "100,00", and so does "0,00" with one.
    // The ground in 92 stays with "S" in 90, but goes when 91 says "S" as well or when neither
    // does.
    const CCaso casos[] = {
        {"oficina de otro municipio",
         {{10, "12345678Z"}, {21, "28"}, {22, "080"}, {0, "OF1"}},
         {"620A200051"}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(0, 0), QStringLiteral("OF2")); }},
        {"domicilio fuera de la región",
         {{10, "12345678Z"}, {21, "45"}, {22, "168"}, {0, "OF1"}},
         {"620A200042"},
         [&](CCavrel& d) {
             // The taxpayer's boxes 10 to 23 go, but the office stays as given; it is not replaced
             // as in the case above.
             vacias(d, 10, 23);
             EXPECT_EQ(d.GetCasilla(0, 0), QStringLiteral("OF1"));
         }},
        {"potencia fiscal en un tipo C",
         {{53, "C"}, {56, "10,00"}},
         {"620A200049"}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(56, 0), QString()); }},
        {"turismo fuera de las tablas",
         {{53, "A"}, {54, "SE"}, {55, "OTRO"}, {60, "VSS123"}},
         {"620A200032"}, [&](CCavrel& d) { vacias(d, 54, 60); }},
        {"cilindrada distinta de la de las tablas",
         {{53, "A"}, {54, "SE"}, {55, "IBZ"}, {56, "11,50"}, {59, "1.600,00"}},
         {"620A200033"}, [&](CCavrel& d) { vacias(d, 54, 60); }},
        {"datos de las tablas",
         {{53, "A"}, {54, "SE"}, {55, "IBZ"}, {56, "11,50"}, {59, "1.598,00"}},
         {}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(59, 0), QStringLiteral("1.598,00")); }},
        {"vehículo sin matrícula española", {{7, "XX"}, {80, "1234BCD"}},
         {"620A300005"}, {}},
        {"barco con fabricante de aeronave",
         {{50, "N"}, {51, "S"}, {70, "CESSNA"}, {54, "SE"}, {61, "BEN"}},
         {"620A200047"},
         [&](CCavrel& d) {
             // Only the groups that do not belong to a boat are emptied; the maker in 61 survives.
             vacias(d, 54, 60);
             vacias(d, 70, 75);
             EXPECT_EQ(d.GetCasilla(61, 0), QStringLiteral("BEN"));
         }},
        {"barco de las tablas",
         {{50, "N"}, {51, "S"}, {53, "G"}, {61, "BEN"}, {62, "F25"}, {63, "7,50"}, {64, "2,50"}, {65, "P"}},
         {}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(63, 0), QStringLiteral("7,50")); }},
        {"eslora distinta de la de las tablas",
         {{50, "N"}, {51, "S"}, {53, "G"}, {61, "BEN"}, {62, "F25"}, {63, "8,00"}, {64, "2,50"}, {65, "P"}},
         {"620A200035"}, [&](CCavrel& d) { vacias(d, 61, 68); }},
        {"barco fuera de las tablas",
         {{50, "N"}, {51, "S"}, {53, "H"}, {61, "BEN"}, {62, "OTRO"}},
         {"620A200034"}, [&](CCavrel& d) { vacias(d, 61, 68); }},
        {"aeronave con datos de barco",
         {{50, "N"}, {52, "S"}, {62, "F25"}},
         {"620A200048"}, [&](CCavrel& d) { vacias(d, 61, 68); }},
        {"vehículo con datos de aeronave", {{73, "2"}},
         {"620A200046"}, [&](CCavrel& d) { vacias(d, 70, 75); }},
        {"gasolina y diésel",
         {{57, "S"}, {58, "S"}},
         {"620A200036"},
         [](CCavrel& d) {
             // Two fuels at once contradict each other and neither is preferred: both ticks become
             // "N".
             EXPECT_EQ(d.GetCasilla(57, 0), QStringLiteral("N"));
             EXPECT_EQ(d.GetCasilla(58, 0), QStringLiteral("N"));
         }},
        {"potencia de barco sin motor",
         {{50, "N"}, {51, "S"}, {66, "N"}, {67, "N"}, {68, "90,00"}},
         {"620A200037"}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(68, 0), QString()); }},
        {"sin transmitente, la mitad", {{24, "50,00"}},
         {"620A200044"}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(24, 0), QStringLiteral("100,00")); }},
        {"con transmitente, nada",
         {{30, "B12345674"}, {24, "0,00"}},
         {"620A200052"}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(24, 0), QStringLiteral("100,00")); }},
        {"exento y no sujeto",
         {{90, "S"}, {91, "S"}, {92, "F01"}},
         {"620A200038"}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(92, 0), QString()); }},
        {"fundamento sin exención",
         {{90, "N"}, {91, "N"}, {92, "F01"}},
         {"620A200043"}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(92, 0), QString()); }},
        {"exento con fundamento válido",
         {{90, "S"}, {92, "F01"}},
         {}, [](CCavrel& d) { EXPECT_EQ(d.GetCasilla(92, 0), QStringLiteral("F01")); }},
    };
    for (const CCaso& caso : casos) {
        CCavrel importada;
        ASSERT_TRUE(importada.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"),
                                          QStringLiteral("1;ES")));
        // The whole share is set first so that the cases not about it raise no finding on it; a
        // case's own value for box 24 overwrites it.
        importada.SetCasilla(24, 0, QStringLiteral("100,00"));
        for (auto it = caso.casillas.constBegin(); it != caso.casillas.constEnd(); ++it)
            importada.SetCasilla(it.key(), 0, it.value());
        QList<CTesalDoc::stError> aErrores;
        ASSERT_TRUE(importada.Validar(aErrores));
        const QStringList codigos = Codigos(aErrores);
        for (const QString& sCodigo : caso.presentes)
            EXPECT_TRUE(codigos.contains(sCodigo)) << caso.sNombre << ": falta " << qPrintable(sCodigo);
        // Within this list the match must be exact: a code the case does not name may not appear.
        // Codes outside it are not judged, as these declarations fill in only the few boxes their
        // case needs.
        for (const char* sCodigo : {"620A200051", "620A200054", "620A200042", "620A200049", "620A200032", "620A200033",
                                    "620A300005", "620A200047", "620A200036", "620A200034", "620A200035",
                                    "620A200046", "620A200048", "620A200037", "620A200044", "620A200052",
                                    "620A200038", "620A200043", "620A200050"})
            if (!caso.presentes.contains(QLatin1String(sCodigo))) {
                EXPECT_FALSE(codigos.contains(QLatin1String(sCodigo))) << caso.sNombre << ": sobra " << sCodigo;
            }
        if (caso.comprobar)
            caso.comprobar(importada);
    }
}

// The checks of the declaration's data follow the office to the
// taxpayer's municipality when the municipality table gives it one, with
// its territorial code. A municipality without one leaves the office given
// and says why it is not checked; with the page shown and without it, the
// page, the stored rows and the payload say the same office.
TEST_F(Validacion, LaOficinaSigueAlMunicipioSoloCuandoLaTablaLaDa)
{
    for (const auto& [sCodigo, sTexto] : {std::pair{"OF1", "OFICINA UNO"}, std::pair{"OF2", "OFICINA DOS"}})
        Concepto(QStringLiteral("ST"), QStringLiteral("OL"), QLatin1String(sCodigo), QLatin1String(sTexto));
    // The territorial code of each office. Box 1 has to follow when box 0 changes: OF2 brings
    // "28002".
    Concepto(QStringLiteral("COT"), QString(), QStringLiteral("OF1"), QStringLiteral("28001"));
    Concepto(QStringLiteral("COT"), QString(), QStringLiteral("OF2"), QStringLiteral("28002"));
    doc.IniciarConceptos();
    TipoGeneral();
    const struct {
        const char* sNombre;
        // A null value here makes the row of a municipality without office.
        QVariant oficinaMunicipio; // DEOBSERV of the municipality's row
        const char* sHallazgo;
        const char* sTipo;
        QStringList oficina; // boxes 0 and 1 after the checks
        const char* sNombreOficina;
    } casos[] = {
        {"municipio de otra oficina", QStringLiteral("OF2"), "620A200051", "0", {"OF2", "28002"}, "OFICINA DOS"},
        {"municipio sin oficina", QVariant(), "620A200054", "0", {"OF1", "28001"}, "OFICINA UNO"},
    };
    for (const auto& caso : casos)
        for (bool bConPagina : {true, false}) {
            SCOPED_TRACE(std::string(caso.sNombre) + (bConPagina ? ", con página" : ", sin página"));
            // The municipality's row is written anew for each run, so the earlier one has to go
            // first or there would be two for "079".
            Sql(QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP = 'MUN'"));
            Fila(QStringLiteral("PACONCOD"), {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR", "DEOBSERV"},
                 {QStringLiteral("MUN"), QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("VARDEL"),
                  caso.oficinaMunicipio});
            QWidget marcoImportada; // outlives the document's page windows
            CCavrel importada;
            ASSERT_TRUE(importada.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"),
                                              QStringLiteral("1;ES")));
            for (const auto& [n, sValor] : {std::pair{10, "12345678Z"}, {21, "28"}, {22, "079"}, {0, "OF1"},
                                            {1, "28001"}, {24, "100,00"}})
                importada.SetCasilla(n, 0, QLatin1String(sValor));
            // Stored before the page is built and before the checks, so the store still says OF1
            // and the repair has to reach document, page and store.
            ASSERT_TRUE(importada.SalvarDatos());
            if (bConPagina)
                importada.InicializarPaginas(&marcoImportada);
            QList<CTesalDoc::stError> aErrores;
            ASSERT_TRUE(importada.Validar(aErrores));

            const CTesalDoc::stError* pHallazgo = Buscar(aErrores, QLatin1String(caso.sHallazgo));
            ASSERT_NE(pHallazgo, nullptr);
            EXPECT_EQ(pHallazgo->nCasilla, 0);
            EXPECT_EQ(pHallazgo->sTipo, QLatin1String(caso.sTipo));
            if (caso.oficinaMunicipio.isNull()) {
                EXPECT_EQ(pHallazgo->sTexto,
                          QStringLiteral("El municipio 079 del sujeto pasivo no tiene oficina liquidadora en la tabla "
                                         "de municipios: no se puede comprobar que la oficina liquidadora sea la "
                                         "suya, y se mantiene la indicada."));
            }
            const QStringList aOficina{importada.GetCasilla(0, 0), importada.GetCasilla(1, 0)};
            EXPECT_EQ(aOficina, caso.oficina);
            // Saved again with the page still open: had the page kept the old office, this save
            // could bring it back.
            ASSERT_TRUE(importada.SalvarDatos());
            CCavrel guardada;
            ASSERT_TRUE(guardada.CargarDatos(importada.GetCodDeclar(), false, false));
            EXPECT_EQ(QStringList({guardada.GetCasilla(0, 0), guardada.GetCasilla(1, 0)}), caso.oficina);
            // The payload holds code and name side by side, "OF2#OFICINA DOS#" in the first case,
            // so a code followed by the other office's name cannot pass.
            EXPECT_TRUE(guardada.GenerarCodigoPDF417(0).contains(caso.oficina.first() + u'#'
                                                                 + QLatin1String(caso.sNombreOficina) + u'#'));
            if (bConPagina) {
                auto* pPagina = dynamic_cast<CCavrelP1View*>(importada.GetVistaActual());
                ASSERT_NE(pPagina, nullptr);
                QString sCeldas;
                // The code is spread over five fields with consecutive identifiers; joined in
                // order they must read "28002" or "28001".
                for (int nId = CCavrelP1View::IDC_CODTERR_1; nId <= CCavrelP1View::IDC_CODTERR_5; ++nId)
                    sCeldas += pPagina->Control<QLineEdit>(nId)->text();
                EXPECT_EQ(QStringList({pPagina->Control<CEditTrans>(CCavrelP1View::IDC_OFICINA)->ObtenerCadena(),
                                       sCeldas}),
                          QStringList({QLatin1String(caso.sNombreOficina), caso.oficina.last()}));
            }
            importada.FinalizarPaginas();
        }
}

TEST_F(Validacion, ExentoSinFundamentoSeGuarda)
{
    TipoGeneral();
    Casillas({{90, "S"}, {92, ""}});
    const QStringList codigos = Codigos(Validar(false));
    // Two codes report the same gap. Nothing is repaired: 90 stays "S" and the declaration is
    // stored with 92 empty.
    EXPECT_TRUE(codigos.contains(QStringLiteral("620A200050")));
    EXPECT_TRUE(codigos.contains(QStringLiteral("620A100010")));
    EXPECT_EQ(Guardada(92), QString());
    EXPECT_EQ(Guardada(90), QStringLiteral("S"));
}

TEST_F(Validacion, ElMismoNifEnSujetoPasivoYTransmitenteQuitaAlTransmitente)
{
    TipoGeneral();
    // Both participants get the same identity document, in the database and in boxes 10 and 30.
    // Validation has to remove the seller from both places and leave the taxpayer's box as it is.
    Interviniente(QStringLiteral("000000001"), doc.GetCodDeclar(), QStringLiteral("Sujeto Pasivo"),
                  QStringLiteral("12345678Z"), QStringLiteral("GARCIA#LOPEZ#ANA"));
    Interviniente(QStringLiteral("000000002"), doc.GetCodDeclar(), QStringLiteral("Transmitente"),
                  QStringLiteral("12345678Z"), QStringLiteral("GARCIA#LOPEZ#ANA"));
    Casillas({{10, "12345678Z"}, {21, "28"}, {30, "12345678Z"}});
    const QList<CTesalDoc::stError> aErrores = Validar(false);
    const CTesalDoc::stError* pError = Buscar(aErrores, QStringLiteral("620A200053"));
    ASSERT_NE(pError, nullptr);
    EXPECT_EQ(pError->nCasilla, 10);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM PAINTERVIN WHERE CDROL = 'Transmitente'")),
              QStringLiteral("0"));
    EXPECT_EQ(doc.GetCasilla(30, 0), QString());
    EXPECT_EQ(doc.GetCasilla(10, 0), QStringLiteral("12345678Z"));
    EXPECT_EQ(Guardada(30), QString());
}

// ---- Recomputation ----------------------------------------------------------------------------

TEST_F(Validacion, SinTipoDeGravamenEnVigorLaCuotaNoQuedaACero)
{
    // No rate has been added when this loop runs. Each pass uses a fresh document on the shared
    // frame, so nothing the first pass found or repaired can affect the second.
    for (bool bConPagina : {true, false}) {
        CCavrel nuevo;
        ASSERT_TRUE(nuevo.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"), QString()));
        if (bConPagina)
            nuevo.InicializarPaginas(&marco);
        QList<CTesalDoc::stError> aErrores;
        ASSERT_TRUE(nuevo.Validar(aErrores));
        const CTesalDoc::stError* pError = Buscar(aErrores, QStringLiteral("620A300010"));
        ASSERT_NE(pError, nullptr) << bConPagina;
        EXPECT_EQ(pError->nCasilla, 96);
        EXPECT_EQ(pError->sTipo, QStringLiteral("1"));
        EXPECT_TRUE(pError->sTexto.contains(QStringLiteral("TIP"))) << qPrintable(pError->sTexto);
        EXPECT_TRUE(pError->sTexto.contains(QStringLiteral("05/03/2008"))) << qPrintable(pError->sTexto);
        // The lookup answers 0.0 when no rate is in force. The severe finding on box 96 tells that
        // case apart from a declaration whose rate is really known.
        EXPECT_EQ(nuevo.GetTipoGravamen(QStringLiteral("1"), QStringLiteral("05/03/2008")), 0.0);
    }
    // A rate in force, or an exempt declaration, needs none.
    TipoGeneral("2008-01-01 00:00:00");
    // The rate starts on 01/01/2008, before the accrual, so the finding goes. Below, the rate is
    // deleted again so that only the exemption can account for its absence.
    EXPECT_EQ(Buscar(Validar(true), QStringLiteral("620A300010")), nullptr);
    Sql(QStringLiteral("DELETE FROM PATARIFA"));
    doc.SetCasilla(90, 0, QStringLiteral("S"));
    EXPECT_EQ(Buscar(Validar(true), QStringLiteral("620A300010")), nullptr);
    // The reduced kind names its own tariff.
    doc.SetCasilla(90, 0, QStringLiteral("N"));
    // With "2" in box 6 the tariff looked for is "TIR", and the text must name that one as
    // missing.
    doc.SetCasilla(6, 0, QStringLiteral("2"));
    const QList<CTesalDoc::stError> aErrores = Validar(true);
    const CTesalDoc::stError* pError = Buscar(aErrores, QStringLiteral("620A300010"));
    ASSERT_NE(pError, nullptr);
    EXPECT_TRUE(pError->sTexto.contains(QStringLiteral("TIR"))) << qPrintable(pError->sTexto);
}

TEST_F(Validacion, UnBarcoQueLasTablasNoValoranEsUnErrorGrave)
{
    // BENETEAU FIRST 25 has its price, FIRST 30 none; of the engine amounts
    // only diesel up to 50 units of power.
    ListasDeEjemplo();
    TipoGeneral();
    // Adds the model without a price, so its new value cannot be found although the model itself
    // is known.
    ModeloBarco(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("F30"), QStringLiteral("FIRST 30"));
    // The engine amount is chosen by fuel and power: diesel with 40,00 finds this row, while
    // diesel with 60,00 asks for DIF and petrol with 10,00 for GAB, which have no row. Without an
    // engine no amount is needed.
    Tarifas({{.sTarifa = "DIB", .sTipo = "IMPORTE", .importe = 20.0}});
    const struct {
        const char* sNombre;
        const char* sModelo;
        int nMotor; // the engine tick, 0 for none
        const char* sPotencia;
        const char* sFalta; // what the finding names; null: no finding
    } casos[] = {
        {"diésel hasta 50", "F25", 67, "40,00", nullptr},
        {"diésel de más de 50", "F25", 67, "60,00", "el importe de motor DIF"},
        {"gasolina", "F25", 66, "10,00", "el importe de motor GAB"},
        {"sin motor", "F25", 0, "", nullptr},
        {"modelo sin precio", "F30", 67, "40,00", "el valor a nuevo del modelo F30 de BEN"},
    };
    for (bool bConPagina : {false, true})
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.sNombre) + (bConPagina ? ", con página" : ", sin página"));
            CCavrel barco;
            ASSERT_TRUE(barco.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"),
                                          QStringLiteral("1;ES")));
            const QMap<int, QString> casillas = {
                {50, "N"}, {51, "S"}, {53, "G"}, {61, "BEN"}, {62, QLatin1String(caso.sModelo)},
                {66, caso.nMotor == 66 ? "S" : "N"}, {67, caso.nMotor == 67 ? "S" : "N"},
                {68, QLatin1String(caso.sPotencia)}};
            for (auto it = casillas.constBegin(); it != casillas.constEnd(); ++it)
                barco.SetCasilla(it.key(), 0, it.value());
            barco.m_TipoTransporte = QStringLiteral("G");
            if (bConPagina)
                barco.InicializarPaginas(&marco);
            QList<CTesalDoc::stError> aErrores;
            ASSERT_TRUE(barco.Validar(aErrores));
            const CTesalDoc::stError* pError = Buscar(aErrores, QStringLiteral("620A300011"));
            if (!caso.sFalta) {
                EXPECT_EQ(pError, nullptr);
                continue;
            }
            ASSERT_NE(pError, nullptr);
            EXPECT_EQ(pError->nCasilla, 93);
            EXPECT_EQ(pError->sTipo, QStringLiteral("1"));
            EXPECT_TRUE(pError->sTexto.contains(QString::fromUtf8(caso.sFalta))) << qPrintable(pError->sTexto);
            EXPECT_TRUE(pError->sTexto.contains(QStringLiteral("05/03/2008"))) << qPrintable(pError->sTexto);
        }
}

TEST(AntiguedadCavrel, AniosEnterosEntreMatriculacionYDevengo)
{
    // The registration is 20/05/2005 throughout. On 10/05/2009 the fourth year is not complete and
    // the age is 3; on 20/05/2009 the anniversary itself counts and gives 4. An accrual before the
    // registration counts the years between them without sign: from 20/01/2003 it is 2.
    const struct {
        QDate devengo;
        int nAnios;
    } casos[] = {
        {{2009, 5, 10}, 3}, {{2009, 7, 1}, 4}, {{2009, 3, 1}, 3}, {{2009, 5, 20}, 4}, {{2005, 5, 20}, 0},
        {{2003, 1, 20}, 2},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CCavrelDoc::AntiguedadEnAnyos(caso.devengo, QDate(2005, 5, 20)), caso.nAnios)
            << qPrintable(caso.devengo.toString());
}

TEST_F(Validacion, RecalculoDeLaValoracion)
{
    ListasDeEjemplo();
    TipoGeneral();
    // A new value of 1.000,00 and 100 % at ages 0 to 99 give a base of 1.000,00, and 4 % of it a
    // quota of 40,00. The cases about the SEAT IBIZA are measured against these figures.
    Precio(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), 1000.0);
    Tarifas({{.sTarifa = "A", .porcentaje = 100.0, .rangoIni = 0, .rangoFin = 99}});
    // casillas are written over the common start, presentes are the codes expected and despues the
    // boxes as the repair leaves them.
    struct CCaso
    {
        const char* sNombre;
        QMap<int, QString> casillas;
        QStringList presentes;
        QMap<int, QString> despues;
    };
    // A quota of "400" is refused where "400,00" passes. A base of "900,00" is below the 1.000,00
    // computed and is emptied; its "36,00" is 4 % of it, so the quota raises nothing of its own.
    // With a registration date the percentage "80,00" is corrected to "100,00"; without one there
    // is no age to look up and it stays. A rate is emptied when the declaration is exempt or when
    // it is not the rate in force for its kind.
    const CCaso casos[] = {
        {"cuota sin decimales", {{95, "10.000,00"}, {96, "4,00"}, {97, "400"}}, {"620A200041"}, {{97, ""}}},
        {"cuota exacta", {{95, "10.000,00"}, {96, "4,00"}, {97, "400,00"}}, {}, {{97, "400,00"}}},
        {"aeronave con valor", {{50, "N"}, {52, "S"}, {53, "J"}, {93, "30.000,00"}}, {}, {{93, ""}}},
        {"base inferior a la calculada",
         {{53, "A"}, {54, "SE"}, {55, "IBZ"}, {56, "11,50"}, {59, "1.598,00"}, {24, "100,00"}, {81, "01/01/2008"}, {94, "100,00"}, {95, "900,00"}, {97, "36,00"}},
         {"620A300004"},
         {{93, "1.000,00"}, {95, ""}}},
        {"base igual a la calculada",
         {{53, "A"}, {54, "SE"}, {55, "IBZ"}, {56, "11,50"}, {59, "1.598,00"}, {24, "100,00"}, {81, "01/01/2008"}, {94, "100,00"}, {95, "1.000,00"}, {97, "40,00"}},
         {},
         {{95, "1.000,00"}}},
        {"porcentaje por antigüedad distinto",
         {{53, "A"}, {54, "SE"}, {55, "IBZ"}, {56, "11,50"}, {59, "1.598,00"}, {81, "01/01/2008"}, {94, "80,00"}}, {"620A200045", "620A300004"}, {{94, "100,00"}}},
        {"sin matriculación el porcentaje queda", {{53, "A"}, {94, "80,00"}}, {}, {{94, "80,00"}}},
        {"exento con tipo", {{90, "S"}, {92, "F01"}, {96, "4,00"}}, {"620A200040"}, {{96, ""}}},
        {"tipo que no está en vigor", {{96, "7,00"}}, {"620A200040"}, {{96, ""}}},
        {"tipo general", {{96, "4,00"}}, {}, {{96, "4,00"}}},
        // The reduced rate has no row: its 0,00 is no rate, and a reduced
        // declaration does not take the general one.
        {"el cero del tipo reducido que falta", {{96, "0,00"}}, {"620A200040"}, {{96, ""}}},
        {"tipo general en una declaración de tipo reducido", {{6, "2"}, {96, "4,00"}}, {"620A200040"}, {{96, ""}}},
    };
    for (const CCaso& caso : casos) {
        CCavrel importada;
        ASSERT_TRUE(importada.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"),
                                          QStringLiteral("1;ES")));
        // The rate in force is given beforehand, so that 620A200040 comes only from what a case
        // itself changes.
        importada.SetCasilla(96, 0, QStringLiteral("4,00"));
        for (auto it = caso.casillas.constBegin(); it != caso.casillas.constEnd(); ++it)
            importada.SetCasilla(it.key(), 0, it.value());
        QList<CTesalDoc::stError> aErrores;
        ASSERT_TRUE(importada.Validar(aErrores));
        const QStringList codigos = Codigos(aErrores);
        for (const QString& sCodigo : caso.presentes)
            EXPECT_TRUE(codigos.contains(sCodigo)) << caso.sNombre << ": falta " << qPrintable(sCodigo);
        for (const char* sCodigo : {"620A200041", "620A300004", "620A300001", "620A200045", "620A200040"})
            if (!caso.presentes.contains(QLatin1String(sCodigo))) {
                EXPECT_FALSE(codigos.contains(QLatin1String(sCodigo))) << caso.sNombre << ": sobra " << sCodigo;
            }
        for (auto it = caso.despues.constBegin(); it != caso.despues.constEnd(); ++it)
            EXPECT_EQ(importada.GetCasilla(it.key(), 0), it.value()) << caso.sNombre << " " << it.key();
    }
}

// ---- The same findings with the page and without it -----------------------------------

namespace {

// A finding as the rule's table compares them: code, box, page and type.
QStringList Hallazgos(const QList<CTesalDoc::stError>& aErrores)
{
    QStringList aHallazgos;
    // A finding reads "620A200041@0/0 1". The test below cuts it at the slash and takes a final "
    // 1" as severe, so this format and that test must change together. Sorting leaves the order of
    // the findings out of the comparison.
    for (const CTesalDoc::stError& e : aErrores)
        aHallazgos << QStringLiteral("%1@%2/%3 %4").arg(e.sCodigo).arg(e.nCasilla).arg(e.nPagina).arg(e.sTipo);
    aHallazgos.sort();
    return aHallazgos;
}

} // namespace

// Stores complete declarations that differ from a consistent one in a few boxes, and validates
// each in a document of its own. Guardar writes one and returns its code, Validada opens that code
// with the page or without it, and Guardada then reads a box from the store. The doc of the base
// class takes no part in this.
class Contradicciones : public Validacion
{
protected:
    Contradicciones()
    {
        // A SEAT IBIZA worth 1.000,00 new and a LEON the prices lack; the
        // percentages by age of type "A" up to five years.
        ListasDeEjemplo();
        TipoGeneral();
        Precio(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), 1000.0);
        ModeloTurismo(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("LEO"), QStringLiteral("LEON"));
        // The range ends at 5, so a registration of 01/01/2000, eight years before the accrual,
        // finds no percentage.
        Tarifas({{.sTarifa = "A", .porcentaje = 100.0, .rangoIni = 0, .rangoFin = 5}});
    }

    // A new declaration as the first page leaves it filled in: buyer,
    // seller of the whole and presenter from the participants, the SEAT
    // IBIZA registered on 01/01/2008 with its value, base, rate and quota,
    // every box the page leaves unticked "N"; then `cambios`, and stored.
    // Its code.
    QString Guardar(const QMap<int, QString>& cambios)
    {
        CCavrel d;
        EXPECT_TRUE(d.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2008"),
                                  QStringLiteral("1;ES")));
        const QVariantMap domicilio{{"CDPROVIN", "28"}, {"CDMUNICI", "079"}, {"CDSIGLAS", "CL"},
                                    {"DENOMVIA", "MAYOR"}, {"DENUMERO", "12"}, {"DECODPOS", "28013"}};
        QVariantMap vendedor = domicilio;
        vendedor.insert(QStringLiteral("DEPARTICIGUAL"), -1);
        // The tuples hold references, so domicilio and vendedor must live until the loop ends.
        const std::tuple<const QString&, const char*, const char*, const QVariantMap&> intervinientes[] = {
            {CONST_ROL_SUJETO_PASIVO, "12345678Z", "MUÑOZ#GARCIA#ANA", domicilio},
            {CONST_ROL_TRANSMITENTE, "87654321X", "RUIZ#PEREZ#LUIS", vendedor},
            {CONST_ROL_PRESENTADOR, "11111111H", "SOTO#VIDAL#EVA", domicilio}};
        // The counter is a member and goes on across calls, so two declarations of one test get
        // different participants: "000000001" to "000000003" for the first, "000000004" onwards
        // for the next.
        for (const auto& [sRol, sNif, sNombre, columnas] : intervinientes)
            Interviniente(QStringLiteral("%1").arg(++m_nInterviniente, 9, 10, QChar(u'0')), d.GetCodDeclar(), sRol,
                          QLatin1String(sNif), QString::fromUtf8(sNombre), columnas);
        d.SetCasilla(0, 0, QStringLiteral("OF1"));
        d.SetCasilla(24, 0, QStringLiteral("100,00"));
        // The boxes of buyer, seller and presenter are not written by hand here, so the
        // participants' rows have to be in the database before this call.
        d.CargarTablasAuxiliares();
        // The figures agree with one another: 1.000,00 new at 100 % is the base, and 4 % of it the
        // quota of 40,00. A contradiction found later therefore comes from the changes, which are
        // written second and overwrite these values.
        const QMap<int, QString> vehiculo = {
            {50, "S"},          {51, "N"},          {52, "N"},          {53, "A"},          {54, "SE"},
            {55, "IBZ"},        {56, "11,50"},      {57, "N"},          {58, "N"},          {59, "1.598,00"},
            {60, "VSS123"},     {66, "N"},          {67, "N"},          {80, "1234BCD"},    {81, "01/01/2008"},
            {82, "2007"},       {90, "N"},          {91, "N"},          {93, "1.000,00"},   {94, "100,00"},
            {95, "1.000,00"},   {96, "4,00"},       {97, "40,00"}};
        for (const QMap<int, QString>& casillas : {vehiculo, cambios})
            for (auto it = casillas.constBegin(); it != casillas.constEnd(); ++it)
                d.SetCasilla(it.key(), 0, it.value());
        // Taken from the box after the changes, so a changed letter reaches the member too.
        d.m_TipoTransporte = d.GetCasilla(53, 0);
        EXPECT_TRUE(d.SalvarDatos());
        return d.GetCodDeclar();
    }

    // The stored declaration opened as the host opens it, with its page or
    // without, and validated: its findings, and then its stored boxes.
    QStringList Validada(const QString& sCodigo, bool bConPagina)
    {
        QWidget marcoPagina; // outlives the document's page windows
        CCavrel d;
        EXPECT_TRUE(d.CargarDatos(sCodigo, true, false));
        d.CargarTablasAuxiliares();
        if (bConPagina)
            d.InicializarPaginas(&marcoPagina);
        QList<CTesalDoc::stError> aErrores;
        EXPECT_TRUE(d.Validar(aErrores));
        // Called in both modes; with a page it closes the windows while marcoPagina still exists.
        d.FinalizarPaginas();
        return Hallazgos(aErrores);
    }
    // Hides the one-argument Guardada of the base class, which reads doc; here the declaration is
    // named by its code.
    QString Guardada(const QString& sCodigo, int nCasilla)
    {
        CCavrel leida;
        EXPECT_TRUE(leida.CargarDatos(sCodigo, false, false));
        return leida.GetCasilla(nCasilla, 0);
    }

    int m_nInterviniente = 0;
};

// A stored declaration whose liquidation, dates or amounts contradict
// themselves, as an imported file, an older program or a row changed since
// leaves it: with its page and without, the same findings, the contradiction
// a severe one at the box it names, and the same boxes stored after.
TEST_F(Contradicciones, LasMismasConLaPaginaYSinElla)
{
    // What the tables cannot confirm is reported and kept: "24,00" for an age of eight years,
    // "1.000,00" for a LEON without a price. For an impossible date, ausentes lists the checks
    // that would need that date: with 30/02/2008 as the accrual, neither the order of the dates
    // nor the rate may be judged.
    const struct {
        const char* sNombre;
        QMap<int, QString> cambios;
        QStringList graves;   // "code@box" of a severe finding each
        QStringList ausentes; // codes of no finding
        QMap<int, QString> guardadas;
    } casos[] = {
        {"tal como la deja la página", {}, {}, {"620A200046"}, {{66, "N"}, {67, "N"}, {97, "40,00"}}},
        {"tipo y cuota que no son los suyos", {{96, "100,00"}, {97, "177,60"}}, {"620A200040@0", "620A200041@0"}, {},
         {}},
        {"base de más cifras de las que admite la página", {{95, "99.999.999.999,99"}, {97, "177,60"}},
         {"620A300012@95", "620A200041@0"}, {"620A100018", "620A100008"}, {{95, "99.999.999.999,99"}}},
        {"porcentaje transmitido de más del todo", {{24, "150,00"}}, {"620A300013@24"}, {}, {{24, "150,00"}}},
        {"antigüedad sin porcentaje en las tablas", {{81, "01/01/2000"}, {82, "1999"}, {94, "24,00"}},
         {"620A300014@94"}, {"620A200045"}, {{94, "24,00"}, {95, "1.000,00"}}},
        {"modelo sin valor a nuevo en las tablas", {{55, "LEO"}}, {"620A300014@93"}, {}, {{93, "1.000,00"}}},
        {"devengo imposible", {{5, "30/02/2008"}}, {"620A100025@5"},
         {"0000000005", "0000000004", "620A100016", "620A100017", "620A200040", "620A200032"}, {}},
        {"matriculación imposible", {{81, "31/04/2007"}}, {"620A100025@81"}, {"620A100016", "620A100019"}, {}},
        {"presentación imposible", {{114, "xx"}}, {"620A100025@114"}, {"0000000009", "620A100021"}, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sNombre);
        // Two equal declarations, one for each mode: Validar stores its repairs, so validating a
        // single one twice would compare a contradictory declaration with a repaired one.
        const QString sConPagina = Guardar(caso.cambios);
        const QString sSinPagina = Guardar(caso.cambios);
        const QStringList aConPagina = Validada(sConPagina, true);
        EXPECT_EQ(aConPagina.join(u'\n').toStdString(), Validada(sSinPagina, false).join(u'\n').toStdString());
        QStringList aGraves;
        // Type "1" is severe. "620A300012@95/0 1" is cut to "620A300012@95", the form in which the
        // table writes it.
        for (const QString& sHallazgo : aConPagina)
            if (sHallazgo.endsWith(QLatin1String(" 1")))
                aGraves << sHallazgo.section(u'/', 0, 0);
        for (const QString& sGrave : caso.graves)
            EXPECT_TRUE(aGraves.contains(sGrave)) << "falta " << qPrintable(sGrave);
        // The declaration without changes may have no severe finding at all, which shows that
        // those of the other cases come from their changes.
        if (caso.graves.isEmpty()) {
            EXPECT_EQ(aGraves, QStringList());
        }
        for (const QString& sAusente : caso.ausentes)
            for (const QString& sHallazgo : aConPagina)
                EXPECT_FALSE(sHallazgo.startsWith(sAusente)) << qPrintable(sHallazgo);
        for (auto it = caso.guardadas.constBegin(); it != caso.guardadas.constEnd(); ++it) {
            EXPECT_EQ(Guardada(sConPagina, it.key()), it.value()) << "con página, " << it.key();
            EXPECT_EQ(Guardada(sSinPagina, it.key()), it.value()) << "sin página, " << it.key();
        }
    }
}

// A generated declaration keeps what it holds: validated, it is told what
// the checks find and changes nothing, shown or not.
TEST_F(Contradicciones, UnaGeneradaSoloSeInforma)
{
    // 177,60 stands where 40,00 is due. The aircraft's wrong quota was emptied in an open
    // declaration; here the value must stay, in memory and in the store.
    const QString sCodigo = Guardar({{97, "177,60"}});
    // The state is changed in the table itself, so the declaration counts as generated only for a
    // document that loads it afterwards.
    Sql(QStringLiteral("UPDATE FUDECLAR SET CDESTADO = '1' WHERE CDDECLAR = ?"), {sCodigo});
    for (bool bConPagina : {false, true}) {
        SCOPED_TRACE(bConPagina ? "con página" : "sin página");
        QWidget marcoPagina; // outlives the document's page windows
        CCavrel generada;
        ASSERT_TRUE(generada.CargarDatos(sCodigo, false, false));
        if (bConPagina)
            generada.InicializarPaginas(&marcoPagina);
        QList<CTesalDoc::stError> aErrores;
        ASSERT_TRUE(generada.Validar(aErrores));
        EXPECT_TRUE(Codigos(aErrores).contains(QStringLiteral("620A200041")));
        EXPECT_EQ(generada.GetCasilla(97, 0), QStringLiteral("177,60"));
        // No change may be pending either, or a later save would have something to write.
        EXPECT_FALSE(generada.TieneCambios());
        generada.FinalizarPaginas();
        EXPECT_EQ(Guardada(sCodigo, 97), QStringLiteral("177,60"));
    }
}

// ---- Error table ---------------------------------------------------------------------------

TEST_F(Validacion, CadaCodigoQueSeAnadeTieneSuFila)
{
    // The form's codes as its sources write them, so that a new code
    // without its row fails here; and the framework's date and participant
    // codes its validation reaches.
    QStringList codigos = {"0000000002", "0000000003", "0000000004", "0000000005",
                           "0000000009", "0000000014", "0000000015", "0000000016"};
    // The delimiter "re" is needed because the pattern itself contains a parenthesis followed by a
    // quote, which would end a plain raw string. The quotes are part of the match, so only whole
    // literals count; group 1 gives the code without them.
    const QRegularExpression literal(QStringLiteral(R"re("((?:620A|430A)\d{6})")re"));
    // CAVREL_FUENTES has to be a string literal for QStringLiteral to accept it. Only the
    // directory itself is listed, not those below it, so codes in a subdirectory would not be
    // collected.
    const QFileInfoList fuentes =
        QDir(QStringLiteral(CAVREL_FUENTES)).entryInfoList({QStringLiteral("*.cpp"), QStringLiteral("*.h")});
    for (const QFileInfo& fuente : fuentes) {
        QFile fichero(fuente.filePath());
        // A source that cannot be opened stops the test; passing over it would leave its codes
        // unchecked.
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly)) << qPrintable(fuente.filePath());
        for (auto it = literal.globalMatch(QString::fromUtf8(fichero.readAll())); it.hasNext();)
            codigos << it.next().captured(1);
    }
    codigos.removeDuplicates();
    // The sources were found: the first page's first mandatory box is there.
    ASSERT_TRUE(codigos.contains(QStringLiteral("620A100001"))) << CAVREL_FUENTES;
    for (const QString& sCodigo : std::as_const(codigos)) {
        QString sTexto, sTipo;
        // EXPECT keeps the loop going, so one run names all the codes that lack a row, a text or a
        // type of "0" or "1".
        EXPECT_TRUE(doc.ObtenerDetallesError(sCodigo, sTexto, sTipo)) << qPrintable(sCodigo);
        EXPECT_FALSE(sTexto.isEmpty()) << qPrintable(sCodigo);
        EXPECT_TRUE(sTipo == u"0" || sTipo == u"1") << qPrintable(sCodigo);
    }
}
