/*
 * Lets the cells of a table be typed in place, through one shared set of editors that live on the
 * viewport and are moved over the cell being edited. AbrirEditor picks the editor by column, fills
 * it from the cell and records which cell it belongs to; GuardarEditor writes it back there and
 * hides it. A visible editor is what counts as an open one, so hiding it ends the editing. The
 * transparent and number editors are stored through their focus-loss signal, while the plain and
 * date editors are stored by UpdateGrid. AbrirEditor calls UpdateGrid first, because the state
 * describes one open cell at a time.
 */
#include "view/listas/editgrid.h"

#include "foundation/constantes.h"
#include "view/controles/desplazarvista.h"
#include "view/controles/validadormayusculas.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {

// The date editor's size, 1250 by 330 twips.
constexpr int kAnchoFechaTwips = 1250;
constexpr int kAltoFechaTwips = 330;
constexpr int kTwipsPorPulgada = 1440;

const QString kFechaEnBlanco(14, u' ');
// The empty state sits on the lowest date of the editor, which shows the
// blanks in its place.
const QDate kFechaVacia(100, 1, 1);

bool EsTeclaAceptar(int tecla)
{
    // Qt reports Shift+Tab as Key_Backtab, so it has to be listed beside Key_Tab.
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab
        || tecla == Qt::Key_Backtab;
}

// The press of Tab or Shift+Tab, which the editors keep for themselves.
QKeyEvent* PulsacionTab(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return nullptr;
    auto* tecla = static_cast<QKeyEvent*>(e);
    return tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab ? tecla : nullptr;
}

// Counts A to Z and a to z, nothing else: "12,50" has no letter and "12A" has one. Alineacion uses
// this to tell codes and names from figures.
bool ContieneLetraAscii(const QString& texto)
{
    return std::any_of(texto.begin(), texto.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

// A key that types something into a cell: a printable character or Enter.
bool AbreEditor(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return true;
    const QString texto = e->text();
    // The range test drops keys whose text is a control character, such as Esc (0x1b) or Delete
    // (0x7f); a space (0x20) passes. Keys with no text, like the arrows, stay with the table's own
    // navigation.
    return !texto.isEmpty() && texto[0].unicode() >= 0x20 && texto[0].unicode() != 0x7f;
}

} // namespace

// ---------------------------------------------------------------------------
// CEditEnRejilla

CEditEnRejilla::CEditEnRejilla(QWidget* parent)
    : QLineEdit(parent)
{
}

bool CEditEnRejilla::event(QEvent* e)
{
    // Tab ends the editing instead of moving the focus.
    if (QKeyEvent* tab = PulsacionTab(e)) {
        // QWidget::event would use Tab for focus navigation before keyPressEvent saw it, so the
        // key is handed over here and reported as handled.
        keyPressEvent(tab);
        return true;
    }
    return QLineEdit::event(e);
}

void CEditEnRejilla::keyPressEvent(QKeyEvent* e)
{
    if (EsTeclaAceptar(e->key())) {
        emit Aceptado();
        return;
    }
    // The editor is hidden before the signal goes out, so a later UpdateGrid finds nothing open
    // and the cell keeps its text. The grid's slot then only has to take the focus.
    if (e->key() == Qt::Key_Escape) {
        clear();
        hide();
        emit Cancelado();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---------------------------------------------------------------------------
// CFechaEnRejilla

CFechaEnRejilla::CFechaEnRejilla(QWidget* parent)
    : CDateTimeFixFormatCtrl(parent)
{
    setMinimumDate(kFechaVacia);
    setSpecialValueText(kFechaEnBlanco);
    // dateChanged also fires for the changes PonerFecha makes, which is why the flag is tested:
    // without it, Rellenar, FijarTexto and Vaciar would look like a choice by the user.
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        // A date chosen by the user fills an empty editor.
        if (!m_bNotificando)
            m_bVacia = false;
    });
    // The popup window, not the calendar inside it, is what gets hidden on closing, so the filter
    // goes there. calendarWidget() is null unless the calendar popup is enabled, so the base class
    // must have done that already.
    calendarWidget()->window()->installEventFilter(this);
}

void CFechaEnRejilla::PonerFecha(const QDate& fecha)
{
    m_bNotificando = true;
    setDate(fecha);
    m_bNotificando = false;
}

void CFechaEnRejilla::Vaciar()
{
    // The date is saved just on the change from filled to empty. A second call would otherwise
    // save the blank date over the real one.
    if (!m_bVacia)
        m_dRetenida = date();
    PonerFecha(kFechaVacia);
    m_bVacia = true;
}

void CFechaEnRejilla::Rellenar()
{
    // Goes back to the date held by Vaciar, or to today when there is none. As GuardarEditor also
    // empties the editor, the held date can come from another cell: after 05/03/2024 is stored in
    // one row, the first key in an empty date cell starts from 05/03/2024.
    m_bVacia = false;
    PonerFecha(m_dRetenida.isValid() && m_dRetenida != kFechaVacia ? m_dRetenida : QDate::currentDate());
}

void CFechaEnRejilla::FijarTexto(const QString& texto)
{
    // Blanks around the text are trimmed, so the 14 blanks of an empty date become "" and fail to
    // parse, which leads to the empty state again.
    const QDate fecha = QDate::fromString(texto.trimmed(), CONST_FORMATO_FECHA);
    if (!fecha.isValid()) {
        Vaciar();
        return;
    }
    m_bVacia = false;
    PonerFecha(fecha);
}

QString CFechaEnRejilla::Texto() const
{
    return m_bVacia ? kFechaEnBlanco : date().toString(CONST_FORMATO_FECHA);
}

bool CFechaEnRejilla::event(QEvent* e)
{
    if (QKeyEvent* tab = PulsacionTab(e)) {
        keyPressEvent(tab);
        return true;
    }
    return CDateTimeFixFormatCtrl::event(e);
}

void CFechaEnRejilla::keyPressEvent(QKeyEvent* e)
{
    const int tecla = e->key();
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete) {
        Vaciar();
        return;
    }
    if (EsTeclaAceptar(tecla)) {
        emit Aceptado();
        return;
    }
    if (tecla == Qt::Key_Escape) {
        Vaciar();
        hide();
        emit Cancelado();
        return;
    }
    if (m_bVacia) {
        // The first key only brings the date back.
        Rellenar();
        setFocus(Qt::OtherFocusReason);
        // The key that refilled the editor is not typed into it; the base class gets a Right arrow
        // instead, with the same modifiers.
        QKeyEvent derecha(QEvent::KeyPress, Qt::Key_Right, e->modifiers());
        CDateTimeFixFormatCtrl::keyPressEvent(&derecha);
        return;
    }
    CDateTimeFixFormatCtrl::keyPressEvent(e);
}

bool CFechaEnRejilla::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::Hide && objeto == calendarWidget()->window())
        emit CalendarioCerrado();
    return CDateTimeFixFormatCtrl::eventFilter(objeto, e);
}

// ---------------------------------------------------------------------------
// CEditGrid

CEditGrid::CEditGrid(QWidget* parent)
    : QTableWidget(parent)
    , m_pEditor(&m_edTexto)
    , m_pEditorTexto(&m_edTexto)
    , m_edTexto(viewport())
    , m_edTrans(viewport())
    , m_edEntero(viewport())
    , m_edImporte(viewport())
    , m_edFecha(viewport())
    , m_pMenu(new QMenu(this))
{
    // The grid opens its own editors.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);

    for (QLineEdit* edit : {static_cast<QLineEdit*>(&m_edTexto), static_cast<QLineEdit*>(&m_edTrans),
                            static_cast<QLineEdit*>(&m_edEntero), static_cast<QLineEdit*>(&m_edImporte)}) {
        edit->setValidator(new CValidadorMayusculas(edit));
        // Child widgets appear together with their parent unless hidden explicitly, and a visible
        // editor would be taken for an open one.
        edit->hide();
    }
    m_edFecha.hide();

    connect(&m_edTexto, &CEditEnRejilla::Aceptado, this, &CEditGrid::AlAceptar);
    connect(&m_edTexto, &CEditEnRejilla::Cancelado, this, &CEditGrid::DevolverFoco);
    for (CEditTrans* edit : {&m_edTrans, static_cast<CEditTrans*>(&m_edEntero),
                             static_cast<CEditTrans*>(&m_edImporte)}) {
        edit->m_bEnRejilla = true;
        connect(edit, &CEditTrans::AceptadoEnRejilla, this, &CEditGrid::AlAceptar);
        connect(edit, &CEditTrans::CanceladoEnRejilla, this, &CEditGrid::DevolverFoco);
        // These three editors report their own loss of focus, and that signal is what stores them.
        // The plain and date editors have no such connection, so AlAceptar and UpdateGrid store
        // them directly.
        connect(edit, &CEditTrans::FocoPerdidoEnRejilla, this, &CEditGrid::AlPerderFocoEditor);
    }
    connect(&m_edFecha, &CFechaEnRejilla::Aceptado, this, &CEditGrid::AlAceptar);
    connect(&m_edFecha, &CFechaEnRejilla::Cancelado, this, &CEditGrid::DevolverFoco);
    connect(&m_edFecha, &CFechaEnRejilla::CalendarioCerrado, this, &CEditGrid::DevolverFoco);

    // Leaving a cell stores its editor.
    connect(this, &QTableWidget::currentCellChanged, this, &CEditGrid::UpdateGrid);

    connect(m_pMenu->addAction(QStringLiteral("Copiar fila")), &QAction::triggered, this, &CEditGrid::CopiarFila);
    m_pAccPegar = m_pMenu->addAction(QStringLiteral("Pegar fila"));
    connect(m_pAccPegar, &QAction::triggered, this, &CEditGrid::PegarFila);
}

QString CEditGrid::TextMatrix(int fila, int columna) const
{
    const QTableWidgetItem* celda = item(fila, columna);
    return celda ? celda->text() : QString();
}

void CEditGrid::SetTextMatrix(int fila, int columna, const QString& texto)
{
    if (QTableWidgetItem* celda = Celda(fila, columna))
        celda->setText(texto);
}

// Creates the item of a cell that was never filled, so callers can write to it at once; the table
// owns it after setItem. Null means the position is outside the table.
QTableWidgetItem* CEditGrid::Celda(int fila, int columna)
{
    if (fila < 0 || fila >= rowCount() || columna < 0 || columna >= columnCount())
        return nullptr;
    QTableWidgetItem* celda = item(fila, columna);
    if (!celda) {
        celda = new QTableWidgetItem;
        setItem(fila, columna, celda);
    }
    return celda;
}

int CEditGrid::IdAyudaActual() const
{
    const int columna = currentColumn();
    // value() gives 0 for a column beyond the end of the list, so the owner may fill in just the
    // first columns; 0 falls back to the grid's own id.
    const int id = columna >= 0 ? m_aAyudaColumna.value(columna) : 0;
    return id != 0 ? id : m_nId;
}

Qt::Alignment CEditGrid::Alineacion(int columna, const QString& texto) const
{
    // By column, kind 1 goes right and the rest left, including row headers, which pass column -1.
    // By text, "" and "12,50" go right and "AB12" goes left.
    bool derecha;
    if (m_bAlinearPorColumna)
        derecha = columna >= 0 && m_aAlineacionColumna.value(columna) == 1;
    else
        derecha = texto.isEmpty() || !ContieneLetraAscii(texto);
    return (derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void CEditGrid::InicializarGrid()
{
    if (m_bInicializado)
        return;
    m_bInicializado = true;
    for (int c = 0; c < columnCount(); ++c) {
        if (QTableWidgetItem* cabecera = horizontalHeaderItem(c))
            cabecera->setTextAlignment(Alineacion(c, cabecera->text()));
    }
    for (int f = 0; f < rowCount(); ++f) {
        if (QTableWidgetItem* cabecera = verticalHeaderItem(f))
            cabecera->setTextAlignment(Alineacion(-1, cabecera->text()));
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* celda = Celda(f, c);
            celda->setTextAlignment(Alineacion(c, celda->text()));
        }
    }
    if (rowCount() > 0 && columnCount() > 0)
        setCurrentCell(0, 0);
    m_nFilaCopiada = -1;
}

bool CEditGrid::EsEditorEnRejilla(const QWidget* editor) const
{
    return editor == &m_edTrans || editor == &m_edEntero || editor == &m_edImporte;
}

QString CEditGrid::TextoEditor() const
{
    return m_pEditorTexto ? m_pEditorTexto->text() : m_edFecha.Texto();
}

void CEditGrid::AbrirEditor(const QKeyEvent* tecla)
{
    const int fila = currentRow();
    const int columna = currentColumn();
    if (fila < 0 || columna < 0)
        return;
    // What was typed in another cell is kept before the editor moves.
    UpdateGrid();

    // Columns without an entry get the plain text editor. A null m_pEditorTexto marks the date
    // editor, and TextoEditor, GuardarEditor and the code below depend on that.
    switch (m_aTipoColumna.value(columna, ColTexto)) {
    case ColTrans:
        m_pEditorTexto = &m_edTrans;
        break;
    case ColEntero:
        m_pEditorTexto = &m_edEntero;
        break;
    case ColImporte:
        m_pEditorTexto = &m_edImporte;
        break;
    case ColFecha:
        m_pEditorTexto = nullptr;
        break;
    default:
        m_pEditorTexto = &m_edTexto;
        break;
    }
    m_pEditor = m_pEditorTexto ? static_cast<QWidget*>(m_pEditorTexto) : &m_edFecha;
    m_nFilaEditor = fila;
    m_nColumnaEditor = columna;

    // Read after UpdateGrid, so reopening the same cell shows what has just been stored in it.
    const QString texto = TextMatrix(fila, columna);
    const QModelIndex indice = model()->index(fila, columna);
    // Scrolling comes first because visualRect is relative to the viewport and would be out of
    // date after it.
    scrollTo(indice);
    QRect zona = visualRect(indice);
    if (m_pEditorTexto) {
        m_pEditorTexto->setText(texto);
    } else {
        m_edFecha.FijarTexto(texto);
        // Twips are converted at the screen's resolution: at 96 dpi, 1250 * 96 / 1440 gives 83
        // pixels and 330 * 96 / 1440 gives 22. The date editor keeps this size whatever the cell
        // measures.
        zona.setSize({kAnchoFechaTwips * logicalDpiX() / kTwipsPorPulgada,
                      kAltoFechaTwips * logicalDpiY() / kTwipsPorPulgada});
    }
    m_pEditor->setGeometry(zona);
    m_pEditor->show();
    m_pEditor->raise();
    m_pEditor->setFocus(Qt::OtherFocusReason);

    if (m_pEditorTexto)
        m_pEditorTexto->selectAll();
    // The typed character replaces the cell's text.
    const bool esEnter = tecla && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter);
    // The text is already selected, so the forwarded key overwrites it: "120" and a typed 5 leave
    // "5". Enter is not forwarded, as the editor would take it as accepting the cell. Columns set
    // in m_aNoReenviar open with their text intact.
    if (tecla && !esEnter && AbreEditor(tecla) && !m_aNoReenviar.value(columna, false)) {
        QKeyEvent copia(QEvent::KeyPress, tecla->key(), tecla->modifiers(), tecla->text());
        QApplication::sendEvent(m_pEditor, &copia);
    }
    emit EditorAbierto();
}

void CEditGrid::UpdateGrid()
{
    if (!m_pEditor->isVisible())
        return;
    if (!m_bActualizando) {
        // The editor finishes its own editing first (number formatting);
        // the transparent and number editors then store the cell themselves.
        m_bActualizando = true;
        // This focus loss is simulated. For a transparent or number editor it can lead through
        // AlPerderFocoEditor to GuardarEditor, which hides the editor before sendEvent returns.
        // The flag keeps a nested call from sending it again.
        QFocusEvent fuera(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(m_pEditor, &fuera);
        m_bActualizando = false;
    }
    // Still open after that only when it refused its text (a number too
    // long): the cell keeps its value.
    if (m_pEditor->isVisible() && !EsEditorEnRejilla(m_pEditor))
        GuardarEditor();
}

void CEditGrid::GuardarEditor()
{
    if (m_bGuardando || !m_pEditor->isVisible())
        return;
    m_bGuardando = true;
    const QString texto = TextoEditor();
    // The recorded cell is used, not the current one: when currentCellChanged brings us here, the
    // current cell is already the new one.
    if (QTableWidgetItem* celda = Celda(m_nFilaEditor, m_nColumnaEditor)) {
        celda->setTextAlignment(Alineacion(m_nColumnaEditor, texto));
        celda->setText(texto);
    }
    // The focus is taken before hiding, since Qt would pass the focus of a hidden widget to
    // another one. The focus loss this causes is ignored by AlPerderFocoEditor because
    // m_bGuardando is set.
    if (m_pEditor->hasFocus())
        setFocus(Qt::OtherFocusReason);
    if (m_pEditorTexto)
        m_pEditorTexto->clear();
    else
        m_edFecha.Vaciar();
    m_pEditor->hide();
    m_bGuardando = false;
}

void CEditGrid::AlPerderFocoEditor()
{
    if (m_bGuardando)
        return;
    GuardarEditor();
    ExitCell();
}

void CEditGrid::AlAceptar()
{
    // Moving the focus makes a transparent or number editor lose it, and that stores the cell
    // before setFocus returns. The plain and date editors are still open here and need the call
    // below.
    setFocus(Qt::OtherFocusReason);
    // The transparent and number editors stored the cell when they lost the
    // focus, unless they refused their text.
    if (!EsEditorEnRejilla(m_pEditor))
        UpdateGrid();
}

void CEditGrid::DevolverFoco()
{
    setFocus(Qt::OtherFocusReason);
}

void CEditGrid::ExitCell()
{
    emit CeldaAbandonada();
}

bool CEditGrid::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        emit AyudaPedida(IdAyudaActual());
        return true;
    }
    return QTableWidget::event(e);
}

void CEditGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        if (currentRow() >= 0 && currentColumn() >= 0) {
            // The cell is emptied before the editor opens, so Esc afterwards leaves it empty
            // rather than bringing the old text back.
            SetTextMatrix(currentRow(), currentColumn(), QString());
            AbrirEditor(nullptr);
        }
        return;
    }
    if (AbreEditor(e)) {
        AbrirEditor(e);
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void CEditGrid::mousePressEvent(QMouseEvent* e)
{
    QTableWidget::mousePressEvent(e);
    if (e->button() != Qt::RightButton)
        return;
    // popup() returns at once, so the row is kept for the action that runs later. Below the last
    // row rowAt gives -1; copying then stores -1, which disables pasting.
    m_nFilaPulsada = rowAt(e->position().toPoint().y());
    m_pAccPegar->setEnabled(m_nFilaCopiada >= 0);
    m_pMenu->popup(viewport()->mapToGlobal(e->position().toPoint()));
}

void CEditGrid::mouseReleaseEvent(QMouseEvent* e)
{
    QTableWidget::mouseReleaseEvent(e);
    // The position just tells whether the button was released over a cell; the editor opens on the
    // current cell, with its text selected.
    if (e->button() == Qt::LeftButton && indexAt(e->position().toPoint()).isValid())
        AbrirEditor(nullptr);
}

void CEditGrid::focusInEvent(QFocusEvent* e)
{
    DesplazarVistaHastaControl(this, e);
    QTableWidget::focusInEvent(e);
}

void CEditGrid::CopiarFila()
{
    m_nFilaCopiada = m_nFilaPulsada;
}

void CEditGrid::PegarFila()
{
    // The copied row is remembered by index, so the limits are checked again in case rows have
    // been removed since.
    if (m_nFilaCopiada < 0 || m_nFilaCopiada >= rowCount() || m_nFilaPulsada < 0)
        return;
    // The texts are read now, not when the row was copied, so later edits to the source row are
    // included. The index is kept, and the same row can be pasted again.
    for (int c = 0; c < columnCount(); ++c)
        SetTextMatrix(m_nFilaPulsada, c, TextMatrix(m_nFilaCopiada, c));
    ExitCell();
}
