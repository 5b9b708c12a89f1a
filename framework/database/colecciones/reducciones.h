#pragma once

#include "database/colecciones/coleccion.h"
#include "database/reduccionessets.h"

// Reductions for tax benefits; a copy keeps the order numbers and the key
// to the asset row (CDCLAVE), which is that row's kept NUMORDEN.
class CRedBenFiscales : public CColeccionAnexo<CRedBenFiscalesSet>
{
};

// Reductions of the donation form.
class CMantReduccion : public CColeccionAnexo<CMantReduccionSet>
{
};
