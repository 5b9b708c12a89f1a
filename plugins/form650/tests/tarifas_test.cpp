/*
 * Checks what a form 650 document reads from its tariffs and its participants' rows: bands and
 * rates of the scale, multipliers, bonuses, the taxpayer's data and the legal grounds. The fixture
 * just starts a declaration; a test then stores the rows it needs and asks for them by date, group
 * or NIF. Decoy rows with another date, model, declaration or filter show that the lookups leave
 * them out.
 */
#include "sorvikprueba.h"

#include "foundation/constantes.h"

namespace {

const QString kFecha = QStringLiteral("15/03/2020");

// The class has the same name as the base's loader, so inside it the bare name means the class.
// That is why the tests write CSorvikTest::Tarifas to store rows.
class Tarifas : public CSorvikTest
{
protected:
    Tarifas() { doc.NuevosDatos(); }

    // Band start, band tax and rate of a base on kFecha.
    QList<double> Tramo(double dBase)
    {
        // The -1 marks an argument the call did not write; 0 would hide that, because 0, 0, 0 is
        // the answer when no band holds the base.
        double inicio = -1, cuota = -1, tipo = -1;
        doc.GetInformacionTarifa(dBase, kFecha, inicio, cuota, tipo);
        return {inicio, cuota, tipo};
    }

    CSorvik doc;
};

} // namespace

TEST_F(Tarifas, TramoDeLaEscalaEnQueCaeLaBase)
{
    // Stored out of order; bands 1 and 2 share 10.000.
    CSorvikTest::Tarifas({{"SYD", "ESCALA", 3, 20000.01, 30000.0, 3000.0, 30.0},
                          {"SYD", "ESCALA", 1, 0.0, 10000.0, 0.0, 10.0},
                          {"SYD", "ESCALA", 2, 10000.0, 20000.0, 1000.0, 20.0},
                          // Neither of these is read.
                          {"SYD", "ESCALA", 0, 0.0, 99999999.0, 5.0, 5.0, "2021-01-01 00:00:00"},
                          {"SYD", "ESCALA", 0, 0.0, 99999999.0, 6.0, 6.0, "1990-01-01 00:00:00",
                           "2099-12-31 00:00:00", "651A1"}});
    // The expected lists are band start, band tax and rate. Where two bands hold the base the
    // lower order wins, so 10.000 is taxed from 0 at 10 %. The two unread rows have order 0 and
    // hold the bases here except -5, so a lookup that ignored date or model would return their 5
    // or 6.
    const struct {
        double base;
        QList<double> tramo;
    } casos[] = {
        {0, {0, 0, 10}},
        {10000, {0, 0, 10}}, // the first of the two bands that hold it
        {10000.01, {10000, 1000, 20}},
        {20000.01, {20000.01, 3000, 30}},
        {30000, {20000.01, 3000, 30}},
        {50000, {0, 0, 0}}, // above the last: no band holds it
        {-5, {0, 0, 0}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Tramo(c.base), c.tramo) << c.base;
}

TEST_F(Tarifas, ElTramoSinFechaEnVigorQuedaACero)
{
    // The band ends the day before kFecha. The end date is inclusive: 14/03/2020 still finds the
    // rate of 10, and 15/03/2020 finds nothing, which reads as 0.
    CSorvikTest::Tarifas({{"SYD", "ESCALA", 1, 0.0, 10000.0, 0.0, 10.0, "1990-01-01 00:00:00",
                           "2020-03-14 00:00:00"}});
    EXPECT_EQ(Tramo(5000), (QList<double>{0, 0, 0}));
    EXPECT_DOUBLE_EQ(doc.GetMinimoTipoMedioGravamen(kFecha), 0);
    EXPECT_DOUBLE_EQ(doc.GetMinimoTipoMedioGravamen(QStringLiteral("14/03/2020")), 10);
}

TEST_F(Tarifas, TipoMinimoDeLaEscala)
{
    // The lowest rate sits in the second band, so taking the first row would not do, and the empty
    // rate of the third must not count as 0.
    CSorvikTest::Tarifas({{"SYD", "ESCALA", 1, 0.0, 10000.0, 0.0, 12.5},
                          {"SYD", "ESCALA", 2, 10000.0, 20000.0, 1250.0, 7.65},
                          {"SYD", "ESCALA", 3, 20000.0, 30000.0, 2000.0, {}}});
    EXPECT_DOUBLE_EQ(doc.GetMinimoTipoMedioGravamen(kFecha), 7.65);
}

TEST_F(Tarifas, CoeficienteMultiplicadorPorGrupoYTramo)
{
    CSorvikTest::Tarifas({{"GR1", "RANGO", 1, 1, 1, {}, 1.0},
                          {"GR1", "RANGO", 2, 2, 2, {}, 1.05},
                          {"GR1", "RANGO", 4, 4, 4, {}, 1.2},
                          {"GR3", "RANGO", 1, 1, 1, {}, 1.5882}});
    // The bracket is matched without regard to letter case. An empty text or Tramo9 falls back to
    // bracket 1, while Tramo3, a bracket with no row, gives -1.
    const struct {
        const char* grupo;
        const char* tramo;
        double coeficiente;
    } casos[] = {
        {"I", "Tramo1", 1.0},  {"I", "Tramo2", 1.05}, {"I", "TRAMO2", 1.05}, {"I", "tramo4", 1.2},
        {"I", "", 1.0},        {"I", "Tramo9", 1.0},  {"III", "Tramo1", 1.5882},
        {"II", "Tramo1", -1.0}, // no row of the group
        {"I", "Tramo3", -1.0},  // no row of the bracket
        {"V", "Tramo1", -1.0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(doc.GetCoeficienteMultiplicador(QString::fromLatin1(c.grupo), QString::fromLatin1(c.tramo),
                                                         kFecha),
                         c.coeficiente)
            << c.grupo << " " << c.tramo;
}

TEST_F(Tarifas, BonificacionesDistintasEnSuOrden)
{
    CSorvikTest::Tarifas({{"BG1", "PORCENTAJE", 3, {}, {}, {}, 95.0},
                          {"BG1", "PORCENTAJE", 1, {}, {}, {}, 50.0},
                          {"BG1", "PORCENTAJE", 2, {}, {}, {}, 95.0},
                          {"BG3HE", "PORCENTAJE", 1, {}, {}, {}, 25.0},
                          {"BG3", "PORCENTAJE", 1, {}, {}, {}, 10.0},
                          {"BG4", "PORCENTAJE", 1, {}, {}, {}, 5.0, "2021-01-01 00:00:00"}});
    // Starts from a list that already holds a text, which would come out as an extra 0 if the call
    // added to it instead of replacing it. The call returns true even where it finds no bonus.
    const auto bonificacion = [&](const char* grupo, const char* subgrupo) {
        QStringList porcentajes{QStringLiteral("antes")};
        EXPECT_TRUE(
            doc.GetBonificacion(kFecha, porcentajes, QString::fromLatin1(grupo), QString::fromLatin1(subgrupo)));
        QList<double> valores;
        for (const QString& p : std::as_const(porcentajes))
            valores << p.toDouble();
        return valores;
    };
    EXPECT_EQ(bonificacion("I", "HE"), (QList<double>{50, 95}));
    EXPECT_EQ(bonificacion("III", "HE"), QList<double>{25});
    EXPECT_EQ(bonificacion("III", ""), QList<double>{10});
    EXPECT_EQ(bonificacion("IV", ""), QList<double>{});
    EXPECT_EQ(bonificacion("II", ""), QList<double>{});
    EXPECT_EQ(bonificacion("VI", ""), QList<double>{});
}

TEST_F(Tarifas, DatosDelHerederoYDelPresentadorEnLaDeclaracion)
{
    const QString decl = doc.GetCodDeclar();
    Interviniente("000000001", decl, CONST_ROL_SUJETO_PASIVO, "11111111H", "GARCIA#LOPEZ#ANA",
                  {{"CDGRUPO", "II"},
                   {"CDPARENT", "HI"},
                   {"DEPATRIMON", "Tramo2"},
                   {"CDTITSUC", "H"},
                   {"DEFECHANAC", "1970-05-04 00:00:00"},
                   {"DEMINUSVA", 0},
                   {"DEGDOMINUSV", 0.0}});
    Interviniente("000000002", decl, CONST_ROL_SUJETO_PASIVO, "22222222J", "PEREZ#RUIZ#LUIS",
                  {{"CDGRUPO", "I"}, {"DEMINUSVA", -1}, {"DEGDOMINUSV", 2.0}, {"DEFECHANAC", "2010-01-31 00:00:00"}});
    Interviniente("000000003", decl, CONST_ROL_PRESENTADOR, "33333333P", "SANZ#GIL#EVA", {{"DETLF", "912345678"}});
    // The same NIF in another declaration is not this declaration's.
    Interviniente("000000004", "OTRA", CONST_ROL_SUJETO_PASIVO, "44444444A", "X#Y#Z", {{"CDGRUPO", "IV"}});

    QString grupo, parentesco, tramo;
    doc.RecuperaGrupoTramo("11111111H", "", grupo, parentesco, tramo);
    EXPECT_EQ(QStringList({grupo, parentesco, tramo}), QStringList({"II", "HI", "Tramo2"}));

    QStringList r(7);
    doc.RecuperaCodigo("11111111H", "", r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    // The flag 0 comes back as N and -1 as S; columns the row does not give come back empty.
    EXPECT_EQ(r, QStringList({"04/05/1970", "HI", "II", "N", "0.00", "H", "Tramo2"}));
    doc.RecuperaCodigo("22222222J", "", r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    EXPECT_EQ(r, QStringList({"31/01/2010", "", "I", "S", "2.00", "", ""}));

    // An unknown NIF must empty the results, not leave the old texts in them.
    grupo = parentesco = tramo = QStringLiteral("antes");
    doc.RecuperaGrupoTramo("44444444A", "", grupo, parentesco, tramo);
    EXPECT_EQ(grupo + parentesco + tramo, QString());
    doc.RecuperaCodigo("44444444A", "", r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    EXPECT_EQ(r.join(QString()), QString());

    doc.RecuperaDatosPresentador("33333333P", "");
    EXPECT_EQ(doc.GetCasilla(75, 0), QStringLiteral("912345678"));
    doc.RecuperaDatosPresentador("99999999R", "");
    EXPECT_EQ(doc.GetCasilla(75, 0), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Tarifas, FundamentosLegalesDeExencionYDeNoSujecion)
{
    // Exemptions need type EXE with filter 0N2, and non-subjection needs FSU with 650. The second
    // call must replace the lists of the first.
    Concepto("EXE", "0N2", "E1", "Exención uno");
    Concepto("EXE", "0N3", "E9", "Otro filtro");
    Concepto("FSU", "650", "F1", "No sujeción uno");
    Concepto("FSU", "651", "F9", "Otro modelo");
    QStringList codigos{"antes"}, textos;
    doc.GetFundamentosLegal(true, codigos, textos);
    EXPECT_EQ(codigos, QStringList{"E1"});
    EXPECT_EQ(textos, QStringList{"Exención uno"});
    doc.GetFundamentosLegal(false, codigos, textos);
    EXPECT_EQ(codigos, QStringList{"F1"});
    EXPECT_EQ(textos, QStringList{"No sujeción uno"});
}
