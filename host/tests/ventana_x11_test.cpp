#include "ventanaprincipal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
bool esperarExpuesta(QWidget& w, int ms)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        if (w.windowHandle() && w.windowHandle()->isExposed())
            return true;
    }
    return false;
}
} // namespace

// The main window shown on the virtual display: it is mapped, exposed and
// paints its MDI area with a form window in it.
TEST(VentanaX11, SeMuestraEnPantalla)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));

    CVentanaPrincipal ventana;
    ventana.show();
    ASSERT_TRUE(esperarExpuesta(ventana, 10000));
    auto* hija = ventana.AreaMdi()->addSubWindow(new QWidget);
    hija->setWindowTitle(QStringLiteral("Modelo 650 - Página 1 de 2"));
    hija->show();
    QApplication::processEvents();
    const QImage imagen = ventana.grab().toImage();
    EXPECT_FALSE(imagen.isNull());
    EXPECT_EQ(ventana.AreaMdi()->subWindowList().size(), 1);
}
