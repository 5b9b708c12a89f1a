/*
 * Ties the columns of accumulated donations and of business activities to members, which
 * CDaoRecordset fills and writes back. Donations can also be exported as XML, with one element
 * renamed on the way.
 */
#include "database/donacionesactividadessets.h"

#include "database/filasxml.h"

CAcmDonacionesSet::CAcmDonacionesSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DENIFSUJPASIVO", &m_DENIFSUJPASIVO},
        {"DEDESCBIENDERDON", &m_DEDESCBIENDERDON},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CAcmDonacionesSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEACD]");
}

// In a pair the element name comes first and the column second; a single name serves as both. A
// column name that matches nothing gives an empty element, not an error, so a misspelling here
// goes unnoticed.
QString CAcmDonacionesSet::GetAcmDonaciones(const QString& codigo)
{
    // The taxpayer's NIF goes under a name of its own; the character is left out.
    return FilasXml(*this, QStringLiteral("FUBIEACD"), codigo,
                    {{"CDDECLAR"}, {"NUMORDEN"}, {"DENIFSUJETOPASIVO", "DENIFSUJPASIVO"}, {"DEDESCBIENDERDON"},
                     {"DEVALDEC"}});
}

CActividadesSet::CActividadesSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // CODIGO_POSTAL is bound to text, so "08001" keeps its leading zero. The int and double
    // members read a null as 0, which only IsFieldNull tells from a stored 0.
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DENUMACTIVIDAD", &m_DENUMACTIVIDAD},
        {"DEPORTIT", &m_DEPORTIT},
        {"DEEPIIAE", &m_DEEPIIAE},
        {"DEDESCACTIVIDAD", &m_DEDESCACTIVIDAD},
        {"DEVALDEC", &m_DEVALDEC},
        {"DEINDREDUCCION", &m_DEINDREDUCCION},
        {"DEINDBIENAFECTOS", &m_DEINDBIENAFECTOS},
        {"DENOMVIA", &m_DENOMVIA},
        {"DENUMERO", &m_DENUMERO},
        {"DEESCALERA", &m_DEESCALERA},
        {"DEPLANTA", &m_DEPLANTA},
        {"DEPUERTA", &m_DEPUERTA},
        {"DENUMEROLOCAL", &m_DENUMEROLOCAL},
        {"DEPROVINCIA", &m_DEPROVINCIA},
        {"DEMUNICIPIO", &m_DEMUNICIPIO},
        {"CODIGO_POSTAL", &m_CODIGO_POSTAL},
        {"DESIGLA", &m_DESIGLA},
    });
}

QString CActividadesSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEACT]");
}
