#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <utility>

class CDaoDatabase;
class QIODevice;

// The administration's parameter tables loaded into the database from XML
// files of table rows (CLectorFilasXml: one table as the document element,
// or several tables inside one). The administration hands its lists out one
// at a time, so a file replaces only what it brings:
//   - in the code table PACONCOD, each list it holds (the rows of one
//     concept CDCONCEP and filter CDFILTRO), every other list staying;
//   - in the system parameters PAPARSIS, each parameter it names, so that
//     the program's own (the cipher key, the period of validity, the
//     service addresses the user set) stay;
//   - in any other table, the whole table.
// The files loaded through one object are one load: they add up, a list or
// a table that an earlier file of the load brought taking the later file's
// rows besides (a parameter named again takes the later value). Each file
// goes in one transaction: when any part of it is refused, nothing of it
// changes; a file without any table, or with a table that comes without
// rows, is refused.
//
// Only the schema's parameter tables (names beginning PA) are loaded, and of
// those never the ones the program writes itself: the participants book
// PAINTERVIN with the two tables beside it, and the counters PACONTADOR.
// Columns are taken by name, a column the file leaves out being null;
// values are read as CExportImportTableToXML writes them.
class CCargaTablasAdministracion
{
public:
    using Recuento = QList<std::pair<QString, int>>;

    explicit CCargaTablasAdministracion(CDaoDatabase* pDB);

    // The schema's spelling of a table that may be loaded; empty for any
    // other name.
    static QString TablaCargable(const QString& sTabla);

    // Loads one file. The rows stored per table, in the file's order; false
    // when nothing was loaded, with the reason in Error() (a database error
    // is shown as well). A file that the load has taken already is not
    // taken again.
    bool Cargar(const QString& sRuta);
    bool Cargar(QIODevice& origen);
    const Recuento& Filas() const { return m_filas; }
    QString Error() const { return m_sError; }

    // The tables the load has written so far, in the order first written,
    // each with the rows it holds now; empty after a database error (shown).
    Recuento Guardadas() const;

private:
    CDaoDatabase* m_pDB;
    Recuento m_filas;
    QString m_sError;
    // What the files of the load have replaced: whole tables and lists.
    QSet<QString> m_reemplazados;
    QList<QString> m_aEscritas;
    // The files the load has taken, by their canonical paths.
    QStringList m_aFicheros;
};
