#include "form660/vistasdocumentopelvan.h"

#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page P3 of the private inheritance document: the goods added to the
// estate, a list of descriptions and values; the goods added to an heir's
// share with the donations accumulated, and the legacies, four blocks each
// of the person on one line and the good with its value on the next.

using namespace Pelvan;

namespace {

using T = stControlPagina;

constexpr int kBloques = 4;
// A block's good stands this far under its person; the next block further.
constexpr int kBajadaBien = 18;
constexpr int kPasoBloque = 38;

// A group of blocks: block b uses the b-th box of each range.
struct stGrupoP3
{
    const char* pszTitulo;
    int nPrimeraPersona, nPrimerBien, nPrimerValor;
    int idsPersona[kBloques], idsBien[kBloques], idsValor[kBloques];
    const char* pszBien;
    int nXBien, nAnchoBien, nAnchoValor;
};

const stGrupoP3 kAdicionesPorcion = {
    "Bienes Adicionables a la porción hereditaria individual y Acumulación de donaciones",
    8578, 8570, 8574,
    {10049, 10124, 10050, 10127}, {10141, 10143, 10147, 10151}, {10051, 10145, 10149, 10316},
    "Bien adicionable/acumulación", 159, 202, 68};
const stGrupoP3 kLegados = {
    "Legados",
    8590, 8582, 8586,
    {10130, 10133, 10136, 10139}, {10155, 10159, 10163, 10167}, {10157, 10161, 10165, 10169},
    "Bien legado.", 93, 268, 70};

// The group under its title at y; answers the y below it.
int Grupo(CDeclaracionPelvan& decl, const stGrupoP3& g, int nY)
{
    decl.Rotulo({44, nY, 440, kAltoFila + 1}, g.pszTitulo);
    nY += kPasoFila + 2;
    for (int b = 0; b < kBloques; ++b, nY += kPasoBloque)
        decl.Casilla(g.nPrimeraPersona + b, g.idsPersona[b], T::Edit, {73, nY, 399, kAltoFila}, kEstiloTexto, "D/Dña.")
            .Casilla(g.nPrimerBien + b, g.idsBien[b], T::Edit, {g.nXBien, nY + kBajadaBien, g.nAnchoBien, kAltoFila},
                     kEstiloTexto, g.pszBien)
            .Casilla(g.nPrimerValor + b, g.idsValor[b], T::EditDecimal,
                     {405, nY + kBajadaBien, g.nAnchoValor, kAltoFila}, kEstiloImporte, "Valor bien.");
    return nY - kPasoBloque + kBajadaBien + kAltoFila;
}

stPaginaPelvan DeclararP3()
{
    CDeclaracionPelvan decl(kPaginaP3, kPaginaP3, ReglaOcurrencia::Ninguna);
    decl.Cabecera();
    int nY = CasillasTabla(
        decl,
        {"Bienes Adicionables al caudal hereditario",
         8550,
         10,
         {{"Descripción", T::Edit, kEstiloTexto, 44, 272,
           {10197, 10199, 10201, 10203, 10205, 10207, 10038, 10039, 10040, 10041}},
          {"Valor declarado.", T::EditDecimal, kEstiloImporte, 380, 84,
           {10042, 10043, 10044, 10045, 10046, 10047, 10048, 9423, 9432, 9434}}},
         {}},
        58);
    nY = Grupo(decl, kAdicionesPorcion, nY + 3 * kSeparacionTablas);
    Grupo(decl, kLegados, nY + 3 * kSeparacionTablas);
    // The list, then each group's persons before its goods and values.
    decl.ImprimirEnOrden(Casillas(8550, 8569) + Casillas(8578, 8581) + Casillas(8570, 8577) + Casillas(8590, 8593)
                         + Casillas(8582, 8589));
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::PaginaP3()
{
    static const stPaginaPelvan pagina = DeclararP3();
    return pagina;
}

CPelvanPP3View::CPelvanPP3View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, PaginaP3())
{
}
