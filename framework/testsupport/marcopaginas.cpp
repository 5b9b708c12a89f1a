/*
 * Puts a margin-free frame into an MDI subwindow, which becomes its parent.
 */
#include "marcopaginas.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

QWidget* MarcoPaginas(QMdiArea& area)
{
    auto* marco = new QWidget;
    (new QVBoxLayout(marco))->setContentsMargins(0, 0, 0, 0);
    area.addSubWindow(marco)->show();
    return marco;
}
