/*
 * Checks the raffle dialog, which takes the prize amount, the days, a population band and one of
 * two rates, and enables OK only when they go together. An amount above 60 or 15 days or more
 * impose the general rate and clear the band; below that the user has to choose a band and a rate.
 * The fixture loads the bands into a test database that the dialog reads through app. Choices
 * reach the getters as they are made, while amount and days are taken on OK.
 */
#include "abridorurls.h"
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "controlesprueba.h"
#include "dialogoprueba.h"
#include "dialogs/gambling/tombolasdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Dlg = CTombolasDlg;

// Given to the dialog's constructor; the help test finds it again in the names of the help files,
// as in "ModJ45A1.chm".
const char* const kModelo = "J45A1";

class TombolasDlg : public ::testing::Test
{
protected:
    TombolasDlg()
    {
        // Has to be set before a dialog is opened, as the dialog takes its bands from this
        // database.
        app.m_pDB = &bd.db();
        // Not in the order of their names: the list keeps the database's order.
        Banda("1", "Hasta 5.000 habitantes");
        Banda("2", "De 5.001 a 20.000 habitantes");
        Banda("3", "Más de 20.000 habitantes");
        // A row of another list in the same table. It must not show up among the bands, which are
        // those with "POB".
        bd.Fila("PACONCOD", {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"}, {"PRV", "", "1", "Otra lista"});
    }
    void Banda(const char* codigo, const char* nombre)
    {
        bd.Fila("PACONCOD", {"CDCONCEP", "CDFILTRO", "CDCODIGO", "DEVALOR"},
                {"POB", "", QString::fromUtf8(codigo), QString::fromUtf8(nombre)});
    }

    static void Abrir(Dlg& dlg)
    {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QApplication::processEvents();
    }
    static QLineEdit* Campo(const Dlg& dlg, int id) { return Control<QLineEdit>(dlg, id); }
    static QComboBox* Lista(const Dlg& dlg) { return Control<QComboBox>(dlg, Dlg::IDC_POBLACION); }
    static QAbstractButton* Tipo(const Dlg& dlg) { return Boton(dlg, Dlg::IDC_TIPO_GENERAL); }
    static QAbstractButton* EuroDia(const Dlg& dlg) { return Boton(dlg, Dlg::IDC_EUROS_DIA); }
    static bool OkHabilitado(const Dlg& dlg) { return Boton(dlg, Dlg::IDC_ACEPTAR)->isEnabled(); }
    // Types over the field's text.
    static void Escribir(const Dlg& dlg, int id, const QString& teclas)
    {
        // Selects the old text so that the keys replace it. An empty text has no keys to type, so
        // it is turned into the Delete key, which erases the selection.
        QLineEdit* campo = Campo(dlg, id);
        campo->setFocus(Qt::TabFocusReason);
        campo->selectAll();
        Teclear(campo, teclas.isEmpty() ? QStringLiteral("{DEL}") : teclas);
    }
    // Picks a band as the user does.
    static void Elegir(const Dlg& dlg, int indice)
    {
        QComboBox* lista = Lista(dlg);
        // setCurrentIndex would also work on a disabled list, which a user could not open; this
        // keeps a test from choosing a band in that state.
        ASSERT_TRUE(lista->isEnabled());
        lista->setCurrentIndex(indice);
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so it is
        // emitted here by hand.
        emit lista->activated(indice);
    }

    CAppGrabadora app;
    CBaseDatosPrueba bd;
};

TEST_F(TombolasDlg, LasBandasEnElOrdenDeLaBaseConLaDadaElegida)
{
    Dlg dlg(true, kModelo);
    dlg.SetPoblacion("1");
    Abrir(dlg);
    EXPECT_EQ(dlg.objectName(), "1254");
    EXPECT_EQ(dlg.windowTitle(), "Tómbolas");
    QComboBox* lista = Lista(dlg);
    // The empty entry and the three bands; a fifth would mean that the row of the other list got
    // in.
    ASSERT_EQ(lista->count(), 4);
    EXPECT_EQ(lista->itemText(0), "");
    EXPECT_EQ(lista->itemText(1), "Hasta 5.000 habitantes");
    EXPECT_EQ(lista->itemText(2), "De 5.001 a 20.000 habitantes");
    EXPECT_EQ(lista->itemText(3), "Más de 20.000 habitantes");
    EXPECT_EQ(lista->currentText(), "Hasta 5.000 habitantes");
    EXPECT_EQ(Campo(dlg, Dlg::IDC_IMPORTE)->toolTip(), "Introduzca el importe de los premios.");
    EXPECT_EQ(Campo(dlg, Dlg::IDC_DIAS)->toolTip(), "Introduzca los días de duración de la tómbola.");
    EXPECT_EQ(lista->toolTip(), "Seleccione el tramo de población.");

    // The band chosen is stored by its code.
    Elegir(dlg, 3);
    EXPECT_EQ(dlg.GetPoblacion(), "3");
    // Entry 0 stands for no band, so choosing it empties the code.
    Elegir(dlg, 0);
    EXPECT_EQ(dlg.GetPoblacion(), "");

    Dlg desconocida(true, kModelo);
    // A code that is in no band selects the empty entry, without a message.
    desconocida.SetPoblacion("9");
    Abrir(desconocida);
    EXPECT_EQ(Lista(desconocida)->currentText(), "");
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(TombolasDlg, TrasUnErrorDeLaBaseLaListaSoloTieneLaEntradaVacia)
{
    // Without the column the dialog's query fails.
    bd.Sql("ALTER TABLE PACONCOD RENAME COLUMN DEVALOR TO DEVALOR_FUERA");
    Dlg dlg(true, kModelo);
    dlg.SetPoblacion("1");
    Abrir(dlg);
    EXPECT_FALSE(app.m_mensajes.isEmpty());
    // The dialog still opens after the error. Band "1" was given but cannot be shown, so the empty
    // entry is what is selected.
    ASSERT_EQ(Lista(dlg)->count(), 1);
    EXPECT_EQ(Lista(dlg)->currentText(), "");
}

// At opening and while typing: prizes above 60 or 15 days or more force the
// general rate without band; OK needs both values other than 0.
TEST_F(TombolasDlg, ElTipoGeneralSeImponePorImporteODias)
{
    struct Caso
    {
        const char* importe;
        const char* dias;
        bool general;
        bool ok; // with no rate nor band chosen
    };
    // The two limits differ: 60 exactly does not impose the general rate and 60,01 does, while 14
    // days do not and 15 do. With 0 and 20 the days impose it, but OK stays disabled because the
    // amount is 0; an empty field counts the same way.
    const Caso casos[] = {
        {"60", "14", false, false},     {"60,00", "1", false, false}, {"60,01", "1", true, true},
        {"1000,5", "2", true, true}  , {"10", "15", true, true},     {"0", "20", true, false},
        {"100", "0", true, false},     {"", "20", true, false},      {"100", "", true, false},
    };
    for (const Caso& c : casos) {
        // The same values are tried twice, given before opening and typed afterwards, since the
        // rule has to hold both ways.
        for (const bool bTecleado : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.importe << " / " << c.dias << (bTecleado ? " tecleado" : " dado"));
            Dlg dlg(true, kModelo);
            // A band and the daily rate are given in all the cases, so that those with the general
            // rate show both being taken away.
            dlg.SetPoblacion("2");
            dlg.SetEuroDia("S");
            if (!bTecleado) {
                dlg.SetImporte(QString::fromUtf8(c.importe));
                dlg.SetDias(QString::fromUtf8(c.dias));
            }
            Abrir(dlg);
            // Typing passes through the shorter numbers: "60,00" goes by 6 and 60. In the cases
            // without general rate none of these steps exceeds a limit, which would clear the band
            // on the way.
            if (bTecleado) {
                Escribir(dlg, Dlg::IDC_IMPORTE, QString::fromUtf8(c.importe));
                Escribir(dlg, Dlg::IDC_DIAS, QString::fromUtf8(c.dias));
            }
            EXPECT_EQ(dlg.EsTipoGeneral(), c.general);
            EXPECT_EQ(Lista(dlg)->isEnabled(), !c.general);
            EXPECT_EQ(Tipo(dlg)->isEnabled(), !c.general);
            EXPECT_EQ(EuroDia(dlg)->isEnabled(), !c.general);
            // The imposed rate shows in the controls and in the getters alike: general rate "S",
            // daily rate "N" and no band.
            if (c.general) {
                EXPECT_TRUE(Tipo(dlg)->isChecked());
                EXPECT_FALSE(EuroDia(dlg)->isChecked());
                EXPECT_EQ(dlg.GetTipo(), "S");
                EXPECT_EQ(dlg.GetEuroDia(), "N");
                EXPECT_EQ(Lista(dlg)->currentText(), "");
                EXPECT_EQ(dlg.GetPoblacion(), "");
                EXPECT_EQ(OkHabilitado(dlg), c.ok);
            } else {
                // The band and rate given stand; without them OK waits.
                EXPECT_EQ(dlg.GetPoblacion(), "2");
                EXPECT_TRUE(EuroDia(dlg)->isChecked());
                EXPECT_TRUE(OkHabilitado(dlg));
                // Taking the band away leaves the daily rate chosen, and that alone does not
                // enable OK.
                Elegir(dlg, 0);
                EXPECT_EQ(OkHabilitado(dlg), c.ok);
            }
        }
    }
}

TEST_F(TombolasDlg, FueraDelTipoGeneralHaceFaltaUnaBandaYUnTipo)
{
    Dlg dlg(true, kModelo);
    Abrir(dlg);
    Escribir(dlg, Dlg::IDC_IMPORTE, "100");
    Escribir(dlg, Dlg::IDC_DIAS, "3");
    // 100 is above 60, so the general rate is imposed and OK needs no band.
    EXPECT_TRUE(OkHabilitado(dlg));
    // Back below the threshold the general rate stays chosen, but a band is missing.
    Escribir(dlg, Dlg::IDC_IMPORTE, "50");
    EXPECT_TRUE(Tipo(dlg)->isEnabled());
    EXPECT_TRUE(Tipo(dlg)->isChecked());
    EXPECT_EQ(dlg.GetTipo(), "S");
    EXPECT_FALSE(OkHabilitado(dlg));
    Elegir(dlg, 1);
    EXPECT_TRUE(OkHabilitado(dlg));

    // The two rates exclude each other; with neither OK waits.
    Pulsar(dlg, Dlg::IDC_EUROS_DIA);
    EXPECT_FALSE(Tipo(dlg)->isChecked());
    EXPECT_EQ(dlg.GetTipo(), "N");
    EXPECT_EQ(dlg.GetEuroDia(), "S");
    EXPECT_TRUE(OkHabilitado(dlg));
    // A second press switches the rate off instead of keeping it, so it is possible to have
    // neither, and then OK is disabled.
    Pulsar(dlg, Dlg::IDC_EUROS_DIA);
    EXPECT_EQ(dlg.GetEuroDia(), "N");
    EXPECT_EQ(dlg.GetTipo(), "N");
    EXPECT_FALSE(OkHabilitado(dlg));
    Pulsar(dlg, Dlg::IDC_TIPO_GENERAL);
    EXPECT_EQ(dlg.GetTipo(), "S");
    EXPECT_EQ(dlg.GetEuroDia(), "N");
    EXPECT_TRUE(OkHabilitado(dlg));
    Pulsar(dlg, Dlg::IDC_EUROS_DIA);
    EXPECT_FALSE(Tipo(dlg)->isChecked());
    EXPECT_EQ(dlg.GetTipo(), "N");

    // Leaving the amount writes its decimals; OK takes the fields as shown.
    Pulsar(dlg, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(dlg.result(), IDOK);
    // Typed as "50" and returned with its two decimals.
    EXPECT_EQ(dlg.GetImporte(), "50,00");
    EXPECT_EQ(dlg.GetDias(), "3");
    EXPECT_EQ(dlg.GetPoblacion(), "1");
    EXPECT_EQ(dlg.GetEuroDia(), "S");
}

TEST_F(TombolasDlg, CancelarNoTomaImporteNiDiasPeroSiLasElecciones)
{
    Dlg dlg(true, kModelo);
    dlg.SetImporte("50,00");
    dlg.SetDias("3");
    dlg.SetPoblacion("1");
    dlg.SetEuroDia("S");
    dlg.SetTipo("N");
    EXPECT_EQ(Ejecutar(dlg,
                       [&] {
                           EXPECT_TRUE(OkHabilitado(dlg));
                           // 7 days and an amount of 20 stay below both limits, so the band and
                           // the rates remain enabled for the steps that follow.
                           Escribir(dlg, Dlg::IDC_DIAS, "7");
                           Escribir(dlg, Dlg::IDC_IMPORTE, "20");
                           Elegir(dlg, 3);
                           Pulsar(dlg, Dlg::IDC_TIPO_GENERAL);
                           Pulsar(dlg, Dlg::IDC_CANCELAR);
                       }),
              IDCANCEL);
    // Amount and days are as given, because they are read from the fields on OK. Band and rates
    // were already stored when chosen, and cancelling does not undo them.
    EXPECT_EQ(dlg.GetImporte(), "50,00");
    EXPECT_EQ(dlg.GetDias(), "3");
    EXPECT_EQ(dlg.GetPoblacion(), "3");
    EXPECT_EQ(dlg.GetTipo(), "S");
    EXPECT_EQ(dlg.GetEuroDia(), "N");
}

TEST_F(TombolasDlg, SinEdicionSeMuestraYAceptaSinCambios)
{
    Dlg dlg(false, kModelo);
    // 100 is above the limit of 60 on purpose: the general rate is imposed even when the dialog
    // cannot be edited.
    dlg.SetImporte("100,00");
    dlg.SetDias("3");
    dlg.SetEuroDia("S");
    dlg.SetTipo("N");
    EXPECT_EQ(Ejecutar(dlg,
                       [&] {
                           for (const int id : {Dlg::IDC_IMPORTE, Dlg::IDC_DIAS, Dlg::IDC_POBLACION,
                                                Dlg::IDC_TIPO_GENERAL, Dlg::IDC_EUROS_DIA})
                               EXPECT_FALSE(Control(dlg, id)->isEnabled()) << id;
                           EXPECT_TRUE(Boton(dlg, Dlg::IDC_AYUDA)->isEnabled());
                           EXPECT_TRUE(Boton(dlg, Dlg::IDC_CANCELAR)->isEnabled());
                           EXPECT_TRUE(Tipo(dlg)->isChecked());
                           Pulsar(dlg, Dlg::IDC_ACEPTAR);
                       }),
              IDOK);
    EXPECT_EQ(dlg.GetImporte(), "100,00");
    EXPECT_EQ(dlg.GetDias(), "3");
    // Given as "N" and "S", the two rates come back exchanged because of the amount; amount and
    // days are the ones that keep their values.
    EXPECT_EQ(dlg.GetTipo(), "S");
    EXPECT_EQ(dlg.GetEuroDia(), "N");
}

TEST_F(TombolasDlg, IntroAceptaSoloConOkHabilitado)
{
    Dlg dlg(true, kModelo);
    Abrir(dlg);
    // The amount alone would impose the general rate, but the days are still empty, so OK is
    // disabled and Enter has no effect.
    Escribir(dlg, Dlg::IDC_IMPORTE, "80");
    Teclear(Campo(dlg, Dlg::IDC_IMPORTE), "{ENTER}");
    EXPECT_TRUE(dlg.isVisible());
    // 80 and 2 are enough for OK: above 60 neither a band nor a choice of rate is needed.
    Escribir(dlg, Dlg::IDC_DIAS, "2");
    Teclear(Campo(dlg, Dlg::IDC_DIAS), "{ENTER}");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetImporte(), "80,00");
    EXPECT_EQ(dlg.GetDias(), "2");
}

TEST_F(TombolasDlg, LosDiasAdmitenDosCifras)
{
    Dlg dlg(true, kModelo);
    dlg.SetDias("123");
    Abrir(dlg);
    // A value given is shown whole; typing stops at two characters.
    EXPECT_EQ(Campo(dlg, Dlg::IDC_DIAS)->text(), "123");
    Escribir(dlg, Dlg::IDC_DIAS, "456");
    EXPECT_EQ(Campo(dlg, Dlg::IDC_DIAS)->text(), "45");
}

TEST_F(TombolasDlg, LaAyudaAbreElBloqueDelHechoImponible)
{
    QTemporaryDir programa;
    // The help folder is looked for under the program's, so a temporary one is used; the parameter
    // MPathAyuda gives its name within it.
    app.SetDirectorio(programa.path());
    bd.Fila("PAPARSIS", {"CDPARSIS", "CDVALOR"}, {"MPathAyuda", "Ayuda"});
    // Collects the addresses the dialog asks to open. It has to exist before the button is
    // pressed.
    CAbridorUrls abridor;
    Dlg dlg(true, kModelo);
    Abrir(dlg);

    Pulsar(dlg, Dlg::IDC_AYUDA);
    // Nothing has been created yet, so the first press gives the message and names the missing
    // file.
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, "El fichero de Ayuda \"ModJ45A1.chm\" no se encuentra disponible.");

    // Empty files will do, since their being there is what changes the outcome of the second
    // press.
    CrearFicheroVacio(programa.filePath("Ayuda/ModJ45A1.chm"));
    CrearFicheroVacio(programa.filePath("Ayuda/html/ModJ45A1/ModJ45A1P1.html"));
    Pulsar(dlg, Dlg::IDC_AYUDA);
    ASSERT_EQ(abridor.m_urls.size(), 1);
    EXPECT_EQ(abridor.m_urls[0].toLocalFile(), programa.filePath("Ayuda/html/ModJ45A1/ModJ45A1P1.html"));
    // What opens is the HTML page and not the .chm, at the block named by the fragment, which is
    // kept apart from the file's path.
    EXPECT_EQ(abridor.m_urls[0].fragment(), "Hecho_Imp");
    // Still the message of the first press: the second added none.
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

} // namespace

TEST_F(TombolasDlg, ElTabuladorRecorreLosControlesEnElOrdenDeLaPlantilla)
{
    Dlg dlg(true, kModelo);
    // Amount and days below the limits, with a band and a rate, leave all the controls enabled.
    // Tab skips disabled ones, so the order could not be checked whole otherwise; the assertion on
    // OK makes sure of it.
    dlg.SetImporte("10");
    dlg.SetDias("2");
    dlg.SetPoblacion("1");
    dlg.SetTipo("S");
    Abrir(dlg);
    ASSERT_TRUE(OkHabilitado(dlg));
    Campo(dlg, Dlg::IDC_IMPORTE)->setFocus(Qt::TabFocusReason);
    QStringList orden;
    // Eight steps for eight controls, so the last one has to come back to the amount, where the
    // round began.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The controls carry their identifier as object name, which is why the expected order is a
        // list of numbers as text.
        orden << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(orden, (QStringList{QString::number(Dlg::IDC_DIAS), QString::number(Dlg::IDC_POBLACION),
                                  QString::number(Dlg::IDC_TIPO_GENERAL), QString::number(Dlg::IDC_EUROS_DIA),
                                  QString::number(Dlg::IDC_AYUDA), QString::number(Dlg::IDC_ACEPTAR),
                                  QString::number(Dlg::IDC_CANCELAR), QString::number(Dlg::IDC_IMPORTE)}));
}
