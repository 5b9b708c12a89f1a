#pragma once

#include <QString>

// The data version of a user database (the table FUVERSIONBD of
// data/000_version.sql), and a database of an earlier version brought up to
// the program's.
//
// What the program owns in a database is brought to what its scripts ship,
// in one transaction:
//   - the schema: every table, index and trigger the database lacks;
//   - the finding texts and types (PAERRSIS), each shipped code replacing
//     the stored one;
//   - the page types of the boxes (PADEMOTIPA), every model shipped taking
//     the shipped rows in place of its own, and the record layouts
//     (PATIPINFCAS), every model's record type shipped likewise;
//   - the system parameters the program adds (PAPARSIS): those the database
//     lacks, every stored value staying as the user or the administration's
//     tables left it;
//   - the code lists the program ships (PACONCOD) that the database lacks
//     altogether, every list it holds staying as it is.
// Nothing else changes: the declarations, the participants book, the
// counters, and every other table the administration's tables are loaded
// into stay as they are.
class CVersionDatos
{
public:
    // The program's version: the one its scripts give a new database.
    static int Programa();
    // The fingerprint of the program's scripts.
    static QString Huella();

    // What an update found the database to be.
    enum class EActualizacion {
        // Up to date, or no database of the program's at all (which its open
        // then tells), or of this version where it cannot be written (it
        // serves as it is).
        SinCambios,
        // Of an earlier version, or of this one made or brought up to date
        // from other scripts: now up to date.
        Actualizada,
        // Of a later version than the program's, left as it is.
        Posterior,
    };

    // Brings the database at `ruta` up to the program's version when it is
    // of an earlier one, or of the same one made or brought up to date from
    // other scripts. Another instance doing the same at once waits for this
    // one, and finds it up to date. Throws CDaoException, the file named,
    // when it cannot be read or brought up to date, leaving the database as
    // it was. What the update compares the database with is kept in memory,
    // so that an update cut short leaves nothing but the engine's own
    // journal, which the next open of the database rolls back.
    static EActualizacion Actualizar(const QString& ruta);

    // Removes what an update of an earlier program cut short left beside
    // the database: the engine's super-journal of a transaction over two
    // files. Only once the database has been opened, which rolls back the
    // journal that names it, and while no other instance has it open.
    static void BorrarRestos(const QString& ruta);
};
