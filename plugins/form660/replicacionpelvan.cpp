/*
 * Carries boxes that several pages share from one page of the declaration to the others.
 * ReplicarDatos is the general entry: it copies the deceased's boxes forward, then picks by the
 * current page's type one of the ReplicarDatosTipo functions, most of which hand over to a single
 * routine driven by the kReplicas table. Annex 1 has its own routine because its later pages and
 * the annex-10 pages take different boxes. Two further methods work on the whole document whatever
 * page is current: one refills the annex-8 totals, the other takes the annex-8 summary back to
 * annex 7.
 */
#include "form660/pelvandoc.h"
#include "form660/paginaspelvan.h"

#include <algorithm>
#include <initializer_list>

using namespace Pelvan;

namespace {

// The deceased's identification, on every page.
const int kCasillasCausante[] = {29, 28};

// The shared boxes of a page type: what its other pages receive, and what
// the annex-8 pages receive. The source is the current page, or the first
// page of the type.
struct stReplicaTipo
{
    const QString& sTipo;
    // When true the source is the first page of the type, even if another one is current.
    bool bDesdePrimera;
    std::initializer_list<int> aCopias;
    std::initializer_list<int> aAnexo8;
};
// Every type passed to ReplicarDatosTipo needs a row here, since the search result is used without
// an end check. As an example, 2413, 2414 and 2415 go to the other pages of kPagina2A, but only
// 2415 goes to annex 8.
const stReplicaTipo kReplicas[] = {
    {kPagina2A, false, {2413, 2414, 2415}, {2415}},
    {kPagina2B, false, {2613, 2614, 2615}, {2615}},
    {kPagina3A, false, {2816, 2817, 2818}, {2818}},
    {kPagina3B, false, {2906, 2907, 2908}, {2908}},
    {kPagina4, false, {4596, 4597, 4598}, {4598}},
    {kPagina5,
     false,
     {2937, 2938, 2939, 2968, 2969, 2970, 3003, 3004, 3005, 3030, 3031, 3032, 3048, 3049, 3050},
     {2939, 2970, 3005, 3032, 3050}},
    {kPagina6,
     false,
     {3515, 3516, 3517, 3533, 3534, 3535, 3546, 3547, 3548, 3565, 3566, 3567, 3574},
     {3517, 6001, 6002, 3574}},
    {kPagina7, true, {3716, 3717, 3718, 3739, 3740, 3741, 3804, 3805, 3806}, {3718}},
    // The annex-8 pages are its own copies.
    {kPagina8, false, {1591, 1590, 1589}, {}},
};

// Annex 1: the header boxes its later pages take from the first, and the
// two boxes they take under other numbers.
const int kCasillasCabecera[] = {176, 177, 178, 27,  26,  25,  24,  23, 22, 20, 19, 18, 168, 186, 169, 170, 171, 173,
                                 174, 175, 9999, 184, 185, 17, 16, 15, 14, 13, 12, 11, 10, 8,   7,   6,   179};
enum : int {
    CAS_PREFIJO_REFERENCIA = 90,
    CAS_PREFIJO_COPIA = 4000,
    CAS_DEVENGO_COPIA = 4001,
};
// The four taxpayer pairs of an annex-1 page that its annex-10 page carries.
const std::pair<int, int> kParejasSujetoPasivo[] = {{53, 52}, {65, 64}, {77, 76}, {87, 88}};

} // namespace

bool CPelvanDoc::ReplicarDatos()
{
    if (!CModeloDoc::ReplicarDatos())
        return false;
    // A negative current page counts as page 0.
    const int nActual = std::max(GetNumPaginaAct(), 0);
    const stPagina actual = GetPagina(nActual);
    // Only later pages are written: with page 2 current out of five, pages 3 and 4 receive the
    // boxes and pages 0 and 1 keep theirs.
    for (int n = nActual + 1; n < GetNumPaginas(); ++n) {
        stPagina destino = GetPagina(n);
        for (int nCasilla : kCasillasCausante)
            ReplicarCasilla(actual, destino, nCasilla);
    }

    using Replica = bool (CPelvanDoc::*)();
    // A page type without an entry, such as kPagina10, replicates nothing beyond the deceased's
    // boxes.
    const std::pair<const QString&, Replica> familia[] = {
        {kPagina1, &CPelvanDoc::ReplicarDatosTipo1},   {kPagina2A, &CPelvanDoc::ReplicarDatosTipo2A},
        {kPagina2B, &CPelvanDoc::ReplicarDatosTipo2B}, {kPagina3A, &CPelvanDoc::ReplicarDatosTipo3A},
        {kPagina3B, &CPelvanDoc::ReplicarDatosTipo3B}, {kPagina4, &CPelvanDoc::ReplicarDatosTipo4},
        {kPagina5, &CPelvanDoc::ReplicarDatosTipo5},   {kPagina6, &CPelvanDoc::ReplicarDatosTipo6},
        {kPagina7, &CPelvanDoc::ReplicarDatosTipo7},   {kPagina8, &CPelvanDoc::ReplicarDatosTipo8},
        {kPagina9, &CPelvanDoc::ReplicarDatosTipo9},
    };
    for (const auto& [sTipo, replica] : familia)
        if (sTipo == actual.sTipoPag)
            (this->*replica)();

    // This runs after the copies, so the net values are worked out once the shared boxes are in
    // place.
    if (EsDeclaracionOrdinaria()) {
        ActualizarPagina();
        CalcularValoresNetos();
    }
    return true;
}

// ReplicarDatos calls this through the wrappers only when the current page is of the given type,
// which is what makes the current page a valid source.
bool CPelvanDoc::ReplicarDatosTipo(const QString& sTipoPag)
{
    const stReplicaTipo& replica = *std::find_if(std::begin(kReplicas), std::end(kReplicas),
                                                 [&](const stReplicaTipo& r) { return r.sTipo == sTipoPag; });
    const int nOrigen =
        !replica.bDesdePrimera && GetNumPaginaAct() >= 0 ? GetNumPaginaAct() : PosicionPagina(replica.sTipo);
    const stPagina origen = GetPagina(nOrigen);
    // Unlike the deceased's boxes, these go to pages before the source as well as after it.
    for (int n = 0; n < GetNumPaginas(); ++n) {
        if (n == nOrigen)
            continue;
        stPagina destino = GetPagina(n);
        // For kPagina8 itself this branch takes the annex-8 pages, so its empty second list is
        // never needed here.
        if (destino.sTipoPag == replica.sTipo) {
            for (int nCasilla : replica.aCopias)
                ReplicarCasilla(origen, destino, nCasilla);
        } else if (destino.sTipoPag == kPagina8) {
            for (int nCasilla : replica.aAnexo8)
                ReplicarCasilla(origen, destino, nCasilla);
        }
    }
    return true;
}

// The source is the first page of each type here, even for rows that otherwise start from the
// current page.
void CPelvanDoc::ReplicarTotalesEnAnexo8()
{
    for (const stReplicaTipo& replica : kReplicas) {
        const stPagina origen = GetPagina(PosicionPagina(replica.sTipo));
        for (int n : PaginasTipo(kPagina8)) {
            stPagina destino = GetPagina(n);
            for (int nCasilla : replica.aAnexo8)
                ReplicarCasilla(origen, destino, nCasilla);
        }
    }
}

void CPelvanDoc::ReplicarResumenEnAnexo7()
{
    const QList<int> aAnexo7 = PaginasTipo(kPagina7);
    for (int n : PaginasTipo(kPagina8)) {
        const stPagina origen = GetPagina(n);
        for (int m : aAnexo7) {
            stPagina destino = GetPagina(m);
            // An annex-8 page feeds only the annex-7 pages with the same occurrence number, so
            // each copy keeps its own summary.
            if (destino.nCasRec != origen.nCasRec)
                continue;
            for (int nCasilla : kCasillasResumenAnexo8)
                ReplicarCasilla(origen, destino, nCasilla);
        }
    }
}

bool CPelvanDoc::ReplicarDatosTipo1()
{
    const int nPrimera = PosPag(kPagina1);
    const stPagina primera = GetPagina(nPrimera);
    // The n-th annex-10 page carries the taxpayers of the n-th annex-1 page.
    int nAnexo10 = 0;
    for (int n = nPrimera + 1; n < GetNumPaginas(); ++n) {
        stPagina destino = GetPagina(n);
        if (destino.sTipoPag == kPagina1) {
            CopiarCasilla(primera, destino, CAS_PREFIJO_REFERENCIA, CAS_PREFIJO_COPIA);
            for (int nCasilla : kCasillasCabecera)
                ReplicarCasilla(primera, destino, nCasilla);
            CopiarCasilla(primera, destino, CAS_FECHA_DEVENGO, CAS_DEVENGO_COPIA);
            ReplicarCasilla(primera, destino, CAS_CASO_CALCULO);
        } else if (destino.sTipoPag == kPagina10) {
            // The counter advances for every annex-10 page, matched or not. With the first annex-1
            // page at 0, the third annex-10 page reads page 2, so the pairing relies on the
            // annex-1 pages being consecutive.
            const int nAnexo1 = nPrimera + nAnexo10++;
            const stPagina anexo1 = GetPagina(nAnexo1);
            // With more annex-10 pages than annex-1 pages, the index lands on another type and the
            // page is left as it is.
            if (anexo1.sTipoPag != kPagina1)
                continue;
            for (const auto& [nPrimeraCasilla, nSegundaCasilla] : kParejasSujetoPasivo) {
                // An empty first box skips the whole pair, and the annex-10 page keeps what it
                // held in both boxes.
                if (GetCasilla(nPrimeraCasilla, nAnexo1).isEmpty())
                    continue;
                ReplicarCasilla(anexo1, destino, nPrimeraCasilla);
                ReplicarCasilla(anexo1, destino, nSegundaCasilla);
            }
        }
    }
    return true;
}

// This and the similar wrappers give each type the parameterless signature that the table in
// ReplicarDatos calls through.
bool CPelvanDoc::ReplicarDatosTipo2A()
{
    return ReplicarDatosTipo(kPagina2A);
}

bool CPelvanDoc::ReplicarDatosTipo2B()
{
    return ReplicarDatosTipo(kPagina2B);
}

bool CPelvanDoc::ReplicarDatosTipo3A()
{
    return ReplicarDatosTipo(kPagina3A);
}

bool CPelvanDoc::ReplicarDatosTipo3B()
{
    return ReplicarDatosTipo(kPagina3B);
}

bool CPelvanDoc::ReplicarDatosTipo4()
{
    return ReplicarDatosTipo(kPagina4);
}

bool CPelvanDoc::ReplicarDatosTipo5()
{
    return ReplicarDatosTipo(kPagina5);
}

bool CPelvanDoc::ReplicarDatosTipo6()
{
    return ReplicarDatosTipo(kPagina6);
}

bool CPelvanDoc::ReplicarDatosTipo7()
{
    return ReplicarDatosTipo(kPagina7);
}

bool CPelvanDoc::ReplicarDatosTipo8()
{
    return ReplicarDatosTipo(kPagina8);
}

bool CPelvanDoc::ReplicarDatosTipo9()
{
    // Annex 9 shares nothing between its pages.
    return true;
}
