#pragma once

#include "database/dao/daorecordset.h"

// Earlier donations accumulated to an acquisition, and the business
// activities of an estate.

// Accumulated earlier donations (FUBIEACD).
class CAcmDonacionesSet : public CDaoRecordset
{
public:
    explicit CAcmDonacionesSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The declaration's rows as XML text; empty after an error.
    QString GetAcmDonaciones(const QString& codigo);

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    QString m_DENIFSUJPASIVO;
    QString m_DEDESCBIENDERDON;
    double m_DEVALDEC = 0;
};

// Business and professional activities (FUBIEACT).
class CActividadesSet : public CDaoRecordset
{
public:
    explicit CActividadesSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    QString m_CDCARACTER;
    int m_DENUMACTIVIDAD = 0;
    double m_DEPORTIT = 0;
    QString m_DEEPIIAE;
    QString m_DEDESCACTIVIDAD;
    double m_DEVALDEC = 0;
    QString m_DEINDREDUCCION;
    QString m_DEINDBIENAFECTOS;
    QString m_DENOMVIA;
    QString m_DENUMERO;
    QString m_DEESCALERA;
    QString m_DEPLANTA;
    QString m_DEPUERTA;
    QString m_DENUMEROLOCAL;
    QString m_DEPROVINCIA;
    QString m_DEMUNICIPIO;
    QString m_CODIGO_POSTAL;
    QString m_DESIGLA;
};
