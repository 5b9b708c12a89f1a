/*
 * Joins each page type of form 660 to the class that shows it and to its declaration, in one
 * static table that the three public functions scan from the top. PaginasDeclaradas and
 * TiposVistaPelvan list the table's declarations and types in its order, and CrearVistaPelvan
 * makes a view from the row whose type matches. A page given a row here is thus known to all three
 * at once.
 */
#include "form660/vistaspelvan.h"

#include "form660/paginaspelvan.h"
#include "form660/pelvanp10view.h"
#include "form660/pelvanp1view.h"
#include "form660/vistascaudalpelvan.h"
#include "form660/vistasdocumentopelvan.h"

using namespace Pelvan;

namespace {

// Each instantiation has the same signature, so the table can hold constructors of different
// classes as plain function pointers.
template <class TVista>
CPelvanView* Crear(CPelvanDoc* pDoc)
{
    return new TVista(pDoc);
}

struct stVistaTipo
{
    // A reference: the table keeps no string of its own.
    const QString& sTipo;
    CPelvanView* (*crear)(CPelvanDoc*);
    // Called only by PaginasDeclaradas, so filling the table builds no declaration.
    const stPaginaPelvan& (*declaracion)();
};
const stVistaTipo kVistas[] = {
    {kPagina1, &Crear<CPelvanP1View>, &Pagina1},    {kPagina10, &Crear<CPelvanP10View>, &Pagina10},
    {kPagina2A, &Crear<CPelvanP2AView>, &Pagina2A}, {kPagina2B, &Crear<CPelvanP2BView>, &Pagina2B},
    {kPagina3A, &Crear<CPelvanP3AView>, &Pagina3A}, {kPagina3B, &Crear<CPelvanP3BView>, &Pagina3B},
    {kPagina4, &Crear<CPelvanP4View>, &Pagina4},    {kPagina5, &Crear<CPelvanP5View>, &Pagina5},
    {kPagina6, &Crear<CPelvanP6View>, &Pagina6},    {kPagina7, &Crear<CPelvanP7View>, &Pagina7},
    {kPagina8, &Crear<CPelvanP8View>, &Pagina8},    {kPagina9, &Crear<CPelvanP9View>, &Pagina9},
    {kPaginaP1, &Crear<CPelvanPP1View>, &PaginaP1}, {kPaginaP2, &Crear<CPelvanPP2View>, &PaginaP2},
    {kPaginaP3, &Crear<CPelvanPP3View>, &PaginaP3}, {kPaginaP4, &Crear<CPelvanPP4View>, &PaginaP4},
    {kPaginaP5, &Crear<CPelvanPP5View>, &PaginaP5}, {kPaginaS1, &Crear<CPelvanPS1View>, &PaginaS1},
    {kPaginaS2, &Crear<CPelvanPS2View>, &PaginaS2},
};

} // namespace

QList<const stPaginaPelvan*> Pelvan::PaginasDeclaradas()
{
    QList<const stPaginaPelvan*> paginas;
    for (const stVistaTipo& vista : kVistas)
        paginas << &vista.declaracion();
    return paginas;
}

QStringList Pelvan::TiposVistaPelvan()
{
    QStringList aTipos;
    for (const stVistaTipo& vista : kVistas)
        aTipos << vista.sTipo;
    return aTipos;
}

CPelvanView* Pelvan::CrearVistaPelvan(CPelvanDoc* pDoc, const QString& sTipoPag)
{
    for (const stVistaTipo& vista : kVistas)
        if (vista.sTipo == sTipoPag)
            return vista.crear(pDoc);
    return nullptr;
}
