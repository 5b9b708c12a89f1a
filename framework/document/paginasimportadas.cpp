/*
 * Checks the page and box rows of a declaration file in two stages. The constructor reads from the
 * database the column positions and the page types each box lies on. Fila then judges each row
 * alone and keeps those it takes in m_paginas or m_casillas, and once the last is in, Comprobar
 * checks the kept rows against each other. ComprobarLimites and ComprobarSegunDatos go over the
 * same rows and rely on what Comprobar established. A refusal is returned as Spanish text, with
 * empty text meaning taken.
 */
#include "document/paginasimportadas.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"

#include <QSet>
#include <QSqlQuery>

namespace {

// These names serve the column lookups, the messages and the matching of rows to tables. That
// match is a QString comparison, so a table name in another letter case is not recognised.
const QString kTablaPaginas = QStringLiteral("FUESTRUDE");
const QString kTablaCasillas = QStringLiteral("FUDETADE");
const QString kColumnaCasRec = QStringLiteral("CDCASREC");

// Where a column stands in the rows of its table, as the database has it; a
// column it lacks stops the import.
int PosicionColumna(const QStringList& aColumnas, const QString& sTabla, const QString& sColumna)
{
    const int nColumna = CDaoDatabase::IndiceColumna(aColumnas, sColumna);
    if (nColumna < 0)
        throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO,
                            QStringLiteral("No se encuentra el campo '%1' de la tabla %2.").arg(sColumna, sTabla));
    // The position later indexes the values of a row, so those must come in the same column order
    // as ColumnasTabla gives.
    return nColumna;
}

// "1, 2 y A".
QString Enumeracion(const QStringList& aTextos)
{
    // value(0) yields empty text for an empty list, where first() and last() would need an
    // element. With two texts the join has a single one, giving "A y B" with no comma.
    return aTextos.size() < 2 ? aTextos.value(0)
                              : aTextos.first(aTextos.size() - 1).join(QLatin1String(", ")) + QStringLiteral(" y ")
                                    + aTextos.last();
}

// The page number as the save writes it: 000, 001, 1000.
QString NumeroPagina(int nPagina)
{
    // The width is a minimum, so 7 gives 007 and 1000 keeps its four digits. The messages also
    // write boxes and occurrences with it.
    return QString::asprintf("%03d", nPagina);
}

// A number the open reads as the save wrote it, or why the column is
// refused; `sQue` says what the number is.
std::optional<int> NumeroGuardado(const std::optional<QString>& valor, const QString& sColumna, const char* szQue,
                                  QString& sRechazo)
{
    // A null column is tested, and quoted in the refusal, as empty text.
    const QString sValor = valor.value_or(QString());
    // The conversion runs only on text that passed the test, so it never has to report a failure
    // itself.
    if (CTesalDoc::EsNumeroGuardado(sValor))
        return CTesalDoc::NumeroGuardado(sValor);
    // szQue is a plain char literal with accented letters, hence the decoding from UTF-8.
    sRechazo = QStringLiteral("la columna %1 trae «%2», que no es %3 como los que guarda el programa: tres cifras o "
                              "más, sin ceros delante pasadas las tres (000, 001, 1000), hasta %4")
                   .arg(sColumna, sValor, QString::fromUtf8(szQue))
                   .arg(CTesalDoc::kMayorNumeroGuardado);
    return std::nullopt;
}

// The number of a page or a box and its occurrence, or why the row is
// refused.
std::optional<std::pair<int, int>> NumeroYOcurrencia(const CLectorFilasXml::Valores& aValores, int nNumero,
                                                     const QString& sColumna, const char* szQue, int nCasRec,
                                                     QString& sRechazo)
{
    const std::optional<int> n = NumeroGuardado(aValores.at(nNumero), sColumna, szQue, sRechazo);
    // The occurrence is read only when the first number was good, so sRechazo keeps the reason for
    // the first column that failed.
    const std::optional<int> nOcurrencia =
        n ? NumeroGuardado(aValores.at(nCasRec), kColumnaCasRec, "un número de ocurrencia", sRechazo) : std::nullopt;
    // An occurrence exists only if the number before it did, so this one test covers both and
    // makes the two dereferences below valid.
    if (!nOcurrencia)
        return std::nullopt;
    return std::pair{*n, *nOcurrencia};
}

} // namespace

CPaginasImportadas::CPaginasImportadas(CDaoDatabase& db, const QString& sModelo, const QStringList& aTipos)
    : m_sModelo(sModelo)
    , m_aTipos(aTipos)
{
    // Columns are found by name once, here, and rows are then read by position. A missing column
    // throws before any row is looked at.
    const QStringList paginas = db.ColumnasTabla(kTablaPaginas);
    m_nNumPag = PosicionColumna(paginas, kTablaPaginas, QStringLiteral("CDNUMPAG"));
    m_nTipoPag = PosicionColumna(paginas, kTablaPaginas, QStringLiteral("DETIPOPAG"));
    m_nCasRecPag = PosicionColumna(paginas, kTablaPaginas, kColumnaCasRec);
    m_nVisible = PosicionColumna(paginas, kTablaPaginas, QStringLiteral("DEVISIBLE"));
    const QStringList casillas = db.ColumnasTabla(kTablaCasillas);
    m_nCasilla = PosicionColumna(casillas, kTablaCasillas, QStringLiteral("CDCASILLA"));
    m_nCasRecCasilla = PosicionColumna(casillas, kTablaCasillas, kColumnaCasRec);
    m_nValor = PosicionColumna(casillas, kTablaCasillas, QStringLiteral("DEVALOR"));

    // The open places a box by its number as the save writes it.
    QSqlQuery q = db.Consultar(QStringLiteral("SELECT CDCASILLA, DETIPOPAG FROM PADEMOTIPA WHERE CDMODELO = ?"), {sModelo});
    while (db.Siguiente(q)) {
        const QString sCasilla = q.value(0).toString();
        // indexOf gives -1 for a type outside the form, and the test below drops that row. With
        // types A and B, a row of box 012 on B appends 1 to the list of box 12. A box whose rows
        // are all dropped has no entry, and Comprobar reports it as lying on no page.
        const int nTipo = int(m_aTipos.indexOf(q.value(1).toString()));
        if (CTesalDoc::EsNumeroGuardado(sCasilla) && nTipo >= 0)
            m_tiposCasilla[CTesalDoc::NumeroGuardado(sCasilla)] << nTipo;
    }
    // A page of a type the model lists no box for takes its boxes from the
    // other pages of its occurrence (a bank's copy).
    QSet<int> conCasillas;
    // as_const keeps the loop on the const iterators, so the shared hash is not detached.
    for (const QList<int>& aTiposCasilla : std::as_const(m_tiposCasilla))
        for (const int nTipo : aTiposCasilla)
            conCasillas.insert(nTipo);
    for (int nTipo = 0; nTipo < m_aTipos.size(); ++nTipo)
        if (!conCasillas.contains(nTipo))
            m_tiposSinCasillas << nTipo;
}

bool CPaginasImportadas::Comprueba(const QString& sTabla)
{
    return sTabla == kTablaPaginas || sTabla == kTablaCasillas;
}

QString CPaginasImportadas::Fila(const QString& sTabla, const CLectorFilasXml::Valores& aValores,
                                 const Posicion& posicion)
{
    // Any table other than the pages one is read as boxes, so a row must pass Comprueba before it
    // comes here.
    return sTabla == kTablaPaginas ? Pagina(aValores, posicion) : Casilla(aValores, posicion);
}

QString CPaginasImportadas::Pagina(const CLectorFilasXml::Valores& aValores, const Posicion& posicion)
{
    const QString sTipo = aValores.at(m_nTipoPag).value_or(QString());
    // Types are kept as positions in m_aTipos from here on; 0 is the type page 000 must have.
    const int nTipo = int(m_aTipos.indexOf(sTipo));
    if (nTipo < 0)
        return QStringLiteral("la columna DETIPOPAG trae «%1», que no es un tipo de página del modelo %2, cuyas "
                              "páginas son de los tipos %3")
            .arg(sTipo, m_sModelo, Enumeracion(m_aTipos));
    // The open shows a page unless it says N; the save writes S or N.
    if (const std::optional<QString>& visible = aValores.at(m_nVisible); visible != CONST_SI && visible != CONST_NO)
        return QStringLiteral("la columna DEVISIBLE trae «%1», y una página es visible (%2) u oculta (%3)")
            .arg(visible.value_or(QString()), CONST_SI, CONST_NO);
    QString sRechazo;
    // The row is kept only when both numbers are good, and sRechazo is then still empty. The map
    // orders pages by number whatever order the rows came in, which the checks in Comprobar need;
    // a number inserted again replaces the earlier entry.
    if (const auto numeros = NumeroYOcurrencia(aValores, m_nNumPag, QStringLiteral("CDNUMPAG"), "un número de página",
                                               m_nCasRecPag, sRechazo))
        m_paginas.insert(numeros->first, {nTipo, numeros->second, posicion});
    return sRechazo;
}

QString CPaginasImportadas::Casilla(const CLectorFilasXml::Valores& aValores, const Posicion& posicion)
{
    QString sRechazo;
    // Whether the box has a page cannot be told yet, since the pages table may come later. A null
    // value is kept as empty text, and rows stay in arrival order, so later refusals name the
    // first offending one.
    if (const auto numeros = NumeroYOcurrencia(aValores, m_nCasilla, QStringLiteral("CDCASILLA"), "un número de casilla",
                                               m_nCasRecCasilla, sRechazo))
        m_casillas.push_back({numeros->first, numeros->second, aValores.at(m_nValor).value_or(QString()), posicion});
    return sRechazo;
}

QString CPaginasImportadas::Comprobar() const
{
    // This goes first because m_paginas.first() below needs at least one page.
    if (m_paginas.isEmpty())
        return QStringLiteral("El fichero no trae ninguna página de la declaración (filas de la tabla %1).")
            .arg(kTablaPaginas);
    int nEsperada = 0;
    // Keys come in ascending order, so the first one that differs from the count shows a gap. With
    // pages 000, 001 and 003, the third step expects 2, finds 3 and reports 002 as missing.
    for (auto pagina = m_paginas.cbegin(); pagina != m_paginas.cend(); ++pagina, ++nEsperada)
        if (pagina.key() != nEsperada)
            return QStringLiteral("%1 es la página %2, y el fichero no trae la página %3: las páginas de una "
                                  "declaración van seguidas desde la 000.")
                .arg(CLectorFilasXml::DescribirFila(kTablaPaginas, pagina->posicion), NumeroPagina(pagina.key()),
                     NumeroPagina(nEsperada));
    // The sequence check has just proved that the first key is 0.
    if (const stPagina& primera = m_paginas.first(); primera.nTipo != 0)
        return QStringLiteral("%1 es la página 000, de tipo %2, y la primera página de una declaración del modelo %3 "
                              "es de tipo %4.")
            .arg(CLectorFilasXml::DescribirFila(kTablaPaginas, primera.posicion), m_aTipos.at(primera.nTipo),
                 m_sModelo, m_aTipos.first());

    // Two pages of one type and occurrence would hold the same box values.
    QHash<std::pair<int, int>, int> ocurrencias;
    for (auto pagina = m_paginas.cbegin(); pagina != m_paginas.cend(); ++pagina) {
        const std::pair<int, int> ocurrencia{pagina->nTipo, pagina->nCasRec};
        // Pages are walked upwards, so the one already in the hash has the lower number. If 001
        // and 004 share type and occurrence, the refusal names row 004 and cites 001.
        if (const auto otra = ocurrencias.constFind(ocurrencia); otra != ocurrencias.cend())
            return QStringLiteral("%1 es la página %2, de tipo %3 y ocurrencia %4, como la página %5: cada página de "
                                  "un tipo tiene su propia ocurrencia.")
                .arg(CLectorFilasXml::DescribirFila(kTablaPaginas, pagina->posicion), NumeroPagina(pagina.key()),
                     m_aTipos.at(pagina->nTipo), NumeroPagina(pagina->nCasRec), NumeroPagina(*otra));
        ocurrencias.insert(ocurrencia, pagina.key());
    }
    for (const stCasilla& casilla : m_casillas) {
        // Only the types the model lists for the box count here. A page of a type in
        // m_tiposSinCasillas is not enough to hold a box.
        const QList<int> aTipos = m_tiposCasilla.value(casilla.nCasilla);
        bool bEnPagina = false;
        // One page is enough: box 12 on types 1 and 2 with occurrence 3 passes if the file has a
        // page of type 2 and occurrence 3, even with none of type 1.
        for (const int nTipo : aTipos)
            bEnPagina = bEnPagina || ocurrencias.contains({nTipo, casilla.nCasRec});
        if (bEnPagina)
            continue;
        const QString sFila = CLectorFilasXml::DescribirFila(kTablaCasillas, casilla.posicion);
        const QString sCasilla = NumeroPagina(casilla.nCasilla);
        // With no types the box is unknown to the form; otherwise the types are known and the page
        // of that occurrence is what is lacking, so the message names them.
        if (aTipos.isEmpty())
            return QStringLiteral("%1 es la casilla %2, que el modelo %3 no pone en ninguna página: la declaración "
                                  "no la guardaría.")
                .arg(sFila, sCasilla, m_sModelo);
        QStringList aNombres;
        for (const int nTipo : aTipos)
            aNombres << m_aTipos.at(nTipo);
        return QStringLiteral("%1 es la casilla %2 de la ocurrencia %3, y el fichero no trae la página en que va "
                              "(una página de tipo %4 de esa ocurrencia en la tabla %5): la declaración no la "
                              "guardaría.")
            .arg(sFila, sCasilla, NumeroPagina(casilla.nCasRec), Enumeracion(aNombres), kTablaPaginas);
    }
    // This runs last, when every box value is known to have at least one page, and looks at the
    // other types the same box goes on.
    return PaginaSinSusCasillas();
}

QList<int> CPaginasImportadas::TiposDeCasilla(int nCasilla) const
{
    // The two lists share no type, as m_tiposSinCasillas holds just those that appear under no
    // box.
    return m_tiposCasilla.value(nCasilla) + m_tiposSinCasillas;
}

QString CPaginasImportadas::PaginaSinSusCasillas() const
{
    // The pages that some box value of the file goes on.
    QSet<std::pair<int, int>> conCasillas;
    // A pair is noted for each type the box could go on, whether or not the file has such a page;
    // the walk below looks up the real pages in it.
    for (const stCasilla& casilla : m_casillas)
        for (const int nTipo : TiposDeCasilla(casilla.nCasilla))
            conCasillas.insert({nTipo, casilla.nCasRec});
    // By type, its first page that none goes on: a new page, or one whose
    // occurrence is not that of its boxes.
    QHash<int, int> sinCasillas;
    QHash<int, QSet<int>> ocurrencias;
    for (auto pagina = m_paginas.cbegin(); pagina != m_paginas.cend(); ++pagina) {
        ocurrencias[pagina->nTipo].insert(pagina->nCasRec);
        // Pages come in ascending order and a type already present is left alone, so each type
        // keeps its lowest-numbered page without boxes.
        if (!conCasillas.contains({pagina->nTipo, pagina->nCasRec}) && !sinCasillas.contains(pagina->nTipo))
            sinCasillas.insert(pagina->nTipo, pagina.key());
    }
    if (sinCasillas.isEmpty())
        return QString();
    // A box of several types of page names the occurrence of each: one that
    // a page of another type gave it stands only while each page of this
    // type has box values of its own.
    for (const stCasilla& casilla : m_casillas) {
        for (const int nTipo : TiposDeCasilla(casilla.nCasilla)) {
            const auto vacia = sinCasillas.constFind(nTipo);
            // A type whose pages all have boxes, or that has no page, is passed over. Say box 5
            // goes on types 0 and 1 and has occurrence 1, page 000 is type 0 occurrence 1, and
            // page 001 is type 1 occurrence 2. Comprobar accepts the box through page 000, but
            // page 001 has no boxes and no page of type 1 has occurrence 1, so the file is refused
            // here.
            if (vacia == sinCasillas.cend() || ocurrencias.value(nTipo).contains(casilla.nCasRec))
                continue;
            // The key came from m_paginas, so it is present. On a const map the operator returns a
            // copy, which the reference keeps alive.
            const stPagina& pagina = m_paginas[*vacia];
            return QStringLiteral("%1 es la casilla %2 de la ocurrencia %3, que va en una página de tipo %4 de esa "
                                  "ocurrencia, y el fichero no trae ninguna: su página %5, de tipo %4, es de la "
                                  "ocurrencia %6, y no va en ella ninguna casilla del fichero.")
                .arg(CLectorFilasXml::DescribirFila(kTablaCasillas, casilla.posicion), NumeroPagina(casilla.nCasilla),
                     NumeroPagina(casilla.nCasRec), m_aTipos.at(nTipo), NumeroPagina(*vacia),
                     NumeroPagina(pagina.nCasRec));
        }
    }
    return QString();
}

QString CPaginasImportadas::ComprobarLimites(const ExcesoCasilla& exceso) const
{
    QSet<std::pair<int, int>> ocurrencias;
    for (const stPagina& pagina : m_paginas)
        ocurrencias.insert({pagina.nTipo, pagina.nCasRec});
    for (const stCasilla& casilla : m_casillas) {
        // The value is measured once for each type of page it goes on, as the limit is asked for
        // by type and box: fitting on one page does not settle it for another. Types without a
        // page of this occurrence in the file are skipped.
        for (const int nTipo : m_tiposCasilla.value(casilla.nCasilla)) {
            if (!ocurrencias.contains({nTipo, casilla.nCasRec}))
                continue;
            const QString sLimite = exceso(m_aTipos.at(nTipo), casilla.nCasilla, casilla.sValor);
            if (sLimite.isEmpty())
                continue;
            return QStringLiteral("%1 es la casilla %2 de la ocurrencia %3, con «%4», y en una página de tipo %5 "
                                  "la casilla guarda como mucho %6: la página no podría mostrarlo.")
                .arg(CLectorFilasXml::DescribirFila(kTablaCasillas, casilla.posicion), NumeroPagina(casilla.nCasilla),
                     NumeroPagina(casilla.nCasRec), casilla.sValor, m_aTipos.at(nTipo), sLimite);
        }
    }
    return QString();
}

QString CPaginasImportadas::ComprobarSegunDatos(const QList<std::pair<QString, int>>& aSegunDatos) const
{
    qsizetype n = 0;
    // Comprobar proved the pages run from 000 without gaps, so n equals the page number and the
    // two lists can be compared place by place. Pages that aSegunDatos has beyond those of the
    // file are not a reason to refuse.
    for (auto pagina = m_paginas.cbegin(); pagina != m_paginas.cend(); ++pagina, ++n) {
        const std::pair<QString, int> enElFichero{m_aTipos.at(pagina->nTipo), pagina->nCasRec};
        // The size is tested before at(), which needs a valid index. If the file has type B
        // occurrence 1 at 001 and the data give B occurrence 2, page 001 is refused.
        if (n < aSegunDatos.size() && aSegunDatos.at(n) == enElFichero)
            continue;
        const QString sPagina =
            QStringLiteral("%1 es la página %2, de tipo %3 y ocurrencia %4, y las páginas de una declaración del modelo "
                           "%5 salen de sus demás datos (sus intervinientes, sus bienes): ")
                .arg(CLectorFilasXml::DescribirFila(kTablaPaginas, pagina->posicion), NumeroPagina(pagina.key()),
                     enElFichero.first, NumeroPagina(enElFichero.second), m_sModelo);
        // The data give fewer pages than the file: with two of them, the file's page 002 is the
        // first without a counterpart. Past this return, at(n) is within range.
        if (n >= aSegunDatos.size())
            return sPagina + QStringLiteral("con los del fichero, la declaración tiene %1 páginas, y no guardaría "
                                            "esta.")
                                 .arg(aSegunDatos.size());
        return sPagina + QStringLiteral("con los del fichero, la página %1 es de tipo %2 y ocurrencia %3.")
                             .arg(NumeroPagina(pagina.key()), aSegunDatos.at(n).first,
                                  NumeroPagina(aSegunDatos.at(n).second));
    }
    return QString();
}
