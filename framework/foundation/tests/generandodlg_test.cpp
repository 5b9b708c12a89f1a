#include "foundation/generandodlg.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kTextoInicial = QStringLiteral("Se está generando la Autoliquidación");

class GenerandoDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(DialogoProgreso(), nullptr); }
    void TearDown() override
    {
        while (DialogoProgreso())
            MostrarBarra(false);
    }

    static QProgressBar* barra()
    {
        return DialogoProgreso()->findChild<QProgressBar*>(
            QString::number(CGenerandoDlg::IDC_BARRA));
    }
    static QString texto()
    {
        return DialogoProgreso()->findChild<QLabel*>(QString::number(CGenerandoDlg::IDC_TEXTO))->text();
    }
    static void esperarPaso() { QThread::msleep(260); }
};

TEST_F(GenerandoDlgTest, CadaAperturaAnidadaPideSuCierre)
{
    MostrarBarra(false); // nothing open: ignored
    AnimarBarra();
    SetTexto(QStringLiteral("nada"));
    EXPECT_EQ(DialogoProgreso(), nullptr);

    MostrarBarra(true);
    CGenerandoDlg* dlg = DialogoProgreso();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(texto(), kTextoInicial);
    EXPECT_EQ(barra()->value(), 0);

    MostrarBarra(true);
    EXPECT_EQ(DialogoProgreso(), dlg);
    MostrarBarra(false);
    EXPECT_EQ(DialogoProgreso(), dlg);
    EXPECT_TRUE(dlg->isVisible());
    MostrarBarra(false);
    EXPECT_EQ(DialogoProgreso(), nullptr);

    // A stray close leaves the next window with no nesting left over.
    MostrarBarra(false);
    MostrarBarra(true);
    ASSERT_NE(DialogoProgreso(), nullptr);
    MostrarBarra(false);
    EXPECT_EQ(DialogoProgreso(), nullptr);
}

TEST_F(GenerandoDlgTest, SetTextoSoloEnElNivelExterior)
{
    MostrarBarra(true);
    SetTexto(QStringLiteral("Guardando"));
    EXPECT_EQ(texto(), QStringLiteral("Guardando"));

    MostrarBarra(true);
    SetTexto(QStringLiteral("Validando"));
    EXPECT_EQ(texto(), QStringLiteral("Guardando"));

    MostrarBarra(false);
    SetTexto(QStringLiteral("Cargando"));
    EXPECT_EQ(texto(), QStringLiteral("Cargando"));

    DialogoProgreso()->SetTexto(QStringLiteral("Directo"));
    EXPECT_EQ(texto(), QStringLiteral("Directo"));

    MostrarBarra(false);
    MostrarBarra(true);
    EXPECT_EQ(texto(), kTextoInicial);
}

TEST_F(GenerandoDlgTest, AvanzaComoMuchoUnPasoCada250ms)
{
    MostrarBarra(true);

    // Right after opening: too early for a step.
    QElapsedTimer reloj;
    reloj.start();
    for (int i = 0; i < 10; ++i)
        AnimarBarra();
    ASSERT_LT(reloj.elapsed(), 100);
    EXPECT_EQ(barra()->value(), 0);

    esperarPaso();
    for (int i = 0; i < 10; ++i)
        AnimarBarra();
    EXPECT_EQ(barra()->value(), 10);

    // After the top the bar starts over.
    barra()->setValue(100);
    esperarPaso();
    AnimarBarra();
    EXPECT_EQ(barra()->value(), 0);
}

// A window opened after a wait shows once the wait is over, from the event
// loop or from a busy loop's steps; while a modal dialog is up it waits anew.
TEST_F(GenerandoDlgTest, TrasUnaEsperaSeMuestraSoloSiLaOperacionDura)
{
    constexpr int kEspera = 300;
    QElapsedTimer reloj;
    reloj.start();
    MostrarBarraTrasEspera(kEspera);
    CGenerandoDlg* dlg = DialogoProgreso();
    ASSERT_NE(dlg, nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(dlg->isVisible());
    // Nested opens neither show it nor need a close of their own to stay.
    MostrarBarraTrasEspera(kEspera);
    MostrarBarra(false);
    EXPECT_EQ(DialogoProgreso(), dlg);
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([dlg] { return dlg->isVisible(); }, 5000));
    EXPECT_GE(reloj.elapsed(), kEspera);
    MostrarBarra(false);
    EXPECT_EQ(DialogoProgreso(), nullptr);

    // A loop that lets no event through shows it at a step.
    MostrarBarraTrasEspera(kEspera);
    reloj.restart();
    while (!DialogoProgreso()->isVisible() && reloj.elapsed() < 5000)
        AnimarBarra();
    EXPECT_TRUE(DialogoProgreso()->isVisible());
    EXPECT_GE(reloj.elapsed(), kEspera);
    MostrarBarra(false);

    // A question answered after longer than the wait (two steps of the bar):
    // the window is still hidden when it closes, and shows a wait later.
    MostrarBarraTrasEspera(kEspera);
    QDialog pregunta;
    bool bVistaConPregunta = true;
    QTimer::singleShot(0, &pregunta, [&] {
        const int nInicial = barra()->value();
        EXPECT_TRUE(QTest::qWaitFor([&] { AnimarBarra(); return barra()->value() >= nInicial + 20; }, 5000));
        bVistaConPregunta = DialogoProgreso()->isVisible();
        pregunta.accept();
    });
    pregunta.exec();
    reloj.restart();
    EXPECT_FALSE(bVistaConPregunta);
    EXPECT_FALSE(DialogoProgreso()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([] { return DialogoProgreso()->isVisible(); }, 5000));
    EXPECT_GE(reloj.elapsed(), kEspera / 2);
}

TEST_F(GenerandoDlgTest, EscapeNoCierraLaVentana)
{
    MostrarBarra(true);
    CGenerandoDlg* dlg = DialogoProgreso();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dlg, &escape);
    dlg->close();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(DialogoProgreso(), dlg);
}

} // namespace
