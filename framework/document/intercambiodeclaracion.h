#pragma once

#include "document/paginasimportadas.h"
#include "document/tesaldoc.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class CDaoDatabase;
class QIODevice;

// A stored declaration taken out of the database into one file and put back
// in, on this database or another one, as a new draft.
//
// The file is UTF-8 XML: the element
//     <Declaracion modelo="651A2" codigo="651...T">
// holding, in the order of CTesalDoc::TablasCodDecl(), every one of those
// tables' rows of the declaration as CExportImportTableToXML::GetExport
// writes them.
//
// Both operations tell the user what went wrong (database errors through
// CExcepcionDao) and give their neutral result.
class CIntercambioDeclaracion
{
public:
    static const QString kRaiz;
    // What a form's open makes of the declaration stored under a code
    // (CTesalDoc::AperturaSegunDatos).
    using AperturaSegunDatos = std::function<std::optional<CTesalDoc::stAperturaSegunDatos>(const QString& sCodigo)>;
    // What a box of a page of the form takes of a value
    // (CTesalDoc::LimiteCasilla).
    using ExcesoCasilla = CPaginasImportadas::ExcesoCasilla;
    // A form whose files the import takes.
    struct stFormulario
    {
        stFormulario(const QStringList& tipos = {}, AperturaSegunDatos apertura = {}, ExcesoCasilla exceso = {})
            : aTipos(tipos)
            , aperturaSegunDatos(std::move(apertura))
            , excesoCasilla(std::move(exceso))
        {
        }
        // The page types of the form (CTesalDoc::TiposPagina), the first
        // that of a declaration's first page.
        QStringList aTipos;
        // What CTesalDoc::AperturaSegunDatos of a new document of the form
        // gives; none where the form keeps the pages and rows stored.
        AperturaSegunDatos aperturaSegunDatos;
        // What CTesalDoc::LimiteCasilla of a document of the form says of a
        // box value; none where no page limits one.
        ExcesoCasilla excesoCasilla;
    };
    // Each by its model key.
    using Formularios = QMap<QString, stFormulario>;

    explicit CIntercambioDeclaracion(CDaoDatabase* pDB);

    // Writes the declaration of that code, which must be stored, into the
    // file; a file left half written is removed. False when nothing was
    // written.
    bool Exportar(const QString& sCodigo, const QString& sRuta);
    bool Exportar(const QString& sCodigo, QIODevice& destino);

    // Stores the file's declaration under a new temporary code, as a draft,
    // in one transaction: a file refused at any point leaves the database as
    // it was. Only files of the forms `formularios` are taken, holding one
    // declaration with its pages and every box value of the root's model,
    // as the program's open reads them and an untouched save leaves them
    // (CPaginasImportadas): a row that breaks that is refused, naming its
    // table, its number and its line. No table has a bound of rows besides
    // what the program itself numbers: the pages in sequence from 000, one
    // box value per box and page the model puts it on, as many participants
    // and establishments as their codes number, and one row of each table a
    // form keeps one row of per declaration (FUCARSUC, FUDERREAL, FUTIPREN).
    // A box value more than the page it goes on takes, as a value typed or
    // imported into the box would be (CTesalDoc::LimiteCasilla), is refused.
    // Where a form's open makes the pages of the declaration's other rows, a
    // row it would delete and a page it would not make as the file has it
    // are refused. The new code, with its
    // model key in `sModelo`; empty when nothing was stored. Every value
    // goes back whole into its own column: only the declaration code of
    // every row and the own keys of participants and establishments change,
    // whatever other values hold the old code. `sFichero` names the file in
    // the message of a refusal.
    QString Importar(const QString& sRuta, const Formularios& formularios, QString& sModelo);
    QString Importar(QIODevice& origen, const Formularios& formularios, QString& sModelo,
                     const QString& sFichero = QString());

private:
    CDaoDatabase* m_pDB;
};
