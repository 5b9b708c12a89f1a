#include "database/colecciones/inmuebles.h"

namespace {
const QString aval = QStringLiteral("AVAL");
} // namespace

bool CBienUrbano::BorrarBienesUrbanos(const QString& codigo)
{
    // A row without a type is a property.
    return BorrarDonde(Definicion(), codigo, QStringLiteral("[CDTIPBIE] IS NULL OR [CDTIPBIE] <> ?"), {aval});
}

bool CAvalHipotecario::BorrarAvalesHipotecarios(const QString& codigo)
{
    return BorrarDonde(Definicion(), codigo, QStringLiteral("[CDTIPBIE] = ?"), {aval});
}
