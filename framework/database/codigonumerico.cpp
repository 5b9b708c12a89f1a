/*
 * Reads the number at the start of a code and formats the number that follows the greatest one.
 */
#include "database/codigonumerico.h"

#include <limits>

qint64 NumeroDeCodigo(const QString& codigo)
{
    qsizetype i = 0;
    while (i < codigo.size() && codigo.at(i).isSpace())
        ++i;
    bool negativo = false;
    if (i < codigo.size() && (codigo.at(i) == u'+' || codigo.at(i) == u'-'))
        negativo = codigo.at(i++) == u'-';
    qint64 numero = 0;
    for (; i < codigo.size() && codigo.at(i) >= u'0' && codigo.at(i) <= u'9'; ++i) {
        // Stops while numero * 10 + 9 still fits in 64 bits.
        if (numero > (std::numeric_limits<qint64>::max() - 10) / 10)
            break;
        numero = numero * 10 + (codigo.at(i).unicode() - u'0');
    }
    return negativo ? -numero : numero;
}

QString CodigoTras(qint64 mayor)
{
    // 41 gives 000000042; nine is a minimum width, so larger numbers grow longer.
    return QStringLiteral("%1").arg(mayor + 1, 9, 10, QLatin1Char('0'));
}
