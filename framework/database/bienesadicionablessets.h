#pragma once

#include "database/dao/daorecordset.h"

// Assets added to the estate, and to one taxpayer's individual share.

// Assets added to the estate of the deceased (FUBIEBAC).
class CBienAdcCauHerSet : public CDaoRecordset
{
public:
    explicit CBienAdcCauHerSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The declaration's rows as XML text; empty after an error.
    QString GetBienAdcCauHer(const QString& codigo);

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    QString m_DEREFCAST;
    QString m_DEDESCLOCBIENDER;
    double m_DEVALDEC = 0;
};

// Assets added to one taxpayer's individual share (FUBIEBAP).
class CBienAdcPorHerIndSet : public CDaoRecordset
{
public:
    explicit CBienAdcPorHerIndSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    QString m_DENIFSUJPASIVO;
    QString m_DEREFCAT;
    QString m_DEDESCLOCBIENDER;
    double m_DEVALDEC = 0;
};
