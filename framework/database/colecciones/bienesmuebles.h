#pragma once

#include "database/colecciones/coleccion.h"
#include "database/otrosbienessets.h"
#include "database/valoressets.h"
#include "database/vehiculosaerembset.h"

// Other assets and rights of a succession; a copy keeps the order numbers.
class COtrBienDer : public CColeccionAnexo<COtrBienDerSet>
{
};

// Other goods of a donation or mortgaged property of a legal act; a copy
// renumbers.
class COtrosBienes : public CColeccionConsultable<COtrosbienesSet, CCopiaRenumerada>
{
public:
    // DESCRIPC of the declaration's first row in the engine's order; empty
    // when there is none and after an error, which is shown.
    static QString ObtenerDescOtroBien(const QString& codigo);
};

// Securities traded and not traded on organised markets; copies keep the
// order numbers.
class CValMobNeg : public CColeccionAnexo<CValMobNegSet>
{
};

class CValMobNoNeg : public CColeccionConsultable<CValMobNoNegSet>
{
};

// Vehicles, aircraft and boats; the date of first registration is carried
// as stored, empty included.
class CVehiculosAerEmb : public CColeccionAnexo<CVehiculosAerEmbSet>
{
};
