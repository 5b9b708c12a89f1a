#pragma once

#include <QPixmap>
#include <QTableWidget>
#include <initializer_list>

// The read-only list of the dialogs: rows of a table shown whole, one picked
// at a time. Row 0 is the header row (the table's horizontal header), so
// data rows count from 1 and row 0 as the current row means none is picked.
// Column widths are given in twips, 15 to a pixel.
class CListaGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit CListaGrid(QWidget* parent = nullptr);

    // Rows including the header row; SetRows(1) leaves the header alone.
    int GetRows() const;
    void SetRows(int nFilas);
    int GetCols() const;
    void SetCols(int nColumnas);

    // Row 0 reads and writes the header texts.
    QString GetTextMatrix(int nFila, int nColumna) const;
    void SetTextMatrix(int nFila, int nColumna, const QString& sTexto);

    // A picture drawn in a data row's cell, before its text.
    QPixmap GetCellPicture(int nFila, int nColumna) const;
    void SetCellPicture(int nFila, int nColumna, const QPixmap& imagen);

    // A width of 0 hides the column (it keeps its texts). A column is never
    // narrower than its header text needs.
    int GetColWidth(int nColumna) const;
    void SetColWidth(int nColumna, int nTwips);
    // Widens a shown column whose data-row cell does not fit it.
    void AjustarACelda(int nFila, int nColumna);
    // Right-aligned columns (amounts); the others are left-aligned.
    void SetColDerecha(int nColumna, bool bDerecha);

    // The picked data row, 0 when none.
    int GetRow() const;
    // Picks a data row and scrolls it into view; 0 or a row out of range
    // clears the pick.
    void SetRow(int nFila);

    // Removes every data row, keeping columns and header.
    void Clear();
    // Empties the grid and gives it one column of each width (twips), its
    // header hidden and no row picked.
    void Preparar(std::initializer_list<int> anchos);
    // Adds an empty data row at the end; returns its number.
    int AnadirFila();

signals:
    // The picked row changed (by the user or by SetRow).
    void SelChange();
    // A data row was double-clicked; it is the picked row by then.
    void DblClick();

private:
    // The item of a data row's cell, made when missing; null out of range.
    QTableWidgetItem* Celda(int nFila, int nColumna);
    // Widens a shown column whose header text does not fit it.
    void AjustarACabecera(int nColumna);

    QList<bool> m_lstDerecha;
};
