#pragma once

#include "database/dao/daorecordset.h"

// The user's own parameters (FUPARAMETROS): the proxy settings that the host
// writes and the self-assessment request reads. The proxy password is stored
// enciphered (secretolocal.h) and read back in clear.
class CParamUserSet : public CDaoRecordset
{
public:
    explicit CParamUserSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The parameter's value in clear; empty when absent or after an error
    // (shown).
    QString GetValorParam(const QString& clave);
    // Stores the value under the key, adding the row when the key is absent.
    void SetValorParam(const QString& clave, const QString& valor);

    QString m_CDPARAM;
    QString m_DEVALOR;
};
