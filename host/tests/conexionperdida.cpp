// The program losing its database while it works: another connection drops
// a table the program then reads. Run by the host tests, which check that it
// ends in order with the lost-connection exit code after the translator's
// one message. Every message box is answered once and its text printed.
#include "aplicacionplorin.h"
#include "cajasimpresas.h"
#include "plorinapp.h"

#include "database/dao/daodatabase.h"
#include "database/paramsisset.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    CAplicacionPlorin aplicacion(argc, argv);
    if (argc < 2)
        return 2;
    const QString ruta = QString::fromLocal8Bit(argv[1]);
    CPlorinApp host(ruta);

    const CCajasImpresas cajas;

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
