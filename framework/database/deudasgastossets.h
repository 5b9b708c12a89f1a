#pragma once

#include "database/dao/daorecordset.h"

// Liabilities deducted from the estate: debts and charges, and expenses.

// Deductible debts and charges (FUBIEDCD); DEDESC is a code of the concept
// list "DED".
class CDeuCarDeduciblesSet : public CDaoRecordset
{
public:
    explicit CDeuCarDeduciblesSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The declaration's rows as XML text, without the character; empty
    // after an error.
    QString GetDeuCarDeducibles(const QString& codigo);

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    QString m_DEDESC;
    double m_DEVALDEC = 0;
};

// Deductible expenses (FUBIEGDD); DEDESC is a code of the concept list "GSD".
class CGastosDeduciblesSet : public CDaoRecordset
{
public:
    explicit CGastosDeduciblesSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_DEDESC;
    double m_DEVALDEC = 0;
};
