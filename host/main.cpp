/*
 * Starts the program: reads the command line, loads the forms, shows the main window, opens the
 * database and enters the event loop. The window is handed to the host before the database opens,
 * so that messages about the opening have it as their parent.
 */
#include "aplicacionplorin.h"
#include "plorinapp.h"
#include "ventanaprincipal.h"

#include "foundation/cargadormodelos.h"
#include "foundation/traza.h"
#include "services/parametrosws.h"

#include <QCommandLineParser>

int main(int argc, char* argv[])
{
    CAplicacionPlorin aplicacion(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(PLORIN_VERSION));

    QCommandLineParser opciones;
    opciones.setApplicationDescription(QStringLiteral("Autoliquidaciones de la Comunidad de Vardel"));
    opciones.addHelpOption();
    opciones.addVersionOption();
    const QCommandLineOption baseDatos(QStringLiteral("database"),
                                       QStringLiteral("Base de datos de usuario que se abre."),
                                       QStringLiteral("RUTA"));
    opciones.addOption(baseDatos);
    // Ends the program here on --help, --version or an unknown option, before the database is
    // touched.
    opciones.process(aplicacion);

    CPlorinApp host(opciones.value(baseDatos));
    // The forms are the known libraries of the program's own folder.
    QStringList aRechazos;
    const QList<stModeloCargado> aModelos = CCargadorModelos::CargarModelos(
        QCoreApplication::applicationDirPath(), CCargadorModelos::BibliotecasConocidas(), &aRechazos);
    CVentanaPrincipal ventana(aModelos);
    host.SetVentana(&ventana);
    ventana.show();
    // A failed opening does not stop the program, but the rejected libraries are then left
    // untraced.
    if (host.AbrirBaseDatos() && !aRechazos.isEmpty()) {
        const std::unique_ptr<CTraza> pTraza = CrearTrazaServicios();
        for (const QString& sRechazo : std::as_const(aRechazos))
            pTraza->Traza(QStringLiteral("Error"), sRechazo);
    }
    return aplicacion.Ejecutar();
}
