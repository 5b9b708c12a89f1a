/*
 * Ties the columns of two reduction tables to the members of their recordsets. Each constructor
 * hands the base class pairs of column name and member address, and GetDefaultSQL names the
 * bracketed table those columns belong to.
 */
#include "database/reduccionessets.h"

CRedBenFiscalesSet::CRedBenFiscalesSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"DENIFSUJPASIVO", &m_DENIFSUJPASIVO},
        {"DEDESC", &m_DEDESC},
        {"DEVALRED", &m_DEVALRED},
        {"CDCLAVE", &m_CDCLAVE},
    });
}

QString CRedBenFiscalesSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIERBF]");
}

CMantReduccionSet::CMantReduccionSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"DEDESC", &m_DEDESC},
        {"DEIMPORTE", &m_DEIMPORTE},
    });
}

QString CMantReduccionSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEMRE]");
}
