#pragma once

#include "database/dao/daorecordset.h"

// Reductions claimed by a declaration.

// Reductions for tax benefits of the succession form, one row per
// reduction and taxpayer (FUBIERBF). DEDESC is a code of the concept list
// "RED"; CDCLAVE is the NUMORDEN of the asset row the reduction concerns,
// or 0.
class CRedBenFiscalesSet : public CDaoRecordset
{
public:
    explicit CRedBenFiscalesSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_DENIFSUJPASIVO;
    QString m_DEDESC;
    double m_DEVALRED = 0;
    int m_CDCLAVE = 0;
};

// Reductions of the donation form (FUBIEMRE); DEDESC is a code of the
// concept list "MRE".
class CMantReduccionSet : public CDaoRecordset
{
public:
    explicit CMantReduccionSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_DEDESC;
    double m_DEIMPORTE = 0;
};
