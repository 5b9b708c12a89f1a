#include "sorvikprueba.h"

#include "serviciosprueba.h"
#include "servidorhttp.h"

#include "foundation/constantes.h"
#include "services/ajustesinternet.h"

#include <map>

namespace {

using Casillas = std::map<int, QString>;

class Validacion : public CSorvikTest
{
protected:
    // A taxpayer of group II, the scale in one band and the group's
    // coefficient.
    Validacion()
    {
        Tarifas({{"BVH", "IMPORTE", 1, {}, {}, 100000.0, {}, "2020-01-01 00:00:00", "2099-12-31 00:00:00", "A65A1"},
                 {"SYD", "ESCALA", 1, 0.0, 99999999.99, 0.0, 10.0},
                 {"GR2", "RANGO", 1, 1, 1, {}, 1.0}});
        doc.NuevosDatos();
    }

    // A declaration in full ownership that passes every check, with the
    // boxes of the case changed.
    void Rellenar(const Casillas& cambios)
    {
        Casillas casillas = {{1, "12345678Z"}, {15, "87654321X"}, {108, "S"}, {109, "N"}, {33, "N"},
                             {34, "N"},        {110, "N"},       {27, "15/03/2020"}};
        for (const auto& [n, v] : cambios)
            casillas[n] = v;
        for (const auto& [n, v] : casillas)
            doc.SetCasilla(n, 0, v);
        Sql(QStringLiteral("DELETE FROM PAINTERVIN WHERE CDINTERVIN = '000000099'"));
        Interviniente("000000099", doc.GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, "12345678Z", "GARCIA#LOPEZ#ANA",
                      {{"CDGRUPO", "II"}, {"DENUMERO", "3"}});
    }

    // The findings as "code@box".
    QStringList Hallazgos()
    {
        QList<CTesalDoc::stError> errores;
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
        CAjustesInternet::EstablecerPrueba(&internet);
        DirigirServiciosAutoliquidacion(bd.db(), servidor.Url(QString()), kMetodo, 5);
        servidor.ResponderSiempre(RespuestaRpc(kMetodo, QStringLiteral("6501234567890")));
    }
    ~TarifasDeLoGuardado() override { CAjustesInternet::EstablecerPrueba(nullptr); }

    // The declaration with these boxes and that taxpayer row, saved; its code.
    QString Guardar(const Casillas& cambios, const QVariantMap& cambiosSujeto = {})
    {
        CSorvik doc;
        EXPECT_TRUE(doc.NuevosDatos());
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
        if (!casillas[1].isEmpty())
            Interviniente(QStringLiteral("0000000%1").arg(++m_nInterviniente, 2, 10, QLatin1Char('0')),
                          doc.GetCodDeclar(), CONST_ROL_SUJETO_PASIVO, casillas[1], "GARCIA#LOPEZ#ANA", sujeto);
        EXPECT_TRUE(doc.SalvarDatos());
        return doc.GetCodDeclar();
    }

    // The tariff findings of that declaration read again without windows,
    // as "code@box"; each text names its box.
    QStringList HallazgosDeTarifa(const QString& sCodigo)
    {
        CSorvik doc;
        EXPECT_TRUE(doc.CargarDatos(sCodigo, true, false));
        QList<CTesalDoc::stError> errores;
        EXPECT_TRUE(doc.Validar(errores));
        QStringList hallazgos;
        for (const CTesalDoc::stError& e : std::as_const(errores)) {
            if (e.sCodigo != u"650A100013" && e.sCodigo != u"650A100014")
                continue;
            hallazgos << QStringLiteral("%1@%2").arg(e.sCodigo).arg(e.nCasilla);
            EXPECT_EQ(e.sTipo, CONST_TIPERR_1);
            EXPECT_TRUE(e.sTexto.contains(QStringLiteral("casilla %1 ").arg(e.nCasilla))
                        || e.sTexto.contains(QStringLiteral("casilla %1)").arg(e.nCasilla)))
                << e.sTexto.toStdString();
        }
        return hallazgos;
    }

    CServidorHttp servidor;
    CAjustesInternet internet;
    int m_nInterviniente = 0;
};

} // namespace

TEST_F(TarifasDeLoGuardado, UnaCuotaSinTarifaOSinGrupoSeRechazaDesdeLoGuardado)
{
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

TEST_F(TarifasDeLoGuardado, SinGrupoNoSePideCodigo)
{
    const QString sCodigo = Guardar({}, {{"CDGRUPO", QVariant()}});
    {
        CSorvik doc;
        ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
        QList<CTesalDoc::stError> errores;
        QString sOficial;
        QStringList textos;
        EXPECT_TRUE(doc.GenerarAutoliquidacion(errores, sOficial, textos));
        EXPECT_TRUE(CTesalDoc::HayErroresGravesEnLista(errores));
        EXPECT_EQ(doc.GetCodDeclar(), sCodigo);
        EXPECT_EQ(doc.GetEstado(), QStringLiteral("0"));
    }
    EXPECT_TRUE(servidor.m_peticiones.isEmpty());

    // With the taxpayer's group the same declaration gets its code.
    Sql(QStringLiteral("UPDATE PAINTERVIN SET CDGRUPO = 'II' WHERE CDDECLAR = ?"), {sCodigo});
    CSorvik doc;
    ASSERT_TRUE(doc.CargarDatos(sCodigo, true, false));
    QList<CTesalDoc::stError> errores;
    QString sOficial;
    QStringList textos;
    EXPECT_TRUE(doc.GenerarAutoliquidacion(errores, sOficial, textos));
    EXPECT_FALSE(CTesalDoc::HayErroresGravesEnLista(errores));
    EXPECT_EQ(doc.GetCodDeclar(), QStringLiteral("6501234567890"));
}
