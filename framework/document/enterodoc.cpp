/*
 * Scans past blanks, one sign and ASCII digits, then converts only that span, so trailing text
 * cannot make it fail.
 */
#include "document/enterodoc.h"

std::optional<int> EnteroInicialSiCabe(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    const qsizetype inicio = i;
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        ++i;
    const qsizetype cifras = i;
    while (i < texto.size() && texto.at(i) >= u'0' && texto.at(i) <= u'9')
        ++i;
    // A lone "-" ends here too, with i and cifras both 1.
    if (i == cifras)
        return 0;
    bool bCabe = false;
    const int numero = QStringView(texto).mid(inicio, i - inicio).toInt(&bCabe);
    // "2147483648" overflows int and gives nullopt.
    return bCabe ? std::optional(numero) : std::nullopt;
}

int EnteroInicial(const QString& texto)
{
    return EnteroInicialSiCabe(texto).value_or(0);
}
