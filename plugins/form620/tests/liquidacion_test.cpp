/*
 * Checks the tax calculation of form 620 without a window: a table of box texts replaces the page.
 * Inputs go into the table, the calculation combines them with the document's transport type and
 * the chosen model code, and the value, age percentage, base, rate and quota come back in the same
 * table. A test calls either one step or Ejecutar with an event, which runs a chain of steps. What
 * the user would be told is read from app.m_mensajes.
 */
#include "tablascavrel.h"

#include "casillasmapa.h"
#include "form620/constantescavrel.h"
#include "form620/liquidacioncavrel.h"
#include "form620/selectorescavrel.h"

using Evento = CLiquidacionCavrel::Evento;

namespace {

// The page as a table of box texts; a reload counts.
struct CPaginaMapa : IPaginaLiquidacion
{
    void RecargarPagina() override { ++nRecargas; }
    void IrAPresentador() override { ++nPresentador; }
    int nRecargas = 0;
    int nPresentador = 0;
};

// A SEAT IBIZA accrued on 10/05/2023, registered on 20/05/2020, the whole
// share transferred; the annex-430 page in the declaration.
class Liquidacion : public CTablasCavrelTest
{
protected:
    Liquidacion()
    {
        // The accrual is given here and again in box 5 below, because the document and the table
        // of boxes are filled separately. Likewise the model's code lives in the selectors, while
        // box 55 has its name.
        doc.NuevosDatos(QStringLiteral("10"), QStringLiteral("05"), QStringLiteral("2023"), QString());
        doc.CrearAnexo();
        doc.m_TipoTransporte = QStringLiteral("A");
        selectores.m_strCodModelo = QStringLiteral("IBZ");
        Poner({{5, "10/05/2023"}, {81, "20/05/2020"}, {54, "SEAT"}, {55, "IBIZA"}, {24, "100,00"}});
        c.Marcar(Cavrel::CAS_ES_VEHICULO, true);
    }

    // Writes straight into the table, so nothing is recalculated until a test calls liq. Boxes not
    // named keep their text.
    void Poner(std::initializer_list<std::pair<int, const char*>> valores)
    {
        for (const auto& [n, s] : valores)
            c.m_textos[n] = QString::fromUtf8(s);
    }
    QString T(int n) const { return c.Texto(n); }

    CCavrel doc;
    CCasillasMapa c{doc, &CLiquidacionCavrel::DecimalesCasilla};
    CSelectoresCavrel selectores;
    CPaginaMapa pagina;
    // Declared last because it is built on the members above, and members are constructed in
    // declaration order.
    CLiquidacionCavrel liq{doc, c, selectores, pagina};
};

} // namespace

// From 20/05/2020 to 15/03/2023 the years differ by 3, but March comes before May, so 2 count. In
// May the day decides: the 10th still gives 2, the 25th gives 3. July is past May and gives 3.
// With the registration later than the accrual, 10/05/2023 against 20/07/2024 gives 1, not a
// negative age.
TEST_F(Liquidacion, LaAntiguedadCuentaAniosEnterosYElDiaSoloEnElMismoMes)
{
    const struct {
        const char* sDevengo;
        const char* sMatricula;
        const char* sPorcentaje; // of the band of that many years
    } casos[] = {
        {"15/03/2023", "20/05/2020", "50,00"}, // 2
        {"10/05/2023", "20/05/2020", "50,00"}, // 2: the day counts in the same month
        {"25/05/2023", "20/05/2020", "40,00"}, // 3
        {"20/07/2023", "20/05/2020", "40,00"}, // 3
        {"10/05/2023", "20/07/2024", "84,00"}, // 1: after the accrual counts as before
    };
    for (const auto& caso : casos) {
        Poner({{5, caso.sDevengo}, {81, caso.sMatricula}});
        liq.CalcularValorPorcentaje();
        EXPECT_EQ(T(94), QString::fromLatin1(caso.sPorcentaje)) << caso.sDevengo << " " << caso.sMatricula;
    }
}

// The value of 20.000,00 at 50 % gives a base of 10.000,00, and 4 % of that is the quota of
// 400,00.
TEST_F(Liquidacion, LaCadenaCompletaLlevaLaBaseAlAnexo)
{
    liq.Ejecutar(Evento::Completa);
    EXPECT_EQ(T(93), QStringLiteral("20.000,00"));
    EXPECT_EQ(T(94), QStringLiteral("50,00"));
    EXPECT_EQ(T(95), QStringLiteral("10.000,00"));
    EXPECT_EQ(T(96), QStringLiteral("4,00"));
    EXPECT_EQ(T(97), QStringLiteral("400,00"));
    // The default is true, so this holds only if the chain itself has disabled the box of a value
    // it looked up.
    EXPECT_EQ(c.m_habilitadas.value(93, true), false);
    // The base went through the document into the annex, and the page was
    // shown again from it.
    EXPECT_EQ(doc.GetCasilla(Cavrel::CAS430_CANTIDAD, Cavrel::PAG_ANEXO), QStringLiteral("10.000,00"));
    EXPECT_EQ(doc.GetCasilla(95, 0), QStringLiteral("10.000,00"));
    EXPECT_GE(pagina.nRecargas, 1);
}

TEST_F(Liquidacion, SinFechaDeMatriculacionNoHayAntiguedadNiBase)
{
    Poner({{81, ""}, {94, "50,00"}, {95, "9.000,00"}});
    // Without the date there is no age to compute, so the percentage and base left from before
    // must go too.
    liq.Ejecutar(Evento::FechaMatricula);
    EXPECT_EQ(T(94), QString());
    EXPECT_EQ(T(95), QString());

    // A base typed without one is refused and emptied.
    Poner({{95, "9.000,00"}});
    liq.AjustarBaseImponible();
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto,
              QStringLiteral("Debe informar la fecha de matriculación antes de informar la base imponible. "));
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK));
    EXPECT_EQ(T(95), QString());
    EXPECT_TRUE(liq.BaseManual());
    // Nothing typed: nothing said.
    liq.AjustarBaseImponible();
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

// The typed base of 10.000,00 is compared with the computed one rounded to the cent. 20.000,008 at
// 50 % is 10.000,004, which rounds to 10.000,00, so nothing is said; 20.000,02 gives 10.000,01 and
// brings up the text. A text stored with 0 warns and leaves the typed base; one stored with 1
// shows an error and replaces the base with 10.000,01.
TEST_F(Liquidacion, UnaBaseBajaMuestraElTextoLegalEnVigor)
{
    TextoLegal(CLiquidacionCavrel::kTextoBase, QStringLiteral("Base inferior a la de las tablas."), 0);
    TextoLegal(CLiquidacionCavrel::kTextoBaseVehiculo, QStringLiteral("Vehículo: base inferior."), 1);
    const struct {
        const char* sCaso;
        const char* sValor;  // the value when new: 50 % of it is the computed base
        bool bVehiculo;
        const char* sMensaje; // none when empty
        unsigned nTipo;
        const char* sBase;    // the base left
    } casos[] = {
        {"rounded to the cent it is not above", "20.000,008", false, "", 0, "10.000,00"},
        {"a cent above, not blocking", "20.000,02", false, "Base inferior a la de las tablas.",
         MB_OK | MB_ICONWARNING, "10.000,00"},
        {"a cent above, blocking, vehicle", "20.000,02", true, "Vehículo: base inferior.", MB_OK | MB_ICONERROR,
         "10.000,01"},
        {"above the computed base", "19.000,00", true, "", 0, "10.000,00"},
    };
    for (const auto& caso : casos) {
        // Messages pile up in app, so each case starts from none.
        app.m_mensajes.clear();
        c.Marcar(Cavrel::CAS_ES_VEHICULO, caso.bVehiculo);
        Poner({{93, caso.sValor}, {94, "50,00"}, {95, "10.000,00"}});
        liq.AjustarBaseImponible();
        if (*caso.sMensaje) {
            ASSERT_EQ(app.m_mensajes.size(), 1) << caso.sCaso;
            EXPECT_EQ(app.m_mensajes[0].texto, QString::fromUtf8(caso.sMensaje)) << caso.sCaso;
            EXPECT_EQ(app.m_mensajes[0].tipo, caso.nTipo) << caso.sCaso;
        } else {
            EXPECT_TRUE(app.m_mensajes.isEmpty()) << caso.sCaso;
        }
        EXPECT_EQ(T(95), QString::fromLatin1(caso.sBase)) << caso.sCaso;
        EXPECT_EQ(T(97), QString()) << caso.sCaso; // no rate yet: no quota
    }
}

// The computed base would be 10.000,00, yet the typed 5.000,00 stays: the accrual is 10/05/2023
// and the text starts a day later.
TEST_F(Liquidacion, SinTextoEnVigorLaBaseBajaSeQueda)
{
    // Only from the day after the accrual.
    TextoLegal(CLiquidacionCavrel::kTextoBase, QStringLiteral("Futuro."), 1, QStringLiteral("2023-05-11 00:00:00"));
    c.Marcar(Cavrel::CAS_ES_VEHICULO, false);
    Poner({{93, "20.000,00"}, {94, "50,00"}, {95, "5.000,00"}, {92, "F01"}});
    liq.AjustarBaseImponible();
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(T(95), QStringLiteral("5.000,00"));
    // With a legal basis the user goes on to the presenter.
    EXPECT_EQ(pagina.nPresentador, 1);
    // An arbitrary mark, to prove that a search without a result leaves the caller's variable
    // untouched.
    short nBloqueo = 7;
    EXPECT_EQ(CLiquidacionCavrel::TextoLegal(CLiquidacionCavrel::kTextoBase, QDateTime(QDate(2023, 5, 10), QTime()),
                                            nBloqueo),
              QString());
    EXPECT_EQ(nBloqueo, 7);
    // An invalid QTime becomes midnight when the date is valid, which is exactly the text's start,
    // so the first day is already in force.
    EXPECT_EQ(CLiquidacionCavrel::TextoLegal(CLiquidacionCavrel::kTextoBase, QDateTime(QDate(2023, 5, 11), QTime()),
                                            nBloqueo),
              QStringLiteral("Futuro."));
    EXPECT_EQ(nBloqueo, 1);
}

// The engine adds 200,00 to the model's 30.000,00 only with an engine box marked and a power above
// zero in box 68. Each condition is taken away in turn.
TEST_F(Liquidacion, ElBarcoSumaElMotorSoloConPotencia)
{
    doc.m_TipoTransporte = QStringLiteral("G");
    Poner({{61, "BENETEAU"}, {62, "FIRST 25"}, {68, "0,00"}});
    c.Marcar(Cavrel::CAS_DIESEL_BARCO, true);
    liq.CalcularValorPrimerAnyo();
    EXPECT_EQ(T(93), QStringLiteral("30.000,00"));
    Poner({{68, "10,00"}});
    liq.Ejecutar(Evento::MotorBarco);
    EXPECT_EQ(T(93), QStringLiteral("30.200,00"));
    EXPECT_EQ(T(95), QStringLiteral("30.200,00"));
    c.Marcar(Cavrel::CAS_DIESEL_BARCO, false);
    liq.CalcularValorPrimerAnyo();
    EXPECT_EQ(T(93), QStringLiteral("30.000,00"));
}

TEST_F(Liquidacion, CadaTipoValoraASuManera)
{
    // Types without a look-up leave the value to the user; the exempt box
    // keeps the rate out.
    for (const char* sTipo : {"E", "F", "J"}) {
        doc.m_TipoTransporte = QString::fromLatin1(sTipo);
        Poner({{93, ""}, {95, "7.000,00"}});
        liq.Ejecutar(Evento::Completa);
        EXPECT_EQ(T(93), QString()) << sTipo;
        EXPECT_TRUE(c.m_habilitadas.value(93)) << sTipo;
        EXPECT_EQ(T(95), QStringLiteral("7.000,00")) << sTipo;
    }
    c.Marcar(Cavrel::CAS_EXENTO, true);
    Poner({{96, ""}, {97, ""}});
    liq.CalcularTipoGravamen();
    EXPECT_EQ(T(96), QString());
    // The cylinder capacity only values types "C" and "D".
    doc.m_TipoTransporte = QStringLiteral("A");
    Poner({{93, ""}, {59, "1.598,00"}, {54, ""}});
    liq.Ejecutar(Evento::Cilindrada);
    EXPECT_EQ(T(93), QString());
}

// On the first entry the code is already IBZ and nothing is chosen, so value and percentage are
// filled in but the typed 1,00 survives. On the second the code goes from empty to IBZ, and the
// base becomes 10.000,00.
TEST_F(Liquidacion, ElModeloSoloRecalculaLaBaseSiCambio)
{
    Poner({{93, ""}, {94, ""}, {95, "1,00"}});
    selectores.EntrarModelo(true);
    liq.Ejecutar(Evento::ModeloVehiculo);
    EXPECT_EQ(T(93), QStringLiteral("20.000,00"));
    EXPECT_EQ(T(94), QStringLiteral("50,00"));
    EXPECT_EQ(T(95), QStringLiteral("1,00"));
    // Cleared before EntrarModelo, which notes the current code as the one to compare with.
    selectores.m_strCodModelo.clear();
    selectores.EntrarModelo(true);
    selectores.ElegirModelo(QStringLiteral("IBZ"));
    liq.Ejecutar(Evento::ModeloVehiculo);
    EXPECT_EQ(T(95), QStringLiteral("10.000,00"));
}

// EntrarModelo notes the code in force and allows one description. The first choice uses it up, so
// repeating it returns false, while ModeloCambiado stays true because the code went from OLD to
// IBZ.
TEST(SelectoresCavrel, SoloLaPrimeraEleccionTrasEntrarSeDescribe)
{
    CSelectoresCavrel s;
    s.m_strCodModelo = QStringLiteral("OLD");
    s.EntrarModelo(true);
    EXPECT_TRUE(s.ElegirModelo(QStringLiteral("IBZ")));
    EXPECT_FALSE(s.ElegirModelo(QStringLiteral("IBZ")));
    EXPECT_TRUE(s.ModeloCambiado());
    // Entering without a brand offers nothing to describe.
    s.EntrarModelo(false);
    EXPECT_FALSE(s.ElegirModelo(QStringLiteral("IBZ")));
    EXPECT_FALSE(s.ModeloCambiado());

    s.EntrarTipo(QStringLiteral("TURISMOS"));
    EXPECT_FALSE(s.TipoCambiado(QStringLiteral("TURISMOS")));
    EXPECT_TRUE(s.TipoCambiado(QString()));
    s.EntrarFabricante(QString());
    EXPECT_TRUE(s.FabricanteCambiado(QStringLiteral("BENETEAU")));
    s.EntrarModeloBarco(true);
    EXPECT_TRUE(s.ElegirModeloBarco(QStringLiteral("F25")));
    EXPECT_TRUE(s.ModeloBarcoCambiado());
}
