#pragma once

#include <QMainWindow>
#include <memory>

class CTesalDoc;
class CTesalView;
class CVentanaFormulario;
class QAction;
class QMdiArea;
class QMenu;

// Main window of the program: the form windows live in its MDI area.
class CVentanaPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    explicit CVentanaPrincipal(QWidget* parent = nullptr);

    QMdiArea* AreaMdi() const { return m_pMdi; }

    QMenu* MenuArchivo() const { return m_pMenuArchivo; }
    QMenu* MenuVentana() const { return m_pMenuVentana; }
    QMenu* MenuAyuda() const { return m_pMenuAyuda; }

    // Shows the document's pages in a new form window, which then owns it.
    CVentanaFormulario* AbrirDocumento(std::unique_ptr<CTesalDoc> pDoc);
    // The document of the active form window; null when there is none.
    CTesalDoc* DocumentoActivo() const;

    // The page commands of the Ventana menu: first, previous, next, last.
    QAction* AccionPagina(int nIndice) const { return m_aAccionesPagina.value(nIndice); }
    // The print commands of the Archivo menu: print, print preview, print to PDF.
    QAction* AccionImpresion(int nIndice) const { return m_aAccionesImpresion.value(nIndice); }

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
    QList<QAction*> m_aAccionesPagina;
    QList<QAction*> m_aAccionesImpresion;
};
