/*
 * Keeps a line edit's text in step with a mask by holding the typed characters apart from the
 * literals. The data string has one character for each place of the mask, and the place list gives
 * the text position of each; SetMask rebuilds both together. Keys, pastes and input methods change
 * the data through Teclear, Quitar and BorrarSeleccion, and Mostrar then rebuilds the visible text
 * from mask and data. The base class edits nothing itself: it gets only navigation, copy and
 * select-all keys.
 */
#include "view/controles/editmascara.h"

#include "view/controles/pitido.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

constexpr QChar kDigito = u'#';
constexpr QChar kAlfanumerico = u'A';

bool EsTeclaDeNavegacion(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll);
    }
}

} // namespace

CEditMascara::CEditMascara(QWidget* parent)
    : QLineEdit(parent)
{
    // A dropped text would go straight into the edit without passing through the places.
    setAcceptDrops(false);
}

void CEditMascara::SetMask(const QString& sMascara)
{
    m_sMascara = sMascara;
    m_aPlazas.clear();
    for (int i = 0; i < sMascara.size(); ++i) {
        // For the mask "##/##" the places are at text positions 0, 1, 3 and 4.
        if (sMascara[i] == kDigito || sMascara[i] == kAlfanumerico)
            m_aPlazas << i;
    }
    EmptyData();
}

void CEditMascara::SetPromptSymbol(QChar cPrompt)
{
    // The empty places must be rewritten while the old symbol is still known; afterwards they
    // would look like typed characters.
    m_sDatos.replace(m_cPrompt, cPrompt);
    m_cPrompt = cPrompt;
    Mostrar(cursorPosition());
}

void CEditMascara::EmptyData()
{
    m_sDatos = QString(m_aPlazas.size(), m_cPrompt);
    Mostrar(0);
}

void CEditMascara::SetInputData(const QString& sDatos)
{
    for (int i = 0; i < m_aPlazas.size(); ++i) {
        const QChar c = i < sDatos.size() ? sDatos[i] : m_cPrompt;
        // Writing by index relies on the data being as long as the place list, which EmptyData
        // ensures whenever the mask changes.
        m_sDatos[i] = Admite(i, c) ? c : m_cPrompt;
    }
    Mostrar(0);
}

void CEditMascara::SetTextoVentana(const QString& sTexto)
{
    QString sDatos;
    for (int nPosicion : std::as_const(m_aPlazas))
        sDatos += nPosicion < sTexto.size() ? sTexto[nPosicion] : m_cPrompt;
    SetInputData(sDatos);
}

bool CEditMascara::Admite(int nPlaza, QChar c) const
{
    // The prompt fits any place, so an empty place can be moved along with the characters of its
    // group.
    if (c == m_cPrompt)
        return true;
    if (m_sMascara[m_aPlazas[nPlaza]] == kDigito)
        return c >= u'0' && c <= u'9';
    return c.isLetterOrNumber();
}

int CEditMascara::PlazaDesde(int nPosicion) const
{
    for (int i = 0; i < m_aPlazas.size(); ++i) {
        if (m_aPlazas[i] >= nPosicion)
            return i;
    }
    return -1;
}

int CEditMascara::PlazaAntes(int nPosicion) const
{
    for (int i = int(m_aPlazas.size()) - 1; i >= 0; --i) {
        if (m_aPlazas[i] < nPosicion)
            return i;
    }
    return -1;
}

int CEditMascara::FinGrupo(int nPlaza) const
{
    int nFin = nPlaza + 1;
    // Places belong together while their text positions follow one another: in "##/##" place 0
    // gives the end 2, and place 2 gives 4.
    while (nFin < m_aPlazas.size() && m_aPlazas[nFin] == m_aPlazas[nFin - 1] + 1)
        ++nFin;
    return nFin;
}

int CEditMascara::CursorTrasPlaza(int nPlaza) const
{
    // The cursor jumps over literals: in "##/##" it goes from place 1 to position 3, and after the
    // last place to position 5.
    return nPlaza + 1 < m_aPlazas.size() ? m_aPlazas[nPlaza + 1] : m_aPlazas[nPlaza] + 1;
}

void CEditMascara::Mostrar(int nCursor)
{
    QString sTexto = m_sMascara;
    for (int i = 0; i < m_aPlazas.size(); ++i)
        sTexto[m_aPlazas[i]] = m_sDatos[i];
    // Setting the text drops the selection and puts the cursor at the end, so the cursor is placed
    // afterwards.
    if (sTexto != text())
        setText(sTexto);
    setCursorPosition(nCursor);
}

bool CEditMascara::Teclear(QChar c)
{
    // This leaves the cursor at the start of the selection, and the place to fill is searched from
    // there.
    BorrarSeleccion();
    const int nPlaza = PlazaDesde(cursorPosition());
    if (nPlaza < 0 || c == m_cPrompt || !Admite(nPlaza, c))
        return false;
    if (m_bInsertar) {
        // The group's first empty place from here takes the push.
        const int nFin = FinGrupo(nPlaza);
        int nLibre = nPlaza;
        while (nLibre < nFin && m_sDatos[nLibre] != m_cPrompt)
            ++nLibre;
        bool bCabe = nLibre < nFin;
        // The whole shift is checked before anything moves. In the mask "A#" holding "x" and an
        // empty place, typing "y" at the start cannot push "x" into the digit place, so it
        // replaces "x".
        for (int i = nLibre; bCabe && i > nPlaza; --i)
            bCabe = Admite(i, m_sDatos[i - 1]);
        // Copying from the free place backwards keeps each character until it has been moved:
        // typing 9 at the start of "12__" gives "112_" here and "912_" after the assignment below.
        for (int i = nLibre; bCabe && i > nPlaza; --i)
            m_sDatos[i] = m_sDatos[i - 1];
    }
    m_sDatos[nPlaza] = c;
    Mostrar(CursorTrasPlaza(nPlaza));
    return true;
}

void CEditMascara::Quitar(int nPlaza)
{
    const int nFin = FinGrupo(nPlaza);
    bool bCierra = m_bInsertar;
    // The gap closes only if each following character of the group fits one place earlier;
    // otherwise just this place is emptied. In insert mode, removing the 2 from "1234" under
    // "####" gives "134_".
    for (int i = nPlaza; bCierra && i + 1 < nFin; ++i)
        bCierra = Admite(i, m_sDatos[i + 1]);
    if (bCierra) {
        for (int i = nPlaza; i + 1 < nFin; ++i)
            m_sDatos[i] = m_sDatos[i + 1];
        m_sDatos[nFin - 1] = m_cPrompt;
    } else {
        m_sDatos[nPlaza] = m_cPrompt;
    }
    // The cursor goes to the emptied place, so Backspace also steps back over literals: in "##/##"
    // from position 3 to position 1.
    Mostrar(m_aPlazas[nPlaza]);
}

bool CEditMascara::BorrarSeleccion()
{
    if (!hasSelectedText())
        return false;
    const int nInicio = selectionStart();
    const int nFin = nInicio + int(selectedText().size());
    for (int i = 0; i < m_aPlazas.size(); ++i) {
        // Literals inside the selection stay, and the places after it do not move up, even in
        // insert mode.
        if (m_aPlazas[i] >= nInicio && m_aPlazas[i] < nFin)
            m_sDatos[i] = m_cPrompt;
    }
    deselect();
    Mostrar(nInicio);
    return true;
}

void CEditMascara::Pegar(const QString& sTexto)
{
    BorrarSeleccion();
    bool bRechazado = false;
    for (const QChar c : sTexto) {
        // The mask's own literals in the text are passed over.
        if (EsLiteral(c)) {
            const int nCursor = cursorPosition();
            // A literal moves the cursor only when it stands right there: "(" at the start of
            // "(##)" steps to position 1. In "##/##" the cursor has already passed the slash after
            // the second digit.
            if (nCursor < m_sMascara.size() && m_sMascara[nCursor] == c)
                setCursorPosition(nCursor + 1);
        } else if (!Teclear(c)) {
            bRechazado = true;
        }
    }
    // One beep stands for the whole paste, however many characters were refused.
    if (bRechazado)
        Pitido();
}

bool CEditMascara::EsLiteral(QChar c) const
{
    for (int i = 0; i < m_sMascara.size(); ++i) {
        if (m_sMascara[i] == c && !m_aPlazas.contains(i))
            return true;
    }
    return false;
}

void CEditMascara::keyPressEvent(QKeyEvent* e)
{
    if (EsTeclaDeNavegacion(e)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    e->accept();
    if (isReadOnly())
        return;
    if (e->matches(QKeySequence::Paste)) {
        Pegar(QGuiApplication::clipboard()->text());
    } else if (e->matches(QKeySequence::Cut)) {
        copy();
        BorrarSeleccion();
    } else if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        if (BorrarSeleccion())
            return;
        const int nPlaza = e->key() == Qt::Key_Backspace ? PlazaAntes(cursorPosition()) : PlazaDesde(cursorPosition());
        if (nPlaza >= 0)
            Quitar(nPlaza);
    } else if (const QString sTexto = e->text();
               !sTexto.isEmpty() && sTexto[0].isPrint()
               && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        for (const QChar c : sTexto) {
            if (!Teclear(c))
                Pitido();
        }
    } else {
        // Keys of the dialog (mnemonics, shortcuts) are not the edit's.
        e->ignore();
    }
}

void CEditMascara::inputMethodEvent(QInputMethodEvent* e)
{
    // Composed text enters only once committed, with the same checks as a paste.
    if (!isReadOnly())
        Pegar(e->commitString());
    e->accept();
}

void CEditMascara::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason
        || e->reason() == Qt::ShortcutFocusReason) {
        // Typing goes on where the places run out.
        const int nLibre = int(m_sDatos.indexOf(m_cPrompt));
        // The base class selects the whole text on these focus reasons, and the next key would
        // then empty all the places. After a mouse click the cursor stays where the user put it.
        deselect();
        setCursorPosition(nLibre < 0 ? int(m_sMascara.size()) : m_aPlazas[nLibre]);
    }
}

void CEditMascara::contextMenuEvent(QContextMenuEvent* e)
{
    // The standard menu would change the text behind the mask's back.
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("&Copiar"), this, &QLineEdit::copy)->setEnabled(hasSelectedText());
    menu->addAction(QStringLiteral("&Pegar"), this, [this] { Pegar(QGuiApplication::clipboard()->text()); })
        ->setEnabled(!isReadOnly());
    menu->addSeparator();
    menu->addAction(QStringLiteral("Seleccionar &todo"), this, &QLineEdit::selectAll);
    menu->popup(e->globalPos());
}
