#pragma once

#include "database/dao/daorecordset.h"

// The real estate of a declaration: urban properties with the mortgage
// guarantees, rural properties, and the second urban table.

// Urban properties and mortgage guarantees (CDTIPBIE "AVAL") (FUBIEURB).
class CBienUrbSet : public CDaoRecordset
{
public:
    explicit CBienUrbSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // True when the declaration has a row of that activity (CDACTIVIDAD
    // holding its number in decimal); false also after an error.
    bool ExistBienesFromActividad(const QString& codigo, int actividad);

    QString m_CDDECLAR;
    QString m_CDPROVIN;
    QString m_CDMUNICI;
    int m_NUMORDEN = 0;
    QString m_DELOCALI;
    QString m_CDANTIGU;
    QString m_CDTIPBIE;
    QString m_DEREFCAT;
    double m_DEVALDEC = 0;
    double m_DEVAREAL = 0;
    QString m_CDTIPVIA;
    QString m_CDDUPTRP;
    QString m_CDSITUAC;
    QString m_CDARREND;
    QString m_CDVPO;
    QString m_CDDESCAL;
    double m_CDPORTRA = 0;
    QString m_CDNUMERO;
    QString m_CDCODPOS;
    double m_CDSUPCON = 0;
    QString m_CDANOCTC;
    QString m_CDANOCON;
    double m_CDPVPMAX = 0;
    QString m_CDESCALE;
    QString m_CDPLANTA;
    QString m_CDPUERTA;
    QString m_CDDESCUP;
    QString m_CDCARACTER;
    QString m_CDACTIVIDAD;
    QString m_CDVIVHAB;
    QString m_CDNUMLOC;
};

// Rural properties (FUBIERUS).
class CBienRustSet : public CDaoRecordset
{
public:
    explicit CBienRustSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // True when the declaration has a row of that activity (CDACTIVIDAD
    // holding its number in decimal); false also after an error.
    bool ExistBienesFromActividad(const QString& codigo, int actividad);

    QString m_CDDECLAR;
    QString m_CDPROVIN;
    QString m_CDMUNICI;
    int m_NUMORDEN = 0;
    QString m_CDREFCAT;
    QString m_CDTIPCUL;
    QString m_CDPOLIGO;
    QString m_CDPARCEL;
    double m_CDSUPERF = 0;
    double m_DEVALDEC = 0;
    double m_DEVAREAL = 0;
    QString m_CDCARACTER;
    QString m_CDACTIVIDAD;
    double m_CDPORCTRANS = 0;
    QString m_CDPARAJE;
    QString m_CDSUBPARCEL;
    QString m_CDTIPOGAN;
    QString m_CDOTROS;
    QString m_CDTIPOBIEN;
    QString m_CDSISTEXP;
    double m_CDSUPERFA = 0;
    double m_CDSUPERFCA = 0;
    QString m_CDCODPOS;
};

// Urban real estate, second table (FUBIEINU).
class CBieInmNatUrbSet : public CDaoRecordset
{
public:
    explicit CBieInmNatUrbSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    int m_NUMORDEN = 0;
    double m_DEPORTIT = 0;
    QString m_DEVIVHABCAU;
    QString m_DETIPOVIA;
    QString m_DENOMVIAPUBLICA;
    QString m_DENUMERO;
    QString m_DEDUPTRIP;
    QString m_DEESCALERA;
    QString m_DEPISO;
    QString m_DEPUERTA;
    QString m_DENUMLOCAL;
    QString m_DEPROVINCIA;
    QString m_DEMUNICIPIO;
    QString m_DECP;
    QString m_DETIPINMUEBLE;
    double m_DESUPCONST = 0;
    QString m_DEANYOCONST;
    QString m_DESITUACION;
    QString m_DEREFCAT;
    QString m_DEARRENDAMIENTO;
    QString m_DEANYOCONTRATO;
    QString m_DEVPO;
    QString m_DEDESCALIFICADO;
    double m_DEPREMAXVENTA = 0;
    double m_DEVALDEC = 0;
};
