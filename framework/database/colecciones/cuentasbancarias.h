#pragma once

#include "database/colecciones/coleccion.h"
#include "database/cuentasbancariasset.h"

// Bank accounts; a copy keeps the order numbers.
class CCuentasBancarias : public CColeccionAnexo<CCuentasBancariasSet>
{
};
