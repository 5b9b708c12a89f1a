#pragma once

// What the timing programs share: a host that prints its messages, a clock
// in milliseconds, the median of a set of times, the heap in use, the
// deletions the event loop runs between commands, and the way a program
// stops on a failed step of its set-up.
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "foundation/tesalapp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>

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

// The heap in use, in bytes, as the allocator counts it.
inline double montonEnUso()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// What the event loop does between two commands of the user: what was
// posted meanwhile is delivered, and the windows closed or dropped go.
inline void entreOrdenes()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Ends the program with the step that failed, named after the program.
[[noreturn]] inline void fallar(const char* que)
{
    std::fprintf(stderr, "%s: %s failed\n", qPrintable(QCoreApplication::applicationName()), que);
    std::exit(1);
}

// A statement of the set-up; a failure ends the program with the engine's text.
inline void ejecutar(CDaoDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    try {
        db.Execute(sql, valores);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_ErrorInfo.m_strDescription));
        fallar("a statement");
    }
}

// A new user database at `ruta`, open in `db`; a failure ends the program
// with the engine's text.
inline void crearYAbrir(CDaoDatabase& db, const QString& ruta)
{
    try {
        CDaoDatabase::Crear(ruta);
        db.Open(ruta);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_ErrorInfo.m_strDescription));
        fallar("the database");
    }
}
