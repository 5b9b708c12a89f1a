#pragma once

#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "services/ajustesinternet.h"

#include <QString>
#include <QTemporaryDir>

// What a web-service client needs around it in a test: a recording host
// with a trace folder, a fresh user database as the host's database, short
// time-outs, tracing on, and Internet settings without any proxy (so that
// the user's own environment never decides the proxy of a test).
class CEntornoServicios
{
public:
    CEntornoServicios();
    ~CEntornoServicios();

    void Parametro(const QString& clave, const QString& valor);
    QString Traza() const;

    QTemporaryDir m_dir;
    CBaseDatosPrueba m_bd;
    CAppGrabadora m_app;
    CAjustesInternet m_internet;
};
