#pragma once

#include <QString>

class CDaoRecordset;

// The rows of one declaration as the XML text offered to the host:
//     "<TABLA> \r\n" then per row "<Row> \r\n", one
//     "<COLUMNA> valor </COLUMNA> \r\n" per bound column in binding order,
//     "</Row> \r\n", and "</TABLA> \r\n" at the end.
// Texts are written through XMLEncode, numbers in "%d" / "%f" form,
// booleans as TRUE / FALSE, dates as dd/MM/yyyy HH:mm:ss; a null value as
// nothing between the two blanks.
// Opens `rs` (which must be closed) on the rows whose CDDECLAR is `codigo`
// and closes it again; after a database error, shown to the user, the text
// is empty.
QString FilasXml(CDaoRecordset& rs, const QString& tabla, const QString& codigo);
