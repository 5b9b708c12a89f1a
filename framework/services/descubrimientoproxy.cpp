/*
 * Looks for the proxy in the Internet settings and tells whether it asks for a login. Elegir runs
 * the steps in order: the server entry, then the script if the entry gave nothing, then one probe
 * request to the proxy found. The network steps each use a short-lived manager with no proxy and
 * wait for the answer up to the time limit. The proxy travels between the steps as "host:port"
 * text, which PartirProxy splits again where a host and a number are needed.
 */
#include "services/descubrimientoproxy.h"

#include "services/ajustesinternet.h"
#include "services/soap/soapcliente.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

#include <memory>

namespace {

constexpr qint64 TAM_SCRIPT_LEIDO = 1000;

// Splits "host:port" at its first ":".
void PartirProxy(const QString& proxy, QString& host, int& puerto)
{
    // Without ":" the port is 0, and so it is when the text after it is no number, since toInt()
    // then gives 0. Proxy_Con_Autorizacion takes 0 as no usable port.
    const qsizetype dosPuntos = proxy.indexOf(u':');
    host = dosPuntos < 0 ? proxy : proxy.left(dosPuntos);
    puerto = dosPuntos < 0 ? 0 : proxy.mid(dosPuntos + 1).toInt();
}

} // namespace

bool CDescubrimientoProxy::GetHttpProxyServer(QString& proxy) const
{
    proxy.clear();
    const CAjustesInternet ajustes = CAjustesInternet::Actuales(m_strEsquema);
    if (!ajustes.m_nProxyEnable || *ajustes.m_nProxyEnable == 0 || !ajustes.m_strProxyServer)
        return false;

    const QStringList entradas = ajustes.m_strProxyServer->split(u';');
    // With "https=h1:1;http=h2:2;h3:3" the second entry wins and gives "h2:2"; without it, the
    // search below would give "h3:3".
    for (const QString& entrada : entradas) {
        if (entrada.startsWith(QStringLiteral("http="), Qt::CaseInsensitive)) {
            proxy = entrada.mid(5);
            return true;
        }
    }
    // An entry such as "https=host:port" is another protocol's, never a host.
    for (auto it = entradas.crbegin(); it != entradas.crend(); ++it) {
        if (!it->contains(u'=')) {
            proxy = *it;
            return true;
        }
    }
    return false;
}

bool CDescubrimientoProxy::GetHttpAutoConfigUrl(QString& host, QString& puerto, EPuertoScript lectura) const
{
    host.clear();
    const CAjustesInternet ajustes = CAjustesInternet::Actuales(m_strEsquema);
    if (!ajustes.m_strAutoConfigURL || ajustes.m_strAutoConfigURL->isEmpty())
        return false;

    QNetworkAccessManager red;
    // The proxy is still being looked for, so the script is fetched directly.
    red.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest peticion{QUrl(*ajustes.m_strAutoConfigURL)};
    peticion.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The manager is by default the parent of its replies; the reply is declared after it so that
    // it is destroyed first.
    std::unique_ptr<QNetworkReply> reply(red.get(peticion));
    if (!EsperarRespuesta(reply.get(), m_nTimeOut) || reply->error() != QNetworkReply::NoError)
        return false;

    // The script goes to a private file of our own, gone when we are done.
    QTemporaryFile fichero;
    if (!fichero.open())
        return false;
    fichero.write(reply->readAll());
    fichero.seek(0);
    const QString script = QString::fromLatin1(fichero.read(TAM_SCRIPT_LEIDO));

    const qsizetype p = script.indexOf(QStringLiteral("PROXY"));
    if (p < 0)
        return false;
    // In "PROXY h1:8080; DIRECT" the host starts at 6, the ":" is at 8 and the ";" at 13, which
    // gives "h1" and "8080". Without a ":" the host takes the rest of the text read and the port
    // stays empty.
    const qsizetype inicioHost = p + 6;  // after "PROXY" and one separator
    const qsizetype dosPuntos = script.indexOf(u':', inicioHost);
    host = script.mid(inicioHost, dosPuntos < 0 ? -1 : dosPuntos - inicioHost);
    puerto.clear();
    if (dosPuntos >= 0) {
        const qsizetype puntoYComa = script.indexOf(u';', dosPuntos + 1);
        const QString texto = script.mid(dosPuntos + 1, puntoYComa < 0 ? -1 : puntoYComa - dosPuntos - 1);
        for (QChar c : texto)
            if (lectura == EPuertoScript::Completo || (c >= u'0' && c <= u'9'))
                puerto.append(c);
    }
    return true;
}

bool CDescubrimientoProxy::Proxy_Con_Autorizacion(const QString& proxy) const
{
    QString host;
    int puerto = 0;
    PartirProxy(proxy, host, puerto);
    if (host.isEmpty() || puerto <= 0)
        return false;

    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(puerto);
    url.setPath(QStringLiteral("/index.htm"));

    QNetworkAccessManager red;
    red.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest peticion(url);
    peticion.setRawHeader("Connection", "Keep-Alive");
    std::unique_ptr<QNetworkReply> reply(red.get(peticion));
    if (!EsperarRespuesta(reply.get(), m_nTimeOut))
        return false;
    // The reply's error is not consulted, because Qt reports a 407 as an error too; only the
    // status decides.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 407;
}

CDescubrimientoProxy::CEleccion CDescubrimientoProxy::Elegir(EPuertoScript lectura) const
{
    CEleccion eleccion;
    // A true answer may still bring an empty text, as the entry "http=" does, and then the script
    // has its turn.
    if (GetHttpProxyServer(eleccion.m_strProxy) && !eleccion.m_strProxy.isEmpty())
        eleccion.m_origen = EOrigen::Registro;
    if (eleccion.m_strProxy.isEmpty()) {
        QString host, puerto;
        if (GetHttpAutoConfigUrl(host, puerto, lectura)) {
            eleccion.m_strProxy = host + u':' + puerto;
            eleccion.m_origen = EOrigen::Script;
        }
    }
    if (!eleccion.m_strProxy.isEmpty())
        eleccion.m_bConAutorizacion = Proxy_Con_Autorizacion(eleccion.m_strProxy);
    return eleccion;
}

QStringList CDescubrimientoProxy::CEleccion::LineasTraza(const QString& etiqueta) const
{
    QStringList lineas;
    if (m_origen == EOrigen::Registro)
        lineas << QStringLiteral("Proxy Manual");
    else if (m_origen == EOrigen::Script)
        lineas << QStringLiteral("Proxy Automatico");
    if (!m_strProxy.isEmpty())
        lineas << (m_bConAutorizacion ? QStringLiteral("Proxy con Autorización") : QStringLiteral("Proxy sin Autorización"));
    // This line is added even when no proxy was found; it then holds just the label.
    lineas << etiqueta + m_strProxy;
    return lineas;
}

QNetworkProxy CDescubrimientoProxy::ProxyHttp(const QString& proxy, const QString& usuario, const QString& password)
{
    QString host;
    int puerto = 0;
    PartirProxy(proxy, host, puerto);
    return QNetworkProxy(QNetworkProxy::HttpProxy, host, static_cast<quint16>(puerto), usuario, password);
}
