/*
 * Keeps count of the live views by page type and limits how many passing ones outlive their page's
 * turn on screen. Dejar puts the page left at the front of a list of indexes and drops the oldest
 * beyond the limit. Inserting or deleting pages must be reported here, or those indexes would
 * point to other pages.
 */
#include "document/vistaspaginas.h"

#include "document/ventanapagina.h"
#include "document/vistapagina.h"

#include <QObject>

void CTesalDoc::CVistasPaginas::Anadida(const QString& sTipo, const IVistaPagina* pVista, bool bPasajera)
{
    if (bPasajera)
        m_pasajeras.insert(pVista);
    Contar(sTipo, 1);
}

void CTesalDoc::CVistasPaginas::Dejar(int nPagina)
{
    m_aRecientes.removeAll(nPagina);
    // The current page must not stay listed, or it would use up a place that Descartar cannot
    // free.
    m_aRecientes.removeAll(m_doc.m_nPaginaActual);
    if (!m_pasajeras.contains(m_doc.GetPagina(nPagina).pVista))
        return;
    m_aRecientes.prepend(nPagina);
    while (m_aRecientes.size() > kVistasRecientes)
        Descartar(m_aRecientes.takeLast(), true);
}

void CTesalDoc::CVistasPaginas::Descartar(int nPagina, bool bDiferida)
{
    if (nPagina < 0 || nPagina == m_doc.m_nPaginaActual || nPagina >= m_doc.m_mapPaginas.Tamano())
        return;
    const stPagina& pagina = m_doc.m_mapPaginas.En(nPagina);
    IVistaPagina* pVista = pagina.pVista;
    if (!pVista)
        return;
    // Counted before the change below, as pagina refers to the stored page, which then loses its
    // pointer ahead of the view's destruction.
    Contar(pagina.sTipoPag, -1);
    m_doc.m_mapPaginas.Cambiar(nPagina, [](stPagina& guardada) { guardada.pVista = nullptr; });
    m_aRecientes.removeAll(nPagina);
    Destruir(pVista, bDiferida);
}

void CTesalDoc::CVistasPaginas::Quitada(const QString& sTipo, IVistaPagina* pVista)
{
    Contar(sTipo, -1);
    Destruir(pVista, true);
}

void CTesalDoc::CVistasPaginas::PaginaInsertada(int nPagina)
{
    // Inserting at 2 turns 1, 2, 4 into 1, 3, 5.
    for (int& n : m_aRecientes)
        if (n >= nPagina)
            ++n;
}

void CTesalDoc::CVistasPaginas::PaginaEliminada(int nPagina)
{
    m_aRecientes.removeAll(nPagina);
    for (int& n : m_aRecientes)
        if (n > nPagina)
            --n;
}

void CTesalDoc::CVistasPaginas::Vaciar()
{
    // Forgets the records only; no view is destroyed here.
    m_nPorTipo.clear();
    m_pasajeras.clear();
    m_aRecientes.clear();
}

void CTesalDoc::CVistasPaginas::Contar(const QString& sTipo, int nCambio)
{
    if ((m_nPorTipo[sTipo] += nCambio) <= 0)
        m_nPorTipo.remove(sTipo);
}

void CTesalDoc::CVistasPaginas::Destruir(IVistaPagina* pVista, bool bDiferida)
{
    // Forgotten first, since a new view could later get the same address and pass for a passing
    // one.
    m_pasajeras.remove(pVista);
    // A page shown in the frame may be the one whose button is being
    // handled (a list rebuilt from a later copy of its page): it leaves the
    // frame now, and goes once that handler has returned.
    auto* pObjeto = dynamic_cast<QObject*>(pVista);
    if (bDiferida && pObjeto && pVista->TieneVentana()) {
        if (auto* pVentana = dynamic_cast<IVentanaPagina*>(pVista))
            pVentana->MostrarEnMarco(false);
        pObjeto->deleteLater();
    } else {
        delete pVista;
    }
}
