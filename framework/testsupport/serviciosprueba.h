#pragma once

#include <QString>

class CDaoDatabase;

// The system parameters that send the self-assessment request (SOAP method
// `sMetodo`) and the census calls of the environment "PRU" to a test's
// loopback server at `sRaiz` ("http://127.0.0.1:port"), waiting `nSegundos`
// for each answer.
void DirigirServiciosAutoliquidacion(CDaoDatabase& db, const QString& sRaiz, const QString& sMetodo, int nSegundos);
