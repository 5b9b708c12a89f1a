/*
 * Puts a numbering in which row 0 is the horizontal header and data rows start at 1 over a
 * QTableWidget, so the code that reaches a table cell subtracts one from the row. Cell items are
 * made on demand: the readers return an empty value for a missing one, while the writers get it
 * from Celda, aligned as m_lstDerecha says. SetCols has to come before header texts, widths and
 * alignment, because it creates the header items and sizes that list. The picked row is the
 * table's own selection, so a user's pick and SetRow both reach SelChange by the same signal.
 */
#include "view/listas/listagrid.h"

#include <QHeaderView>

#include <algorithm>

namespace {

constexpr int kTwipsPorPixel = 15;

} // namespace

CListaGrid::CListaGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionsClickable(false);

    connect(this, &QTableWidget::itemSelectionChanged, this, &CListaGrid::SelChange);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        // The signal gives the table's row, counted from 0, so table row 4 is picked as row 5.
        // Picking comes before DblClick so that a handler calling GetRow gets this row.
        SetRow(fila + 1);
        emit DblClick();
    });
}

int CListaGrid::GetRows() const
{
    return rowCount() + 1;
}

void CListaGrid::SetRows(int nFilas)
{
    // The count includes the header: 5 leaves four data rows, and 1, 0 or a negative number leaves
    // none.
    setRowCount(qMax(nFilas, 1) - 1);
}

int CListaGrid::GetCols() const
{
    return columnCount();
}

void CListaGrid::SetCols(int nColumnas)
{
    setColumnCount(nColumnas);
    m_lstDerecha.resize(nColumnas);
    for (int c = 0; c < nColumnas; ++c) {
        // Columns that already have a header item keep it and its text when the count changes.
        // SetTextMatrix and SetColDerecha rely on every column having one.
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem);
    }
}

QString CListaGrid::GetTextMatrix(int nFila, int nColumna) const
{
    const QTableWidgetItem* celda = nFila == 0 ? horizontalHeaderItem(nColumna) : item(nFila - 1, nColumna);
    return celda ? celda->text() : QString();
}

void CListaGrid::SetTextMatrix(int nFila, int nColumna, const QString& sTexto)
{
    // A row equal to rowCount() is valid, being the last data row. These checks also cover those
    // of Celda, so the call at the end cannot return null.
    if (nColumna < 0 || nColumna >= columnCount() || nFila < 0 || nFila > rowCount())
        return;
    if (nFila == 0) {
        horizontalHeaderItem(nColumna)->setText(sTexto);
        AjustarACabecera(nColumna);
        return;
    }
    Celda(nFila, nColumna)->setText(sTexto);
}

QPixmap CListaGrid::GetCellPicture(int nFila, int nColumna) const
{
    const QTableWidgetItem* celda = nFila == 0 ? nullptr : item(nFila - 1, nColumna);
    return celda ? celda->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}

void CListaGrid::SetCellPicture(int nFila, int nColumna, const QPixmap& imagen)
{
    // Celda gives null for row 0 too, so a picture meant for the header is ignored.
    if (QTableWidgetItem* celda = Celda(nFila, nColumna))
        celda->setData(Qt::DecorationRole, imagen);
}

QTableWidgetItem* CListaGrid::Celda(int nFila, int nColumna)
{
    if (nColumna < 0 || nColumna >= columnCount() || nFila < 1 || nFila > rowCount())
        return nullptr;
    QTableWidgetItem* celda = item(nFila - 1, nColumna);
    if (!celda) {
        celda = new QTableWidgetItem;
        // A new item takes its column's alignment here, since SetColDerecha can only restyle items
        // that already exist.
        celda->setTextAlignment(Qt::AlignVCenter | (m_lstDerecha.value(nColumna) ? Qt::AlignRight : Qt::AlignLeft));
        setItem(nFila - 1, nColumna, celda);
    }
    return celda;
}

int CListaGrid::GetColWidth(int nColumna) const
{
    return columnWidth(nColumna) * kTwipsPorPixel;
}

void CListaGrid::SetColWidth(int nColumna, int nTwips)
{
    // Visibility is settled first because AjustarACabecera leaves hidden columns alone.
    setColumnHidden(nColumna, nTwips <= 0);
    // The division drops the remainder: 100 twips become 6 pixels, which GetColWidth reads back as
    // 90.
    setColumnWidth(nColumna, nTwips / kTwipsPorPixel);
    AjustarACabecera(nColumna);
}

void CListaGrid::AjustarACelda(int nFila, int nColumna)
{
    if (isColumnHidden(nColumna) || nFila < 1 || nFila > rowCount())
        return;
    // The width only ever grows, so calling this for several rows in turn leaves the column wide
    // enough for the widest cell.
    setColumnWidth(nColumna,
                   std::max(columnWidth(nColumna), sizeHintForIndex(model()->index(nFila - 1, nColumna)).width()));
}

void CListaGrid::AjustarACabecera(int nColumna)
{
    const QTableWidgetItem* pCabecera = horizontalHeaderItem(nColumna);
    if (isColumnHidden(nColumna) || !pCabecera || pCabecera->text().isEmpty())
        return;
    setColumnWidth(nColumna, std::max(columnWidth(nColumna), horizontalHeader()->sectionSizeHint(nColumna)));
}

void CListaGrid::SetColDerecha(int nColumna, bool bDerecha)
{
    if (nColumna < 0 || nColumna >= m_lstDerecha.size())
        return;
    m_lstDerecha[nColumna] = bDerecha;
    const Qt::Alignment alineacion = Qt::AlignVCenter | (bDerecha ? Qt::AlignRight : Qt::AlignLeft);
    horizontalHeaderItem(nColumna)->setTextAlignment(alineacion);
    for (int f = 0; f < rowCount(); ++f) {
        if (QTableWidgetItem* celda = item(f, nColumna))
            celda->setTextAlignment(alineacion);
    }
}

int CListaGrid::GetRow() const
{
    const QList<QTableWidgetSelectionRange> rangos = selectedRanges();
    // Selection is by single whole rows, so the first range is the picked row; its top counts from
    // 0.
    return rangos.isEmpty() ? 0 : rangos.first().topRow() + 1;
}

void CListaGrid::SetRow(int nFila)
{
    if (nFila < 1 || nFila > rowCount()) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    selectRow(nFila - 1);
    scrollTo(model()->index(nFila - 1, 0));
}

void CListaGrid::Clear()
{
    clearSelection();
    setRowCount(0);
}

void CListaGrid::Preparar(std::initializer_list<int> anchos)
{
    Clear();
    SetCols(int(anchos.size()));
    horizontalHeader()->hide();
    // Widths go to columns in order: {1500, 0} makes column 0 at least 100 pixels wide and hides
    // column 1.
    int c = 0;
    for (int ancho : anchos)
        SetColWidth(c++, ancho);
    SetRow(0);
}

int CListaGrid::AnadirFila()
{
    // The count with the header is also the number of the next data row: with two data rows it is
    // 3, and SetRows(4) creates row 3.
    const int nFila = GetRows();
    SetRows(nFila + 1);
    return nFila;
}
