/*
 * Ties the members of two recordsets to the columns of FUBIEOBD and FUBIEOTR, the tables that
 * GetDefaultSQL() names as their sources. A new column needs both a member in the header and a
 * pair here, since the pair is what links the two.
 */
#include "database/otrosbienessets.h"

COtrBienDerSet::COtrBienDerSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DEPORTIT", &m_DEPORTIT},
        {"DEDESC", &m_DEDESC},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString COtrBienDerSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEOBD]");
}

COtrosbienesSet::COtrosbienesSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"DESCRIPC", &m_DESCRIPC},
        {"DEVAREAL", &m_DEVAREAL},
        {"CDMETAL", &m_CDMETAL},
        {"NUMPORCEN", &m_NUMPORCEN},
        {"DEVALDEC", &m_DEVALDEC},
        {"CDREDUCC", &m_CDREDUCC},
        {"NUMUNID", &m_NUMUNID},
    });
}

QString COtrosbienesSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEOTR]");
}
