#pragma once

// What the timing programs share: a host that prints its messages, a clock
// in milliseconds and the median of a set of times.
#include "foundation/tesalapp.h"

#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <functional>

class CAppBanco : public CTesalApp
{
public:
    int MostrarMensaje(const QString& texto, unsigned) override
    {
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(texto));
        return IDOK;
    }
    void ProcessWndProcException(CDaoException*) override {}
};

inline double milisegundos(const std::function<void()>& operacion)
{
    QElapsedTimer reloj;
    reloj.start();
    operacion();
    return reloj.nsecsElapsed() / 1e6;
}

inline double mediana(QList<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores.at(valores.size() / 2);
}
