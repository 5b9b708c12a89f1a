/*
 * Reads web-service settings through CParamSisSet, nearly all by way of ParametroSistema(), and
 * gives the time-out and the trace switch a default when their parameter is empty.
 */
#include "services/parametrosws.h"

#include "database/paramsisset.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/traza.h"

QString ParametroSistema(const QString& clave)
{
    CTesalApp* app = CTesalApp::Actual();
    if (!app || !app->m_pDB)
        return QString();
    CParamSisSet parametros(app->m_pDB);
    return parametros.GetValorParam(clave);
}

QString ParametroDeEntorno(const QString& sufijo)
{
    // Two lookups: the first gives the prefix, the second the value. With prefix "A" and suffix
    // "B" the key read is "AB".
    return ParametroSistema(ParametroSistema(CONST_Z_CLAVE_ENTORNO) + sufijo);
}

QStringList ParametrosAutoliquidacionVacios(CDaoDatabase* pDB)
{
    CParamSisSet parametros(pDB);
    QStringList aVacios;
    for (const QString& sClave :
         {parametros.GetValorParam(CONST_Z_CLAVE_ENTORNO) + CONST_WSURL, CONST_WSMETODO, CONST_WSURLXML})
        if (parametros.GetValorParam(sClave).isEmpty())
            aVacios << sClave;
    return aVacios;
}

int TimeOutServicios()
{
    // The cast drops decimals before the test, so 0.5 becomes 0 and gives 30.
    const int segundos = static_cast<int>(Currency2Double(ParametroSistema(CONST_WSTIMEOUT)));
    return segundos > 0 ? segundos : 30;
}

std::unique_ptr<CTraza> CrearTrazaServicios()
{
    const QString activar = ParametroSistema(CONST_TRAZA).toUpper();
    return std::make_unique<CTraza>(activar.isEmpty() ? QStringLiteral("N") : activar);
}
