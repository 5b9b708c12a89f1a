// A program that loads the form-660 and form-650 plug-ins from its own
// folder, as the host does, and prints the file each library of the program
// was loaded from: Modelo, which it and the plug-ins link, and the plug-ins
// (Pelvan first, so that the loader resolves whatever Pelvan links).
#include "foundation/cargadormodelos.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <link.h>

namespace {

int imprimirBibliotecaDelPrograma(dl_phdr_info* info, size_t, void*)
{
    const char* nombre = std::strrchr(info->dlpi_name, '/');
    for (const char* propia : {"/libModelo.so", "/libSorvik.so", "/libPelvan.so"})
        if (nombre && std::strcmp(nombre, propia) == 0)
            std::printf("%s\n", info->dlpi_name);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication aplicacion(argc, argv);
    for (const char* sPlugin : {"libPelvan.so", "libSorvik.so"}) {
        QString sError;
        if (!CCargadorModelos::Cargar(CCargadorModelos::RutaEnPrograma(QLatin1String(sPlugin)), &sError)) {
            std::printf("%s\n", sError.toLocal8Bit().constData());
            return 1;
        }
    }
    dl_iterate_phdr(imprimirBibliotecaDelPrograma, nullptr);
    return 0;
}
