#include "foundation/generandodlg.h"

#include <QApplication>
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
