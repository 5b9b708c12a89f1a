#include "sorvikprueba.h"

#include "foundation/constantes.h"

#include <map>

namespace {

using Casillas = std::map<int, QString>;

class Validacion : public CSorvikTest
{
protected:
    Validacion()
    {
        Tarifas({{"BVH", "IMPORTE", 1, {}, {}, 100000.0, {}, "2020-01-01 00:00:00", "2099-12-31 00:00:00", "A65A1"}});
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

TEST_F(Validacion, UnaTarifaQueNoSeEncuentraImpideLaDeclaracion)
{
    Rellenar({});
    Tarifas({{"GR1", "RANGO", 1, 1, 1, {}, 1.0}});
    EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador("II", "Tramo1", "15/03/2020"), -1.0);
    EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador("I", "Tramo1", "15/03/2020"), 1.0);
    double inicio, cuota, tipo;
    doc.GetInformacionTarifa(1000, "15/03/2020", inicio, cuota, tipo);
    EXPECT_DOUBLE_EQ(doc.GetReduccionParentesco("III", "01/01/1980", "15/03/2020"), 0);
    EXPECT_DOUBLE_EQ(doc.GetReduccionMinusvalia(true, 1, "15/03/2020"), 0);
    // Without a degree no range applies: that tariff is not missing.
    EXPECT_DOUBLE_EQ(doc.GetReduccionMinusvalia(true, 0, "01/01/2021"), 0);

    QList<CTesalDoc::stError> errores;
    doc.Validar(errores);
    QStringList textos;
    for (const CTesalDoc::stError& e : std::as_const(errores)) {
        EXPECT_EQ(e.sCodigo, QStringLiteral("650A100013"));
        EXPECT_EQ(e.nCasilla, 27);
        EXPECT_EQ(e.sTipo, CONST_TIPERR_1);
        textos << e.sTexto;
    }
    const QString fin = QStringLiteral(" en vigor a fecha 15/03/2020, así que la cuota no se puede calcular. Revise "
                                       "la fecha de devengo o actualice las tarifas del programa.");
    EXPECT_EQ(textos, QStringList({"No hay tarifa GR2" + fin, "No hay tarifa MG1" + fin, "No hay tarifa MIN" + fin,
                                   "No hay tarifa RP3" + fin, "No hay tarifa SYD" + fin}));
    EXPECT_TRUE(CTesalDoc::HayErroresGravesEnLista(errores));
    // Not even a second copy, which skips the form's checks, is issued so.
    doc.SetCasilla(146, 0, QStringLiteral("2"));
    doc.Validar(errores);
    EXPECT_EQ(errores.size(), 5);
    doc.SetCasilla(146, 0, QString());

    // Once the tariffs are there and looked up again, nothing is missing.
    Tarifas({{"GR2", "RANGO", 1, 1, 1, {}, 1.0},
             {"SYD", "ESCALA", 1, 0.0, 10000.0, 0.0, 10.0},
             {"RP3", "IMPORTE", 1, {}, {}, 8000.0},
             {"MG1", "IMPORTE", 1, {}, {}, 48000.0},
             {"MIN", "RANGO", 1, 33.0, 64.99, 50000.0}});
    EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador("II", "Tramo1", "15/03/2020"), 1.0);
    doc.GetInformacionTarifa(1000, "15/03/2020", inicio, cuota, tipo);
    EXPECT_DOUBLE_EQ(doc.GetReduccionParentesco("III", "01/01/1980", "15/03/2020"), 8000);
    EXPECT_DOUBLE_EQ(doc.GetReduccionMinusvalia(true, 1, "15/03/2020"), 50000);
    doc.Validar(errores);
    EXPECT_TRUE(errores.isEmpty());

    // A bonus without rows is no bonus, not a missing tariff.
    QStringList porcentajes;
    doc.GetBonificacion("15/03/2020", porcentajes, "I", "");
    doc.Validar(errores);
    EXPECT_TRUE(errores.isEmpty());
}
