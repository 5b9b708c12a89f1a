#pragma once

#include <QString>

#include <optional>

// The Internet settings that decide the proxy of the web-service clients:
// the proxy switch, the proxy server list ("host:port", or entries such as
// "http=host:port;https=host:port") and the proxy auto-config address.
// A value that is not set reads as a failed read.
struct CAjustesInternet
{
    std::optional<quint32> m_nProxyEnable;
    std::optional<QString> m_strProxyServer;
    std::optional<QString> m_strAutoConfigURL;

    // The settings in force for a service reached over `esquema` ("http" or
    // "https"): the ones a test installed, else this user's.
    static CAjustesInternet Actuales(const QString& esquema = QStringLiteral("http"));

    // This user's: each value from the program's own settings file
    // (Plorin/Internet, keys "ProxyEnable", "ProxyServer", "AutoConfigURL")
    // when it is there, else from the environment: the proxy of the scheme
    // (http_proxy for http, https_proxy for https, or their upper-case
    // forms) as a plain "host:port", without the user name and password it
    // may carry.
    static CAjustesInternet DelUsuario(const QString& esquema = QStringLiteral("http"));

    // Tests install fixed settings; nullptr goes back to the user's. The
    // object must outlive its use.
    static void EstablecerPrueba(const CAjustesInternet* ajustes);
};
