/*
 * Binds the members of a vehicle, aircraft or boat record to the columns of FUBIEVAE.
 */
#include "database/vehiculosaerembset.h"

// A default QDateTime would be null; this one holds the construction time until overwritten.
CVehiculosAerEmbSet::CVehiculosAerEmbSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
    , m_DEFEPRIMA(QDateTime::currentDateTime())
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"CDCARACTER", &m_CDCARACTER},
        {"NUMORDEN", &m_NUMORDEN},
        {"DEPORTIT", &m_DEPORTIT},
        {"DEFEPRIMA", &m_DEFEPRIMA},
        {"DEMARMOD", &m_DEMARMOD},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CVehiculosAerEmbSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIEVAE]");
}
