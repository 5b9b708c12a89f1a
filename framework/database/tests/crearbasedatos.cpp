// Creates a user database at the path given, as the host does when its
// database is missing; the creation tests kill it part-way.
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication aplicacion(argc, argv);
    if (argc < 2)
        return 2;
    try {
        CDaoDatabase::Crear(QString::fromLocal8Bit(argv[1]));
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", e.m_ErrorInfo.m_strDescription.toUtf8().constData());
        return 1;
    }
    return 0;
}
