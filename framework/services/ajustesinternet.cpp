/*
 * Gathers the proxy settings in layers: the environment first, then the user's settings file over
 * it, value by value. Settings installed by a test replace both.
 */
#include "services/ajustesinternet.h"

#include <QSettings>
#include <QUrl>

namespace {

// Not owned: it points at the test's own object.
const CAjustesInternet* g_pPrueba = nullptr;

// "host:port" of a proxy variable such as http://user:pw@host:3128/.
QString ServidorDeVariable(const char* minusculas, const char* mayusculas)
{
    // The lower-case name wins; a variable set to nothing counts as not set.
    QString valor = qEnvironmentVariable(minusculas);
    if (valor.isEmpty())
        valor = qEnvironmentVariable(mayusculas);
    if (valor.isEmpty())
        return QString();
    const QUrl url = QUrl::fromUserInput(valor);
    if (url.host().isEmpty())
        return QString();
    return url.port() > 0 ? url.host() + u':' + QString::number(url.port()) : url.host();
}

} // namespace

CAjustesInternet CAjustesInternet::Actuales(const QString& esquema)
{
    return g_pPrueba ? *g_pPrueba : DelUsuario(esquema);
}

void CAjustesInternet::EstablecerPrueba(const CAjustesInternet* ajustes)
{
    g_pPrueba = ajustes;
}

CAjustesInternet CAjustesInternet::DelUsuario(const QString& esquema)
{
    CAjustesInternet ajustes;

    const bool seguro = esquema.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    const QString servidor = seguro ? ServidorDeVariable("https_proxy", "HTTPS_PROXY")
                                    : ServidorDeVariable("http_proxy", "HTTP_PROXY");
    if (!servidor.isEmpty()) {
        ajustes.m_nProxyEnable = 1;
        ajustes.m_strProxyServer = servidor;
    }

    const QSettings propios(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Plorin"),
                            QStringLiteral("Internet"));
    // A missing or non-numeric switch leaves the one from the environment. A 0 turns the proxy off
    // even though the environment's server stays filled in.
    bool ok = false;
    const quint32 activar = propios.value(QStringLiteral("ProxyEnable")).toUInt(&ok);
    if (ok)
        ajustes.m_nProxyEnable = activar;
    // Asking contains() lets a key that is present but empty override the environment.
    if (propios.contains(QStringLiteral("ProxyServer")))
        ajustes.m_strProxyServer = propios.value(QStringLiteral("ProxyServer")).toString();
    if (propios.contains(QStringLiteral("AutoConfigURL")))
        ajustes.m_strAutoConfigURL = propios.value(QStringLiteral("AutoConfigURL")).toString();
    return ajustes;
}
