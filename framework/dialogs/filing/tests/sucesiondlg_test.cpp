/*
 * Checks which inheritance case the succession dialog picks from the heirs, which buttons it
 * offers, and which code and portions remain after Accept, both for CSucesionDlg and for its
 * census variant. Tests with heirs write them first, then build the dialog for declaration "D1"
 * and set m_bTestamento and m_strCaso before it is shown, because the initial selection depends on
 * all of them. Some run it through Ejecutar; others call show(), drive the buttons directly and
 * read result(). After Accept, m_strCaso, GetError and m_aHerederos tell the outcome.
 */
#include "dialogoprueba.h"
#include "dialogs/filing/sucesiondlg.h"
#include "foundation/textos.h"
#include "sucesionprueba.h"

#include <QLabel>

namespace {

// Intestate buttons: the hidden ones the heirs decide, the visible ones,
// "Otros casos" and the census case; testate likewise.
const QList<int> kIntestadoOcultos = {1532, 1533, 1539, 1540, 1537, 1541};
const QList<int> kIntestadoVisibles = {1534, 1535, 1536, 1538, 1544, 1542};
constexpr int kOtrosIntestado = 1543;
const QList<int> kTestadoVisibles = {1545, 1547, 1550, 1548};
constexpr int kOtrosTestado = 1549;
// Used just by Marcados, so that this button would show up in the result if it were ever checked.
constexpr int kUnicoHeredero = 1546;
constexpr int kNoResidentesIntestado = SucesionDlgCENSO::IDC_NO_RESIDENTES_INTESTADO;
constexpr int kNoResidentesTestado = SucesionDlgCENSO::IDC_NO_RESIDENTES_TESTADO;

class SucesionDlg : public SucesionPrueba
{
protected:
    static bool Marcado(const QWidget& dlg, int id) { return Boton(dlg, id)->isChecked(); }
    static bool Habilitado(const QWidget& dlg, int id) { return Boton(dlg, id)->isEnabled(); }
    // Keeps the order of the ids given. Comparing the result with the same list therefore means
    // that all of them are enabled, and an empty result that none is.
    static QList<int> Habilitados(const QWidget& dlg, const QList<int>& ids)
    {
        QList<int> habilitados;
        for (int id : ids) {
            if (Habilitado(dlg, id))
                habilitados << id;
        }
        return habilitados;
    }
    // Gathers the checked buttons of both groups, so one comparison proves which button is on and
    // that no other is.
    static QList<int> Marcados(const QWidget& dlg)
    {
        QList<int> marcados;
        for (int id : kIntestadoOcultos + kIntestadoVisibles + kTestadoVisibles
                          + QList<int>{kOtrosIntestado, kOtrosTestado, kUnicoHeredero}) {
            if (Marcado(dlg, id))
                marcados << id;
        }
        // The plain dialog has no census buttons, so these are looked up by object name and
        // skipped when absent.
        for (int id : {kNoResidentesIntestado, kNoResidentesTestado}) {
            if (auto* boton = dlg.findChild<QAbstractButton*>(QString::number(id)); boton && boton->isChecked())
                marcados << id;
        }
        return marcados;
    }
    static bool AceptarHabilitado(const QWidget& dlg) { return Habilitado(dlg, CSucesionDlg::IDC_ACEPTAR); }
    static void Aceptar(const QWidget& dlg) { Pulsar(dlg, CSucesionDlg::IDC_ACEPTAR); }
    // y() is relative to the parent widget, so it serves to compare controls placed in the same
    // dialog.
    static int Y(const QWidget& dlg, int id) { return Control(dlg, id)->y(); }
};

TEST_F(SucesionDlg, LosHijosSinConyugeDecidenElCasoOcultoYSusPorciones)
{
    Familia("HI HI");
    CSucesionDlg dlg("D1", Devengo());
    const int nResultado = Ejecutar(dlg, [&] {
        // Two children without a spouse settle the case by themselves: the button is checked
        // although hidden, and Accept is ready without a click. The portions are 100 / 2 = 50
        // each.
        EXPECT_EQ(Marcados(dlg), QList<int>{1532});
        EXPECT_FALSE(Boton(dlg, 1532)->isVisible());
        EXPECT_TRUE(AceptarHabilitado(dlg));
        Aceptar(dlg);
    });
    EXPECT_EQ(nResultado, IDOK);
    EXPECT_FALSE(dlg.GetError());
    EXPECT_EQ(dlg.m_strCaso, "001");
    ComprobarPorciones(Porciones(dlg.m_aHerederos), {50, 50});
}

TEST_F(SucesionDlg, UnCasoQueNoCasaConLosHerederosAceptaConError)
{
    // A child and a grandchild fit no automatic case, so the user has to choose one.
    Familia("HI NI");
    CSucesionDlg dlg("D1", Devengo());
    dlg.show();
    EXPECT_TRUE(Marcados(dlg).isEmpty());
    EXPECT_FALSE(AceptarHabilitado(dlg));
    EXPECT_FALSE(Boton(dlg, CSucesionDlg::IDC_NO_TESTAMENTO)->isVisible());
    EXPECT_FALSE(Boton(dlg, CSucesionDlg::IDC_TESTAMENTO)->isVisible());
    EXPECT_EQ(Habilitados(dlg, kIntestadoVisibles + QList<int>{kOtrosIntestado}),
              kIntestadoVisibles + QList<int>{kOtrosIntestado});
    EXPECT_TRUE(Habilitados(dlg, kTestadoVisibles).isEmpty());

    // "Causante sólo con nietos" with a child among the heirs.
    Pulsar(dlg, 1536);
    EXPECT_TRUE(AceptarHabilitado(dlg));
    Aceptar(dlg);
    // The dialog still ends with IDOK and shows no message. The mismatch is visible just in
    // GetError and the zero portions, so a caller must look at more than the result code.
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_TRUE(dlg.GetError());
    EXPECT_EQ(dlg.m_strCaso, "005");
    ComprobarPorciones(Porciones(dlg.m_aHerederos), {0, 0});
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(SucesionDlg, ElCasoGuardadoSeMuestraYSeConserva)
{
    Familia("HI HI NI");
    CSucesionDlg dlg("D1", Devengo());
    // "013" selects "Otros casos" and is kept on Accept. The portions are then -1 for each heir,
    // unlike the 0 of a case that does not match.
    dlg.m_strCaso = "013";
    dlg.show();
    EXPECT_EQ(Marcados(dlg), QList<int>{kOtrosIntestado});
    Aceptar(dlg);
    EXPECT_FALSE(dlg.GetError());
    EXPECT_EQ(dlg.m_strCaso, "013");
    ComprobarPorciones(Porciones(dlg.m_aHerederos), {-1, -1, -1});

    // "Causante con hijos y nietos": 100 / 3 a child, the third of the
    // predeceased child shared by the grandchild.
    CSucesionDlg otro("D1", Devengo());
    otro.m_strCaso = "003";
    otro.show();
    EXPECT_EQ(Marcados(otro), QList<int>{1534});
    Aceptar(otro);
    EXPECT_EQ(otro.m_strCaso, "003");
    ComprobarPorciones(Porciones(otro.m_aHerederos), {100.0 / 3, 100.0 / 3, 100.0 / 3});
}

TEST_F(SucesionDlg, UnCodigoFueraDelGrupoNoEligeNada)
{
    Familia("HI NI");
    // "000" is in the list because it means something to the census dialog alone; here it selects
    // nothing, like an unknown code.
    for (const char* codigo : {"014", "000", "XYZ"}) {
        CSucesionDlg dlg("D1", Devengo());
        dlg.m_strCaso = codigo;
        dlg.show();
        EXPECT_TRUE(Marcados(dlg).isEmpty()) << codigo;
        EXPECT_FALSE(AceptarHabilitado(dlg)) << codigo;
    }
}

TEST_F(SucesionDlg, ConTestamentoSoloCuentaElGrupoTestado)
{
    Familia("HI HI XX");
    CSucesionDlg dlg("D1", Devengo());
    dlg.m_bTestamento = true;
    // The code depends on the group: with a will "003" is button 1547, while without one it is
    // 1534.
    dlg.m_strCaso = "003";
    dlg.show();
    EXPECT_EQ(Marcados(dlg), QList<int>{1547});
    EXPECT_TRUE(Habilitados(dlg, kIntestadoVisibles + QList<int>{kOtrosIntestado}).isEmpty());
    EXPECT_EQ(Habilitados(dlg, kTestadoVisibles), kTestadoVisibles);

    // Choosing 1545 releases 1547 and turns the code into "002", which shares equally among the
    // three heirs.
    Pulsar(dlg, 1545);
    EXPECT_EQ(Marcados(dlg), QList<int>{1545});
    Aceptar(dlg);
    EXPECT_FALSE(dlg.GetError());
    EXPECT_EQ(dlg.m_strCaso, "002");
    ComprobarPorciones(Porciones(dlg.m_aHerederos), {100.0 / 3, 100.0 / 3, 100.0 / 3});
}

TEST_F(SucesionDlg, DeclaracionDeSoloLecturaSoloSeCancela)
{
    Familia("HI HI");
    // The leading false makes the declaration read-only: the case buttons and Accept are disabled,
    // Cancel still works and the stored code stays.
    CSucesionDlg dlg(false, "D1", Devengo());
    dlg.m_strCaso = "001";
    const int nResultado = Ejecutar(dlg, [&] {
        EXPECT_TRUE(Habilitados(dlg, kIntestadoOcultos + kIntestadoVisibles + kTestadoVisibles
                                         + QList<int>{kOtrosIntestado, kOtrosTestado})
                        .isEmpty());
        EXPECT_FALSE(AceptarHabilitado(dlg));
        Pulsar(dlg, CSucesionDlg::IDC_CANCELAR);
    });
    EXPECT_EQ(nResultado, IDCANCEL);
    EXPECT_EQ(dlg.m_strCaso, "001");
}

TEST_F(SucesionDlg, ConTitulosNoSoportadosSoloOtrosCasos)
{
    Familia("HI NI");
    // The title "O" replaces the "H" that Familia writes. One such participant is enough to close
    // all the listed cases except "Otros casos", with or without a will.
    Participante("99999999R", "HI", Nacido(30), "O", "Otro Adquirente");
    CSucesionDlg dlg("D1", Devengo());
    dlg.show();
    EXPECT_EQ(Habilitados(dlg, kIntestadoVisibles + QList<int>{kOtrosIntestado}), QList<int>{kOtrosIntestado});

    CSucesionDlg testado("D1", Devengo());
    testado.m_bTestamento = true;
    testado.show();
    EXPECT_EQ(Habilitados(testado, kTestadoVisibles + QList<int>{kOtrosTestado}), QList<int>{kOtrosTestado});

    // The census case is closed by them too.
    SucesionDlgCENSO censo("D1", Devengo());
    censo.show();
    EXPECT_EQ(Habilitados(censo, kIntestadoVisibles + QList<int>{kOtrosIntestado, kNoResidentesIntestado}),
              QList<int>{kOtrosIntestado});
}

TEST_F(SucesionDlg, HerederosIlegiblesAlAceptar)
{
    Familia("HI HI");
    CSucesionDlg dlg("D1", Devengo());
    dlg.show();
    // The table breaks after the window has opened, so the failure comes from the reading done on
    // Accept. It leaves no heirs, the error flag and one message, yet the result is IDOK.
    RomperParticipantes();
    Aceptar(dlg);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_TRUE(dlg.GetError());
    EXPECT_TRUE(dlg.m_aHerederos.isEmpty());
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

TEST_F(SucesionDlg, PlantillasYCasosDelCensoSobreOtrosCasos)
{
    // No participants are written, since just the layouts are compared here.
    CSucesionDlg dlg("D1", Devengo());
    SucesionDlgCENSO censo("D1", Devengo());
    dlg.show();
    censo.show();
    EXPECT_EQ(dlg.objectName(), "1007");
    EXPECT_EQ(censo.objectName(), "1299");
    EXPECT_EQ(dlg.windowTitle(), "Características de la Sucesión");
    EXPECT_GT(censo.height(), dlg.height());
    EXPECT_EQ(dlg.findChild<QWidget*>(QString::number(kNoResidentesIntestado)), nullptr);

    // Positions are compared in pairs and not as fixed values: the census button must sit between
    // the last ordinary case and "Otros casos" in each group.
    EXPECT_LT(Y(dlg, 1542), Y(dlg, kOtrosIntestado));
    EXPECT_LT(Y(censo, 1542), Y(censo, kNoResidentesIntestado));
    EXPECT_LT(Y(censo, kNoResidentesIntestado), Y(censo, kOtrosIntestado));
    EXPECT_LT(Y(censo, 1548), Y(censo, kNoResidentesTestado));
    EXPECT_LT(Y(censo, kNoResidentesTestado), Y(censo, kOtrosTestado));
    EXPECT_LT(Y(censo, kOtrosIntestado), Y(censo, 1545));
    EXPECT_TRUE(Control(censo, SucesionDlgCENSO::IDC_ETIQUETA_NO_RESIDENTES_INTESTADO)->isVisible());
    EXPECT_EQ(Control<QLabel>(censo, SucesionDlgCENSO::IDC_ETIQUETA_NO_RESIDENTES_TESTADO)->text(),
              "Con herederos no residentes");
    EXPECT_TRUE(CargarTexto(IDS_SUCESION_INCOMPATIBLE).startsWith("El tipo de sucesión seleccionado es incompatible"));
}

TEST_F(SucesionDlg, CensoConCasoAutomaticoSoloNoResidentesYVueltaAlCasoAutomatico)
{
    Familia("HI HI");
    SucesionDlgCENSO dlg("D1", Devengo());
    dlg.show();
    EXPECT_EQ(Marcados(dlg), QList<int>{1532});
    // The automatic case closes the ordinary buttons and leaves just the non-resident one of this
    // group to choose.
    EXPECT_TRUE(Habilitados(dlg, kIntestadoVisibles + QList<int>{kOtrosIntestado}).isEmpty());
    EXPECT_TRUE(Habilitado(dlg, kNoResidentesIntestado));

    Pulsar(dlg, kNoResidentesIntestado);
    EXPECT_EQ(Marcados(dlg), QList<int>{kNoResidentesIntestado});
    // The second click gives the heirs' own case back.
    Pulsar(dlg, kNoResidentesIntestado);
    EXPECT_EQ(Marcados(dlg), QList<int>{1532});

    // A third click selects it again. Its code is "000" and its portions are 0 without an error,
    // whereas in a mismatched case 0 comes with one.
    Pulsar(dlg, kNoResidentesIntestado);
    Aceptar(dlg);
    EXPECT_FALSE(dlg.GetError());
    EXPECT_EQ(dlg.m_strCaso, "000");
    ComprobarPorciones(Porciones(dlg.m_aHerederos), {0, 0});
}

TEST_F(SucesionDlg, CensoSinCasoAutomaticoOfreceTodoYElSegundoClicSuelta)
{
    Familia("HI NI");
    SucesionDlgCENSO dlg("D1", Devengo());
    // The census dialog recognises the stored "000" that the plain dialog ignores.
    dlg.m_strCaso = "000";
    dlg.show();
    EXPECT_EQ(Marcados(dlg), QList<int>{kNoResidentesIntestado});
    EXPECT_EQ(Habilitados(dlg, kIntestadoVisibles + QList<int>{kOtrosIntestado}),
              kIntestadoVisibles + QList<int>{kOtrosIntestado});
    // With no automatic case to fall back on, the second click leaves nothing selected and Accept
    // is disabled again.
    Pulsar(dlg, 1534);
    Pulsar(dlg, 1534);
    EXPECT_TRUE(Marcados(dlg).isEmpty());
    EXPECT_FALSE(AceptarHabilitado(dlg));

    SucesionDlgCENSO testado("D1", Devengo());
    testado.m_bTestamento = true;
    testado.show();
    EXPECT_FALSE(Habilitado(testado, kNoResidentesIntestado));
    Pulsar(testado, 1545);
    EXPECT_TRUE(AceptarHabilitado(testado));
    Pulsar(testado, 1545);
    EXPECT_TRUE(Marcados(testado).isEmpty());
    EXPECT_FALSE(AceptarHabilitado(testado));
    // The testate census button gives the same "000" as the intestate one, so the code alone does
    // not tell the group.
    Pulsar(testado, kNoResidentesTestado);
    Aceptar(testado);
    EXPECT_FALSE(testado.GetError());
    EXPECT_EQ(testado.m_strCaso, "000");
    ComprobarPorciones(Porciones(testado.m_aHerederos), {0, 0});
}

TEST_F(SucesionDlg, CensoSinVentanaConElCodigoDelCensoConservaLasPorciones)
{
    Familia("HI HI");
    SucesionDlgCENSO dlg("D1", Devengo());
    // Without a window the steps are called in order: find the case, compute the portions for it,
    // apply them. The case is asserted first because the next call takes it.
    const int nCaso = dlg.ComprobarParentesco(false);
    ASSERT_EQ(nCaso, 0);
    dlg.CalcularPorcionesHereditarias(false, nCaso);
    dlg.AplicarPorcionesHereditarias();
    ComprobarPorciones(Porciones(dlg.m_aHerederos), {50, 50});

    // 7 is a marker that no equal share would give. With "000" applying must leave the heirs
    // untouched, so 7 and 50 remain.
    dlg.m_aHerederos[0].dPorcentaje = 7;
    dlg.m_strCaso = "000";
    dlg.AplicarPorcionesHereditarias();
    ComprobarPorciones(Porciones(dlg.m_aHerederos), {7, 50});
}

TEST_F(SucesionDlg, ElCasoDeLosHerederosSustituyeAlGuardado)
{
    Familia("HI HI");
    CSucesionDlg dlg("D1", Devengo());
    // "013" was kept for heirs without an automatic case; here two children settle it, so the
    // stored code gives way when the window opens.
    dlg.m_strCaso = "013";
    dlg.show();
    EXPECT_EQ(Marcados(dlg), QList<int>{1532});
    // "Otros casos" can still be chosen again.
    Pulsar(dlg, kOtrosIntestado);
    Aceptar(dlg);
    EXPECT_EQ(dlg.m_strCaso, "013");
}

} // namespace
