/*
 * Binds two life insurance tables to their recordsets, one with the policy data and one with
 * beneficiaries and amounts. Both carry CDDECLAR, NUMORDEN and DENUMPOL.
 */
#include "database/segurosvidasets.h"

// DEFECCON starts at the moment of construction, so until a row or a caller sets it, the member
// holds the current date and time.
CConSegVidSet::CConSegVidSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
    , m_DEFECCON(QDateTime::currentDateTime())
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"DEFECCON", &m_DEFECCON},
        {"DECOMP", &m_DECOMP},
        {"DENUMPOL", &m_DENUMPOL},
        {"DETIPPOL", &m_DETIPPOL},
    });
}

QString CConSegVidSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIECSV]");
}

CConSegVidDetailSet::CConSegVidDetailSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"DENUMPOL", &m_DENUMPOL},
        {"DEBENEFICIARIO", &m_DEBENEFICIARIO},
        {"DEIMPORTE", &m_DEIMPORTE},
        {"DEREDUCCION", &m_DEREDUCCION},
    });
}

QString CConSegVidDetailSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIECSVDETAIL]");
}
