#pragma once

#include <QList>
#include <QString>

class CDaoDatabase;
class CTesalDoc;
class QIODevice;

// The batch ("remesa") of a stored declaration as an XML file:
//     <Remesa modelo="651A2" declaracion="6511234567890">
// then, for each record type of the model in the order of the record-layout
// table PATIPINFMOD, each record that the document's PrepararRegRemesa
// builds for it: an element named after the type's XMLTAG holding the
// record's fields in order, each field the element of its own XMLTAG with
// its value as text and, when the form gave it one, its description as the
// attribute "descripcion". A record ends where the record number or the page
// occurrence of the fields changes.
class CRemesaXml
{
public:
    static const QString kRaiz;

    struct stTipoRegistro
    {
        QString sRegistro;
        QString sXmlTag;
    };

    // The model's record types in their order; empty when it has none or
    // after a database error (shown).
    static QList<stTipoRegistro> TiposRegistro(CDaoDatabase* pDB, const QString& sModelo);
    // Whether the model has record types, so that a batch of it can be
    // written; false, with the user told, when it has none.
    static bool ComprobarTiposRegistro(CDaoDatabase* pDB, const QString& sModelo);

    // Writes the batch of the declaration `doc` holds, which must be as
    // stored; a file left half written is removed. False, with the user
    // told why, when nothing was written.
    static bool Exportar(CTesalDoc& doc, const QString& sRuta);
    static bool Exportar(CTesalDoc& doc, QIODevice& destino);
};
