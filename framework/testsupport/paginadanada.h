#pragma once

#include <QByteArray>
#include <QString>

class CDaoDatabase;

// One leaf page of a table's rows overwritten with garbage in the database
// file, as a failing disk or an interrupted copy leaves it, and put back
// afterwards. The database is closed and opened again around each change,
// so that nothing of the file is read from memory.
class CPaginaDanada
{
public:
    explicit CPaginaDanada(CDaoDatabase& db) : m_db(db) {}

    // Damages the leaf in the middle of the table's leaves; their count, 0
    // when the table has none (then nothing changes).
    int Danar(const QString& sTabla);
    // Puts the page back as it was.
    void Reparar();

    // The whole file, to tell whether anything wrote to it.
    QByteArray Contenido() const;
    // What the program says of a damaged database file.
    QString Mensaje() const;

private:
    CDaoDatabase& m_db;
    QString m_sRuta;
    qint64 m_nPosicion = -1;
    QByteArray m_original;
};
