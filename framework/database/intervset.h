#pragma once

#include "database/dao/daorecordset.h"
#include "foundation/fechasmoneda.h"

// Participants (PAINTERVIN): the participants book (rows without declaration
// and role) and the participants of each declaration, one row per role.
// CDINTERVIN is unique over the whole table.
class CIntervSet : public CDaoRecordset
{
public:
    explicit CIntervSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The declaration's participant rows as XML text; empty after an error.
    QString GetInterv(const QString& codigo);
    // The next free participant code ("%09d"); empty after an error.
    QString GetMaxCodInterv();
    // NIF and name of the row with that code, "ERROR" in both when there is
    // none; both unchanged after an error.
    void ObtenerInterviniente(const QString& codigo, QString& nif, QString& nombre);
    // Code of the book row with that NIF and name; empty when there is none
    // or after an error.
    QString ObtenerCodigo(const QString& nif, const QString& nombre);

    // The next free participant code: one above the greatest leading number
    // of every code, book and declarations alike, found in a few steps of
    // the codes' index however large the table. Throws CDaoException.
    static QString CodigoSiguiente(CDaoDatabase* pDB);

    QString m_CDINTERVIN;
    QString m_CDDECLAR;
    QString m_CDROL;
    QString m_DENOMBRE;
    QString m_DENIF;
    QString m_CDPROVIN;
    QString m_CDMUNICI;
    QString m_CDSIGLAS;
    QString m_DENOMVIA;
    QString m_DENUMERO;
    QString m_DEESCALE;
    QString m_DEPISO;
    QString m_DEPUERTA;
    QString m_DECODPOS;
    QString m_DETLF;
    bool m_DEPARTICIGUAL = false;
    double m_DEGDOPARTINIG = 0;
    QDateTime m_DEFECHANAC = FechaCero();
    QString m_CDPARENT;
    QString m_CDTITSUC;
    QString m_CDGRUPO;
    QString m_DEPATRIMON;
    bool m_DEMINUSVA = false;
    double m_DEGDOMINUSV = 0;
    int m_NUMORDEN = 0;
    QDateTime m_FETIMESTAMP = FechaCero();
};
