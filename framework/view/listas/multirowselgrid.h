#pragma once

#include <QTableWidget>

// A read-only grid whose rows are picked one at a time or, in multi-row
// mode, several at a time. Picked rows are painted white on navy. The row
// under the keyboard cursor is always painted picked; whether it stays so
// when the cursor leaves is its cursor state, which a click or Space (in
// multi-row mode) turns over. After a click the grid tells its parent
// (FilaPulsada), which then reads the selection.
//
// Rows are those of the table; its headers take the place of the fixed rows.
class CMultiRowSelGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit CMultiRowSelGrid(QWidget* parent = nullptr);

    // Paints every column of the row picked or not; in single-row mode
    // every other picked row is painted back. The current row stays.
    void SelectRow(bool seleccionar, int fila);
    bool IsRowSelected(int fila) const;
    int GetSelCount() const;
    int GetFirstSelRow() const;
    // Every row unpicked, no cursor row.
    void Init();
    // The row at a point of the viewport; -1 for none.
    int GetClickedRow(const QPoint& punto) const;

    bool m_bMultiFila = false;

signals:
    void FilaPulsada();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool PintadaSeleccionada(int fila, int columna) const;
    void MoverCursor(int fila, bool estado, bool pintada);

    int m_nFilaCursor = -1;
    bool m_bEstadoCursor = false;
};
