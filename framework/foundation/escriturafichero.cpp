/*
 * Runs a caller's writing function between QSaveFile's open and commit, turning a failure of
 * either step into a message box.
 */
#include "foundation/escriturafichero.h"

#include "foundation/tesalapp.h"

#include <QDir>
#include <QSaveFile>

bool EscribirFichero(const QString& sRuta, const std::function<bool(QIODevice&)>& escribir)
{
    QSaveFile fichero(sRuta);
    const auto avisar = [&](const char* sTexto) {
        // Both texts go in one arg call, so a "%2" inside the path stays untouched.
        MostrarMensaje(QString::fromUtf8(sTexto).arg(QDir::toNativeSeparators(sRuta), fichero.errorString()),
                       MB_OK | MB_ICONERROR);
        return false;
    };
    if (!fichero.open(QIODevice::WriteOnly))
        return avisar("No se ha podido crear el fichero %1: %2");
    if (!escribir(fichero)) {
        fichero.cancelWriting();
        return false;
    }
    // Also fails on earlier write errors that escribir did not notice.
    if (!fichero.commit())
        return avisar("No se ha podido escribir el fichero %1: %2");
    return true;
}
