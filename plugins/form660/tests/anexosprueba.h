#pragma once

#include "pelvanprueba.h"

#include <QMap>
#include <QVariant>

// An ordinary declaration whose asset tables the tests fill row by row.
class CAnexosPelvanTest : public CPelvanTest
{
protected:
    CAnexosPelvanTest() { EXPECT_TRUE(doc.NuevosDatos(QString(), QString(), QString(), QString())); }

    // A row of the table for this declaration with the columns given; the
    // order follows nOrden.
    void Fila(const char* sTabla, int nOrden, const QMap<QString, QVariant>& columnas)
    {
        FilaDeclaracion(bd, doc.GetCodDeclar(), sTabla, nOrden, columnas);
    }

    // Indexes of the pages of that type, in page order.
    QList<int> Paginas(const QString& sTipo) const
    {
        QList<int> paginas;
        for (int n = 0; n < doc.GetNumPaginas(); ++n)
            if (doc.GetPagina(n).sTipoPag == sTipo)
                paginas << n;
        return paginas;
    }
    // The box on the k-th page of the type (from 0).
    QString Casilla(int nCasilla, const QString& sTipo, int k = 0) const
    {
        const QList<int> paginas = Paginas(sTipo);
        return k < paginas.size() ? doc.GetCasilla(nCasilla, paginas[k]) : QStringLiteral("<sin página>");
    }
    // The boxes nDesde to nHasta of the k-th page of the type that hold a
    // value.
    QStringList Llenas(int nDesde, int nHasta, const QString& sTipo, int k = 0) const
    {
        QStringList llenas;
        for (int n = nDesde; n <= nHasta; ++n)
            if (!Casilla(n, sTipo, k).isEmpty())
                llenas << QString::number(n);
        return llenas;
    }
    // The occurrence numbers of the pages of the type.
    QList<int> Recurrencias(const QString& sTipo) const
    {
        QList<int> recurrencias;
        for (int n : Paginas(sTipo))
            recurrencias << doc.GetPagina(n).nCasRec;
        return recurrencias;
    }

    CPelvan doc;
};
