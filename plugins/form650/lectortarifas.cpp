/*
 * Builds and runs the reads of PATARIFA and turns the text they give into numbers. The three query
 * methods share Desde, which writes the common FROM and WHERE and fills the bound values; the SQL
 * then goes to CTesalDoc::EjecutaSQL, and Primera and Valor pass the first row's text through
 * NumeroInicial.
 */
#include "form650/lectortarifas.h"

#include "document/tesaldoc.h"
#include "foundation/fechasmoneda.h"

#include <QRegularExpression>

namespace {

// The FROM and WHERE clauses of a read, with the values they bind.
QString Desde(const CConsultaTarifa& c, QVariantList& parametros)
{
    const QDateTime fecha = Str2Time(c.sFecha);
    // These follow the order of the question marks below; the date is bound twice, for the start
    // and for the end of validity.
    parametros = {c.sModelo, c.sTarifa, c.sTipo, fecha, fecha};
    QString sql = QStringLiteral(" FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? AND CDTIPTAF = ? "
                                 "AND FECDESDE <= ? AND FECHASTA >= ?");
    if (!c.sCondicion.isEmpty()) {
        // The parentheses keep an OR inside the condition from escaping the filters before it.
        sql += QStringLiteral(" AND (%1)").arg(c.sCondicion);
        parametros << c.valores;
    }
    return sql;
}

} // namespace

double NumeroInicial(const QString& sTexto)
{
    // Leading blanks, a sign and an exponent are accepted: " -.5e1 x" gives -5.
    static const QRegularExpression numero(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch m = numero.match(sTexto);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

bool CConsultaTarifa::Primera(CFilaTarifa& fila, bool* pEjecutada) const
{
    QVariantList parametros;
    const QString sql = QStringLiteral("SELECT RANGOINI, VIMPORTE, PORCENTJ") + Desde(*this, parametros)
                        + QStringLiteral(" ORDER BY %1 LIMIT 1").arg(sOrden);
    QStringList rangos, importes, porcentajes;
    const bool bEjecutada = CTesalDoc::EjecutaSQL(sql, parametros, rangos, importes, porcentajes);
    if (pEjecutada)
        *pEjecutada = bEjecutada;
    if (!bEjecutada || rangos.isEmpty())
        return false;
    fila = {NumeroInicial(rangos.first()), NumeroInicial(importes.first()), NumeroInicial(porcentajes.first())};
    return true;
}

std::optional<double> CConsultaTarifa::Valor(const QString& sColumna) const
{
    QVariantList parametros;
    const QString sql = QStringLiteral("SELECT %1").arg(sColumna) + Desde(*this, parametros)
                        + QStringLiteral(" ORDER BY %1 LIMIT 1").arg(sOrden);
    QStringList valores;
    if (!CTesalDoc::EjecutaSQL(sql, parametros, valores) || valores.isEmpty())
        return std::nullopt;
    return NumeroInicial(valores.first());
}

bool CConsultaTarifa::PorcentajesDistintos(QStringList& aPorcentajes) const
{
    QVariantList parametros;
    // Grouping gives a percentage found at NUMORDEN 1 and 5 a single entry, placed by the 1;
    // sOrden plays no part here.
    const QString sql = QStringLiteral("SELECT PORCENTJ") + Desde(*this, parametros)
                        + QStringLiteral(" GROUP BY PORCENTJ ORDER BY MIN(NUMORDEN) ASC");
    return CTesalDoc::EjecutaSQL(sql, parametros, aPorcentajes);
}
