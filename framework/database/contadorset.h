#pragma once

#include "database/dao/daorecordset.h"

// The counters that hand out unique numbers to every user of the database
// (PACONTADOR). Counter 1 numbers the temporary declaration codes.
class CContadorSet : public CDaoRecordset
{
public:
    explicit CContadorSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The counter's current value, after storing that value plus one; -1
    // when the counter has no row, stays locked by another user (also when
    // readers keep the new value from being committed), or fails.
    long GetNuevoValor(long contador);

    int m_CDCONT = 0;
    int m_DEVALOR = 0;
    QString m_DEDESC;
};
