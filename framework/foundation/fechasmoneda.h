#pragma once

#include <QDateTime>
#include <QString>

// Amounts and dates as the text the declarations store, show and print.
// Money text is Spanish style ("1.234.567,89"), date text dd/mm/yyyy.
// None of these functions reports errors other than through its result.

// The zero date of a date column: 30/12/1899 00:00:00. It is a valid date,
// unlike the null QDateTime.
QDateTime FechaCero();

// The amount in fixed-point notation with exactly `decimales` decimals, a
// decimal comma and, when `miles` is true, a full stop between groups of
// three integer digits. With `truncar` the amount is taken down to that
// many decimals (towards minus infinity: -1.239 gives "-1,24"), reading the
// amount as the shortest decimal that stands for the same double (1.15 stays
// "1,15"); otherwise it is rounded.
QString Double2Currency(double importe, int decimales, bool miles, bool truncar);

// The amount of a money text: full stops are dropped, the comma is the
// decimal point, and the longest leading number is read (0 when none).
double Currency2Double(const QString& texto);

// The text without any occurrence of the separator.
QString EliminarSeparador(const QString& texto, const QString& separador);

// The date of a stored date text dd/mm/yyyy (separator CONST_SEP_FECHA) at
// 00:00:00; the invalid (null) date for any other text or an impossible date.
QDateTime Str2Time(const QString& texto);
// The same for a date as shown in views (separator CONST_SEP_FECHA_VISTA).
QDateTime StrView2Time(const QString& texto);

// dd/mm/yyyy with the stored-date separator; the empty text for an invalid
// date.
QString Time2Str(const QDateTime& fecha);
// dd/mm/yyyy with the view-date separator.
QString Time2StrView(const QDateTime& fecha);

// The same date at 00:00:00.
QDateTime GetDate(const QDateTime& fecha);

// "01" to "12" for a Spanish month name in any case ("septiembre" gives
// "09"); "00" for anything else.
QString MesNumero(const QString& nombre);
// The upper-case Spanish month name of "01" to "12"; the empty text for
// anything else ("1" included).
QString MesCadena(const QString& numero);

// Age in whole years on the reference date; negative when the reference
// comes before the birth.
int Edad(const QDateTime& nacimiento, const QDateTime& referencia);

// Day, month and year of a stored date text as "dd", "mm" and "yyyy"; three
// empty parts when the text is empty or no date, so that a check of the
// parts reports the date incomplete.
struct CPartesFecha
{
    explicit CPartesFecha(const QString& sFecha);
    // The date at 00:00:00; invalid for empty parts.
    QDateTime Fecha() const;

    QString sDia, sMes, sAnio;
};
