#pragma once

#include <QList>
#include <QString>
#include <functional>

class CDaoRecordset;
class CTesalDoc;

// How the annex rebuilds write a column of an asset table into a box.
namespace Pelvan {

enum class FormaCasilla {
    Texto,         // the stored text as it stands
    Importe,       // money text with 2 decimals, 0 included
    ImporteNoCero, // the same, the box left empty on 0
    Entero,        // money text without decimals
    Si,            // "S" when the column holds the marked value, else "N"
    No,            // "N" when the column holds the marked value, else "S"
    MarcaP,        // "P" when the column is "P", else empty
    MarcaG,        // "G" when the column is not "P", else empty
    Fecha,         // the day/month/year of a valid date, else empty
    Cuenta,        // the columns named sColumna followed by 1 to 4, joined by three blanks
};

// A column and the first box it goes to; sMarca is the value that Si and No
// test.
struct stColumnaAnexo
{
    const char* sColumna;
    FormaCasilla forma;
    int nCasilla;
    const char* sMarca = nullptr;
};

// Writes the column of the recordset's current row into box nCasilla of the
// page.
void EscribirColumna(CTesalDoc& doc, const CDaoRecordset& rs, const char* sColumna, FormaCasilla forma,
                     const char* sMarca, int nCasilla, int nPagina);

// A section of an annex whose sections share its pages: its row slots per
// page and its columns.
struct stSeccionAnexo
{
    int nFilas;
    QList<stColumnaAnexo> columnas;
};

// Opens the recordset on the declaration's rows in NUMORDEN order and calls
// `rellenar` when there is one, or with bSiempre also when there is none; a
// database error is shown. The recordset is closed afterwards.
void LeerFilasDeclaracion(CDaoRecordset& rs, const QString& sCodigo, const std::function<void()>& rellenar,
                          bool bSiempre = false);

} // namespace Pelvan
