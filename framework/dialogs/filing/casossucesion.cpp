/*
 * Finds a case row by its index and moves the choice of a radio group to and from a plain index.
 */
#include "dialogs/filing/casossucesion.h"

#include <QAbstractButton>
#include <QButtonGroup>

const CCasoSucesion* BuscarCaso(std::span<const CCasoSucesion> casos, int nIndice)
{
    for (const CCasoSucesion& caso : casos) {
        if (caso.nIndice == nIndice)
            return &caso;
    }
    return nullptr;
}

int LeerGrupo(const QButtonGroup& grupo)
{
    return grupo.checkedId();
}

void EscribirGrupo(QButtonGroup& grupo, int nIndice)
{
    // Checking a button of an exclusive group unchecks the previous one, so only an index without
    // a button needs the clearing below.
    if (QAbstractButton* pBoton = grupo.button(nIndice)) {
        pBoton->setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button unless let go for a moment.
    if (QAbstractButton* pMarcado = grupo.checkedButton()) {
        grupo.setExclusive(false);
        pMarcado->setChecked(false);
        grupo.setExclusive(true);
    }
}
