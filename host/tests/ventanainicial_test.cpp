// Each form's window in the program at the size it starts with (1024 x
// 768), with the real plug-ins from the program's folder: the page's whole
// width, the window's title buttons and every name of the section tree in
// sight, nothing behind a scroll bar; and the windows kept inside the area
// as it narrows.
#include "arbolsecciones.h"
#include "ayudahost.h"

#include "document/tesaldoc.h"
#include "view/pagina/tesalview.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

struct VentanaInicial : ::testing::TestWithParam<const char*>, CProgramaConForma
{
    VentanaInicial()
        : CProgramaConForma(GetParam())
    {
    }

    // "Nuevo" of the form, once the main window has laid it out.
    QMdiSubWindow* Nueva()
    {
        ventana->AccionNuevo(0)->trigger();
        QApplication::processEvents();
        return ventana->AreaMdi()->currentSubWindow();
    }

    // Every form window lies inside the area, which needs no scroll bar.
    void DentroDelArea() const
    {
        const QMdiArea* area = ventana->AreaMdi();
        for (const QMdiSubWindow* subventana : area->subWindowList())
            EXPECT_TRUE(area->viewport()->rect().contains(subventana->geometry()))
                << subventana->geometry().right() << " / " << area->viewport()->width();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    }

    // The page in front shows its whole width.
    void PaginaEntera() const
    {
        const auto* vista = dynamic_cast<const CTesalView*>(ventana->DocumentoActivo()->GetVistaActual());
        ASSERT_NE(vista, nullptr);
        EXPECT_GE(vista->viewport()->width(), vista->TamanoTotal().width());
        EXPECT_FALSE(vista->horizontalScrollBar()->isVisible());
    }

    // The tree opens at its top, its first entries in view.
    void ArbolArriba() const
    {
        const QTreeWidget* arbol = ventana->ArbolSecciones()->Arbol();
        EXPECT_EQ(arbol->verticalScrollBar()->value(), arbol->verticalScrollBar()->minimum());
    }

    // Every name the tree shows fits its row, in as many lines as it takes.
    void NombresEnteros() const
    {
        QTreeWidget* arbol = ventana->ArbolSecciones()->Arbol();
        EXPECT_FALSE(arbol->horizontalScrollBar()->isVisible());
        const int nMargen = arbol->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, arbol) + 1;
        for (QTreeWidgetItemIterator it(arbol); *it; ++it) {
            const QRect fila = arbol->visualItemRect(*it);
            if (fila.isEmpty())
                continue;
            const QRect texto = fila.adjusted(nMargen, 0, -nMargen, 0);
            const QRect necesita = QFontMetrics((*it)->font(0)).boundingRect(
                QRect(texto.topLeft(), QSize(texto.width(), 10000)), Qt::TextWordWrap, (*it)->text(0));
            EXPECT_LE(necesita.width(), texto.width()) << qPrintable((*it)->text(0));
            EXPECT_LE(necesita.height(), texto.height()) << qPrintable((*it)->text(0));
            EXPECT_LE(fila.right(), arbol->viewport()->width()) << qPrintable((*it)->text(0));
        }
    }
};

} // namespace

TEST_P(VentanaInicial, CabeEnLaVentanaDelPrograma)
{
    ASSERT_EQ(modelos.size(), 1);
    ASSERT_EQ(ventana->size(), QSize(1024, 768));
    app.m_nCascada = 0;
    ASSERT_NE(Nueva(), nullptr);
    DentroDelArea();
    PaginaEntera();
    NombresEnteros();
    ArbolArriba();

    // The next one, further down the cascade, and then the area narrower
    // than the page: still inside it.
    ASSERT_NE(Nueva(), nullptr);
    DentroDelArea();
    ventana->resize(640, 480);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ventana->AreaMdi()->viewport()->width() <= 640; }));
    DentroDelArea();
    NombresEnteros();
}

INSTANTIATE_TEST_SUITE_P(Formularios, VentanaInicial,
                         ::testing::Values("libSorvik.so", "libMiltra.so", "libCavrel.so", "libDorsen.so",
                                           "libPelvan.so"),
                         [](const auto& info) {
                             std::string s = info.param;
                             return s.substr(3, s.size() - 6);
                         });
