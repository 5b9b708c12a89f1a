#pragma once

#include "view/listas/droplist.h"

#include <QTest>

// A click of the left button on a row of an open drop list's popup, as the
// window system delivers it: press and release on the row, with no move
// before. False when the list is not open or has no such row.
inline bool ClicEnFila(const CDynDropList& lista, int nFila)
{
    CVentanaDropList* pVentana = lista.GetVentana();
    CListaDropList* pFilas = pVentana ? pVentana->Lista() : nullptr;
    if (!pFilas || nFila < 0 || nFila >= pFilas->count())
        return false;
    QTest::mouseClick(pFilas->viewport(), Qt::LeftButton, Qt::NoModifier,
                      pFilas->visualItemRect(pFilas->item(nFila)).center());
    return true;
}
