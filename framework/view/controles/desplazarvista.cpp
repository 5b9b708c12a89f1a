/*
 * Scrolls a page so that a control taking the focus comes into view. The control's corner is
 * mapped to the viewport, and each scroll bar moves by the distance computed for its axis.
 */
#include "view/controles/desplazarvista.h"

#include <QFocusEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int kMargenHorizontal = 200;
constexpr int kMargenVertical = 100;

// How far to scroll so that a coordinate outside [0, extension] comes
// `margen` inside the edge it went past.
int Desplazamiento(int pos, int extension, int margen)
{
    // Corner at 850, view 800 wide, margin 200: the scroll is 250 and the corner lands at 600.
    // With the corner at -30 and margin 100 it is -130, landing at 100.
    if (pos > extension)
        return pos - extension + margen;
    if (pos < 0)
        return pos - margen;
    return 0;
}

QScrollArea* VistaDePagina(QWidget* pagina)
{
    // QScrollArea puts its widget inside a viewport, so the area is the page's grandparent. A
    // control deeper inside the page yields null and nothing scrolls.
    QWidget* viewport = pagina ? pagina->parentWidget() : nullptr;
    auto* vista = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
    return vista && vista->viewport() == viewport && vista->widget() == pagina ? vista : nullptr;
}

} // namespace

bool EsCambioFocoTemporal(const QFocusEvent* e)
{
    return e->reason() == Qt::PopupFocusReason;
}

void DesplazarVistaHastaControl(QWidget* control, const QFocusEvent* e)
{
    if (EsCambioFocoTemporal(e))
        return;
    QScrollArea* vista = VistaDePagina(control->parentWidget());
    if (!vista)
        return;
    const QWidget* visible = vista->viewport();
    const QPoint esquina = control->mapTo(visible, QPoint(0, 0));
    const int dx = Desplazamiento(esquina.x(), visible->width(), kMargenHorizontal);
    const int dy = Desplazamiento(esquina.y(), visible->height(), kMargenVertical);
    // The scroll bars keep the position inside the page.
    if (dx != 0)
        vista->horizontalScrollBar()->setValue(vista->horizontalScrollBar()->value() + dx);
    if (dy != 0)
        vista->verticalScrollBar()->setValue(vista->verticalScrollBar()->value() + dy);
}
