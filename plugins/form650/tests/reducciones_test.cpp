/*
 * Checks three figures a form 650 document works out for one taxpayer: the kinship reduction by
 * group and age, the disability reduction by degree and accrual date, and the share of bare
 * ownership by case. The fixture stores the amounts as tariffs and then starts a declaration, and
 * the two reduction tests depend on those rows. The share test hands over its value, rate and head
 * counts as arguments.
 */
#include "sorvikprueba.h"

#include <cmath>

namespace {

// Kinship and disability amounts of the cases below.
class Reducciones : public CSorvikTest
{
protected:
    Reducciones()
    {
        // A result tells which rows it came from: 16.000 is the base, 4.000 is added for one year
        // under 21 and 48.000 is the ceiling. The expired row has order 0, so a lookup that
        // ignored the dates would meet it ahead of the valid RP1 row.
        Tarifas({{"RP1", "IMPORTE", 1, {}, {}, 16000.0},
                 {"RP2", "IMPORTE", 1, {}, {}, 16000.0},
                 {"RDA", "IMPORTE", 1, {}, {}, 4000.0},
                 {"MG1", "IMPORTE", 1, {}, {}, 48000.0},
                 {"MIN", "RANGO", 1, 33.0, 64.99, 50000.0},
                 {"MIN", "RANGO", 2, 65.0, 100.0, 150000.0},
                 // Not in force at the accrual dates used here.
                 {"RP1", "IMPORTE", 0, {}, {}, 1.0, {}, "1980-01-01 00:00:00", "1989-12-31 00:00:00"}});
        doc.NuevosDatos();
    }

    CSorvik doc;
};

} // namespace

// At 15 the taxpayer is six years under 21, so 16.000 + 6 × 4.000 = 40.000. The birthday itself
// counts as reached.
TEST_F(Reducciones, ParentescoPorGrupoYEdad)
{
    const QString devengo = QStringLiteral("01/06/2020");
    const struct {
        const char* grupo;
        const char* nacimiento;
        double reduccion;
    } casos[] = {
        {"I", "01/06/2000", 20000},  // 20: one year under 21
        {"I", "02/06/2000", 24000},  // 19 until the next day
        {"I", "01/06/1999", 16000},  // 21
        {"I", "01/06/2005", 40000},  // 15
        {"I", "01/06/2010", 48000},  // 10: 60.000 capped
        {"II", "01/06/2015", 16000}, // never capped nor added to
        {"V", "01/06/2000", 0},      // no such group
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(doc.GetReduccionParentesco(QString::fromLatin1(c.grupo), QString::fromLatin1(c.nacimiento),
                                                    devengo),
                         c.reduccion)
            << c.grupo << " " << c.nacimiento;
}

TEST_F(Reducciones, MinusvaliaPorGradoYFecha)
{
    // grado is a code, not a percentage: 1 is looked up as 33 and 2 as 65. The rows with aplica
    // false show that the flag wins over the degree and over the rule for dates before 2000.
    const struct {
        bool aplica;
        int grado;
        const char* devengo;
        double reduccion;
    } casos[] = {
        {true, 1, "31/12/1999", 48000},  // before 2000: the ceiling amount
        {true, 1, "01/01/2000", 50000},  // the range holding 33.00
        {true, 2, "01/01/2000", 150000}, // the range holding 65.00
        {true, 0, "01/01/2020", 0},      // 0.00 lies in no range
        {true, 3, "01/01/2020", 0},
        {false, 2, "01/01/2020", 0},
        {false, 1, "31/12/1999", 0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(doc.GetReduccionMinusvalia(c.aplica, c.grado, QString::fromLatin1(c.devengo)), c.reduccion)
            << c.aplica << " " << c.grado << " " << c.devengo;
}

// The product 100.000 × 0,6 = 60.000 is divided by the head count that goes with the relative: two
// children get 30.000 each, three grandchildren in case 006 get 20.000. A result of -1 means that
// no share applies, which also covers a count of 0 and a negative value.
TEST_F(Reducciones, NudaPropiedadDeCadaHerederoSegunElCaso)
{
    const struct {
        bool marca;
        const char* caso;
        const char* parentesco;
        const char* grupo;
        double valor;
        int hijos, padres, nietos;
        double parte;
    } casos[] = {
        {false, "002", "HI", "I", 100000, 2, 0, 0, 30000},
        {false, "002", "HI", "II", 100000, 0, 0, 0, -1},
        {false, "004", "HI", "I", 100000, 0, 0, 0, 60000},
        {false, "004", "NI", "I", 100000, 2, 0, 3, 60000.0 / 9},
        {false, "004", "NI", "II", 100000, 2, 0, 0, -1},
        {false, "006", "NI", "II", 100000, 0, 0, 3, 20000},
        {false, "008", "MA", "II", 100000, 0, 2, 0, 30000},
        {false, "008", "PA", "III", 100000, 0, 2, 0, -1}, // group III has no kinship class
        {false, "003", "HI", "I", 100000, 2, 0, 0, -1},
        {false, "005", "HI", "I", 100000, 2, 0, 0, -1},
        {false, "007", "HI", "I", 100000, 2, 0, 0, -1},
        {true, "003", "HI", "I", 100000, 2, 0, 0, 30000},
        {true, "005", "HI", "II", 100000, 3, 0, 0, 20000},
        {true, "002", "HI", "I", 100000, 2, 0, 0, -1},
        {true, "003", "HI", "I", 100000, 0, 0, 0, -1},
        {true, "003", "NI", "I", 100000, 2, 0, 2, -1},
        {false, "002", "HI", "I", -1, 2, 0, 0, -1},
    };
    for (const auto& c : casos) {
        const double parte = doc.CalcularNudaPropiedad(c.marca, QString::fromLatin1(c.caso),
                                                       QString::fromLatin1(c.parentesco),
                                                       QString::fromLatin1(c.grupo), c.valor, 0.6, c.hijos, c.padres,
                                                       c.nietos);
        // Unrounded: the same double as the product divided once.
        EXPECT_EQ(parte, c.parte) << c.marca << " " << c.caso << " " << c.parentesco << " " << c.grupo;
    }
}
