#pragma once

#include "database/dao/daorecordset.h"

// Tax exemptions of a succession declaration. CDCARACTER is "G" or "P";
// DEDESC is a code of the concept list "EFD".

// Exemptions common to all heirs (FUBIEEFC).
class CExeFisComunesSet : public CDaoRecordset
{
public:
    explicit CExeFisComunesSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    QString m_DEDESC;
    double m_DEVALEXE = 0;
};

// Exemptions in one taxpayer's legacy or share (FUBIEEFL).
class CExeFisLegPorHerSet : public CDaoRecordset
{
public:
    explicit CExeFisLegPorHerSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    QString m_DENIFSUJPASIVO;
    QString m_DEDESC;
    double m_DEVALEXE = 0;
};
