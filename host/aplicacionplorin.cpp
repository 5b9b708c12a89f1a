#include "aplicacionplorin.h"

#include "traducciones.h"

#include "database/dao/daoexception.h"

CAplicacionPlorin::CAplicacionPlorin(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Plorin"));
    setOrganizationName(QStringLiteral("Vardel"));
    EstablecerEspanol(*this);
}

bool CAplicacionPlorin::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const CDaoException&) {
        // Every event loop ends, the nested ones of dialogs too, and none
        // starts again: nothing more reaches the database.
        exit(kSalidaConexionPerdida);
        return false;
    }
}

int CAplicacionPlorin::Ejecutar()
{
    try {
        return exec();
    } catch (const CDaoException&) {
        return kSalidaConexionPerdida;
    }
}
