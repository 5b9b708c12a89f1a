/*
 * Works out what a save of a declaration has to write, so that unchanged pages and boxes cost
 * nothing. A baseline of what is stored (m_guardado) is set against the document's pages, and the
 * boxes written since are kept as marks. SalvarEstructura must run before SalvarCasillas, because
 * it decides whether the marks are enough or the stored rows must be read and compared;
 * TrasConfirmar then turns the pending state into the new baseline. A rebuild of pages is
 * bracketed by EmpezarReconstruccion and TerminarReconstruccion, which turn replaced maps into
 * marks for the boxes that differ.
 */
#include "document/comparacionguardado.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>

namespace {

// Where a box or occurrence number written "%03d" sorts among the others
// as a text: its digits scaled to ten places, then their count.
quint64 PosicionTexto(int n)
{
    // A negative number's text starts with "-", which sorts before the digits. 0 is below every
    // other result, since those carry a digit count of at least 3.
    if (n < 0)
        return 0;
    int nCifras = 1;
    for (int resto = n; resto >= 10; resto /= 10)
        ++nCifras;
    // "%03d" pads to three places, so 7 counts as the three digits of "007".
    nCifras = std::max(nCifras, 3);
    quint64 escala = 1;
    for (int i = nCifras; i < 10; ++i)
        escala *= 10;
    // 100 and 1000 both scale to 1000000000, and the count, 3 against 4, puts "100" before "1000";
    // 101 scales to 1010000000 and follows both, as its text does. The count is at most 10 and
    // fits the four low bits, and the largest int scaled still fits 64 bits.
    return (quint64(n) * escala) << 4 | quint64(nCifras);
}

// Where a row sorts in the table's key: box, then occurrence, as their
// texts sort. Rows written in that order lie in sequence in the file, so
// that a read of the declaration, which follows the key, goes through the
// file once instead of back and forth.
std::pair<quint64, quint64> PosicionClave(const std::pair<int, int>& clave)
{
    return {PosicionTexto(clave.first), PosicionTexto(clave.second)};
}

// The rows of `filas` in the order of the table's key.
template <class CFilas>
std::vector<typename CFilas::const_iterator> EnOrdenDeClave(const CFilas& filas)
{
    // Positions are worked out once per row, not in each comparison. The result holds iterators
    // into `filas`, which must stay unchanged while they are used.
    std::vector<std::pair<std::pair<quint64, quint64>, typename CFilas::const_iterator>> orden;
    orden.reserve(filas.size());
    for (auto it = filas.constBegin(); it != filas.constEnd(); ++it)
        orden.emplace_back(PosicionClave(it.key()), it);
    std::sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<typename CFilas::const_iterator> iteradores;
    iteradores.reserve(orden.size());
    for (const auto& fila : orden)
        iteradores.push_back(fila.second);
    return iteradores;
}

} // namespace

// ---- What the document tells --------------------------------------------------------

void CTesalDoc::CComparacionGuardado::Vaciar()
{
    // The baseline and the map list hold plain pointers to the document's page maps, so they are
    // replaced whole together with the marks that refer to them.
    m_guardado = stGuardado();
    m_pendiente = stPendiente();
    m_mapasPorCasRec = stMapasPorCasRec();
    m_casillasCambiadas = QSet<CClaveFila>();
}

// Takes the pages just loaded as the baseline. With bConocido false the next save rewrites every
// box row, because comparing is switched off as well. The boxes in `sueltas` are marked at once,
// so that a save that relies on marks still writes or deletes their rows.
void CTesalDoc::CComparacionGuardado::TrasCargar(bool bConocido, const QList<CClaveFila>& sueltas)
{
    m_guardado.bConocido = bConocido;
    m_guardado.bCompararCasillas = false;
    m_guardado.base = EstructuraActual();
    m_guardado.aFilas = m_guardado.base.aFilas;
    m_guardado.nCambiosPaginas = m_doc.m_nCambiosPaginas;
    // Earlier marks go before those of `sueltas` are added; clearing later would lose them.
    m_casillasCambiadas.clear();
    m_bRevisarTodo = false;
    for (const CClaveFila& clave : sueltas)
        Marcar(clave.first, clave.second);
    // Called for its effect: the list of maps is built now and reused until the page counter
    // moves.
    MapasPorCasRec();
}

// ---- The save ----------------------------------------------------------------------------

void CTesalDoc::CComparacionGuardado::EmpezarSalvado(bool bNuevo)
{
    // A new declaration has nothing stored to compare with.
    if (bNuevo)
        Olvidar();
    // Whatever a save that was not confirmed left pending is dropped, so it cannot become part of
    // the baseline.
    m_pendiente = stPendiente();
}

// Closes a save. Inside another transaction the caller may still roll back, so the new state is
// not taken as stored and the marks stay; the next save then reads the rows and compares.
void CTesalDoc::CComparacionGuardado::TrasConfirmar(bool bDentroDeOtra)
{
    if (!bDentroDeOtra) {
        TomarComoGuardado();
        return;
    }
    m_guardado.bConocido = false;
    m_guardado.bCompararCasillas = true;
}

// Writes the page rows when they differ from the stored ones, and leaves in m_pendiente what
// SalvarCasillas and TomarComoGuardado need.
bool CTesalDoc::CComparacionGuardado::SalvarEstructura()
{
    m_pendiente.nCambiosPaginas = m_doc.m_nCambiosPaginas;
    // An unchanged counter means the same pages. The pending structure stays unset, which tells
    // TomarComoGuardado to keep the baseline it has.
    if (m_guardado.bConocido && m_guardado.nCambiosPaginas == m_doc.m_nCambiosPaginas)
        return true;
    const stEstructura actual = EstructuraActual();
    m_pendiente.estructura = actual;
    // The base also records which map each page uses, so a page given another map calls for a
    // review of the boxes even when its row in FUESTRUDE is the same.
    m_pendiente.bRevisarCasillas = !m_guardado.bConocido || actual != m_guardado.base;
    if (m_guardado.bConocido && actual.aFilas == m_guardado.aFilas)
        return true;
    // Rows are numbered by position: a page put in at 2 moves the old 002 to 003 and so on, so the
    // whole set is replaced.
    QList<QVariantList> filas;
    filas.reserve(actual.aFilas.size());
    for (int n = 0; n < int(actual.aFilas.size()); ++n) {
        const stFilaPagina& pagina = actual.aFilas.at(n);
        filas << QVariantList{m_doc.m_sCodDeclar, QString::asprintf("%03d", n), pagina.sTipoPag,
                              QString::asprintf("%03d", pagina.nCasRec), pagina.bVisible ? CONST_SI : CONST_NO};
    }
    return m_doc.SalvarFilas(QStringLiteral("DELETE FROM FUESTRUDE WHERE CDDECLAR = ?"), {m_doc.m_sCodDeclar},
                       QStringLiteral("INSERT INTO FUESTRUDE (CDDECLAR, CDNUMPAG, DETIPOPAG, CDCASREC, DEVISIBLE) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       filas);
}

// Picks the cheapest way that is still exact: rewrite every row when nothing is known of the
// stored ones, write only the marked boxes when the baseline holds, or else read the stored rows
// and write the differences.
bool CTesalDoc::CComparacionGuardado::SalvarCasillas()
{
    if (!m_guardado.bConocido && !m_guardado.bCompararCasillas)
        return ReescribirCasillas();
    // Pages moved, maps emptied or filled at once, or rows a caller's
    // transaction may have undone: every row is compared with what is
    // stored; otherwise only the boxes written since.
    if (m_guardado.bConocido && !m_bRevisarTodo && !m_pendiente.bRevisarCasillas)
        return EscribirCambiosCasillas(ValoresCasillas(m_casillasCambiadas));
    CCambiosCasillas cambios;
    bool bPropias = true;
    // The function passed returns true whatever CambiosCasillas answers, so a failed read ends the
    // save, while rows that cannot be compared only lead to the rewrite below.
    if (!ProtegerDao(false, [&] { bPropias = CambiosCasillas(cambios); return true; }))
        return false;
    // When bPropias is false `cambios` may be half filled, and it is not used.
    return bPropias ? EscribirCambiosCasillas(cambios) : ReescribirCasillas();
}

// Replaces the box rows of this declaration and model. FilasCasillas gives one row per key in key
// order, so the inserts do not collide with each other.
bool CTesalDoc::CComparacionGuardado::ReescribirCasillas()
{
    const std::vector<stFilaCasilla> todas = FilasCasillas();
    QList<QVariantList> filas;
    filas.reserve(qsizetype(todas.size()));
    for (const stFilaCasilla& fila : todas)
        filas << QVariantList{m_doc.m_sCodDeclar, m_doc.m_sCodModelo, QString::asprintf("%03d", fila.clave.first),
                              QString::asprintf("%03d", fila.clave.second), *fila.pValor};
    return m_doc.SalvarFilas(QStringLiteral("DELETE FROM FUDETADE WHERE CDDECLAR = ? AND CDMODELO = ?"),
                       {m_doc.m_sCodDeclar, m_doc.m_sCodModelo},
                       QStringLiteral("INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       filas);
}

// ---- Only what changed ------------------------------------------------------------------

CTesalDoc::CComparacionGuardado::stEstructura CTesalDoc::CComparacionGuardado::EstructuraActual() const
{
    // Both lists go in step, index n being the same page in each; a page without a map adds a null
    // pointer to keep them aligned. Only the map's address is kept, so a value changed inside a
    // map does not show here; the marks tell that.
    stEstructura estructura;
    estructura.aFilas.reserve(m_doc.m_nNumPaginas);
    estructura.aMapas.reserve(m_doc.m_nNumPaginas);
    m_doc.m_mapPaginas.Recorrer([&](int, const stPagina& pagina) {
        estructura.aFilas << stFilaPagina{pagina.sTipoPag, pagina.nCasRec, pagina.bVisible};
        estructura.aMapas << pagina.pCasillas;
    });
    return estructura;
}

// Gathers one row per box and occurrence from the pages, in key order. Each row points to the
// value inside the page's map, so the result must be used before the maps change.
std::vector<CTesalDoc::CComparacionGuardado::stFilaCasilla> CTesalDoc::CComparacionGuardado::FilasCasillas() const
{
    std::vector<stFilaCasilla> filas;
    m_doc.m_mapPaginas.Recorrer([&](int, const stPagina& pagina) {
        if (!pagina.pCasillas)
            return;
        for (auto it = pagina.pCasillas->constBegin(); it != pagina.pCasillas->constEnd(); ++it) {
            const CClaveFila clave{it.key(), pagina.nCasRec};
            filas.push_back({clave, &*it, PosicionClave(clave)});
        }
    });
    // A box written from two pages of the same occurrence is stored once,
    // from the first page.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const stFilaCasilla& a, const stFilaCasilla& b) { return a.posicion < b.posicion; });
    filas.erase(std::unique(filas.begin(), filas.end(),
                            [](const stFilaCasilla& a, const stFilaCasilla& b) { return a.posicion == b.posicion; }),
                filas.end());
    return filas;
}

// The order asked for is the one PosicionTexto reproduces; CambiosCasillas relies on both
// agreeing.
QSqlQuery CTesalDoc::CComparacionGuardado::ConsultarCasillas() const
{
    return m_doc.m_pDB->Consultar(QStringLiteral("SELECT CDCASILLA, CDCASREC, DEVALOR FROM FUDETADE "
                                           "WHERE CDDECLAR = ? AND CDMODELO = ? ORDER BY CDCASILLA, CDCASREC"),
                            {m_doc.m_sCodDeclar, m_doc.m_sCodModelo});
}

// Fills `cambios` with a text for each row to insert or update and with no value for each row to
// delete. Returns false when the stored rows cannot be walked in step with the document's, and the
// caller must then ignore what was noted. With 001 and 003 in the document and 002 and 003 stored,
// 001 is noted to insert, 002 to delete, and 003 only if its value differs.
bool CTesalDoc::CComparacionGuardado::CambiosCasillas(CCambiosCasillas& cambios) const
{
    // Both sides come in the key's order and are walked side by side.
    const std::vector<stFilaCasilla> filas = FilasCasillas();
    auto fila = filas.cbegin();
    // Document rows that sort before the stored row just read have no row of their own in the
    // table, so they are noted as new.
    const auto anotarHasta = [&](const std::pair<quint64, quint64>& posicion) {
        for (; fila != filas.cend() && fila->posicion < posicion; ++fila)
            cambios.insert(fila->clave, *fila->pValor);
    };
    std::optional<std::pair<quint64, quint64>> anterior;
    QSqlQuery q = ConsultarCasillas();
    while (m_doc.m_pDB->Siguiente(q)) {
        const QString casilla = q.value(0).toString();
        const QString casRec = q.value(1).toString();
        // A key that is not written as a number is expected to be cannot be matched with a box.
        if (!EsNumeroGuardado(casilla) || !EsNumeroGuardado(casRec))
            return false;
        const CClaveFila clave{NumeroGuardado(casilla), NumeroGuardado(casRec)};
        const auto posicion = PosicionClave(clave);
        // Rows that do not come in the order the comparison walks are not
        // compared: the rewrite stores every row.
        if (anterior && posicion <= *anterior)
            return false;
        anterior = posicion;
        anotarHasta(posicion);
        if (fila != filas.cend() && fila->clave == clave) {
            if (*fila->pValor != q.value(2).toString())
                cambios.insert(clave, *fila->pValor);
            // The document's row is used up whether or not its value differed; otherwise the next
            // call of anotarHasta would note it as new.
            ++fila;
        } else {
            // No page holds this box any more, so its row is to be deleted.
            cambios.emplace(clave, std::nullopt);
        }
    }
    // The limit is above any position PosicionClave can give, so the rows after the last stored
    // one are noted too.
    anotarHasta({~quint64(0), ~quint64(0)});
    return true;
}

// Reads the present value of each marked box. One that no page of its occurrence holds gets no
// value, which EscribirCambiosCasillas takes as a deletion.
CTesalDoc::CComparacionGuardado::CCambiosCasillas CTesalDoc::CComparacionGuardado::ValoresCasillas(const QSet<CClaveFila>& claves) const
{
    // The maps of the occurrence written, in page order: the first that
    // holds a box gives its row.
    const std::vector<std::pair<int, const CMapaCasillas*>>& mapas = MapasPorCasRec();
    CCambiosCasillas valores;
    valores.reserve(claves.size());
    for (const CClaveFila& clave : claves) {
        std::optional<QString> valor;
        // The list is sorted by occurrence and the comparison looks at nothing else, so the null
        // map in the searched pair is just a filler.
        const auto [primero, ultimo] = std::equal_range(
            mapas.cbegin(), mapas.cend(), std::pair<int, const CMapaCasillas*>{clave.second, nullptr},
            [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto it = primero; it != ultimo && !valor; ++it) {
            const auto casilla = it->second->constFind(clave.first);
            if (casilla != it->second->constEnd())
                valor = *casilla;
        }
        valores.insert(clave, valor);
    }
    return valores;
}

// Gives the page maps grouped by occurrence, from a cached list that lasts while the page counter
// stays the same. Whatever adds, removes or replaces a page's map must therefore move that
// counter, or the list would keep pointers to old maps.
const CTesalDoc::CComparacionGuardado::CMapasPorCasRec& CTesalDoc::CComparacionGuardado::MapasPorCasRec() const
{
    if (m_mapasPorCasRec.nCambiosPaginas != m_doc.m_nCambiosPaginas || !m_mapasPorCasRec.bHecho) {
        std::vector<std::pair<int, const CMapaCasillas*>>& mapas = m_mapasPorCasRec.mapas;
        mapas.clear();
        mapas.reserve(m_doc.m_nNumPaginas);
        m_doc.m_mapPaginas.Recorrer([&](int, const stPagina& pagina) {
            if (pagina.pCasillas)
                mapas.emplace_back(pagina.nCasRec, pagina.pCasillas);
        });
        // The stable sort keeps page order within an occurrence, so a box held by two pages gets
        // its value from the same page as in FilasCasillas.
        std::stable_sort(mapas.begin(), mapas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        m_mapasPorCasRec.nCambiosPaginas = m_doc.m_nCambiosPaginas;
        m_mapasPorCasRec.bHecho = true;
    }
    return m_mapasPorCasRec.mapas;
}

// Writes the noted changes row by row, in key order. A change with a value is inserted or updated;
// one without is deleted.
bool CTesalDoc::CComparacionGuardado::EscribirCambiosCasillas(const CCambiosCasillas& cambios)
{
    if (cambios.isEmpty())
        return true;
    return ProtegerDao(false, [&] {
        // The same statement inserts a new box and updates a known one whose
        // value differs; a box removed that was never stored deletes nothing.
        // Each is taken once, when a change first needs it.
        std::optional<CDaoSentencia> escribir;
        std::optional<CDaoSentencia> borrar;
        const auto preparada = [this](std::optional<CDaoSentencia>& sentencia,
                                      const QString& sql) -> CDaoSentencia& {
            if (!sentencia)
                sentencia.emplace(m_doc.m_pDB->Preparada(sql));
            return *sentencia;
        };
        for (const auto& it : EnOrdenDeClave(cambios)) {
            // IS NOT treats null as a value to compare, so a stored null is replaced by a text,
            // which "<>" would leave alone. The conflict clause relies on the four key columns
            // being unique together.
            CDaoSentencia& sentencia =
                it.value() ? preparada(escribir, QStringLiteral("INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, "
                                                                "CDCASREC, DEVALOR) VALUES (?, ?, ?, ?, ?) ON CONFLICT "
                                                                "(CDDECLAR, CDMODELO, CDCASILLA, CDCASREC) DO UPDATE "
                                                                "SET DEVALOR = excluded.DEVALOR WHERE DEVALOR IS NOT "
                                                                "excluded.DEVALOR"))
                           : preparada(borrar, QStringLiteral("DELETE FROM FUDETADE WHERE CDDECLAR = ? AND CDMODELO = "
                                                              "? AND CDCASILLA = ? AND CDCASREC = ?"));
            // Both statements take the key in their first four places, so these bindings serve
            // either one; only the insert has a fifth.
            sentencia->bindValue(0, m_doc.m_sCodDeclar);
            sentencia->bindValue(1, m_doc.m_sCodModelo);
            sentencia->bindValue(2, QString::asprintf("%03d", it.key().first));
            sentencia->bindValue(3, QString::asprintf("%03d", it.key().second));
            if (it.value())
                sentencia->bindValue(4, *it.value());
            sentencia.Ejecutar();
        }
        return true;
    });
}

void CTesalDoc::CComparacionGuardado::TomarComoGuardado()
{
    // Without a pending structure the counter had not moved, and the baseline already describes
    // these pages.
    if (m_pendiente.estructura) {
        m_guardado.aFilas = m_pendiente.estructura->aFilas;
        m_guardado.base = *m_pendiente.estructura;
    }
    // The counter is the one noted when the structure was saved, not the present one, so a page
    // change made after that is still seen by the next save.
    m_guardado.nCambiosPaginas = m_pendiente.nCambiosPaginas;
    m_guardado.bConocido = true;
    m_guardado.bCompararCasillas = false;
    m_casillasCambiadas.clear();
    m_bRevisarTodo = false;
}

// Notes a box as written since the baseline; as the marks are a set, repeated writes count once.
void CTesalDoc::CComparacionGuardado::Marcar(int nCasilla, int nCasRec, const CMapaCasillas* pCasillas) const
{
    // A map created in the running rebuild is compared whole by TerminarReconstruccion, so filling
    // it marks nothing. Marking here would count boxes that end up with their old value.
    if (m_pReconstruccion && pCasillas && m_pReconstruccion->nuevas.contains(pCasillas))
        return;
    m_casillasCambiadas.insert({nCasilla, nCasRec});
}

// Marks the boxes whose value or presence differs between two maps; a null map counts as empty, so
// its counterpart is marked whole. From {1: a, 2: b} to {2: b, 3: c} it marks 1 and 3. Marcar is
// called without the map, so the exception for new maps does not swallow these marks.
void CTesalDoc::CComparacionGuardado::MarcarDiferencias(const CMapaCasillas* pAntes, const CMapaCasillas* pDespues, int nCasRec) const
{
    static const CMapaCasillas vacio;
    const CMapaCasillas& antes = pAntes ? *pAntes : vacio;
    const CMapaCasillas& despues = pDespues ? *pDespues : vacio;
    // Both in the boxes' order, walked side by side.
    auto a = antes.cbegin();
    auto d = despues.cbegin();
    while (a != antes.cend() || d != despues.cend()) {
        if (d == despues.cend() || (a != antes.cend() && a.key() < d.key())) {
            Marcar(a.key(), nCasRec);
            ++a;
        } else if (a == antes.cend() || d.key() < a.key()) {
            Marcar(d.key(), nCasRec);
            ++d;
        } else {
            if (*a != *d)
                Marcar(a.key(), nCasRec);
            ++a;
            ++d;
        }
    }
}

// ---- A rebuild of pages ----------------------------------------------------------------

bool CTesalDoc::CComparacionGuardado::EmpezarReconstruccion()
{
    // Only the outermost call starts the rebuild. False tells a nested caller that one is already
    // running, and that it is not the one to end it.
    if (m_pReconstruccion)
        return false;
    m_pReconstruccion = std::make_unique<stReconstruccion>();
    if (m_guardado.bConocido && !m_bRevisarTodo) {
        stEstructura actual = EstructuraActual();
        // The earlier structure is kept only if it is still the baseline. Otherwise the baseline
        // is left as it is at the end, and the next save compares the stored rows.
        if (actual == m_guardado.base)
            m_pReconstruccion->antes = std::move(actual);
    }
    return true;
}

void CTesalDoc::CComparacionGuardado::MapaCreado(const CMapaCasillas* pCasillas)
{
    if (m_pReconstruccion)
        m_pReconstruccion->nuevas.insert(pCasillas);
}

// Takes over the map of a page being removed, so its old values can be compared at the end. True
// means the map now belongs to the rebuild and the caller must not delete it; false leaves it with
// the caller.
bool CTesalDoc::CComparacionGuardado::RetenerMapa(const stPagina& pagina)
{
    // A map created in this same rebuild has no earlier values to compare. Its entry in `nuevas`
    // is removed in the test itself, so this condition must come last.
    if (!m_pReconstruccion || !pagina.pCasillas || m_pReconstruccion->nuevas.remove(pagina.pCasillas))
        return false;
    m_pReconstruccion->aRetiradas.emplace_back(stFilaPagina{pagina.sTipoPag, pagina.nCasRec, pagina.bVisible},
                                               std::unique_ptr<CMapaCasillas>(pagina.pCasillas));
    return true;
}

// Ends the rebuild: compares new pages with the removed ones they replace, marks the boxes that
// differ, and moves the baseline forward if the pages kept their places. A rebuild must be
// running, as its state is used without a check.
void CTesalDoc::CComparacionGuardado::TerminarReconstruccion()
{
    // The state is moved to a local, so the rebuild counts as over from here, while the removed
    // maps live until the function returns.
    const std::unique_ptr<stReconstruccion> reconstruccion = std::move(m_pReconstruccion);
    // A removed page is matched by its type and occurrence; when two share
    // them, every box of theirs counts as written.
    using CTipoCasRec = std::pair<QString, int>;
    QHash<CTipoCasRec, qsizetype> retiradaPorTipo;
    QSet<CTipoCasRec> repetidas;
    QSet<const CMapaCasillas*> retiradas;
    for (qsizetype i = 0; i < qsizetype(reconstruccion->aRetiradas.size()); ++i) {
        const auto& [fila, casillas] = reconstruccion->aRetiradas.at(i);
        const CTipoCasRec tipo{fila.sTipoPag, fila.nCasRec};
        if (retiradaPorTipo.contains(tipo))
            repetidas.insert(tipo);
        // For a repeated type this replaces the earlier index, which does no harm because
        // `repetidas` keeps that type from being matched.
        retiradaPorTipo.insert(tipo, i);
        retiradas.insert(casillas.get());
    }
    QSet<qsizetype> comparadas;
    const stEstructura despues = EstructuraActual();
    for (qsizetype n = 0; n < despues.aMapas.size(); ++n) {
        const CMapaCasillas* pCasillas = despues.aMapas.at(n);
        if (!reconstruccion->nuevas.contains(pCasillas))
            continue;
        const stFilaPagina& fila = despues.aFilas.at(n);
        const CTipoCasRec tipo{fila.sTipoPag, fila.nCasRec};
        const auto retirada = retiradaPorTipo.constFind(tipo);
        // Each removed page serves one new page at most; a second new page of the same type and
        // occurrence is marked whole.
        if (retirada != retiradaPorTipo.cend() && !repetidas.contains(tipo) && !comparadas.contains(*retirada)) {
            comparadas.insert(*retirada);
            MarcarDiferencias(reconstruccion->aRetiradas.at(*retirada).second.get(), pCasillas, fila.nCasRec);
        } else {
            MarcarDiferencias(nullptr, pCasillas, fila.nCasRec);
        }
    }
    // Boxes of removed pages without a match are marked too. ValoresCasillas later finds whether
    // another page still holds them or their rows must go.
    for (qsizetype i = 0; i < qsizetype(reconstruccion->aRetiradas.size()); ++i)
        if (!comparadas.contains(i))
            MarcarDiferencias(reconstruccion->aRetiradas.at(i).second.get(), nullptr,
                              reconstruccion->aRetiradas.at(i).first.nCasRec);

    // The stored rows follow the new pages when each took the place, type
    // and occurrence of the page it replaced, or came or went at the end: a
    // box then reads from the same page it did, and every box the rebuild
    // changed is noted.
    if (!reconstruccion->antes)
        return;
    const stEstructura& antes = *reconstruccion->antes;
    const qsizetype nComunes = std::min(antes.aMapas.size(), despues.aMapas.size());
    for (qsizetype n = 0; n < std::max(antes.aMapas.size(), despues.aMapas.size()); ++n) {
        const bool bRetirada = n < antes.aMapas.size() && retiradas.contains(antes.aMapas.at(n));
        const bool bNueva = n < despues.aMapas.size() && reconstruccion->nuevas.contains(despues.aMapas.at(n));
        // Past the shorter list there is nothing to pair: with 3 pages before and 5 after,
        // positions 3 and 4 must both be new. With more pages before, the extra ones must have
        // been removed in this rebuild.
        if (n >= nComunes) {
            if (!(n < antes.aMapas.size() ? bRetirada : bNueva))
                return;
            continue;
        }
        const stFilaPagina& a = antes.aFilas.at(n);
        const stFilaPagina& d = despues.aFilas.at(n);
        if (a.sTipoPag != d.sTipoPag || a.nCasRec != d.nCasRec)
            return;
        // A different map in the same place is accepted only if the old one was retained and the
        // new one noted, since only then were their boxes compared.
        if (antes.aMapas.at(n) != despues.aMapas.at(n) && !(bRetirada && bNueva))
            return;
    }
    // Reached only when each page passed the checks. An earlier return leaves the old base, and
    // the next save then reviews all the boxes.
    m_guardado.base = despues;
    // The counter is brought up to date only if the stored page rows still match. If pages were
    // added at the end, it stays behind, so SalvarEstructura rewrites FUESTRUDE while the boxes
    // can still be saved from their marks.
    if (despues.aFilas == m_guardado.aFilas)
        m_guardado.nCambiosPaginas = m_doc.m_nCambiosPaginas;
    MapasPorCasRec();
}
