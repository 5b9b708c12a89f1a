/*
 * Walks a page's declaration and appends one error for each decimal amount box whose stored text
 * does not fit the digits and decimals its edit allows.
 */
#include "view/pagina/cabidaimportes.h"

#include "foundation/constantes.h"
#include "view/controles/editnumber.h"

void ValidarCabidaImportes(CTesalDoc& doc, int nPagina, const QList<stControlPagina>& aControles,
                           FuncionDecimales digitos, FuncionDecimales decimales, const QString& sCodigo,
                           QList<CTesalDoc::stError>& aErrores)
{
    QString sTexto, sTipo;
    bool bTexto = false;
    for (const stControlPagina& c : aControles) {
        // Other kinds of control, and edits with no positive box number, are not checked.
        if (c.tipo != stControlPagina::EditDecimal || c.nCasilla <= 0)
            continue;
        const QString sValor = doc.GetCasilla(c.nCasilla, nPagina);
        const int nDigitos = digitos(c.nCasilla);
        const int nDecimales = decimales(c.nCasilla);
        if (CabeEnEditDecimal(sValor, nDigitos, nDecimales))
            continue;
        // The text is fetched at the first finding and reused for the rest; a lookup that returned
        // false is tried again at the next finding.
        if (!bTexto)
            bTexto = doc.ObtenerDetallesError(sCodigo, sTexto, sTipo);
        // Severe whatever the table says: the page cannot show what would
        // be filed.
        const QString sHallazgo =
            sTexto.arg(QString::number(c.nCasilla), sValor, QString::number(nDigitos), QString::number(nDecimales));
        aErrores.append(CTesalDoc::stError(c.nCasilla, nPagina, sCodigo, sHallazgo, CONST_TIPERR_1));
    }
}
