#pragma once

#include "database/colecciones/coleccion.h"
#include "database/intervset.h"

// A copied participant row takes a new participant code; the time stamp is
// carried by no operation and stays null.
struct CReglasIntervinientes
{
    static void Definir(CDefColeccion& def);
};

// The participant rows of one declaration (book rows are never touched).
class CIntervinientes : public CColeccion<CIntervSet, CReglasIntervinientes>
{
public:
    // The next free participant code; empty after an error.
    static QString ObtenerCodigo();
};
