/*
 * Spaces out typed text so that each character keeps its run of blanks, and treats the two as one
 * unit when moving or deleting. A key press first passes the grid keys, the paste refusal and
 * Select All; CaracterDeTecla then sorts the rest, sending keys that type something to Escribir
 * and the others to Navegar. Both ask NumCaracteresPrevios for the character index at the caret
 * and EspaciosTras for its blanks, then replay or add to what QLineEdit does. FijarCadena and
 * ObtenerCadena use the same two spacing fields, so these must not change between writing a text
 * and reading it back.
 */
#include "view/controles/edittrans.h"

#include "view/controles/desplazarvista.h"
#include "view/controles/pitido.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {
constexpr char16_t kEsc = 0x1b;
} // namespace

CEditTrans::CEditTrans(QWidget* parent)
    : CControlTrans<QLineEdit>(parent)
{
}

void CEditTrans::FijarCadena(const QString& texto)
{
    setText(EspaciarCadena(texto, m_nEspacios, m_nMedioHueco));
}

QString CEditTrans::ObtenerCadena() const
{
    return QuitarEspaciado(text(), m_nEspacios, m_nMedioHueco);
}

bool CEditTrans::event(QEvent* e)
{
    // A grid editor keeps Tab for itself instead of moving the focus.
    if (m_bEnRejilla && e->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(e);
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) {
            keyPressEvent(tecla);
            // True ends the handling here, so the base class never sees the Tab and cannot move
            // the focus with it.
            return true;
        }
    }
    return CControlTrans<QLineEdit>::event(e);
}

QChar CEditTrans::CaracterDeTecla(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Backspace:
        return u'\b';
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return u'\t';
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'\r';
    case Qt::Key_Escape:
        return QChar(kEsc);
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    const QString texto = e->text();
    if (!texto.isEmpty() && texto[0] != QChar(0x7f))
        return texto[0];
    // Covers a Ctrl press that carries no text: Ctrl+C gives 3, which is below 0x20, so Escribir
    // hands the key on instead of typing it.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return QChar(e->key() - Qt::Key_A + 1);
    return {};
}

QChar CEditTrans::FiltrarCaracter(QChar c)
{
    return c;
}

void CEditTrans::NoAdmitirPegar()
{
    m_bAdmitePegar = false;
    setAcceptDrops(false);
}

void CEditTrans::contextMenuEvent(QContextMenuEvent* e)
{
    if (m_bAdmitePegar) {
        CControlTrans<QLineEdit>::contextMenuEvent(e);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    // Qt names the standard paste action this way; without a match the menu stays whole.
    if (QAction* pegar = menu->findChild<QAction*>(QStringLiteral("edit-paste")))
        menu->removeAction(pegar);
    // popup returns at once, so the menu has to free itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void CEditTrans::keyPressEvent(QKeyEvent* e)
{
    if (m_bEnRejilla && TeclaDeRejilla(e))
        return;
    if (!m_bAdmitePegar && e->matches(QKeySequence::Paste)) {
        Pitido();
        return;
    }
    // A shortcut, not a character: the key filters of the derived edits
    // would refuse its control character.
    if (e->matches(QKeySequence::SelectAll)) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const QChar c = CaracterDeTecla(e);
    if (c.isNull())
        Navegar(e);
    else
        Escribir(e, c);
}

bool CEditTrans::TeclaDeRejilla(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        clear();
        hide();
        emit CanceladoEnRejilla();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        emit AceptadoEnRejilla();
        return true;
    default:
        return false;
    }
}

void CEditTrans::Escribir(QKeyEvent* e, QChar c)
{
    const QChar tecleado = FiltrarCaracter(c);
    if (tecleado.isNull())
        return;
    if (tecleado == u'\b') {
        // Counted before the key, while the caret still stands after the character. With 2 blanks
        // the key removes one and the loop the other blank and the character. A read-only edit
        // gets 0 because backspace() would change its text even so.
        const int extra = isReadOnly() ? 0 : EspaciosTras(NumCaracteresPrevios() - 1);
        QLineEdit::keyPressEvent(e);
        for (int i = 0; i < extra; ++i)
            backspace();
        return;
    }
    if (tecleado.unicode() < 0x20) {
        // Tab, Enter, Esc and the Ctrl shortcuts type nothing: the edit (or
        // its dialog) acts on them.
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (isReadOnly())
        return;
    if (tecleado == c) {
        QLineEdit::keyPressEvent(e);
    } else {
        // QLineEdit inserts the text of the event, so a replaced character needs an event of its
        // own.
        QKeyEvent otro(QEvent::KeyPress, tecleado.toUpper().unicode(), e->modifiers(), QString(tecleado));
        QLineEdit::keyPressEvent(&otro);
    }
    // Counted after the insertion, so the index is that of the character just typed.
    if (const int espacios = EspaciosTras(NumCaracteresPrevios() - 1); espacios > 0)
        insert(QString(espacios, u' '));
}

void CEditTrans::Navegar(QKeyEvent* e)
{
    // A one-line edit takes Up and Down as Left and Right.
    int tecla = e->key();
    if (tecla == Qt::Key_Up)
        tecla = Qt::Key_Left;
    else if (tecla == Qt::Key_Down)
        tecla = Qt::Key_Right;
    const int previos = NumCaracteresPrevios();
    int extra = 0;
    if (tecla == Qt::Key_Left)
        extra = EspaciosTras(previos - 1);
    else if (tecla == Qt::Key_Right || tecla == Qt::Key_Delete)
        extra = EspaciosTras(previos);
    // One press per blank plus one for the character: with 2 blanks, extra is 2 and the caret
    // moves 3 places.
    if (tecla == e->key()) {
        for (int i = 0; i <= extra; ++i)
            QLineEdit::keyPressEvent(e);
        return;
    }
    QKeyEvent movida(QEvent::KeyPress, tecla, e->modifiers(), QString(), e->isAutoRepeat());
    for (int i = 0; i <= extra; ++i)
        QLineEdit::keyPressEvent(&movida);
    // Qt looks at the original event to decide whether the parent gets the key, so the outcome of
    // the substitute is copied back.
    e->setAccepted(movida.isAccepted());
}

int CEditTrans::NumCaracteresPrevios() const
{
    // Counted as ObtenerCadena reads the text, so that typing, the caret keys
    // and FijarCadena put the half gap after the same character, a typed
    // blank included.
    return static_cast<int>(QuitarEspaciado(text().left(cursorPosition()), m_nEspacios, m_nMedioHueco).size());
}

int CEditTrans::EspaciosTras(int indice) const
{
    if (m_nEspacios <= 0)
        return 0;
    // With m_nEspacios 3 and m_nMedioHueco 1, character 0 has 3 blanks after it and character 1
    // has 3 / 2 = 1. The test for a negative index keeps "no character" (-1) from matching a half
    // gap of -1.
    return indice >= 0 && indice == m_nMedioHueco ? m_nEspacios / 2 : m_nEspacios;
}

void CEditTrans::focusInEvent(QFocusEvent* e)
{
    DesplazarVistaHastaControl(this, e);
    CControlTrans<QLineEdit>::focusInEvent(e);
}

void CEditTrans::focusOutEvent(QFocusEvent* e)
{
    CControlTrans<QLineEdit>::focusOutEvent(e);
    if (m_bEnRejilla && !EsCambioFocoTemporal(e))
        emit FocoPerdidoEnRejilla();
}
