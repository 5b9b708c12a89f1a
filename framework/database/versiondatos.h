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

    // Brings the database at `ruta` up to the program's version when it is
    // of an earlier one, or of the same one made or brought up to date from
    // other scripts. True when it changed it;
    // false when it was up to date, of a later version, or not a database
    // of the program at all (which its open then tells). Another instance
    // doing the same at once waits for this one, and finds it up to date.
    // Throws CDaoException, the file named, leaving the database as it was;
    // a database of the program's version that cannot be brought up to date
    // (a file that refuses writing) is left as it is, and serves.
    static bool Actualizar(const QString& ruta);
};
