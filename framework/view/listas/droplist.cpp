/*
 * Gives a line edit a pull-down list in a window of its own. The drop list has no visible face: it
 * holds the texts, the optional codes and the selection, takes the keys and the wheel, and writes
 * the choice into the edit. Opening builds a new popup from the texts and watches the
 * application's events; closing removes the watch and discards the popup. In the open popup, keys
 * and mouse move a highlighted row, and m_nSeleccion follows when Elegir commits one; with the
 * popup closed, arrows and wheel change the selection at once. The derived class can search by
 * typed digits of the code.
 */
#include "view/listas/droplist.h"

#include "view/controles/edittrans.h"
#include "view/fuentes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kPasoRueda = 120;
constexpr int kFilasRueda = 3;
constexpr int kMargenTexto = 2;
constexpr int kMargenAncho = 8;
constexpr int kAltoMaximoPorFila = 16;

QString SinAmpersandDoble(const QString& texto)
{
    return QString(texto).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

int AnchoBarra()
{
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// Rows of one line, the text 2 pixels in from the left, in the system
// colours of a list.
class CDelegadoDropList : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        const bool seleccionada = opcion.state & QStyle::State_Selected;
        const QPalette& paleta = opcion.palette;
        pintor->fillRect(opcion.rect, paleta.color(seleccionada ? QPalette::Highlight : QPalette::Base));
        pintor->setPen(paleta.color(seleccionada ? QPalette::HighlightedText : QPalette::Text));
        pintor->setFont(opcion.font);
        pintor->drawText(opcion.rect.adjusted(kMargenTexto, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, indice.data().toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        const QFontMetrics medidas(opcion.font);
        return {medidas.horizontalAdvance(indice.data().toString()) + 2 * kMargenTexto, medidas.height()};
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Popup

CListaDropList::CListaDropList(QWidget* parent)
    : QListWidget(parent)
{
    setFont(CrearFuente(QStringLiteral("MS Sans Serif"), 12));
    setItemDelegate(new CDelegadoDropList(this));
    setUniformItemSizes(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is held, and mouseMoveEvent could not
    // follow the pointer.
    setMouseTracking(true);
    // The row under the pointer stays under it: hot tracking onto a row cut
    // at the bottom does not scroll it away before the click's release.
    setAutoScroll(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Shown even for a short list, since the geometry reserves its width and the size grip sits in
    // it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int CListaDropList::AltoElemento() const
{
    return fontMetrics().height();
}

void CListaDropList::mouseMoveEvent(QMouseEvent* e)
{
    // Hot tracking: the row under the pointer is the selected one.
    if (const QModelIndex indice = indexAt(e->position().toPoint()); indice.isValid())
        setCurrentIndex(indice);
    e->accept();
}

void CListaDropList::mouseReleaseEvent(QMouseEvent* e)
{
    // The row under the pointer at the release counts, not the one pressed, so a drag can end on
    // another row; a release off the rows chooses nothing.
    const QModelIndex indice = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && indice.isValid())
        emit Elegida(indice.row());
    e->accept();
}

// The popup belongs to the drop list's top window, not to the drop list, which therefore has to
// delete it itself.
CVentanaDropList::CVentanaDropList(CDynDropList* dropList, const QStringList& elementos, int seleccion)
    : QFrame(dropList->window(), Qt::ToolTip | Qt::FramelessWindowHint)
    , m_pLista(new CListaDropList(this))
{
    // The keyboard stays with the drop list while the popup is open.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    const int barra = AnchoBarra();
    setMinimumSize(barra, barra);

    auto* grip = new QSizeGrip(m_pLista);
    grip->setFixedSize(barra, barra);
    m_pLista->addScrollBarWidget(grip, Qt::AlignBottom);
    m_pLista->addItems(elementos);
    if (seleccion >= 0 && seleccion < m_pLista->count())
        m_pLista->setCurrentRow(seleccion);

    // The border alone around the list: its rows fill the height the
    // geometry gives them.
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(m_pLista);
}

// ---------------------------------------------------------------------------
// Geometry

QRect GeometriaDropList::Calcular() const
{
    const int alto = std::max(1, altoElemento);
    const int bajoPantalla = pantalla.y() + pantalla.height();
    int arriba = edit.y() + edit.height();
    // The 2 is the box's border, one pixel above and one below: 8 rows of 13 pixels need 106.
    int h = std::min(elementos, maxVisibles) * alto + 2;
    // Counts whole rows below the edit. On a screen 1080 high, an edit at 1040 and 20 high leaves
    // 20 pixels, one row of 13; with minVisibles at 5 the popup goes above, from 1040 - 106 = 934
    // to 1040.
    if ((bajoPantalla - arriba) / alto < minVisibles) {
        // Not enough room below: above the edit, ending at its top.
        arriba = std::max(pantalla.y(), edit.y() - h);
        h = std::min(h, edit.y() - arriba);
    } else {
        h = std::min(h, bajoPantalla - arriba);
        h = std::max(h, anchoBarra);
    }
    // Rows taller than 16 pixels do not raise this limit: with maxVisibles 8 the popup is at most
    // 128 high.
    h = std::min(h, kAltoMaximoPorFila * maxVisibles);

    int w = std::max(anchoTexto + anchoBarra + kMargenAncho, edit.width());
    const int derechaPantalla = pantalla.x() + pantalla.width();
    int izquierda = edit.x();
    // A popup past the right edge moves left until it fits: 200 wide at 1800 on a screen of 1920
    // starts at 1720.
    if (izquierda + w > derechaPantalla)
        izquierda = derechaPantalla - w;
    if (izquierda <= pantalla.x()) {
        izquierda = pantalla.x();
        w = std::min(w, pantalla.width());
    }
    return {izquierda, arriba, w, h};
}

// ---------------------------------------------------------------------------
// CDynDropList

CDynDropList::CDynDropList(QWidget* parent, const QStringList& elementos, QLineEdit* edit, int id)
    : QWidget(parent)
    , m_pEdit(edit)
    , m_nId(id)
{
    Iniciar(parent, elementos);
}

// Code and name at the same index belong together; the list shows the names and the edit receives
// the code.
CDynDropList::CDynDropList(QWidget* parent, const QStringList& codigos, const QStringList& nombres,
                           QLineEdit* edit, int id)
    : QWidget(parent)
    , m_pEdit(edit)
    , m_bCodigos(true)
    , m_aCodigos(codigos)
    , m_nId(id)
{
    Iniciar(parent, nombres);
}

void CDynDropList::Iniciar(QWidget* parent, const QStringList& nombres)
{
    // No face, but shown: only a shown widget can hold the focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Without a parent, show() would open a window of its own.
    if (parent)
        show();
    for (const QString& nombre : nombres)
        AddString(nombre);
}

CDynDropList::~CDynDropList()
{
    if (m_pVentana)
        qApp->removeEventFilter(this);
    delete m_pVentana;
}

int CDynDropList::AddString(const QString& texto)
{
    // The ampersand is stored doubled, "R&D" as "R&&D". TextoElemento takes it back for searches,
    // the popup and the edit, while GetLBText returns the stored form.
    m_aElementos.append(QString(texto).replace(u'&', QStringLiteral("&&")));
    if (m_nEstilo & CBS_SORT) {
        std::stable_sort(m_aElementos.begin(), m_aElementos.end(),
                         [](const QString& a, const QString& b) { return a.compare(b) < 0; });
        return FindString(-1, texto);
    }
    return GetCount() - 1;
}

QString CDynDropList::TextoElemento(int indice) const
{
    return SinAmpersandDoble(m_aElementos.value(indice));
}

int CDynDropList::FindString(int inicio, const QString& texto) const
{
    // The row `inicio` is itself looked at, -1 means from the top, and the search does not wrap
    // round.
    for (int i = std::max(inicio, 0); i < GetCount(); ++i) {
        if (TextoElemento(i).startsWith(texto, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

int CDynDropList::FindStringExact(int inicio, const QString& texto) const
{
    for (int i = std::max(inicio, 0); i < GetCount(); ++i) {
        if (TextoElemento(i).compare(texto, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int CDynDropList::SelectString(int inicio, const QString& texto)
{
    return SetCurSel(FindStringExact(inicio, texto));
}

// -1 clears the selection and its text. Another index outside the list returns -1 and changes
// nothing, save that an empty list keeps the index in m_nSeleccion. The edit is not touched.
int CDynDropList::SetCurSel(int indice)
{
    if (indice == -1) {
        m_nSeleccion = -1;
        m_strTexto.clear();
        return -1;
    }
    if (indice >= 0 && indice < GetCount()) {
        m_nSeleccion = indice;
        m_strTexto = TextoElemento(indice);
        return indice;
    }
    if (GetCount() == 0)
        m_nSeleccion = indice;
    return -1;
}

// Goes by the text shown, not by m_nSeleccion: text typed into the edit that equals no row gives
// -1, and of equal rows the first is returned.
int CDynDropList::GetCurSel() const
{
    return FindStringExact(-1, GetText());
}

QString CDynDropList::GetText() const
{
    return m_pEdit ? m_pEdit->text() : m_strTexto;
}

QString CDynDropList::GetLBText(int indice) const
{
    return m_aElementos.value(indice);
}

// One more than the stored length, doubled ampersands included: "R&D" is kept as four characters
// and gives 5. An index outside the list gives -1.
int CDynDropList::GetLBTextLen(int indice) const
{
    return indice >= 0 && indice < GetCount() ? static_cast<int>(m_aElementos[indice].size()) + 1 : -1;
}

void CDynDropList::ResetContent()
{
    m_aElementos.clear();
    m_aCodigos.clear();
    m_strTexto.clear();
    m_nSeleccion = -1;
}

bool CDynDropList::PointInWindow(const QPoint& global) const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size()).contains(global);
}

QString CDynDropList::CodigoDe(int indice) const
{
    return m_aCodigos.value(indice);
}

void CDynDropList::DesplegarLista()
{
    if (m_nDesplegada) {
        CerrarLista();
        return;
    }
    if (!m_pVentana)
        CreateDropList();
    m_nDesplegada = 1;
}

void CDynDropList::CreateDropList()
{
    if (m_pVentana) {
        CerrarLista();
        return;
    }
    QStringList textos;
    textos.reserve(GetCount());
    for (int i = 0; i < GetCount(); ++i)
        textos.append(TextoElemento(i));
    m_nSeleccionPrevia = m_nSeleccion;
    m_pVentana = new CVentanaDropList(this, textos, m_nSeleccion);
    CListaDropList* lista = m_pVentana->Lista();
    // Queued, because Elegir closes the popup and the signal comes from inside the list's own
    // mouse handler, which has to return first.
    connect(lista, &CListaDropList::Elegida, this, &CDynDropList::Elegir, Qt::QueuedConnection);
    lista->viewport()->installEventFilter(this);

    const QWidget* referencia = m_pEdit ? static_cast<QWidget*>(m_pEdit.data()) : this;
    const QScreen* pantalla = referencia->screen();
    GeometriaDropList geometria;
    geometria.edit = QRect(referencia->mapToGlobal(QPoint(0, 0)), referencia->size());
    geometria.pantalla = pantalla ? pantalla->geometry() : QRect();
    geometria.elementos = GetCount();
    geometria.altoElemento = lista->AltoElemento();
    for (const QString& texto : textos)
        geometria.anchoTexto = std::max(geometria.anchoTexto, lista->fontMetrics().horizontalAdvance(texto));
    geometria.anchoBarra = AnchoBarra();
    geometria.minVisibles = m_nMinVisibles;
    geometria.maxVisibles = m_nMaxVisibles;
    m_pVentana->setGeometry(geometria.Calcular());
    m_pVentana->show();
    if (lista->currentItem())
        lista->scrollToItem(lista->currentItem(), QAbstractItemView::PositionAtTop);

    // A click anywhere else, or leaving the application, closes the popup.
    qApp->installEventFilter(this);
    emit DropDown();
}

void CDynDropList::CerrarLista()
{
    OlvidarPrefijo();
    if (!m_pVentana)
        return;
    qApp->removeEventFilter(this);
    m_pVentana->hide();
    m_pVentana->deleteLater();
    // Cleared before the signals go out, so a receiver that calls back finds the popup closed;
    // deleteLater leaves the widget alive for an event it may still be handling.
    m_pVentana = nullptr;
    m_nDesplegada = 0;
    if (m_bSinCancelar)
        m_bSinCancelar = false;
    else
        emit SelEndCancel();
    emit CloseUp();
}

// Commits a row; -1 or an index out of range means none. The selection and the edit are set first,
// then the focus moves and the popup closes, and only then do SelEndOk and SelChange go out, so
// their receivers read the new state.
void CDynDropList::Elegir(int indice)
{
    if (indice >= 0 && indice < GetCount()) {
        m_nSeleccion = indice;
        m_strTexto = TextoElemento(indice);
    } else {
        m_nSeleccion = -1;
        m_strTexto.clear();
    }
    if (m_pEdit) {
        m_pEdit->setText(m_bCodigos ? CodigoDe(m_nSeleccion) : m_strTexto);
        m_pEdit->show();
        // A grid's in-place editor stores its cell when it loses the focus.
        if (auto* trans = qobject_cast<CEditTrans*>(m_pEdit.data()); trans && trans->m_bEnRejilla) {
            QFocusEvent fuera(QEvent::FocusOut, Qt::OtherFocusReason);
            QApplication::sendEvent(trans, &fuera);
        }
    }
    // Moving the focus away from the drop list can close the popup through focusOutEvent;
    // CerrarLista below then finds none and returns.
    FocoTrasEdit();
    CerrarLista();
    m_bSinCancelar = true;
    emit SelEndOk();
    emit SelChange();
}

// Goes through Elegir, so even an abandoned choice rewrites the edit, moves the focus and emits
// SelEndOk and SelChange. If nothing was selected at the opening, the edit ends empty.
void CDynDropList::Restaurar()
{
    if (m_pVentana)
        Elegir(m_nSeleccionPrevia);
}

void CDynDropList::FocoTrasEdit()
{
    QWidget* inicio = m_pEdit ? static_cast<QWidget*>(m_pEdit.data()) : this;
    // One round of the focus chain from the edit. The drop list itself, other windows and controls
    // that are hidden, disabled or skipped by Tab are passed over; if none is left, the focus
    // stays.
    for (QWidget* w = inicio->nextInFocusChain(); w && w != inicio; w = w->nextInFocusChain()) {
        if (w != this && w->window() == inicio->window() && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

int CDynDropList::FilaLista() const
{
    return m_pVentana ? m_pVentana->Lista()->currentRow() : -1;
}

void CDynDropList::SeleccionarEnLista(int fila)
{
    if (!m_pVentana)
        return;
    CListaDropList* lista = m_pVentana->Lista();
    if (fila < 0) {
        lista->setCurrentRow(-1);
        lista->clearSelection();
        return;
    }
    lista->setCurrentRow(fila);
    lista->scrollToItem(lista->item(fila));
}

void CDynDropList::MostrarEnEdit(const QString& texto)
{
    if (m_pEdit)
        m_pEdit->setText(texto);
}

void CDynDropList::MoverEnLista(int delta)
{
    if (GetCount() == 0)
        return;
    // The ends do not wrap. With no row highlighted FilaLista is -1, and either arrow lands on row
    // 0: -1 + 1 is 0, and -2 is raised to 0.
    SeleccionarEnLista(std::clamp(FilaLista() + delta, 0, GetCount() - 1));
}

void CDynDropList::MoverSeleccion(int delta)
{
    const int nueva = m_nSeleccion + delta;
    // Past either end nothing changes and no signal is sent; from no selection, down takes row 0
    // and up does nothing.
    if (nueva < 0 || nueva >= GetCount() || nueva == m_nSeleccion)
        return;
    m_nSeleccion = nueva;
    m_strTexto = TextoElemento(nueva);
    MostrarEnEdit(m_bCodigos ? CodigoDe(nueva) : m_strTexto);
    emit SelEndOk();
    emit SelChange();
}

bool CDynDropList::event(QEvent* e)
{
    // Tab ends the choice instead of moving the focus from the drop list.
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Caught here because QWidget::event would move the focus before keyPressEvent saw the
        // key. The highlighted row is not taken, since Elegir is not called.
        if (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab) {
            CerrarLista();
            FocoTrasEdit();
            return true;
        }
    }
    return QWidget::event(e);
}

void CDynDropList::keyPressEvent(QKeyEvent* e)
{
    e->accept();
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // With no popup, Enter is handed on to the parent, so a dialog's default button still
        // works.
        if (m_pVentana)
            Elegir(FilaLista());
        else
            e->ignore();
        return;
    case Qt::Key_Escape:
        Restaurar();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int delta = e->key() == Qt::Key_Up ? -1 : 1;
        if (m_pVentana)
            MoverEnLista(delta);
        else
            MoverSeleccion(delta);
        return;
    }
    case Qt::Key_F4:
        return;
    default:
        if (m_pVentana)
            BuscarConTecla(e);
        return;
    }
}

void CDynDropList::BuscarConTecla(QKeyEvent* e)
{
    const QString texto = e->text();
    if (texto.isEmpty() || !texto[0].isLetterOrNumber())
        return;
    // Only the first character counts and the search starts at the top, so pressing the same key
    // again finds the same row.
    if (const int fila = FindString(-1, texto.left(1)); fila >= 0)
        SeleccionarEnLista(fila);
}

void CDynDropList::wheelEvent(QWheelEvent* e)
{
    e->accept();
    // Small turns add up to one step of 120: three of 40 make one move, upwards when positive. The
    // sum then starts again at 0, so one event of 240 also moves once.
    m_nRueda += e->angleDelta().y();
    if (m_nRueda > -kPasoRueda && m_nRueda < kPasoRueda)
        return;
    const int sentido = m_nRueda > 0 ? -1 : 1;
    m_nRueda = 0;
    if (m_pVentana) {
        QScrollBar* barra = m_pVentana->Lista()->verticalScrollBar();
        barra->setValue(barra->value() + sentido * kFilasRueda);
    } else {
        MoverSeleccion(sentido);
        OlvidarPrefijo();
    }
}

void CDynDropList::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    CerrarLista();
    // All the bits of the style must be set, not just some. These two signals are sent even when
    // no popup was open.
    if ((m_nEstilo & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) {
        emit SelEndCancel();
        emit KillFocus();
    }
}

bool CDynDropList::eventFilter(QObject* objeto, QEvent* e)
{
    if (!m_pVentana)
        return QWidget::eventFilter(objeto, e);
    switch (e->type()) {
    case QEvent::Wheel:
        // The wheel acts on the drop list, wherever the pointer is.
        if (objeto == m_pVentana->Lista()->viewport()) {
            wheelEvent(static_cast<QWheelEvent*>(e));
            return true;
        }
        break;
    // The application filter also sees objects that are not widgets, such as a window's handle;
    // the cast lets them pass, and the press is judged when it reaches a widget.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press on the edit is the click that gave it the focus and so
        // opened the list: it reaches the filter only after the opening.
        if (auto* w = qobject_cast<QWidget*>(objeto); w && w->window() != m_pVentana && w != m_pEdit) {
            // Like a popup holding the mouse: the click only closes it.
            Restaurar();
            return true;
        }
        break;
    case QEvent::ApplicationDeactivate:
        Restaurar();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, e);
}

// ---------------------------------------------------------------------------
// CDynDropListNcods

CDynDropListNcods::CDynDropListNcods(QWidget* parent, const QStringList& elementos, QLineEdit* edit, int id)
    : CDynDropList(parent, elementos, edit, id)
{
}

CDynDropListNcods::CDynDropListNcods(QWidget* parent, const QStringList& codigos, const QStringList& nombres,
                                     QLineEdit* edit, int id, bool busqueda)
    : CDynDropList(parent, codigos, nombres, edit, id)
    , m_bBusqueda(busqueda)
{
}

int CDynDropListNcods::BuscarCodigo(const QString& prefijo) const
{
    const QStringList& codigos = Codigos();
    for (int i = 0; i < codigos.size(); ++i) {
        if (codigos[i].startsWith(prefijo, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void CDynDropListNcods::BuscarConTecla(QKeyEvent* e)
{
    if (!m_bBusqueda) {
        CDynDropList::BuscarConTecla(e);
        return;
    }
    const int tecla = e->key();
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9) {
        // A digit that no code continues with is dropped: with codes 010, 020 and 021, "0" then
        // "2" reaches row 1, and a "5" leaves the prefix at "02".
        const QString ampliado = m_strPrefijo + QChar(u'0' + (tecla - Qt::Key_0));
        if (const int fila = BuscarCodigo(ampliado); fila >= 0) {
            m_strPrefijo = ampliado;
            SeleccionarEnLista(fila);
        }
        MostrarEnEdit(m_strPrefijo);
    } else if (tecla == Qt::Key_Backspace) {
        Retroceder();
    } else if (tecla == Qt::Key_Delete || tecla == Qt::Key_Clear) {
        // Unlike erasing the last digit with Backspace, where the empty prefix matches row 0, this
        // leaves no row highlighted.
        m_strPrefijo.clear();
        MostrarEnEdit(QString());
        SeleccionarEnLista(-1);
    }
}

void CDynDropListNcods::Retroceder()
{
    if (m_strPrefijo.isEmpty()) {
        // Start from the code of the row selected, as long as the codes.
        const int fila = FilaLista();
        if (fila < 0) {
            MostrarEnEdit(QString());
            return;
        }
        // With 021 highlighted the prefix becomes "021", loses its last digit, and "02" selects
        // the first code that starts so, such as 020.
        m_strPrefijo = CodigoDe(fila).left(Codigos().value(0).size());
    }
    m_strPrefijo.chop(1);
    SeleccionarEnLista(BuscarCodigo(m_strPrefijo));
    MostrarEnEdit(m_strPrefijo);
}
