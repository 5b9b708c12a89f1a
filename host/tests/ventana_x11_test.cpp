#include "paginaprueba.h"
#include "ventanaformulario.h"
#include "ventanaprincipal.h"
#include "view/controles/edittrans.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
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

// A test declaration in a form window of the host on the virtual display:
// the page navigation commands switch the page shown and its title, and
// each page is painted with its form.
TEST_F(EntornoDoc, FormularioNavegaEntrePaginas)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    app.m_nCascada = 0;
    CVentanaPrincipal ventana;
    ventana.show();
    ASSERT_TRUE(esperarExpuesta(ventana, 10000));

    auto pDoc = std::make_unique<CFormaVentanas>();
    ASSERT_TRUE(pDoc->NuevosDatos("1", "1", "2024", ""));
    pDoc->SetCasilla(1, 1, QStringLiteral("SEGUNDA"));
    CFormaVentanas* doc = pDoc.get();
    ventana.AbrirDocumento(std::move(pDoc));
    QApplication::processEvents();
    QMdiSubWindow* subventana = ventana.AreaMdi()->activeSubWindow();
    ASSERT_NE(subventana, nullptr);
    EXPECT_EQ(ventana.DocumentoActivo(), doc);
    EXPECT_EQ(app.m_nCascada, 1);
    EXPECT_EQ(subventana->windowTitle(), "Modelo 650A1 - Página 1 de 2");
    EXPECT_EQ(subventana->geometry().topLeft(), QPoint(2, 0));

    QTemporaryDir carpeta;
    const auto captura = [&](const char* nombre) {
        QApplication::processEvents();
        const QImage imagen = ventana.grab().toImage();
        EXPECT_TRUE(imagen.save(QDir(carpeta.path()).filePath(QString::fromLatin1(nombre))));
        return imagen;
    };
    // Some pixel of the page shows the tint of the name box.
    const auto muestraCasilla = [&](const QImage& imagen) {
        CPaginaForma* pagina = doc->Pagina(doc->GetNumPaginaAct());
        const QPoint punto = pagina->Hoja()->mapTo(&ventana, QPoint(200, 140));
        return imagen.pixelColor(punto) == QColor(255, 248, 222);
    };
    EXPECT_TRUE(muestraCasilla(captura("pagina1.png")));

    ventana.Accion(QStringLiteral("PaginaSiguiente"))->trigger();
    EXPECT_EQ(doc->GetNumPaginaAct(), 1);
    EXPECT_EQ(subventana->windowTitle(), "Modelo 650A1 - Página 2 de 2");
    EXPECT_TRUE(doc->Pagina(1)->isVisible());
    EXPECT_FALSE(doc->Pagina(0)->isVisible());
    EXPECT_EQ(doc->Pagina(1)->Control<CEditTrans>(IDC_NOMBRE)->text(), "SEGUNDA");
    EXPECT_TRUE(muestraCasilla(captura("pagina2.png")));

    ventana.Accion(QStringLiteral("PrimeraPagina"))->trigger();
    EXPECT_EQ(doc->GetNumPaginaAct(), 0);
    EXPECT_EQ(subventana->windowTitle(), "Modelo 650A1 - Página 1 de 2");

    // The print preview command reaches the current page view.
    QString sVista;
    QTimer::singleShot(0, [&] {
        if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            sVista = QString::fromLatin1(dialogo->metaObject()->className());
            dialogo->reject();
        }
    });
    ventana.Accion(QStringLiteral("VistaPreliminar"))->trigger();
    EXPECT_EQ(sVista, "CVistaPreliminarDlg");
    subventana->close();
    QApplication::processEvents();
    EXPECT_EQ(ventana.DocumentoActivo(), nullptr);
    EXPECT_FALSE(ventana.Accion(QStringLiteral("PrimeraPagina"))->isEnabled());
    EXPECT_FALSE(ventana.Accion(QStringLiteral("Imprimir"))->isEnabled());
}
