#pragma once

#include <QString>

class QSqlError;

// One error reported by the database engine, with the Jet error number the
// rest of the system knows it by.
struct CDaoErrorInfo
{
    long m_lErrorCode = 0;
    QString m_strSource;
    QString m_strDescription;
};

// Thrown by value by the data-access classes on every engine failure and
// caught by const reference.
class CDaoException
{
public:
    CDaoException() = default;
    CDaoException(long codigo, const QString& descripcion, const QString& origen = QString());
    virtual ~CDaoException() = default;
    CDaoException(const CDaoException&) = default;
    CDaoException& operator=(const CDaoException&) = default;

    // The Jet number of an engine error. The description names the item
    // concerned (column, file) between apostrophes after a blank, as Jet did,
    // so that the translator can quote it. A damaged file is 3049, a full
    // disk 3026, a file the engine may not write 3027, a failing disk 3040;
    // 3343, the format Jet does not recognise, is left to the check when a
    // file opens. A file moved or replaced while open is DAO_FICHERO_MOVIDO,
    // which the connection tells apart (CDaoDatabase::ErrorMotor).
    static CDaoException DesdeMotor(const QSqlError& error, const QString& origen = QString());

    CDaoErrorInfo m_ErrorInfo;
};

// Jet numbers the data-access layer raises by itself.
enum : long {
    DAO_CONEXION_PERDIDA = 3043,
    DAO_DISCO_LLENO = 3026,
    DAO_SOLO_LECTURA = 3027,
    DAO_ERROR_DISCO = 3040,
    DAO_NO_ACTUALIZABLE = 3326,
    DAO_FILA_BORRADA = 3167,
    DAO_FILA_CAMBIADA = 3197,
    DAO_FICHERO_DANADO = 3049,
    DAO_FORMATO_NO_RECONOCIDO = 3343,
    DAO_REGLA_DE_VALIDACION = 3317,
    DAO_SIN_FILA_ACTUAL = 3021,
    DAO_TABLA_BLOQUEADA = 3262,
    DAO_OPERACION_NO_VALIDA = 3219,
    DAO_ELEMENTO_NO_ENCONTRADO = 3265,
    // None of Jet's: the file the connection has open is no longer the one
    // at its path, which is gone (moved or deleted) or another file.
    DAO_FICHERO_MOVIDO = 3053,
    DAO_FICHERO_SUSTITUIDO = 3054,
};
