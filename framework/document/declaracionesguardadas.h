#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class CDaoDatabase;

// The stored declarations as a whole: the list the host offers to open, the
// removal of one of them with everything stored under its code, and the
// copy of those rows under another code.

// One stored declaration, with what tells it apart from the others of its
// form.
struct stDeclaracionGuardada
{
    QString sCodigo;
    QString sModelo;
    QString sEstado;
    QDateTime fechaGrabacion;
    // The taxpayer ("Sujeto Pasivo") first in the declaration's order: the
    // NIF and the name as shown, its parts joined by blanks. Empty when the
    // declaration has none yet.
    QString sNif;
    QString sNombre;
    // For a form 650 made from a succession declaration (form 660), the
    // code of that declaration; empty otherwise.
    QString sDeclaracionOrigen;
};

// The declarations of `db` whose model key is one of `aModelos`, the last
// saved first (then by code). Throws CDaoException.
QList<stDeclaracionGuardada> LeerDeclaracionesGuardadas(CDaoDatabase& db, const QStringList& aModelos);

// Whether declaration `sCodigo` has its header FUDECLAR in `db`: another
// instance may delete it at any time. Throws CDaoException.
bool DeclaracionGuardada(CDaoDatabase& db, const QString& sCodigo);

// Deletes declaration `sCodigo` from `db`, stored or only begun: its header,
// its rows of every table that holds rows under its code
// (CTesalDoc::TablasCodDecl) and its documents and files, in one
// transaction, all or none. False after a database error, which is shown.
bool EliminarDeclaracion(CDaoDatabase& db, const QString& sCodigo);

// The same for a declaration listed as stored, while its header still is:
// since it was listed another instance may have deleted it, or generated
// it, which moved every row to its official code. Then nothing is deleted.
enum class EEliminacion { Eliminada, NoGuardada, Fallida };
EEliminacion EliminarDeclaracionGuardada(CDaoDatabase& db, const QString& sCodigo);

// The declarations a program that ended before their first save left behind
// (a copy whose rows were written at its open, a new declaration whose
// windows wrote rows beside its boxes): the temporary codes
// (CTesalDoc::CodigoTemporal) that rows of the tables EliminarDeclaracion
// empties hold, with no header FUDECLAR. Only on a database that no other
// instance has open do they say anything: another instance's new
// declaration holds such rows until its first save. Throws CDaoException.
QStringList DeclaracionesSinGuardar(CDaoDatabase& db);
// Deletes the rows of all of them, in one transaction; the codes deleted.
// Throws CDaoException.
QStringList BorrarDeclaracionesSinGuardar(CDaoDatabase& db);

// Whether declaration `sCodigo` holds a row in any table of
// CCopiaDeclaracion::Tablas(): what its windows wrote beside its boxes.
// Throws CDaoException.
bool TieneFilasAdicionales(CDaoDatabase& db, const QString& sCodigo);

// The rows a stored declaration holds under its code besides its header,
// its pages and its boxes (which the document holds and its save writes):
// read whole first, from one state of the file, then written as the rows of
// a copy, so that a copy that cannot be read writes nothing.
class CCopiaDeclaracion
{
public:
    // The tables of those rows: every one that holds a declaration's rows
    // under its code (CTesalDoc::TablasCodDecl, its documents and files) but
    // the pages, the boxes and the batches the declaration went in.
    static const QStringList& Tablas();

    // Reads every row of declaration `sCodigo` in those tables. Throws
    // CDaoException.
    void Leer(CDaoDatabase& db, const QString& sCodigo);
    // Writes the rows read under `sCopia`, in one transaction: all or none.
    // Each row keeps every value but the declaration code, so rows that
    // point to others of the declaration (by their order number, or a
    // policy number) point to the copies. A participant or an establishment,
    // whose code is unique over its table, takes a new code and no time
    // stamp. Throws CDaoException.
    void Escribir(CDaoDatabase& db, const QString& sCopia) const;

private:
    struct stTabla
    {
        QString sNombre;
        QStringList aColumnas;
        QList<QVariantList> aFilas;
    };
    QList<stTabla> m_aTablas;
};
