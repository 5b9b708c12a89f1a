// The two income-type dialogs and their taxable bases.
#include "entornobienes.h"

#include "dialogs/assets/baseimponiblerenta.h"
#include "dialogs/assets/textosbienes.h"
#include "dialogs/assets/tiporentadlg.h"
#include "dialogs/assets/tiprentaurbanadlg.h"

#include <QLabel>
#include <QRadioButton>

namespace {

using R = CTipoRentaDlg;
using U = CTipRentaUrbanaDlg;

// A global income is its own base and the number of periods, here -1, is ignored. A periodic one
// is 12 x 100 = 1200.
TEST(BaseImponibleRenta, GlobalOPorPeriodos)
{
    EXPECT_DOUBLE_EQ(BaseImponibleRenta(true, -1, 1000), 1000);
    EXPECT_DOUBLE_EQ(BaseImponibleRenta(false, 12, 100), 1200);
}

TEST(BaseImponibleRenta, ArrendamientoUrbano)
{
    const QString si = QStringLiteral("S");
    const QString no = QStringLiteral("N");
    // With a choice required, S charges at least 60 months: 12 months give 60 x 500 = 30000, but
    // 72 give 36000. N charges the real months, 12 x 500 = 6000, and no choice gives -1. If the
    // choice is not required, the real months count. A zero amount or zero months also gives -1.
    const struct
    {
        double dMensualidad;
        int nMeses;
        bool bEleccion;
        QString sDestino;
        double dBase;
    } casos[] = {
        {500, 12, true, si, 30000},  {500, 72, true, si, 36000}, {500, 12, true, no, 6000},
        {500, 12, true, QString(), -1}, {500, 12, false, QString(), 6000}, {0, 12, true, no, -1},
        {500, 0, false, QString(), -1},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(BaseImponibleRentaUrbana(c.dMensualidad, c.nMeses, c.bEleccion, c.sDestino, 60), c.dBase)
            << c.dMensualidad << " " << c.nMeses << " " << c.sDestino.toStdString();
}

// The dialogs need no database; the host records their messages.
using TipoRenta = EntornoDoc;

// The base is compared with the value in the document on accepting. A lower one is refused and an
// equal one passes.
TEST_F(TipoRenta, LaBaseNoPuedeQuedarPorDebajoDelValorEnDocumento)
{
    {
        R dlg(1000);
        EXPECT_EQ(EjecutarModal(dlg, [&] {
                      Teclear(dlg, R::IDC_IMPORTE, QStringLiteral("999,99"));
                      Pulsar(dlg, R::IDC_ACEPTAR);
                      EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_BASE_MENOR_VALOR_DOCUMENTO)});
                      EXPECT_TRUE(dlg.isVisible());
                      // The refused base can still be read: it follows what is typed and not only
                      // what was accepted.
                      EXPECT_DOUBLE_EQ(dlg.GetBaseImponible(), 999.99);
                      Teclear(dlg, R::IDC_IMPORTE, QStringLiteral("1000"));
                      Pulsar(dlg, R::IDC_ACEPTAR);
                  }),
                  IDOK);
        EXPECT_DOUBLE_EQ(dlg.GetBaseImponible(), 1000);
        EXPECT_TRUE(dlg.m_bRentaGlobal);
    }
    // Monthly and yearly give the same base, 12 x 100 = 1200: the unit is kept in m_bAnual but
    // does not enter the sum.
    for (bool bAnual : {false, true}) {
        R dlg(true, 1000);
        EXPECT_EQ(EjecutarModal(dlg, [&] {
                      Control<QRadioButton>(dlg, R::IDC_PERIODICA)->click();
                      Teclear(dlg, R::IDC_IMPORTE, QStringLiteral("100"));
                      // Periodic without a number of periods cannot be accepted.
                      EXPECT_FALSE(Habilitado(dlg, R::IDC_ACEPTAR));
                      Control<QRadioButton>(dlg, bAnual ? R::IDC_ANUAL : R::IDC_MENSUAL)->click();
                      Teclear(dlg, R::IDC_PERIODOS, QStringLiteral("12"));
                      Pulsar(dlg, R::IDC_ACEPTAR);
                  }),
                  IDOK);
        EXPECT_DOUBLE_EQ(dlg.GetBaseImponible(), 1200);
        EXPECT_EQ(dlg.m_bAnual, bAnual);
        EXPECT_EQ(dlg.m_nPeriodos, 12);
    }
}

TEST_F(TipoRenta, LosValoresDelLlamadorSeMuestranYSoloLecturaNoDejaAceptar)
{
    R dlg(false, 0);
    // The values are set before the dialog runs, since it shows them when it opens.
    dlg.m_bRentaGlobal = false;
    dlg.m_nPeriodos = 6;
    dlg.m_dImporte = 250;
    EXPECT_EQ(EjecutarModal(dlg, [&] {
                  EXPECT_TRUE(Control<QRadioButton>(dlg, R::IDC_PERIODICA)->isChecked());
                  EXPECT_EQ(Texto(dlg, R::IDC_PERIODOS), QStringLiteral("6"));
                  EXPECT_EQ(Texto(dlg, R::IDC_IMPORTE), QStringLiteral("250,00"));
                  for (int nId : {R::IDC_GLOBAL, R::IDC_PERIODICA, R::IDC_MENSUAL, R::IDC_ANUAL, R::IDC_PERIODOS,
                                  R::IDC_IMPORTE, R::IDC_ACEPTAR})
                      EXPECT_FALSE(Habilitado(dlg, nId)) << nId;
                  Pulsar(dlg, R::IDC_CANCELAR);
              }),
              IDCANCEL);
    // A cancelled dialog gives -1 and not the 6 x 250 = 1500 that its values would make.
    EXPECT_DOUBLE_EQ(dlg.GetBaseImponible(), -1);
}

// Reads the base as the user sees it, with separators, or empty when there is none.
QString Base(const U& dlg)
{
    return Control<QLabel>(dlg, U::IDC_BASE_IMPONIBLE)->text();
}

TEST_F(TipoRenta, ArrendamientoDeViviendaTributaUnMinimoDeMeses)
{
    // Here 60 is the minimum of months charged for a dwelling, 12 the starting number of months
    // and 500 the monthly amount.
    U dlg(true, true, QStringLiteral("S"), 60, 12, 0, 0, 500);
    dlg.show();
    EXPECT_EQ(Elegido(dlg, U::IDC_ARRENDA_URBANO), QStringLiteral("Si"));
    // All values are present, but the base stays blank until a field is edited.
    EXPECT_TRUE(Base(dlg).isEmpty());
    EXPECT_TRUE(Habilitado(dlg, U::IDC_ACEPTAR));
    // Typing the same 12 again is enough to calculate. It is below the minimum, so 60 x 500 is
    // shown; the 72 that follows is above it and counts in full.
    Teclear(dlg, U::IDC_NUMERO_MESES, QStringLiteral("12"));
    EXPECT_EQ(Base(dlg), QStringLiteral("30.000,00"));
    Teclear(dlg, U::IDC_NUMERO_MESES, QStringLiteral("72"));
    EXPECT_EQ(Base(dlg), QStringLiteral("36.000,00"));
    Elegir(dlg, U::IDC_ARRENDA_URBANO, QStringLiteral("No"));
    Teclear(dlg, U::IDC_NUMERO_MESES, QStringLiteral("12"));
    // Without a dwelling the minimum does not apply: 12 x 500.
    EXPECT_EQ(Base(dlg), QStringLiteral("6.000,00"));
    EXPECT_EQ(dlg.GetDestndoVivnda(), QStringLiteral("N"));
    EXPECT_EQ(dlg.GetNumeroMeses(), 12);

    Elegir(dlg, U::IDC_ARRENDA_URBANO, QString());
    EXPECT_TRUE(Base(dlg).isEmpty());
    EXPECT_TRUE(dlg.GetDestndoVivnda().isEmpty());
    EXPECT_DOUBLE_EQ(dlg.CalcularBaseImponible(), -1);
    // Taking the answer back removes the base and also blocks the amount until the question is
    // answered again.
    EXPECT_FALSE(Habilitado(dlg, U::IDC_IMPORTE_MENSUAL));
}

TEST_F(TipoRenta, SinElegirDestinoAceptarRechazaLaBase)
{
    U dlg(true, true, QString(), 60, 12, 0, 0, 500);
    EXPECT_EQ(EjecutarModal(dlg, [&] {
                  EXPECT_EQ(Control<QComboBox>(dlg, U::IDC_ARRENDA_URBANO)->currentIndex(), -1);
                  EXPECT_TRUE(Base(dlg).isEmpty());
                  Pulsar(dlg, U::IDC_ACEPTAR);
                  // With no destination chosen there is no base, and accepting is refused with the
                  // same message as a base that is too low.
                  EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_BASE_MENOR_VALOR_DOCUMENTO)});
                  // Emptying the amount leaves no amount and no base.
                  Control<QLineEdit>(dlg, U::IDC_IMPORTE_MENSUAL)->clear();
                  // An emptied amount reads as -1, which keeps it apart from a typed zero.
                  EXPECT_DOUBLE_EQ(dlg.GetMensualidad(), -1);
                  EXPECT_TRUE(Base(dlg).isEmpty());
                  dlg.close();
              }),
              IDCANCEL);
}

// When the question is not asked, its control is disabled and the 60-month minimum is ignored, so
// the base is 12 x 500 = 6000.
TEST_F(TipoRenta, SinLaPreguntaDeViviendaLaBaseEsMesesPorImporte)
{
    U dlg(true, false, QString(), 60, 12, 0, 0, 500);
    dlg.show();
    EXPECT_FALSE(Habilitado(dlg, U::IDC_ARRENDA_URBANO));
    Teclear(dlg, U::IDC_IMPORTE_MENSUAL, QStringLiteral("500"));
    EXPECT_EQ(Base(dlg), QStringLiteral("6.000,00"));
    EXPECT_TRUE(Habilitado(dlg, U::IDC_ACEPTAR));
}

} // namespace
