#pragma once

#include "database/dao/daorecordset.h"
#include "foundation/fechasmoneda.h"

// Gambling establishments (FUESTABLECIMIENTOS): the establishments book
// (rows without declaration) and the establishments of each declaration.
// Both kinds draw CDESTABL from one numbering, unique over the table.
class CEstablecimientoSet : public CDaoRecordset
{
public:
    explicit CEstablecimientoSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    // The next free establishment code: one above the greatest leading
    // number of every code, book and declarations alike, zero-filled to at
    // least nine digits. Opens this recordset (which must be closed) on the
    // whole table sorted by code and leaves it open at its end. After an
    // error, shown to the user, the empty text.
    QString GetMaxCodigoEstabl();

    // The same code read through a recordset of its own, which is closed
    // again. Throws CDaoException.
    static QString CodigoSiguiente(CDaoDatabase* pDB);

    QString m_CDESTABL;
    QString m_CDDECLAR;
    QString m_CDTIPO;
    QString m_DENUMLOCAL;
    QString m_DENOMBRE;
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
    QDateTime m_FETIMESTAMP = FechaCero();

private:
    // Opens and scans the table, raising `mayor` to every code's number.
    void LeerMayorCodigo(qint64& mayor);
};

// Gambling machines (FUMAQUINA), each of the taxpayer whose participant
// code CDINTERVIN holds. Built only by the library's own dialogs.
class CMaquinaSet : public CDaoRecordset
{
public:
    explicit CMaquinaSet(CDaoDatabase* pDB = nullptr);
    QString GetDefaultSQL() const override;

    QString m_CDINTERVIN;
    QString m_NUMAUTOR;
    QDateTime m_FECAUTSO = FechaCero();
    QString m_NUMFABSE;
    QString m_TIPOMAQU;
    double m_PRECIOPA = 0;
    int m_NUMJUGAD = 0;
    QString m_LUGARINS;
    QString m_NIFESTAB;
    QString m_TITESTAB;
    QString m_PROVUBIC;
    QString m_ESTADOMA;
    QDateTime m_FETIMESTAMP = FechaCero();
};
