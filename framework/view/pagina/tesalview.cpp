/*
 * Builds a form page from its declaration and answers the document's calls on it. The constructor
 * makes the sheet widget, then a control for each entry other than a block, kept by control
 * number; the same declaration later serves to draw the background, fill the print list and match
 * boxes to their edits. Vincular binds the view to its document, and SalvarDatos refuses until
 * CargarDatos has made the view active. A finding goes from box number to control number to
 * widget. The window methods work on the frame given to CrearVentana, or on the MDI subwindow
 * around it.
 */
#include "view/pagina/tesalview.h"

#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"
#include "view/controles/botonscroll.h"
#include "view/controles/desplazarvista.h"
#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"
#include "view/controles/limiteentrada.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"
#include "view/pagina/fondopagina.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLayout>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {

// The page widget: paints the printed form once into a picture and copies
// it on every repaint, the many small repaints under the transparent
// controls included.
class CHojaPagina : public QWidget
{
public:
    explicit CHojaPagina(const CTesalView* pVista)
        : m_pVista(pVista)
    {
        setFixedSize(kAnchoPagina, kAltoPagina);
        // The controls are children of the sheet and inherit this font unless they set their own.
        setFont(CTesalView::FuentePagina());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The picture is made at the first repaint, not in a constructor, because DibujarFondo is
        // virtual: by then the derived page is complete and its override runs. It is then kept, so
        // later changes to what DibujarFondo draws do not show.
        if (m_fondo.isNull()) {
            m_fondo = QPixmap(size());
            // This painter must end before the picture is copied, which the block's scope ensures.
            QPainter pintor(&m_fondo);
            m_pVista->DibujarFondo(pintor);
        }
        QPainter(this).drawPixmap(0, 0, m_fondo);
    }

private:
    const CTesalView* m_pVista;
    QPixmap m_fondo;
};

// The frame around a box shown for a finding that takes no focus: over the
// page, never in the way of a click.
class CMarcaCasilla : public QWidget
{
public:
    static constexpr int kMargen = 3;

    explicit CMarcaCasilla(QWidget* pHoja)
        : QWidget(pHoja)
    {
        setObjectName(QStringLiteral("MarcaCasilla"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void Rodear(const QWidget& control)
    {
        // The control and the frame are both children of the sheet, so their geometries share
        // coordinates. A control at 100, 50 of 80 by 20 gets a frame at 97, 47 of 86 by 26.
        setGeometry(control.geometry().adjusted(-kMargen, -kMargen, kMargen, kMargen));
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pintor(this);
        pintor.setPen(QPen(QColor(220, 0, 0), 2));
        // The pen is two pixels wide and centred on the line; drawn one pixel in, the stroke is
        // not clipped at the widget's edge.
        pintor.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

CTesalView::CTesalView(CTesalDoc* pDocumento, const QList<stControlPagina>& controles)
    : m_pDocument(pDocumento)
    , m_aDeclaracion(controles)
{
    // The sheet must be set before any control is created: CrearControl takes widget() as the
    // parent.
    setWidget(new CHojaPagina(this));
    setWidgetResizable(false);
    // The page's boxes take the focus, never the page itself: a click on
    // the form or on a closed box leaves the focus where it was, and Tab
    // goes from box to box.
    setFocusPolicy(Qt::NoFocus);
    // A block gives null and gets no entry. If two controls share a number, both are created but
    // the map keeps the later one.
    for (const stControlPagina& control : std::as_const(m_aDeclaracion))
        if (QWidget* pControl = CrearControl(control))
            m_mapControles.insert(control.nId, pControl);
    VigilarPulsaciones();
    // The titles are copied once, here; without an application object they stay empty.
    if (const CTesalApp* pApp = CTesalApp::Actual()) {
        m_strTitulo1 = pApp->m_strTitulo1;
        m_strTitulo2 = pApp->m_strTitulo2;
    }
}

CTesalView::~CTesalView() = default;

QFont CTesalView::FuentePagina()
{
    return CrearFuente(QStringLiteral("MS Sans Serif"), -11);
}

QWidget* CTesalView::CrearControl(const stControlPagina& control)
{
    QWidget* hoja = widget();
    QWidget* pControl = nullptr;
    switch (control.tipo) {
    case stControlPagina::Static: {
        auto* pStatic = new CStaticTrans(hoja);
        pStatic->setText(control.sRotulo);
        pControl = pStatic;
        break;
    }
    case stControlPagina::StaticBold:
        pControl = new CStaticTransBold(hoja);
        break;
    case stControlPagina::Edit:
        pControl = new CEditTrans(hoja);
        break;
    case stControlPagina::EditNumero:
        pControl = new CEditNumber(hoja);
        break;
    case stControlPagina::EditDecimal:
        pControl = new CEditDecNumber(hoja);
        break;
    case stControlPagina::Fecha:
        pControl = new CScrollDateTime(hoja);
        break;
    case stControlPagina::FechaOpcional:
        pControl = new CDateTimeOptCtrl(hoja);
        break;
    case stControlPagina::Casilla:
        pControl = new CScrollButton(hoja, CScrollButton::Tipo::Casilla);
        break;
    case stControlPagina::Opcion:
        pControl = new CScrollButton(hoja, CScrollButton::Tipo::Opcion);
        break;
    case stControlPagina::BotonImagen:
        pControl = new CScrollBitmapButton(hoja);
        break;
    case stControlPagina::FechaOculta:
        pControl = new CDateTimeFixFormatCtrl(hoja);
        // Hidden whatever bOculto says, since the page only computes with this date.
        pControl->hide();
        break;
    case stControlPagina::Bloque:
        break;
    }
    if (pControl) {
        pControl->setGeometry(control.rect);
        pControl->setObjectName(QString::number(control.nId));
        if (control.bOculto)
            pControl->hide();
        // The cast picks out the date controls by their Qt base class, so a new date kind derived
        // from QDateTimeEdit is watched without a change here. A date with no box is not watched.
        if (auto* pFecha = qobject_cast<QDateTimeEdit*>(pControl); pFecha && control.nCasilla > 0)
            VigilarFecha(pFecha, control.nCasilla);
    }
    return pControl;
}

void CTesalView::DibujarFondo(QPainter& pintor) const
{
    DibujarFormaImpresa(pintor, m_aDeclaracion);
}

// ---- Virtual slots ------------------------------------------------------------------

void CTesalView::Vincular()
{
    // A document already bound is kept, so repeated calls do no harm to the binding. The legend
    // text is read again on each call and follows the document.
    if (!m_pDocumento)
        m_pDocumento = m_pDocument;
    if (m_pDocumento)
        m_strTextoLOPD = m_pDocumento->GetTextoLOPD();
}

bool CTesalView::InicializarTooltips()
{
    Vincular();
    return true;
}

bool CTesalView::InicializarControles()
{
    Vincular();
    return true;
}

bool CTesalView::SalvarDatos()
{
    // The order matters: ModeloActivo also rules out a null m_pDocumento before it is used.
    return ModeloActivo() && m_pDocumento->EsModoEdicion();
}

void CTesalView::ModoSoloLectura()
{
    DestruirDropLists();
}

bool CTesalView::CargarDatos()
{
    Vincular();
    // The notes on undisplayable dates belong to the previous load. They go before the page loads
    // its controls, which happens after this base call.
    m_mapFechasSinMostrar.clear();
    m_bActivo = true;
    return true;
}

bool CTesalView::InicializarControlesImpresora()
{
    // Emptied first, so that a second call rebuilds the list in declaration order.
    LimpiarControlesImpresora();
    // Blocks pass this test too, but their control is null and CargarControlImpresora refuses it.
    for (const stControlPagina& control : std::as_const(m_aDeclaracion))
        if (control.bImprimir && !control.bOculto && control.tipo != stControlPagina::BotonImagen
            && control.tipo != stControlPagina::FechaOculta)
            CargarControlImpresora(Control(control.nId));
    return true;
}

bool CTesalView::InicializarControlesAyuda()
{
    m_mapAyuda.clear();
    return true;
}

bool CTesalView::InicializarControlesValidacion()
{
    // A page must map its boxes after calling the base, or this would wipe the entries.
    m_mapValidacion.clear();
    return true;
}

bool CTesalView::ModeloActivo() const
{
    return m_pDocumento && m_bActivo;
}

bool CTesalView::PosicionarEnCasilla(int nCasilla)
{
    // False comes back both for a box with no mapping and for a mapping to a number that has no
    // control.
    const auto it = m_mapValidacion.constFind(nCasilla);
    QWidget* pControl = it == m_mapValidacion.constEnd() ? nullptr : Control(*it);
    if (!pControl)
        return false;
    // A box that takes no focus (read-only, or on a read-only page) is shown
    // all the same: the page scrolls to it and a frame marks it until the
    // next click on the page.
    // The whole box, not only its caret: an edit's caret may stand in view
    // while most of the box does not.
    constexpr int kMargenVista = 20;
    const QRect caja = pControl->geometry();
    // The margins are counted from the centre, so half the box plus 20 brings in all of it: a box
    // of 100 by 20 asks for 70 across and 30 down.
    ensureVisible(caja.center().x(), caja.center().y(), caja.width() / 2 + kMargenVista,
                  caja.height() / 2 + kMargenVista);
    pControl->setFocus(Qt::OtherFocusReason);
    if (!pControl->isEnabled() || pControl->focusPolicy() == Qt::NoFocus) {
        if (!m_pMarca)
            m_pMarca = new CMarcaCasilla(Hoja());
        // The member is a plain QWidget because the frame's class is local to this file. The cast
        // holds as long as nothing but a CMarcaCasilla is stored there.
        static_cast<CMarcaCasilla*>(m_pMarca.data())->Rodear(*pControl);
    } else if (m_pMarca) {
        // The focus now shows the place, so a frame left by an earlier finding must go.
        m_pMarca->hide();
    }
    return true;
}

QWidget* CTesalView::MarcaCasilla() const
{
    // isVisible is also false while the page itself is hidden, and the frame then counts as not
    // showing.
    return m_pMarca && m_pMarca->isVisible() ? m_pMarca.data() : nullptr;
}

int CTesalView::LimiteCasilla(int nCasilla) const
{
    // A box with no entry gives the hash's default value, 0.
    return m_mapLimites.value(nCasilla);
}

IVistaPagina::stCifras CTesalView::CifrasCasilla(int nCasilla) const
{
    stCifras cifras;
    for (const stControlPagina& control : std::as_const(m_aDeclaracion)) {
        const auto* pEdit = control.nCasilla == nCasilla ? Control<CEditDecNumber>(control.nId) : nullptr;
        // Digits and decimals are taken together from the edit with fewer digits. With edits of 12
        // and 8 digits the 8 wins in either order; on a tie the first declared stays.
        if (!pEdit || pEdit->m_bPrecisionTotal || (cifras.nCifras > 0 && cifras.nCifras <= pEdit->m_nMaxDigitos))
            continue;
        cifras = {pEdit->m_nMaxDigitos, pEdit->m_nDecimales};
    }
    return cifras;
}

void CTesalView::LimitarCasilla(int nId, int nLimite)
{
    auto* pEdit = Control<QLineEdit>(nId);
    if (!pEdit || nLimite <= 0)
        return;
    LimitarEntrada(*pEdit, nLimite);
    for (const stControlPagina& control : std::as_const(m_aDeclaracion)) {
        // An edit that has no box is still limited on screen, but leaves nothing in the map.
        if (control.nId != nId || control.nCasilla <= 0)
            continue;
        // Two edits of one box: the smaller limit holds.
        const auto it = m_mapLimites.constFind(control.nCasilla);
        // Through this method a box's limit can only go down: 30 and then 20 leaves 20, and a
        // later 40 changes nothing in the map.
        m_mapLimites.insert(control.nCasilla, it == m_mapLimites.constEnd() ? nLimite : std::min(*it, nLimite));
    }
}

void CTesalView::LimitarCasillas(std::span<const stLimiteEdit> aLimites)
{
    for (const stLimiteEdit& limite : aLimites)
        LimitarCasilla(limite.nId, limite.nLimite);
}

void CTesalView::HabilitarControl(QWidget* pControl)
{
    if (pControl)
        pControl->setEnabled(true);
}

void CTesalView::InhabilitarControl(QWidget* pControl)
{
    if (pControl)
        pControl->setEnabled(false);
}

// ---- Window ------------------------------------------------------------------------------

bool CTesalView::CrearVentana(QWidget* pMarco, int)
{
    if (!pMarco)
        return false;
    m_pMarco = pMarco;
    // An explicit hide keeps the layout from showing the view when it is added to a visible frame;
    // MostrarEnMarco decides when it appears.
    hide();
    // The frame becomes the Qt parent, so destroying it destroys the view.
    setParent(pMarco);
    if (QLayout* pDisposicion = pMarco->layout())
        pDisposicion->addWidget(this);
    return true;
}

bool CTesalView::TieneVentana() const
{
    return m_pMarco != nullptr;
}

void CTesalView::MostrarEnMarco(bool bMostrar)
{
    if (!m_pMarco)
        return;
    // With no layout nothing else sizes the view, so it is fitted to the frame each time it is
    // shown.
    if (bMostrar && !m_pMarco->layout())
        setGeometry(m_pMarco->rect());
    setVisible(bMostrar);
}

// Makes the focused control finish its edit by taking the focus away for a moment and giving it
// back. Nothing happens when the focus is outside the page or on the view itself.
void CTesalView::ComprobarFoco()
{
    QWidget* pFoco = QApplication::focusWidget();
    if (!pFoco || pFoco == this || !isAncestorOf(pFoco))
        return;
    // The scroll position is put back afterwards, since a change of focus can move the page.
    const QPoint posicion(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Leaving the control makes it store or check its value.
    setFocus(Qt::OtherFocusReason);
    horizontalScrollBar()->setValue(posicion.x());
    verticalScrollBar()->setValue(posicion.y());
    // If leaving the control sent the focus somewhere else, it stays there.
    if (hasFocus())
        pFoco->setFocus(Qt::OtherFocusReason);
}

QSize CTesalView::TamanoTotal() const
{
    return widget()->size();
}

QWidget* CTesalView::VentanaMarco() const
{
    if (!m_pMarco)
        return nullptr;
    auto* pSubventana = qobject_cast<QMdiSubWindow*>(m_pMarco->parentWidget());
    return pSubventana ? pSubventana : m_pMarco;
}

// A subwindow is measured by its parent widget in the MDI area; a top-level frame has no parent
// and gets the screen's available size. Without a frame the result is an invalid size.
QSize CTesalView::AreaCliente() const
{
    const QWidget* pVentana = VentanaMarco();
    if (!pVentana)
        return {};
    if (const QWidget* pArea = pVentana->parentWidget())
        return pArea->size();
    const QScreen* pPantalla = pVentana->screen();
    return pPantalla ? pPantalla->availableSize() : QSize();
}

void CTesalView::ColocarMarco(const QRect& rect)
{
    QWidget* pVentana = VentanaMarco();
    if (!pVentana)
        return;
    // The rectangle measures the page; the window adds its borders, the
    // view's frame and its vertical scroll bar, so that the whole width of
    // the page shows wherever the area is wide enough for it.
    const QMargins bordes = pVentana->contentsMargins();
    const int nExtra = bordes.left() + bordes.right() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    QRect marco = rect;
    // Only the width is adjusted, and never below the one asked for. With 30 pixels extra the page
    // needs 800: a rectangle at left 50, 600 wide, becomes 800 in an area of 1000, 650 in one of
    // 700, and stays 600 in one of 600.
    marco.setWidth(qMax(rect.width(), qMin(TamanoTotal().width() + nExtra, AreaCliente().width() - rect.left())));
    pVentana->setGeometry(marco);
    pVentana->update();
}

void CTesalView::TituloMarco(const QString& sTitulo)
{
    if (!m_pMarco)
        return;
    m_pMarco->setWindowTitle(sTitulo);
    // In an MDI area the title bar seen is the subwindow's, so it needs the text too.
    if (QWidget* pVentana = VentanaMarco(); pVentana != m_pMarco)
        pVentana->setWindowTitle(sTitulo);
}

void CTesalView::RepintarMarco()
{
    // repaint draws at once, where update would wait for the event loop.
    if (m_pMarco)
        m_pMarco->repaint();
}

bool CTesalView::PulsarControl(long nIdControl)
{
    QWidget* pControl = Control(int(nIdControl));
    if (!pControl)
        return false;
    const QPoint esquina = pControl->mapTo(viewport(), QPoint(0, 0));
    // The same scrolling a page control does when it takes the focus.
    const QFocusEvent llegada(QEvent::FocusIn, Qt::OtherFocusReason);
    DesplazarVistaHastaControl(pControl, &llegada);
    QMouseEvent pulsacion(QEvent::MouseButtonPress, QPointF(esquina), viewport()->mapToGlobal(QPointF(esquina)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The press is delivered before this returns. The result tells only that the control exists,
    // not what the press did.
    QApplication::sendEvent(viewport(), &pulsacion);
    return true;
}

// ---- Titles and the data-protection legend -----------------------------------------------

bool CTesalView::Cargar_Titulos_Vistas(CStaticTransBold* pTitulo1, CStaticTransBold* pTitulo2)
{
    // Both statics are required: with one missing, the other is left untouched.
    if (!pTitulo1 || !pTitulo2)
        return false;
    pTitulo1->Cambiar_Fuente(QStringLiteral("PDF_Titulo_1"));
    pTitulo2->Cambiar_Fuente(QStringLiteral("PDF_Titulo_2"));
    pTitulo1->setText(m_strTitulo1);
    pTitulo2->setText(m_strTitulo2);
    return true;
}

bool CTesalView::Cargar_Titulos_LOPD_Vistas(CStaticTransBold* pTitulo1, CStaticTransBold* pTitulo2,
                                            CStaticTransBold* pAviso)
{
    // The result of the titles is not passed on: the legend is filled even when a title is
    // missing, and the value returned speaks for the legend alone.
    Cargar_Titulos_Vistas(pTitulo1, pTitulo2);
    return Cargar_Titulos_LOPD(pAviso, QStringLiteral("LPD_TEXTO"));
}

bool CTesalView::Cargar_Titulos_LOPD(CStaticTransBold* pAviso, const QString& sClaveFuente)
{
    if (!pAviso)
        return false;
    pAviso->Cambiar_Fuente(sClaveFuente.isEmpty() ? QStringLiteral("LPD_TEXTO") : sClaveFuente);
    // This is the text Vincular last read, so the page must be bound first or the legend comes out
    // empty.
    pAviso->setText(m_strTextoLOPD);
    return true;
}
