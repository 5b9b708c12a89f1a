/*
 * Ties the columns of two exemption tables to the members that receive them and names the table
 * each set opens by default. The sets differ in DENIFSUJPASIVO, bound only in the second; a new
 * column needs both a member and a pair here.
 */
#include "database/exencionessets.h"

CExeFisComunesSet::CExeFisComunesSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DEDESC", &m_DEDESC},
        {"DEVALEXE", &m_DEVALEXE},
    });
}

QString CExeFisComunesSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEEFC]");
}

CExeFisLegPorHerSet::CExeFisLegPorHerSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DENIFSUJPASIVO", &m_DENIFSUJPASIVO},
        {"DEDESC", &m_DEDESC},
        {"DEVALEXE", &m_DEVALEXE},
    });
}

QString CExeFisLegPorHerSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEEFL]");
}
