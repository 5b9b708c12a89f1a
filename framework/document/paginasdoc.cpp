#include "document/tesaldoc.h"

#include "document/modelomostrado.h"
#include "document/ventanapagina.h"
#include "document/vistapagina.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <QObject>

namespace {

// Control id of a page view that is not the frame's active one.
constexpr int kIdVistaPagina = 0xE901;

// Where a text must be cut to fit a box, counting its characters as the
// database does (a surrogate pair is one, never split); -1 when it fits.
qsizetype CorteDeCasilla(const QString& sValor)
{
    if (sValor.size() <= CTesalDoc::kLongitudCasilla)
        return -1;
    qsizetype nCaracteres = 0;
    for (qsizetype i = 0; i < sValor.size(); ++i) {
        if (i > 0 && sValor.at(i).isLowSurrogate() && sValor.at(i - 1).isHighSurrogate())
            continue;
        if (++nCaracteres > CTesalDoc::kLongitudCasilla)
            return i;
    }
    return -1;
}

} // namespace

CTesalDoc::CCachePagina CTesalDoc::s_cacheLectura;
CTesalDoc::CCachePagina CTesalDoc::s_cacheEscritura;

// ---- Page store -------------------------------------------------------------------

int CTesalDoc::ClavePagina(int nPagina, CCachePagina& cache) const
{
    // The cache may come from another document or from before a page moved:
    // it counts only when its record still carries the number.
    if (cache.nNumPag == nPagina) {
        const auto it = m_mapPaginas.constFind(cache.nClave);
        if (it != m_mapPaginas.constEnd() && it->nNumPag == nPagina)
            return cache.nClave;
    }
    const auto directa = m_mapPaginas.constFind(nPagina);
    if (directa != m_mapPaginas.constEnd() && directa->nNumPag == nPagina) {
        cache = {nPagina, nPagina};
        return nPagina;
    }
    for (auto it = m_mapPaginas.constBegin(); it != m_mapPaginas.constEnd(); ++it) {
        if (it->nNumPag == nPagina) {
            cache = {nPagina, it.key()};
            return it.key();
        }
    }
    return -1;
}

CTesalDoc::stPagina CTesalDoc::GetPagina(int nPagina) const
{
    const int clave = nPagina < 0 ? -1 : ClavePagina(nPagina, s_cacheLectura);
    return clave < 0 ? stPagina() : m_mapPaginas.value(clave);
}

void CTesalDoc::SetPagina(int nPagina, const stPagina& pagina)
{
    const int clave = nPagina < 0 ? -1 : ClavePagina(nPagina, s_cacheEscritura);
    m_mapPaginas.insert(clave < 0 ? ClaveLibre() : clave, pagina);
    ++m_nCambiosPaginas;
}

int CTesalDoc::ClaveLibre() const
{
    // Keys 0 to n-1, as pages added in turn leave them: the next is n.
    if (m_mapPaginas.isEmpty() || m_mapPaginas.lastKey() == m_mapPaginas.size() - 1)
        return int(m_mapPaginas.size());
    int clave = 0;
    while (m_mapPaginas.contains(clave))
        ++clave;
    return clave;
}

void CTesalDoc::MoverPagina(int nDesde, int nHasta)
{
    for (stPagina& pagina : m_mapPaginas) {
        if (pagina.nNumPag == nDesde) {
            pagina.nNumPag = nHasta;
            ++m_nCambiosPaginas;
            return;
        }
    }
}

bool CTesalDoc::CrearPagina(int nPagina, stPagina pagina)
{
    if (nPagina < 0 || nPagina > m_nNumPaginas)
        return false;
    std::unique_ptr<CMapaCasillas> casillasNuevas;
    if (!pagina.pCasillas) {
        casillasNuevas = std::make_unique<CMapaCasillas>();
        pagina.pCasillas = casillasNuevas.get();
    }
    // The form's answer for the first page of a type tells whether it knows
    // the type; the other pages of the type get their views when needed.
    std::unique_ptr<IVistaPagina> vistaNueva;
    if (!pagina.pVista && !m_nVistasTipo.contains(pagina.sTipoPag)) {
        vistaNueva.reset(CrearVistaTipo(pagina.sTipoPag));
        if (!vistaNueva)
            return false;
        pagina.pVista = vistaNueva.get();
    }
    if (m_pFrame && pagina.pVista && !pagina.pVista->TieneVentana()
        && !pagina.pVista->CrearVentana(m_pFrame, kIdVistaPagina))
        return false;
    AsociarTiposEjemplares(&pagina);

    for (int n = m_nNumPaginas - 1; n >= nPagina; --n)
        MoverPagina(n, n + 1);
    // No record carries the number now: the page takes a key of its own.
    pagina.nNumPag = nPagina;
    m_mapPaginas.insert(ClaveLibre(), pagina);
    ++m_nCambiosPaginas;
    ++m_nNumPaginas;
    if (pagina.pVista)
        ContarVista(pagina.sTipoPag, 1);
    casillasNuevas.release();
    vistaNueva.release();

    if (m_nPaginaActual != -1)
        MostrarTituloVentana();
    return true;
}

IVistaPagina* CTesalDoc::VistaPagina(int nPagina)
{
    const int clave = nPagina < 0 ? -1 : ClavePagina(nPagina, s_cacheLectura);
    if (clave < 0)
        return nullptr;
    // Only the record's view changes: what a save stores stays as it was.
    stPagina& pagina = m_mapPaginas[clave];
    if (!pagina.pVista) {
        std::unique_ptr<IVistaPagina> vista(CrearVistaTipo(pagina.sTipoPag));
        if (!vista || (m_pFrame && !vista->CrearVentana(m_pFrame, kIdVistaPagina)))
            return nullptr;
        pagina.pVista = vista.release();
        ContarVista(pagina.sTipoPag, 1);
    }
    return pagina.pVista;
}

void CTesalDoc::DescartarVista(int nPagina)
{
    const int clave = nPagina < 0 || nPagina == m_nPaginaActual ? -1 : ClavePagina(nPagina, s_cacheLectura);
    if (clave < 0)
        return;
    stPagina& pagina = m_mapPaginas[clave];
    if (!pagina.pVista)
        return;
    delete pagina.pVista;
    pagina.pVista = nullptr;
    ContarVista(pagina.sTipoPag, -1);
}

void CTesalDoc::ContarVista(const QString& sTipo, int nCambio)
{
    if ((m_nVistasTipo[sTipo] += nCambio) <= 0)
        m_nVistasTipo.remove(sTipo);
}

void CTesalDoc::EliminarPagina(int nPagina)
{
    for (auto it = m_mapPaginas.begin(); it != m_mapPaginas.end(); ++it) {
        if (it->nNumPag != nPagina)
            continue;
        delete it->pCasillas;
        if (it->pVista)
            ContarVista(it->sTipoPag, -1);
        // A page shown in the frame may be the one whose button is being
        // handled (a list rebuilt from a later copy of its page): it leaves
        // the frame now, and goes once that handler has returned.
        auto* pObjeto = dynamic_cast<QObject*>(it->pVista);
        if (pObjeto && it->pVista->TieneVentana()) {
            if (auto* pVentana = dynamic_cast<IVentanaPagina*>(it->pVista))
                pVentana->MostrarEnMarco(false);
            pObjeto->deleteLater();
        } else {
            delete it->pVista;
        }
        m_mapPaginas.erase(it);
        ++m_nCambiosPaginas;
        --m_nNumPaginas;
        for (int n = nPagina; n < m_nNumPaginas; ++n)
            MoverPagina(n + 1, n);
        if (m_nPaginaActual != -1)
            MostrarTituloVentana();
        return;
    }
}

bool CTesalDoc::AnadirPaginaAnexo()
{
    if (m_nPaginaActual < 0 || !PosibleCrearAnexo())
        return false;
    const QString sTipo = GetTipoPaginaAct();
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
    if (m_nPaginaActual < 0 || !PosibleDestruirAnexo())
        return false;
    const stPagina actual = GetPagina(m_nPaginaActual);
    int nDelTipo = 0;
    for (int n = 0; n < m_nNumPaginas; ++n)
        nDelTipo += GetPagina(n).sTipoPag == actual.sTipoPag ? 1 : 0;
    const int nAnterior = AnteriorPagVisible();
    const int nDestino = nAnterior >= 0 ? nAnterior : SiguientePagVisible();
    // The page shown must go first: its view goes with it.
    if (nDelTipo < 2 || nDestino < 0 || !CambiarVista(nDestino))
        return false;
    EliminarPagina(actual.nNumPag);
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
    int visibles = 0;
    for (int n = 0; n <= m_nPaginaActual && n < m_nNumPaginas; ++n)
        visibles += GetPagina(n).bVisible ? 1 : 0;
    return visibles;
}

int CTesalDoc::GetMaxPagsVisibles() const
{
    int visibles = 0;
    for (int n = 0; n < m_nNumPaginas; ++n)
        visibles += GetPagina(n).bVisible ? 1 : 0;
    return visibles;
}

int CTesalDoc::PagVisible2NumPag(int nVisible) const
{
    if (m_nPaginaActual == -1)
        return -1;
    int visibles = 0;
    for (int n = 0; n < m_nNumPaginas; ++n)
        if (GetPagina(n).bVisible && ++visibles == nVisible)
            return n;
    return -1;
}

int CTesalDoc::PrimeraPagVisible() const
{
    for (int n = 0; n < m_nPaginaActual && n < m_nNumPaginas; ++n)
        if (GetPagina(n).bVisible)
            return n;
    return -1;
}

int CTesalDoc::AnteriorPagVisible() const
{
    for (int n = qMin(m_nPaginaActual, m_nNumPaginas) - 1; n >= 0; --n)
        if (GetPagina(n).bVisible)
            return n;
    return -1;
}

int CTesalDoc::SiguientePagVisible() const
{
    if (m_nPaginaActual == -1)
        return -1;
    for (int n = m_nPaginaActual + 1; n < m_nNumPaginas; ++n)
        if (GetPagina(n).bVisible)
            return n;
    return -1;
}

int CTesalDoc::UltimaPagVisible() const
{
    if (m_nPaginaActual == -1)
        return -1;
    for (int n = m_nNumPaginas - 1; n > m_nPaginaActual; --n)
        if (GetPagina(n).bVisible)
            return n;
    return -1;
}

QString ModeloMostrado(const QString& sCodModelo)
{
    // Form 660 is stored under the key "A65A1".
    return sCodModelo.startsWith(QLatin1String("A65")) ? QStringLiteral("660") + sCodModelo.right(2) : sCodModelo;
}

void CTesalDoc::MostrarTituloVentana()
{
    m_sTitulo = QStringLiteral("Modelo %1 - Página %2 de %3")
                    .arg(ModeloMostrado(m_sCodModelo))
                    .arg(GetNumPagVisible())
                    .arg(GetMaxPagsVisibles());
}

// ---- Box values -------------------------------------------------------------------

CMapaCasillas* CTesalDoc::CasillasDe(int nPagina) const
{
    return nPagina < 0 ? nullptr : GetPagina(nPagina).pCasillas;
}

QString CTesalDoc::GetCasilla(int nCasilla, int nPagina) const
{
    const CMapaCasillas* casillas = CasillasDe(nPagina == -1 ? m_nPaginaActual : nPagina);
    return casillas ? casillas->value(nCasilla) : QString();
}

void CTesalDoc::GetCasilla(int nCasilla, QString& sValor) const
{
    const CMapaCasillas* casillas = CasillasDe(m_nPaginaActual);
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
    const stPagina pagina = GetPagina(nPagina);
    CMapaCasillas* casillas = pagina.pCasillas;
    if (!casillas)
        return;
    const qsizetype nCorte = CorteDeCasilla(sValor);
    const QString sGuardado = nCorte < 0 ? sValor : sValor.left(nCorte);
    if (m_pNotasEscrituras) {
        const auto it = casillas->constFind(nCasilla);
        m_pNotasEscrituras->append({nCasilla, nPagina,
                                    it == casillas->constEnd() ? std::nullopt : std::optional<QString>(*it),
                                    nCorte >= 0});
    }
    if (!m_bModificado && m_nPaginaActual != -1 && casillas->value(nCasilla) != sGuardado)
        m_bModificado = true;
    casillas->insert(nCasilla, sGuardado);
    MarcarCasilla(nCasilla, pagina.nCasRec);
    ++m_nEscriturasCasillas;
}

void CTesalDoc::SetCasillaPorDefecto(int nCasilla, const QString& sValor)
{
    const bool bModificado = m_bModificado;
    const bool bVacia = GetCasilla(nCasilla, -1).isEmpty();
    SetCasilla(nCasilla, sValor);
    if (bVacia)
        m_bModificado = bModificado;
}

void CTesalDoc::DeshacerEscrituras(const QList<stEscrituraCasilla>& aNotas)
{
    for (auto it = aNotas.crbegin(); it != aNotas.crend(); ++it) {
        const stPagina pagina = GetPagina(it->nPagina);
        if (!pagina.pCasillas)
            continue;
        if (it->anterior)
            pagina.pCasillas->insert(it->nCasilla, *it->anterior);
        else
            pagina.pCasillas->remove(it->nCasilla);
        MarcarCasilla(it->nCasilla, pagina.nCasRec);
    }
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
    destino.pCasillas->insert(nCasillaDestino, origen.pCasillas ? origen.pCasillas->value(nCasillaOrigen) : QString());
    MarcarCasilla(nCasillaDestino, destino.nCasRec);
}

// ---- Multi-value texts --------------------------------------------------------------

QString CTesalDoc::LeerSeparadorCampo() const
{
    return ParametroSistema(CONST_CPSEPCAM);
}

void CTesalDoc::GenerarCadBD(QString& sCadena, const QString& s1, const QString& s2, const QString& s3) const
{
    const QString sep = LeerSeparadorCampo();
    sCadena = s1 + sep + s2 + sep + s3;
}

void CTesalDoc::ExtraerCadBD(const QString& sCadena, QString& s1, QString& s2, QString& s3) const
{
    QString resto;
    ExtraerCadBD(sCadena, s1, resto);
    ExtraerCadBD(resto, s2, s3);
}

void CTesalDoc::ExtraerCadBD(const QString& sCadena, QString& s1, QString& s2) const
{
    // Without a separator the whole text is the first part.
    const QString sep = LeerSeparadorCampo();
    const qsizetype pos = sep.isEmpty() ? -1 : sCadena.indexOf(sep);
    s1 = pos < 0 ? sCadena : sCadena.left(pos);
    s2 = pos < 0 ? QString() : sCadena.mid(pos + sep.size());
}

QString CTesalDoc::QuitarSep(const QString& sCadena) const
{
    const QString sep = LeerSeparadorCampo();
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

bool CTesalDoc::TruncarDato(QString& sTexto, int nAncho)
{
    const qsizetype largo = sTexto.size();
    qsizetype q = qMax(nAncho, 0);
    while (q < largo) {
        const qsizetype blanco = sTexto.indexOf(u' ', q);
        if (blanco < 0)
            break;
        sTexto[blanco] = u'\n';
        q = qMax<qsizetype>(blanco + nAncho, blanco + 1);
    }
    return true;
}

bool CTesalDoc::TruncarAyudas(int)
{
    return true;
}
