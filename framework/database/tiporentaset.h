#pragma once

#include "database/dao/daorecordset.h"

// Income type of a documented legal act (FUTIPREN).
class CTipoRentaSet : public CDaoRecordset
{
public:
    explicit CTipoRentaSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    // True for a global income, false for a periodic one.
    bool m_SWGLOBAL = false;
    // True when the periods are years, false when they are months.
    bool m_SWMENANU = false;
    int m_NUMPERIO = 0;
    double m_DEIMPORT = 0;
    // Carried as it comes; nothing reads it.
    QString m_ARRENVIV;
};
