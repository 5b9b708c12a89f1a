#pragma once

class QMdiArea;
class QWidget;

// A frame for a document's page windows, shown as a window of `area` the
// way the host's form window is: the pages fill it edge to edge.
QWidget* MarcoPaginas(QMdiArea& area);
