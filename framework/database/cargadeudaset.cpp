/*
 * Binds the four columns of the charges table and names it for the collection code, which selects
 * by CDDECLAR and renumbers NUMORDEN in copies.
 */
#include "database/cargadeudaset.h"

#include "database/filasxml.h"

CCargaDeudaSet::CCargaDeudaSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"DESCRIPC", &m_DESCRIPC},
        {"IMPORTE", &m_IMPORTE},
    });
}

QString CCargaDeudaSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIECARG]");
}

QString CCargaDeudaSet::GetCargaDeuda(const QString& codigo)
{
    return FilasXml(*this, QStringLiteral("FUBIECARG"), codigo);
}
