/*
 * Exercises the dialog that asks whether a vehicle is national or foreign, returning "ES" or "XX".
 * Choosing a button changes the origin at once, accepting keeps it, and each way of cancelling
 * returns the value given to the constructor. The help button is tested through the message shown
 * when its file is missing.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "dialogoprueba.h"
#include "dialogs/filing/origenvehiculodlg.h"

#include <QTemporaryDir>

namespace {

using Dlg = COrigenVehiculoDlg;

class OrigenVehiculoDlg : public ::testing::Test
{
protected:
    static bool Nacional(const QWidget& dlg) { return Boton(dlg, Dlg::IDC_NACIONAL)->isChecked(); }
    static bool Extranjero(const QWidget& dlg) { return Boton(dlg, Dlg::IDC_EXTRANJERO)->isChecked(); }

    CAppGrabadora app;
};

TEST_F(OrigenVehiculoDlg, SinOrigenEsExtranjeroYCancelarDevuelveElDado)
{
    // An empty origin opens as foreign, but only accepting turns it into "XX"; OrigenPorDefecto
    // still returns the empty value received.
    Dlg aceptado("620", "A1", "");
    EXPECT_EQ(Ejecutar(aceptado,
                       [&] {
                           EXPECT_TRUE(Extranjero(aceptado));
                           EXPECT_FALSE(Nacional(aceptado));
                           EXPECT_EQ(aceptado.windowTitle(), "Modelo 620, versión A1");
                           Pulsar(aceptado, Dlg::IDC_ACEPTAR);
                       }),
              IDOK);
    EXPECT_EQ(aceptado.OrigenVehiculo(), "XX");
    EXPECT_EQ(aceptado.OrigenPorDefecto(), "");

    Dlg cancelado("620", "A1", "");
    EXPECT_EQ(Ejecutar(cancelado, [&] { Pulsar(cancelado, Dlg::IDC_CANCELAR); }), IDCANCEL);
    EXPECT_EQ(cancelado.OrigenVehiculo(), "");
}

TEST_F(OrigenVehiculoDlg, CadaBotonDaSuOrigen)
{
    Dlg dlg("620", "A1", "ES");
    dlg.show();
    EXPECT_TRUE(Nacional(dlg));
    // Readable while the dialog is open, and it follows each click without waiting for accept.
    EXPECT_EQ(dlg.OrigenVehiculo(), "ES");
    // A click on the checked button keeps its origin.
    Pulsar(dlg, Dlg::IDC_NACIONAL);
    EXPECT_TRUE(Nacional(dlg));
    EXPECT_EQ(dlg.OrigenVehiculo(), "ES");
    Pulsar(dlg, Dlg::IDC_EXTRANJERO);
    EXPECT_TRUE(Extranjero(dlg));
    EXPECT_EQ(dlg.OrigenVehiculo(), "XX");
    Pulsar(dlg, Dlg::IDC_EXTRANJERO);
    EXPECT_EQ(dlg.OrigenVehiculo(), "XX");
    Pulsar(dlg, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.OrigenVehiculo(), "XX");
}

TEST_F(OrigenVehiculoDlg, EscYCierreDevuelvenElOrigenDado)
{
    Dlg esc("620", "A1", "ES");
    EXPECT_EQ(Ejecutar(esc,
                       [&] {
                           Pulsar(esc, Dlg::IDC_EXTRANJERO);
                           Pulsar(esc, Dlg::IDC_NACIONAL);
                           // The last choice differs from the given origin on purpose. Otherwise
                           // "ES" after Escape would not show that the value had been restored.
                           Pulsar(esc, Dlg::IDC_EXTRANJERO);
                           QTest::keyClick(&esc, Qt::Key_Escape);
                       }),
              IDCANCEL);
    EXPECT_EQ(esc.OrigenVehiculo(), "ES");

    Dlg cierre("620", "A1", "ES");
    EXPECT_EQ(Ejecutar(cierre,
                       [&] {
                           Pulsar(cierre, Dlg::IDC_EXTRANJERO);
                           // Closing the window counts as cancelling, with the same result code
                           // and the same restored origin.
                           cierre.close();
                       }),
              IDCANCEL);
    EXPECT_EQ(cierre.OrigenVehiculo(), "ES");
}

TEST_F(OrigenVehiculoDlg, LaAyudaEsLaDelModeloYVersion)
{
    QTemporaryDir programa;
    CBaseDatosPrueba bd;
    app.m_pDB = &bd.db();
    // The new temporary directory is empty, so the help file cannot be found and the message
    // reveals the name built from the arguments: 620 and A1 give Mod620A1.chm.
    app.SetDirectorio(programa.path());
    Dlg dlg("620", "A1", "ES");
    dlg.show();
    EXPECT_EQ(Boton(dlg, Dlg::IDC_AYUDA)->size(), QSize(20, 20));
    Pulsar(dlg, Dlg::IDC_AYUDA);
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "El fichero de Ayuda \"Mod620A1.chm\" no se encuentra disponible.");
}

} // namespace
