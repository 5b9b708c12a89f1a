#include "dialogs/gambling/editnumberlimitado.h"

#include "view/controles/pitido.h"

CEditNumberLimitado::CEditNumberLimitado(int nMaxTecleo, QWidget* parent)
    : CEditNumber(parent)
    , m_nMaxTecleo(nMaxTecleo)
{
}

QChar CEditNumberLimitado::FiltrarCaracter(QChar c)
{
    const QChar tecleado = CEditNumber::FiltrarCaracter(c);
    // Control keys pass; a typed character must fit, unless it replaces a selection.
    if (tecleado.unicode() >= 0x20 && text().size() - selectedText().size() >= m_nMaxTecleo) {
        Pitido();
        return {};
    }
    return tecleado;
}
