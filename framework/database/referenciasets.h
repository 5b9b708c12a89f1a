#pragma once

#include "database/dao/daorecordset.h"
#include "foundation/fechasmoneda.h"

// Parameter tables shipped with the program (models, code lists, box
// definitions, error texts, vehicle and boat valuations) and the user tables
// of batches and backups. None adds an operation to the family.

// Models (PAMODELO), read-only.
class CPaModeloSet : public CDaoRecordset
{
public:
    explicit CPaModeloSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDMODELO;
    QString m_DEMODELO;
};

// Code lists (PACONCOD), read-only.
class CConceptosSet : public CDaoRecordset
{
public:
    explicit CConceptosSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDCONCEP;
    QString m_CDFILTRO;
    QString m_CDCODIGO;
    QString m_DEVALOR;
    QString m_DEOBSERV;
};

// Box definitions and help of each model (PADETAMO).
class CDetModeloSet : public CDaoRecordset
{
public:
    explicit CDetModeloSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDMODELO;
    QString m_CDCASILLA;
    QString m_DECASILLA;
    QString m_CDFORMATO;
    QString m_DETAMANO; // column DETAMAÑO
    QString m_CDXCASILLA;
    QString m_CDYCASILLA;
    QString m_DETABULA;
    QString m_CDTIPO;
    QString m_CDCONTROL;
    bool m_FLOBLIGA = false;
    QString m_DEAYUDA;
    bool m_FLCASREC = false;
    QString m_DEMAXREC;
};

// Error texts of the validations (PAERRSIS), read-only.
class CErrSisSet : public CDaoRecordset
{
public:
    explicit CErrSisSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDERRSIS;
    QString m_DEERRSIS;
    QString m_CDTIPERR;
};

// Valuation of used vehicles (PATECAUT), read-only.
class CPatecautSet : public CDaoRecordset
{
public:
    explicit CPatecautSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDMARVEH;
    QString m_CDMODVEH;
    QString m_DSMODVEH;
    short m_ICLAVEHI = 0;
    double m_VCILINDR = 0;
    short m_NUMCILIN = 0;
    QString m_DSTECNIC;
    double m_VPOTFISC = 0;
    QDateTime m_FECDESDE = FechaCero();
    QDateTime m_FECHASTA = FechaCero();
};

// Valuation of used boats (PATECEMB), read-only.
class CPatecembSet : public CDaoRecordset
{
public:
    explicit CPatecembSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDMARVEH;
    QString m_CDMODVEH;
    QString m_DSMODVEH;
    QString m_CDTIPO;
    double m_VESLORA = 0;
    double m_VMANGA = 0;
    QString m_CDCASCO;
    short m_VMETVELA = 0;
    QDateTime m_FECDESDE = FechaCero();
    QDateTime m_FECHASTA = FechaCero();
};

// Batches of declarations (FUREMESA).
class CRemesaSet : public CDaoRecordset
{
public:
    explicit CRemesaSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDREMESA;
    QString m_DEREMITT;
    QString m_DEFICHERO;
    QString m_DEDIRENV;
    QDateTime m_FEREMISI = FechaCero();
    QString m_CDESTADO;
    QString m_DEOBSERVA;
};

// Declarations of each batch (FUDECREM).
class CRemesaDeclSet : public CDaoRecordset
{
public:
    explicit CRemesaDeclSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDREMESA;
    QString m_CDDECLAR;
};

// Backups of the database (FUCOPIASEG).
class CCopiaSegSet : public CDaoRecordset
{
public:
    explicit CCopiaSegSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QDateTime m_DEFECHA = FechaCero();
    QString m_DENOMBD;
    QString m_DERUTA;
    QString m_DEVERSION;
};
