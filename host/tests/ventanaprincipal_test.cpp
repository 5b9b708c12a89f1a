// The main window with a declaration of the test form open in a form window,
// under the offscreen platform.
#include "paginaprueba.h"
#include "ventanaformulario.h"
#include "ventanaprincipal.h"
#include "foundation/ficheroini.h"
#include "view/controles/edittrans.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

struct VentanaConFormulario : EntornoDoc
{
    VentanaConFormulario()
    {
        app.m_nCascada = 0;
        ventana = std::make_unique<CVentanaPrincipal>();
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        auto pDoc = std::make_unique<CFormaVentanas>();
        EXPECT_TRUE(pDoc->NuevosDatos("1", "1", "2024", ""));
        pDoc->AnadirPagina(QStringLiteral("1"));
        doc = pDoc.get();
        ventana->AbrirDocumento(std::move(pDoc));
        QApplication::processEvents();
    }
    CEditTrans* Nombre() const { return doc->Pagina(doc->GetNumPaginaAct())->Control<CEditTrans>(IDC_NOMBRE); }

    std::unique_ptr<CVentanaPrincipal> ventana;
    CFormaVentanas* doc = nullptr;
};

} // namespace

// The first form window shows the whole width of the page.
TEST_F(VentanaConFormulario, LaPrimeraVentanaMuestraTodoElAnchoDeLaPagina)
{
    CPaginaForma* pagina = doc->Pagina(0);
    EXPECT_GE(pagina->viewport()->width(), kAnchoPagina);
    EXPECT_FALSE(pagina->horizontalScrollBar()->isVisible());
    EXPECT_EQ(ventana->AreaMdi()->activeSubWindow()->geometry().topLeft(), QPoint(2, 0));
}

// The page commands have their keys, which work from inside a box too, and
// a tool bar.
TEST_F(VentanaConFormulario, TeclasYBarraDeLasPaginas)
{
    QStringList barra;
    for (const QAction* accion : ventana->BarraPaginas()->actions())
        barra << accion->text();
    EXPECT_EQ(barra, QStringList({QStringLiteral("&Primera página"), QStringLiteral("Página &anterior"),
                                  QStringLiteral("Página &siguiente"), QStringLiteral("Ú&ltima página")}));
    const struct
    {
        QKeyCombination tecla;
        int nPagina;
    } pasos[] = {
        {Qt::CTRL | Qt::Key_PageDown, 1}, {Qt::CTRL | Qt::Key_End, 2},  {Qt::CTRL | Qt::Key_PageUp, 1},
        {Qt::CTRL | Qt::Key_Home, 0},     {Qt::CTRL | Qt::Key_End, 2},  {Qt::CTRL | Qt::Key_Home, 0},
    };
    for (const auto& paso : pasos) {
        Nombre()->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(Nombre()->hasFocus());
        QTest::keyClick(Nombre(), paso.tecla.key(), paso.tecla.keyboardModifiers());
        EXPECT_EQ(doc->GetNumPaginaAct(), paso.nPagina) << QKeySequence(paso.tecla).toString().toStdString();
    }
    EXPECT_TRUE(Nombre()->text().isEmpty()) << "the keys typed nothing into the box";
}

// The status bar says where a PDF went, and "Preparado" once a menu closes.
TEST_F(VentanaConFormulario, LaBarraDeEstadoInforma)
{
    EXPECT_EQ(ventana->statusBar()->currentMessage(), CVentanaPrincipal::kPreparado);
    QTemporaryDir carpeta;
    const QString sFichero = carpeta.filePath(QStringLiteral("declaracion.pdf"));
    ASSERT_TRUE(ventana->ImprimirAPdf(sFichero));
    EXPECT_TRUE(QFile::exists(sFichero));
    EXPECT_EQ(ventana->statusBar()->currentMessage(), QStringLiteral("PDF guardado en ") + sFichero);

    // The user opens the menu from the menu bar and goes over its items.
    QMenu* archivo = ventana->Menu(CVentanaPrincipal::EMenu::Archivo);
    ventana->menuBar()->setActiveAction(archivo->menuAction());
    QApplication::processEvents();
    ASSERT_TRUE(archivo->isVisible());
    archivo->setActiveAction(archivo->actions().at(3));
    archivo->hide();
    QApplication::processEvents();
    EXPECT_EQ(ventana->statusBar()->currentMessage(), CVentanaPrincipal::kPreparado);
}

// A PDF that cannot be written is told, never announced as saved.
TEST_F(VentanaConFormulario, UnPdfQueNoSePuedeEscribirSeAvisa)
{
    QTemporaryDir carpeta;
    const QString sFichero = carpeta.filePath(QStringLiteral("no existe/declaracion.pdf"));
    EXPECT_FALSE(ventana->ImprimirAPdf(sFichero));
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("No se ha podido imprimir la declaración en \"%1\".").arg(sFichero)});
    EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_OK | MB_ICONERROR));
    EXPECT_EQ(ventana->statusBar()->currentMessage(), CVentanaPrincipal::kPreparado);
}

// Closing the program with a form window open: the page commands no longer
// follow the form windows while they go (the sanitizer build checks it).
TEST_F(VentanaConFormulario, CerrarConUnFormularioAbierto)
{
    QPointer<CVentanaFormulario> marco = qobject_cast<CVentanaFormulario*>(ventana->AreaMdi()->activeSubWindow()->widget());
    ASSERT_TRUE(marco);
    ventana.reset();
    EXPECT_TRUE(marco.isNull());
}

// "Validar", "Generar autoliquidación" and "Imprimir a PDF..." have their
// keys, shown in their menus, and they work from inside a box.
TEST_F(VentanaConFormulario, TeclasDeLosComandosDeLaDeclaracion)
{
    const std::pair<const char*, QKeySequence> teclas[] = {
        {"Validar", QKeySequence(Qt::Key_F7)},
        {"Generar", QKeySequence(Qt::Key_F9)},
        {"ImprimirPdf", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
    };
    QList<QKeySequence> otras;
    for (const QAction* accion : ventana->findChildren<QAction*>())
        if (!accion->shortcut().isEmpty())
            otras << accion->shortcut();
    for (const auto& [szNombre, tecla] : teclas) {
        SCOPED_TRACE(szNombre);
        QAction* accion = ventana->Accion(QString::fromLatin1(szNombre));
        ASSERT_NE(accion, nullptr);
        EXPECT_EQ(accion->shortcut(), tecla);
        EXPECT_EQ(otras.count(tecla), 1) << "one command per key";
    }

    // The next-steps notice was turned off before.
    EscribirPreferencia(QStringLiteral("0"), QStringLiteral("MostrarInfoValidacion"));
    Nombre()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Nombre()->hasFocus());
    QTest::keyClick(Nombre(), Qt::Key_F7);
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("No hay ningún error en la declaración actual.")});
}

// Closing a form window brings back the one the user was in before it, not
// the next one in the order they were opened.
TEST_F(VentanaConFormulario, AlCerrarVuelveLaVentanaDeLaQueSeVenia)
{
    QList<QMdiSubWindow*> subventanas{ventana->AreaMdi()->activeSubWindow()};
    for (int i = 0; i < 3; ++i) {
        auto pDoc = std::make_unique<CFormaVentanas>();
        ASSERT_TRUE(pDoc->NuevosDatos("1", "1", "2024", ""));
        pDoc->AnadirPagina(QStringLiteral("1"));
        ventana->AbrirDocumento(std::move(pDoc));
        subventanas << ventana->AreaMdi()->activeSubWindow();
    }
    // The user goes to the second window, then to the fourth, and closes it.
    for (QMdiSubWindow* elegida : {subventanas[1], subventanas[3]}) {
        ventana->AreaMdi()->setActiveSubWindow(elegida);
        QApplication::processEvents();
    }
    ASSERT_EQ(ventana->AreaMdi()->activeSubWindow(), subventanas[3]);
    subventanas[3]->close();
    QApplication::processEvents();
    EXPECT_EQ(ventana->AreaMdi()->activeSubWindow(), subventanas[1]);
    EXPECT_EQ(ventana->VentanaActiva(), subventanas[1]->widget());
}
