#pragma once

#include "database/colecciones/coleccion.h"
#include "database/exencionessets.h"

// Exemptions common to all heirs, and in one taxpayer's share; copies keep
// the order numbers and the taxpayer.
class CExeFisComunes : public CColeccionAnexo<CExeFisComunesSet>
{
};

class CExeFisLegPorHer : public CColeccionAnexo<CExeFisLegPorHerSet>
{
};
