// The program losing its database while it works: another connection drops
// a table the program then reads. Run by the host tests, which check that it
// ends in order with the lost-connection exit code after the translator's
// one message. Every message box is answered once and its text printed.
#include "aplicacionplorin.h"
#include "plorinapp.h"

#include "database/dao/daodatabase.h"
#include "database/paramsisset.h"

#include <QMessageBox>
#include <QSet>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    CAplicacionPlorin aplicacion(argc, argv);
    if (argc < 2)
        return 2;
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    CPlorinApp host(ruta);

    QSet<QMessageBox*> contestadas;
    QTimer respuestas;
    QObject::connect(&respuestas, &QTimer::timeout, [&contestadas] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            if (!caja || !caja->isVisible() || contestadas.contains(caja))
                continue;
            contestadas.insert(caja);
            std::printf("MENSAJE: %s\n", caja->text().toUtf8().constData());
            std::fflush(stdout);
            caja->accept();
        }
    });
    respuestas.start(10);

    if (!host.AbrirBaseDatos())
        return 2;
    QTimer::singleShot(0, [&host, &ruta] {
        {
            CDaoDatabase otra;
            otra.Open(ruta);
            otra.Execute(QStringLiteral("DROP TABLE PAPARSIS"));
        }
        CParamSisSet(host.m_pDB).GetValorParam(QStringLiteral("Traza"));
        std::printf("SIGUE\n");
        std::fflush(stdout);
    });
    return aplicacion.Ejecutar();
}
