#pragma once

#include "database/dao/daorecordset.h"

// Assets and rights that go to a named taxpayer.

// Bequeathed assets and rights (FUBIEBDL).
class CRelBieDerLegSet : public CDaoRecordset
{
public:
    explicit CRelBieDerLegSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    QString m_DENIFSUJPASIVO;
    QString m_DEDESC;
    double m_DEVALLEG = 0;
};

// Asset relation per NIF (FUBIERBDL), the shape of FUBIEBDL under other
// column names.
class CRelBienesSet : public CDaoRecordset
{
public:
    explicit CRelBienesSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    QString m_DENIF;
    QString m_DEDESCRIP;
    double m_DEVALLEG = 0;
};
