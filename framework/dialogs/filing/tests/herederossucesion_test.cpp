/*
 * Checks how the heirs of a declaration are read, which automatic case their kinship leads to and
 * what percentage each one receives. The tests write participants through the shared
 * SucesionPrueba fixture and build a CHerederosSucesion for declaration D1. To get shares they
 * call ComprobarParentesco, CalcularPorcionesHereditarias and AplicarPorcionesHereditarias in that
 * order, and then read dPorcentaje from m_aHerederos. A share of -1 means that nothing was
 * computed for that heir. The numbering of the cases depends on whether there is a will, so the
 * flag and the case always travel together.
 */
#include "sucesionprueba.h"

namespace {

constexpr double kTercio = 0.3333333333333333;
// The usufruct of a spouse aged 40 (89 - 40) and 60.
constexpr double U40 = 49;
constexpr double U60 = 29;

using Herederos = SucesionPrueba;

// Three of the six participants qualify. The others fall out by one field each: the title "L", the
// role "Presentador" and the declaration "D2". Upper and lower case in the role make no
// difference.
TEST_F(Herederos, SeLeenLosSujetosPasivosYOtrosAdquirentesConTituloDeHeredero)
{
    Participante("11111111H", "HI");
    Participante("22222222J", "HI", Nacido(40), "H", "otro adquirente");
    Participante("33333333P", "CO", Nacido(40), "H", "SUJETO PASIVO");
    Participante("44444444A", "HI", Nacido(40), "L");
    Participante("55555555K", "HI", Nacido(40), "H", "Presentador");
    Participante("66666666Q", "HI", Nacido(40), "H", "Sujeto Pasivo", "D2");

    CHerederosSucesion herederos("D1", Devengo());
    // The spouse and two children that remain make case 1 without a will.
    EXPECT_EQ(herederos.ComprobarParentesco(false), 1);
    ASSERT_EQ(herederos.m_aHerederos.size(), 3);
    EXPECT_EQ(herederos.m_aHerederos[0].strNIF, "11111111H");
    EXPECT_EQ(herederos.m_aHerederos[0].strNombre, "11111111H#APELLIDO#");
    EXPECT_EQ(herederos.m_aHerederos[0].strParentesco, "HI");
    EXPECT_EQ(herederos.m_aHerederos[0].strTitulo, "H");
    EXPECT_EQ(herederos.m_aHerederos[1].strNIF, "22222222J");
    EXPECT_EQ(herederos.m_aHerederos[2].strNIF, "33333333P");
    // Reading the heirs leaves their shares at 0; the -1 appears only once shares have been worked
    // out and applied.
    ComprobarPorciones(Porciones(herederos.m_aHerederos), {0, 0, 0});
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

struct CasoAutomatico
{
    const char* familia;
    bool testamento;
    int caso;
};

class CasosAutomaticos : public SucesionPrueba, public ::testing::WithParamInterface<CasoAutomatico>
{
};

TEST_P(CasosAutomaticos, LosDecideLaFamilia)
{
    // The text lists one kinship per heir. A spouse is 40 years old unless an age follows, as in
    // "CO:60".
    Familia(GetParam().familia);
    EXPECT_EQ(CHerederosSucesion("D1", Devengo()).ComprobarParentesco(GetParam().testamento), GetParam().caso);
}

// A case comes out only when the whole family fits one pattern. A second spouse, an unknown
// kinship such as "XX", a mixture such as children with grandchildren, or a will all give -1.
INSTANTIATE_TEST_SUITE_P(Familias, CasosAutomaticos,
                         ::testing::Values(CasoAutomatico{"", false, -1}, CasoAutomatico{"HI HI", false, 0},
                                           CasoAutomatico{"HI HI", true, -1}, CasoAutomatico{"CO HI", false, 1},
                                           CasoAutomatico{"PA MA", false, 6}, CasoAutomatico{"MA CO", false, 7},
                                           CasoAutomatico{"CO", false, 8}, CasoAutomatico{"HE HE", false, 9},
                                           CasoAutomatico{"HI NI", false, -1}, CasoAutomatico{"HE SO", false, -1},
                                           CasoAutomatico{"CO CO HI", false, -1}, CasoAutomatico{"HI XX", false, -1},
                                           CasoAutomatico{"HI PA", false, -1}));

struct CasoPorciones
{
    const char* familia;
    bool testamento;
    int caso;
    // One percentage per heir, in the order of the family text.
    QList<double> porciones;
};

class Porciones : public SucesionPrueba, public ::testing::WithParamInterface<CasoPorciones>
{
};

TEST_P(Porciones, PorGrupoDeParentescoSinRedondear)
{
    Familia(GetParam().familia);
    CHerederosSucesion herederos("D1", Devengo());
    // Called for the sake of the heirs. Its result is dropped because the case comes from the
    // table, which also covers cases that are not chosen automatically.
    herederos.ComprobarParentesco(GetParam().testamento);
    herederos.CalcularPorcionesHereditarias(GetParam().testamento, GetParam().caso);
    herederos.AplicarPorcionesHereditarias();
    // The qualifier is needed: inside this class the bare name Porciones is the class itself and
    // hides the fixture's helper.
    ComprobarPorciones(SucesionPrueba::Porciones(herederos.m_aHerederos), GetParam().porciones);
}

// The spouse takes a third of the usufruct beside descendants and half beside a parent, and the
// others share the rest. For "CO:60 HI HI" that is 29 / 3 = 9.67, leaving 45.17 for each child.
// Grandchildren beside children count together as one more child: with two children, three
// grandchildren split a third into 11.11 each. A sibling gets twice a nephew's part. Case 12 gives
// nobody a share.
INSTANTIATE_TEST_SUITE_P(
    Intestado, Porciones,
    ::testing::Values(
        CasoPorciones{"HI HI XX", false, 0, {50, 50, -1}},
        CasoPorciones{"CO:60 HI HI", false, 1, {U60 * kTercio, (100 - U60 * kTercio) / 2, (100 - U60 * kTercio) / 2}},
        CasoPorciones{"HI HI NI NI NI", false, 2, {100.0 / 3, 100.0 / 3, 100.0 / 3 / 3, 100.0 / 3 / 3, 100.0 / 3 / 3}},
        CasoPorciones{
            "CO HI NI NI",
            false,
            3,
            {U40 * kTercio, (100 - U40 * kTercio) / 2, (100 - U40 * kTercio) / 2 / 2, (100 - U40 * kTercio) / 2 / 2}},
        // No child to share with: the grandchildren get nothing computed.
        CasoPorciones{"NI NI", false, 2, {-1, -1}}, CasoPorciones{"NI NI", false, 4, {50, 50}},
        CasoPorciones{"CO NI", false, 5, {U40 * kTercio, 100 - U40* kTercio}},
        CasoPorciones{"PA MA", false, 6, {50, 50}}, CasoPorciones{"CO PA", false, 7, {U40 * 0.5, 100 - U40 * 0.5}},
        CasoPorciones{"CO", false, 8, {100}}, CasoPorciones{"HE HE HE", false, 9, {100.0 / 3, 100.0 / 3, 100.0 / 3}},
        CasoPorciones{"HE SO SO", false, 10, {50, 25, 25}}, CasoPorciones{"SO SO SO SO", false, 11, {25, 25, 25, 25}},
        CasoPorciones{"HI HI", false, 12, {-1, -1}}));

// With a will, case 0 pays only a single heir, and case 1 shares equally whatever the kinship,
// even "XX". Case 3 adds 33.33 to the spouse's third of the usufruct, and case 4 gives the spouse
// all of it. Case 5 computes nothing.
INSTANTIATE_TEST_SUITE_P(
    Testado, Porciones,
    ::testing::Values(CasoPorciones{"HI", true, 0, {100}}, CasoPorciones{"HI HI", true, 0, {-1, -1}},
                      CasoPorciones{"HI HI XX", true, 1, {100.0 / 3, 100.0 / 3, 100.0 / 3}},
                      CasoPorciones{
                          "CO HI HI", true, 2, {U40 * kTercio, (100 - U40 * kTercio) / 2, (100 - U40 * kTercio) / 2}},
                      CasoPorciones{"CO:60 HI HI",
                                    true,
                                    3,
                                    {U60 * kTercio + 33.33, (100 - (U60 * kTercio + 33.33)) / 2,
                                     (100 - (U60 * kTercio + 33.33)) / 2}},
                      CasoPorciones{"CO HI", true, 4, {U40, 100 - U40}}, CasoPorciones{"CO HI", true, 5, {-1, -1}}));

// The free third is added as 33.33: 29 / 3 + 33.33 = 42.9967. An exact third would make it 43,
// which the tolerance of 1e-4 rejects.
TEST_F(Herederos, ElTercioDeLibreDisposicionEsLaConstanteYNoElTercioExacto)
{
    Familia("CO:60 HI");
    CHerederosSucesion herederos("D1", Devengo());
    herederos.ComprobarParentesco(true);
    herederos.CalcularPorcionesHereditarias(true, 3);
    herederos.AplicarPorcionesHereditarias();
    EXPECT_NEAR(herederos.m_aHerederos[0].dPorcentaje, 42.9966, 1e-4);
    EXPECT_NEAR(herederos.m_aHerederos[1].dPorcentaje, 57.0033, 1e-4);
}

struct CasoUsufructo
{
    QDate nacimiento;
    int usufructo;
};

class Usufructo : public SucesionPrueba, public ::testing::WithParamInterface<CasoUsufructo>
{
};

// Testate case 4 gives the spouse the usufruct percentage itself.
TEST_P(Usufructo, DeLaEdadDelConyugeAlDevengoEntre10Y70)
{
    Participante("11111111H", "CO", GetParam().nacimiento);
    Participante("22222222J", "HI");
    CHerederosSucesion herederos("D1", Devengo());
    herederos.ComprobarParentesco(true);
    herederos.CalcularPorcionesHereditarias(true, 4);
    herederos.AplicarPorcionesHereditarias();
    EXPECT_DOUBLE_EQ(herederos.m_aHerederos[0].dPorcentaje, GetParam().usufructo);
    EXPECT_DOUBLE_EQ(herederos.m_aHerederos[1].dPorcentaje, 100 - GetParam().usufructo);
}

// The percentage is 89 less the age: 11 at 78 and 39 at 50. It stops at 10 from 79 onwards, and at
// 70 from 19 downwards, where age 5 would otherwise give 84.
INSTANTIATE_TEST_SUITE_P(
    Edades, Usufructo,
    ::testing::Values(CasoUsufructo{SucesionPrueba::Nacido(79), 10}, CasoUsufructo{SucesionPrueba::Nacido(90), 10},
                      CasoUsufructo{SucesionPrueba::Nacido(78), 11}, CasoUsufructo{SucesionPrueba::Nacido(50), 39},
                      // The birthday falls the day after the accrual: still 49.
                      CasoUsufructo{SucesionPrueba::Nacido(50).addDays(1), 40},
                      CasoUsufructo{SucesionPrueba::Nacido(19), 70}, CasoUsufructo{SucesionPrueba::Nacido(5), 70},
                      // Without a birth date the spouse counts as the oldest.
                      CasoUsufructo{QDate(), 10}));

// The spouse aged 50 would give 39, but the one read last, aged 19, sets 70 for both. The child
// gets 100 less a single usufruct.
TEST_F(Herederos, ConDosConyugesCuentaElUltimoLeido)
{
    Participante("11111111H", "CO", Nacido(50));
    Participante("22222222J", "CO", Nacido(19));
    Participante("33333333P", "HI");
    CHerederosSucesion herederos("D1", Devengo());
    herederos.ComprobarParentesco(true);
    herederos.CalcularPorcionesHereditarias(true, 4);
    herederos.AplicarPorcionesHereditarias();
    ComprobarPorciones(SucesionPrueba::Porciones(herederos.m_aHerederos), {70, 70, 30});
}

// Two children would be case 0, so the -1 can only come from the failed reading, which is also
// reported once as an error.
TEST_F(Herederos, SinPoderLeerlosNoHayCasoAutomatico)
{
    Familia("HI HI");
    RomperParticipantes();
    CHerederosSucesion herederos("D1", Devengo());
    EXPECT_EQ(herederos.ComprobarParentesco(false), -1);
    EXPECT_TRUE(herederos.m_aHerederos.isEmpty());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].tipo & MB_ICONERROR, unsigned(MB_ICONERROR));
}

} // namespace
