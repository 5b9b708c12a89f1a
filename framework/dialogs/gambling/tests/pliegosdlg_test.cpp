/*
 * Checks a small dialog that asks for a number of sheets and accepts it only if it is a multiple
 * of a given step, other than 0. The fixture puts a counter in place of the beep, so that tests
 * can count refused keys, and records the messages in app. Most tests show the dialog with Abrir
 * and go on with it open, reading result() and GetPliegos() afterwards; the one on cancelling uses
 * Ejecutar, which gives the result directly.
 */
#include "appgrabadora.h"
#include "controlesprueba.h"
#include "dialogoprueba.h"
#include "dialogs/gambling/pliegosdlg.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using Dlg = CPliegosDlg;

class PliegosDlg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The counter is static so that a lambda without captures can reach it. It therefore
        // outlives a test and has to start again from 0.
        s_nPitidos = 0;
        m_pitidoAnterior = EstablecerPitido([] { ++s_nPitidos; });
    }
    // Puts back the function SetUp replaced, so that later tests do not beep into this counter.
    void TearDown() override { EstablecerPitido(m_pitidoAnterior); }

    // Shows the dialog without waiting for it to end. It is made the active window and pending
    // events are handled, because the tests depend on which control has the focus.
    static void Abrir(Dlg& dlg)
    {
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QApplication::processEvents();
    }
    static QLineEdit* Campo(const Dlg& dlg) { return Control<QLineEdit>(dlg, Dlg::IDC_NUM_PLIEGOS); }
    static bool AceptarHabilitado(const Dlg& dlg) { return Boton(dlg, Dlg::IDC_ACEPTAR)->isEnabled(); }
    static void Escribir(const Dlg& dlg, const QString& teclas)
    {
        // The focus comes first, as entering the field may change its text to the form without
        // separator; then the whole text is selected so that the keys replace it.
        Campo(dlg)->setFocus(Qt::TabFocusReason);
        Campo(dlg)->selectAll();
        Teclear(Campo(dlg), teclas);
    }

    static inline int s_nPitidos = 0;
    CAppGrabadora app;

private:
    FuncionPitido m_pitidoAnterior = nullptr;
};

TEST_F(PliegosDlg, AceptaLosMultiplosDelPasoYRechazaLosDemas)
{
    struct Caso
    {
        int paso;
        const char* tecleado;
        const char* aceptado; // null: refused, naming the step as shown
        const char* pasoMostrado;
    };
    // 0 is refused with every step tried, although it is a multiple of them. Numbers from 1000 on
    // come back with their separator, "1000" as "1.000", and the step in the message is written
    // likewise.
    const Caso casos[] = {
        {25, "50", "50", nullptr},
        {25, "1000", "1.000", nullptr},
        {25, "25", "25", nullptr},
        {25, "30", nullptr, "25"},
        {25, "0", nullptr, "25"},
        {1000, "1000", "1.000", nullptr},
        {1000, "500", nullptr, "1.000"},
        {1, "99999", "99.999", nullptr},
        {1, "0", nullptr, "1"},
    };
    for (const Caso& c : casos) {
        // "Aceptar" and Enter in the field do the same.
        for (const bool bIntro : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.paso << " " << c.tecleado << (bIntro ? " Intro" : " Aceptar"));
            app.m_mensajes.clear();
            // An accepted number closes the dialog, so each way of accepting gets a new one.
            Dlg dlg(c.paso);
            Abrir(dlg);
            Escribir(dlg, QString::fromLatin1(c.tecleado));
            if (bIntro)
                Teclear(Campo(dlg), QStringLiteral("{ENTER}"));
            else
                Pulsar(dlg, Dlg::IDC_ACEPTAR);
            if (c.aceptado) {
                EXPECT_FALSE(dlg.isVisible());
                EXPECT_EQ(dlg.result(), IDOK);
                EXPECT_EQ(dlg.GetPliegos(), QString::fromLatin1(c.aceptado));
                EXPECT_TRUE(app.m_mensajes.isEmpty());
            } else {
                EXPECT_TRUE(dlg.isVisible());
                ASSERT_EQ(app.m_mensajes.size(), 1);
                EXPECT_EQ(app.m_mensajes[0].texto, QStringLiteral("El número de pliegos debe ser múltiplo de %1.")
                                                       .arg(QString::fromLatin1(c.pasoMostrado)));
                EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONERROR));
                // After the refusal the user is back in the field to correct the number, and the
                // number refused is not taken as the dialog's value.
                EXPECT_EQ(QApplication::focusWidget(), Campo(dlg));
                EXPECT_EQ(dlg.GetPliegos(), "");
            }
        }
    }
}

TEST_F(PliegosDlg, AceptarSoloConNumero)
{
    Dlg dlg(25);
    Abrir(dlg);
    EXPECT_EQ(dlg.objectName(), "1282");
    EXPECT_EQ(dlg.windowTitle(), "Pliegos");
    EXPECT_EQ(Campo(dlg)->text(), "");
    EXPECT_FALSE(AceptarHabilitado(dlg));
    Escribir(dlg, "5");
    EXPECT_TRUE(AceptarHabilitado(dlg));
    // Erases the only digit, so the field is empty again and there is nothing to accept.
    Teclear(Campo(dlg), "{BS}");
    EXPECT_FALSE(AceptarHabilitado(dlg));
    // Only digits get in.
    Teclear(Campo(dlg), "a,-");
    EXPECT_EQ(Campo(dlg)->text(), "");
    // One beep for each of the three keys refused: the letter, the comma and the minus sign.
    EXPECT_EQ(s_nPitidos, 3);

    Dlg conValor(25);
    conValor.SetPliegos("75");
    // A number given before opening enables "Aceptar" with no key typed.
    Abrir(conValor);
    EXPECT_EQ(Campo(conValor)->text(), "75");
    EXPECT_TRUE(AceptarHabilitado(conValor));
}

TEST_F(PliegosDlg, CincoCifrasTecleadasQueSeMuestranConSeparador)
{
    Dlg dlg(5);
    Abrir(dlg);
    Escribir(dlg, "123450");
    // The sixth digit does not enter and beeps once.
    EXPECT_EQ(Campo(dlg)->text(), "12345");
    EXPECT_EQ(s_nPitidos, 1);
    // A typed digit may replace a selected one.
    Teclear(Campo(dlg), "{S-LEFT}0");
    // Shift and Left select the final 5 and the 0 takes its place. The field was full, but the
    // length stays at five, so there is no second beep.
    EXPECT_EQ(Campo(dlg)->text(), "12340");
    EXPECT_EQ(s_nPitidos, 1);

    // Left, the number shows its separator whole; back in, plain again.
    Boton(dlg, Dlg::IDC_CANCELAR)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Campo(dlg)->text(), "12.340");
    Campo(dlg)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Campo(dlg)->text(), "12340");
    Pulsar(dlg, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetPliegos(), "12.340");

    // A number given with its separator opens as it is.
    Dlg dado(5);
    // Six characters with the separator: the limit of five counts for typing and must not cut a
    // number given.
    dado.SetPliegos("10.000");
    Abrir(dado);
    Boton(dado, Dlg::IDC_CANCELAR)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Campo(dado)->text(), "10.000");
    Pulsar(dado, Dlg::IDC_ACEPTAR);
    EXPECT_EQ(dado.GetPliegos(), "10.000");
}

TEST_F(PliegosDlg, CancelarDevuelveLoDado)
{
    Dlg boton(25);
    boton.SetPliegos("200");
    EXPECT_EQ(Ejecutar(boton,
                       [&] {
                           // 300 is a multiple of 25 and would be accepted, so keeping 200 is due
                           // to the cancelling and not to a refusal.
                           Escribir(boton, "300");
                           Pulsar(boton, Dlg::IDC_CANCELAR);
                       }),
              IDCANCEL);
    EXPECT_EQ(boton.GetPliegos(), "200");

    Dlg escape(25);
    escape.SetPliegos("200");
    EXPECT_EQ(Ejecutar(escape,
                       [&] {
                           Escribir(escape, "300");
                           Teclear(Campo(escape), "{ESC}");
                       }),
              IDCANCEL);
    EXPECT_EQ(escape.GetPliegos(), "200");
}

} // namespace
