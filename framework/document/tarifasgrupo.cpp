/*
 * Looks up short constant tables row by row; a text that matches no row gets the fallback.
 */
#include "document/tarifasgrupo.h"

#include "foundation/codigos.h"

QString TarifaDelGrupo(const QString& sGrupo, const char* CTarifasGrupo::*pTarifa)
{
    // The match is case-sensitive: "III" with &CTarifasGrupo::sBonificacion gives "BG3", "iii" an
    // empty string.
    for (const CTarifasGrupo& tarifas : kTarifasPorGrupo)
        if (sGrupo == QLatin1String(tarifas.sGrupo))
            return QLatin1String(tarifas.*pTarifa);
    return QString();
}

int NumeroTramo(const QString& sTramo, int nSinTramo)
{
    for (const CTramoPatrimonio& tramo : kNumeroTramo)
        if (MismoCodigo(sTramo, QLatin1String(tramo.sTramo)))
            return tramo.nNumero;
    return nSinTramo;
}
