// Creates a user database at the path given, as the host does when its
// database is missing, or with --actualizar brings it up to the program's
// version, as its start does; the tests kill it part-way.
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "database/versiondatos.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication aplicacion(argc, argv);
    const bool bActualizar = argc > 2 && qstrcmp(argv[1], "--actualizar") == 0;
    if (argc < 2)
        return 2;
    try {
        if (bActualizar)
            CVersionDatos::Actualizar(QString::fromLocal8Bit(argv[2]));
        else
            CDaoDatabase::Crear(QString::fromLocal8Bit(argv[1]));
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", e.m_ErrorInfo.m_strDescription.toUtf8().constData());
        return 1;
    }
    return 0;
}
