#pragma once

#include <QNetworkProxy>
#include <QString>

// How the port of a proxy found in the auto-config script is read: the
// self-assessment client keeps only its digits, the census clients every
// character up to the ";".
enum class EPuertoScript { SoloDigitos, Completo };

// Finds the HTTP proxy of the Internet settings (CAjustesInternet): the
// proxy server entry first, then the auto-config script; a probe tells
// whether the proxy asks for authentication. Every operation answers false
// on failure and shows nothing.
class CDescubrimientoProxy
{
public:
    // Downloads and the probe give up after `segundos`; the proxy is the one
    // of a service reached over `esquema` ("http" or "https").
    explicit CDescubrimientoProxy(int segundos = 30, const QString& esquema = QStringLiteral("http"))
        : m_nTimeOut(segundos)
        , m_strEsquema(esquema)
    {
    }

    // The proxy server entry when the proxy switch is on: the text after
    // "http=" of the first entry that starts so (any case), else the last
    // entry of the ";" list that names no other protocol (carries no "=").
    // The proxy is empty on failure.
    bool GetHttpProxyServer(QString& proxy) const;

    // The host and port after the first "PROXY" in the first 1000 bytes of
    // the auto-config script: the host runs to the next ":", the port from
    // there to the next ";". False when there is no address, the download
    // fails or the script names no proxy.
    bool GetHttpAutoConfigUrl(QString& host, QString& puerto, EPuertoScript lectura) const;

    // True when the proxy ("host:port") answers 407 to a plain request for
    // "/index.htm"; false for any other answer or failure.
    bool Proxy_Con_Autorizacion(const QString& proxy) const;

    enum class EOrigen { Ninguno, Registro, Script };
    struct CEleccion
    {
        QString m_strProxy;            // "host:port"; empty when none was found
        EOrigen m_origen = EOrigen::Ninguno;
        bool m_bConAutorizacion = false;

        // The proxy is handed to the request only when it was found and does
        // not ask for authentication; otherwise the application's proxy
        // setting applies.
        bool Explicito() const { return !m_strProxy.isEmpty() && !m_bConAutorizacion; }

        // The trace of the choice: "Proxy Manual" (server entry) or "Proxy
        // Automatico" (script), "Proxy sin Autorización" or "Proxy con
        // Autorización" after the probe, and `etiqueta` with the proxy text.
        QStringList LineasTraza(const QString& etiqueta) const;
    };
    // The automatic choice: the server entry, else the script, then the probe.
    CEleccion Elegir(EPuertoScript lectura) const;

    // "host:port" as an HTTP proxy, with the credentials it is to answer
    // with when it asks for them.
    static QNetworkProxy ProxyHttp(const QString& proxy, const QString& usuario = QString(),
                                   const QString& password = QString());

private:
    int m_nTimeOut;
    QString m_strEsquema;
};
