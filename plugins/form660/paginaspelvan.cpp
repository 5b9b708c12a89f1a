/*
 * Builds and changes the page structure of a declaration. A new declaration gets one page of each
 * type, or the first page alone, depending on its kind; further annex pages are then inserted with
 * a number that counts the pages of their type. Other methods find and count pages by type, and
 * decide from the current page whether an annex may be added or removed. Page positions shift when
 * pages are inserted or deleted, so they are looked up anew instead of being stored.
 */
#include "form660/pelvandoc.h"
#include "form660/paginaspelvan.h"
#include "form660/vistaspelvan.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

using namespace Pelvan;

namespace {

// The pages of a new ordinary declaration, in page order.
const QString* const kTiposPagina[] = {
    &kPagina1, &kPagina2A, &kPagina2B, &kPagina3A, &kPagina3B, &kPagina4,
    &kPagina5, &kPagina6,  &kPagina7,  &kPagina8,  &kPagina9,  &kPagina10,
};
// Follows the table above. Its first entry must stay kPagina1, since declarations with a single
// page take just that entry.
constexpr int kPaginasIniciales = int(std::size(kTiposPagina));

// The kinds of declaration that have annex 1 alone.
const QString kDeclaracionesSoloAnexo1[] = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};

// A run of consecutive boxes: its first box and how many.
struct stBloque
{
    int nInicio;
    int nCasillas;
};

// The box blocks that let a page of each type take a further page.
struct stBloquesTipo
{
    const QString& sTipo;
    std::initializer_list<stBloque> bloques;
};
// The entry {768, 13} covers boxes 768 to 780. The block lists live as long as this table because
// its entries are initialised as aggregates; a constructor in stBloquesTipo would leave them
// dangling.
const stBloquesTipo kBloquesAnexo[] = {
    {kPagina4, {{768, 13}, {885, 13}, {1028, 13}}},
    {kPagina5, {{1115, 13}, {1180, 13}}},
    {kPagina6, {{1315, 12}, {1375, 12}, {1439, 13}}},
    {kPagina7, {{1511, 13}, {1550, 13}, {1576, 13}}},
    {kPagina8, {{1624, 8}, {1672, 8}, {1712, 8}, {1770, 10}}},
    {kPagina9, {{1799, 8}, {1831, 8}, {1855, 8}, {1881, 9}}},
};

} // namespace

bool CPelvanDoc::CrearEstructPaginas()
{
    // The base class goes first, and its failure ends the creation before any page is added here.
    if (!CModeloDoc::CrearEstructPaginas())
        return false;
    const QString sTipo = TipoDeclaracion();
    int nPaginas = 0;
    if (EsTipoOrdinario(sTipo))
        nPaginas = kPaginasIniciales;
    else if (std::find(std::begin(kDeclaracionesSoloAnexo1), std::end(kDeclaracionesSoloAnexo1), sTipo) !=
             std::end(kDeclaracionesSoloAnexo1))
        nPaginas = 1;
    else
        return false;
    for (int n = 0; n < nPaginas; ++n)
        CrearPagina(n, stPagina(n, *kTiposPagina[n], 0, true));
    return true;
}

QStringList CPelvanDoc::TiposPagina() const
{
    return TiposVistaPelvan();
}

IVistaPagina* CPelvanDoc::CrearVistaTipo(const QString& sTipoPag)
{
    return CrearVistaPelvan(this, sTipoPag);
}

void CPelvanDoc::RecargarPrimeraPagina(const QString& sTipoPag)
{
    const int nPrimera = PosPag(sTipoPag);
    // Without a view for that page there is nothing to reload.
    IVistaPagina* pVista = VistaPagina(nPrimera);
    if (!pVista)
        return;
    if (GetNumPaginaAct() == nPrimera) {
        pVista->CargarDatos();
        return;
    }
    // The page shown went with the rebuild, or shows what it no longer
    // holds: it is not stored.
    MostrarPaginaSinGuardar(nPrimera);
}

bool CPelvanDoc::AsociarTiposEjemplares(stPagina* pPagina)
{
    // Annex 10 gets no copy types here.
    if (pPagina->sTipoPag != kPagina10) {
        pPagina->TipoEjemplar(EJ_ANEXO_ADMINISTRACION);
        pPagina->TipoEjemplar(EJ_ANEXO_INTERESADO);
        pPagina->TipoEjemplar(EJ_BORRADOR);
    }
    return true;
}

// Returns the number of pages, not -1, when no page has the type, so callers must compare the
// result with GetNumPaginas().
int CPelvanDoc::PosicionPagina(const QString& sTipoPag) const
{
    for (int n = 0; n < GetNumPaginas(); ++n)
        if (GetPagina(n).sTipoPag == sTipoPag)
            return n;
    return GetNumPaginas();
}

int CPelvanDoc::NumeroPaginasTipo(const QString& sTipoPag) const
{
    int nPaginas = 0;
    for (int n = 0; n < GetNumPaginas(); ++n)
        if (GetPagina(n).sTipoPag == sTipoPag)
            ++nPaginas;
    return nPaginas;
}

bool CPelvanDoc::InsertarPaginaAnexo(const QString& sTipoPag, int nPagina)
{
    // The count is taken before the insertion: with two pages of the type already there, the new
    // one gets number 2, as the first had 0.
    return CrearPagina(nPagina, stPagina(nPagina, sTipoPag, NumeroPaginasTipo(sTipoPag), true));
}

bool CPelvanDoc::EsPaginaBienImueble(const QString& sTipoPag)
{
    for (const QString* pTipo : {&kPagina2A, &kPagina2B, &kPagina3A, &kPagina3B, &kPagina4})
        if (*pTipo == sTipoPag)
            return true;
    return false;
}

bool CPelvanDoc::DestruirAnexo(int nPagina)
{
    EliminarPagina(nPagina);
    return true;
}

bool CPelvanDoc::CrearAnexos(const QString& sTipoPag)
{
    // Runs from the end because a deletion moves the later pages down. The page numbered 0 of the
    // type is kept, and positions 0 and 1 are never touched.
    for (int n = GetNumPaginas() - 1; n >= 2; --n) {
        const stPagina pagina = GetPagina(n);
        if (pagina.sTipoPag == sTipoPag && pagina.nCasRec != 0)
            DestruirAnexo(n);
    }
    return true;
}

bool CPelvanDoc::PosibleCrearAnexo()
{
    const QString sTipo = GetTipoPaginaAct();
    if (sTipo == kPagina1 || sTipo == kPagina2A || sTipo == kPagina10)
        return false;
    return CompruebaCrearAnexo();
}

bool CPelvanDoc::CompruebaCrearAnexo() const
{
    const QString sTipo = GetTipoPaginaAct();
    const auto it = std::find_if(std::begin(kBloquesAnexo), std::end(kBloquesAnexo),
                                 [&](const stBloquesTipo& tipo) { return tipo.sTipo == sTipo; });
    // Types missing from the table, such as "2B" or "3A", cannot take a further page.
    if (it == std::end(kBloquesAnexo))
        return false;
    for (const stBloque& bloque : it->bloques) {
        if (bloque.nCasillas <= 0)
            return true;
        bool bLleno = true;
        for (int nCasilla = bloque.nInicio; bLleno && nCasilla < bloque.nInicio + bloque.nCasillas; ++nCasilla)
            bLleno = !GetCasilla(nCasilla, -1).isEmpty();
        // One completely filled block is enough, even if the other blocks of the page are empty.
        // The inner loop stops at the first empty box.
        if (bLleno)
            return true;
    }
    return false;
}

bool CPelvanDoc::PosibleDestruirAnexo()
{
    const int nAnterior = AnteriorPagVisible();
    if (nAnterior < 0)
        return false;
    const QString sTipo = GetPagina(nAnterior).sTipoPag;
    // The types above "2" and up to "9" in byte order: "2A" to "9".
    static const QString kAnteriorAlPrimero = QStringLiteral("2");
    // The previous visible page must have the same type, so the first page of a type cannot be
    // removed. As text "10" sorts before "2" and "P1" after "9", which leaves both out.
    return sTipo == GetTipoPaginaAct() && sTipo > kAnteriorAlPrimero && sTipo <= kPagina9;
}
