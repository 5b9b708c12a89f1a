#pragma once

#include "database/dao/daorecordset.h"

// Vehicles, aircraft and boats of a declaration (FUBIEVAE). CDCARACTER is
// bound before NUMORDEN here, unlike the other asset tables.
class CVehiculosAerEmbSet : public CDaoRecordset
{
public:
    // DEFEPRIMA starts at the current local date and time.
    explicit CVehiculosAerEmbSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    QString m_CDCARACTER;
    int m_NUMORDEN = 0;
    double m_DEPORTIT = 0;
    // Null when no date of first registration was given.
    QDateTime m_DEFEPRIMA;
    QString m_DEMARMOD;
    double m_DEVALDEC = 0;
};
