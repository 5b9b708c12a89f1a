#pragma once

#include <QString>
#include <QStringList>

class CTesalDoc;

// The values of an XML declaration put into a form's boxes through the
// document's two SetCasillaXSD operations. Every element that holds text and
// no element of its own goes by its name to the form's (element, page index
// 0, value) and, inside another element, to its (enclosing element, element,
// value) too: the means-of-transport groups of form 620 and the totals of
// form 660 are such enclosing elements, and a batch record of the program
// is one as well. The form takes the names it knows and ignores the others.
//
// The file is read twice: first whole, so that a file that is not
// well-formed XML, or says it is of another form, changes nothing; then into
// the boxes. Read through CLectorXmlSeguro, with its limits.
class CImportacionCasillasXml
{
public:
    // The number of values the form took (elements after which it had
    // written a box); -1, with the reason in `sError`, when the file was
    // refused. A file whose document element names a model (the attribute
    // "modelo" of a batch) must be of the document's form. A value that the
    // form writes longer than a box takes, or with more digits than its
    // number edit shows (CTesalDoc::LimiteCasilla: what the page's control
    // for it takes), is refused whole, no box keeping anything the form
    // wrote of it, and told in `aRechazados` with its element, its length in
    // characters, the box and its limit; the other values are taken. An
    // element given again (the same name in an element of the same name) is
    // handed to the form once, with its first value, and named in
    // `aRepetidos` ("Vehiculos/Marca"). A file of which the form takes
    // nothing leaves the declaration as it was, unchanged.
    static int Importar(CTesalDoc& doc, const QString& sRuta, QString& sError, QStringList& aRechazados,
                        QStringList& aRepetidos);
};
