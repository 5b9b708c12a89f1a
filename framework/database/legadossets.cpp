/*
 * Ties the members of two recordsets to the columns of FUBIEBDL and FUBIERBDL. The tables share
 * their shape but name the NIF and description columns differently, so each class keeps its own
 * list, where member and column name must change together.
 */
#include "database/legadossets.h"

CRelBieDerLegSet::CRelBieDerLegSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DENIFSUJPASIVO", &m_DENIFSUJPASIVO},
        {"DEDESC", &m_DEDESC},
        {"DEVALLEG", &m_DEVALLEG},
    });
}

QString CRelBieDerLegSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEBDL]");
}

CRelBienesSet::CRelBienesSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DENIF", &m_DENIF},
        {"DEDESCRIP", &m_DEDESCRIP},
        {"DEVALLEG", &m_DEVALLEG},
    });
}

QString CRelBienesSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIERBDL]");
}
