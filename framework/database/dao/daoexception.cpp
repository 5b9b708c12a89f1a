#include "database/dao/daoexception.h"

CDaoException::CDaoException(long codigo, const QString& descripcion, const QString& origen)
{
    m_ErrorInfo.m_lErrorCode = codigo;
    m_ErrorInfo.m_strDescription = descripcion;
    m_ErrorInfo.m_strSource = origen;
}
