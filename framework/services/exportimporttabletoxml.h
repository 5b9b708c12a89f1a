#pragma once

#include "database/dao/daoexception.h"
#include "database/dao/daorecordset.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

// One declaration's rows of any table as XML text, and one row put back
// under another declaration code. Built by the host on its open database.
//
// The text: "<TABLA> \r\n", per row "<Row> \r\n", one
// "<COLUMNA>valor</COLUMNA> \r\n" per column in table order, "</Row> \r\n",
// and "</TABLA> \r\n". A null value is a single line feed; booleans TRUE /
// FALSE; integer columns in decimal, single and double ones with six
// decimals, both in C notation whatever the locale; dates
// dd/MM/yyyy HH:mm:ss, the zero date as nothing; texts through XMLEncode,
// with their line feeds as "&#10;" so that only a null is a bare line feed.
// What the export writes, the import reads back to the same value.
//
// The table must be one of the database's tables: any other name is
// refused before it reaches a statement. Errors are shown to the user and
// the result is then empty.
class CExportImportTableToXML : public CDaoRecordset
{
public:
    explicit CExportImportTableToXML(CDaoDatabase* pDB = nullptr);
    ~CExportImportTableToXML() override;
    QString GetDefaultSQL() const override;

    // The rows of `tabla` whose CDDECLAR is `codigo`.
    QString GetExport(const QString& codigo, const QString& tabla);

    // Inserts one row into `tabla` from `valores`, one value text per
    // column in table order as the export wrote it, with CDDECLAR set to
    // `codigo`; a participant or establishment row also takes the next free
    // code, drawn again if another program stores it first. Returns the
    // statement run (its values bound), or empty when nothing was inserted.
    QString GetImport(const QString& codigo, const QString& tabla, const QStringList& valores);

    // The same insertion for a reader that tells the user itself: a row the
    // table refuses (a value that does not convert to its column, a key
    // repeated, a required column missing, a text too long) is not shown,
    // and `sMotivo` says why in Spanish, naming the column and the form it
    // expects. Any other failure is shown as GetImport shows it, and
    // `sMotivo` stays empty.
    QString ImportarFila(const QString& codigo, const QString& tabla, const QStringList& valores, QString& sMotivo);

    // The value text GetImport takes for a value that an XML reader read
    // out of an export: the bare line feed for none (a null), else the text
    // escaped again as the export wrote it.
    static QString TextoImportable(const std::optional<QString>& valor);

private:
    // What the import into a table needs, learnt at its first row and kept
    // for the next ones.
    struct stTablaImportacion;
    stTablaImportacion& TablaImportacion(const QString& tabla);
    // The insertion of GetImport; an engine error is thrown.
    QString Insertar(const QString& codigo, const QString& tabla, const QStringList& valores);
    // Why the table refused the row, for the errors a row's values cause;
    // empty for any other.
    QString MotivoRechazo(const CDaoException& e, const QString& tabla, const QStringList& valores) const;

    std::map<QString, std::unique_ptr<stTablaImportacion>> m_tablasImportacion;
};
