#include "ventanaprincipal.h"

#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"
#include "view/pagina/tesalview.h"
#include "ventanaformulario.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

CVentanaPrincipal::CVentanaPrincipal(QWidget* parent)
    : QMainWindow(parent)
    , m_pMdi(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Plorin - Autoliquidaciones de la Comunidad de Vardel"));
    m_pMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdi);
    CrearMenus();
    // A menu item that has no tip of its own clears the bar while the menu
    // is open: it reads "Preparado" again.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& sMensaje) {
        if (sMensaje.isEmpty())
            statusBar()->showMessage(kPreparado);
    });
    statusBar()->showMessage(kPreparado);
    // The page commands' keys reach them from inside a box as well.
    qApp->installEventFilter(this);
    resize(1024, 768);
}

CVentanaPrincipal::~CVentanaPrincipal()
{
    qApp->removeEventFilter(this);
    disconnect(m_pMdi, nullptr, this, nullptr);
}

bool CVentanaPrincipal::eventFilter(QObject* objeto, QEvent* e)
{
    // A box would keep Ctrl+Inicio and Ctrl+Fin for its caret; on a form
    // page they go to the first and last page.
    if (e->type() == QEvent::ShortcutOverride && objeto->isWidgetType()
        && static_cast<QWidget*>(objeto)->window() == this) {
        const QKeySequence tecla(static_cast<QKeyEvent*>(e)->keyCombination());
        for (const QAction* accion : std::as_const(m_aAccionesPagina)) {
            if (accion->isEnabled() && accion->shortcut() == tecla) {
                e->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(objeto, e);
}

void CVentanaPrincipal::CrearMenus()
{
    // The form commands are enabled by the forms that answer them.
    m_pMenuArchivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    const struct
    {
        const char* texto;
        QKeySequence::StandardKey tecla;
    } comandos[] = {
        {"&Nuevo", QKeySequence::New},
        {"&Abrir...", QKeySequence::Open},
        {"&Guardar", QKeySequence::Save},
    };
    for (const auto& c : comandos) {
        QAction* accion = m_pMenuArchivo->addAction(QString::fromUtf8(c.texto));
        accion->setShortcut(c.tecla);
        accion->setEnabled(false);
    }
    m_pMenuArchivo->addSeparator();
    // The print commands go to the active form window's current page.
    auto* imprimir = m_pMenuArchivo->addAction(QStringLiteral("&Imprimir..."), this, [this] {
        if (CTesalView* pVista = VistaActiva())
            pVista->OnFilePrint();
    });
    imprimir->setShortcut(QKeySequence::Print);
    auto* preliminar = m_pMenuArchivo->addAction(QStringLiteral("&Vista preliminar"), this, [this] {
        if (CTesalView* pVista = VistaActiva())
            pVista->OnFilePrintPreview();
    });
    auto* pdf = m_pMenuArchivo->addAction(QStringLiteral("Imprimir a PDF..."), this, [this] {
        CTesalView* pVista = VistaActiva();
        if (!pVista)
            return;
        const QString sFichero = QFileDialog::getSaveFileName(
            this, QStringLiteral("Imprimir a PDF"), pVista->GetDocument()->GetCodDeclar() + QStringLiteral(".pdf"),
            QStringLiteral("PDF (*.pdf)"));
        if (!sFichero.isEmpty())
            ImprimirAPdf(sFichero);
    });
    m_aAccionesImpresion = {imprimir, preliminar, pdf};
    m_pMenuArchivo->addSeparator();
    QAction* salir = m_pMenuArchivo->addAction(QStringLiteral("&Salir"), this, &QWidget::close);
    salir->setShortcut(QKeySequence::Quit);

    m_pMenuVentana = menuBar()->addMenu(QStringLiteral("&Ventana"));
    m_pMenuVentana->addAction(QStringLiteral("&Cascada"), m_pMdi, &QMdiArea::cascadeSubWindows);
    m_pMenuVentana->addAction(QStringLiteral("&Mosaico"), m_pMdi, &QMdiArea::tileSubWindows);
    m_pMenuVentana->addSeparator();
    const struct
    {
        const char* texto;
        bool (CTesalDoc::*paso)();
        QKeyCombination tecla;
        QStyle::StandardPixmap icono;
    } paginas[] = {
        {"&Primera página", &CTesalDoc::PagPrimera, Qt::CTRL | Qt::Key_Home, QStyle::SP_MediaSkipBackward},
        {"Página &anterior", &CTesalDoc::PagAnterior, Qt::CTRL | Qt::Key_PageUp, QStyle::SP_MediaSeekBackward},
        {"Página &siguiente", &CTesalDoc::PagSiguiente, Qt::CTRL | Qt::Key_PageDown, QStyle::SP_MediaSeekForward},
        {"Ú&ltima página", &CTesalDoc::PagUltima, Qt::CTRL | Qt::Key_End, QStyle::SP_MediaSkipForward},
    };
    m_pBarraPaginas = addToolBar(QStringLiteral("Páginas"));
    m_pBarraPaginas->setObjectName(QStringLiteral("BarraPaginas"));
    for (const auto& p : paginas) {
        const auto paso = p.paso;
        QAction* accion = m_pMenuVentana->addAction(QString::fromUtf8(p.texto), this, [this, paso] {
            if (CTesalDoc* pDoc = DocumentoActivo())
                (pDoc->*paso)();
        });
        accion->setShortcut(p.tecla);
        accion->setIcon(style()->standardIcon(p.icono));
        m_pBarraPaginas->addAction(accion);
        m_aAccionesPagina << accion;
    }
    connect(m_pMdi, &QMdiArea::subWindowActivated, this, &CVentanaPrincipal::ActualizarComandosPagina);
    ActualizarComandosPagina();

    m_pMenuAyuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    m_pMenuAyuda->addAction(QStringLiteral("&Acerca de Plorin..."), this, &CVentanaPrincipal::AcercaDe);
}

void CVentanaPrincipal::AcercaDe()
{
    QMessageBox::about(this, QStringLiteral("Acerca de Plorin"),
                       QStringLiteral("Plorin %1\n\nAsistente para las autoliquidaciones de la "
                                      "Comunidad de Vardel.")
                           .arg(QApplication::applicationVersion()));
}

CVentanaFormulario* CVentanaPrincipal::AbrirDocumento(std::unique_ptr<CTesalDoc> pDoc)
{
    auto* marco = new CVentanaFormulario(std::move(pDoc));
    QMdiSubWindow* subventana = m_pMdi->addSubWindow(marco);
    marco->Documento()->InicializarPaginas(marco);
    subventana->show();
    // The next form window goes one step further down the cascade.
    if (CTesalApp* pApp = CTesalApp::Actual())
        ++pApp->m_nCascada;
    ActualizarComandosPagina();
    return marco;
}

bool CVentanaPrincipal::ImprimirAPdf(const QString& sFichero)
{
    CTesalView* pVista = VistaActiva();
    if (!pVista || !pVista->OnFilePrintPdf(sFichero))
        return false;
    statusBar()->showMessage(QStringLiteral("PDF guardado en %1").arg(QDir::toNativeSeparators(sFichero)));
    return true;
}

CTesalDoc* CVentanaPrincipal::DocumentoActivo() const
{
    const QMdiSubWindow* activa = m_pMdi->activeSubWindow();
    const auto* marco = activa ? qobject_cast<CVentanaFormulario*>(activa->widget()) : nullptr;
    return marco ? marco->Documento() : nullptr;
}

void CVentanaPrincipal::ActualizarComandosPagina()
{
    const bool hayDocumento = DocumentoActivo() != nullptr;
    for (QAction* accion : std::as_const(m_aAccionesPagina))
        accion->setEnabled(hayDocumento);
    for (QAction* accion : std::as_const(m_aAccionesImpresion))
        accion->setEnabled(hayDocumento);
}

CTesalView* CVentanaPrincipal::VistaActiva() const
{
    const CTesalDoc* pDoc = DocumentoActivo();
    return pDoc ? dynamic_cast<CTesalView*>(pDoc->GetVistaActual()) : nullptr;
}
