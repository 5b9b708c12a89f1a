#include "view/listas/listagrid.h"

#include <QHeaderView>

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
    if (nColumna < 0 || nColumna >= columnCount() || nFila < 0 || nFila > rowCount())
        return;
    if (nFila == 0) {
        horizontalHeaderItem(nColumna)->setText(sTexto);
        return;
    }
    QTableWidgetItem* celda = item(nFila - 1, nColumna);
    if (!celda) {
        celda = new QTableWidgetItem;
        setItem(nFila - 1, nColumna, celda);
    }
    celda->setText(sTexto);
    celda->setTextAlignment(Qt::AlignVCenter | (m_lstDerecha.value(nColumna) ? Qt::AlignRight : Qt::AlignLeft));
}

int CListaGrid::GetColWidth(int nColumna) const
{
    return columnWidth(nColumna) * kTwipsPorPixel;
}

void CListaGrid::SetColWidth(int nColumna, int nTwips)
{
    setColumnWidth(nColumna, nTwips / kTwipsPorPixel);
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
    scrollToItem(item(nFila - 1, 0));
}

void CListaGrid::Clear()
{
    clearSelection();
    setRowCount(0);
}
