#pragma once

#include "services/lectorfilasxml.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class CDaoDatabase;

// The pages and box values of a declaration file (tables FUESTRUDE and
// FUDETADE) checked against what the program's open makes of them, so that
// the open shows every row imported and an untouched save leaves each one
// as imported:
//   - page, occurrence and box numbers as the save writes them, three digits
//     or more with no zero before those, none larger than an int holds
//     (CTesalDoc::EsNumeroGuardado);
//   - a page type of the form on every page, and every page visible or
//     hidden as the save writes it (S or N);
//   - the pages numbered in sequence from 000, page 000 of the form's first
//     type;
//   - every box value on a page of the file that the model puts the box on
//     (PADEMOTIPA): a page of one of its types and of its occurrence;
//   - no page without box values of its own while box values of its type
//     name an occurrence that no page of the type holds: the page's own,
//     which the open would not give it. A page with none, as a new one, is
//     taken.
// So a file brings at most one box value per box and page of the model, and
// no more pages than it numbers. The tables may come in any order: what
// depends on both is checked once every row is in.
class CPaginasImportadas
{
public:
    using Posicion = CLectorFilasXml::stPosicion;

    // The model key of the file's declaration, and its form's page types,
    // the first that of its first page. Throws CDaoException, a column of
    // the pages or boxes that the database lacks among them.
    CPaginasImportadas(CDaoDatabase& db, const QString& sModelo, const QStringList& aTipos);

    // Whether a row of that table is checked here.
    static bool Comprueba(const QString& sTabla);
    // A row of that table, its values in the table's columns: why it is
    // refused ("la columna ..."), empty when it is taken.
    QString Fila(const QString& sTabla, const CLectorFilasXml::Valores& aValores, const Posicion& posicion);
    // Once every row is in: why the file is refused, naming a row; empty
    // when it is taken.
    QString Comprobar() const;
    // What a box of a page of that type takes of a value
    // (CTesalDoc::LimiteCasilla): when the value is more, the most it takes
    // as the words after "como mucho" say it; empty when it takes it.
    using ExcesoCasilla = std::function<QString(const QString& sTipoPag, int nCasilla, const QString& sValor)>;
    // Once Comprobar took the file: why it is refused, naming the first box
    // value that a page of the file it goes on could not show as it is (more
    // than the page's control for the box takes); empty when every one fits.
    QString ComprobarLimites(const ExcesoCasilla& exceso) const;
    // Once Comprobar took the file: against the pages, each by type and
    // occurrence in order, that the form's open makes of the declaration's
    // other rows, why the file is refused, naming the first page the open
    // would not keep as the file has it; empty when it keeps every one.
    QString ComprobarSegunDatos(const QList<std::pair<QString, int>>& aSegunDatos) const;

private:
    struct stPagina
    {
        int nTipo = 0;
        int nCasRec = 0;
        Posicion posicion;
    };
    struct stCasilla
    {
        int nCasilla = 0;
        int nCasRec = 0;
        QString sValor;
        Posicion posicion;
    };
    QString Pagina(const CLectorFilasXml::Valores& aValores, const Posicion& posicion);
    // The page types, as indexes into m_aTipos, a box goes on.
    QList<int> TiposDeCasilla(int nCasilla) const;
    // Why the file is refused when a page has none of the file's box values
    // while box values of its type name an occurrence that no page of that
    // type holds (its own, before the page's was changed); empty otherwise.
    QString PaginaSinSusCasillas() const;
    QString Casilla(const CLectorFilasXml::Valores& aValores, const Posicion& posicion);

    QString m_sModelo;
    QStringList m_aTipos;
    // The page types, as indexes into m_aTipos, each box lies on.
    QHash<int, QList<int>> m_tiposCasilla;
    // The page types the model lists no box for: every box goes on them.
    QList<int> m_tiposSinCasillas;
    // The columns of the two tables.
    int m_nNumPag = 0, m_nTipoPag = 0, m_nCasRecPag = 0, m_nVisible = 0, m_nCasilla = 0, m_nCasRecCasilla = 0,
        m_nValor = 0;
    QMap<int, stPagina> m_paginas;
    std::vector<stCasilla> m_casillas;
};
