#pragma once

#include "services/soap/soapcliente.h"

#include <QString>

#include <memory>

class CTraza;

// Asks the self-assessment web service for the official code of a
// declaration. One object serves one attempt: the caller fills it through
// the setters, calls ObtenerCodAutoliquidacion once and deletes it; it
// retries with a new object while the status is -1.
class CAutoliquidacionSoap
{
public:
    explicit CAutoliquidacionSoap(EToolkitSoap toolkit = ToolkitActual());
    virtual ~CAutoliquidacionSoap();
    CAutoliquidacionSoap(const CAutoliquidacionSoap&) = delete;
    CAutoliquidacionSoap& operator=(const CAutoliquidacionSoap&) = delete;

    void SetModelo(const QString& modelo) { m_strModelo = modelo; }
    void SetUrl(const QString& url) { m_strUrl = url; }
    void SetMetodo(const QString& metodo) { m_strMetodo = metodo; }
    void SetUrlXml(const QString& urlXml) { m_strUrlXml = urlXml; }
    // The five manual-proxy user parameters as CParamUserSet reads them
    // (the password in clear).
    void SetProxyConfigManual(const QString& valor) { m_strProxyConfigManual = valor; }
    void SetProxyAddress(const QString& valor) { m_strProxyAddress = valor; }
    void SetProxyPort(const QString& valor) { m_strProxyPort = valor; }
    void SetProxyUser(const QString& valor) { m_strProxyUser = valor; }
    void SetProxyPwd(const QString& valor) { m_strProxyPwd = valor; }

    // 0 with the 13-character code in `resultado`; for an answer "-n;text"
    // the status -n with the text in `resultado` (-2: a newer program
    // version exists, the text is the code; -3: the version is no longer
    // valid); -1 for any other answer or a failed exchange, `resultado`
    // then unchanged. A code (status 0 or -2) counts only when it is an
    // official code of the model (EsCodigoOficial); any other is -1.
    int ObtenerCodAutoliquidacion(QString& resultado);

    // The status and result of an answer text for the model key, as above.
    static int ClasificarRespuesta(const QString& respuesta, const QString& modelo, QString& resultado);

    // An official code of the model key `modelo`: 13 characters of 0-9 and
    // A-Z beginning with the model's number, the key's first three
    // characters ("650" for "650A1").
    static bool EsCodigoOficial(const QString& codigo, const QString& modelo);

private:
    void Trazar(const QString& paso);
    void PrepararProxy(CSoapCliente& soap);

    EToolkitSoap m_toolkit;
    QString m_strModelo;
    QString m_strUrl;
    QString m_strMetodo;
    QString m_strUrlXml;
    QString m_strProxyConfigManual;
    QString m_strProxyAddress;
    QString m_strProxyPort;
    QString m_strProxyUser;
    QString m_strProxyPwd;
    std::unique_ptr<CTraza> m_pTraza;
    int m_nTimeOut;
};
