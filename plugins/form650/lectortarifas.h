#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

// The number at the start of a text, as atof reads it in the C locale:
// "12.5 %" gives 12.5, a text without one 0.
double NumeroInicial(const QString& sTexto);

// The three values a tariff row gives: band start, amount and percentage.
struct CFilaTarifa
{
    double dRangoIni = 0;
    double dImporte = 0;
    double dPorcentaje = 0;
};

// One read of the tariff table PATARIFA: the rows of a model, tariff code and
// kind in force on a date, both ends included, optionally narrowed by a
// condition on the table's own columns, taken in ascending NUMORDEN unless
// another order is given. Every value is bound; numbers are read as the
// leading number of their text in the C locale.
struct CConsultaTarifa
{
    // The tariff kinds (CDTIPTAF).
    static inline const QString kImporte = QStringLiteral("IMPORTE");
    static inline const QString kRango = QStringLiteral("RANGO");
    static inline const QString kEscala = QStringLiteral("ESCALA");
    static inline const QString kPorcentaje = QStringLiteral("PORCENTAJE");

    QString sModelo;
    QString sTarifa;
    QString sTipo;
    QString sFecha; // dd/mm/yyyy
    // Fixed column names and "?" only; `valores` fill the "?" in order.
    QString sCondicion = {};
    QVariantList valores = {};
    QString sOrden = QStringLiteral("NUMORDEN ASC");

    // The first row into `fila`. False when there is none or the query
    // failed (the error was shown), which `pEjecutada` tells apart.
    bool Primera(CFilaTarifa& fila, bool* pEjecutada = nullptr) const;
    // One column (a fixed name) of the first row as a number; none when
    // there is no row or the query failed (the error was shown).
    std::optional<double> Valor(const QString& sColumna) const;
    // The distinct percentages, each once in the order of its first row, as
    // the query writes them; false when the query failed.
    bool PorcentajesDistintos(QStringList& aPorcentajes) const;
};
