#pragma once

#include <QList>
#include <QString>

class CDaoRecordset;

// One element of each row of an XML text: its name and the bound column it
// holds (the same name when left out).
struct CElementoXml
{
    CElementoXml(const char* elemento, const char* columna = nullptr);

    QString m_strElemento;
    QString m_strColumna;
};

// The rows of one declaration as the XML text offered to the host:
//     "<TABLA> \r\n" then per row "<Row> \r\n", one
//     "<ELEMENTO> valor </ELEMENTO> \r\n" per element,
//     "</Row> \r\n", and "</TABLA> \r\n" at the end.
// The elements are `elementos` in their order, or every bound column in
// binding order when the list is empty.
// Texts are written through XMLEncode, numbers in "%d" / "%f" form,
// booleans as TRUE / FALSE, dates as dd/MM/yyyy HH:mm:ss; a null value as
// nothing between the two blanks.
// Opens `rs` (which must be closed) on the rows whose CDDECLAR is `codigo`
// and closes it again; after a database error, shown to the user, the text
// is empty.
QString FilasXml(CDaoRecordset& rs, const QString& tabla, const QString& codigo,
                 const QList<CElementoXml>& elementos = {});
