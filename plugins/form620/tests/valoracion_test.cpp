/*
 * Checks the valuation look-ups of CCavrel against a small set of tables built around one accrual
 * date. The Valoracion fixture starts a declaration and then fills in tariffs, capacity bands,
 * makes, models and prices; the tests ask the document for amounts, rates, lists and technical
 * data and compare them with figures worked out from those rows. Messages collect in
 * app.m_mensajes, which tells an answer of 0 for a missing row, which is silent, from a failed
 * query, which is reported. The last test leaves the fixture's rows aside and reads the tariffs a
 * new database comes with.
 */
#include "cavrelprueba.h"

#include <functional>

namespace {

// The look-ups take dates as day/month/year text, while the tables hold year-month-day with a
// time. This is the same day as `dia` in the fixture.
const QString k05032008 = QStringLiteral("05/03/2008");

// The look-up records as the first page fills them.
stAutomovil Automovil(const QString& marca, const QString& modelo, const QString& fecha)
{
    // Only the search keys are set; the technical fields are for GetValoresAutomovil to fill.
    stAutomovil automovil;
    automovil.marca = marca;
    automovil.modelo = modelo;
    automovil.fecha = fecha;
    return automovil;
}
stEmbarcacion Embarcacion(const QString& fabricante, const QString& modelo, const QString& fecha)
{
    // As with cars, just the keys are given and GetValoresEmbarcacion fills in the rest.
    stEmbarcacion embarcacion;
    embarcacion.fabricante = fabricante;
    embarcacion.modelo = modelo;
    embarcacion.fecha = fecha;
    return embarcacion;
}

// The valuation tables around the accrual date 05/03/2008: each look-up has
// a row in force that day and rows that end the day before or start the
// day after, so that only the day's rows can give the figures below.
class Valoracion : public CCavrelTest
{
protected:
    // The rows go in from the constructor, so each test starts from the same tables and may change
    // them freely.
    Valoracion()
    {
        const QString antes = QStringLiteral("2008-03-04 00:00:00");
        const QString dia = QStringLiteral("2008-03-05 00:00:00");
        const QString despues = QStringLiteral("2008-03-06 00:00:00");
        // EXPECT and not ASSERT, because the ASSERT macros return from the function and cannot be
        // used in a constructor. After a failure here the tables are still filled.
        EXPECT_TRUE(doc.NuevosDatos(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("2008"), QString()));

        // The fields run: code, kind, percentage, amount, age from, age to, start, end, model. An
        // age range includes its start and leaves out its end, so age 1 gives 84 and not 100.
        // Dates include both ends: the TIP row of 6 starts and ends on the 5th and counts for that
        // day alone. An age row may come from an earlier model, but a rate may not: TIR is filed
        // under 601A1, so type "2" gives 0.
        Tarifas({
            // Percentages by age of type "A": 0 to 1 year, 1 to 2, 2 to 99.
            {"A", "RANGO", 100, {}, 0, 1},
            {"A", "RANGO", 84, {}, 1, 2},
            {"A", "RANGO", 67, {}, 2, 99},
            // A model before 620A1 counts, one after it does not.
            {"C", "RANGO", 55, {}, 0, 99, "2000-01-01 00:00:00", kHasta, "601A1"},
            {"C", "RANGO", 1, {}, 0, 99, "2000-01-01 00:00:00", kHasta, "650A1"},
            // Only the day's rate counts; the other model's rate never.
            {"TIP", "PORCENTAJE", 4, {}, {}, {}, "2000-01-01 00:00:00", antes},
            {"TIP", "PORCENTAJE", 6, {}, {}, {}, "2008-03-05 00:00:00", dia},
            {"TIP", "PORCENTAJE", 9, {}, {}, {}, "2008-03-06 00:00:00"},
            {"TIR", "PORCENTAJE", 2, {}, {}, {}, "2000-01-01 00:00:00", kHasta, "601A1"},
            {"MOT", "PORCENTAJE", 1.5, {}, {}, {}, "2000-01-01 00:00:00", QVariant()},
            {"GAB", "IMPORTE", {}, 30},
            {"GAF", "IMPORTE", {}, 12},
            {"DIB", "IMPORTE", {}, 20},
            {"DIF", "IMPORTE", {}, 8},
        });
        // Capacity bands: up to 50, above 50 up to 125; a band that ended
        // the day before.
        for (const auto& [desde, hasta, valor, inicio, fin] :
             {std::tuple{0.0, 50.0, 900.0, kDesde, QVariant()}, std::tuple{50.0, 125.0, 2100.0, kDesde, QVariant(dia)},
              std::tuple{50.0, 125.0, 1.0, QStringLiteral("1999-01-01 00:00:00"), QVariant(antes)}})
            Fila(QStringLiteral("PAPREMOT"), {"VDESDECC", "VHASTACC", "VPREVEHI", "FDESDE", "FHASTA"},
                 {desde, hasta, valor, inicio, fin});
        // The arguments are type letter, make code and name. SEAT goes in before AUDI so that a
        // list in insertion order would fail the test by name.
        Marca(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("SEAT"));
        Marca(QStringLiteral("A"), QStringLiteral("AU"), QStringLiteral("AUDI"));
        // A make whose validity ended on the 4th; it must stay out of the list of makes.
        Fila(QStringLiteral("PATIPVEH"), {"TIPVEHIC", "CDMARCA", "DSMARCA", "FECDESDE", "FECHASTA"},
             {QStringLiteral("A"), QStringLiteral("VI"), QStringLiteral("VIEJA"), kDesde, antes});
        // The negative last figure is deliberate: the technical data must give it back as 0.
        ModeloTurismo(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), QStringLiteral("IBIZA"), 1598,
                      -5);
        ModeloTurismo(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("ALT"), QStringLiteral("ALTEA"));
        // Same make under another type letter, to show that the list of models filters by type as
        // well as by make.
        ModeloTurismo(QStringLiteral("B"), QStringLiteral("SE"), QStringLiteral("MOTO"), QStringLiteral("DE OTRO TIPO"));
        // Three prices for one model. On the 5th only 15000 is in force; on the 7th both 15000 and
        // 2 are, since neither has an end, and the one that started later wins.
        Precio(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), 1.0, kDesde, antes);
        Precio(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), 15000.0, dia, QVariant());
        Precio(QStringLiteral("A"), QStringLiteral("SE"), QStringLiteral("IBZ"), 2.0, despues, QVariant());
        // Boats: one maker with a closed price, one whose price never ends.
        Marca(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("BENETEAU"));
        Marca(QStringLiteral("H"), QStringLiteral("JEA"), QStringLiteral("JEANNEAU"));
        Precio(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("F25"), 30000.0);
        // The null end date matters: the price is found when asked for directly, yet its maker is
        // left out of the list of boat makers.
        Precio(QStringLiteral("H"), QStringLiteral("JEA"), QStringLiteral("SUN"), 45000.0, kDesde, QVariant());
        ModeloBarco(QStringLiteral("G"), QStringLiteral("BEN"), QStringLiteral("F25"), QStringLiteral("FIRST 25"));
        // Type X is not a boat type, so this model must not appear although its maker matches.
        ModeloBarco(QStringLiteral("X"), QStringLiteral("BEN"), QStringLiteral("OTRO"), QStringLiteral("NO ES BARCO"));
        // Written without FECHASTA, so the end is null. Unlike a maker with an open price, a model
        // with an open end is listed.
        Fila(QStringLiteral("PATECEMB"), {"CDMARVEH", "CDMODVEH", "DSMODVEH", "CDTIPO", "FECDESDE"},
             {QStringLiteral("BEN"), QStringLiteral("ABI"), QStringLiteral("ABIERTO"), QStringLiteral("H"), kDesde});
    }

    // Built after the base fixture and before the constructor body, so the rows are inserted with
    // the document already there.
    CCavrel doc;
};

} // namespace

TEST_F(Valoracion, LosImportesYPorcentajesDeLasTablas)
{
    // A boat engine is worth the B amount per unit of power up to 50 and the F amount for the
    // rest: 50.5 gives 50 x 30 + 0.5 x 12 = 1506, and diesel 60 gives 50 x 20 + 10 x 8 = 1080. The
    // base applies both percentages, 10000 x 50% x 84% = 4200, and for type "D" also the MOT
    // factor, 10000 x 84% x 50% x 1.5 = 6300. Capacity 50.004 stays in the band up to 50 while
    // 50.01 passes to the next.
    const struct {
        const char* sCaso;
        // Holding the call as a function lets one table cover look-ups with different signatures,
        // among them the two forms of GetValorPrimerAnyo, by capacity and by type, make and model.
        std::function<double(CCavrel&)> consulta;
        double dEsperado;
    } casos[] = {
        {"capacidad igual al inicio de un tramo: el de abajo",
         [](CCavrel& d) { return d.GetValorPrimerAnyo(50.0, k05032008); }, 900},
        {"capacidad en el tramo", [](CCavrel& d) { return d.GetValorPrimerAnyo(50.004, k05032008); }, 900},
        {"capacidad sobre el inicio", [](CCavrel& d) { return d.GetValorPrimerAnyo(50.01, k05032008); }, 2100},
        {"capacidad igual al fin del tramo", [](CCavrel& d) { return d.GetValorPrimerAnyo(125.0, k05032008); }, 2100},
        {"capacidad sin tramo", [](CCavrel& d) { return d.GetValorPrimerAnyo(126.0, k05032008); }, 0},
        {"tramo cerrado el día antes",
         [](CCavrel& d) { return d.GetValorPrimerAnyo(100.0, QStringLiteral("06/03/2008")); }, 0},
        {"edad en el tramo", [](CCavrel& d) { return d.GetPorcentajeSegunAnyos("A", 0, k05032008); }, 100},
        {"edad igual al fin del tramo: el siguiente",
         [](CCavrel& d) { return d.GetPorcentajeSegunAnyos("A", 1, k05032008); }, 84},
        {"edad de otro modelo anterior", [](CCavrel& d) { return d.GetPorcentajeSegunAnyos("C", 5, k05032008); }, 55},
        {"edad sin tramo", [](CCavrel& d) { return d.GetPorcentajeSegunAnyos("B", 5, k05032008); }, 0},
        {"E sin consulta", [](CCavrel& d) { return d.GetPorcentajeSegunAnyos("E", 5, k05032008); }, 100},
        {"J sin consulta", [](CCavrel& d) { return d.GetPorcentajeSegunAnyos("J", 5, k05032008); }, 100},
        {"potencia 50: B x 50", [](CCavrel& d) { return d.GetValorMotorBarco("G", 50, k05032008); }, 1500},
        {"potencia 50,5", [](CCavrel& d) { return d.GetValorMotorBarco("G", 50.5, k05032008); }, 1506},
        {"potencia diésel", [](CCavrel& d) { return d.GetValorMotorBarco("D", 60, k05032008); }, 1080},
        {"motor de otro combustible", [](CCavrel& d) { return d.GetValorMotorBarco("X", 60, k05032008); }, 0},
        {"valor del modelo el día", [](CCavrel& d) { return d.GetValorPrimerAnyo("A", "SE", "IBZ", k05032008); },
         15000},
        {"de dos valores en vigor, el último en entrar",
         [](CCavrel& d) { return d.GetValorPrimerAnyo("A", "SE", "IBZ", QStringLiteral("07/03/2008")); }, 2},
        {"valor sin fin de vigencia", [](CCavrel& d) { return d.GetValorPrimerAnyo("H", "JEA", "SUN", k05032008); },
         45000},
        {"valor de un tipo de otro", [](CCavrel& d) { return d.GetValorPrimerAnyo("B", "SE", "IBZ", k05032008); },
         0},
        {"base", [](CCavrel& d) { return d.GetBaseImponible("A", false, 10000, 50, 84, k05032008); }, 4200},
        {"base con el factor de motor",
         [](CCavrel& d) { return d.GetBaseImponible("D", true, 10000, 84, 50, k05032008); }, 6300},
        {"tipo general del día", [](CCavrel& d) { return d.GetTipoGravamen("1", k05032008); }, 6},
        {"tipo vacío es el general", [](CCavrel& d) { return d.GetTipoGravamen("", k05032008); }, 6},
        {"tipo reducido de otro modelo", [](CCavrel& d) { return d.GetTipoGravamen("2", k05032008); }, 0},
        {"tipo 3", [](CCavrel& d) { return d.GetTipoGravamen("3", k05032008); }, 0},
        {"tipo del día siguiente", [](CCavrel& d) { return d.GetTipoGravamen("1", QStringLiteral("06/03/2008")); },
         9},
    };
    // EXPECT keeps the loop going after a failure, and the case name says which one it was.
    for (const auto& caso : casos)
        EXPECT_DOUBLE_EQ(caso.consulta(doc), caso.dEsperado) << caso.sCaso;

    // Without an engine factor the base of type "D" is 0.
    Sql(QStringLiteral("DELETE FROM PATARIFA WHERE CDTARIFA = 'MOT'"));
    // The same call gave 6300 in the loop above, so this also shows that the factor is read again
    // on each call.
    EXPECT_DOUBLE_EQ(doc.GetBaseImponible("D", true, 10000, 84, 50, k05032008), 0);
    // Looking for a row that is not there is an ordinary answer and must not bother the user.
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Valoracion, LasListasDelDiaPorNombre)
{
    QStringList codigos, nombres;
    // Both lists are filled in step: position i of one belongs to position i of the other. The
    // order is by name.
    ASSERT_TRUE(doc.GetMarcasVehiculos(QStringLiteral("A"), codigos, nombres));
    EXPECT_EQ(codigos, (QStringList{"AU", "SE"}));
    EXPECT_EQ(nombres, (QStringList{"AUDI", "SEAT"}));

    // The lists still hold the makes from the call before; the expected result shows they are
    // replaced and not added to.
    ASSERT_TRUE(doc.GetModelosVehiculos(QStringLiteral("A"), QStringLiteral("SE"), k05032008, codigos, nombres));
    EXPECT_EQ(nombres, (QStringList{"ALTEA", "IBIZA"}));
    ASSERT_TRUE(doc.GetModelosVehiculos(QStringLiteral("B"), QStringLiteral("SE"), k05032008, codigos, nombres));
    EXPECT_EQ(codigos, QStringList{"MOTO"});
    // With no models the answer is false and both lists are left empty, so no stale entries reach
    // a caller that ignores the result.
    EXPECT_FALSE(doc.GetModelosVehiculos(QStringLiteral("C"), QStringLiteral("SE"), k05032008, codigos, nombres));
    EXPECT_TRUE(codigos.isEmpty() && nombres.isEmpty());

    // The maker whose price has no end is not listed.
    ASSERT_TRUE(doc.GetFabricantesBarcos(k05032008, codigos, nombres));
    EXPECT_EQ(codigos, QStringList{"BEN"});
    ASSERT_TRUE(doc.GetModelosBarcos(QStringLiteral("BEN"), k05032008, codigos, nombres));
    EXPECT_EQ(nombres, (QStringList{"ABIERTO", "FIRST 25"}));
    // No model row exists for SUN; its type can only come from the price row, filed under H.
    EXPECT_EQ(doc.GetTipoBarco(QStringLiteral("JEA"), QStringLiteral("SUN")), QStringLiteral("H"));
    EXPECT_EQ(doc.GetTipoBarco(QStringLiteral("JEA"), QStringLiteral("NADA")), QString());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Valoracion, UnCodigoDeModeloSeRepiteConOtroTipoDesdeElMismoDia)
{
    // The administration's catalogue may hold the same make and model under
    // two type letters from one date: it loads, and each type lists its own.
    EXPECT_NO_THROW(ModeloTurismo(QStringLiteral("B"), QStringLiteral("SE"), QStringLiteral("IBZ"),
                                  QStringLiteral("IBIZA DE TIPO B")));
    // Inserting is half of the test: a unique key on make, model and start date without the type
    // would refuse this second F25.
    EXPECT_NO_THROW(ModeloBarco(QStringLiteral("H"), QStringLiteral("BEN"), QStringLiteral("F25"),
                                QStringLiteral("FIRST 25 DE TIPO H")));
    QStringList codigos, nombres;
    ASSERT_TRUE(doc.GetModelosVehiculos(QStringLiteral("A"), QStringLiteral("SE"), k05032008, codigos, nombres));
    EXPECT_EQ(nombres, (QStringList{"ALTEA", "IBIZA"}));
    ASSERT_TRUE(doc.GetModelosVehiculos(QStringLiteral("B"), QStringLiteral("SE"), k05032008, codigos, nombres));
    EXPECT_EQ(nombres, (QStringList{"DE OTRO TIPO", "IBIZA DE TIPO B"}));
    ASSERT_TRUE(doc.GetModelosBarcos(QStringLiteral("BEN"), k05032008, codigos, nombres));
    // Boats are listed by maker with no type given, so the G and the H entry of F25 appear
    // together.
    EXPECT_EQ(nombres, (QStringList{"ABIERTO", "FIRST 25", "FIRST 25 DE TIPO H"}));
}

TEST_F(Valoracion, LosDatosTecnicosDelCatalogo)
{
    // The record goes in with its keys and comes back filled in place.
    stAutomovil ibiza = Automovil(QStringLiteral("SE"), QStringLiteral("IBZ"), k05032008);
    doc.GetValoresAutomovil(ibiza);
    EXPECT_DOUBLE_EQ(ibiza.cilindrada, 1598);
    EXPECT_EQ(ibiza.descTecnica, QStringLiteral("técnica"));
    EXPECT_DOUBLE_EQ(ibiza.potenciaFiscal, 0); // stored as -5

    // In 2100 no row is in force, and the figures come back as -1. A negative stored value becomes
    // 0, so it cannot be mistaken for this mark of not found.
    stAutomovil ninguno = Automovil(QStringLiteral("SE"), QStringLiteral("IBZ"), QStringLiteral("05/03/2100"));
    doc.GetValoresAutomovil(ninguno);
    EXPECT_DOUBLE_EQ(ninguno.cilindrada, -1.0);
    EXPECT_DOUBLE_EQ(ninguno.potenciaFiscal, -1.0);

    stEmbarcacion barco = Embarcacion(QStringLiteral("BEN"), QStringLiteral("F25"), k05032008);
    doc.GetValoresEmbarcacion(barco);
    // These figures are the ones the ModeloBarco helper writes; the fixture gives it just the
    // type, codes and name.
    EXPECT_DOUBLE_EQ(barco.eslora, 7.5);
    EXPECT_DOUBLE_EQ(barco.manga, 2.5);
    EXPECT_EQ(barco.metrosVela, 12);
    EXPECT_EQ(barco.casco, QStringLiteral("P"));

    stEmbarcacion otro = Embarcacion(QStringLiteral("BEN"), QStringLiteral("NADA"), k05032008);
    doc.GetValoresEmbarcacion(otro);
    EXPECT_DOUBLE_EQ(otro.eslora, -1.0);
    // The mark of not found is the text "-1" in a text field and the number in the others.
    EXPECT_EQ(otro.casco, QStringLiteral("-1"));
    EXPECT_EQ(otro.metrosVela, -1);
}

TEST_F(Valoracion, ConLaBaseRotaUnErrorLoMuestranSoloLasQueConsultan)
{
    // Columns the look-ups read are gone (a missing table would count as a
    // lost connection).
    for (const char* cambio : {"PAPREVEH RENAME COLUMN VPREVEHI TO OTRA1", "PATECAUT RENAME COLUMN DSTECNIC TO OTRA2",
                               "PATECAUT RENAME COLUMN DSMODVEH TO OTRA3", "PATARIFA RENAME COLUMN PORCENTJ TO OTRA4"})
        Sql(QStringLiteral("ALTER TABLE %1").arg(QLatin1String(cambio)));
    // These types have no price table to consult, so they answer 0 without touching the renamed
    // column.
    for (const char* tipo : {"C", "D", "E", "F", "J"})
        EXPECT_DOUBLE_EQ(doc.GetValorPrimerAnyo(QString::fromLatin1(tipo), "SE", "IBZ", k05032008), 0) << tipo;
    QStringList codigos{"x"}, nombres{"y"};
    EXPECT_FALSE(doc.GetModelosVehiculos(QStringLiteral("C"), QStringLiteral("SE"), k05032008, codigos, nombres));
    EXPECT_DOUBLE_EQ(doc.GetTipoGravamen(QStringLiteral("3"), k05032008), 0);
    // Type F gives 100 whatever the age, also without a query.
    EXPECT_DOUBLE_EQ(doc.GetPorcentajeSegunAnyos(QStringLiteral("F"), 3, k05032008), 100);
    // Checked before the failing calls, because afterwards the count could not tell which call
    // reported.
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // From here on each of the four calls reads one renamed column, falls back to its answer for
    // no data and reports once, hence the 4 at the end.
    EXPECT_DOUBLE_EQ(doc.GetValorPrimerAnyo(QStringLiteral("A"), "SE", "IBZ", k05032008), 0);
    EXPECT_DOUBLE_EQ(doc.GetTipoGravamen(QStringLiteral("1"), k05032008), 0);
    EXPECT_FALSE(doc.GetModelosVehiculos(QStringLiteral("A"), QStringLiteral("SE"), k05032008, codigos, nombres));
    stAutomovil automovil = Automovil(QStringLiteral("SE"), QStringLiteral("IBZ"), k05032008);
    doc.GetValoresAutomovil(automovil);
    EXPECT_DOUBLE_EQ(automovil.cilindrada, -1.0);
    EXPECT_EQ(app.m_mensajes.size(), 4);
}

TEST_F(CCavrelTest, ElTipoGeneralDeLaLeySeEnvia)
{
    // The fixture removed the shipped tariffs; a new database holds them.
    CBaseDatosPrueba nueva;
    // The host must point at the new database before the document is used, since the look-ups go
    // through it.
    app.m_pDB = &nueva.db();
    CCavrel doc;
    EXPECT_DOUBLE_EQ(doc.GetTipoGravamen(QStringLiteral("1"), k05032008), 4);
    // The shipped general rate does not reach back to this date.
    EXPECT_DOUBLE_EQ(doc.GetTipoGravamen(QStringLiteral("1"), QStringLiteral("20/10/1993")), 0);
    // Neither a reduced rate nor percentages by age are shipped, so both look-ups give 0 until
    // tariffs are loaded.
    EXPECT_DOUBLE_EQ(doc.GetTipoGravamen(QStringLiteral("2"), k05032008), 0);
    EXPECT_DOUBLE_EQ(doc.GetPorcentajeSegunAnyos(QStringLiteral("A"), 3, k05032008), 0);
}
