#pragma once

class QFocusEvent;
class QWidget;

// What every page control does when it takes the focus: on a page (a
// control placed straight on the widget of a QScrollArea, as the page views
// place theirs) whose visible area does not hold the control's top-left
// corner, the page scrolls so that the corner lands 200 pixels inside the
// left or right edge and 100 pixels inside the top or bottom edge it was
// beyond. Controls in dialogs never scroll anything. Nothing happens when
// the focus only comes back from a popup of the control.
void DesplazarVistaHastaControl(QWidget* control, const QFocusEvent* e);

// Whether a focus change only goes to, or comes back from, a popup of the
// control itself (its context menu, its calendar): the control then keeps
// the state it is in.
bool EsCambioFocoTemporal(const QFocusEvent* e);
