#pragma once

#include "view/listas/droplist.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

// A click of the left button on a row of an open drop list's popup, as the
// window system delivers it: the pointer moves onto the row, then presses
// and releases there. False when the list is not open or has no such row.
inline bool ClicEnFila(const CDynDropList& lista, int nFila)
{
    CVentanaDropList* pVentana = lista.GetVentana();
    CListaDropList* pFilas = pVentana ? pVentana->Lista() : nullptr;
    if (!pFilas || nFila < 0 || nFila >= pFilas->count())
        return false;
    QWidget* pVista = pFilas->viewport();
    const QPoint punto = pFilas->visualItemRect(pFilas->item(nFila)).center();
    QMouseEvent movimiento(QEvent::MouseMove, QPointF(punto), QPointF(pVista->mapToGlobal(punto)), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pVista, &movimiento);
    QTest::mouseClick(pVista, Qt::LeftButton, Qt::NoModifier, punto);
    return true;
}
