#include "ventanaprincipal.h"

#include "abrirdeclaraciondlg.h"
#include "arbolsecciones.h"
#include "comandosintercambio.h"
#include "consultacenso.h"
#include "dialogosfichero.h"
#include "esperaprogreso.h"
#include "textoshost.h"
#include "ventanaformulario.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "database/paramsisset.h"
#include "dialogs/filing/erroresdlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "document/declaracionesguardadas.h"
#include "document/modelomostrado.h"
#include "document/tesaldoc.h"
#include "document/textosdoc.h"
#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "services/avisos/actualizardlg.h"
#include "view/pagina/tesalview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <optional>

namespace {

// The current page's boxes go into the document, as when leaving the page;
// false when a value typed there fails its check.
bool TomarPaginaActual(CTesalDoc& doc)
{
    if (!doc.PrepararVistaActual())
        return false;
    if (IVistaPagina* pVista = doc.GetVistaActual())
        pVista->SalvarDatos();
    return true;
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
    // A window closed gives way to the one the user was in before it.
    m_pMdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(m_pMdi);
    addDockWidget(Qt::LeftDockWidgetArea, m_pArbol);
    m_pArbol->hide();
    // The list hides itself before asking for the box.
    connect(m_pErrores, &CErroresDlg::IrACasilla, this, [this](int nPagina, int nCasilla) {
        if (CTesalDoc* pDoc = DocumentoActivo())
            pDoc->IrPaginaCasilla(nPagina, nCasilla);
    });
    m_pIntercambio = new CComandosIntercambio(this, m_aModelos);
    CrearMenus();
    // A menu item that has no tip of its own clears the bar while the menu
    // is open: it reads "Preparado" again.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& sMensaje) {
        if (sMensaje.isEmpty())
            statusBar()->showMessage(kPreparado);
    });
    statusBar()->showMessage(kPreparado);
    // The page commands' keys reach them from inside a box as well, and the
    // participants windows are seen as they open.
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
    if (e->type() == QEvent::Show) {
        if (auto* pInterv = qobject_cast<CMtoIntervDlg*>(objeto))
            OfrecerConsultaCenso(*pInterv);
    }
    if (e->type() == QEvent::Resize && objeto == m_pMdi->viewport() && !m_bColocandoArbol)
        AjustarVentanas();
    // A box would keep Ctrl+Inicio and Ctrl+Fin for its caret; on a form
    // page they go to the first and last page.
    if (e->type() == QEvent::ShortcutOverride && objeto->isWidgetType()
        && static_cast<QWidget*>(objeto)->window() == this) {
        const QKeySequence tecla(static_cast<QKeyEvent*>(e)->keyCombination());
        for (const QAction* accion : m_pBarraPaginas->actions()) {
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
    using C = CVentanaPrincipal;
    using enum EMenu;
    // Every command of the program, in menu order. A long operation names the
    // text of its progress window.
    const stComando comandos[] = {
        {Archivo, "Abrir", "&Abrir...", &C::Abrir, &C::HayModelos, "Abriendo la declaración...", QKeySequence::Open},
        {Archivo, "Guardar", "&Guardar", &C::Guardar, &C::EnEdicion, "Guardando la declaración...", QKeySequence::Save},
        {Archivo, ""},
        {Archivo, "ExportarDeclaracion", "E&xportar declaración...", &C::ExportarDeclaracion, &C::HayDocumento},
        {Archivo, "ImportarDeclaracion", "I&mportar declaración...", &C::ImportarDeclaracion, &C::PuedeImportar},
        {Archivo, "ExportarRemesa", "Exportar &remesa...", &C::ExportarRemesa, &C::HayDocumento},
        {Archivo, ""},
        {Archivo, "CargarTablas", "Cargar &tablas de la administración...", &C::CargarTablas, &C::HayBaseDatos},
        {Archivo, ""},
        {Archivo, "Imprimir", "&Imprimir...", &C::Imprimir, &C::HayDocumento, "Imprimiendo la declaración...",
         QKeySequence::Print},
        {Archivo, "VistaPreliminar", "&Vista preliminar", &C::VistaPreliminar, &C::HayDocumento,
         "Preparando la vista preliminar..."},
        {Archivo, "ImprimirPdf", "Imprimir a PDF...", &C::ElegirPdf, &C::HayDocumento, "Imprimiendo la declaración...",
         Qt::CTRL | Qt::SHIFT | Qt::Key_P},
        {Archivo, ""},
        {Archivo, "Salir", "&Salir", nullptr, nullptr, nullptr, QKeySequence::Quit},

        {Declaracion, "Validar", "&Validar", &C::Validar, &C::HayDocumento, "Validando la declaración...",
         Qt::Key_F7},
        {Declaracion, "Generar", "&Generar autoliquidación", &C::Generar, &C::EnEdicion,
         "Se está generando la Autoliquidación", Qt::Key_F9},
        {Declaracion, ""},
        {Declaracion, "AnadirAnexo", "Añadir &anexo...", &C::AnadirAnexo, &C::PuedeAnadirAnexo},
        {Declaracion, "QuitarAnexo", "&Quitar anexo...", &C::QuitarAnexo, &C::PuedeQuitarAnexo},
        {Declaracion, ""},
        {Declaracion, "CaracteristicasSucesion", "Características de la &sucesión...", &C::CaracteristicasSucesion,
         &C::ConSucesion},
        {Declaracion, "AjuarDomestico", "A&juar doméstico...", &C::AjuarDomestico, &C::ConAjuar},
        {Declaracion, "Reducciones", "&Reducciones...", &C::Reducciones, &C::ConReducciones},
        {Declaracion, "BienesRusticos", "&Bienes rústicos...", &C::BienesRusticos, &C::ConBienesRusticos},
        {Declaracion, "DocumentosFicheros", "&Documentos y ficheros...", &C::DocumentosFicheros, &C::HayDocumento},
        {Declaracion, ""},
        {Declaracion, "ImportarDatosXml", "&Importar datos de la declaración desde XML...", &C::ImportarDatosXml,
         &C::EnEdicion},

        {Juego, "Maquinas", "&Máquinas...", &C::Maquinas, &C::HayBaseDatos},
        {Juego, "Establecimientos", "&Establecimientos...", &C::Establecimientos, &C::HayBaseDatos},
        {Juego, "Pliegos", "&Pliegos...", &C::Pliegos, &C::HayBaseDatos},
        {Juego, "Tombolas", "&Rifas y tómbolas...", &C::Tombolas, &C::HayBaseDatos},

        {Internet, "ConfiguracionInternet", "&Configuración...", &C::ConfiguracionInternet, &C::HayBaseDatos},

        {Ventana, "Cascada", "&Cascada", &C::Cascada},
        {Ventana, "Mosaico", "&Mosaico", &C::Mosaico},
        {Ventana, ""},
        {Ventana, "PrimeraPagina", "&Primera página", nullptr, &C::HayDocumento, nullptr, Qt::CTRL | Qt::Key_Home,
         QStyle::SP_MediaSkipBackward, &CTesalDoc::PagPrimera},
        {Ventana, "PaginaAnterior", "Página &anterior", nullptr, &C::HayDocumento, nullptr, Qt::CTRL | Qt::Key_PageUp,
         QStyle::SP_MediaSeekBackward, &CTesalDoc::PagAnterior},
        {Ventana, "PaginaSiguiente", "Página &siguiente", nullptr, &C::HayDocumento, nullptr,
         Qt::CTRL | Qt::Key_PageDown, QStyle::SP_MediaSeekForward, &CTesalDoc::PagSiguiente},
        {Ventana, "UltimaPagina", "Ú&ltima página", nullptr, &C::HayDocumento, nullptr, Qt::CTRL | Qt::Key_End,
         QStyle::SP_MediaSkipForward, &CTesalDoc::PagUltima},

        {Ayuda, "AcercaDe", "&Acerca de Plorin...", &C::AcercaDe},
    };

    for (const char* szMenu : {"&Archivo", "&Declaración", "&Juego", "&Conexión a Internet", "&Ventana", "A&yuda"}) {
        QMenu* pMenu = menuBar()->addMenu(QString::fromUtf8(szMenu));
        connect(pMenu, &QMenu::aboutToShow, this, &CVentanaPrincipal::ActualizarComandos);
        m_aMenus << pMenu;
    }
    CrearMenuNuevo(Menu(Archivo));
    m_pBarraPaginas = addToolBar(QStringLiteral("Páginas"));
    m_pBarraPaginas->setObjectName(QStringLiteral("BarraPaginas"));
    for (const stComando& comando : comandos)
        CrearAccion(comando);
    connect(Accion(QStringLiteral("Salir")), &QAction::triggered, this, &QWidget::close);

    connect(m_pMdi, &QMdiArea::subWindowActivated, this, &CVentanaPrincipal::CambioVentanaActiva);
    connect(Menu(Ventana), &QMenu::aboutToShow, this, &CVentanaPrincipal::ListarVentanas);
    ActualizarComandos();
}

void CVentanaPrincipal::CrearAccion(const stComando& comando)
{
    QMenu* pMenu = Menu(comando.menu);
    if (!*comando.szNombre) {
        pMenu->addSeparator();
        return;
    }
    QAction* accion = pMenu->addAction(QString::fromUtf8(comando.szTexto));
    accion->setObjectName(QString::fromLatin1(comando.szNombre));
    accion->setShortcut(comando.tecla);
    if (comando.icono != QStyle::SP_CustomBase) {
        accion->setIcon(style()->standardIcon(comando.icono));
        m_pBarraPaginas->addAction(accion);
    }
    if (const auto pAccion = comando.pAccion) {
        const QString sProgreso = comando.szProgreso ? QString::fromUtf8(comando.szProgreso) : QString();
        connect(accion, &QAction::triggered, this, [this, pAccion, sProgreso] {
            {
                std::optional<CEsperaProgreso> espera;
                if (!sProgreso.isEmpty())
                    espera.emplace(sProgreso, kEsperaProgresoMs);
                (this->*pAccion)();
            }
            ActualizarComandos();
        });
    }
    if (const auto pPaso = comando.pPaso) {
        connect(accion, &QAction::triggered, this, [this, pPaso] {
            if (CTesalDoc* pDoc = DocumentoActivo())
                (pDoc->*pPaso)();
        });
    }
    m_aComandos << std::pair{accion, comando.pDisponible};
}

QAction* CVentanaPrincipal::Accion(const QString& sNombre) const
{
    for (const auto& [accion, pDisponible] : m_aComandos)
        if (accion->objectName() == sNombre)
            return accion;
    return nullptr;
}

void CVentanaPrincipal::CrearMenuNuevo(QMenu* pMenu)
{
    QMenu* nuevo = pMenu->addMenu(TextoHost(IDS_MENU_NUEVO));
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

namespace {

// A command that failed: what could not be read or written, then `sFallo`, in
// one message; `sFallo` alone when nothing was kept.
void DecirFallo(CErroresDiferidos& errores, const QString& sFallo)
{
    if (errores.HayErrores())
        errores.Terminar(sFallo);
    else
        MostrarMensaje(sFallo, MB_OK | MB_ICONERROR);
}

bool TieneFinDeVigencia()
{
    const CTesalApp* pApp = CTesalApp::Actual();
    return pApp && !CParamSisSet(pApp->m_pDB).GetValorParam(CONST_MMFINPVIG).isEmpty();
}

} // namespace

CVentanaFormulario* CVentanaPrincipal::NuevaDeclaracion(const stModeloCargado& modelo, const QDate& fecha)
{
    // What the new declaration could not read or write is told once, with
    // what became of it.
    CErroresDiferidos errores;
    std::unique_ptr<CTesalDoc> pDoc(modelo.pModulo->CrearModelo());
    // Day and month in two digits, as every date text of a declaration.
    const QString sDia = fecha.toString(QStringLiteral("dd"));
    const QString sMes = fecha.toString(QStringLiteral("MM"));
    const QString sAnio = fecha.toString(QStringLiteral("yyyy"));
    // A date past the program's period of validity needs a newer program:
    // the user is sent to it, and no declaration is begun. One before the
    // period is begun, and its validation says so; so is any date when the
    // database holds no end of the period, which no newer program mends.
    if (pDoc && TieneFinDeVigencia()
        && pDoc->ValidarFechaDevengo(modelo.sCodigo, sDia, sMes, sAnio, QString()) == CONST_ERR_0000000003) {
        errores.Terminar(QString());
        CActualizarDlg(this).DoModal();
        return nullptr;
    }
    if (!pDoc || !pDoc->NuevosDatos(sDia, sMes, sAnio, QString())) {
        DecirFallo(errores, TextoHost(IDS_NUEVO_FALLO).arg(modelo.sCodigo));
        return nullptr;
    }
    errores.Terminar(QString());
    return AbrirDeclaracionDeModelo(std::move(pDoc), *modelo.pModulo);
}

void CVentanaPrincipal::Abrir()
{
    QStringList aClaves;
    for (const stModeloCargado& modelo : std::as_const(m_aModelos))
        aClaves << modelo.Clave();
    const std::optional<QList<stDeclaracionGuardada>> aDeclaraciones = CAbrirDeclaracionDlg::LeerDeclaraciones(aClaves);
    if (!aDeclaraciones)
        return;
    if (aDeclaraciones->isEmpty()) {
        MostrarMensaje(TextoHost(IDS_ABRIR_VACIO), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAbrirDeclaracionDlg dialogo(*aDeclaraciones, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const stDeclaracionGuardada elegida = dialogo.Elegida();
    if (dialogo.Apertura() == CAbrirDeclaracionDlg::EApertura::Copia)
        AbrirCopiaDeclaracion(elegida.sCodigo, elegida.sModelo);
    else
        AbrirDeclaracion(elegida.sCodigo, elegida.sModelo, elegida.sEstado);
}

namespace {

// The stored declaration in a document of that form: loaded, then what the
// form derives from its other tables rebuilt. When anything met a database
// error (kept in `errores`, the innermost keeping), it is as stored,
// read-only, not rebuilt: every page shown and nothing written. Null when it
// could not be read whole.
// Whether another instance deleted the declaration since its open began:
// its header is gone. Not when that cannot be read (the error is kept).
bool DadaDeBaja(const QString& sCodigo)
{
    const CTesalApp* pApp = CTesalApp::Actual();
    return pApp && pApp->m_pDB
           && ProtegerDao(false, [&] { return !DeclaracionGuardada(*pApp->m_pDB, sCodigo); });
}

std::unique_ptr<CTesalDoc> CargarGuardada(const CModuloModelo& modulo, const QString& sCodigo, bool bEdicion,
                                          const CErroresDiferidos& errores)
{
    std::unique_ptr<CTesalDoc> pDoc(modulo.CrearModelo());
    if (!pDoc || !pDoc->CargarDatos(sCodigo, bEdicion, false))
        return nullptr;
    if (!errores.HayErrores()) {
        // The participants may have changed in the book since it was stored.
        pDoc->CargarTablasAuxiliares();
        // A delete by another instance once the load had read the
        // declaration leaves pages rebuilt from none of its rows: nothing
        // of it is shown.
        if (!errores.HayErrores() && DadaDeBaja(sCodigo)) {
            MostrarMensaje(CargarTexto(IDS_DECLARACION_DADA_DE_BAJA), MB_OK | MB_ICONERROR);
            return nullptr;
        }
        if (!errores.HayErrores())
            return pDoc;
    } else if (!pDoc->EsModoEdicion()) {
        return pDoc;
    }
    // A rebuild from rows read only in part would drop pages, and an
    // editable document would save them so: the declaration is read again
    // as stored, read-only.
    pDoc.reset(modulo.CrearModelo());
    if (!pDoc || !pDoc->CargarDatos(sCodigo, false, false))
        return nullptr;
    return pDoc;
}

} // namespace

CVentanaFormulario* CVentanaPrincipal::AbrirDeclaracion(const QString& sCodigo, const QString& sModelo,
                                                        const QString& sEstado)
{
    // One window per declaration: two would save over each other.
    for (QMdiSubWindow* subventana : m_pMdi->subWindowList()) {
        auto* marco = qobject_cast<CVentanaFormulario*>(subventana->widget());
        if (marco && marco->Documento()->GetCodDeclar() == sCodigo) {
            PonerDelante(subventana);
            return marco;
        }
    }
    const stModeloCargado* modelo = ModeloDeClave(sModelo);
    // What the open could not read is told once, with what became of it.
    CErroresDiferidos errores;
    std::unique_ptr<CTesalDoc> pDoc;
    if (modelo)
        pDoc = CargarGuardada(*modelo->pModulo, sCodigo, sEstado != QLatin1String("1"), errores);
    if (!pDoc) {
        // A declaration another instance deleted has said so.
        if (!modelo || !DadaDeBaja(sCodigo) || errores.HayErrores())
            DecirFallo(errores, TextoHost(IDS_ABRIR_FALLO).arg(sCodigo));
        return nullptr;
    }
    errores.Terminar(CargarTexto(IDS_CARGA_INCOMPLETA));
    return AbrirDeclaracionDeModelo(std::move(pDoc), *modelo->pModulo);
}

const stModeloCargado* CVentanaPrincipal::ModeloDeClave(const QString& sModelo) const
{
    const auto modelo = std::find_if(m_aModelos.cbegin(), m_aModelos.cend(),
                                     [&sModelo](const stModeloCargado& m) { return m.Clave() == sModelo; });
    return modelo != m_aModelos.cend() ? &*modelo : nullptr;
}

CVentanaFormulario* CVentanaPrincipal::AbrirCopiaDeclaracion(const QString& sCodigo, const QString& sModelo)
{
    const stModeloCargado* modelo = ModeloDeClave(sModelo);
    // What the copy could not read or write is told once, with its outcome.
    CErroresDiferidos errores;
    std::unique_ptr<CTesalDoc> pDoc(modelo ? modelo->pModulo->CrearModelo() : nullptr);
    // Every row of the declaration comes with the load, then what the form
    // derives from them, stored together with the code drawn for them. A
    // copy that stops half-way leaves nothing, nor a code drawn.
    std::optional<CDaoTransaccion> transaccion;
    if (pDoc && !errores.HayErrores())
        ProtegerDao([&] { transaccion.emplace(*pDoc->GetDatabase()); });
    const bool bCopiada = transaccion && pDoc->CargarDatos(sCodigo, true, true) && pDoc->EsNuevo();
    if (bCopiada)
        pDoc->CargarTablasAuxiliares();
    if (bCopiada && !errores.HayErrores())
        ProtegerDao([&] { transaccion->Confirmar(); });
    transaccion.reset();
    if (!bCopiada || errores.HayErrores()) {
        DecirFallo(errores, TextoHost(IDS_COPIA_FALLO).arg(sCodigo));
        return nullptr;
    }
    return AbrirDeclaracionDeModelo(std::move(pDoc), *modelo->pModulo);
}

CVentanaFormulario* CVentanaPrincipal::AbrirDeclaracionDeModelo(std::unique_ptr<CTesalDoc> pDoc,
                                                               const CModuloModelo& modulo)
{
    // A form may reach its own library again, to make further documents of
    // its own (a generation split per taxpayer).
    pDoc->SetInstance(modulo.Instancia());
    // The print commands give the form's official copies (or its draft)
    // through the print options, not the pages on screen.
    pDoc->SetImprimirEjemplares(true);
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
    // Findings made from reads that failed would be wrong (a severe one
    // without its text): what failed is told once, and no list is shown.
    CErroresDiferidos errores;
    // The page's boxes count as typed so far, as when leaving the page.
    if (!pDoc || !TomarPaginaActual(*pDoc))
        return;
    pDoc->ReplicarSinModificar();
    QList<CTesalDoc::stError> aErrores;
    pDoc->Validar(aErrores);
    if (errores.HayErrores()) {
        errores.Terminar(TextoHost(IDS_VALIDACION_FALLO).arg(pDoc->GetCodDeclar()));
        MostrarHallazgos({}, false);
        return;
    }
    errores.Terminar(QString());
    MostrarHallazgos(aErrores, true);
}

namespace {

// What a generation made for the declaration's taxpayers (a succession
// declaration's self-assessment per heir), one line each: name, NIF, and the
// code or why there is none. Empty when it made nothing of the kind.
QString TextoAutoliquidacionesDerivadas(const CTesalDoc& doc, const QString& sModelo)
{
    const QList<CTesalDoc::stAutoliquidacionDerivada>& derivadas = doc.GetAutoliquidacionesDerivadas();
    if (derivadas.isEmpty())
        return {};
    QStringList lineas;
    for (const CTesalDoc::stAutoliquidacionDerivada& d : derivadas) {
        const QString sPersona = d.sNif.isEmpty() ? d.sNombre : TextoHost(IDS_DERIVADA_PERSONA).arg(d.sNombre, d.sNif);
        lineas << (d.sCodigo.isEmpty() ? TextoHost(IDS_DERIVADA_SIN_CODIGO).arg(sPersona, d.sMotivo)
                                       : TextoHost(IDS_DERIVADA_CODIGO).arg(sPersona, d.sCodigo));
    }
    return doc.GetEstado() == CONST_ESTADO_1
               ? TextoHost(IDS_DERIVADAS_GENERADAS).arg(sModelo, doc.GetCodDeclar(), lineas.join(u'\n'))
               : TextoHost(IDS_DERIVADAS_DESHECHAS).arg(doc.GetCodDeclar(), sModelo, lineas.join(u'\n'));
}

} // namespace

void CVentanaPrincipal::Generar()
{
    CTesalDoc* pDoc = DocumentoActivo();
    if (!pDoc)
        return;
    QList<CTesalDoc::stError> aErrores;
    QString sModelo;
    QStringList aCodigos;
    const bool bGenerada = pDoc->GetEstado() == CONST_ESTADO_1;
    const QString sCodigo = pDoc->GetCodDeclar();
    QString sDerivadas;
    bool bRefrescar = true;
    {
        // Each step that met the same database error (a full disk) would
        // say so again: it is told once, with what became of the generation.
        CErroresDiferidos errores;
        pDoc->GenerarAutoliquidacion(aErrores, sModelo, aCodigos);
        const bool bHecha = pDoc->GetEstado() == CONST_ESTADO_1;
        // Each self-assessment generated counts in the administration's
        // usage statistics.
        if (!bGenerada && bHecha)
            pDoc->GuardarEstadistica();
        // A generation undone tells what became of each of its taxpayers
        // with the error that undid it, in that one message.
        sDerivadas = TextoAutoliquidacionesDerivadas(*pDoc, sModelo);
        const bool bDeshecha = !bHecha && errores.HayErrores();
        bRefrescar = !bDeshecha;
        errores.Terminar(bHecha                ? QString()
                         : sDerivadas.isEmpty() ? TextoHost(IDS_GENERACION_FALLO).arg(sCodigo)
                                                : sDerivadas);
        if (bDeshecha)
            sDerivadas.clear();
    }
    // The list shows this generation's findings, never an earlier one's.
    MostrarHallazgos(aErrores, false);
    // Generated, the declaration has its official code and is read-only.
    // Undone by a database error, the page keeps what it shows: loaded
    // again from reads that fail, it would lose the lists' names and the
    // figures worked out from the tables.
    if (bRefrescar)
        pDoc->RefrescarPagina();
    DocumentoCambiado(pDoc);
    if (!sDerivadas.isEmpty())
        MostrarMensaje(sDerivadas, MB_OK | (pDoc->GetEstado() == CONST_ESTADO_1 ? MB_ICONINFORMATION : MB_ICONWARNING));
}

void CVentanaPrincipal::AnadirAnexo()
{
    CTesalDoc* pDoc = DocumentoActivo();
    if (!pDoc || !pDoc->PermiteAnadirAnexo() || !TomarPaginaActual(*pDoc))
        return;
    if (!pDoc->AnadirPaginaAnexo())
        return;
    pDoc->RefrescarPagina();
    DocumentoCambiado(pDoc);
}

void CVentanaPrincipal::QuitarAnexo()
{
    CTesalDoc* pDoc = DocumentoActivo();
    if (!pDoc || !pDoc->PermiteQuitarAnexo()
        || MostrarMensaje(TextoHost(IDS_QUITAR_ANEXO_PREGUNTA).arg(pDoc->GetNumPagVisible()),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
               != IDYES
        || !TomarPaginaActual(*pDoc))
        return;
    if (pDoc->QuitarPaginaAnexo())
        DocumentoCambiado(pDoc);
}

bool CVentanaPrincipal::PuedeAnadirAnexo() const
{
    CTesalDoc* pDoc = DocumentoActivo();
    return pDoc && pDoc->GetNumPaginaAct() >= 0 && pDoc->PermiteAnadirAnexo();
}

bool CVentanaPrincipal::PuedeQuitarAnexo() const
{
    CTesalDoc* pDoc = DocumentoActivo();
    return pDoc && pDoc->GetNumPaginaAct() >= 0 && pDoc->PermiteQuitarAnexo();
}

bool CVentanaPrincipal::EnEdicion() const
{
    const CTesalDoc* pDoc = DocumentoActivo();
    return pDoc && pDoc->EsModoEdicion();
}

bool CVentanaPrincipal::HayBaseDatos() const
{
    const CTesalApp* pApp = CTesalApp::Actual();
    return pApp && pApp->m_pDB;
}

bool CVentanaPrincipal::ConComando(CTesalDoc::EComandoHost eComando) const
{
    const CTesalDoc* pDoc = DocumentoActivo();
    return pDoc && pDoc->GetComandosHost().testFlag(eComando);
}

void CVentanaPrincipal::DocumentoCambiado(CTesalDoc* pDoc)
{
    if (CVentanaFormulario* marco = VentanaActiva(); marco && marco->Documento() == pDoc)
        marco->ActualizarTitulo();
    MostrarArbol(pDoc);
    ActualizarComandos();
}

void CVentanaPrincipal::MostrarArbol(CTesalDoc* pDoc)
{
    if (!m_pArbol->isHidden()) {
        m_pArbol->Mostrar(pDoc);
        return;
    }
    // The form window in front keeps the width that shows its page whole
    // where the main window leaves room for both; a maximised one takes
    // whatever the tree leaves. The room is measured before the tree takes
    // it, and the windows are fitted to where the tree ends.
    const QMdiSubWindow* delante = m_pMdi->currentSubWindow();
    int nLibre = 0;
    if (delante && !delante->isMaximized())
        nLibre = m_pMdi->viewport()->width() - delante->geometry().right() - 1
                 - style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    {
        const QScopedValueRollback<bool> sinAjustar(m_bColocandoArbol, true);
        m_pArbol->Mostrar(pDoc);
        if (m_pArbol->isHidden())
            return;
        const int nMinimo = m_pArbol->AnchoMinimo();
        resizeDocks({m_pArbol}, {std::clamp(nLibre, nMinimo, std::max(nMinimo, m_pArbol->AnchoEnUnaLinea()))},
                    Qt::Horizontal);
        layout()->activate();
    }
    AjustarVentanas();
}

void CVentanaPrincipal::AjustarVentanas()
{
    // A window past the area's edge would put its buttons, and the page's
    // right side, behind the area's scroll bar. Until the area shows, its
    // size is none the user sees.
    if (!m_pMdi->isVisible())
        return;
    const QRect area = m_pMdi->viewport()->rect();
    for (QMdiSubWindow* subventana : m_pMdi->subWindowList()) {
        QRect marco = subventana->geometry();
        if (subventana->isMaximized() || subventana->isMinimized() || area.contains(marco))
            continue;
        marco.setSize(marco.size().boundedTo(area.size()));
        marco.moveTo(std::clamp(marco.left(), 0, area.width() - marco.width()),
                     std::clamp(marco.top(), 0, area.height() - marco.height()));
        subventana->setGeometry(marco);
    }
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

void CVentanaPrincipal::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1 && e->modifiers() == Qt::NoModifier) {
        if (CTesalView* pVista = VistaActiva()) {
            pVista->AyudaF1();
            e->accept();
            return;
        }
    }
    QMainWindow::keyPressEvent(e);
}

void CVentanaPrincipal::CambioVentanaActiva()
{
    CTesalDoc* pDoc = DocumentoActivo();
    if (CTesalApp* pApp = CTesalApp::Actual())
        pApp->m_pDocumentoActivo = pDoc;
    MostrarArbol(pDoc);
    SeguirListaErrores();
    ActualizarComandos();
}

void CVentanaPrincipal::MostrarHallazgos(const QList<CTesalDoc::stError>& aErrores, bool bAvisarSinErrores)
{
    CVentanaFormulario* marco = VentanaActiva();
    if (!marco)
        return;
    marco->SetHallazgos(aErrores);
    m_pVentanaLista = marco;
    m_bListaRetirada = aErrores.isEmpty();
    m_pErrores->NombrarDeclaracion(marco->Documento()->GetCodDeclar());
    if (aErrores.isEmpty() && !bAvisarSinErrores)
        m_pErrores->hide();
    else
        m_pErrores->MostrarErrores(aErrores);
}

void CVentanaPrincipal::SeguirListaErrores()
{
    CVentanaFormulario* marco = VentanaActiva();
    // The same window (the list itself, or a dialog, was active meanwhile):
    // the list keeps the row the user is on.
    if (marco && marco == m_pVentanaLista)
        return;
    m_pVentanaLista = marco;
    if (!m_pErrores->isVisible() && !m_bListaRetirada)
        return;
    if (!marco || marco->Hallazgos().isEmpty()) {
        m_pErrores->hide();
        m_bListaRetirada = true;
        return;
    }
    m_pErrores->NombrarDeclaracion(marco->Documento()->GetCodDeclar());
    m_pErrores->MostrarErrores(marco->Hallazgos());
    m_bListaRetirada = false;
}

void CVentanaPrincipal::ListarVentanas()
{
    qDeleteAll(m_aAccionesVentanas);
    m_aAccionesVentanas.clear();
    const QList<QMdiSubWindow*> subventanas = m_pMdi->subWindowList();
    if (subventanas.isEmpty())
        return;
    QMenu* pMenu = Menu(EMenu::Ventana);
    m_aAccionesVentanas << pMenu->addSeparator();
    for (qsizetype i = 0; i < subventanas.size(); ++i) {
        QMdiSubWindow* subventana = subventanas.at(i);
        const auto* marco = qobject_cast<CVentanaFormulario*>(subventana->widget());
        if (!marco)
            continue;
        // Two declarations of one form may stand on the same page: the code
        // tells them apart.
        const QString sTexto = QStringLiteral("%1 (%2)").arg(marco->windowTitle(), marco->Documento()->GetCodDeclar());
        QAction* accion = pMenu->addAction(
            QStringLiteral("&%1 ").arg(i + 1) + QString(sTexto).replace(u'&', QStringLiteral("&&")), this,
            [this, subventana = QPointer<QMdiSubWindow>(subventana)] {
                if (subventana)
                    PonerDelante(subventana);
            });
        accion->setCheckable(true);
        accion->setChecked(subventana == m_pMdi->currentSubWindow());
        m_aAccionesVentanas << accion;
    }
}

void CVentanaPrincipal::Cascada()
{
    m_pMdi->cascadeSubWindows();
}

void CVentanaPrincipal::Mosaico()
{
    m_pMdi->tileSubWindows();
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
    // Shown as the one in front is: maximised when it is.
    const QMdiSubWindow* delante = m_pMdi->currentSubWindow();
    const bool bMaximizada = delante && delante->isMaximized();
    auto* marco = new CVentanaFormulario(std::move(pDoc));
    QMdiSubWindow* subventana = m_pMdi->addSubWindow(marco);
    marco->Documento()->InicializarPaginas(marco);
    marco->ActualizarTitulo();
    if (bMaximizada)
        subventana->showMaximized();
    else
        subventana->show();
    PonerDelante(subventana);
    // The next form window goes one step further down the cascade.
    if (CTesalApp* pApp = CTesalApp::Actual())
        ++pApp->m_nCascada;
    CambioVentanaActiva();
    return marco;
}

void CVentanaPrincipal::PonerDelante(QMdiSubWindow* subventana)
{
    m_pMdi->setActiveSubWindow(subventana);
    // The main window gives the focus back where it last was whenever it
    // is active again (after a dialog, a message, the progress window): in
    // another form window, that one would come in front instead.
    const QWidget* foco = focusWidget();
    if (!foco || !subventana->isAncestorOf(foco)) {
        QWidget* interior = subventana->widget() ? subventana->widget()->focusWidget() : nullptr;
        (interior ? interior : subventana)->setFocus(Qt::OtherFocusReason);
    }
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

void CVentanaPrincipal::VistaPreliminar()
{
    if (CTesalView* pVista = VistaActiva())
        pVista->OnFilePrintPreview();
}

void CVentanaPrincipal::ElegirPdf()
{
    CTesalView* pVista = VistaActiva();
    if (!pVista)
        return;
    const QString sFichero = ElegirFicheroGuardar(this, TextoHost(IDS_IMPRIMIR_A_PDF),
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

void CVentanaPrincipal::ActualizarComandos()
{
    for (const auto& [accion, pDisponible] : std::as_const(m_aComandos))
        accion->setEnabled(!pDisponible || (this->*pDisponible)());
}

CTesalView* CVentanaPrincipal::VistaActiva() const
{
    const CTesalDoc* pDoc = DocumentoActivo();
    return pDoc ? dynamic_cast<CTesalView*>(pDoc->GetVistaActual()) : nullptr;
}

void CVentanaPrincipal::ExportarDeclaracion()
{
    m_pIntercambio->Exportar();
}

void CVentanaPrincipal::ImportarDeclaracion()
{
    m_pIntercambio->Importar();
}

void CVentanaPrincipal::ExportarRemesa()
{
    m_pIntercambio->Remesa();
}

void CVentanaPrincipal::CargarTablas()
{
    m_pIntercambio->Tablas();
}

void CVentanaPrincipal::ImportarDatosXml()
{
    m_pIntercambio->DatosXml();
}
