#pragma once

#include "database/colecciones/coleccion.h"
#include "database/juegosets.h"

// A copied establishment row takes a new establishment code, drawn again
// after a duplicate; the time stamp is carried by no operation and stays
// null.
struct CReglasEstablecimiento
{
    static void Definir(CDefColeccion& def);
};

// The establishment rows of one declaration (book rows are never touched).
class CEstablecimiento : public CColeccion<CEstablecimientoSet, CReglasEstablecimiento>
{
protected:
    // The next free establishment code; after an error, shown to the user,
    // the empty text.
    static QString ObtenerCodigo();
};
