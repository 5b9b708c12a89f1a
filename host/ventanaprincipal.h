#pragma once

#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

#include <QDate>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QPointer>
#include <QStyle>
#include <functional>
#include <memory>

class CArbolSecciones;
class CComandosIntercambio;
class CErroresDlg;
class CTesalView;
class CVentanaFormulario;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// Main window of the program: the form windows live in its MDI area. It
// offers a new declaration of each form of the session, opens the stored
// ones, saves, validates into its one error list, generates, prints, adds
// and removes annex pages, opens the dialogs no form opens (the gambling-tax
// dialogs, the Internet connection, the declaration's succession, household
// goods, reductions, rustic properties and documents), offers the census
// look-up in every participants window, and shows the active declaration's
// section tree. Long operations run inside the progress window.
class CVentanaPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    // The menus, in the order of the menu bar.
    enum class EMenu { Archivo, Declaracion, Juego, Internet, Ventana, Ayuda };

    explicit CVentanaPrincipal(const QList<stModeloCargado>& aModelos = {}, QWidget* parent = nullptr);
    // The page commands stop following the form windows before these go.
    ~CVentanaPrincipal() override;

    QMdiArea* AreaMdi() const { return m_pMdi; }
    // The Ventana menu ends with the open form windows, numbered, the active
    // one checked; choosing one brings it forward.
    QMenu* Menu(EMenu menu) const { return m_aMenus.value(int(menu)); }
    // The command of that name (the names of the table in CrearMenus), null
    // when there is none. Each is enabled only when it can act.
    QAction* Accion(const QString& sNombre) const;

    // Shows the document's pages in a new form window, which then owns it.
    CVentanaFormulario* AbrirDocumento(std::unique_ptr<CTesalDoc> pDoc);

    // "Nuevo": one entry per form, also on the tool bar of the forms, each
    // under the form's number.
    QAction* AccionNuevo(int nModelo) const { return m_aAccionesNuevo.value(nModelo); }
    QToolBar* BarraModelos() const { return m_pBarraModelos; }
    // A new declaration of that form in a new window, dated today unless
    // told; null when the form could not start one, or when the date is past
    // the program's period of validity (the user is offered the update).
    CVentanaFormulario* NuevaDeclaracion(const stModeloCargado& modelo, const QDate& fecha = QDate::currentDate());

    // The declaration and table exchange commands of the Archivo and
    // Declaración menus.
    CComandosIntercambio* Intercambio() const { return m_pIntercambio; }
    // Opens the stored declaration of that code and model key in a window,
    // read-only once generated, with its participants' boxes read anew;
    // brings its window forward when it is open already. Null when it could
    // not be opened.
    CVentanaFormulario* AbrirDeclaracion(const QString& sCodigo, const QString& sModelo, const QString& sEstado);
    // Opens a copy of the stored declaration of that code and model key in a
    // new window: a new draft under a new temporary code, holding its values
    // and a copy of every row it holds (CCopiaDeclaracion), stored once saved
    // (closed unsaved, none of it stays). Null, nothing copied and the user
    // told once why, when it could not be made: a declaration that cannot be
    // read whole is not copied at all.
    CVentanaFormulario* AbrirCopiaDeclaracion(const QString& sCodigo, const QString& sModelo);

    // The window of the active declaration; null when there is none.
    CVentanaFormulario* VentanaActiva() const;
    CErroresDlg* ListaErrores() const { return m_pErrores; }
    CArbolSecciones* ArbolSecciones() const { return m_pArbol; }
    // The document of the active form window; null when there is none.
    CTesalDoc* DocumentoActivo() const;

    // The page commands' tool bar.
    QToolBar* BarraPaginas() const { return m_pBarraPaginas; }
    // Prints the active form window's declaration into that PDF file and
    // says where in the status bar; false when nothing was printed.
    bool ImprimirAPdf(const QString& sFichero);

    // Shown in the status bar whenever it has nothing else to say.
    static inline const QString kPreparado = QStringLiteral("Preparado");
    // How long an operation runs before the progress window shows.
    static constexpr int kEsperaProgresoMs = 500;

protected:
    // Lets the page commands' keys through from inside a box, gives every
    // participants window that opens its census look-up, and keeps the form
    // windows inside the area as it changes size.
    bool eventFilter(QObject* objeto, QEvent* e) override;
    // Each form window is asked in turn; one that stays keeps the program.
    void closeEvent(QCloseEvent* e) override;
    // F1 that no box took (on a read-only page none has the focus) is for
    // the page in front.
    void keyPressEvent(QKeyEvent* e) override;

private:
    // One command of the menus: its menu; its name (the action's object
    // name, empty for a separator); its text; what it does; when it is
    // enabled (null: always); for a long operation, the text of the progress
    // window it runs in; its key; and for the page commands the picture it
    // shows on their tool bar and the step of the active document it takes.
    struct stComando
    {
        EMenu menu;
        const char* szNombre;
        const char* szTexto = "";
        void (CVentanaPrincipal::*pAccion)() = nullptr;
        bool (CVentanaPrincipal::*pDisponible)() const = nullptr;
        const char* szProgreso = nullptr;
        QKeySequence tecla = {};
        QStyle::StandardPixmap icono = QStyle::SP_CustomBase;
        bool (CTesalDoc::*pPaso)() = nullptr;
    };

    void CrearMenus();
    void CrearMenuNuevo(QMenu* pMenu);
    void CrearAccion(const stComando& comando);
    // A declaration of one of the session's forms, in a new window: it
    // knows the library of its form and prints as the form's official copies.
    CVentanaFormulario* AbrirDeclaracionDeModelo(std::unique_ptr<CTesalDoc> pDoc, const CModuloModelo& modulo);
    // The session's form of that model key; null when it has none.
    const stModeloCargado* ModeloDeClave(const QString& sModelo) const;
    void CambioVentanaActiva();
    // Makes that form window the active one, in front, and the one the
    // focus comes back to.
    void PonerDelante(QMdiSubWindow* subventana);
    // The Ventana menu's entries of the open windows, made anew as it opens.
    void ListarVentanas();
    void ActualizarComandos();
    // The current page view of the active form window; null when there is none.
    CTesalView* VistaActiva() const;
    // After the document's pages or rows changed: its window, title, section
    // tree and commands follow.
    void DocumentoCambiado(CTesalDoc* pDoc);
    // The section tree of that document; shown anew, as wide as the room
    // the form window in front leaves it.
    void MostrarArbol(CTesalDoc* pDoc);
    // Brings every form window that is neither maximised nor minimised
    // inside the area, narrower where it is wider.
    void AjustarVentanas();

    // ---- The error list follows the active declaration ----
    // The active declaration's findings of its validation or generation,
    // kept for its window and shown in the list under its code; with none
    // the list goes, after saying so when `bAvisarSinErrores`.
    void MostrarHallazgos(const QList<CTesalDoc::stError>& aErrores, bool bAvisarSinErrores);
    // After another window became the active one: the list shows that
    // declaration's last findings or goes. A list the user closed stays so.
    void SeguirListaErrores();

    // ---- Commands (the declaration dialogs, gambling and Internet ones in
    // comandosdialogos.cpp) ----
    void Abrir();
    void Guardar();
    void Imprimir();
    void VistaPreliminar();
    // Asks for the PDF file's name, then ImprimirAPdf.
    void ElegirPdf();
    void Validar();
    void Generar();
    void AnadirAnexo();
    void QuitarAnexo();
    void CaracteristicasSucesion();
    void AjuarDomestico();
    void Reducciones();
    void BienesRusticos();
    // A goods window of `doc` that `ventana` gives; then, in edition, the
    // annexes built from the goods follow them. After a database error in
    // the window the page keeps what it shows: loaded again from reads that
    // fail, it would lose its figures.
    void TrasVentanaDeBienes(CTesalDoc& doc, const std::function<void()>& ventana);
    void DocumentosFicheros();
    // The exchange commands, through m_pIntercambio.
    void ExportarDeclaracion();
    void ImportarDeclaracion();
    void ExportarRemesa();
    void CargarTablas();
    void ImportarDatosXml();
    void Maquinas();
    void Establecimientos();
    void Pliegos();
    void Tombolas();
    void ConfiguracionInternet();
    void Cascada();
    void Mosaico();
    void AcercaDe();

    // ---- When each command can act ----
    bool HayModelos() const { return !m_aModelos.isEmpty(); }
    bool HayDocumento() const { return DocumentoActivo() != nullptr; }
    bool EnEdicion() const;
    bool HayBaseDatos() const;
    bool PuedeImportar() const { return HayModelos() && HayBaseDatos(); }
    bool PuedeAnadirAnexo() const;
    bool PuedeQuitarAnexo() const;
    // The active declaration's form offers that command.
    bool ConComando(CTesalDoc::EComandoHost eComando) const;
    bool ConSucesion() const { return ConComando(CTesalDoc::CMD_CARACTERISTICAS_SUCESION); }
    bool ConAjuar() const { return ConComando(CTesalDoc::CMD_AJUAR_DOMESTICO); }
    bool ConReducciones() const { return ConComando(CTesalDoc::CMD_REDUCCIONES); }
    bool ConBienesRusticos() const { return ConComando(CTesalDoc::CMD_BIENES_RUSTICOS); }

    QMdiArea* m_pMdi;
    QList<stModeloCargado> m_aModelos;
    CErroresDlg* m_pErrores;
    // The window whose findings the list holds, and whether the program
    // (not the user) put the list away.
    QPointer<CVentanaFormulario> m_pVentanaLista;
    bool m_bListaRetirada = true;
    CArbolSecciones* m_pArbol;
    // While the tree takes its width the area passes through other sizes:
    // the windows are fitted once it has it.
    bool m_bColocandoArbol = false;
    QList<QMenu*> m_aMenus;
    QToolBar* m_pBarraModelos = nullptr;
    QList<QAction*> m_aAccionesNuevo;
    CComandosIntercambio* m_pIntercambio = nullptr;
    QToolBar* m_pBarraPaginas = nullptr;
    // The commands with their conditions, in table order.
    QList<std::pair<QAction*, bool (CVentanaPrincipal::*)() const>> m_aComandos;
    QList<QAction*> m_aAccionesVentanas;

    // What the gambling dialogs and the succession dialog were left with,
    // given back when they open again: the sheets, the raffle, and each
    // declaration's will and succession case.
    QString m_sPliegos;
    struct stTombola
    {
        QString sImporte, sDias, sPoblacion, sTipo, sEuroDia;
    } m_tombola;
    QHash<QString, std::pair<bool, QString>> m_aSucesiones;
};
