#pragma once

#include <QList>
#include <QString>
#include <utility>

class CDaoDatabase;
class QIODevice;

// The administration's parameter tables loaded into the database from XML
// files of table rows (CLectorFilasXml: one table as the document element,
// or several tables inside one). Each file goes in one transaction: every
// table it holds is replaced whole by the file's rows, shipped rows
// included, or, when any part of the file is refused, nothing changes.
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
    // is shown as well).
    bool Cargar(const QString& sRuta);
    bool Cargar(QIODevice& origen);
    const Recuento& Filas() const { return m_filas; }
    QString Error() const { return m_sError; }

private:
    CDaoDatabase* m_pDB;
    Recuento m_filas;
    QString m_sError;
};
