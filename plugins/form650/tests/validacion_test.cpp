/*
 * Checks what Validar finds in a form 650 and what those findings stop. Validacion works on one
 * open declaration over small tariffs: Rellenar sets the boxes, Liquidar computes the quota from
 * them, and Hallazgos lists the findings. TarifasDeLoGuardado works on saved declarations over the
 * shipped tariffs: Guardar stores the boxes as given, without liquidating them, and HallazgosDe
 * loads the code in a new document and keeps the findings a test is about. Tariff rows are often
 * taken out between saving and loading. The last test asks for an official code, which grave
 * findings must prevent.
 */
#include "sorvikprueba.h"

#include "casillasmapa.h"
#include "serviciosprueba.h"
#include "servidorhttp.h"

#include "form650/liquidacionsorvik.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "services/ajustesinternet.h"

#include <cmath>
#include <map>

namespace {

using Casillas = std::map<int, QString>;

// The tariff, quota and debt boxes of both cases as page 1 computes them
// for the boxes as they stand; the other boxes stay as the test set them.
void Liquidar(CSorvik& doc)
{
    // The liquidation works on this box map and not on the page, so the page is copied in,
    // computed and copied back. Without this step Validar would report the quota boxes as not
    // matching their liquidation.
    CCasillasMapa casillas(doc, &CLiquidacionSorvik::DecimalesCasilla);
    const CMapaCasillas& pagina = *doc.GetPagina(0).pCasillas;
    for (auto it = pagina.cbegin(); it != pagina.cend(); ++it)
        casillas.m_textos.insert(it.key(), *it);
    // Marks have a set of their own, which must be filled before the calculation runs, because it
    // works on the marked case.
    for (auto it = casillas.m_textos.constBegin(); it != casillas.m_textos.constEnd(); ++it)
        if (it.value() == CONST_SI)
            casillas.m_marcadas.insert(it.key());
    CLiquidacionSorvik(doc, casillas).RecalcularCasoMarcado();
    // The boxes of both cases go back, so what the calculation leaves empty is emptied on the page
    // too. Boxes 45 and 49 are not written.
    for (int n : {78, 79, 80, 81, 82, 46, 47, 48, 83, 84, 85, 86, 87, 50, 51, 52, 53, 54, 55, 56, 57, 99, 61})
        doc.SetCasilla(n, 0, casillas.Texto(n));
}

class Validacion : public CSorvikTest
{
protected:
    // A taxpayer of group II, the scale in one band and the group's
    // coefficient.
    Validacion()
    {
        // The housing limit BVH starts on 01/01/2020, so an accrual in 2019 has no limit in force.
        // The scale is a single band at 10 %. GR2 has just the first bracket, at 1,0, which is
        // enough because the taxpayer row of Rellenar gives no wealth bracket.
        Tarifas({{"BVH", "IMPORTE", 1, {}, {}, 100000.0, {}, "2020-01-01 00:00:00", "2099-12-31 00:00:00", "A65A1"},
                 {"SYD", "ESCALA", 1, 0.0, 99999999.99, 0.0, 10.0},
                 {"GR2", "RANGO", 1, 1, 1, {}, 1.0}});
        doc.NuevosDatos();
    }

    // A declaration in full ownership that passes every check, with the
    // boxes of the case changed and liquidated as page 1 does.
    void Rellenar(const Casillas& cambios)
    {
        // Case 108 is marked and the other cases are not, and box 27 falls within the term of the
        // BVH row. The changes are laid over these values, so a test names what differs.
        Casillas casillas = {{1, "12345678Z"}, {15, "87654321X"}, {108, "S"}, {109, "N"}, {33, "N"},
                             {34, "N"},        {110, "N"},       {27, "15/03/2020"}};
        for (const auto& [n, v] : cambios)
            casillas[n] = v;
        // Writes the boxes of the map and no others: a box set by an earlier call stays unless
        // this one names it.
        for (const auto& [n, v] : casillas)
            doc.SetCasilla(n, 0, v);
        // Removed and inserted again, so repeated calls in one test leave a single row of this
        // code. Rows of other codes, like the one LosIntervinientesSeCompruebanSiempre adds, are
        // kept. Both the row and the boxes must be in place before Liquidar, which needs the
        // group.
        Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE CDINTERVIN = '000000099'"));
        Interviniente("000000099", doc.GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, "12345678Z", "GARCIA#LOPEZ#ANA",
                      {{"CDGRUPO", "II"}, {"DENUMERO", "3"}});
        Liquidar(doc);
    }

    // The findings as "code@box".
    QStringList Hallazgos()
    {
        QList<CTesalDoc::stError> errores;
        // Validar returns true although it finds errors; the outcome is in the list.
        EXPECT_TRUE(doc.Validar(errores));
        QStringList textos;
        for (const CTesalDoc::stError& e : errores) {
            textos << QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
            EXPECT_EQ(e.nPagina, 0);
            EXPECT_FALSE(e.sTexto.isEmpty()) << qPrintable(e.sCodigo);
            EXPECT_EQ(e.sTipo, CONST_TIPERR_1) << qPrintable(e.sCodigo);
        }
        return textos;
    }

    CSorvik doc;
};

} // namespace

TEST_F(Validacion, ComprobacionesDelModeloEnSuOrden)
{
    // The order of the findings counts: it follows the checks, not the box numbers, as in
    // 650A100004@112, 650A100006@113, 650A100011@112. One value can fail twice: the year 199 is
    // too short and also before 1800. The housing limit is inclusive: 100.000,00 passes and
    // 100.000,01 does not. A second copy (146 at 2) skips the checks of case, year and housing
    // limit, but still needs its taxpayer.
    const struct {
        const char* caso;
        Casillas casillas;
        QStringList hallazgos;
    } casos[] = {
        {"completa", {}, {}},
        {"sin caso", {{108, "N"}}, {"650A100001@108"}},
        {"acumulación sin datos",
         {{108, "N"}, {34, "S"}, {49, "1.000,00"}},
         {"650A100002@111", "650A100003@112", "650A100005@113"}},
        {"acumulación sin base teórica",
         {{108, "N"}, {34, "S"}, {111, "1,00"}, {112, "2010"}, {113, "000001"}, {123, "2020"}},
         {"650A100007@49"}},
        {"año y número cortos",
         {{34, "S"}, {49, "1,00"}, {111, "1,00"}, {112, "199"}, {113, "42"}, {123, "2020"}},
         {"650A100004@112", "650A100006@113", "650A100011@112"}},
        {"acumulación sin la 33",
         {{34, "S"}, {49, "1,00"}, {111, "1,00"}, {112, "2010"}, {113, "000001"}, {123, "2020"}, {147, "06"}},
         {"650A100009@33"}},
        {"acumulación con la 33",
         {{34, "S"}, {33, "S"}, {49, "1,00"}, {111, "1,00"}, {112, "2010"}, {113, "000001"}, {123, "2020"},
          {147, "06"}},
         {}},
        {"año anterior a 1800", {{112, "1799"}, {123, "1700"}}, {"650A100011@112"}},
        {"año posterior al de la 123", {{112, "2010"}, {123, "2009"}}, {"650A100012@112"}},
        {"año igual al de la 123", {{112, "2010"}, {123, "2010"}}, {}},
        {"base teórica menor", {{45, "100,00"}, {49, "99,99"}}, {"650A100008@49"}},
        {"base teórica igual", {{45, "100,00"}, {49, "100,00"}}, {}},
        // Consolidation (or an empty mark) leaves the theoretical base to page 1.
        {"consolidación", {{108, "N"}, {110, "S"}, {45, "100,00"}, {49, "99,99"}}, {}},
        {"consolidación sin base teórica", {{108, "N"}, {110, "S"}}, {"650A100007@49"}},
        {"vivienda en el límite", {{41, "100.000,00"}}, {}},
        {"vivienda sobre el límite", {{41, "100.000,01"}}, {"650A100010@41"}},
        {"segunda copia", {{146, "2"}, {108, "N"}, {41, "100.000,01"}, {112, "1799"}}, {}},
        {"casilla 146 a 4", {{146, "4"}, {108, "N"}}, {"650A100001@108"}},
        // As made with Nuevo, without the succession declaration that fills it.
        {"sin sujeto pasivo ni causante", {{1, " "}, {15, ""}}, {"650A100015@1", "650A100016@15"}},
        {"segunda copia sin sujeto pasivo", {{146, "2"}, {1, ""}}, {"650A100015@1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Rellenar leaves boxes of earlier cases alone, so without this the year or the amounts of
        // one case would add findings to the next.
        doc.LimpiarPaginas();
        Rellenar(c.casillas);
        EXPECT_EQ(Hallazgos(), c.hallazgos);
    }
}

TEST_F(Validacion, ElLimiteDeViviendaLlevaSuAnioEImporteEnElTexto)
{
    Rellenar({{41, "100.000,01"}});
    QList<CTesalDoc::stError> errores;
    doc.Validar(errores);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores[0].sTexto, QStringLiteral("La reducción por adquisición de la vivienda habitual (casilla 41) "
                                                "supera el límite vigente en 2020: 100.000 euros por sujeto pasivo."));

    // Without a limit in force every reduction exceeds it.
    Rellenar({{41, "1,00"}, {27, "15/03/2019"}});
    // The same list is passed again, and one finding in it shows that Validar replaces the old
    // content. The accrual in 2019 falls before the BVH row starts, so the limit reads 0 and even
    // 1,00 exceeds it.
    doc.Validar(errores);
    ASSERT_EQ(errores.size(), 1);
    EXPECT_TRUE(errores[0].sTexto.contains(QStringLiteral("en 2019: 0 euros"))) << qPrintable(errores[0].sTexto);
}

TEST_F(Validacion, LaBaseTeoricaSeCompruebaTambienSola)
{
    Rellenar({{45, "2.000,00"}, {49, "1.999,99"}});
    QList<CTesalDoc::stError> errores;
    EXPECT_TRUE(doc.ValidarBaseLiquidableTeorica(errores));
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores[0].sCodigo, QStringLiteral("650A100008"));
    errores.clear();
    // With box 45 empty there is nothing to compare with, so box 49 passes. The list was emptied
    // first so that the result belongs to this call.
    doc.SetCasilla(45, 0, QString());
    EXPECT_TRUE(doc.ValidarBaseLiquidableTeorica(errores));
    EXPECT_TRUE(errores.isEmpty());
}

TEST_F(Validacion, LosIntervinientesSeCompruebanSiempre)
{
    Interviniente("000000001", doc.GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, "NO-VALE", "A#B#C",
                  {{"DENUMERO", "12"}});
    for (const char* s146 : {"", "2"}) {
        Rellenar({{146, QString::fromLatin1(s146)}, {108, "N"}});
        const QStringList hallazgos = Hallazgos();
        // The finding of the participant's row comes after those of the model, hence last. With
        // 146 at 2 the check of the case is skipped, so 650A100001 appears in the first round
        // alone.
        EXPECT_EQ(hallazgos.last(), QStringLiteral("0000000015@1")) << s146;
        EXPECT_EQ(hallazgos.contains(QStringLiteral("650A100001@108")), *s146 == '\0') << s146;
    }
}

namespace {

const QString kMetodo = QStringLiteral("obtenerCodigo");

// A form 650 as the form-660 generator leaves one, over the tariffs the
// database ships: a heir of group II in the second wealth bracket, full
// ownership of a taxable base of 40.123,45 accrued on 15/03/2020, saved.
// The code service answers on the loopback.
class TarifasDeLoGuardado : public CSorvikTest
{
protected:
    TarifasDeLoGuardado()
        : CSorvikTest(true)
    {
        // The settings object is a member, so the pointer set here has to be cleared in the
        // destructor, whose body runs before the members go. Otherwise it would outlive the
        // object.
        CAjustesInternet::EstablecerPrueba(&internet);
        DirigirServiciosAutoliquidacion(bd.db(), servidor.Url(QString()), kMetodo, 5);
        // The server gives this code to every request, so a declaration that carries it afterwards
        // did ask for one.
        servidor.ResponderSiempre(RespuestaRpc(kMetodo, QStringLiteral("6501234567890")));
    }
    ~TarifasDeLoGuardado() override { CAjustesInternet::EstablecerPrueba(nullptr); }

    // The declaration with these boxes and that taxpayer row, saved; its code.
    QString Guardar(const Casillas& cambios, const QVariantMap& cambiosSujeto = {})
    {
        CSorvik doc;
        EXPECT_TRUE(doc.NuevosDatos());
        // The three amounts agree: 60.123,45 - 20.000,00 = 40.123,45. The quota boxes are not set
        // and nothing here computes them, so a test that needs a liquidated declaration passes
        // kLiquidada or kTipoMedio.
        Casillas casillas = {{1, "12345678Z"},  {2, "GARCIA LOPEZ, ANA"}, {15, "87654321X"}, {27, "15/03/2020"},
                             {108, "S"},        {109, "N"},               {33, "N"},          {34, "N"},
                             {110, "N"},        {35, "60.123,45"},        {44, "20.000,00"},  {45, "40.123,45"}};
        for (const auto& [n, v] : cambios)
            casillas[n] = v;
        for (const auto& [n, v] : casillas)
            doc.SetCasilla(n, 0, v);
        QVariantMap sujeto{{"CDGRUPO", "II"}, {"CDPARENT", "HI"}, {"DEPATRIMON", "Tramo2"}};
        for (auto it = cambiosSujeto.constBegin(); it != cambiosSujeto.constEnd(); ++it)
            sujeto.insert(it.key(), it.value());
        // An empty box 1 gets no row. Otherwise the row gets a new code per call, 000000001,
        // 000000002 and so on, because one test keeps several declarations in the database.
        if (!casillas[1].isEmpty())
            Interviniente(QStringLiteral("0000000%1").arg(++m_nInterviniente, 2, 10, QLatin1Char('0')),
                          doc.GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, casillas[1], "GARCIA#LOPEZ#ANA", sujeto);
        EXPECT_TRUE(doc.SalvarDatos());
        return doc.GetCodDeclar();
    }

    // The findings of those codes of that declaration read again without
    // windows, as "code@box"; each text names its box.
    QStringList HallazgosDe(const QString& sCodigo, const QStringList& aCodigos)
    {
        // A new document reads from the database again, so tariffs changed after Guardar count
        // here.
        CSorvik doc;
        EXPECT_TRUE(doc.CargarDatos(sCodigo, true, false));
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(doc.Validar(errores));
        QStringList hallazgos;
        for (const CTesalDoc::stError& e : std::as_const(errores)) {
            // Findings of other codes can be there and are dropped: a declaration saved without
            // its quota boxes, for one, also gives 650A100017.
            if (!aCodigos.contains(e.sCodigo))
                continue;
            hallazgos << QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
            EXPECT_EQ(e.sTipo, CONST_TIPERR_1);
            // The character after the number keeps a short number from matching a longer one: box
            // 4 would otherwise be found in "casilla 46".
            EXPECT_TRUE(e.sTexto.contains(QStringLiteral("casilla %1 ").arg(e.nCasilla))
                        || e.sTexto.contains(QStringLiteral("casilla %1)").arg(e.nCasilla)))
                << e.sTexto.toStdString();
        }
        return hallazgos;
    }
    QStringList HallazgosDeTarifa(const QString& sCodigo)
    {
        // The codes tell what the quota lacks: a tariff in force (650A100013), the taxpayer's
        // group (650A100014) or one band of a scale in force (650A100018).
        return HallazgosDe(sCodigo,
                           {QStringLiteral("650A100013"), QStringLiteral("650A100014"), QStringLiteral("650A100018")});
    }

    // The scale's band of that order taken out of the tariffs, or put back.
    void RetirarTramo(int nOrden)
    {
        // The band is renamed and not deleted, so DevolverTramos can bring it back. Order 0 takes
        // no band out, and callers pass it to leave the scale whole.
        Sql(QStringLiteral("UPDATE PATARIFA SET CDTARIFA = 'XSYD' WHERE CDTARIFA = 'SYD' AND NUMORDEN = ?"), {nOrden});
    }
    void DevolverTramos() { Sql(QStringLiteral("UPDATE PATARIFA SET CDTARIFA = 'SYD' WHERE CDTARIFA = 'XSYD'")); }

    // Page 1's liquidation of the declaration above, by hand: band 6 of
    // the scale (from 39.943,26 at 3.734,59 and 11,90 %), 180,19 above its
    // start taxed 21,44; the full quota 3.756,03 times the coefficient
    // 1,0500 of group II in the second bracket; no bonus row is shipped.
    static inline const Casillas kLiquidada = {
        {78, "39.943,26"}, {79, "3.734,59"}, {80, "180,19"},   {81, "11,90"},    {82, "21,44"},   {46, "3.756,03"},
        {47, "1,0500"},    {48, "3.943,83"}, {55, "3.943,83"}, {57, "3.943,83"}, {61, "3.943,83"}};
    // The average-rate case on the same base (box 49 is box 45): the same
    // tariff, and the average rate 9,82 % of the taxable base to pay.
    static inline const Casillas kTipoMedio = {
        {108, "N"},        {33, "S"},        {49, "40.123,45"}, {83, "39.943,26"}, {84, "3.734,59"},
        {85, "180,19"},    {86, "11,90"},    {87, "21,44"},     {50, "3.756,03"},  {51, "1,0500"},
        {52, "3.943,83"},  {53, "9,82"},     {54, "3.940,12"},  {55, "3.940,12"},  {57, "3.940,12"},
        {61, "3.940,12"}};
    // The first map comes by value, so the shared maps stay as they are; a changed box replaces
    // its old value.
    static Casillas Con(Casillas casillas, const Casillas& cambios)
    {
        for (const auto& [n, v] : cambios)
            casillas[n] = v;
        return casillas;
    }

    CServidorHttp servidor;
    CAjustesInternet internet;
    int m_nInterviniente = 0;
};

} // namespace

TEST_F(TarifasDeLoGuardado, UnaCuotaSinTarifaOSinGrupoSeRechazaDesdeLoGuardado)
{
    // The general case names box 46 for the scale and 47 for the coefficient; the average-rate
    // case names 50 and 51. Where a tariff is withdrawn and the list is still empty, the
    // declaration does not depend on it: a company, an average rate without box 49, a typed rate
    // or no case marked.
    const struct {
        const char* caso;
        Casillas casillas;
        QVariantMap sujeto;
        const char* sTarifaRetirada;
        QStringList hallazgos;
    } casos[] = {
        {"completa", {}, {}, nullptr, {}},
        {"tramo en mayúsculas", {}, {{"DEPATRIMON", "TRAMO2"}}, nullptr, {}},
        {"sin escala", {}, {}, "SYD", {"650A100013@46"}},
        {"sin coeficientes del grupo", {}, {}, "GR2", {"650A100013@47"}},
        {"devengo anterior a las tarifas", {{27, "15/03/1990"}}, {}, nullptr, {"650A100013@46", "650A100013@47"}},
        {"sin grupo", {}, {{"CDGRUPO", QVariant()}}, nullptr, {"650A100014@47"}},
        {"grupo desconocido", {}, {{"CDGRUPO", "V"}}, nullptr, {"650A100014@47"}},
        // The empty NIF is a finding of its own, at box 1.
        {"sin sujeto pasivo", {{1, ""}}, {}, nullptr, {}},
        {"una sociedad", {{1, "B12345674"}}, {}, "SYD", {}},
        {"tipo medio sin escala", {{108, "N"}, {33, "S"}, {49, "50.000,00"}}, {}, "SYD", {"650A100013@50"}},
        {"tipo medio sin grupo", {{108, "N"}, {33, "S"}, {49, "50.000,00"}}, {{"CDGRUPO", ""}}, nullptr,
         {"650A100014@51"}},
        {"tipo medio sin base teórica", {{108, "N"}, {33, "S"}, {49, ""}}, {}, "SYD", {}},
        {"consolidación al tipo tecleado", {{108, "N"}, {110, "S"}, {49, "50.000,00"}, {53, "10,00"}}, {}, "SYD", {}},
        {"sin caso", {{108, "N"}}, {{"CDGRUPO", ""}}, "SYD", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString sCodigo = Guardar(c.casillas, c.sujeto);
        // Withdrawn after saving, so the loaded declaration meets tariffs that have changed since.
        // The X prefix keeps the rows, and the substr below takes it off again; without that the
        // next case would lack the tariff too.
        if (c.sTarifaRetirada)
            Sql(QStringLiteral("UPDATE PATARIFA SET CDTARIFA = 'X' || CDTARIFA WHERE CDTARIFA = ?"),
                {QString::fromLatin1(c.sTarifaRetirada)});
        EXPECT_EQ(HallazgosDeTarifa(sCodigo), c.hallazgos);
        if (c.sTarifaRetirada)
            Sql(QStringLiteral("UPDATE PATARIFA SET CDTARIFA = substr(CDTARIFA, 2) WHERE CDTARIFA = ?"),
                {u'X' + QString::fromLatin1(c.sTarifaRetirada)});
    }
}

TEST_F(TarifasDeLoGuardado, ElTextoDeLaTarifaQueFaltaNombraLaCasilla)
{
    const QString sCodigo = Guardar({}, {});
    // The rows stay but end before the accrual date. That counts as no tariff in force, not as a
    // missing band.
    Sql(QStringLiteral("UPDATE PATARIFA SET FECHASTA = '2019-12-31 00:00:00' WHERE CDTARIFA = 'SYD'"));
    CSorvik doc;
    ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
    QList<CTesalDoc::stError> errores;
    doc.Validar(errores);
    ASSERT_FALSE(errores.isEmpty());
    EXPECT_EQ(errores.first().sTexto,
              QStringLiteral("No hay tarifa SYD en vigor a fecha 15/03/2020, así que la casilla 46 no se puede "
                             "calcular. Actualice las tarifas del programa o revise la fecha de devengo de la "
                             "declaración."));
}

// A band taken out of the scale in force (the first, one inside, the top
// one) leaves the bases it held with no band, and only those: the band
// below never takes them at its lower rate.
TEST_F(TarifasDeLoGuardado, UnTramoQueFaltaDeLaEscalaNoLiquidaConElDeAbajo)
{
    const auto tramo = [](double dBase) {
        CSorvik doc;
        double dInicio = -1, dCuota = -1, dTipo = -1;
        doc.GetInformacionTarifa(dBase, QStringLiteral("15/03/2020"), dInicio, dCuota, dTipo);
        return QList<double>{dInicio, dCuota, dTipo};
    };
    // Bases one cent apart sit on both sides of a border: 797.555,07 is in band 15 and 797.555,08
    // starts band 16. With band 16 out, the second must give 0, 0, 0 and not the 29,75 % of band
    // 15.
    const struct {
        const char* sBase;
        int nTramo; // the band of the whole scale that holds it
        QList<double> tramo;
    } bases[] = {
        {"5.000,00", 1, {0, 0, 7.65}},
        {"39.943,25", 5, {31955.81, 2851.98, 11.05}},
        {"40.123,45", 6, {39943.26, 3734.59, 11.90}},
        {"797.555,07", 15, {398777.54, 80655.08, 29.75}},
        {"797.555,08", 16, {797555.08, 199291.40, 34.00}},
        {"1.000.000,00", 16, {797555.08, 199291.40, 34.00}},
    };
    for (int nRetirado : {0, 1, 6, 16})
        for (const auto& b : bases) {
            SCOPED_TRACE(std::string("sin el tramo ") + std::to_string(nRetirado) + ", base " + b.sBase);
            // A base lacks its band just when the one taken out is its own. With 6 out, 40.123,45
            // is refused while 39.943,25, in band 5, keeps its values. The round with 0 is the
            // control over the whole scale.
            const bool bFalta = b.nTramo == nRetirado;
            const QString sCodigo = Guardar({{45, QString::fromLatin1(b.sBase)}});
            RetirarTramo(nRetirado);
            const QList<double> sinTramo{0, 0, 0};
            EXPECT_EQ(tramo(Currency2Double(QString::fromLatin1(b.sBase))), bFalta ? sinTramo : b.tramo);
            EXPECT_EQ(HallazgosDeTarifa(sCodigo), bFalta ? QStringList{"650A100018@46"} : QStringList());
            DevolverTramos();
        }
}

// The scale is in force: the finding says which part of it is missing.
TEST_F(TarifasDeLoGuardado, ElTextoDelTramoQueFaltaDiceQueParteDeLaEscala)
{
    // The text gives the limits of the gap and not a band number: with 6 out it runs from
    // 39.943,26 to 47.930,71. Above the top band no other band ends the gap, so the text closes it
    // at the base itself, 1.000.000,00.
    const struct {
        int nRetirado;
        const char* sBase;
        const char* sTexto;
    } casos[] = {
        {6, "40.123,45", "no tiene el tramo de 39.943,26 a 47.930,71, en el que está la base de 40.123,45"},
        {1, "5.000,00", "no tiene el tramo de 0,00 a 7.993,45, en el que está la base de 5.000,00"},
        {16, "1.000.000,00",
         "no tiene el tramo de 797.555,08 a 1.000.000,00, en el que está la base de 1.000.000,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nRetirado);
        const QString sCodigo = Guardar({{45, QString::fromLatin1(c.sBase)}});
        RetirarTramo(c.nRetirado);
        CSorvik doc;
        ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
        QList<CTesalDoc::stError> errores;
        doc.Validar(errores);
        errores.removeIf([](const CTesalDoc::stError& e) { return e.sCodigo != u"650A100018"; });
        ASSERT_EQ(errores.size(), 1);
        EXPECT_EQ(errores[0].sTexto, QStringLiteral("La escala de la tarifa SYD en vigor a fecha 15/03/2020 ")
                                         + QString::fromUtf8(c.sTexto)
                                         + QStringLiteral(", así que la casilla 46 no se puede calcular. "
                                                          "Actualice las tarifas del programa."));
        EXPECT_EQ(errores[0].sTipo, CONST_TIPERR_1);
        DevolverTramos();
    }
}

TEST_F(TarifasDeLoGuardado, LaLiquidacionGuardadaSeCalculaDeNuevoAlValidar)
{
    const QStringList kLiquidacion{QStringLiteral("650A100017")};
    const auto en = [](std::initializer_list<int> casillas) {
        QStringList hallazgos;
        for (int n : casillas)
            hallazgos << QStringLiteral("650A100017@%1").arg(n);
        return hallazgos;
    };
    // The band below gives 2.851,98 + 11,05 % of (40.123,45 - 31.955,81) = 3.754,50, and times
    // 1,05 that is 3.942,23. The average rate 3.943,83 / 40.123,45 is 9,8292 %, cut to 9,82 and
    // not rounded, and 9,82 % of the base is 3.940,12. Amounts are compared by value, so 1,05
    // equals 1,0500. A typed 56 of 100,00 turns 3.940,12 into 3.840,12.
    const struct {
        const char* caso;
        Casillas casillas;
        QStringList hallazgos;
    } casos[] = {
        {"calculada", kLiquidada, {}},
        {"tipo medio calculado", kTipoMedio, {}},
        {"sin calcular", {}, en({78, 79, 80, 81, 82, 46, 47, 48, 55, 57, 61})},
        {"cuota del tramo de abajo",
         Con(kLiquidada, {{46, "3.754,50"}, {48, "3.942,23"}, {55, "3.942,23"}, {57, "3.942,23"}, {61, "3.942,23"}}),
         en({46, 48, 55, 57, 61})},
        {"coeficiente con dos decimales", Con(kLiquidada, {{47, "1,05"}}), {}},
        // Each case is checked on its own boxes, and the other case's are
        // empty.
        {"tipo medio con la cuota del caso general", Con(kLiquidada, {{108, "N"}, {33, "S"}, {49, "40.123,45"}}),
         en({78, 79, 80, 81, 82, 46, 47, 48, 83, 84, 85, 86, 87, 50, 51, 52, 53, 54, 55, 57, 61})},
        {"caso general con los importes del tipo medio",
         Con(kTipoMedio, {{108, "S"}, {33, "N"}, {49, ""}, {78, "39.943,26"}, {79, "3.734,59"}, {80, "180,19"},
                          {81, "11,90"}, {82, "21,44"}, {46, "3.756,03"}, {47, "1,0500"}, {48, "3.943,83"},
                          {55, "3.943,83"}, {57, "3.943,83"}, {61, "3.943,83"}}),
         en({83, 84, 85, 86, 87, 50, 51, 52, 53, 54})},
        {"tipo medio con los importes del caso general",
         Con(kTipoMedio, {{78, "39.943,26"}, {79, "3.734,59"}, {80, "180,19"}, {81, "11,90"}, {82, "21,44"},
                          {46, "3.756,03"}, {47, "1,0500"}, {48, "3.943,83"}}),
         en({78, 79, 80, 81, 82, 46, 47, 48})},
        // A reduction for excess quota is the user's while the coefficient
        // is not 1, and the quota follows it.
        {"reducción por exceso tecleada",
         Con(kTipoMedio, {{56, "100,00"}, {57, "3.840,12"}, {61, "3.840,12"}}), {}},
        {"segunda copia", {{146, "2"}}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(HallazgosDe(Guardar(c.casillas), kLiquidacion), c.hallazgos);
    }

    CSorvik doc;
    // An empty box is a finding too when the liquidation gives an amount, and the text says
    // "vacía" in place of the amount.
    ASSERT_TRUE(doc.CargarDatos(Guardar(Con(kLiquidada, {{46, ""}})), true, false));
    QList<CTesalDoc::stError> errores;
    doc.Validar(errores);
    errores.removeIf([](const CTesalDoc::stError& e) { return e.sCodigo != u"650A100017"; });
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores[0].sTexto, QStringLiteral("El importe de la casilla 46 (vacía) no es el que resulta de la "
                                                "liquidación (3.756,03). Abra la autoliquidación en su página para "
                                                "que se calcule de nuevo."));
    EXPECT_EQ(errores[0].sTipo, CONST_TIPERR_1);
}

// One unit of its last decimal off in one box at a time, the amount to pay
// (box 61) right: the one finding is at that box, in either case.
TEST_F(TarifasDeLoGuardado, CadaImporteDeLaLiquidacionSeCompruebaEnSuCasilla)
{
    // With two decimals 3.756,03 becomes 3.756,04. It is the smallest difference the box can show,
    // so a check with a cent of tolerance would miss it.
    const auto unaUnidadMas = [](const QString& sImporte, int nCasilla) {
        const int nDecimales = CLiquidacionSorvik::DecimalesCasilla(nCasilla);
        return Double2Currency(Currency2Double(sImporte) + std::pow(10.0, -nDecimales), nDecimales, true, false);
    };
    // Box 56 is computed where the coefficient is exactly 1: the first
    // bracket's.
    const Casillas primerTramo = Con(kLiquidada, {{47, "1,0000"}, {48, "3.756,03"}, {55, "3.756,03"},
                                                  {57, "3.756,03"}, {61, "3.756,03"}});
    // Box 99 is in neither map and 56 is not in primerTramo, so both start from an empty text: an
    // amount where none is due must be found too. With coefficient 1,05 box 56 would pass as typed
    // by the user, hence Tramo1 for that row.
    const struct {
        const char* caso;
        Casillas liquidada;
        const char* sTramo;
        QList<int> casillas;
    } casos[] = {
        {"caso general", kLiquidada, "Tramo2", {78, 79, 80, 81, 82, 46, 47, 48, 55, 57, 99, 61}},
        {"tipo medio", kTipoMedio, "Tramo2", {83, 84, 85, 86, 87, 50, 51, 52, 53, 54, 55, 57, 99, 61}},
        {"coeficiente 1", primerTramo, "Tramo1", {56}},
    };
    for (const auto& c : casos)
        for (int nCasilla : c.casillas) {
            SCOPED_TRACE(std::string(c.caso) + ", casilla " + std::to_string(nCasilla));
            const QString sCodigo =
                Guardar(Con(c.liquidada, {{nCasilla, unaUnidadMas(c.liquidada.count(nCasilla)
                                                                     ? c.liquidada.at(nCasilla)
                                                                     : QString(),
                                                                 nCasilla)}}),
                        {{"DEPATRIMON", c.sTramo}});
            // A single finding shows that the boxes are checked against amounts computed afresh
            // and not from the altered box; otherwise a changed 46 would drag 48, 55, 57 and 61
            // with it.
            EXPECT_EQ(HallazgosDe(sCodigo, {QStringLiteral("650A100017")}),
                      QStringList{QStringLiteral("650A100017@%1").arg(nCasilla)});
        }
}

// What page 1 cannot show or liquidate is refused at its own box, with a
// text that names it: an amount past the figures its box takes, an accrual
// date that is none, a taxable base below 0. Nothing is asked of the
// tariffs at a date that is none.
TEST_F(TarifasDeLoGuardado, LoQueNoSePuedeLiquidarSeRechazaEnSuCasilla)
{
    const QStringList kCodigos{QStringLiteral("650A100010"), QStringLiteral("650A100013"),
                               QStringLiteral("650A100018"), QStringLiteral("650A100019"),
                               QStringLiteral("650A100020"), QStringLiteral("650A100021"),
                               QStringLiteral("650A100022")};
    const struct {
        const char* caso;
        Casillas casillas;
        QStringList hallazgos;
    } casos[] = {
        {"base de más cifras de las que caben",
         Con(kLiquidada, {{35, "99.999.999.999,99"}, {45, "99.999.999.999,99"}}),
         {"650A100019@35", "650A100019@45"}},
        {"base de las cifras que caben", Con(kLiquidada, {{35, "9.999.999.999,99"}, {45, "9.999.999.999,99"}}), {}},
        {"coeficiente de más cifras", Con(kLiquidada, {{47, "10,0000"}}), {"650A100019@47"}},
        {"tipo medio de más cifras", Con(kTipoMedio, {{53, "1.000,00"}}), {"650A100019@53"}},
        {"sin devengo", Con(kLiquidada, {{27, ""}, {41, "1,00"}}), {"650A100020@27"}},
        {"devengo imposible", Con(kLiquidada, {{27, "29/02/2023"}, {41, "1,00"}}), {"650A100021@27"}},
        {"base negativa", Con(kLiquidada, {{45, "-100,00"}}), {"650A100022@45"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(HallazgosDe(Guardar(c.casillas), kCodigos), c.hallazgos);
    }

    CSorvik doc;
    ASSERT_TRUE(doc.CargarDatos(Guardar(Con(kLiquidada, {{45, "99.999.999.999,99"}, {27, "29/02/2023"}})), true,
                                false));
    QList<CTesalDoc::stError> errores;
    doc.Validar(errores);
    errores.removeIf([&](const CTesalDoc::stError& e) { return !kCodigos.contains(e.sCodigo); });
    // Box 35 keeps its normal amount, so there is one finding for the figures and one for the
    // date, in that order.
    ASSERT_EQ(errores.size(), 2);
    EXPECT_EQ(errores[0].sTexto, QStringLiteral("El importe de la casilla 45 (99.999.999.999,99) tiene más cifras de "
                                                "las 12 que admite la casilla, con 2 decimales, así que la "
                                                "autoliquidación no se puede presentar con él. Revise los importes "
                                                "de la declaración."));
    EXPECT_EQ(errores[1].sTexto,
              QStringLiteral("La fecha de devengo (casilla 27) no es una fecha válida (29/02/2023): sin ella no se "
                             "puede elegir la tarifa en vigor."));
}

TEST_F(TarifasDeLoGuardado, SinTarifaOSinLiquidacionNoSePideCodigo)
{
    // The amounts without band 16 agree among themselves: 601.222,46 at 29,75 % is 178.863,68,
    // plus 80.655,08 is 259.518,76, and times 1,05 it is 272.494,70. The declaration must be
    // refused all the same, because the scale has a gap where its base lies.
    const struct {
        const char* caso;
        Casillas casillas;
        QVariantMap sujeto;
        int nRetirado;
    } casos[] = {
        {"sin grupo", kLiquidada, {{"CDGRUPO", QVariant()}}, 0},
        {"sin el tramo 6", kLiquidada, {}, 6},
        // Liquidated as the band below would tax it.
        {"sin el tramo 16",
         Con(kLiquidada, {{35, "1.020.000,00"}, {45, "1.000.000,00"}, {78, "398.777,54"}, {79, "80.655,08"},
                          {80, "601.222,46"}, {81, "29,75"}, {82, "178.863,68"}, {46, "259.518,76"},
                          {48, "272.494,70"}, {55, "272.494,70"}, {57, "272.494,70"}, {61, "272.494,70"}}),
         {}, 16},
        {"liquidación sin calcular", {}, {}, 0},
        {"cuota del tramo de abajo", Con(kLiquidada, {{46, "3.754,50"}}), {}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString sCodigo = Guardar(c.casillas, c.sujeto);
        RetirarTramo(c.nRetirado);
        CSorvik doc;
        ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
        QList<CTesalDoc::stError> errores;
        QString sOficial;
        QStringList textos;
        // The call returns true though no code was issued; the grave findings tell the outcome.
        // The declaration must keep its own code and its state.
        EXPECT_TRUE(doc.GenerarAutoliquidacion(errores, sOficial, textos));
        EXPECT_TRUE(CTesalDoc::HayErroresGravesEnLista(errores));
        EXPECT_EQ(doc.GetCodDeclar(), sCodigo);
        EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
        DevolverTramos();
    }
    // Checked before the declaration below, which does send a request. It covers the cases above
    // together: they are refused before the service is called.
    EXPECT_TRUE(servidor.m_peticiones.isEmpty());

    // Liquidated over the whole scale, with the taxpayer's group, it gets
    // its code.
    CSorvik doc;
    ASSERT_TRUE(doc.CargarDatos(Guardar(kLiquidada), true, false));
    QList<CTesalDoc::stError> errores;
    QString sOficial;
    QStringList textos;
    EXPECT_TRUE(doc.GenerarAutoliquidacion(errores, sOficial, textos));
    EXPECT_FALSE(CTesalDoc::HayErroresGravesEnLista(errores));
    EXPECT_EQ(doc.GetCodDeclar(), QStringLiteral("6501234567890"));
}
