#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CDaoDatabase;
class CTraza;

// What every web-service client reads from the host's system parameters.

// The value of a system parameter of the host's open database; empty when
// there is no host, no database or no such parameter.
QString ParametroSistema(const QString& clave);

// The value of the system parameter whose key is the environment prefix
// ("Z_CLAVE_ENTORNO") followed by `sufijo`.
QString ParametroDeEntorno(const QString& sufijo);

// The keys of the system parameters of `pDB` that a self-assessment code
// request cannot go without and that are empty: the service address (its
// key under the environment prefix), "WSMetodo" and "WSUrlXml", in that
// order. Without the method and the namespace the request names no
// operation.
QStringList ParametrosAutoliquidacionVacios(CDaoDatabase* pDB);

// "WSTimeOut" in whole seconds; 30 when empty or not above 0.
int TimeOutServicios();

// A trace writer switched by "Traza" in upper case ("N" when empty).
std::unique_ptr<CTraza> CrearTrazaServicios();
