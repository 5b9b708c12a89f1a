// A program instance that ends between "Abrir como copia" and the copy's
// first save, run by the host tests: started as the program starts on the
// database given, with form 651 from the program's folder, it opens the
// declaration given as a copy, prints "COPIA: " and the copy's code, and
// waits to be killed. Every message box is answered once and its text
// printed.
#include "aplicacionplorin.h"
#include "cajasimpresas.h"
#include "plorinapp.h"
#include "ventanaformulario.h"
#include "ventanaprincipal.h"

#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

#include <QThread>

int main(int argc, char* argv[])
{
    CAplicacionPlorin aplicacion(argc, argv);
    if (argc < 4)
        return 2;
    CPlorinApp host(QString::fromLocal8Bit(argv[1]));
    const CCajasImpresas cajas;
    const QList<stModeloCargado> aModelos =
        CCargadorModelos::CargarModelos(QCoreApplication::applicationDirPath(), {QStringLiteral("libMiltra.so")});
    CVentanaPrincipal ventana(aModelos);
    host.SetVentana(&ventana);
    ventana.show();
    if (!host.AbrirBaseDatos())
        return 2;
    const CVentanaFormulario* marco =
        ventana.AbrirCopiaDeclaracion(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (!marco)
        return 3;
    ImprimirLinea("COPIA", marco->Documento()->GetCodDeclar());
    for (;;)
        QThread::sleep(1);
}
