#include "ventanaprincipal.h"

#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"
#include "view/pagina/tesalview.h"
#include "ventanaformulario.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>

CVentanaPrincipal::CVentanaPrincipal(QWidget* parent)
    : QMainWindow(parent)
    , m_pMdi(new QMdiArea(this))
{
    setWindowTitle(QStringLiteral("Plorin - Autoliquidaciones de la Comunidad de Vardel"));
    m_pMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdi);
    CrearMenus();
    statusBar()->showMessage(QStringLiteral("Preparado"));
    resize(1024, 768);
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
            pVista->OnFilePrintPdf(sFichero);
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
    } paginas[] = {
        {"&Primera página", &CTesalDoc::PagPrimera},
        {"Página &anterior", &CTesalDoc::PagAnterior},
        {"Página &siguiente", &CTesalDoc::PagSiguiente},
        {"Ú&ltima página", &CTesalDoc::PagUltima},
    };
    for (const auto& p : paginas) {
        const auto paso = p.paso;
        m_aAccionesPagina << m_pMenuVentana->addAction(QString::fromUtf8(p.texto), this, [this, paso] {
            if (CTesalDoc* pDoc = DocumentoActivo())
                (pDoc->*paso)();
        });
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
