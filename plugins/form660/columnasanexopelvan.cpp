/*
 * Moves database rows into the boxes of an annex page. LeerFilasDeclaracion opens the recordset
 * for one declaration and hands control to the caller's callback, which can then pass the current
 * row to EscribirColumna, one column at a time. EscribirColumna neither moves the recordset nor
 * checks for its end, so it needs a current row.
 */
#include "form660/columnasanexopelvan.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "document/tesaldoc.h"

#include <QStringList>

namespace Pelvan {

namespace {

const QString kCaracterPrivativo = QStringLiteral("P");
const QString kSi = QStringLiteral("S");
const QString kNo = QStringLiteral("N");
const QString kMarcaG = QStringLiteral("G");
const QString kSeparadorCuenta = QStringLiteral("   ");

} // namespace

void EscribirColumna(CTesalDoc& doc, const CDaoRecordset& rs, const char* sColumna, FormaCasilla forma,
                     const char* sMarca, int nCasilla, int nPagina)
{
    const QString sNombre = QString::fromLatin1(sColumna);
    // Handled before the single read below because sColumna is only a prefix here. Empty parts
    // keep their separators, so four empty columns give nine blanks.
    if (forma == FormaCasilla::Cuenta) {
        QStringList partes;
        for (int n = 1; n <= 4; ++n)
            partes << rs.GetFieldValue(sNombre + QString::number(n)).toString();
        doc.SetCasilla(nCasilla, nPagina, partes.join(kSeparadorCuenta));
        return;
    }
    const QVariant valor = rs.GetFieldValue(sNombre);
    switch (forma) {
    case FormaCasilla::Texto:
        doc.SetCasilla(nCasilla, nPagina, valor.toString());
        break;
    case FormaCasilla::ImporteNoCero:
        // A null or non-numeric value also converts to 0 and empties the box.
        if (valor.toDouble() == 0) {
            doc.SetCasilla(nCasilla, nPagina, QString());
            break;
        }
        [[fallthrough]];
    case FormaCasilla::Importe:
        doc.SetCasilla(nCasilla, nPagina, valor.toDouble(), 2);
        break;
    case FormaCasilla::Entero:
        doc.SetCasilla(nCasilla, nPagina, valor.toDouble(), 0);
        break;
    case FormaCasilla::Si:
    case FormaCasilla::No: {
        const bool bMarcado = valor.toString() == QLatin1String(sMarca);
        // Equality picks the letter for both forms: with No and a matching column, true == false
        // gives "N".
        doc.SetCasilla(nCasilla, nPagina, bMarcado == (forma == FormaCasilla::Si) ? kSi : kNo);
        break;
    }
    case FormaCasilla::MarcaP:
        doc.SetCasilla(nCasilla, nPagina, valor.toString() == kCaracterPrivativo ? kCaracterPrivativo : QString());
        break;
    case FormaCasilla::MarcaG:
        // A null or empty column also gets "G".
        doc.SetCasilla(nCasilla, nPagina, valor.toString() == kCaracterPrivativo ? QString() : kMarcaG);
        break;
    case FormaCasilla::Fecha: {
        const QDateTime fecha = valor.toDateTime();
        if (fecha.isValid())
            doc.SetCasilla(nCasilla, nPagina, fecha);
        else
            doc.SetCasilla(nCasilla, nPagina, QString());
        break;
    }
    case FormaCasilla::Cuenta:
        break;
    }
}

void LeerFilasDeclaracion(CDaoRecordset& rs, const QString& sCodigo, const std::function<void()>& rellenar,
                          bool bSiempre)
{
    ProtegerDao([&] {
        // Declared inside the guarded lambda, so its scope ends even when Open or rellenar throws.
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ?");
        rs.m_lstParametros = {sCodigo};
        rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
        rs.Open();
        // Runs once, not per row: rellenar advances the recordset itself and, with bSiempre, must
        // cope with no rows.
        if (bSiempre || !rs.IsEOF())
            rellenar();
    });
}

} // namespace Pelvan
