#pragma once

#include "view/controles/controltrans.h"

#include <QLineEdit>

class QContextMenuEvent;
class QFocusEvent;
class QKeyEvent;

// The edit of a page box: transparent over the page picture (or coloured,
// see CControlTrans) and able to space out what is typed so that each
// character lands in one printed character box of the form. It is also the
// base of the numeric edits and one of the in-place editors of the grids.
//
// With m_nEspacios = n, every typed character is followed by n blanks;
// Backspace, Delete and the arrow keys act on a character together with its
// blanks. FijarCadena and ObtenerCadena convert between the box value and
// the spaced text. Printing prints text() as shown, blanks included.
class CEditTrans : public CControlTrans<QLineEdit>
{
    Q_OBJECT

public:
    explicit CEditTrans(QWidget* parent = nullptr);

    // Shows `texto` with the spacing inserted.
    void FijarCadena(const QString& texto);
    // The text without the blanks the spacing put in; a blank the user
    // typed stays.
    QString ObtenerCadena() const;

    // Blanks after every character.
    int m_nEspacios = 0;
    // Index of the character followed by only m_nEspacios / 2 blanks; -1 none.
    int m_nMedioHueco = -1;
    // Set by a grid on its in-place editors: Esc, Enter and Tab then end the
    // editing (signals below) instead of acting on the text.
    bool m_bEnRejilla = false;

signals:
    // In a grid: Enter or Tab; the grid takes the focus and stores the cell.
    void AceptadoEnRejilla();
    // In a grid: Esc; the editor has been emptied and hidden already.
    void CanceladoEnRejilla();
    // In a grid: the editor lost the focus; the grid stores the cell and
    // tells its parent the cell was left.
    void FocoPerdidoEnRejilla();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

    // The character a key press types, as the keyboard filters see it:
    // '\b', '\t', '\r' and Esc for those keys, a control character for Ctrl
    // with a letter, the typed character otherwise; null for keys that type
    // nothing (arrows, Delete, function keys).
    static QChar CaracterDeTecla(const QKeyEvent* e);
    // The character to type in place of `c`, or null to drop it. The
    // numeric edits filter here; the plain edit takes everything.
    virtual QChar FiltrarCaracter(QChar c);
    // Nothing can be pasted or dropped into the edit from then on: the paste
    // keys beep and the context menu has no paste entry.
    void NoAdmitirPegar();
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool TeclaDeRejilla(QKeyEvent* e);
    void Escribir(QKeyEvent* e, QChar c);
    void Navegar(QKeyEvent* e);
    int NumCaracteresPrevios() const;
    int EspaciosTras(int indice) const;

    bool m_bAdmitePegar = true;
};
