#pragma once

#include <QMainWindow>
#include <memory>

class CTesalDoc;
class CTesalView;
class CVentanaFormulario;
class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

// Main window of the program: the form windows live in its MDI area.
class CVentanaPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit CVentanaPrincipal(QWidget* parent = nullptr);
    // The page commands stop following the form windows before these go.
    ~CVentanaPrincipal() override;

    QMdiArea* AreaMdi() const { return m_pMdi; }

    QMenu* MenuArchivo() const { return m_pMenuArchivo; }
    QMenu* MenuVentana() const { return m_pMenuVentana; }
    QMenu* MenuAyuda() const { return m_pMenuAyuda; }

    // Shows the document's pages in a new form window, which then owns it.
    CVentanaFormulario* AbrirDocumento(std::unique_ptr<CTesalDoc> pDoc);
    // The document of the active form window; null when there is none.
    CTesalDoc* DocumentoActivo() const;

    // The page commands of the Ventana menu and the tool bar: first,
    // previous, next, last (Ctrl+Inicio, Ctrl+Re Pág, Ctrl+Av Pág, Ctrl+Fin,
    // which the page's boxes leave to them).
    QAction* AccionPagina(int nIndice) const { return m_aAccionesPagina.value(nIndice); }
    QToolBar* BarraPaginas() const { return m_pBarraPaginas; }
    // The print commands of the Archivo menu: print, print preview, print to PDF.
    QAction* AccionImpresion(int nIndice) const { return m_aAccionesImpresion.value(nIndice); }
    // Prints the active form window's declaration into that PDF file and
    // says where in the status bar; false when nothing was printed.
    bool ImprimirAPdf(const QString& sFichero);

    // Shown in the status bar whenever it has nothing else to say.
    static inline const QString kPreparado = QStringLiteral("Preparado");

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void CrearMenus();
    void AcercaDe();
    void ActualizarComandosPagina();
    // The current page view of the active form window; null when there is none.
    CTesalView* VistaActiva() const;

    QMdiArea* m_pMdi;
    QMenu* m_pMenuArchivo = nullptr;
    QMenu* m_pMenuVentana = nullptr;
    QMenu* m_pMenuAyuda = nullptr;
    QToolBar* m_pBarraPaginas = nullptr;
    QList<QAction*> m_aAccionesPagina;
    QList<QAction*> m_aAccionesImpresion;
};
