#include "document/enterodoc.h"

int EnteroInicial(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    const qsizetype inicio = i;
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        ++i;
    while (i < texto.size() && texto.at(i) >= u'0' && texto.at(i) <= u'9')
        ++i;
    return QStringView(texto).mid(inicio, i - inicio).toInt();
}
