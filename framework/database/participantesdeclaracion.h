#pragma once

#include "database/intervset.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class CDaoDatabase;
class CDaoException;

// The participants of one declaration (PAINTERVIN), for the code that finds,
// deletes and copies them without showing anything: the documents fill their
// pages and barcodes from them, check repeated NIFs and give the declarations
// they generate their parties. The participants window is built on it.
//
// An operation sets the filter of m_pIntervSet (its sort stays), reads it
// again and leaves it so, and the caller reads the columns of the row it left
// current: with no row every column reads as empty. Every value compared with
// a column goes to the database as a bound value. A database error inside an
// operation is shown to the user and the operation gives its failure value
// (empty text, false); only a lost connection leaves it. Deleting a
// participant that machines still point to shows text 1112 instead.
class CParticipantesDeclaracion
{
public:
    enum : int { IDS_MAQUINAS_ASOCIADAS = 1112 };

    // Opens m_pIntervSet on no row; when it cannot be opened the error is
    // shown and every operation fails the same way. An empty declaration
    // code stands for none: the per-declaration operations find nothing.
    CParticipantesDeclaracion(CDaoDatabase* pDB, const QString& sCodDeclar);
    virtual ~CParticipantesDeclaracion();
    CParticipantesDeclaracion(const CParticipantesDeclaracion&) = delete;
    CParticipantesDeclaracion& operator=(const CParticipantesDeclaracion&) = delete;

    // ---- Lookups in the declaration: the code of the first matching row in
    // the current sort, empty when there is none.

    // By NIF; the name is not read.
    QString LocalizarIntervinienteDecl(const QString& sNif, const QString& sNombre);
    // By NIF in one role.
    QString LocalizarIntervinienteDecl(const QString& sNif, const QString& sNombre, const QString& sRol);
    // By role label.
    QString LocalizarIntervinientesDecl(const QString& sRol);
    // By the shown name: the stored name with a blank for every separator.
    // Without a match the recordset stands past its last row.
    QString LocalizarIntervinientesDeclFromNombre(const QString& sNombre);
    // The stored name (with its separators) of the first row of the role.
    QString LocalizarNombreIntervinienteDecl(const QString& sRol);

    // ---- Deletions and copies

    // The declaration's rows of that NIF: every role when `sRol` is empty.
    // Rows deleted before a failure stay deleted.
    void EliminarIntervinienteDecl(const QString& sNif, const QString& sNombre, const QString& sRol);
    // Every row of the declaration, in one statement: true when rows were
    // there and all of them went; false with none or after a failure.
    bool BorrarIntervinientesDecl();
    // Copies, all or nothing, the rows of declaration `sDe` that match one of
    // the (NIF, role) pairs into declaration `sA`: each copy gets a new code
    // and NUMORDEN null and keeps every other column, its time stamp
    // included. `aNombres` is not read. An empty pair list copies nothing.
    // m_pIntervSet is not moved.
    bool CopiarRegistros(const QString& sDe, const QString& sA, const QStringList& aNifs, const QStringList& aNombres,
                         const QStringList& aRoles);

    // The participants recordset, open from construction on; closed when it
    // could not be opened.
    std::unique_ptr<CIntervSet> m_pIntervSet;

protected:
    // The code a new row takes; throws CDaoException.
    virtual QString CodigoNuevo();

    // Sets the filter of m_pIntervSet (its sort stays) and reads it again.
    // Throws CDaoException.
    void Filtrar(const QString& sFiltro, const QVariantList& parametros);
    // Filtrar with the error shown; then `columna` of the current row.
    QString Localizar(const QString& sFiltro, const QVariantList& parametros,
                      QString CIntervSet::*columna = &CIntervSet::m_CDINTERVIN);
    QString ColumnaActual(QString CIntervSet::*columna) const;
    bool HayFilaActual() const;
    // Every column of m_pIntervSet reads as empty while no row is current.
    void VaciarSinFila();

    // Text 1112 for a participant that machines point to, the translated
    // error otherwise.
    static void MostrarErrorBaja(const CDaoException& e);
    // Deletes the current row; false after a failure, which was shown.
    bool EliminarFilaActual();
    // Deletes the declaration's rows of that NIF (of that role, when not
    // empty) through m_pIntervSet. Throws CDaoException.
    void BorrarFilasDecl(const QString& sNif, const QString& sRol);

    CDaoDatabase* m_pDB;
    QString m_sCodDeclar;
};
