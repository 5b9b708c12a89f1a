#pragma once

#include <QString>

// One error reported by the database engine, with the Jet error number the
// rest of the system knows it by.
struct CDaoErrorInfo
{
    long m_lErrorCode = 0;
    QString m_strSource;
    QString m_strDescription;
};

// Thrown by the data-access classes on every engine failure.
class CDaoException
{
public:
    CDaoException() = default;
    CDaoException(long codigo, const QString& descripcion, const QString& origen = QString());

    CDaoErrorInfo m_ErrorInfo;
};
