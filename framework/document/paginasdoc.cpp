/*
 * Holds the pages of a document and the values of their boxes. Each record in m_mapPaginas points
 * to a map of values and, once one is needed, to a view; m_nNumPaginas follows the number of
 * records, and m_pVistas is told of the views and of pages inserted or removed. Box writes go
 * through EscribirEnMapa, which tells whether anything changed, and a change is then reported to
 * m_pGuardado. Page positions start at 0 and visible page numbers at 1, while a current page of -1
 * means none is shown yet, which holds back the title and the modified mark. Texts of several
 * parts and help texts are handled at the end.
 */
#include "document/tesaldoc.h"

#include "document/comparacionguardado.h"
#include "document/modelomostrado.h"
#include "document/vistaspaginas.h"
#include "document/vistapagina.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>

namespace {

// Control id of a page view that is not the frame's active one.
constexpr int kIdVistaPagina = 0xE901;

} // namespace

// ---- Page store -------------------------------------------------------------------

CTesalDoc::stPagina CTesalDoc::GetPagina(int nPagina) const
{
    // GetTipoPaginaAct and GetVistaActual lean on this default record when no page is current.
    if (nPagina < 0 || nPagina >= m_mapPaginas.Tamano())
        return stPagina();
    stPagina pagina = m_mapPaginas.En(nPagina);
    // A page inserted or removed earlier in the document shifts the ones after it, so the number
    // is taken from the position asked for. The record is a copy, but its map pointer is the
    // stored one: a write through it changes the document.
    pagina.nNumPag = nPagina;
    return pagina;
}

void CTesalDoc::SetPagina(int nPagina, const stPagina& pagina)
{
    if (nPagina < 0 || nPagina >= m_mapPaginas.Tamano())
        return;
    bool bCambio = false;
    m_mapPaginas.Cambiar(nPagina, [&](stPagina& guardada) {
        // Only what a save stores of the page counts as a change of it.
        bCambio = guardada.sTipoPag != pagina.sTipoPag || guardada.nCasRec != pagina.nCasRec
                  || guardada.bVisible != pagina.bVisible || guardada.pCasillas != pagina.pCasillas;
        // The caller's copy may be older than the view, which VistaPagina makes on demand. Keeping
        // the stored pointer avoids losing that view, so a view cannot be changed through this
        // method.
        IVistaPagina* pVista = guardada.pVista;
        guardada = pagina;
        guardada.nNumPag = nPagina;
        guardada.pVista = pVista;
    });
    if (bCambio)
        ++m_nCambiosPaginas;
}

bool CTesalDoc::CrearPagina(int nPagina, stPagina pagina)
{
    // A position equal to the number of pages adds at the end.
    if (nPagina < 0 || nPagina > m_nNumPaginas)
        return false;
    // What is made here stays in these owners until the page is stored, so a refusal frees it. A
    // map or view the caller brought is not freed on a refusal; on success it belongs to the
    // document.
    std::unique_ptr<CMapaCasillas> casillasNuevas;
    if (!pagina.pCasillas) {
        casillasNuevas = std::make_unique<CMapaCasillas>();
        pagina.pCasillas = casillasNuevas.get();
    }
    // The form's answer for the first page of a type tells whether it knows
    // the type; the other pages of the type get their views when needed.
    std::unique_ptr<IVistaPagina> vistaNueva;
    if (!pagina.pVista && !m_pVistas->HayDeTipo(pagina.sTipoPag)) {
        vistaNueva.reset(CrearVistaTipo(pagina.sTipoPag));
        if (!vistaNueva)
            return false;
        pagina.pVista = vistaNueva.get();
    }
    // Without a frame, as when the document is used with no window, the view is left without one.
    if (m_pFrame && pagina.pVista && !pagina.pVista->TieneVentana()
        && !pagina.pVista->CrearVentana(m_pFrame, kIdVistaPagina))
        return false;
    // Done before the insertion, because the store receives the record as it stands then.
    AsociarTiposEjemplares(&pagina);

    pagina.nNumPag = nPagina;
    m_mapPaginas.Insertar(nPagina, pagina);
    ++m_nCambiosPaginas;
    ++m_nNumPaginas;
    if (pagina.pVista)
        m_pVistas->Anadida(pagina.sTipoPag, pagina.pVista, false);
    // Only a map made here is announced, not one the caller brought.
    if (casillasNuevas)
        m_pGuardado->MapaCreado(casillasNuevas.get());
    // The stored record holds the pointers from here on, and LiberarPagina disposes of them.
    casillasNuevas.release();
    vistaNueva.release();
    m_pVistas->PaginaInsertada(nPagina);

    if (m_nPaginaActual != -1)
        MostrarTituloVentana();
    return true;
}

IVistaPagina* CTesalDoc::VistaPagina(int nPagina)
{
    if (nPagina < 0 || nPagina >= m_mapPaginas.Tamano())
        return nullptr;
    const stPagina& pagina = m_mapPaginas.En(nPagina);
    if (pagina.pVista)
        return pagina.pVista;
    // Only the record's view changes: what a save stores stays as it was.
    const QString sTipo = pagina.sTipoPag;
    // When the view or its window cannot be made, the record stays without a view and the next
    // call tries again.
    std::unique_ptr<IVistaPagina> vista(CrearVistaTipo(sTipo));
    if (!vista || (m_pFrame && !vista->CrearVentana(m_pFrame, kIdVistaPagina)))
        return nullptr;
    IVistaPagina* pVista = vista.release();
    m_mapPaginas.Cambiar(nPagina, [pVista](stPagina& guardada) { guardada.pVista = pVista; });
    m_pVistas->Anadida(sTipo, pVista, true);
    return pVista;
}

// Gives up what a record points to, leaving the record itself in place: the caller must drop it at
// once, since its map may be gone.
void CTesalDoc::LiberarPagina(const stPagina& pagina)
{
    // A rebuild compares the page made in its place with it.
    if (!m_pGuardado->RetenerMapa(pagina))
        delete pagina.pCasillas;
    if (!pagina.pVista)
        return;
    // The view is not deleted here but handed back to m_pVistas, under its type.
    m_pVistas->Quitada(pagina.sTipoPag, pagina.pVista);
}

void CTesalDoc::EliminarPagina(int nPagina)
{
    if (nPagina < 0 || nPagina >= m_mapPaginas.Tamano())
        return;
    // Quitar takes the record out and returns it, so the store no longer holds it when its map is
    // freed.
    LiberarPagina(m_mapPaginas.Quitar(nPagina));
    ++m_nCambiosPaginas;
    --m_nNumPaginas;
    m_pVistas->PaginaEliminada(nPagina);
    if (m_nPaginaActual != -1)
        MostrarTituloVentana();
}

void CTesalDoc::QuitarPaginas()
{
    // The records keep pointers to freed maps until the store is emptied on the next line; nothing
    // may read a page in between.
    m_mapPaginas.Recorrer([this](int, const stPagina& pagina) { LiberarPagina(pagina); });
    m_mapPaginas.Vaciar();
    m_pVistas->Vaciar();
    ++m_nCambiosPaginas;
    m_nNumPaginas = 0;
}

bool CTesalDoc::AnadirPaginaAnexo()
{
    if (m_nPaginaActual < 0 || !PermiteAnadirAnexo())
        return false;
    const QString sTipo = GetTipoPaginaAct();
    // With pages of types A, B, B, C and a B shown, the last B is at 2 and there are two of them:
    // the new page goes in at 3, before C, with occurrence number 2, as these start at 0.
    int nUltima = -1;
    int nOcurrencias = 0;
    for (int n = 0; n < m_nNumPaginas; ++n) {
        if (GetPagina(n).sTipoPag == sTipo) {
            nUltima = n;
            ++nOcurrencias;
        }
    }
    const int nNueva = nUltima + 1;
    if (!CrearPagina(nNueva, stPagina(nNueva, sTipo, nOcurrencias, true)))
        return false;
    m_bModificado = true;
    IrPagina(nNueva);
    return true;
}

bool CTesalDoc::QuitarPaginaAnexo()
{
    if (m_nPaginaActual < 0 || !PermiteQuitarAnexo())
        return false;
    // Copied before the removal, because the type, position and occurrence number are still needed
    // afterwards.
    const stPagina actual = GetPagina(m_nPaginaActual);
    int nDelTipo = 0;
    for (int n = 0; n < m_nNumPaginas; ++n)
        nDelTipo += GetPagina(n).sTipoPag == actual.sTipoPag ? 1 : 0;
    const int nAnterior = AnteriorPagVisible();
    // The page before is preferred as the one to show next; the one after serves when the removed
    // page is the first visible.
    const int nDestino = nAnterior >= 0 ? nAnterior : SiguientePagVisible();
    // The page shown must go first: its view goes with it.
    if (nDelTipo < 2 || nDestino < 0 || !CambiarVista(nDestino))
        return false;
    EliminarPagina(actual.nNumPag);
    // Closes the gap in the occurrence numbers: of 0, 1 and 2, removing 1 turns 2 into 1. Box
    // marks and default values use these numbers to find a page.
    for (int n = 0; n < m_nNumPaginas; ++n) {
        stPagina pagina = GetPagina(n);
        if (pagina.sTipoPag == actual.sTipoPag && pagina.nCasRec > actual.nCasRec) {
            --pagina.nCasRec;
            SetPagina(n, pagina);
        }
    }
    m_bModificado = true;
    MostrarTituloMarco();
    return true;
}

QString CTesalDoc::GetTipoPaginaAct() const
{
    return GetPagina(m_nPaginaActual).sTipoPag;
}

IVistaPagina* CTesalDoc::GetVistaActual() const
{
    return GetPagina(m_nPaginaActual).pVista;
}

// ---- Visible pages ---------------------------------------------------------------

int CTesalDoc::GetNumPagVisible() const
{
    if (m_nPaginaActual < 0)
        return 0;
    // The position after the current one is passed so that the current page counts too: with the
    // middle one of three pages hidden and the third shown, the result is 2. The bound covers a
    // current page past the end.
    return m_mapPaginas.VisiblesAntes(qMin(m_nPaginaActual + 1, m_mapPaginas.Tamano()));
}

int CTesalDoc::GetMaxPagsVisibles() const
{
    return m_mapPaginas.Visibles();
}

int CTesalDoc::PagVisible2NumPag(int nVisible) const
{
    return m_nPaginaActual == -1 ? -1 : m_mapPaginas.PosicionVisible(nVisible);
}

int CTesalDoc::PrimeraPagVisible() const
{
    const int nAntes = m_mapPaginas.VisiblesAntes(qMin(m_nPaginaActual, m_mapPaginas.Tamano()));
    // No visible page before the current one means there is nowhere earlier to go, hence -1 rather
    // than the current page.
    return nAntes > 0 ? m_mapPaginas.PosicionVisible(1) : -1;
}

int CTesalDoc::AnteriorPagVisible() const
{
    const int nAntes = m_mapPaginas.VisiblesAntes(qMin(m_nPaginaActual, m_mapPaginas.Tamano()));
    // The count of visible pages before the current one is also the number of the nearest of them:
    // with pages 0 and 2 visible and 2 shown, the count is 1 and visible page 1 is at position 0.
    return nAntes > 0 ? m_mapPaginas.PosicionVisible(nAntes) : -1;
}

int CTesalDoc::SiguientePagVisible() const
{
    if (m_nPaginaActual == -1)
        return -1;
    const int nHasta = qBound(0, m_nPaginaActual + 1, m_mapPaginas.Tamano());
    // The visible pages up to and including the current one are counted, and the next number is
    // looked up. This also works when the current page is hidden.
    return m_mapPaginas.PosicionVisible(m_mapPaginas.VisiblesAntes(nHasta) + 1);
}

int CTesalDoc::UltimaPagVisible() const
{
    if (m_nPaginaActual == -1)
        return -1;
    const int nUltima = m_mapPaginas.PosicionVisible(m_mapPaginas.Visibles());
    // On the last visible page, or past it, there is no last page to go to.
    return nUltima > m_nPaginaActual ? nUltima : -1;
}

QString NumeroFormulario(const QString& sCodigo)
{
    // Form 660 is stored under the code "A65".
    return sCodigo == u"A65" ? QStringLiteral("660") : sCodigo;
}

QString ModeloMostrado(const QString& sCodModelo)
{
    // The key is the model code, three characters, and the version.
    return NumeroFormulario(sCodModelo.left(3)) + sCodModelo.mid(3);
}

void CTesalDoc::MostrarTituloVentana()
{
    // Only the text is composed here, from the counts at this moment: it must be called again
    // after pages are added, removed or changed.
    m_sTitulo = QStringLiteral("Modelo %1 - Página %2 de %3")
                    .arg(ModeloMostrado(m_sCodModelo))
                    .arg(GetNumPagVisible())
                    .arg(GetMaxPagsVisibles());
}

// ---- Box values -------------------------------------------------------------------

CMapaCasillas* CTesalDoc::CasillasDe(int nPagina) const
{
    // The map lives outside the record, so even this const method gives write access to it.
    // Callers must test for null, the answer for a position without a page.
    return nPagina < 0 || nPagina >= m_mapPaginas.Tamano() ? nullptr : m_mapPaginas.En(nPagina).pCasillas;
}

QString CTesalDoc::GetCasilla(int nCasilla, int nPagina) const
{
    // Here -1 stands for the current page; in SetCasilla a page of -1 has no map and the write is
    // dropped.
    const CMapaCasillas* casillas = CasillasDe(nPagina == -1 ? m_nPaginaActual : nPagina);
    return casillas ? casillas->value(nCasilla) : QString();
}

void CTesalDoc::GetCasilla(int nCasilla, QString& sValor) const
{
    const CMapaCasillas* casillas = CasillasDe(m_nPaginaActual);
    // A missing page or box leaves `sValor` as the caller had it, unlike the overload above, which
    // gives an empty text.
    if (!casillas)
        return;
    const auto it = casillas->constFind(nCasilla);
    if (it != casillas->constEnd())
        sValor = *it;
}

void CTesalDoc::SetCasilla(int nCasilla, const QString& sValor)
{
    SetCasilla(nCasilla, m_nPaginaActual, sValor);
}

void CTesalDoc::SetCasilla(int nCasilla, int nPagina, const QString& sValor)
{
    CMapaCasillas* casillas = CasillasDe(nPagina);
    if (!casillas)
        return;
    const int nCasRec = m_mapPaginas.En(nPagina).nCasRec;
    // A negative cut means the value fits whole.
    const qsizetype nCorte = CorteCaracteres(sValor, kLongitudCasilla);
    const QString sGuardado = nCorte < 0 ? sValor : sValor.left(nCorte);
    // Noted before the write and even if it changes nothing: the previous value, with a missing
    // box kept distinct from an empty one, the length before the cut, and the modified mark.
    // DeshacerEscrituras rebuilds the state from these.
    if (m_pNotasEscrituras) {
        const auto it = casillas->constFind(nCasilla);
        m_pNotasEscrituras->append({nCasilla, nPagina,
                                    it == casillas->constEnd() ? std::nullopt : std::optional<QString>(*it),
                                    ContarCaracteres(sValor), m_bModificado});
    }
    // Counts attempts, so it goes before the return for a write that changes nothing.
    ++m_nEscriturasCasillas;
    if (!EscribirEnMapa(*casillas, nCasilla, sGuardado))
        return;
    // Writes made before a page is shown, as while loading, do not make the document modified.
    if (m_nPaginaActual != -1)
        m_bModificado = true;
    m_pGuardado->Marcar(nCasilla, nCasRec, casillas);
}

bool CTesalDoc::EscribirEnMapa(CMapaCasillas& casillas, int nCasilla, const QString& sValor)
{
    // An empty value is no value: over a box without one it adds none, and
    // over an empty one it leaves that one as it is, so that what is stored
    // ('' or NULL, or no row at all) stays so.
    const auto it = casillas.find(nCasilla);
    if (it == casillas.end()) {
        if (sValor.isEmpty())
            return false;
        casillas.insert(nCasilla, sValor);
        return true;
    }
    // An empty text over "5" does get past here: the box stays in the map with an empty value
    // instead of being removed.
    if (*it == sValor)
        return false;
    *it = sValor;
    return true;
}

CTesalDoc::stLimiteCasilla CTesalDoc::LimiteCasilla(const QString& sTipoPag, int nCasilla)
{
    // One view per page type is kept just to ask it for limits. A type without a view is stored as
    // null, so it is not tried again.
    auto it = m_vistasLimites.find(sTipoPag);
    if (it == m_vistasLimites.end()) {
        std::unique_ptr<IVistaPagina> pVista(CrearVistaTipo(sTipoPag));
        // A page gives its number edits their digits as it sets them up.
        if (pVista)
            pVista->InicializarControles();
        it = m_vistasLimites.emplace(sTipoPag, std::move(pVista)).first;
    }
    stLimiteCasilla limite;
    if (const IVistaPagina* pVista = it->second.get()) {
        // A limit of 0 or less from the view leaves the default one; a larger one is still held to
        // what SetCasilla stores.
        if (const int nLimite = pVista->LimiteCasilla(nCasilla); nLimite > 0)
            limite.nCaracteres = std::min<qsizetype>(nLimite, kLongitudCasilla);
        const IVistaPagina::stCifras cifras = pVista->CifrasCasilla(nCasilla);
        limite.nCifras = cifras.nCifras;
        limite.nDecimales = cifras.nDecimales;
    }
    return limite;
}

CTesalDoc::stLimiteCasilla CTesalDoc::LimiteCasilla(int nPagina, int nCasilla)
{
    return LimiteCasilla(GetPagina(nPagina).sTipoPag, nCasilla);
}

QString CTesalDoc::stLimiteCasilla::Exceso(qsizetype nCaracteresValor, const QString& sValor) const
{
    // The length comes from the caller, apart from the text. The result is the limit exceeded, as
    // text for a message, or empty when the value fits.
    if (nCaracteresValor > nCaracteres)
        return QString::number(nCaracteres);
    if (nCifras <= 0 || sValor.isEmpty())
        return QString();
    // The digits of the number as the edit shows it, at its decimals.
    const QString sNumero = Double2Currency(Currency2Double(sValor), nDecimales, false, false);
    // Decimals count as digits, but separators and the sign do not: 12345.67 at two decimals has
    // 7, so a limit of 6 gives "6 cifras".
    const auto nDigitos = std::count_if(sNumero.cbegin(), sNumero.cend(), [](QChar c) { return c.isDigit(); });
    return nDigitos > nCifras ? QStringLiteral("%1 cifras").arg(nCifras) : QString();
}

void CTesalDoc::SetCasillaPorDefecto(int nCasilla, const QString& sValor)
{
    SetCasillaPorDefecto(nCasilla, m_nPaginaActual, sValor);
}

void CTesalDoc::SetCasillaPorDefecto(int nCasilla, int nPagina, const QString& sValor)
{
    const bool bModificado = m_bModificado;
    // Must be read before the write. Filling an empty box with its default is not an edit by the
    // user, so the modified mark returns to what it was; replacing a value counts as any other
    // write.
    const bool bVacia = GetCasilla(nCasilla, nPagina).isEmpty();
    SetCasilla(nCasilla, nPagina, sValor);
    if (bVacia)
        m_bModificado = bModificado;
}

CTesalDoc::CPorDefectoPaginas CTesalDoc::GetPorDefectoDesde(int nPrimera) const
{
    CPorDefectoPaginas aPorDefecto;
    m_mapPaginas.Recorrer([&](int nPagina, const stPagina& pagina) {
        if (nPagina < nPrimera || !pagina.pCasillas)
            return;
        // Pages are keyed by type and occurrence instead of position, so that ReponerPorDefecto
        // finds them again after other pages have come or gone.
        CMapaCasillas& casillas = aPorDefecto[{pagina.sTipoPag, pagina.nCasRec}];
        // Only the CONST_NO value and texts that read as a valid date are taken as defaults.
        for (auto it = pagina.pCasillas->cbegin(); it != pagina.pCasillas->cend(); ++it)
            if (*it == CONST_NO || Str2Time(*it).isValid())
                casillas.insert(it.key(), *it);
    });
    return aPorDefecto;
}

void CTesalDoc::ReponerPorDefecto(const CPorDefectoPaginas& aPorDefecto)
{
    if (aPorDefecto.isEmpty())
        return;
    // The writes change no page's place: the walk stays valid.
    m_mapPaginas.Recorrer([&](int nPagina, const stPagina& pagina) {
        const auto casillas = aPorDefecto.constFind({pagina.sTipoPag, pagina.nCasRec});
        if (casillas == aPorDefecto.cend())
            return;
        // A box that has gained a value in the meantime keeps it.
        for (auto it = casillas->cbegin(); it != casillas->cend(); ++it)
            if (GetCasilla(it.key(), nPagina).isEmpty())
                SetCasillaPorDefecto(it.key(), nPagina, *it);
    });
}

void CTesalDoc::DeshacerEscrituras(const QList<stEscrituraCasilla>& aNotas)
{
    // Newest first, so a box written more than once ends at its oldest value: for "1" changed to
    // "2" and then "3", the undo puts back "2" and then "1". Pages must be at the positions they
    // had when the notes were taken.
    for (auto it = aNotas.crbegin(); it != aNotas.crend(); ++it) {
        const stPagina pagina = GetPagina(it->nPagina);
        if (!pagina.pCasillas)
            continue;
        // The map is written directly: SetCasilla would take a new note, and could not remove a
        // box that did not exist before.
        if (it->anterior)
            pagina.pCasillas->insert(it->nCasilla, *it->anterior);
        else
            pagina.pCasillas->remove(it->nCasilla);
        m_pGuardado->Marcar(it->nCasilla, pagina.nCasRec, pagina.pCasillas);
    }
    if (!aNotas.isEmpty())
        m_bModificado = aNotas.first().bModificado;
}

void CTesalDoc::SetCasilla(int nCasilla, int nPagina, double dValor, int nDecimales)
{
    SetCasilla(nCasilla, nPagina, Double2Currency(dValor, nDecimales, true, false));
}

void CTesalDoc::SetCasilla(int nCasilla, int nPagina, const QDateTime& fecha)
{
    SetCasilla(nCasilla, nPagina, Time2Str(GetDate(fecha)));
}

void CTesalDoc::ReplicarCasilla(const stPagina& origen, stPagina& destino, int nCasilla) const
{
    CopiarCasilla(origen, destino, nCasilla, nCasilla);
}

void CTesalDoc::CopiarCasilla(const stPagina& origen, stPagina& destino, int nCasillaOrigen,
                              int nCasillaDestino) const
{
    if (!destino.pCasillas)
        return;
    // A box missing from the source counts as empty: it empties the target's box if there is one
    // and adds none otherwise. Unlike SetCasilla, this takes no note and leaves the modified mark
    // alone.
    if (EscribirEnMapa(*destino.pCasillas, nCasillaDestino,
                       origen.pCasillas ? origen.pCasillas->value(nCasillaOrigen) : QString()))
        m_pGuardado->Marcar(nCasillaDestino, destino.nCasRec, destino.pCasillas);
}

// ---- Multi-value texts --------------------------------------------------------------

QString CTesalDoc::LeerSeparadorCampo() const
{
    return ParametroSistema(CONST_CPSEPCAM);
}

void CTesalDoc::GenerarCadBD(QString& sCadena, const QString& s1, const QString& s2, const QString& s3) const
{
    const QString sep = LeerSeparadorCampo();
    // Both separators are written even around empty parts, so each part keeps its place when read
    // back. A part that contains the separator would be split there; QuitarSep takes it out.
    sCadena = s1 + sep + s2 + sep + s3;
}

void CTesalDoc::ExtraerCadBD(const QString& sCadena, QString& s1, QString& s2, QString& s3) const
{
    QString resto;
    // With "#" as separator, "a#b#c#d" gives "a", then "b", and the third part keeps the rest,
    // "c#d".
    ExtraerCadBD(sCadena, s1, resto);
    ExtraerCadBD(resto, s2, s3);
}

void CTesalDoc::ExtraerCadBD(const QString& sCadena, QString& s1, QString& s2) const
{
    // Without a separator the whole text is the first part.
    const QString sep = LeerSeparadorCampo();
    const qsizetype pos = sep.isEmpty() ? -1 : sCadena.indexOf(sep);
    // `s1` is written before the rest is cut from `sCadena`, so the two must not be the same
    // object.
    s1 = pos < 0 ? sCadena : sCadena.left(pos);
    s2 = pos < 0 ? QString() : sCadena.mid(pos + sep.size());
}

QString CTesalDoc::QuitarSep(const QString& sCadena) const
{
    const QString sep = LeerSeparadorCampo();
    // A blank takes the separator's place so that the words on either side stay apart.
    return sep.isEmpty() ? sCadena : QString(sCadena).replace(sep, QStringLiteral(" "));
}

// ---- Help texts -----------------------------------------------------------------------

void CTesalDoc::SetAyuda(int nCasilla, const QString& sTexto)
{
    m_mapTextosInfo.insert(nCasilla, sTexto);
}

QString CTesalDoc::GetAyuda(int nCasilla) const
{
    return m_mapTextosInfo.value(nCasilla);
}

// Breaks a text into lines by turning blanks into line ends, so its length does not change and no
// word is cut. A line runs past `nAncho` up to its next blank: "uno dos tres cuatro" at width 5
// breaks after "dos" and after "tres".
bool CTesalDoc::TruncarDato(QString& sTexto, int nAncho)
{
    const qsizetype largo = sTexto.size();
    qsizetype q = qMax(nAncho, 0);
    while (q < largo) {
        const qsizetype blanco = sTexto.indexOf(u' ', q);
        if (blanco < 0)
            break;
        sTexto[blanco] = u'\n';
        // At least one character forward, so that a width of 0 or less cannot find the same place
        // for ever.
        q = qMax<qsizetype>(blanco + nAncho, blanco + 1);
    }
    return true;
}

bool CTesalDoc::TruncarAyudas(int)
{
    return true;
}
