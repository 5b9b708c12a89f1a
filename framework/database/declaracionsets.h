#pragma once

#include "database/dao/daorecordset.h"
#include "foundation/fechasmoneda.h"

// The tables of a stored declaration: its header, page structure and box
// values, and the form descriptions joined with the box values.

// Header of a declaration (FUDECLAR), one row per declaration.
class CCabDeclarSet : public CDaoRecordset
{
public:
    explicit CCabDeclarSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The declaration's model code; empty when unknown or after an error.
    QString GetModelo(const QString& codigo);

    QString m_CDDECLAR;
    QString m_CDMODELO;
    QString m_CDESTADO;
    QDateTime m_FEGRABA = FechaCero();
    QDateTime m_FETIMESTAMP = FechaCero();
};

// Pages of a declaration (FUESTRUDE), one row per page.
class CEstructDeclSet : public CDaoRecordset
{
public:
    explicit CEstructDeclSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The declaration's pages as XML text; empty after an error.
    QString GetEstrude(const QString& codigo);

    QString m_CDDECLAR;
    QString m_CDNUMPAG;
    QString m_DETIPOPAG;
    QString m_CDCASREC;
    QString m_DEVISIBLE;
};

// Box values of a declaration (FUDETADE), one row per box and page
// occurrence.
class CDetDeclarSet : public CDaoRecordset
{
public:
    explicit CDetDeclarSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The declaration's box values as XML text; empty after an error.
    QString GetDetDeclar(const QString& codigo);

    QString m_CDDECLAR;
    QString m_CDMODELO;
    QString m_CDCASILLA;
    QString m_CDCASREC;
    QString m_DEVALOR;
};

// Box values joined with the page type of each box of the model
// (FUDETADE, PADEMOTIPA); the caller's filter gives the join.
class CTipoCasillaSet : public CDaoRecordset
{
public:
    explicit CTipoCasillaSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    QString m_FUDETADE_CDMODELO;
    QString m_FUDETADE_CDCASILLA;
    QString m_CDCASREC;
    QString m_DEVALOR;
    QString m_PADEMOTIPA_CDMODELO;
    QString m_PADEMOTIPA_CDCASILLA;
    QString m_DETIPOPAG;
};

// Box values joined with the batch-record layout (FUDETADE, PATIPINFCAS);
// the caller's filter gives the join.
class CRegsCasillasSet : public CDaoRecordset
{
public:
    explicit CRegsCasillasSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDDECLAR;
    QString m_FUDETADE_CDMODELO;
    QString m_FUDETADE_CDCASILLA;
    QString m_CDCASREC;
    QString m_DEVALOR;
    QString m_PATIPINFCAS_CDMODELO;
    QString m_CDREGISTRO;
    int m_NUMREG = 0;
    int m_NUMORDEN = 0;
    QString m_PATIPINFCAS_CDCASILLA;
    QString m_XMLTAG;
};

// Batch-record types of each model (PATIPINFMOD).
class CRegsModeloSet : public CDaoRecordset
{
public:
    explicit CRegsModeloSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDMODELO;
    QString m_CDREGISTRO;
    QString m_CDORIINF;
    int m_NUMORDEN = 0;
    QString m_XMLTAG;
};

// Declaration headers beside participant rows (FUDECLAR, PAINTERVIN),
// read-only; the caller's filter gives the join.
class CCabDeclarExtSet : public CDaoRecordset
{
public:
    explicit CCabDeclarExtSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDESTADO;
    QString m_CDGRUPO;
    QString m_CDINTERVIN;
    QString m_CDMODELO;
    QString m_CDMUNICI;
    QString m_CDPARENT;
    QString m_CDPROVIN;
    QString m_CDROL;
    QString m_CDSIGLAS;
    QString m_CDTITSUC;
    QString m_DECODPOS;
    QString m_DEESCALE;
    QDateTime m_DEFECHANAC = FechaCero();
    double m_DEGDOMINUSV = 0;
    double m_DEGDOPARTINIG = 0;
    bool m_DEMINUSVA = false;
    QString m_DENIF;
    QString m_DENOMBRE;
    QString m_DENOMVIA;
    QString m_DENUMERO;
    bool m_DEPARTICIGUAL = false;
    double m_DEPATRIMON = 0;
    QString m_DEPISO;
    QString m_DEPUERTA;
    QString m_DETLF;
    QDateTime m_FEGRABA = FechaCero();
    QString m_FUDECLAR_CDDECLAR;
};
