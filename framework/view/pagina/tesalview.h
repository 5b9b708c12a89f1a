#pragma once

#include "document/tesaldoc.h"
#include "document/ventanapagina.h"
#include "document/vistapagina.h"
#include "view/barcodes/codigosbarras.h"

#include <QFont>
#include <QList>
#include <functional>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QDate>
#include <QRect>
#include <QScrollArea>
#include <QString>
#include <span>

class CDateTimeOptCtrl;
class CDynDropList;
class CEditDecNumber;
class CEditGrid;
class CEditTrans;
class CScrollButton;
class CStaticTransBold;
class CTesalDoc;
class QComboBox;
class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QPainter;
class QPrinter;
class QTableWidget;

// Size of a form page, in the page units the layouts are written in (one
// unit is one screen pixel).
inline constexpr int kAnchoPagina = 770;
inline constexpr int kAltoPagina = 1125;

// One control of a page, as the page declares it. The declaration is the
// one place a page's layout lives: the view creates the controls from it and
// draws the printed form (view/pagina/fondopagina.h: block frames and titles,
// box frames, numbers and captions) from it, for the screen and for the
// printer alike.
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
        BotonImagen,   // CScrollBitmapButton: the page gives it its pictures
        FechaOculta,   // CDateTimeFixFormatCtrl kept hidden: a date box the
                       // page computes with but neither shows nor prints
        Bloque,        // no control: a block of the printed form, framed at
                       // `rect` and titled `sRotulo` above its frame
    };

    int nId = 0;       // control number
    int nCasilla = 0;  // box number printed at the box; 0 for none
    Tipo tipo = Static;
    QRect rect;        // in page units
    QString sRotulo;   // caption printed with the box; a static's text; a
                       // block's title
    bool bImprimir = true; // false: left out of the printed sheet
    bool bOculto = false;  // created hidden, and no box of the printed form
};

// One row of a page's table of the most characters its edits take.
struct stLimiteEdit
{
    int nId;     // control number
    int nLimite; // characters
};

// A rectangle of a page's dialog template, given in dialog units, in page
// units: the templates were drawn at 2/3 of the page's width unit and 8/13
// of its height unit.
constexpr QRect RectPlantilla(int x, int y, int cx, int cy)
{
    return QRect(x * 3 / 2, y * 13 / 8, cx * 3 / 2, cy * 13 / 8);
}

// Set true on an edit that shows its text right-aligned by its own style
// alone: the print writes it from the left edge of its box, as any edit
// that is not right-aligned for printing.
inline constexpr char kImprimirIzquierda[] = "imprimirIzquierda";

// The base of every form page: a scroll area whose widget is the page, with
// the printed form as its background and the page's controls placed on it.
// A plug-in derives one class per page type, passes its declaration to the
// constructor, and overrides the virtual slots to bind its controls to the
// document's boxes. The document drives it through IVistaPagina (in this
// order when it shows the page: InicializarTooltips, InicializarControles,
// InicializarControlesImpresora, InicializarControlesAyuda,
// InicializarControlesValidacion, CargarDatos, then ModoEdicion or
// ModoSoloLectura) and switches its window through IVentanaPagina.
class CTesalView : public QScrollArea, public IVistaPagina, public IVentanaPagina, public IVistaCodigosBarras
{
    Q_OBJECT
public:
    CTesalView(CTesalDoc* pDocumento, const QList<stControlPagina>& controles);
    ~CTesalView() override;

    CTesalDoc* GetDocument() const { return m_pDocument; }
    const QList<stControlPagina>& Declaracion() const { return m_aDeclaracion; }
    // The face and size the page's controls write in, whatever the
    // desktop's: the "MS Sans Serif" 8 of the form templates, which their
    // boxes were drawn for.
    static QFont FuentePagina();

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

    // Closes the page's drop lists, which a read-only page no longer
    // offers; pages then disable their editable controls.
    void ModoSoloLectura() override;
    // Nothing: pages enable their editable controls.
    void ModoEdicion() override {}
    // Bind the view to its document; true.
    bool InicializarTooltips() override;
    bool InicializarControles() override;
    // True only when the view is bound and active and the declaration is
    // editable: pages store their controls only then, so that a read-only
    // declaration keeps, prints and validates what is stored.
    bool SalvarDatos() override;
    // Binds the view, makes it active; true. Pages then load their controls.
    bool CargarDatos() override;
    // Fills the print list with every declared control, in declaration
    // order, but those declared not to print or hidden, picture buttons and
    // hidden dates; true. Pages that print more register it after calling
    // the base.
    bool InicializarControlesImpresora() override;
    // Empty the help map and the validation map; true.
    bool InicializarControlesAyuda() override;
    bool InicializarControlesValidacion() override;
    // Prints the page picture scaled to the device.
    void Imprimir(QPainter* pDC, CInfoImpresion* pInfo, bool bBorrador, Ejemplar ejemplar) override;
    virtual bool ModeloActivo() const;
    // Shows the control the validation map gives for the box: the page
    // scrolls to it and it takes the focus; one that takes none (read-only)
    // is framed until the next click on the page.
    bool PosicionarEnCasilla(int nCasilla) override;
    // That frame; null while none shows.
    QWidget* MarcaCasilla() const;
    // The limit LimitarCasilla gave the box's edit; 0 for none.
    int LimiteCasilla(int nCasilla) const override;
    // The digits of the box's number edit (CEditDecNumber::m_nMaxDigitos,
    // at m_nDecimales; of two edits, the fewer); none for a full-precision
    // one, which keeps what it is given.
    stCifras CifrasCasilla(int nCasilla) const override;
    // No more than `nLimite` characters can be entered into the edit of that
    // number (LimitarEntrada): a longer value its box holds is shown and
    // saved whole. The limit is its declared box's too, which values from
    // files must keep to (CTesalDoc::LimiteCasilla). Each page gives its
    // edits their limits through this, from one table of its own.
    void LimitarCasilla(int nId, int nLimite);
    void LimitarCasillas(std::span<const stLimiteEdit> aLimites);
    // The printed form of the declaration (DibujarFormaImpresa). Pages that
    // draw more call the base first.
    virtual void DibujarFondo(QPainter& pintor) const;

    // ---- Window ------------------------------------------------------------

    bool CrearVentana(QWidget* pMarco, int nId) override;
    bool TieneVentana() const override;
    void MostrarEnMarco(bool bMostrar) override;
    void ComprobarFoco() override;
    QSize TamanoTotal() const override;
    QSize AreaCliente() const override;
    // The frame's window at `rect`, widened by its borders and the view's
    // scroll bar as far as the area allows.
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
    // Box number to the most characters its edit takes.
    QHash<int, int> m_mapLimites;
    QWidget* m_pMarco = nullptr;
    bool m_bActivo = false;

    // ---- Box binding, checks, print list, help and page drop lists ----------
    // (vinculacion.cpp, ayudavista.cpp, listaspagina.cpp). Box operations work
    // on the document's current page.

public:
    // Most controls a page registers for printing.
    static constexpr int kMaxControlesImpresion = 300;
    // Id of the page's drop lists.
    static constexpr int kIdDropList = 44444;

    // The value rewritten as an amount with two decimals, when some window
    // has the focus and the value is not empty, nor a long one the edit was
    // given (CEditDecNumber::ValorDadoLargo).
    void CambioFocoNumerico(CEditDecNumber& edit, QString& sValor);
    // Accepts an empty text or one of exactly `nLongitud` characters;
    // otherwise warns (error "0000000001") and keeps the user on the page.
    virtual bool ComprobarLongitud(QLineEdit& edit, int nLongitud);
    // Reloads the document's municipalities for the province code in the box.
    virtual void ActualizarMunicipios(int nCasilla);
    virtual bool ActualizarMunicipios(QComboBox& provincia, QComboBox& municipio);
    // Focuses the grid row of box n (box `nPrimera` is row 0).
    bool PosicionarEnGrid(int n, CEditGrid& grid, int nPrimera);

    // The help file and topic of box `nCasilla` of a page type, and of a
    // block of a page, relative to the program folder.
    static QString FicheroAyuda(const QString& sModelo);
    static QString TemaAyuda(const QString& sModelo, const QString& sTipoPagina, int nCasilla);
    static QString TemaAyudaBloque(const QString& sModelo, const QString& sPagina, const QString& sBloque);
    // F1 on the control with that id: opens the help of the box mapped to it;
    // false when no box is mapped to it or the help could not be opened.
    bool OnHelpInfo(int nIdControl);
    // The form's help file itself, as F1 gives it where no box's topic
    // applies; false, after saying the file is not available, when it could
    // not be opened.
    bool AbrirAyudaModelo();
    // The help of a block of a page, from the folder of parameter MPathAyuda.
    static void AbrirAyudaBloque(const QString& sModelo, const QString& sPagina, const QString& sBloque);
    // What F1 gives on the page: the help of the control with the focus, or
    // of the read-only box clicked since the focus last moved; a control no
    // box is mapped to, or none, gets the form's help file. The host calls
    // it for an F1 that no box took, as on a read-only page, where no box
    // has the focus.
    void AyudaF1();

    // Territorial code into the five service edits (blanks after a short one).
    void ActualizarCodTerr(const QString& sCodigo);
    void ActualizarCodTerr(QLineEdit& c1, QLineEdit& c2, QLineEdit& c3, QLineEdit& c4, QLineEdit& c5,
                           const QString& sCodigo);
    // Opens the territorial-service names on `lista`; choosing another
    // service writes its code into c1 to c5. With no office loaded nothing
    // drops open: a click on `lista` says that the offices are not loaded
    // and how to load them.
    void ActivarServTerr(QLineEdit& lista, QLineEdit& c1, QLineEdit& c2, QLineEdit& c3, QLineEdit& c4,
                         QLineEdit& c5);
    // The drop list open on the page and the one before it; null when none.
    CDynDropList* DropListAbierta() const;
    CDynDropList* DropListPrevia() const;

protected:
    // Exchanges the page's members with its controls, for pages that keep
    // box values in members: into the members when `bGuardar`. The base has
    // no members and does nothing.
    virtual void ActualizarDatos(bool bGuardar);

    // Box into control. The coded forms take the codes and names lists.
    bool CargarControlCasilla(QString& sMiembro, int nCasilla);
    bool CargarControlCasilla(QString& sMiembro, int nCasilla, const QStringList& aCodigos,
                              const QStringList& aNombres);
    bool CargarControlCasilla(QComboBox& combo, int nCasilla);
    bool CargarControlCasilla(QComboBox& combo, int nCasilla, const QStringList& aCodigos,
                              const QStringList& aNombres);
    // A date box: its date; today for a box that holds none a picker can
    // show (empty, or an impossible date such as 29/02/2023), which then
    // keeps its text (FechaSinElegir) until the user gives it a date. Only
    // the empty boxes of a new declaration take the date shown. True for an
    // empty box.
    bool CargarControlCasilla(QDateTime& fecha, int nCasilla);
    // The same into an optional picker, which shows no date for such a box.
    bool CargarControlCasilla(CDateTimeOptCtrl& control, QDateTime& fecha, int nCasilla);
    bool CargarControlCasilla(int& nMarca, int nCasilla);
    bool CargarControlCasilla(CScrollButton& casilla, int nCasilla);
    bool CargarControlCasilla(CEditTrans& edit, int nCasilla);
    bool CargarControlCasilla(CEditTrans& edit, int nCasilla, const QStringList& aCodigos,
                              const QStringList& aNombres);
    // A stored code whose list is empty, as a list that could not be read
    // leaves it: its control keeps the name it shows, and its save keeps the
    // code, which would otherwise be taken for emptied.
    static bool SinListaQueLoNombre(const QString& sCodigo, const QStringList& aCodigos);
    // A territorial-service code box into five edits; an empty box shows the
    // code of the municipality in `nCasillaMunicipio`.
    bool CargarControlCasilla(QLineEdit& c1, QLineEdit& c2, QLineEdit& c3, QLineEdit& c4, QLineEdit& c5,
                              int nCasilla, int nCasillaMunicipio);
    bool CargarControlCasillaFecha(QString& sMiembro, int nCasilla);

    // Control into box. The coded forms store the code of the name shown,
    // in the list's spelling, and leave the box as it is while the name
    // shown is the one its code loaded as. What an empty box shows of its
    // own, an unticked check or today's date, is stored without marking the
    // declaration modified.
    void SalvarControlCasilla(const QString& sMiembro, int nCasilla);
    void SalvarControlCasilla(const QString& sMiembro, int nCasilla, const QStringList& aCodigos,
                              const QStringList& aNombres);
    void SalvarControlCasilla(const QComboBox& combo, int nCasilla);
    void SalvarControlCasilla(const QComboBox& combo, int nCasilla, const QStringList& aCodigos,
                              const QStringList& aNombres);
    void SalvarControlCasilla(const QDateTime& fecha, int nCasilla);
    void SalvarControlCasilla(const CDateTimeOptCtrl& control, const QDateTime& fecha, int nCasilla);
    void SalvarControlCasilla(int nMarca, int nCasilla);
    void SalvarControlCasilla(const CScrollButton& casilla, int nCasilla);
    void SalvarControlCasilla(const CEditTrans& edit, int nCasilla);
    void SalvarControlCasilla(const CEditTrans& edit, int nCasilla, const QStringList& aCodigos,
                              const QStringList& aNombres);
    void SalvarControlCasillaFecha(const QString& sMiembro, int nCasilla);
    // True while the date box keeps a text its picker could not show and the
    // user has given it no date: `fecha` is still the date the load gave it
    // and nothing was picked or typed in its picker since. Its stores leave
    // it as it is, and the page's handlers of its date have nothing to do.
    bool FechaSinElegir(int nCasilla, const QDateTime& fecha) const;
    // The text of a date box whose picker shows `fecha`: the stored one
    // while FechaSinElegir, so that what is looked up or checked with the
    // page is what is stored.
    QString TextoFecha(int nCasilla, const QDateTime& fecha) const;

    // The same rules on a given text, without a box.
    static bool CargarControl(QString& sMiembro, const QString& sValor);
    static bool CargarControl(QComboBox& combo, const QString& sValor);
    static bool CargarControl(QDateTime& fecha, const QString& sValor);
    static bool CargarControl(int& nMarca, const QString& sValor);
    static bool CargarControl(CEditTrans& edit, const QString& sValor);
    static void SalvarControl(const QString& sMiembro, QString& sSalida);
    static void SalvarControl(const QComboBox& combo, QString& sSalida);
    static void SalvarControl(const QDateTime& fecha, QString& sSalida);
    static void SalvarControl(int nMarca, QString& sSalida);
    static void SalvarControl(const CEditTrans& edit, QString& sSalida);

    void ReplicarCasilla(const QString& sDesde, QString& sHasta);
    // The three boxes joined by "#"; "" when the first and third are empty.
    void Obtener_Nombre_Completo(QString& sSalida, int nCasilla1, int nCasilla2, int nCasilla3) const;

    // Four digits of 1000 to 9999, two of 1 to 12, two of 1 to 31; empty
    // passes. A wrong value keeps the user on the page with the edit selected.
    bool ComprobarAno(QLineEdit& edit);
    bool ComprobarMes(QLineEdit& edit);
    bool ComprobarDia(QLineEdit& edit);

    void LimpiarControlesImpresora();
    // False for a null control or a full list; a control registered already
    // keeps its place (true).
    bool CargarControlImpresora(QWidget* pControl);
    // As above, remembering the static as the page's PDF417 or linear
    // barcode static (kept when the list is emptied).
    bool CargarControlImpresoraCodPuntos(QWidget* pStatic);
    bool CargarControlImpresoraCodBarras(QWidget* pStatic);
    QWidget* StaticCodPuntos() const { return m_pStaticCodPuntos; }
    QWidget* StaticCodBarras() const { return m_pStaticCodBarras; }

    void LimpiarControlesAyuda();
    void LimpiarControlesValidacion();
    bool MapearControlAyuda(int nCasilla, int nIdControl);
    bool MapearControlValidacion(int nCasilla, int nIdControl);

    // F1: AyudaF1.
    void keyPressEvent(QKeyEvent* e) override;

    // Page drop lists: opened under `edit`, preselecting its text; false when
    // the view is not active, the declaration is read-only or the edit has
    // no window.
    bool ActivarDropList(QLineEdit& edit, const QStringList& aElementos);
    bool ActivarDropList(QLineEdit& edit, const QStringList& aCodigos, const QStringList& aNombres);
    bool ActivarDropListDosElem(QLineEdit& edit, const QString& sPrimero, const QString& sSegundo);
    bool ActivarDropListMeses(QLineEdit& edit);
    // Choosing another value on `maestro` clears `dependiente`.
    bool ActivarDropListDependientes(QLineEdit& maestro, QLineEdit& dependiente, const QStringList& aElementos);
    void ActivarProvincia(QLineEdit& provincia, QLineEdit& municipio, bool bBlancoInicial);
    void ActivarProvinciaGrid(QLineEdit& edit, CEditGrid& grid, int nFila, int nColumna);
    void ActivarMunicipio(QLineEdit& provincia, QLineEdit& municipio, bool bBlancoInicial);
    void ActivarMunicipioGrid(QLineEdit& edit, CEditGrid& grid, int nFila, int nColumna);

private:
    bool ComprobarNumero(QLineEdit& edit, int nLongitud, int nMinimo, int nMaximo);
    // The page control F1 is for; null when it is for the page as a whole.
    QWidget* ControlAyuda() const;
    // The page control `pWidget` is or sits in; null for none.
    QWidget* ControlDe(QWidget* pWidget) const;
    // From now on notes each click on the page's controls for F1: a
    // read-only box takes no focus, and its click reaches no other widget.
    void VigilarPulsaciones();
    // Codes mode when `pCodigos` is given.
    bool AbrirDropList(QLineEdit& edit, const QStringList& aNombres, const QStringList* pCodigos);
    void AlCerrarDropList();
    // Both lists go, and what they remembered, without a close-up.
    void DestruirDropLists();
    // Once the click being handled is through: when it was on the office
    // box of an empty list, says why nothing opens, once for that click.
    void AvisarSinOficinasTrasPulsar(QWidget* pEdit);

    // The date pickers declared for a box tell the page when the user gives
    // it a date.
    void VigilarFecha(QDateTimeEdit* pFecha, int nCasilla);
    // A box's date as the page loaded it for a text no picker can show, and
    // whether the user has given it a date since.
    struct stFechaSinMostrar
    {
        QDate mostrada;
        bool bElegida = false;
    };
    QHash<int, stFechaSinMostrar> m_mapFechasSinMostrar;
    QPointer<QWidget> m_pMarca;
    QPointer<QWidget> m_pStaticCodPuntos;
    QPointer<QWidget> m_pStaticCodBarras;
    // The read-only box last clicked, and the focus that click left.
    QPointer<QWidget> m_pControlPulsado;
    QPointer<QWidget> m_pFocoAlPulsar;
    QPointer<CDynDropList> m_pDropList;
    QPointer<CDynDropList> m_pDropListPrevia;
    QPointer<QLineEdit> m_pEditProvinciaDependiente;
    QString m_strProvincia;
    QPointer<QLineEdit> m_pEditDependiente;
    QString m_strMaestro;
    QList<QPointer<QLineEdit>> m_aEditsServTerr;
    QString m_strServTerr;
    // The office the territorial code was loaded with, and that code: chosen
    // again, the office shows the code it keeps.
    QString m_strOficinaCodTerr;
    QString m_strCodTerrCargado;
    // The control of the last click not yet answered with the notice of the
    // offices, and the office box whose list has no office.
    QPointer<QWidget> m_pPulsadoSinAviso;
    QPointer<QWidget> m_pEditSinOficinas;
    // Receives the close-ups; it goes before the page's widgets, whose
    // destruction makes the open list lose the focus and close.
    QObject m_receptorListas;

    // ---- Printing and barcodes (imprimirvista.cpp) ----------------------------

public:
    // The print commands of the host: the document's print job on a printer,
    // in a preview, or into the PDF file `sFichero`. False when the job ended
    // before it started (cancelled, or nothing to print) or the printer or
    // the file refused it.
    bool OnFilePrint();
    bool OnFilePrintPreview();
    bool OnFilePrintPdf(const QString& sFichero);

    // One print job: preparation (notices, options or print dialog, the
    // document's mapping of pages to copies; false ends the job), the sheets
    // from the printer's first to its last page, and the end.
    bool OnPreparePrinting(QPrinter& impresora, bool bVistaPrevia);
    void OnPrint(QPainter* pDC, CInfoImpresion* pInfo);
    void OnEndPrinting();
    // Every sheet of a prepared job, each through OnPrint. False, after
    // telling the user, when the printer or the file refuses the job.
    bool ImprimirHojas(QPrinter& impresora);

    // The PDF417 symbol of `sCodigo` into slot `nRanura`, shown in the
    // static when one is given.
    bool DrawBarCode2D(QWidget* pStatic, const QString& sCodigo, int nRanura) override;
    // The linear barcode of `sTexto`, shown in the static when one is given.
    bool DrawBarCode(QWidget* pStatic, const QString& sTexto);

    // The caption printed at the foot of a sheet of that copy; empty for the
    // draft, the annex of 039 and 043, and any unknown kind.
    static QString RotuloEjemplar(Ejemplar ejemplar);

    // The parts of a sheet. sx, sy: device pixels per page unit.
    // The legend's font: FuenteLOPD at 0.805 of its size.
    virtual QFont GetFontLOPD(const QFont& fuente, double sx, double sy) const;
    // The legend's italic "Myriad Web Pro", 14 by 4.8 page units scaled by
    // dFactor, keeping the underline and strike-out of `fuente`.
    static QFont FuenteLOPD(const QFont& fuente, double sx, double sy, double dFactor);
    virtual void ImprimirVista(QPainter* pDC, double sx, double sy);
    virtual void ImprimirGrid(QPainter* pDC, const QRect& area, QTableWidget* pGrid);
    virtual void ImprimirRotuloBorrador(QPainter* pDC, double sx, double sy);
    virtual void ImprimirRotuloEjemplar(QPainter* pDC, double sx, double sy, const QString& sRotulo);

protected:
    // Show the page's marks from the document, hidden while the declaration
    // is a draft; false when the static is missing or the mark cannot be
    // drawn. The linear text is the declaration code unless given.
    bool CargarCodigoPuntos(QWidget* pStatic, int nPagina = -1);
    // The same, with an edit that is shown and hidden with the static.
    bool CargarCodigoPuntos(QWidget* pStatic, CEditTrans* pCompanero, int nPagina);
    // The document's two-part payload (first, second), into slot `nSegunda`.
    bool CargarCodigoPuntos(QWidget* pStatic, int nPrimera, int nSegunda);
    bool CargarCodigoBarras(QWidget* pStatic, const QString& sTexto = QString());

    CCodigosBarras m_codigos;
    // The text the linear barcode was last made from.
    QString m_strCodigoBarras;

private:
    bool EsBorradorSinGenerar() const;
    bool MostrarCodigoPuntos(QWidget* pStatic, QWidget* pCompanero, const std::function<QString()>& payload,
                             int nRanura);
    // The job's name, kept from preparation to the end of the job.
    QString m_strTituloTrabajo;
    // Restored at the end of a job that printed the visible pages.
    bool m_bPorVisiblesPrevio = false;
    bool m_bTrabajoPorVisibles = false;
};
