/*
 * Keeps the selection in the cells' background colour instead of the table's selection model. The
 * cursor row is the exception: it may be painted picked while it is not, so its real state is in
 * m_bEstadoCursor. The release handlers read the table's current row and pass it to MoverCursor,
 * which settles the row left and then paints the new one. IsRowSelected joins both sources, and
 * the count and first-row queries go through it.
 */
#include "view/listas/multirowselgrid.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace {

const QColor kFondoSeleccion(0, 0, 128);
const QColor kTextoSeleccion(Qt::white);
const QColor kFondoNormal(Qt::white);
const QColor kTextoNormal(Qt::black);

} // namespace

CMultiRowSelGrid::CMultiRowSelGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cell colours show the selection, not the view's own.
    setSelectionMode(QAbstractItemView::NoSelection);
}

bool CMultiRowSelGrid::PintadaSeleccionada(int fila, int columna) const
{
    const QTableWidgetItem* celda = item(fila, columna);
    return celda && celda->background().color() == kFondoSeleccion;
}

void CMultiRowSelGrid::SelectRow(bool seleccionar, int fila)
{
    if (fila < 0 || fila >= rowCount())
        return;
    const int actual = currentRow();
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* celda = item(fila, c);
        if (!celda) {
            celda = new QTableWidgetItem;
            setItem(fila, c, celda);
        }
        celda->setBackground(seleccionar ? kFondoSeleccion : kFondoNormal);
        celda->setForeground(seleccionar ? kTextoSeleccion : kTextoNormal);
    }
    if (!m_bMultiFila && seleccionar) {
        // One column is enough to test, as this method paints all columns of a row alike. The
        // inner call passes false and so cannot enter this branch again.
        for (int f = 0; f < rowCount(); ++f) {
            if (f != fila && PintadaSeleccionada(f, columnCount() - 1))
                SelectRow(false, f);
        }
    }
    // The current cell returns to column 0 of its row, whichever column it was in.
    if (actual >= 0)
        setCurrentCell(actual, 0);
}

bool CMultiRowSelGrid::IsRowSelected(int fila) const
{
    if (fila == m_nFilaCursor)
        return m_bEstadoCursor;
    // With no current cell the column is -1, so column 0 is looked at instead.
    return PintadaSeleccionada(fila, std::max(currentColumn(), 0));
}

int CMultiRowSelGrid::GetSelCount() const
{
    int n = 0;
    for (int f = 0; f < rowCount(); ++f)
        n += IsRowSelected(f) ? 1 : 0;
    return n;
}

int CMultiRowSelGrid::GetFirstSelRow() const
{
    for (int f = 0; f < rowCount(); ++f) {
        if (IsRowSelected(f))
            return f;
    }
    return -1;
}

void CMultiRowSelGrid::Init()
{
    for (int f = 0; f < rowCount(); ++f)
        SelectRow(false, f);
    // Without a cursor row, IsRowSelected goes by the colours alone, which were just cleared.
    m_nFilaCursor = -1;
    m_bEstadoCursor = false;
}

int CMultiRowSelGrid::GetClickedRow(const QPoint& punto) const
{
    return rowAt(punto.y());
}

void CMultiRowSelGrid::MoverCursor(int fila, bool estado, bool pintada)
{
    // The row left is painted with its own state.
    if (m_nFilaCursor >= 0)
        SelectRow(m_bEstadoCursor, m_nFilaCursor);
    // The old state must be painted before this overwrites it. Arrow keys pass `pintada` as true
    // even when `estado` is false, so the row looks picked only while the cursor is on it.
    m_bEstadoCursor = estado;
    m_nFilaCursor = fila;
    SelectRow(pintada, fila);
}

void CMultiRowSelGrid::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && m_bMultiFila) {
        // Only the state changes; the colours follow when the cursor leaves the row. The key does
        // not reach the table.
        m_bEstadoCursor = !m_bEstadoCursor;
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void CMultiRowSelGrid::keyReleaseEvent(QKeyEvent* e)
{
    const int fila = currentRow();
    // An arrow pressed at the first or last row leaves the current row as it was, and the
    // comparison then keeps its state untouched. IsRowSelected still reads the new row's colour
    // here, since that row is not yet the cursor row.
    if ((e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) && fila >= 0 && fila != m_nFilaCursor)
        MoverCursor(fila, m_bMultiFila ? IsRowSelected(fila) : true, true);
    QTableWidget::keyReleaseEvent(e);
}

void CMultiRowSelGrid::mouseReleaseEvent(QMouseEvent* e)
{
    const int fila = currentRow();
    if (e->button() == Qt::LeftButton && GetClickedRow(e->position().toPoint()) >= 0 && fila >= 0) {
        // A click turns the row over in multi-row mode.
        const bool estado = m_bMultiFila ? !IsRowSelected(fila) : true;
        // Clicking the cursor row again works too: its old state is painted first, then the
        // reversed one.
        MoverCursor(fila, estado, estado);
    }
    QTableWidget::mouseReleaseEvent(e);
    // Sent for a left release outside the rows as well, after any change of selection is complete.
    if (e->button() == Qt::LeftButton)
        emit FilaPulsada();
}
