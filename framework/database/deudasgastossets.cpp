/*
 * Maps the two tables of deductions to members through Columnas and GetDefaultSQL. Only the debts
 * can also be exported as XML, by GetDeuCarDeducibles.
 */
#include "database/deudasgastossets.h"

#include "database/filasxml.h"

CDeuCarDeduciblesSet::CDeuCarDeduciblesSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DEDESC", &m_DEDESC},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CDeuCarDeduciblesSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEDCD]");
}

QString CDeuCarDeduciblesSet::GetDeuCarDeducibles(const QString& codigo)
{
    // The list fixes which elements are written and in what order. CDCARACTER is bound but not
    // listed, so it never reaches the XML; DEDESC goes out as its code.
    return FilasXml(*this, QStringLiteral("FUBIEDCD"), codigo, {{"CDDECLAR"}, {"NUMORDEN"}, {"DEDESC"}, {"DEVALDEC"}});
}

CGastosDeduciblesSet::CGastosDeduciblesSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"DEDESC", &m_DEDESC},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CGastosDeduciblesSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEGDD]");
}
