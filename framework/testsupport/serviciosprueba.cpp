/*
 * Stores the service settings as rows of the parameter table PAPARSIS, one statement for each key.
 */
#include "serviciosprueba.h"

#include "database/dao/daodatabase.h"
#include "foundation/constantes.h"

#include <initializer_list>
#include <utility>

void DirigirServiciosAutoliquidacion(CDaoDatabase& db, const QString& sRaiz, const QString& sMetodo, int nSegundos)
{
    // The environment value "PRU" is also the prefix of the two URL keys below it, so the three
    // must change together. CONST_WSURLXML gets a fixed text that does not depend on sRaiz.
    for (const auto& [sClave, sValor] : std::initializer_list<std::pair<QString, QString>>{
             {CONST_Z_CLAVE_ENTORNO, QStringLiteral("PRU")},
             {QStringLiteral("PRUWSUrl"), sRaiz + QStringLiteral("/autoliq")},
             {QStringLiteral("PRUWSCenUrl"), sRaiz + QStringLiteral("/censo")},
             {CONST_WSMETODO, sMetodo},
             {CONST_WSURLXML, QStringLiteral("http://ws.vardel.example/autoliq")},
             {CONST_WSTIMEOUT, QString::number(nSegundos)}})
        db.Execute(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES (?, ?)"),
                   {sClave, sValor});
}
