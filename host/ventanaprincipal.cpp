#include "ventanaprincipal.h"

#include "abrirdeclaraciondlg.h"
#include "arbolsecciones.h"
#include "comandosintercambio.h"
#include "dialogs/filing/erroresdlg.h"
#include "document/tesaldoc.h"
#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "textoshost.h"
#include "view/pagina/tesalview.h"
#include "ventanaformulario.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// The number the user knows a form by: form 660's model code is "A65".
QString NumeroFormulario(const QString& sCodigo)
{
    return sCodigo == u"A65" ? QStringLiteral("660") : sCodigo;
}

} // namespace

CVentanaPrincipal::CVentanaPrincipal(const QList<stModeloCargado>& aModelos, QWidget* parent)
    : QMainWindow(parent)
    , m_pMdi(new QMdiArea(this))
    , m_aModelos(aModelos)
    , m_pErrores(new CErroresDlg(this))
    , m_pArbol(new CArbolSecciones(this))
{
    setWindowTitle(QStringLiteral("Plorin - Autoliquidaciones de la Comunidad de Vardel"));
    m_pMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_pMdi);
    addDockWidget(Qt::LeftDockWidgetArea, m_pArbol);
    m_pArbol->hide();
    // The list hides itself before asking for the box.
    connect(m_pErrores, &CErroresDlg::IrACasilla, this, [this](int nPagina, int nCasilla) {
        if (CTesalDoc* pDoc = DocumentoActivo())
            pDoc->IrPaginaCasilla(nPagina, nCasilla);
    });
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
    CrearMenuNuevo();
    m_pAccionAbrir = m_pMenuArchivo->addAction(QStringLiteral("&Abrir..."), this, &CVentanaPrincipal::Abrir);
    m_pAccionAbrir->setShortcut(QKeySequence::Open);
    m_pAccionAbrir->setEnabled(!m_aModelos.isEmpty());
    m_pAccionGuardar = m_pMenuArchivo->addAction(QStringLiteral("&Guardar"), this, &CVentanaPrincipal::Guardar);
    m_pAccionGuardar->setShortcut(QKeySequence::Save);
    m_pMenuArchivo->addSeparator();
    m_pIntercambio = new CComandosIntercambio(this, m_aModelos);
    m_pIntercambio->AnadirMenuArchivo(m_pMenuArchivo);
    m_pMenuArchivo->addSeparator();
    // The print commands go to the active form window's current page.
    auto* imprimir = m_pMenuArchivo->addAction(QStringLiteral("&Imprimir..."), this, &CVentanaPrincipal::Imprimir);
    imprimir->setShortcut(QKeySequence::Print);
    auto* preliminar = m_pMenuArchivo->addAction(QStringLiteral("&Vista preliminar"), this, [this] {
        if (CTesalView* pVista = VistaActiva())
            pVista->OnFilePrintPreview();
    });
    auto* pdf = m_pMenuArchivo->addAction(TextoHost(IDS_IMPRIMIR_A_PDF) + QStringLiteral("..."), this,
                                          &CVentanaPrincipal::ElegirPdf);
    m_aAccionesImpresion = {imprimir, preliminar, pdf};
    m_pMenuArchivo->addSeparator();
    QAction* salir = m_pMenuArchivo->addAction(QStringLiteral("&Salir"), this, &QWidget::close);
    salir->setShortcut(QKeySequence::Quit);

    CrearMenuDeclaracion();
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
    connect(m_pMdi, &QMdiArea::subWindowActivated, this, &CVentanaPrincipal::CambioVentanaActiva);
    ActualizarComandosPagina();
    connect(m_pMenuVentana, &QMenu::aboutToShow, this, &CVentanaPrincipal::ListarVentanas);

    m_pMenuAyuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    m_pMenuAyuda->addAction(QStringLiteral("&Acerca de Plorin..."), this, &CVentanaPrincipal::AcercaDe);
}

void CVentanaPrincipal::CrearMenuNuevo()
{
    QMenu* nuevo = m_pMenuArchivo->addMenu(TextoHost(IDS_MENU_NUEVO));
    nuevo->setEnabled(!m_aModelos.isEmpty());
    m_pBarraModelos = addToolBar(TextoHost(IDS_BARRA_MODELOS));
    m_pBarraModelos->setObjectName(QStringLiteral("BarraModelos"));
    for (const stModeloCargado& modelo : std::as_const(m_aModelos)) {
        const QString sNumero = NumeroFormulario(modelo.sCodigo);
        QAction* accion = nuevo->addAction(TextoHost(IDS_ENTRADA_MODELO).arg(sNumero, modelo.sDescripcion), this,
                                           [this, modelo] { NuevaDeclaracion(modelo); });
        accion->setIconText(sNumero);
        accion->setToolTip(accion->text());
        m_pBarraModelos->addAction(accion);
        m_aAccionesNuevo << accion;
    }
    m_pBarraModelos->setVisible(!m_aModelos.isEmpty());
}

void CVentanaPrincipal::CrearMenuDeclaracion()
{
    m_pMenuDeclaracion = menuBar()->addMenu(TextoHost(IDS_MENU_DECLARACION));
    m_pAccionValidar = m_pMenuDeclaracion->addAction(TextoHost(IDS_VALIDAR), this, &CVentanaPrincipal::Validar);
    m_pAccionGenerar = m_pMenuDeclaracion->addAction(TextoHost(IDS_GENERAR), this, &CVentanaPrincipal::Generar);
    m_pMenuDeclaracion->addSeparator();
    m_pAccionAnexo430 =
        m_pMenuDeclaracion->addAction(TextoHost(IDS_ANADIR_ANEXO_430), this, &CVentanaPrincipal::AnadirAnexo430);
    m_pMenuDeclaracion->addSeparator();
    m_pIntercambio->AnadirMenuDeclaracion(m_pMenuDeclaracion);
}

CVentanaFormulario* CVentanaPrincipal::NuevaDeclaracion(const stModeloCargado& modelo, const QDate& fecha)
{
    std::unique_ptr<CTesalDoc> pDoc(modelo.pModulo->CrearModelo());
    // Day and month in two digits, as every date text of a declaration.
    if (!pDoc
        || !pDoc->NuevosDatos(fecha.toString(QStringLiteral("dd")), fecha.toString(QStringLiteral("MM")),
                              fecha.toString(QStringLiteral("yyyy")), QString())) {
        MostrarMensaje(TextoHost(IDS_NUEVO_FALLO).arg(modelo.sCodigo), MB_OK | MB_ICONERROR);
        return nullptr;
    }
    return AbrirDeclaracionDeModelo(std::move(pDoc), *modelo.pModulo);
}

void CVentanaPrincipal::Abrir()
{
    QStringList aClaves;
    for (const stModeloCargado& modelo : std::as_const(m_aModelos))
        aClaves << modelo.Clave();
    const QList<CAbrirDeclaracionDlg::stDeclaracion> aDeclaraciones = CAbrirDeclaracionDlg::LeerDeclaraciones(aClaves);
    if (aDeclaraciones.isEmpty()) {
        MostrarMensaje(TextoHost(IDS_ABRIR_VACIO), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAbrirDeclaracionDlg dialogo(aDeclaraciones, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const CAbrirDeclaracionDlg::stDeclaracion elegida = dialogo.Elegida();
    AbrirDeclaracion(elegida.sCodigo, elegida.sModelo, elegida.sEstado);
}

CVentanaFormulario* CVentanaPrincipal::AbrirDeclaracion(const QString& sCodigo, const QString& sModelo,
                                                        const QString& sEstado)
{
    // One window per declaration: two would save over each other.
    for (QMdiSubWindow* subventana : m_pMdi->subWindowList()) {
        auto* marco = qobject_cast<CVentanaFormulario*>(subventana->widget());
        if (marco && marco->Documento()->GetCodDeclar() == sCodigo) {
            m_pMdi->setActiveSubWindow(subventana);
            return marco;
        }
    }
    const auto modelo = std::find_if(m_aModelos.cbegin(), m_aModelos.cend(),
                                     [&sModelo](const stModeloCargado& m) { return m.Clave() == sModelo; });
    std::unique_ptr<CTesalDoc> pDoc(modelo != m_aModelos.cend() ? modelo->pModulo->CrearModelo() : nullptr);
    if (!pDoc || !pDoc->CargarDatos(sCodigo, sEstado != QLatin1String("1"), false)) {
        MostrarMensaje(TextoHost(IDS_ABRIR_FALLO).arg(sCodigo), MB_OK | MB_ICONERROR);
        return nullptr;
    }
    // The participants may have changed in the book since it was stored.
    pDoc->CargarTablasAuxiliares();
    return AbrirDeclaracionDeModelo(std::move(pDoc), *modelo->pModulo);
}

CVentanaFormulario* CVentanaPrincipal::AbrirDeclaracionDeModelo(std::unique_ptr<CTesalDoc> pDoc,
                                                               const CModuloModelo& modulo)
{
    // Form 601 reaches its own library again to split its generation.
    pDoc->SetInstance(modulo.Instancia());
    // The print commands give the form's official copies (or its draft)
    // through the print options, not the pages on screen.
    pDoc->m_bImprimirEjemplares = true;
    return AbrirDocumento(std::move(pDoc));
}

void CVentanaPrincipal::Guardar()
{
    CVentanaFormulario* marco = VentanaActiva();
    if (marco && marco->Documento()->SalvarDatos())
        statusBar()->showMessage(TextoHost(IDS_GUARDADA).arg(marco->Documento()->GetCodDeclar()));
}

void CVentanaPrincipal::Validar()
{
    CTesalDoc* pDoc = DocumentoActivo();
    // The page's boxes count as typed so far, as when leaving the page.
    if (!pDoc || !pDoc->PrepararVistaActual())
        return;
    if (IVistaPagina* pVista = pDoc->GetVistaActual())
        pVista->SalvarDatos();
    pDoc->ReplicarDatos();
    QList<CTesalDoc::stError> aErrores;
    pDoc->Validar(aErrores);
    m_pErrores->MostrarErrores(aErrores);
}

void CVentanaPrincipal::Generar()
{
    CVentanaFormulario* marco = VentanaActiva();
    if (!marco)
        return;
    CTesalDoc* pDoc = marco->Documento();
    QList<CTesalDoc::stError> aErrores;
    QString sCodigo;
    QStringList aTextos;
    const bool bGenerada = pDoc->GetEstado() == CONST_ESTADO_1;
    pDoc->GenerarAutoliquidacion(aErrores, sCodigo, aTextos);
    // Each self-assessment generated counts in the administration's usage
    // statistics.
    if (!bGenerada && pDoc->GetEstado() == CONST_ESTADO_1)
        pDoc->GuardarEstadistica();
    // The list shows this generation's findings, never an earlier one's.
    if (aErrores.isEmpty())
        m_pErrores->hide();
    else
        m_pErrores->MostrarErrores(aErrores);
    // Generated, the declaration has its official code and is read-only.
    pDoc->RefrescarPagina();
    marco->ActualizarTitulo();
    m_pArbol->Mostrar(pDoc);
    ActualizarComandosPagina();
}

namespace {

// The declaration that takes the annex-430 page, and its pages before it.
const QString kModeloAnexo430 = QStringLiteral("620A3");
constexpr int kPaginasSinAnexo430 = 2;

bool AdmiteAnexo430(const CTesalDoc* pDoc)
{
    return pDoc && pDoc->GetCodModelo() == kModeloAnexo430 && pDoc->EsModoEdicion()
           && pDoc->GetNumPaginas() == kPaginasSinAnexo430;
}

} // namespace

void CVentanaPrincipal::AnadirAnexo430()
{
    CVentanaFormulario* marco = VentanaActiva();
    CTesalDoc* pDoc = marco ? marco->Documento() : nullptr;
    if (!AdmiteAnexo430(pDoc) || !pDoc->PrepararVistaActual())
        return;
    // What the page shows goes first into the boxes the annex repeats.
    if (IVistaPagina* pVista = pDoc->GetVistaActual())
        pVista->SalvarDatos();
    if (!pDoc->CrearAnexo())
        return;
    pDoc->CargarTablasAuxiliares();
    pDoc->RefrescarPagina();
    marco->ActualizarTitulo();
    m_pArbol->Mostrar(pDoc);
    ActualizarComandosPagina();
}

void CVentanaPrincipal::closeEvent(QCloseEvent* e)
{
    for (QMdiSubWindow* subventana : m_pMdi->subWindowList()) {
        if (!subventana->close()) {
            e->ignore();
            return;
        }
    }
    m_pErrores->hide();
    e->accept();
}

void CVentanaPrincipal::CambioVentanaActiva()
{
    CTesalDoc* pDoc = DocumentoActivo();
    if (CTesalApp* pApp = CTesalApp::Actual())
        pApp->m_pDocumentoActivo = pDoc;
    m_pArbol->Mostrar(pDoc);
    ActualizarComandosPagina();
}

void CVentanaPrincipal::ListarVentanas()
{
    qDeleteAll(m_aAccionesVentanas);
    m_aAccionesVentanas.clear();
    const QList<QMdiSubWindow*> subventanas = m_pMdi->subWindowList();
    if (subventanas.isEmpty())
        return;
    m_aAccionesVentanas << m_pMenuVentana->addSeparator();
    for (qsizetype i = 0; i < subventanas.size(); ++i) {
        QMdiSubWindow* subventana = subventanas.at(i);
        const auto* marco = qobject_cast<CVentanaFormulario*>(subventana->widget());
        if (!marco)
            continue;
        // Two declarations of one form may stand on the same page: the code
        // tells them apart.
        const QString sTexto = QStringLiteral("%1 (%2)").arg(marco->windowTitle(), marco->Documento()->GetCodDeclar());
        QAction* accion = m_pMenuVentana->addAction(
            QStringLiteral("&%1 ").arg(i + 1) + QString(sTexto).replace(u'&', QStringLiteral("&&")), this,
            [this, subventana = QPointer<QMdiSubWindow>(subventana)] {
                if (subventana)
                    m_pMdi->setActiveSubWindow(subventana);
            });
        accion->setCheckable(true);
        accion->setChecked(subventana == m_pMdi->currentSubWindow());
        m_aAccionesVentanas << accion;
    }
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
    marco->ActualizarTitulo();
    subventana->show();
    m_pMdi->setActiveSubWindow(subventana);
    // The next form window goes one step further down the cascade.
    if (CTesalApp* pApp = CTesalApp::Actual())
        ++pApp->m_nCascada;
    CambioVentanaActiva();
    return marco;
}

void CVentanaPrincipal::Imprimir()
{
    CTesalView* pVista = VistaActiva();
    if (!pVista)
        return;
    // Without a printer the job could only fail: a PDF file is offered.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QMessageBox aviso(QMessageBox::Information, QCoreApplication::applicationName(),
                          TextoHost(IDS_SIN_IMPRESORAS), QMessageBox::NoButton, this);
        QPushButton* pdf = aviso.addButton(TextoHost(IDS_IMPRIMIR_A_PDF), QMessageBox::AcceptRole);
        aviso.addButton(TextoHost(IDS_CANCELAR), QMessageBox::RejectRole);
        aviso.setDefaultButton(pdf);
        aviso.exec();
        if (aviso.clickedButton() == pdf)
            ElegirPdf();
        return;
    }
    pVista->OnFilePrint();
}

void CVentanaPrincipal::ElegirPdf()
{
    CTesalView* pVista = VistaActiva();
    if (!pVista)
        return;
    const QString sFichero = QFileDialog::getSaveFileName(this, TextoHost(IDS_IMPRIMIR_A_PDF),
                                                          pVista->GetDocument()->GetCodDeclar() + QStringLiteral(".pdf"),
                                                          QStringLiteral("PDF (*.pdf)"));
    if (!sFichero.isEmpty())
        ImprimirAPdf(sFichero);
}

bool CVentanaPrincipal::ImprimirAPdf(const QString& sFichero)
{
    CTesalView* pVista = VistaActiva();
    if (!pVista || !pVista->OnFilePrintPdf(sFichero))
        return false;
    statusBar()->showMessage(QStringLiteral("PDF guardado en %1").arg(QDir::toNativeSeparators(sFichero)));
    return true;
}

CVentanaFormulario* CVentanaPrincipal::VentanaActiva() const
{
    // The current one, also while the error list or a dialog is active.
    const QMdiSubWindow* actual = m_pMdi->currentSubWindow();
    return actual ? qobject_cast<CVentanaFormulario*>(actual->widget()) : nullptr;
}

CTesalDoc* CVentanaPrincipal::DocumentoActivo() const
{
    const CVentanaFormulario* marco = VentanaActiva();
    return marco ? marco->Documento() : nullptr;
}

void CVentanaPrincipal::ActualizarComandosPagina()
{
    const bool hayDocumento = DocumentoActivo() != nullptr;
    for (QAction* accion : std::as_const(m_aAccionesPagina))
        accion->setEnabled(hayDocumento);
    for (QAction* accion : std::as_const(m_aAccionesImpresion))
        accion->setEnabled(hayDocumento);
    const CTesalDoc* pDoc = DocumentoActivo();
    const bool bEdicion = pDoc && pDoc->EsModoEdicion();
    m_pAccionGuardar->setEnabled(bEdicion);
    m_pAccionValidar->setEnabled(hayDocumento);
    m_pAccionGenerar->setEnabled(bEdicion);
    m_pAccionAnexo430->setEnabled(AdmiteAnexo430(pDoc));
}

CTesalView* CVentanaPrincipal::VistaActiva() const
{
    const CTesalDoc* pDoc = DocumentoActivo();
    return pDoc ? dynamic_cast<CTesalView*>(pDoc->GetVistaActual()) : nullptr;
}
