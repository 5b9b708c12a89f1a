#pragma once

#include "database/colecciones/coleccion.h"
#include "database/sucesionsets.h"

// Succession characteristics of a declaration, under both names of the
// table's classes; the two behave alike.
class CSucesion : public CColeccion<CSucesionSet>
{
};

class CCaracSucesion : public CColeccion<CCaracSucesionSet>
{
};
