#pragma once

#include "database/dao/daorecordset.h"

// Life-insurance contracts of a declaration and their beneficiaries. A
// beneficiary row belongs to the contract with the same CDDECLAR and
// DENUMPOL; nothing else joins the two tables, and the database does not
// enforce the link.

// Contracts (FUBIECSV).
class CConSegVidSet : public CDaoRecordset
{
public:
    // DEFECCON starts at the current local date and time.
    explicit CConSegVidSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QDateTime m_DEFECCON;
    QString m_DECOMP;
    QString m_DENUMPOL;
    QString m_DETIPPOL;
};

// Beneficiaries of the contracts (FUBIECSVDETAIL); NUMORDEN counts over all
// the declaration's contracts.
class CConSegVidDetailSet : public CDaoRecordset
{
public:
    explicit CConSegVidDetailSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_DENUMPOL;
    QString m_DEBENEFICIARIO;
    double m_DEIMPORTE = 0;
    double m_DEREDUCCION = 0;
};
