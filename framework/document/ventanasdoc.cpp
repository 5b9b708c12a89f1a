/*
 * Shows, switches, refreshes and prints the document's pages through their views, leaving out the
 * window steps when a view has no window. A switch checks the focused control, takes the old
 * page's boxes, hides it, then prepares and shows the new one; a failure while checking or taking
 * keeps the old page. m_nPaginaActual ties the steps together: it names the page being loaded and
 * taken, and -1 means none. InicializarPaginas must therefore run before IrPagina and its
 * relatives, which refuse to move without a current page.
 */
#include "document/tesaldoc.h"

#include "database/erroresdiferidos.h"
#include "document/ventanapagina.h"
#include "document/vistaspaginas.h"
#include "document/vistapagina.h"
#include "foundation/tesalapp.h"

#include <QDate>
#include <QRect>
#include <QSize>

namespace {

// Control id of a page view that is not the frame's active one.
constexpr int kIdVistaPagina = 0xE901;

// Cascade step and the number of steps before it starts over.
constexpr int kPasoCascada = 22;
// Five steps of 22, so the offsets run 0, 22, 44, 66, 88 and then 0 again.
constexpr int kCicloCascada = 110;
// Room kept below the frame for the main window's bars.
constexpr int kMargenInferior = 26;

// Null for a null view as well as for one without the window side, so callers need a single test.
IVentanaPagina* VentanaDe(IVistaPagina* pVista)
{
    return dynamic_cast<IVentanaPagina*>(pVista);
}

} // namespace

// ---- Page windows -----------------------------------------------------------------

void CTesalDoc::PrepararVista(IVistaPagina* pVista)
{
    // The controls are set up before CargarDatos fills them, and the mode is applied last. The
    // page must already be m_nPaginaActual, as the callers see to.
    pVista->InicializarTooltips();
    pVista->InicializarControles();
    pVista->InicializarControlesImpresora();
    pVista->InicializarControlesAyuda();
    pVista->InicializarControlesValidacion();
    pVista->CargarDatos();
    if (m_bModoEdicion)
        pVista->ModoEdicion();
    else
        pVista->ModoSoloLectura();
}

void CTesalDoc::MostrarTituloMarco()
{
    MostrarTituloVentana();
    if (IVentanaPagina* pVentana = VentanaDe(GetVistaActual()))
        pVentana->TituloMarco(m_sTitulo);
}

QRect CTesalDoc::RectanguloCascada(int nContador, const QSize& cliente, const QSize& total)
{
    // Counter 7 gives 154, brought down to 44. With a client area of 800 x 600 and a page of 1000
    // x 500, the frame starts at (46, 44), is cut at 800 on the right and ends at 546, above the
    // limit of 574: 754 wide and 502 high.
    int n = kPasoCascada * qMax(nContador, 0);
    while (n >= kCicloCascada)
        n -= kCicloCascada;
    const int izquierda = n + 2;
    const int arriba = n;
    const int derecha = qMin(n + total.width(), cliente.width());
    const int abajo = qMin(n + 2 + total.height(), cliente.height() - kMargenInferior);
    return QRect(izquierda, arriba, derecha - izquierda, abajo - arriba);
}

void CTesalDoc::InicializarPaginas(QWidget* pMarco)
{
    m_pFrame = pMarco;
    // The pages without a view get theirs, and its window, when shown.
    for (int n = 0; n < m_nNumPaginas; ++n) {
        IVistaPagina* pVista = GetPagina(n).pVista;
        if (pVista && !pVista->TieneVentana())
            pVista->CrearVentana(pMarco, kIdVistaPagina);
    }
    m_nPaginaActual = 9999;
    m_nPaginaActual = PrimeraPagVisible();
    // VistaPagina makes the view if the page has none yet, whereas the loop above touches only the
    // views that exist.
    IVistaPagina* pVista = VistaPagina(m_nPaginaActual);
    if (!pVista) {
        // Nothing can be shown without a visible page.
        m_nPaginaActual = -1;
        return;
    }
    PrepararVista(pVista);
    IVentanaPagina* pVentana = VentanaDe(pVista);
    if (pVentana) {
        pVentana->MostrarEnMarco(true);
        const CTesalApp* pApp = CTesalApp::Actual();
        pVentana->ColocarMarco(
            RectanguloCascada(pApp ? pApp->m_nCascada : 0, pVentana->AreaCliente(), pVentana->TamanoTotal()));
    }
    MostrarTituloMarco();
}

void CTesalDoc::InicializarPaginas2(QWidget* pMarco)
{
    InicializarPaginas(pMarco);
}

void CTesalDoc::FinalizarPaginas()
{
    IVistaPagina* pVista = GetVistaActual();
    if (!pVista)
        return;
    // The page is hidden without taking its boxes and stays non-interactive; whoever needs its
    // values must take them first.
    pVista->m_bInteractivo = false;
    if (IVentanaPagina* pVentana = VentanaDe(pVista))
        pVentana->MostrarEnMarco(false);
}

bool CTesalDoc::PrepararVistaActual()
{
    // Cleared first, because it is read again after ComprobarFoco, when the control losing the
    // focus has had its value checked. Only an error raised in between counts.
    m_bErrorEntrada = false;
    IVistaPagina* pVista = GetVistaActual();
    if (!pVista)
        return true;
    pVista->m_bInteractivo = false;
    if (IVentanaPagina* pVentana = VentanaDe(pVista))
        pVentana->ComprobarFoco();
    pVista->m_bInteractivo = true;
    return !m_bErrorEntrada;
}

bool CTesalDoc::TomarVistaActual()
{
    IVistaPagina* pVista = GetVistaActual();
    // What SalvarDatos returns is not looked at: only a database error makes this fail, and then
    // the boxes written are put back.
    return !pVista || SinFallosDeBase([pVista] { pVista->SalvarDatos(); });
}

bool CTesalDoc::TomarVistaDejada()
{
    IVistaPagina* pVista = GetVistaActual();
    // In read-only mode nothing is taken, and leaving the page succeeds.
    if (!pVista || !m_bModoEdicion)
        return true;
    pVista->m_bInteractivo = false;
    // The replica runs only after a good take. Each step has its own guard, so a failed replica
    // undoes its own writes and not those of the take.
    const bool bTomada = TomarVistaActual() && SinFallosDeBase([this] { ReplicarSinModificar(); });
    pVista->m_bInteractivo = true;
    return bTomada;
}

// Runs a step while noting every box it writes, and undoes those writes if a database error was
// gathered meanwhile. Guards can be nested: each notes in its own list.
bool CTesalDoc::SinFallosDeBase(const std::function<void()>& paso)
{
    CErroresDiferidos errores;
    QList<stEscrituraCasilla> aNotas;
    QList<stEscrituraCasilla>* pNotasFuera = m_pNotasEscrituras;
    AnotarEscrituras(&aNotas);
    paso();
    // Put back before aNotas goes out of scope, or the document would keep pointing to a list that
    // no longer exists.
    AnotarEscrituras(pNotasFuera);
    if (errores.HayErrores()) {
        DeshacerEscrituras(aNotas);
        return false;
    }
    // Handed on to the outer guard, so that a later failure there can undo these writes too.
    if (pNotasFuera)
        *pNotasFuera += aNotas;
    return true;
}

bool CTesalDoc::CambiarVista(int nPagina)
{
    const int nVieja = m_nPaginaActual;
    IVistaPagina* pVieja = GetVistaActual();
    // Nothing on screen has changed up to here, so a refusal leaves the user on the old page with
    // its view intact.
    if (!PrepararVistaActual() || !TomarVistaDejada())
        return false;
    IVistaPagina* pNueva = VistaPagina(nPagina);
    if (!pNueva)
        return false;
    if (pVieja) {
        pVieja->m_bInteractivo = false;
        if (IVentanaPagina* pVentana = VentanaDe(pVieja))
            pVentana->MostrarEnMarco(false);
    }
    // Set before PrepararVista, whose load works on the current page.
    m_nPaginaActual = nPagina;
    PrepararVista(pNueva);
    if (IVentanaPagina* pVentana = VentanaDe(pNueva))
        pVentana->MostrarEnMarco(true);
    MostrarTituloMarco();
    // Done while the old view surely exists, since Dejar may destroy it. When the page is switched
    // to itself, this also makes it interactive again.
    if (pVieja)
        pVieja->m_bInteractivo = true;
    // Only now, its boxes stored, may the page left lose its view.
    if (nVieja != nPagina)
        m_pVistas->Dejar(nVieja);
    return true;
}

void CTesalDoc::RefrescarPagina()
{
    IVistaPagina* pVista = GetVistaActual();
    // Loaded again from a database that failed in this command, the page
    // would lose the lists' names and what it works out from the tables: it
    // keeps what it shows.
    if (!pVista || CErroresDiferidos::HayErroresEnCurso())
        return;
    pVista->m_bInteractivo = false;
    if (m_bModoEdicion)
        pVista->ModoEdicion();
    else
        pVista->ModoSoloLectura();
    pVista->CargarDatos();
    pVista->m_bInteractivo = true;
    if (IVentanaPagina* pVentana = VentanaDe(pVista))
        pVentana->RepintarMarco();
}

void CTesalDoc::LimpiarPaginas()
{
    // Day and month in two digits, as every date text of the declaration.
    const QDate hoy = Ahora().date();
    NuevosDatos(hoy.toString(QStringLiteral("dd")), hoy.toString(QStringLiteral("MM")),
                hoy.toString(QStringLiteral("yyyy")), QString());
    LimpiarRegistrosAdicionales();
    // Replicated before the refresh, so that the page shown loads the final values.
    ReplicarDatos();
    RefrescarPagina();
}

// ---- Navigation ---------------------------------------------------------------------

bool CTesalDoc::PagPrimera()
{
    // With no page to go to the index is -1, and the result is false without touching the page
    // shown; the next three moves work alike.
    const int n = PrimeraPagVisible();
    return n != -1 && CambiarVista(n);
}

bool CTesalDoc::PagAnterior()
{
    const int n = AnteriorPagVisible();
    return n != -1 && CambiarVista(n);
}

bool CTesalDoc::PagSiguiente()
{
    const int n = SiguientePagVisible();
    return n != -1 && CambiarVista(n);
}

bool CTesalDoc::PagUltima()
{
    const int n = UltimaPagVisible();
    return n != -1 && CambiarVista(n);
}

bool CTesalDoc::IrPagina(int nPagina)
{
    if (m_nPaginaActual == -1)
        return false;
    // Already there: succeeds without saving or loading, unlike IrPaginaVisible.
    if (nPagina == m_nPaginaActual)
        return true;
    const stPagina pagina = GetPagina(nPagina);
    return pagina.nNumPag != -1 && pagina.bVisible && CambiarVista(nPagina);
}

bool CTesalDoc::IrPaginaVisible(int nVisible)
{
    // The page shown is switched to as well: it is saved and loaded again.
    if (m_nPaginaActual == -1)
        return false;
    const int n = PagVisible2NumPag(nVisible);
    return n != -1 && CambiarVista(n);
}

bool CTesalDoc::IrPaginaCasilla(int nPagina, int nCasilla)
{
    // If the switch is refused, the box is not looked for on the page that stayed.
    if (nPagina != m_nPaginaActual && !IrPagina(nPagina))
        return false;
    IVistaPagina* pVista = GetVistaActual();
    return pVista && pVista->PosicionarEnCasilla(nCasilla);
}

bool CTesalDoc::IrTipoPaginaCasilla(int nTipoPagina, long nIdControl)
{
    if (m_nPaginaActual == -1)
        return false;
    const QString sTipo = TraducirTipoPagina(nTipoPagina);
    // Stops at the first visible page of the kind, even if its control cannot be clicked.
    for (int n = 0; n < m_nNumPaginas; ++n) {
        const stPagina pagina = GetPagina(n);
        if (!pagina.bVisible || pagina.sTipoPag != sTipo)
            continue;
        if (n != m_nPaginaActual && !CambiarVista(n))
            return false;
        IVentanaPagina* pVentana = VentanaDe(GetVistaActual());
        return pVentana && pVentana->PulsarControl(nIdControl);
    }
    // No visible page of that kind is not a failure.
    return true;
}

// ---- Printing -------------------------------------------------------------------------

int CTesalDoc::MapearPaginasImpresion(const QList<Ejemplar>& aEjemplares)
{
    // The two lists run in parallel, one entry for each printed page, grouped by copy. If pages 0
    // and 2 both serve copies A and B, the pages are 0, 2, 0, 2 and the copies A, A, B, B.
    m_aPaginasImpresion.clear();
    m_aEjemplaresImpresion.clear();
    // Visibility plays no part: a hidden page prints when it carries the kind.
    for (const Ejemplar ejemplar : aEjemplares) {
        for (int n = 0; n < m_nNumPaginas; ++n) {
            if (GetPagina(n).EsTipoEjemplar(ejemplar) && TieneDatos(n)) {
                m_aPaginasImpresion << n;
                m_aEjemplaresImpresion << ejemplar;
            }
        }
    }
    return int(m_aPaginasImpresion.size());
}

bool CTesalDoc::Imprimir(QPainter* pDC, CInfoImpresion* pInfo)
{
    const int k = pInfo->m_nCurPage;
    int nPagina = -1;
    Ejemplar ejemplar = EJ_BORRADOR;
    if (m_bImprimirPorVisibles) {
        // Printing by visible pages does not use the mapped lists, and the copy stays EJ_BORRADOR.
        nPagina = PagVisible2NumPag(k);
    } else if (k >= 1 && k <= m_aPaginasImpresion.size()) {
        nPagina = m_aPaginasImpresion.at(k - 1);
        ejemplar = m_aEjemplaresImpresion.at(k - 1);
    }
    // A page that has no view prints through one made for its print alone,
    // so that printing a long declaration holds one such view at a time.
    const bool bVistaPropia = GetPagina(nPagina).pVista != nullptr;
    IVistaPagina* pVista = VistaPagina(nPagina);
    if (!pVista)
        return false;
    // The page shown prints with its controls as they stand, neither set up nor loaded again.
    if (nPagina == m_nPaginaActual) {
        pVista->Imprimir(pDC, pInfo, m_bBorrador, ejemplar);
        return true;
    }
    // A page not shown is prepared for the duration of its print.
    pVista->InicializarTooltips();
    pVista->InicializarControles();
    pVista->InicializarControlesImpresora();
    // The printed page stands in as the current one while it loads and prints. The real one must
    // be back before Descartar, which refuses to drop the current page.
    const int nActual = m_nPaginaActual;
    m_nPaginaActual = nPagina;
    pVista->CargarDatos();
    pVista->Imprimir(pDC, pInfo, m_bBorrador, ejemplar);
    m_nPaginaActual = nActual;
    // Destroyed at once, not deferred: a deferred view would wait for the event loop, and a long
    // print would pile them up.
    if (!bVistaPropia)
        m_pVistas->Descartar(nPagina, false);
    return true;
}

bool CTesalDoc::MostrarPaginaSinGuardar(int nPagina)
{
    if (IVentanaPagina* pVentana = VentanaDe(GetVistaActual()))
        pVentana->MostrarEnMarco(false);
    // With no current page, CambiarVista has nothing to check or take, so the boxes keep their
    // values whatever the old page's controls hold.
    m_nPaginaActual = -1;
    return CambiarVista(nPagina);
}

void CTesalDoc::SalvarVistaSinModificar(IVistaPagina& vista)
{
    // Storing the controls may mark the document as modified; the earlier state is put back so
    // that this save does not count as a change.
    const bool bModificado = m_bModificado;
    vista.SalvarDatos();
    m_bModificado = bModificado;
}
