#pragma once

#include "services/soap/soapmensaje.h"

#include <QNetworkProxy>
#include <QString>

// Which of the two client variants a web-service client behaves as; they
// differ in the proxy handling and some trace lines.
enum class EToolkitSoap { Soap2, Soap3 };

// The variant of this platform (Es_Windows_Vista_7_o_Superior): Soap3.
EToolkitSoap ToolkitActual();

class QNetworkReply;

// Waits in a local event loop, with the user's input kept queued, until the
// reply has finished or the time-out has passed; an unfinished reply is
// aborted and false returned.
bool EsperarRespuesta(QNetworkReply* reply, int segundos);

// One SOAP 1.1 request over HTTP, sent synchronously: the call waits in a
// local event loop until the answer arrives or the time-out passes. An
// answer over 4 MB, or nested more than 64 elements deep inside the Body,
// is not a SOAP answer (Correcta() false).
// The envelope uses the prefix "SOAP"; each body element declares its
// namespace as the default one when it differs from its parent's.
class CSoapCliente
{
public:
    void SetEndPointURL(const QString& url) { m_strUrl = url; }
    void SetSoapAction(const QString& accion) { m_strSoapAction = accion; }
    // An explicit proxy (with its user and password when it asks for them);
    // without one the application's proxy setting applies.
    void SetProxy(const QNetworkProxy& proxy) { m_proxy = proxy; m_bProxy = true; }
    void SetTimeOut(int segundos) { m_nTimeOut = segundos; }

    CSoapRespuesta Enviar(const CSoapElemento& cuerpo) const;

    // The envelope text that Enviar posts.
    static QByteArray Sobre(const CSoapElemento& cuerpo);

private:
    QString m_strUrl;
    QString m_strSoapAction;
    QNetworkProxy m_proxy;
    bool m_bProxy = false;
    int m_nTimeOut = 30;
};
