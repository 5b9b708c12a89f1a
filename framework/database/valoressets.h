#pragma once

#include "database/dao/daorecordset.h"

// Securities of a declaration. The number of securities is text in both
// tables; the two name the percentage and the description differently.

// Traded on organised markets (FUBIEVMN).
class CValMobNegSet : public CDaoRecordset
{
public:
    explicit CValMobNegSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    QString m_DENUMTIT;
    QString m_DEDESC;
    double m_DEPORTIT = 0;
    double m_DECOTIZ = 0;
    double m_DEVALDEC = 0;
};

// Not traded on organised markets (FUBIEVMNN).
class CValMobNoNegSet : public CDaoRecordset
{
public:
    explicit CValMobNoNegSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    double m_DEPORCTIT = 0;
    QString m_DECIF;
    QString m_DEDESCRIP;
    double m_DEVALOR = 0;
    QString m_DENUMTIT;
    double m_DEVALDEC = 0;
};
