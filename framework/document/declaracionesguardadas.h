#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class CDaoDatabase;

// The stored declarations as a whole: the list the host offers to open, and
// the removal of one of them with everything stored under its code.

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

// Deletes declaration `sCodigo` from `db`, stored or only begun: its header,
// its rows of every table that holds rows under its code
// (CTesalDoc::TablasCodDecl) and its documents and files, in one
// transaction, all or none. False after a database error, which is shown.
bool EliminarDeclaracion(CDaoDatabase& db, const QString& sCodigo);
