#include "aplicacionplorin.h"
#include "plorinapp.h"
#include "traducciones.h"
#include "ventanaprincipal.h"

#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    CAplicacionPlorin aplicacion(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plorin"));
    QApplication::setOrganizationName(QStringLiteral("Vardel"));
    QApplication::setApplicationVersion(QStringLiteral(PLORIN_VERSION));
    CargarTraduccionQt(aplicacion);

    QCommandLineParser opciones;
    opciones.setApplicationDescription(QStringLiteral("Autoliquidaciones de la Comunidad de Vardel"));
    opciones.addHelpOption();
    opciones.addVersionOption();
    const QCommandLineOption baseDatos(QStringLiteral("database"),
                                       QStringLiteral("Base de datos de usuario que se abre."),
                                       QStringLiteral("RUTA"));
    opciones.addOption(baseDatos);
    opciones.process(aplicacion);

    CPlorinApp host(opciones.value(baseDatos));
    CVentanaPrincipal ventana;
    host.SetVentana(&ventana);
    ventana.show();
    host.AbrirBaseDatos();
    return aplicacion.Ejecutar();
}
