// The document's pages, copy kinds and model queries.
#include "dorsenprueba.h"

#include "document/ejemplar.h"
#include "document/vistapagina.h"

namespace {

class PaginasDorsen : public CDorsenTest
{
};

// A new declaration holds the form page, shown, and the bank's copy page, hidden; an annex can be
// neither added nor removed yet.
TEST_F(PaginasDorsen, UnaDeclaracionNuevaTieneElFormularioYLaCopiaDelBanco)
{
    Nueva();
    EXPECT_EQ(doc.Tipos(), QStringList({"1", "2"}));
    EXPECT_TRUE(doc.GetPagina(0).bVisible);
    EXPECT_FALSE(doc.GetPagina(1).bVisible);
    EXPECT_FALSE(doc.PosibleCrearAnexo());
    EXPECT_FALSE(doc.PosibleDestruirAnexo());
    // The call succeeds although the count stays at 2, so its result does not tell whether a page
    // was added.
    EXPECT_TRUE(doc.CrearAnexo());
    EXPECT_EQ(doc.GetNumPaginas(), 2);
}

TEST_F(PaginasDorsen, CadaTipoDePaginaTieneSusEjemplares)
{
    const struct {
        const char* sTipo;
        bool bAdmitido;
        QList<Ejemplar> ejemplares;
    } casos[] = {
        {"1", true, {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_BORRADOR}},
        {"2", true, {EJ_ENTIDAD_COLABORADORA}},
        {"A", true, {EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO, EJ_BORRADOR}},
        {"B", true, {EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO, EJ_BORRADOR}},
        {"C", false, {}},
    };
    for (const auto& caso : casos) {
        // AsociarTiposEjemplares fills aEjemplares through the pointer, so a page built on the
        // stack, outside the document, is enough to query the table. An unknown type such as "C"
        // is refused and its list stays empty.
        CTesalDoc::stPagina pagina(0, QString::fromLatin1(caso.sTipo), 0, true);
        EXPECT_EQ(doc.AsociarTiposEjemplares(&pagina), caso.bAdmitido) << caso.sTipo;
        EXPECT_EQ(pagina.aEjemplares, caso.ejemplares) << caso.sTipo;
        // The caller owns the view it gets. The refused type yields null, so both queries must
        // accept the same set of types.
        std::unique_ptr<IVistaPagina> vista(doc.CrearVistaTipo(pagina.sTipoPag));
        EXPECT_EQ(vista != nullptr, caso.bAdmitido) << caso.sTipo;
    }
}

TEST_F(PaginasDorsen, DestruirAnexoQuitaLaUltimaPagina)
{
    Nueva();
    // DestruirAnexo drops the last page without consulting PosibleDestruirAnexo, which is false
    // for a new declaration. Here the bank's copy goes, so callers that must keep it have to ask
    // first.
    ASSERT_TRUE(doc.DestruirAnexo());
    EXPECT_EQ(doc.Tipos(), QStringList({"1"}));
}

TEST_F(PaginasDorsen, LaFechaDeDevengoSeLeeDeLaCasilla31)
{
    Nueva();
    EXPECT_EQ(doc.FechaDevengo(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    // A null format gives day/month/year. The other formats use percent codes: %y is the two-digit
    // year, so 5 March 2024 under %m-%d-%y reads 03-05-24, and %% stands for one percent sign.
    EXPECT_EQ(doc.FechaDevengo(QString()), QStringLiteral("05/03/2024"));
    EXPECT_EQ(doc.FechaDevengo(QStringLiteral("%m-%d-%y")), QStringLiteral("03-05-24"));
    EXPECT_EQ(doc.FechaDevengo(QStringLiteral("%Y%m%d %%")), QStringLiteral("20240305 %"));
    // With the box empty the two overloads part ways: the date falls back to the document's
    // current time, while the text stays empty.
    doc.SetCasilla(31, 0, QString());
    EXPECT_EQ(doc.FechaDevengo(), doc.Ahora());
    EXPECT_EQ(doc.FechaDevengo(QString()), QString());
}

TEST_F(PaginasDorsen, LaNaturalezaDeLaExpresionDiceQueBienesAdmite)
{
    // Clearing the model's rows leaves the four codes inserted below as the whole list, one per
    // nature, so "XX" is certain to be unknown.
    Sql(QStringLiteral("DELETE FROM PA_EXPR_ABREVIADAS WHERE CDMODELO = '601'"));
    for (const char* naturaleza : {"U", "T", "P", "R"})
        Fila(QStringLiteral("PA_EXPR_ABREVIADAS"), {"CDMODELO", "CDCODIGO", "NATURALEZA_BIEN"},
             {QStringLiteral("601"), QStringLiteral("E") + QLatin1String(naturaleza), QLatin1String(naturaleza)});
    Nueva();
    const struct {
        const char* sExpresion;
        bool bUrbanos;
        bool bHipotecarias;
    } casos[] = {{"", false, false}, {"EU", true, false}, {"ET", true, false},
                 {"EP", false, true}, {"ER", false, false}, {"XX", false, false}};
    for (const auto& caso : casos) {
        // The same document serves all the cases, so each answer has to follow the box's present
        // value and not one kept from the previous turn.
        doc.SetCasilla(37, 0, QString::fromLatin1(caso.sExpresion));
        EXPECT_EQ(doc.ExpresionAbreviada(), QString::fromLatin1(caso.sExpresion));
        EXPECT_EQ(doc.HayBienesUrbanos(), caso.bUrbanos) << caso.sExpresion;
        EXPECT_EQ(doc.HayGarHipotecarias(), caso.bHipotecarias) << caso.sExpresion;
    }
    EXPECT_EQ(doc.CodigoModelo(), QStringLiteral("601"));
    EXPECT_EQ(doc.VersionModelo(), QStringLiteral("A1"));
}

TEST_F(PaginasDorsen, LosTramosSonLosDeLasExpresionesRelacionadasEnVigor)
{
    // DEOBSERV names the relation that ties an expression to its bands: "PH1" leads to the
    // PARELABRV rows whose RELACION is "PH". "SIN" has a null there and so leads to none.
    Fila(QStringLiteral("PA_EXPR_ABREVIADAS"), {"CDMODELO", "CDCODIGO", "DEOBSERV"},
         {QStringLiteral("601"), QStringLiteral("PH1"), QStringLiteral("PH")});
    Fila(QStringLiteral("PA_EXPR_ABREVIADAS"), {"CDMODELO", "CDCODIGO", "DEOBSERV"},
         {QStringLiteral("601"), QStringLiteral("SIN"), QVariant()});
    // PH2 goes in before PH1, so the ascending result cannot come from insertion order. VT1
    // belongs to another relation and must stay out although its tariff is in force.
    for (const auto& [expr, ini, fin] : {std::tuple{"PH2", 120000.0, 180000.0}, std::tuple{"PH1", 0.0, 120000.0},
                                         std::tuple{"PH3", 180000.0, 1e12}, std::tuple{"VT1", 0.0, 1.0}})
        Fila(QStringLiteral("PARELABRV"), {"MODELO", "EXPRABRV", "RELACION", "VALORINI", "VALORFIN"},
             {QStringLiteral("601A1"), QLatin1String(expr),
              QLatin1String(expr).startsWith(u"PH") ? QStringLiteral("PH") : QStringLiteral("VT"), ini, fin});
    Tarifas({{"PH1", "PORCENTAJE", 1.0}, {"PH2", "PORCENTAJE", 1.0}, {"VT1", "PORCENTAJE", 1.0},
             // Not in force in 2024.
             {"PH3", "PORCENTAJE", 1.0, {}, {}, {}, 1, "2000-01-01 00:00:00", "2023-12-31 00:00:00"}});
    Nueva();
    // The lists start with rubbish to show that the call replaces their content instead of
    // appending to it.
    QStringList codigos{"basura"};
    QList<double> desde{1}, hasta{1};

    doc.SetCasilla(37, 0, QStringLiteral("PH1"));
    ASSERT_TRUE(doc.RangosExprAbreviadas(codigos, desde, hasta));
    EXPECT_EQ(codigos, QStringList({"PH1", "PH2"}));
    EXPECT_EQ(desde, QList<double>({0.0, 120000.0}));
    EXPECT_EQ(hasta, QList<double>({120000.0, 180000.0}));

    // By now the lists hold the two bands found above; without a relation the call returns false
    // and must also empty all three.
    for (const char* sinRelacion : {"", "SIN"}) {
        doc.SetCasilla(37, 0, QLatin1String(sinRelacion));
        EXPECT_FALSE(doc.RangosExprAbreviadas(codigos, desde, hasta));
        EXPECT_TRUE(codigos.isEmpty() && desde.isEmpty() && hasta.isEmpty());
    }
}

} // namespace
