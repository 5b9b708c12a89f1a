/*
 * Drives the succession dialog by clicking its buttons and then checks the chosen case, the heirs'
 * portions and the error flag. Familia writes the heirs from a short text before the dialog is
 * built; the dialog is mostly opened with show, so the clicks run straight through without a modal
 * loop. Accepting ends with IDOK whether or not the heirs fit, so GetError has to be asked to tell
 * the two apart. Two parameterised suites cover the fitting and the misfitting families, and the
 * single tests cover button states, stored cases, read-only mode and the code lists.
 */
#include "dialogoprueba.h"
#include "dialogs/filing/caracsucesiondlg.h"
#include "sucesionprueba.h"

#include <QRadioButton>

namespace {

using Dlg = CCaracSucesionDlg;

// Button numbers in the order of their case codes: 1681 is "001", 1683 is "002" and 1689 is "007".
// The testate list starts again at "001" with 1690, so a code identifies a case only together with
// m_bTestamento.
const QList<int> kIntestado = {1681, 1683, 1685, 1686, 1687, 1688, 1689};
const QList<int> kTestado = {1690, 1691, 1692, 1693, 1694};

class CaracSucesionDlg : public SucesionPrueba
{
protected:
    // Shows the dialog, chooses will or not and the case, accepts.
    void Elegir(Dlg& dlg, bool bTestamento, int nIdCaso)
    {
        dlg.show();
        // Must come before the case button: the cases stay disabled until a frame is chosen, and a
        // click on a disabled button does nothing.
        Pulsar(dlg, bTestamento ? Dlg::IDC_TESTAMENTO : Dlg::IDC_NO_TESTAMENTO);
        Pulsar(dlg, nIdCaso);
        Pulsar(dlg, Dlg::IDC_ACEPTAR);
        EXPECT_EQ(dlg.result(), IDOK);
    }
    // Keeps the order of the given numbers, so the answer can be compared directly with kIntestado
    // or kTestado.
    static QList<int> Habilitados(const QWidget& dlg, const QList<int>& ids)
    {
        QList<int> habilitados;
        for (int id : ids) {
            if (Boton(dlg, id)->isEnabled())
                habilitados << id;
        }
        return habilitados;
    }
};

// The expected portions follow the order of the heirs in the family text. A -1 means that the case
// is accepted but its portion is not computed.
struct CasoCorte
{
    const char* familia;
    bool testamento;
    int boton;
    const char* codigo;
    QList<double> porciones;
};

// The fixture is a test class already, so only the parameter interface is added to it here.
class PorcionesCortadas : public CaracSucesionDlg, public ::testing::WithParamInterface<CasoCorte>
{
};

TEST_P(PorcionesCortadas, ACentesimasSinRedondear)
{
    Familia(GetParam().familia);
    Dlg dlg("D1", Devengo());
    Elegir(dlg, GetParam().testamento, GetParam().boton);
    EXPECT_FALSE(dlg.GetError());
    EXPECT_EQ(dlg.m_bTestamento, GetParam().testamento);
    EXPECT_EQ(dlg.m_strCaso, GetParam().codigo);
    const QList<double> porciones = Porciones(dlg.m_aHerederos);
    // Guards the loop below, which indexes both lists with the same position.
    ASSERT_EQ(porciones.size(), GetParam().porciones.size());
    // The tolerance is far below a hundredth, so an uncut 33.3333 would fail against 33.33.
    for (qsizetype i = 0; i < porciones.size(); ++i)
        EXPECT_NEAR(porciones[i], GetParam().porciones[i], 1e-9) << i;
}

// With a spouse of 50 the usufruct is 39. Cases 1683, 1686 and 1691 give the spouse a third of it,
// 13, and halve the other 87 into 43.5 each. Case 1692 adds a cut third of the estate, 33.33 + 13
// = 46.33, and the remaining 53.67 makes 17.89 for each of three children.
INSTANTIATE_TEST_SUITE_P(Casos, PorcionesCortadas,
                         ::testing::Values(
                             // 100 / 3 a child, and its third shared by three grandchildren.
                             CasoCorte{"HI HI NI NI NI", false, 1681, "001", {33.33, 33.33, 11.11, 11.11, 11.11}},
                             CasoCorte{"CO:50 HI NI", false, 1683, "002", {13.0, 43.5, 43.5}},
                             CasoCorte{"NI NI NI", false, 1685, "003", {33.33, 33.33, 33.33}},
                             CasoCorte{"CO:50 NI NI", false, 1686, "004", {13.0, 43.5, 43.5}},
                             CasoCorte{"HE HE SO SO SO", false, 1687, "005", {33.33, 33.33, 11.11, 11.11, 11.11}},
                             CasoCorte{"SO SO SO", false, 1688, "006", {33.33, 33.33, 33.33}},
                             CasoCorte{"HI HI", false, 1689, "007", {-1, -1}},
                             CasoCorte{"HI HI XX", true, 1690, "001", {33.33, 33.33, 33.33}},
                             CasoCorte{"CO:50 HI HI", true, 1691, "002", {13.0, 43.5, 43.5}},
                             CasoCorte{"CO:50 HI HI HI", true, 1692, "003", {46.33, 17.89, 17.89, 17.89}},
                             // The spouse's usufruct from the age: 79 gives 10, 19 gives 70, 50 gives 39.
                             CasoCorte{"CO:79 HI", true, 1693, "004", {10, 90}},
                             CasoCorte{"CO:19 HI", true, 1693, "004", {70, 30}},
                             CasoCorte{"CO:50 HI", true, 1693, "004", {39, 61}},
                             CasoCorte{"CO HI", true, 1694, "005", {-1, -1}}));

struct CasoError
{
    const char* familia;
    bool testamento;
    int boton;
};

class HerederosQueNoCasan : public CaracSucesionDlg, public ::testing::WithParamInterface<CasoError>
{
};

// Elegir has already checked for IDOK, so the misfit shows in GetError alone: the portions stay at
// 0 and no message appears.
TEST_P(HerederosQueNoCasan, AceptanConErrorYSinPorciones)
{
    Familia(GetParam().familia);
    Dlg dlg("D1", Devengo());
    Elegir(dlg, GetParam().testamento, GetParam().boton);
    EXPECT_TRUE(dlg.GetError());
    for (const auto& heredero : dlg.m_aHerederos)
        EXPECT_EQ(heredero.dPorcentaje, 0);
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// Each family breaks a case that the suite above satisfies with another one: 1683 takes one CO but
// not two, 1685 takes NI without HI, and 1691 rejects the mix of HI and NI that 1683 accepts.
INSTANTIATE_TEST_SUITE_P(Casos, HerederosQueNoCasan,
                         ::testing::Values(
                             // A single heir cannot share in equal parts.
                             CasoError{"HI", true, 1690}, CasoError{"CO CO HI NI", false, 1683},
                             CasoError{"HI NI", false, 1685}, CasoError{"CO HI NI", true, 1691},
                             CasoError{"HE", false, 1687}, CasoError{"HE SO", false, 1688}));

TEST_F(CaracSucesionDlg, ElCasoGuardadoSeMuestraYSeConserva)
{
    Familia("NI NI");
    Dlg dlg("D1", Devengo());
    // Set before show, because the buttons take their state from it when the dialog appears.
    dlg.m_strCaso = "003";
    dlg.show();
    EXPECT_TRUE(Boton(dlg, Dlg::IDC_NO_TESTAMENTO)->isChecked());
    EXPECT_FALSE(Boton(dlg, Dlg::IDC_TESTAMENTO)->isChecked());
    EXPECT_TRUE(Boton(dlg, 1685)->isChecked());
    EXPECT_EQ(Habilitados(dlg, kIntestado), kIntestado);
    EXPECT_TRUE(Habilitados(dlg, kTestado).isEmpty());
    Pulsar(dlg, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(dlg.m_strCaso, "003");
    EXPECT_FALSE(dlg.m_bTestamento);
    EXPECT_FALSE(dlg.GetError());
}

// OK follows the case and not the frame: it is enabled once 1681 is chosen and disabled again when
// the change to the testate frame unchecks that button.
TEST_F(CaracSucesionDlg, SinCasoNadaElegidoYCambiarDeMarcoSueltaElOtro)
{
    Familia("HI HI");
    Dlg dlg("D1", Devengo());
    dlg.show();
    EXPECT_FALSE(Boton(dlg, Dlg::IDC_NO_TESTAMENTO)->isChecked());
    EXPECT_FALSE(Boton(dlg, Dlg::IDC_TESTAMENTO)->isChecked());
    EXPECT_TRUE(Habilitados(dlg, kIntestado + kTestado).isEmpty());
    EXPECT_FALSE(Boton(dlg, Dlg::IDC_ACEPTAR)->isEnabled());
    EXPECT_TRUE(Control(dlg, Dlg::IDC_NO_RESIDENTES_INTESTADO)->isVisible());
    // Compared to the letter, including the two spaces at the end.
    EXPECT_EQ(Boton(dlg, 1687)->text(),
              "Causante con cónyuge ni ascendientes ni descendientes, con hermanos y sobrinos (hermanos entre si)  ");

    Pulsar(dlg, Dlg::IDC_NO_TESTAMENTO);
    Pulsar(dlg, 1681);
    EXPECT_TRUE(Boton(dlg, Dlg::IDC_ACEPTAR)->isEnabled());
    Pulsar(dlg, Dlg::IDC_TESTAMENTO);
    EXPECT_FALSE(Boton(dlg, 1681)->isChecked());
    EXPECT_FALSE(Boton(dlg, Dlg::IDC_ACEPTAR)->isEnabled());
    EXPECT_EQ(Habilitados(dlg, kTestado), kTestado);
    EXPECT_TRUE(Habilitados(dlg, kIntestado).isEmpty());

    // 1681 was clicked earlier, yet the code is still empty after Cancel.
    const int nResultado = Ejecutar(dlg, [&] { Pulsar(dlg, Dlg::IDC_CANCELAR); });
    EXPECT_EQ(nResultado, IDCANCEL);
    EXPECT_TRUE(dlg.m_strCaso.isEmpty());
}

// The stored case is still shown as checked, although neither it nor OK can be pressed.
TEST_F(CaracSucesionDlg, SoloLecturaInhabilitaTodo)
{
    Familia("HI HI");
    Dlg dlg(false, "D1", Devengo());
    dlg.m_strCaso = "001";
    dlg.show();
    EXPECT_TRUE(Boton(dlg, 1681)->isChecked());
    EXPECT_TRUE(Habilitados(dlg, kIntestado + kTestado
                                     + QList<int>{Dlg::IDC_TESTAMENTO, Dlg::IDC_NO_TESTAMENTO, Dlg::IDC_ACEPTAR})
                    .isEmpty());
}

TEST_F(CaracSucesionDlg, TitulosNoSoportadosDejanSoloOtrosCasos)
{
    Familia("HI HI");
    // One heir with "A" among three is enough to disable the other cases in both groups. Those
    // left, 1689 and 1694, are the ones whose portions come out as -1 above.
    Participante("99999999R", "HI", Nacido(30), "A");
    Dlg dlg("D1", Devengo());
    dlg.show();
    Pulsar(dlg, Dlg::IDC_NO_TESTAMENTO);
    EXPECT_EQ(Habilitados(dlg, kIntestado), QList<int>{1689});
    Pulsar(dlg, Dlg::IDC_TESTAMENTO);
    EXPECT_EQ(Habilitados(dlg, kTestado), QList<int>{1694});
}

TEST_F(CaracSucesionDlg, HerederosIlegiblesDanError)
{
    Familia("HI HI");
    Dlg dlg("D1", Devengo());
    dlg.show();
    // Done after show, so the failure can only come from reading the heirs again on accepting.
    // Unlike a misfit, it leaves one message.
    RomperParticipantes();
    Pulsar(dlg, Dlg::IDC_NO_TESTAMENTO);
    Pulsar(dlg, 1689);
    Pulsar(dlg, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_TRUE(dlg.GetError());
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(CaracSucesionDlg, ListasDeCasosDelCodigo)
{
    // "XTES" ends in "TES" but must not reach the testate lists, so the match has to be on the
    // whole value.
    const char* filas[][3] = {
        {"TES", "1", "Testado uno"}, {"INT", "1", "Intestado uno"}, {"TES", "2", "Testado dos"}, {"XTES", "3", "Otro"}};
    for (const auto& fila : filas)
        bd.db().Execute(QStringLiteral("INSERT INTO PACONCOD VALUES ('SUC', ?, ?, ?, NULL)"),
                        {fila[0], fila[1], QString::fromUtf8(fila[2])});
    // Built after the inserts and never shown: the lists are already filled by the constructor,
    // with code and description at the same index.
    Dlg dlg("D1", Devengo());
    EXPECT_EQ(dlg.m_aCodTestado, QStringList({"1", "2"}));
    EXPECT_EQ(dlg.m_aDesTestado, QStringList({"Testado uno", "Testado dos"}));
    EXPECT_EQ(dlg.m_aCodIntestado, QStringList{"1"});
    EXPECT_EQ(dlg.m_aDesIntestado, QStringList{"Intestado uno"});
    EXPECT_EQ(dlg.objectName(), "1197");
}

} // namespace
