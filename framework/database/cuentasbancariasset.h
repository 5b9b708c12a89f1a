#pragma once

#include "database/dao/daorecordset.h"

// Bank accounts and deposits of a declaration's estate (FUBIECB). The four
// parts of the account number are text, leading zeros included.
class CCuentasBancariasSet : public CDaoRecordset
{
public:
    explicit CCuentasBancariasSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The declaration's rows as XML text; empty after an error.
    QString GetCuentasBancarias(const QString& codigo);

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    double m_DEPORCTIT = 0;
    QString m_DEENTIDAD;
    QString m_DECUENTA1; // bank, 4 digits
    QString m_DECUENTA2; // branch, 4 digits
    QString m_DECUENTA3; // control digits, 2 digits
    QString m_DECUENTA4; // account, 10 digits
    double m_DEVALDEC = 0;
};
