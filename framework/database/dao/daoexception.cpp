#include "database/dao/daoexception.h"

#include <QRegularExpression>
#include <QSqlError>

namespace {

// Primary SQLite result codes (the driver reports the extended ones).
enum {
    SQLITE_ERROR = 1,
    SQLITE_BUSY = 5,
    SQLITE_LOCKED = 6,
    SQLITE_READONLY = 8,
    SQLITE_IOERR = 10,
    SQLITE_CORRUPT = 11,
    SQLITE_FULL = 13,
    SQLITE_CANTOPEN = 14,
    SQLITE_CONSTRAINT = 19,
    SQLITE_NOTADB = 26,
};
enum {
    SQLITE_CONSTRAINT_CHECK = 275,
    SQLITE_CONSTRAINT_FOREIGNKEY = 787,
    SQLITE_CONSTRAINT_NOTNULL = 1299,
    SQLITE_CONSTRAINT_PRIMARYKEY = 1555,
    SQLITE_CONSTRAINT_UNIQUE = 2067,
    SQLITE_CONSTRAINT_ROWID = 2579,
    SQLITE_READONLY_DBMOVED = 1032,
};

// The schema limits texts with CHECK (length(X) <= 255) and forbids empty
// keys with CHECK (X <> ''); the engine quotes the failing expression.
CDaoException errorDeCheck(const QString& texto, const QString& origen)
{
    static const QRegularExpression largo(QStringLiteral(R"(length\(\[?([^\])]+)\]?\)\s*<=)"));
    static const QRegularExpression vacio(QStringLiteral(R"(\[?([^\s\[\]:]+)\]?\s*<>\s*'')"));
    if (const auto m = largo.match(texto); m.hasMatch())
        return CDaoException(3163, QStringLiteral("El campo '%1' es demasiado pequeño para el dato.").arg(m.captured(1)),
                             origen);
    if (const auto m = vacio.match(texto); m.hasMatch())
        return CDaoException(3315, QStringLiteral("El campo '%1' no puede ser una cadena de longitud cero.")
                                       .arg(m.captured(1)),
                             origen);
    return CDaoException(DAO_REGLA_DE_VALIDACION, texto, origen);
}

// "NOT NULL constraint failed: T.C" names the column.
QString columnaDe(const QString& texto)
{
    const qsizetype dos = texto.lastIndexOf(u':');
    QString columna = dos < 0 ? QString() : texto.mid(dos + 1).trimmed();
    const qsizetype punto = columna.lastIndexOf(u'.');
    return punto < 0 ? columna : columna.mid(punto + 1);
}

} // namespace

CDaoException::CDaoException(long codigo, const QString& descripcion, const QString& origen)
{
    m_ErrorInfo.m_lErrorCode = codigo;
    m_ErrorInfo.m_strDescription = descripcion;
    m_ErrorInfo.m_strSource = origen;
}

CDaoException CDaoException::DesdeMotor(const QSqlError& error, const QString& origen)
{
    const QString texto = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // The SQLite driver files statement failures as connection errors too;
    // its result code tells them apart. Other engines' connection errors
    // are lost connections.
    bool conCodigo = false;
    const int extendido = error.nativeErrorCode().toInt(&conCodigo);
    if (!conCodigo && error.type() == QSqlError::ConnectionError)
        return CDaoException(DAO_CONEXION_PERDIDA, texto, origen);

    switch (extendido) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return CDaoException(3022, texto, origen);
    case SQLITE_CONSTRAINT_CHECK:
        return errorDeCheck(texto, origen);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return CDaoException(3200, texto, origen);
    case SQLITE_READONLY_DBMOVED:
        return CDaoException(DAO_FICHERO_MOVIDO, texto, origen);
    case SQLITE_CONSTRAINT_NOTNULL:
        return CDaoException(3314, QStringLiteral("El campo '%1' no puede contener un valor nulo.").arg(columnaDe(texto)),
                             origen);
    default:
        break;
    }
    switch (extendido & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return CDaoException(3260, texto, origen);
    case SQLITE_READONLY:
        return CDaoException(DAO_SOLO_LECTURA, texto, origen);
    case SQLITE_IOERR:
        return CDaoException(DAO_ERROR_DISCO, texto, origen);
    case SQLITE_FULL:
        return CDaoException(DAO_DISCO_LLENO, texto, origen);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return CDaoException(DAO_FICHERO_DANADO, texto, origen);
    case SQLITE_CANTOPEN:
        return CDaoException(3051, texto, origen);
    case SQLITE_CONSTRAINT:
        // Only unique and primary keys are duplicates; anything else that
        // refuses a row (a trigger among them) is a rule the row breaks.
        return CDaoException(DAO_REGLA_DE_VALIDACION, texto, origen);
    case SQLITE_ERROR:
        // Jet reads an unknown column as a missing parameter and names a
        // missing table as input it cannot find.
        if (texto.startsWith(QLatin1String("no such column")))
            return CDaoException(3061, texto, origen);
        if (texto.startsWith(QLatin1String("no such table")))
            return CDaoException(3078, QStringLiteral("No se encuentra la tabla '%1'.").arg(columnaDe(texto)), origen);
        break;
    default:
        break;
    }
    return CDaoException(3000, texto, origen);
}
