#pragma once

#include "database/dao/daorecordset.h"

// System parameters shipped with the program (PAPARSIS), read-only.
class CParamSisSet : public CDaoRecordset
{
public:
    explicit CParamSisSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The parameter's value; empty when the key is absent or the read failed
    // (the error is shown). The caller's default then applies.
    QString GetValorParam(const QString& clave);

    QString m_CDPARSIS;
    QString m_CDVALOR;
};
