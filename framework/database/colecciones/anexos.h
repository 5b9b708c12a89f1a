#pragma once

#include "database/bienesadicionablessets.h"
#include "database/cargadeudaset.h"
#include "database/colecciones/coleccion.h"
#include "database/donacionesactividadessets.h"

// Accumulated earlier donations.
class CAcmDonaciones : public CColeccionAnexo<CAcmDonacionesSet>
{
};

// Business activities; a copy keeps the activity numbers.
class CActividades : public CColeccionAnexo<CActividadesSet>
{
};

// Assets added to the estate.
class CBienAdcCauHer : public CColeccionAnexo<CBienAdcCauHerSet>
{
};

// Assets added to one taxpayer's share; a copy keeps the taxpayer.
class CBienAdcPorHerInd : public CColeccionAnexo<CBienAdcPorHerIndSet>
{
};

// Charges and debts; a copy renumbers.
class CCargaDeuda : public CColeccionConsultable<CCargaDeudaSet, CCopiaRenumerada>
{
};
