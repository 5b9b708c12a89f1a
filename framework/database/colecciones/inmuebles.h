#pragma once

#include "database/colecciones/coleccion.h"
#include "database/inmueblesets.h"

// Urban properties and mortgage guarantees of a declaration; every
// operation acts on both kinds.
class CBienUrb : public CColeccionConsultable<CBienUrbSet, CCopiaRenumerada>
{
};

class CBienUrbano : public CBienUrb
{
public:
    // Deletes the properties, guarantees excepted; false after an error.
    bool BorrarBienesUrbanos(const QString& codigo);
};

class CAvalHipotecario : public CBienUrb
{
public:
    // Deletes the guarantees; false after an error.
    bool BorrarAvalesHipotecarios(const QString& codigo);
};

class CBienRust : public CColeccionConsultable<CBienRustSet, CCopiaRenumerada>
{
};

class CBieInmNatUrb : public CColeccionAnexo<CBieInmNatUrbSet, CCopiaRenumerada>
{
};
