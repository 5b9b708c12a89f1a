#pragma once

#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/controles/fecha.h"

#include <QLineEdit>
#include <QList>
#include <QTableWidget>

class QMenu;
class QAction;

// The plain in-place editor of a grid. Enter and Tab store the cell, Esc
// leaves it unchanged.
class CEditEnRejilla : public QLineEdit
{
    Q_OBJECT

public:
    explicit CEditEnRejilla(QWidget* parent = nullptr);

signals:
    // Enter or Tab: the grid takes the focus and stores the cell.
    void Aceptado();
    // Esc: the editor has been emptied and hidden already.
    void Cancelado();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The in-place date editor of a grid: a dd/MM/yyyy picker that Backspace or
// Delete empties (the cell then gets 14 blanks) and any other key fills
// again.
class CFechaEnRejilla : public CDateTimeFixFormatCtrl
{
    Q_OBJECT

public:
    explicit CFechaEnRejilla(QWidget* parent = nullptr);

    bool EstaVacia() const { return m_bVacia; }
    void Vaciar();
    // Shows the date of a dd/MM/yyyy text; anything else empties the editor.
    void FijarTexto(const QString& texto);
    // What the cell gets: the date shown, or 14 blanks when empty.
    QString Texto() const;

signals:
    void Aceptado();
    void Cancelado();
    // The calendar closed: the grid takes the focus back.
    void CalendarioCerrado();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Rellenar();
    void PonerFecha(const QDate& fecha);

    // The date held while the editor shows none.
    QDate m_dRetenida;
    // Set while the editor changes its own date.
    bool m_bNotificando = false;
    bool m_bVacia = false;
};

// A grid whose cells are typed in place. The editor of a cell is chosen by
// its column (m_aTipoColumna): plain text, transparent edit, whole number,
// amount or date; everything typed in it is upper case. Typing a character
// opens the editor with that character in place of the cell's text, Enter or
// a click opens it with the text, Backspace or Delete empty the cell first.
// The editor is stored back into its cell by Enter or Tab, when the current
// cell changes and by UpdateGrid; Esc leaves the cell as it was. Cells are
// right-aligned unless they hold a letter (or by column, with
// m_bAlinearPorColumna). A context menu copies one row over another.
//
// Rows and columns are those of the table; its headers take the place of
// the fixed row and column.
class CEditGrid : public QTableWidget
{
    Q_OBJECT

public:
    enum TipoColumna { ColTexto = 0, ColTrans = 1, ColEntero = 2, ColImporte = 3, ColFecha = 4 };

    explicit CEditGrid(QWidget* parent = nullptr);

    // Aligns every cell by its text, once, makes (0, 0) current and forgets
    // the copied row.
    void InicializarGrid();
    // Stores the open editor into the cell it edits.
    void UpdateGrid();
    // Tells the parent that the cell was left (CeldaAbandonada).
    void ExitCell();

    int GetIdControl() const { return m_nId; }
    void SetIdControl(int id) { m_nId = id; }
    // The help id of the current column, or the grid's own id.
    int IdAyudaActual() const;

    // The editor in use, and the same when it is an edit (null for dates).
    QWidget* GetEditorActual() const { return m_pEditor; }
    QLineEdit* GetEditorTexto() const { return m_pEditorTexto; }
    CEditEnRejilla& EditorTexto() { return m_edTexto; }
    CEditTrans& EditorTrans() { return m_edTrans; }
    CEditDecNumber& EditorImporte() { return m_edImporte; }
    CFechaEnRejilla& EditorFecha() { return m_edFecha; }

    // The text of a cell; "" for a cell never filled.
    QString TextMatrix(int fila, int columna) const;
    void SetTextMatrix(int fila, int columna, const QString& texto);

    // By column, filled by the owner: editor type (TipoColumna), help id (0:
    // the grid's id), whether the key that opens the editor is not typed into
    // it, and alignment kind (1: right) when aligning by column.
    QList<int> m_aTipoColumna;
    QList<int> m_aAyudaColumna;
    QList<bool> m_aNoReenviar;
    bool m_bAlinearPorColumna = false;
    QList<int> m_aAlineacionColumna;

signals:
    // An editor opened on the current cell.
    void EditorAbierto();
    // A cell was left or a row was pasted.
    void CeldaAbandonada();
    // F1 on the grid: the id is IdAyudaActual.
    void AyudaPedida(int idAyuda);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void AbrirEditor(const QKeyEvent* tecla);
    void GuardarEditor();
    void AlPerderFocoEditor();
    void DevolverFoco();
    void AlAceptar();
    bool EsEditorEnRejilla(const QWidget* editor) const;
    QString TextoEditor() const;
    Qt::Alignment Alineacion(int columna, const QString& texto) const;
    QTableWidgetItem* Celda(int fila, int columna);
    void CopiarFila();
    void PegarFila();

    QWidget* m_pEditor;
    QLineEdit* m_pEditorTexto;
    CEditEnRejilla m_edTexto;
    CEditTrans m_edTrans;
    CEditNumber m_edEntero;
    CEditDecNumber m_edImporte;
    CFechaEnRejilla m_edFecha;
    // The cell the open editor belongs to.
    int m_nFilaEditor = -1;
    int m_nColumnaEditor = -1;
    QMenu* m_pMenu;
    QAction* m_pAccPegar;
    int m_nFilaPulsada = -1;
    int m_nFilaCopiada = -1;
    bool m_bActualizando = false;
    // Set while an editor is stored, so that its own focus loss is not.
    bool m_bGuardando = false;
    bool m_bInicializado = false;
    int m_nId = 0;
};
