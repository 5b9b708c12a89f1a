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

    // The settings in force: the ones a test installed, else this user's.
    static CAjustesInternet Actuales();

    // This user's: each value from the program's own settings file
    // (Plorin/Internet, keys "ProxyEnable", "ProxyServer", "AutoConfigURL")
    // when it is there, else from the environment (http_proxy, https_proxy
    // and their upper-case forms; user names and passwords in them are
    // dropped).
    static CAjustesInternet DelUsuario();

    // Tests install fixed settings; nullptr goes back to the user's. The
    // object must outlive its use.
    static void EstablecerPrueba(const CAjustesInternet* ajustes);
};
