/*
 * Ties table columns to members by address, so that the base recordset can move values between
 * them, and names each table in square brackets, the Access way of quoting an identifier.
 */
#include "database/sucesionsets.h"

CSucesionSet::CSucesionSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"SWSUCTES", &m_SWSUCTES},
        {"CDTIPSUC", &m_CDTIPSUC},
    });
}

QString CSucesionSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUCARSUC]");
}

CDchoRealSet::CDchoRealSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"CDTIPDER", &m_CDTIPDER},
        {"SWTEMVIT", &m_SWTEMVIT},
        {"NUMAÑOS", &m_NUMANYOS},
        {"FECNACIM", &m_FECNACIM},
    });
}

QString CDchoRealSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUDERREAL]");
}
