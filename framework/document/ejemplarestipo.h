#pragma once

#include "document/tesaldoc.h"

#include <algorithm>
#include <span>

// One row of a form's table of page types: the copies a page of that type
// is printed as, in printing order.
struct stEjemplaresTipo
{
    const QString& sTipo;
    QList<Ejemplar> ejemplares;
};

// The row of that page type, or null when the form has no such type.
inline const stEjemplaresTipo* BuscarEjemplaresTipo(std::span<const stEjemplaresTipo> tabla, const QString& sTipo)
{
    const auto it = std::find_if(tabla.begin(), tabla.end(),
                                 [&](const stEjemplaresTipo& tipo) { return tipo.sTipo == sTipo; });
    return it == tabla.end() ? nullptr : &*it;
}

// Gives the page the copies of its type; false when the form has no such type.
inline bool AsociarEjemplaresTipo(std::span<const stEjemplaresTipo> tabla, CTesalDoc::stPagina* pPagina)
{
    const stEjemplaresTipo* pTipo = BuscarEjemplaresTipo(tabla, pPagina->sTipoPag);
    if (!pTipo)
        return false;
    for (const Ejemplar ejemplar : pTipo->ejemplares)
        pPagina->TipoEjemplar(ejemplar);
    return true;
}
