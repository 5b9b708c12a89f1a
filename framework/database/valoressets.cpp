/*
 * Pairs the columns of the two securities tables with members, one recordset class to each table,
 * which its default SQL names in brackets.
 */
#include "database/valoressets.h"

CValMobNegSet::CValMobNegSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DENUMTIT", &m_DENUMTIT},
        {"DEDESC", &m_DEDESC},
        {"DEPORTIT", &m_DEPORTIT},
        {"DECOTIZ", &m_DECOTIZ},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CValMobNegSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEVMN]");
}

CValMobNoNegSet::CValMobNoNegSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // The percentage is DEPORCTIT and the description DEDESCRIP here, against DEPORTIT and DEDESC
    // in FUBIEVMN, so the two classes cannot share one list.
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DEPORCTIT", &m_DEPORCTIT},
        {"DECIF", &m_DECIF},
        {"DEDESCRIP", &m_DEDESCRIP},
        {"DEVALOR", &m_DEVALOR},
        {"DENUMTIT", &m_DENUMTIT},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CValMobNoNegSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEVMNN]");
}
