#pragma once

#include <QLineEdit>

class QContextMenuEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;

// An edit that takes its text through a mask: "#" is a place for a digit,
// "A" a place for a letter or a digit, and any other character a literal
// shown where it stands. A place not yet typed shows the prompt symbol
// ("_" by default). The window text (text()) is the mask with the places
// filled in; the input data are the places alone.
//
// Typing fills the place at the cursor, or the next one past literals, and
// moves on; a character that does not fit its place beeps. In insert mode
// the characters after it in the same group of places move on to the
// group's first empty place (when there is none it replaces), and
// Backspace and Delete close the gap; otherwise typing replaces and
// deleting leaves the prompt. Pasting types the characters one by one,
// skipping the literals of the mask.
class CEditMascara : public QLineEdit
{
    Q_OBJECT

public:
    explicit CEditMascara(QWidget* parent = nullptr);

    // Sets the mask and empties every place.
    void SetMask(const QString& sMascara);
    void SetInsertMode(bool bInsertar) { m_bInsertar = bInsertar; }
    void SetPromptSymbol(QChar cPrompt);
    QChar GetPromptSymbol() const { return m_cPrompt; }

    // Every place back to the prompt.
    void EmptyData();
    // The places in order, the prompt standing for each place not typed.
    QString GetInputData() const { return m_sDatos; }
    // Fills the places in order; a character that does not fit its place,
    // and a place past the end of the text, take the prompt.
    void SetInputData(const QString& sDatos);
    // The same from a text laid over the mask, literals included: each
    // place takes the character at its position.
    void SetTextoVentana(const QString& sTexto);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    bool Admite(int nPlaza, QChar c) const;
    // The place at that text position or the first after it; -1 for none.
    int PlazaDesde(int nPosicion) const;
    // The last place before that text position; -1 for none.
    int PlazaAntes(int nPosicion) const;
    // The end (one past) of the group of adjacent places holding `nPlaza`.
    int FinGrupo(int nPlaza) const;
    bool Teclear(QChar c);
    void Quitar(int nPlaza);
    bool BorrarSeleccion();
    void Pegar(const QString& sTexto);
    bool EsLiteral(QChar c) const;
    // Shows the places and puts the cursor at that text position.
    void Mostrar(int nCursor);
    int CursorTrasPlaza(int nPlaza) const;

    QString m_sMascara;
    QList<int> m_aPlazas; // text position of each place
    QString m_sDatos;
    QChar m_cPrompt = u'_';
    bool m_bInsertar = false;
};
