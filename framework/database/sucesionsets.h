#pragma once

#include "database/dao/daorecordset.h"
#include "foundation/fechasmoneda.h"

// Succession characteristics of a succession declaration (FUCARSUC): the
// will switch and the three-digit code of the succession case.
class CSucesionSet : public CDaoRecordset
{
public:
    explicit CSucesionSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    bool m_SWSUCTES = false;
    QString m_CDTIPSUC;
};

// The same table under its second name; both classes bind it alike.
class CCaracSucesionSet : public CSucesionSet
{
public:
    using CSucesionSet::CSucesionSet;
};

// Real right of a documented legal act (FUDERREAL).
class CDchoRealSet : public CDaoRecordset
{
public:
    explicit CDchoRealSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    QString m_CDTIPDER;
    // True for a lifetime right, false for a temporary one.
    bool m_SWTEMVIT = false;
    // Column NUMAÑOS: the years of a temporary right.
    float m_NUMANYOS = 0;
    QDateTime m_FECNACIM = FechaCero();
};
