/*
 * Builds mouse and wheel events by hand and hands them to a widget with sendEvent, which returns
 * after the widget has handled them, so a test can check the result at once.
 */
#pragma once

#include "controlesprueba.h"

#include <QMouseEvent>
#include <QWheelEvent>

// Mouse helpers of the list and grid tests.

inline void EnviarRaton(QWidget* w, QEvent::Type tipo, const QPoint& punto, Qt::MouseButton boton,
                        Qt::MouseButtons pulsados)
{
    QMouseEvent evento(tipo, QPointF(punto), QPointF(w->mapToGlobal(punto)), boton, pulsados, Qt::NoModifier);
    QApplication::sendEvent(w, &evento);
}

inline void Clic(QWidget* w, const QPoint& punto, Qt::MouseButton boton = Qt::LeftButton)
{
    EnviarRaton(w, QEvent::MouseButtonPress, punto, boton, boton);
    // The released button is the cause of the event but no longer held, hence the empty set.
    EnviarRaton(w, QEvent::MouseButtonRelease, punto, boton, Qt::NoButton);
}

inline void Rueda(QWidget* w, int delta)
{
    QWheelEvent evento(QPointF(1, 1), QPointF(w->mapToGlobal(QPoint(1, 1))), QPoint(), QPoint(0, delta),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &evento);
}
