#pragma once

#include "database/colecciones/coleccion.h"
#include "database/documentossets.h"
#include "database/tiporentaset.h"

// Documents and files of a declaration; copies keep the order numbers.
class CDocumentos : public CColeccionConsultable<CDocumentosSet>
{
};

class CFicheros : public CColeccionConsultable<CFicherosSet>
{
};

// Income type of a documented legal act.
class CTipoRenta : public CColeccionConsultable<CTipoRentaSet>
{
};
