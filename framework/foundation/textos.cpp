/*
 * Keeps the texts of all the libraries in one table, filled by CRegistroTextos objects and read by
 * CargarTexto.
 */
#include "foundation/textos.h"

#include <QHash>

namespace {
QHash<int, QString>& tabla()
{
    // Built on first use, so that static registrations in other files find it ready whatever their
    // order of initialization.
    static QHash<int, QString> textos;
    return textos;
}
}

CRegistroTextos::CRegistroTextos(std::initializer_list<Entrada> textos)
{
    for (const auto& [id, texto] : textos) {
        const QString nuevo = QString::fromUtf8(texto);
        const auto actual = tabla().constFind(id);
        // Two texts under one number would show the wrong message somewhere.
        if (actual != tabla().constEnd() && *actual != nuevo)
            qFatal("Texto %d registrado dos veces con textos distintos", id);
        tabla().insert(id, nuevo);
    }
}

QString CargarTexto(int id)
{
    return tabla().value(id);
}
