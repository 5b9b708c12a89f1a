#pragma once

#include "database/dao/daorecordset.h"

// Other assets and rights of a succession (FUBIEOBD).
class COtrBienDerSet : public CDaoRecordset
{
public:
    explicit COtrBienDerSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    double m_DEPORTIT = 0;
    QString m_DEDESC;
    double m_DEVALDEC = 0;
};

// Other goods of a donation, or the mortgaged property of a documented
// legal act (FUBIEOTR); the two forms read some columns differently.
class COtrosbienesSet : public CDaoRecordset
{
public:
    explicit COtrosbienesSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_DESCRIPC;
    double m_DEVAREAL = 0;
    QString m_CDMETAL;
    double m_NUMPORCEN = 0;
    double m_DEVALDEC = 0;
    QString m_CDREDUCC;
    int m_NUMUNID = 0;
};
