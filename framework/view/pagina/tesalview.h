#pragma once

#include "document/ventanapagina.h"
#include "document/vistapagina.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QScrollArea>
#include <QString>

class CStaticTransBold;
class CTesalDoc;
class QPainter;

// Size of a form page, in the page units the layouts are written in (one
// unit is one screen pixel).
inline constexpr int kAnchoPagina = 770;
inline constexpr int kAltoPagina = 1125;

// One control of a page, as the page declares it. The declaration is the
// one place a page's layout lives: the view creates the controls from it and
// draws the printed form (frames, box numbers, captions) from it, for the
// screen and for the printer alike.
struct stControlPagina
{
    enum Tipo {
        Static,        // CStaticTrans: printed text, a caption of its own
        StaticBold,    // CStaticTransBold: page titles, data-protection legend
        Edit,          // CEditTrans
        EditNumero,    // CEditNumber
        EditDecimal,   // CEditDecNumber
        Fecha,         // CScrollDateTime
        FechaOpcional, // CDateTimeOptCtrl
        Casilla,       // CScrollButton, check box
        Opcion,        // CScrollButton, radio button
    };

    int nId = 0;       // control number
    int nCasilla = 0;  // box number printed at the box; 0 for none
    Tipo tipo = Static;
    QRect rect;        // in page units
    QString sRotulo;   // caption printed over the box; a static's text
};

// The base of every form page: a scroll area whose widget is the page, with
// the printed form as its background and the page's controls placed on it.
// A plug-in derives one class per page type, passes its declaration to the
// constructor, and overrides the virtual slots to bind its controls to the
// document's boxes. The document drives it through IVistaPagina (in this
// order when it shows the page: InicializarTooltips, InicializarControles,
// InicializarControlesImpresora, InicializarControlesAyuda,
// InicializarControlesValidacion, CargarDatos, then ModoEdicion or
// ModoSoloLectura) and switches its window through IVentanaPagina.
class CTesalView : public QScrollArea, public IVistaPagina, public IVentanaPagina
{
    Q_OBJECT
public:
    CTesalView(CTesalDoc* pDocumento, const QList<stControlPagina>& controles);
    ~CTesalView() override;

    CTesalDoc* GetDocument() const { return m_pDocument; }
    const QList<stControlPagina>& Declaracion() const { return m_aDeclaracion; }

    // The control declared with that number; null when there is none.
    QWidget* Control(int nId) const { return m_mapControles.value(nId); }
    template <class T>
    T* Control(int nId) const
    {
        return qobject_cast<T*>(Control(nId));
    }
    // The page widget: the controls' parent.
    QWidget* Hoja() const { return widget(); }

    // ---- Virtual slots (IVistaPagina and the page's own) --------------------

    // Nothing: pages disable or enable their editable controls.
    void ModoSoloLectura() override {}
    void ModoEdicion() override {}
    // Bind the view to its document; true.
    bool InicializarTooltips() override;
    bool InicializarControles() override;
    // True only when the view is bound and active: pages store their
    // controls only then.
    bool SalvarDatos() override;
    // Binds the view, makes it active; true. Pages then load their controls.
    bool CargarDatos() override;
    // Empty the print list, the help map and the validation map; true.
    bool InicializarControlesImpresora() override;
    bool InicializarControlesAyuda() override;
    bool InicializarControlesValidacion() override;
    // Prints the page picture scaled to the device.
    void Imprimir(QPainter* pDC, CInfoImpresion* pInfo, bool bBorrador, Ejemplar ejemplar) override;
    virtual bool ModeloActivo() const;
    // Focuses the control the validation map gives for the box.
    bool PosicionarEnCasilla(int nCasilla) override;
    // The printed form: paper, box frames, box numbers and captions. Pages
    // that draw more call the base first.
    virtual void DibujarFondo(QPainter& pintor) const;

    // ---- Window ------------------------------------------------------------

    bool CrearVentana(QWidget* pMarco, int nId) override;
    bool TieneVentana() const override;
    void MostrarEnMarco(bool bMostrar) override;
    void ComprobarFoco() override;
    QSize TamanoTotal() const override;
    QSize AreaCliente() const override;
    void ColocarMarco(const QRect& rect) override;
    void TituloMarco(const QString& sTitulo) override;
    void RepintarMarco() override;
    bool PulsarControl(long nIdControl) override;

    // ---- Titles and the data-protection legend ------------------------------

    // False when either static is missing; otherwise fonts "PDF_Titulo_1"
    // and "PDF_Titulo_2" and the host's two page titles.
    bool Cargar_Titulos_Vistas(CStaticTransBold* pTitulo1, CStaticTransBold* pTitulo2);
    bool Cargar_Titulos_LOPD_Vistas(CStaticTransBold* pTitulo1, CStaticTransBold* pTitulo2,
                                    CStaticTransBold* pAviso);
    // The legend in that static, with the font of the key ("LPD_TEXTO" when
    // empty); false when the static is missing.
    bool Cargar_Titulos_LOPD(CStaticTransBold* pAviso, const QString& sClaveFuente = QString());

    // The document the view is bound to; null until the first CargarDatos,
    // InicializarControles or InicializarTooltips.
    CTesalDoc* m_pDocumento = nullptr;
    // Control number of the static showing the data-protection legend; -1 none.
    int m_nIdTextoLOPD = -1;

protected:
    static void HabilitarControl(QWidget* pControl);
    static void InhabilitarControl(QWidget* pControl);

    QString m_strTitulo1;
    QString m_strTitulo2;
    QString m_strTextoLOPD;
    // Controls to print, in registration order; box number to control number
    // for context help and for showing a box in error.
    QList<QWidget*> m_aControlesImpresion;
    QMap<int, int> m_mapAyuda;
    QMap<int, int> m_mapValidacion;

private:
    void Vincular();
    QWidget* CrearControl(const stControlPagina& control);
    // The window that holds the frame: its MDI subwindow, or the frame itself.
    QWidget* VentanaMarco() const;

    CTesalDoc* m_pDocument;
    QList<stControlPagina> m_aDeclaracion;
    QMap<int, QWidget*> m_mapControles;
    QWidget* m_pMarco = nullptr;
    bool m_bActivo = false;
};
