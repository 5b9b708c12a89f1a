#pragma once

#include "database/colecciones/coleccion.h"
#include "database/legadossets.h"

// Bequeathed assets and rights; a copy keeps the order numbers.
class CRelBieDerLeg : public CColeccionAnexo<CRelBieDerLegSet>
{
};

// Asset relation per NIF; a copy renumbers.
class CRelBienes : public CColeccionAnexo<CRelBienesSet, CCopiaRenumerada>
{
};
