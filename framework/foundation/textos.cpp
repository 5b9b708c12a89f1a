#include "foundation/textos.h"

#include <QHash>

namespace {
QHash<int, QString>& tabla()
{
    static QHash<int, QString> textos;
    return textos;
}
}

CRegistroTextos::CRegistroTextos(std::initializer_list<Entrada> textos)
{
    for (const auto& [id, texto] : textos)
        tabla().insert(id, QString::fromUtf8(texto));
}

QString CargarTexto(int id)
{
    return tabla().value(id);
}
