#pragma once

#include "database/dao/daorecordset.h"

// Charges and debts of a declaration (FUBIECARG).
class CCargaDeudaSet : public CDaoRecordset
{
public:
    explicit CCargaDeudaSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The declaration's rows as XML text; empty after an error.
    QString GetCargaDeuda(const QString& codigo);

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_DESCRIPC;
    double m_IMPORTE = 0;
};
