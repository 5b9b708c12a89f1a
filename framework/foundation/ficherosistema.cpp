/*
 * Moves a finished file to a name that must still be free, and words errno values for the user.
 * The move returns the errno instead of leaving it in the global, so a nonzero result can go
 * straight to CausaErrorSistema even after later calls have changed errno.
 */
#include "foundation/ficherosistema.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int ColocarSinReemplazar(const QString& sTemporal, const QString& sDestino)
{
    // Both encoded names stay in variables because the rename and the link below use pointers into
    // them.
    const QByteArray origen = QFile::encodeName(sTemporal);
    const QByteArray destino = QFile::encodeName(sDestino);
    if (::renameat2(AT_FDCWD, origen.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // Just these three codes lead on to the link; any other, EEXIST included, is final.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system without that kind of rename: a hard link refuses an
    // existing name just the same.
    if (::link(origen.constData(), destino.constData()) != 0)
        return errno;
    ::unlink(origen.constData());
    return 0;
}

QString CausaErrorSistema(int nErrno)
{
    switch (nErrno) {
    case ENOSPC:
        return QStringLiteral("no queda espacio en el disco");
    case EDQUOT:
        return QStringLiteral("se ha agotado el espacio en disco que tiene asignado");
    case EFBIG:
        return QStringLiteral("el fichero supera el tamaño máximo que permite el sistema");
    case EACCES:
    case EPERM:
        return QStringLiteral("no tiene permiso para escribir en esa carpeta");
    case EROFS:
        return QStringLiteral("el disco es de sólo lectura");
    case EIO:
        return QStringLiteral("error de lectura o escritura en el disco");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("la carpeta no existe");
    case ENAMETOOLONG:
        return QStringLiteral("la ruta es demasiado larga");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("el sistema no puede abrir más ficheros");
    case EEXIST:
        return QStringLiteral("ya existe un fichero con ese nombre");
    case EINVAL:
    case ENOSYS:
    case EOPNOTSUPP:
        return QStringLiteral("el sistema de ficheros de esa carpeta no lo permite");
    default:
        // A code without a phrase keeps its number: ELOOP, 40 on Linux, gives "error del sistema
        // número 40".
        return QStringLiteral("error del sistema número %1").arg(nErrno);
    }
}
