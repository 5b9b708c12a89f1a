#pragma once

#include "database/colecciones/coleccion.h"
#include "database/segurosvidasets.h"

// Life-insurance contracts and their beneficiaries. Neither copy touches
// DENUMPOL or NUMORDEN, so handling both tables with the same codes (the
// beneficiaries first) keeps every beneficiary with its contract.
class CConSegVid : public CColeccionAnexo<CConSegVidSet>
{
};

class CConSegVidDetail : public CColeccionAnexo<CConSegVidDetailSet>
{
};
