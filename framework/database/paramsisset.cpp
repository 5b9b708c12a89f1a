/*
 * Looks up one system parameter by its key, opening the table for each read and closing it
 * afterwards.
 */
#include "database/paramsisset.h"

#include "database/excepciondao.h"

CParamSisSet::CParamSisSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDPARSIS", &m_CDPARSIS},
        {"CDVALOR", &m_CDVALOR},
    });
    m_nDefaultType = dbOpenSnapshot;
}

QString CParamSisSet::GetDefaultSQL() const
{
    return QStringLiteral("[PAPARSIS]");
}

QString CParamSisSet::GetValorParam(const QString& clave)
{
    return ProtegerDao(QString(), [&] {
        // Closes the set on every way out, so that the next lookup can open it again.
        CDaoCierre cierre(*this);
        AbrirPorClave(QStringLiteral("CDPARSIS"), clave);
        return IsEOF() ? QString() : m_CDVALOR;
    });
}
