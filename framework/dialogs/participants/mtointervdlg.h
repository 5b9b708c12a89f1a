#pragma once

#include "database/intervset.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class CDaoDatabase;
class CDaoException;
class CIntervieneComoDlg;
class CTesalDoc;

// The participants of a declaration and the participants book (PAINTERVIN).
// Shown modally it is the participants window of template 1051; built with
// the second constructor and never shown it is the lookup service the form
// documents and dialogs use: an operation sets the filter of m_pIntervSet,
// reads it again and leaves it so, and the caller reads the columns of the
// row it left current (with no row every column reads as empty).
//
// Every value compared with a column goes to the database as a bound value.
// A database error inside an operation is shown to the user and the
// operation gives its failure value (empty text, false, 0); only a lost
// connection leaves it. Deleting a participant that machines still point to
// shows text 1112 instead.
class CMtoIntervDlg : public QDialog
{
    Q_OBJECT

public:
    enum : int { IDD = 1051 };

    // Edit modes of the window; the time-stamp guard acts in 5 and 6 only.
    enum : int {
        MODO_REPOSO = 0,
        MODO_CONSULTA_BD = 1,
        MODO_CONSULTA_DECL = 2,
        MODO_ALTA_BD = 3,
        MODO_ALTA_DECL = 4,
        MODO_MODIFICACION_BD = 5,
        MODO_MODIFICACION_DECL = 6,
    };

    // The participants window over the declaration; its role dialog works
    // on the same declaration. `sModelo` is the model key ("651A2"): its
    // first three characters are the form, its last two the version.
    CMtoIntervDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar, const QDateTime& fechaDevengo);
    // The service form: editable, its role dialog without a declaration.
    explicit CMtoIntervDlg(const QString& sModelo = QString(), const QString& sCodDeclar = QString(),
                           const QDateTime& fechaDevengo = QDateTime::currentDateTime());
    ~CMtoIntervDlg() override;

    // ---- Lookups in the declaration: the code of the first matching row in
    // the current sort, empty when there is none.

    // By NIF; the name is not read.
    QString LocalizarIntervinienteDecl(const QString& sNif, const QString& sNombre);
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
    // Gives the first row of the placeholder code "000000000" (imported
    // declarations) a code and a new time stamp and leaves it current;
    // false when there is none or after a failure.
    bool NuevoIntervinienteXSD();

    // ---- Gambling machines of a participant (FUMAQUINA)

    bool ExisteAlgunaMaquina(const QString& sCodigo);
    void EliminarMaquina(const QString& sCodigo);

    // ---- The book entry chosen in the window ("Con&tinuar")

    QString GetNIF() const { return m_sNif; }
    QString GetNombre() const { return m_sNombre; }
    QString GetCodigo() const { return m_sCodigo; }

    // The participants recordset, open from construction on; closed when it
    // could not be opened (the error was shown), and then every operation
    // fails the same way.
    std::unique_ptr<CIntervSet> m_pIntervSet;

protected:
    // The next participant code; empty after a failure. m_pIntervSet is
    // not moved.
    QString GetCodigoInterv();
    // The code a new row takes; throws CDaoException.
    virtual QString CodigoNuevo();
    // One above the declaration's highest NUMORDEN, rows without one
    // counting as none; 1 for none; 0 after a failure.
    long ObtSiguienteNumOrden();

    // Reads m_pIntervSet again with its filter: FETIMESTAMP of its current
    // row, an invalid date for a null stamp; the zero date when there is no
    // row or after a failure.
    QDateTime GetTimeStamp();
    // The time-stamp guard of the row current in m_pIntervSet, in modes 5
    // and 6 (true in any other mode, touching nothing): its stamp moves
    // forward, and becomes the remembered one, only while it still is the
    // remembered one. False, without a message, when another user changed
    // or deleted the row or the guard failed.
    bool PuedoActualizarTimeStamp();
    // Moves the stamp of the current row forward (past the remembered stamp
    // with `bSiNoCambio`, else past its own) and remembers it; with
    // `bSiNoCambio` only while the row still holds the remembered stamp.
    // Stamps keep their milliseconds, so rows this object writes take their
    // stamp from here. True when the row was stamped. Throws CDaoException.
    bool SellarFilaActual(bool bSiNoCambio);

    // Lookups whose row is left current.
    void LocalizarInterviniente(const QString& sCodigo);
    QString LocalizarIntervinienteDecl(const QString& sNif, const QString& sNombre, const QString& sRol);
    // In any declaration.
    QString LocalizarIntervinienteCualquierDecl(const QString& sNif, const QString& sNombre);
    // A book row of that NIF other than `sExcluido` (when not empty).
    QString LocalizarIntervinienteBD(const QString& sNif, const QString& sNombre, const QString& sExcluido);

    // The role dialog's roles of this NIF in the declaration, in table order.
    void BD_a_ListaRoles(const QString& sNif, const QString& sNombre);
    // The role dialog's roles held in the declaration by participants other
    // than this NIF; by all of them when the NIF or the name is empty.
    void BD_a_ListaRolesPreexistentes(const QString& sNif, const QString& sNombre);

    void EliminarRegistroActual();

    CDaoDatabase* m_pDB;
    // The chosen book entry.
    QString m_sNombre;
    QString m_sNif;
    QString m_sCodigo;
    // Spouses counted by the editing flows.
    int m_nNumConyuges = 0;
    QString m_sCodModelo;
    QString m_sCodDeclar;
    QString m_sVersion;
    QDateTime m_dtFechaDevengo;
    int m_nNumSujetosPasivos = 0;
    int m_nNumTransmitentes = 0;
    int m_nModoEdicion = MODO_REPOSO;
    bool m_bEditable;
    // A plain document for the code lists and the name helpers.
    std::unique_ptr<CTesalDoc> m_pDocumento;
    std::unique_ptr<CIntervieneComoDlg> m_pIntervieneComo;
    // FETIMESTAMP as read when a row was opened for modification, or as this
    // object last wrote it; invalid for a null stamp.
    QDateTime m_TimeStamp;

private:
    CMtoIntervDlg(bool bEditable, const QString& sModelo, const QString& sCodDeclar, const QDateTime& fechaDevengo,
                  const QString& sDeclaracionRoles);

    // Sets the filter of m_pIntervSet (its sort stays) and reads it again.
    // Throws CDaoException.
    void Filtrar(const QString& sFiltro, const QVariantList& parametros);
    // Filtrar with the error shown; then `columna` of the current row.
    QString Localizar(const QString& sFiltro, const QVariantList& parametros,
                      QString CIntervSet::*columna = &CIntervSet::m_CDINTERVIN);
    QString ColumnaActual(QString CIntervSet::*columna) const;
    // Every column of m_pIntervSet reads as empty while no row is current.
    void VaciarSinFila();
    // The roles of the declaration's rows under `sCondicion`.
    QStringList RolesDonde(const QString& sCondicion, const QVariantList& parametros);
    static void MostrarErrorBaja(const CDaoException& e);
};
