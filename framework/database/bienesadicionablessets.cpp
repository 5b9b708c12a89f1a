/*
 * Binds the columns of two tables of added assets to members and names each table through
 * GetDefaultSQL. The collection templates strip the brackets from that name to build their own
 * statements, so it has to stay a plain bracketed table name.
 */
#include "database/bienesadicionablessets.h"

#include "database/filasxml.h"

CBienAdcCauHerSet::CBienAdcCauHerSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DEREFCAST", &m_DEREFCAST},
        {"DEDESCLOCBIENDER", &m_DEDESCLOCBIENDER},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CBienAdcCauHerSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEBAC]");
}

QString CBienAdcCauHerSet::GetBienAdcCauHer(const QString& codigo)
{
    // The character goes last.
    return FilasXml(*this, QStringLiteral("FUBIEBAC"), codigo,
                    {{"CDDECLAR"}, {"NUMORDEN"}, {"DEREFCAST"}, {"DEDESCLOCBIENDER"}, {"DEVALDEC"}, {"CDCARACTER"}});
}

CBienAdcPorHerIndSet::CBienAdcPorHerIndSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // Unlike the estate's table, this one has the taxpayer column DENIFSUJPASIVO, and its
    // reference column is spelled DEREFCAT, not DEREFCAST.
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DENIFSUJPASIVO", &m_DENIFSUJPASIVO},
        {"DEREFCAT", &m_DEREFCAT},
        {"DEDESCLOCBIENDER", &m_DEDESCLOCBIENDER},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CBienAdcPorHerIndSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEBAP]");
}
