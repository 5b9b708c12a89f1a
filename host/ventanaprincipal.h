#pragma once

#include "foundation/cargadormodelos.h"

#include <QDate>
#include <QMainWindow>
#include <memory>

class CArbolSecciones;
class CComandosIntercambio;
class CErroresDlg;
class CTesalDoc;
class CTesalView;
class CVentanaFormulario;
class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

// Main window of the program: the form windows live in its MDI area. It
// offers a new declaration of each form of the session, opens the stored
// ones, saves, validates into its one error list, generates, prints, and
// shows the active declaration's section tree.
class CVentanaPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit CVentanaPrincipal(const QList<stModeloCargado>& aModelos = {}, QWidget* parent = nullptr);
    // The page commands stop following the form windows before these go.
    ~CVentanaPrincipal() override;

    QMdiArea* AreaMdi() const { return m_pMdi; }

    QMenu* MenuArchivo() const { return m_pMenuArchivo; }
    QMenu* MenuDeclaracion() const { return m_pMenuDeclaracion; }
    // Ends with the open form windows, numbered, the active one checked;
    // choosing one brings it forward.
    QMenu* MenuVentana() const { return m_pMenuVentana; }
    QMenu* MenuAyuda() const { return m_pMenuAyuda; }

    // Shows the document's pages in a new form window, which then owns it.
    CVentanaFormulario* AbrirDocumento(std::unique_ptr<CTesalDoc> pDoc);

    // "Nuevo": one entry per form, also on the tool bar of the forms, each
    // under the form's number.
    QAction* AccionNuevo(int nModelo) const { return m_aAccionesNuevo.value(nModelo); }
    QToolBar* BarraModelos() const { return m_pBarraModelos; }
    // A new declaration of that form in a new window, dated today unless
    // told; null when the form could not start one.
    CVentanaFormulario* NuevaDeclaracion(const stModeloCargado& modelo, const QDate& fecha = QDate::currentDate());

    // "Abrir...", "Guardar", "Validar", "Generar autoliquidación".
    QAction* AccionAbrir() const { return m_pAccionAbrir; }
    QAction* AccionGuardar() const { return m_pAccionGuardar; }
    QAction* AccionValidar() const { return m_pAccionValidar; }
    QAction* AccionGenerar() const { return m_pAccionGenerar; }
    // "Añadir anexo 430": for a form-620 declaration still of two pages, in
    // edit mode.
    QAction* AccionAnexo430() const { return m_pAccionAnexo430; }
    // The declaration and table exchange commands of the Archivo and
    // Declaración menus.
    CComandosIntercambio* Intercambio() const { return m_pIntercambio; }
    // Opens the stored declaration of that code and model key in a window,
    // read-only once generated, with its participants' boxes read anew;
    // brings its window forward when it is open already. Null when it could
    // not be opened.
    CVentanaFormulario* AbrirDeclaracion(const QString& sCodigo, const QString& sModelo, const QString& sEstado);

    // The window of the active declaration; null when there is none.
    CVentanaFormulario* VentanaActiva() const;
    CErroresDlg* ListaErrores() const { return m_pErrores; }
    CArbolSecciones* ArbolSecciones() const { return m_pArbol; }
    // The document of the active form window; null when there is none.
    CTesalDoc* DocumentoActivo() const;

    // The page commands of the Ventana menu and the tool bar: first,
    // previous, next, last (Ctrl+Inicio, Ctrl+Re Pág, Ctrl+Av Pág, Ctrl+Fin,
    // which the page's boxes leave to them).
    QAction* AccionPagina(int nIndice) const { return m_aAccionesPagina.value(nIndice); }
    QToolBar* BarraPaginas() const { return m_pBarraPaginas; }
    // The print commands of the Archivo menu: print, print preview, print to
    // PDF. Printing goes through the system's print dialog; with no printer
    // installed it offers the PDF file instead.
    QAction* AccionImpresion(int nIndice) const { return m_aAccionesImpresion.value(nIndice); }
    // Prints the active form window's declaration into that PDF file and
    // says where in the status bar; false when nothing was printed.
    bool ImprimirAPdf(const QString& sFichero);

    // Shown in the status bar whenever it has nothing else to say.
    static inline const QString kPreparado = QStringLiteral("Preparado");

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;
    // Each form window is asked in turn; one that stays keeps the program.
    void closeEvent(QCloseEvent* e) override;

private:
    void CrearMenus();
    void CrearMenuNuevo();
    void CrearMenuDeclaracion();
    // A declaration of one of the session's forms, in a new window: it
    // knows the library of its form and prints as the form's official copies.
    CVentanaFormulario* AbrirDeclaracionDeModelo(std::unique_ptr<CTesalDoc> pDoc, const CModuloModelo& modulo);
    void Abrir();
    void Guardar();
    void Validar();
    void Generar();
    void Imprimir();
    // Asks for the PDF file's name, then ImprimirAPdf.
    void ElegirPdf();
    // The annex page with the declaration's participants in it.
    void AnadirAnexo430();
    void CambioVentanaActiva();
    // The Ventana menu's entries of the open windows, made anew as it opens.
    void ListarVentanas();
    void AcercaDe();
    void ActualizarComandosPagina();
    // The current page view of the active form window; null when there is none.
    CTesalView* VistaActiva() const;

    QMdiArea* m_pMdi;
    QList<stModeloCargado> m_aModelos;
    CErroresDlg* m_pErrores;
    CArbolSecciones* m_pArbol;
    QMenu* m_pMenuArchivo = nullptr;
    QMenu* m_pMenuDeclaracion = nullptr;
    QToolBar* m_pBarraModelos = nullptr;
    QList<QAction*> m_aAccionesNuevo;
    QAction* m_pAccionAbrir = nullptr;
    QAction* m_pAccionGuardar = nullptr;
    QAction* m_pAccionValidar = nullptr;
    QAction* m_pAccionGenerar = nullptr;
    QAction* m_pAccionAnexo430 = nullptr;
    CComandosIntercambio* m_pIntercambio = nullptr;
    QMenu* m_pMenuVentana = nullptr;
    QMenu* m_pMenuAyuda = nullptr;
    QToolBar* m_pBarraPaginas = nullptr;
    QList<QAction*> m_aAccionesPagina;
    QList<QAction*> m_aAccionesImpresion;
    QList<QAction*> m_aAccionesVentanas;
};
