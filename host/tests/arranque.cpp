// The program's start as the host tests see it: the application, the host
// services on the database given (or, with none, the user's own) and a date
// picker's calendar. Prints the text of every message box, answered once,
// then the database opened and the calendar's month and day headings for
// December 2024.
#include "aplicacionplorin.h"
#include "cajasimpresas.h"
#include "plorinapp.h"

#include "view/controles/fecha.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>

int main(int argc, char* argv[])
{
    CAplicacionPlorin aplicacion(argc, argv);
    CPlorinApp host(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());

    const CCajasImpresas cajas;
    const bool bAbierta = host.AbrirBaseDatos();
    ImprimirLinea("BASE", bAbierta ? host.RutaBaseDatos() : QString());

    // The user opens the picker's calendar with its arrow, at its right end.
    CDateTimeFixFormatCtrl fecha;
    fecha.setDate(QDate(2024, 12, 3));
    fecha.show();
    QApplication::processEvents();
    const QPointF flecha(fecha.width() - 4, fecha.height() / 2);
    QMouseEvent pulsar(QEvent::MouseButtonPress, flecha, fecha.mapToGlobal(flecha), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(&fecha, &pulsar);
    QApplication::processEvents();
    QCalendarWidget* calendario = fecha.calendarWidget();
    if (!calendario->isVisible())
        return 2;
    ImprimirLinea("MES", calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"))->text());
    const QAbstractItemModel* modelo = calendario->findChild<QTableView*>()->model();
    QStringList dias;
    const int nPrimera = calendario->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    for (int c = nPrimera; c < modelo->columnCount(); ++c)
        dias << modelo->index(0, c).data().toString();
    ImprimirLinea("DIAS", dias.join(u' '));
    return 0;
}
