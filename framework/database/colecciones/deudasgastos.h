#pragma once

#include "database/colecciones/coleccion.h"
#include "database/deudasgastossets.h"

// Deductible debts and charges, and deductible expenses; copies keep the
// order numbers.
class CDeuCarDeducibles : public CColeccionAnexo<CDeuCarDeduciblesSet>
{
};

class CGastosDeducibles : public CColeccionAnexo<CGastosDeduciblesSet>
{
};
