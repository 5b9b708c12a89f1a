#include "entornoservicios.h"
#include "servidorhttp.h"
#include "foundation/constantes.h"
#include "services/descubrimientoproxy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

namespace {

class ProxyTest : public ::testing::Test
{
protected:
    CEntornoServicios m_entorno;
    CDescubrimientoProxy m_proxy{2};
};

TEST_F(ProxyTest, EntradaDelServidorProxy)
{
    struct Caso { std::optional<quint32> activar; std::optional<QString> servidor; bool ok; QString proxy; };
    const Caso casos[] = {
        {1, QStringLiteral("http=px:8080;https=py:8443"), true, QStringLiteral("px:8080")},
        {1, QStringLiteral("https=py:8443;HTTP=px:8080"), true, QStringLiteral("px:8080")},
        {1, QStringLiteral("px:3128"), true, QStringLiteral("px:3128")},
        // Entries of other protocols are never taken for a host.
        {1, QStringLiteral("ftp=f:21;https=s:443"), false, QString()},
        {1, QStringLiteral("https=s:443"), false, QString()},
        {1, QStringLiteral("px:3128;https=s:443"), true, QStringLiteral("px:3128")},
        {0, QStringLiteral("px:3128"), false, QString()},
        {std::nullopt, QStringLiteral("px:3128"), false, QString()},
        {1, std::nullopt, false, QString()},
    };
    for (const Caso& c : casos) {
        m_entorno.m_internet.m_nProxyEnable = c.activar;
        m_entorno.m_internet.m_strProxyServer = c.servidor;
        QString proxy = QStringLiteral("previo");
        EXPECT_EQ(m_proxy.GetHttpProxyServer(proxy), c.ok) << c.servidor.value_or(QString()).toStdString();
        EXPECT_EQ(proxy, c.proxy);
    }
}

TEST(CAjustesInternet, EntornoYAjustesPropios)
{
    // Kept for the whole run: the settings path is process-wide.
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    qputenv("http_proxy", "http://usuario:clave@px.local:3128/");
    qputenv("https_proxy", "py.local:8443");
    CAjustesInternet ajustes = CAjustesInternet::DelUsuario();
    EXPECT_EQ(ajustes.m_nProxyEnable.value_or(0), 1u);
    EXPECT_EQ(ajustes.m_strProxyServer.value_or(QString()), QStringLiteral("px.local:3128"));
    EXPECT_FALSE(ajustes.m_strAutoConfigURL.has_value());
    ajustes = CAjustesInternet::DelUsuario(QStringLiteral("https"));
    EXPECT_EQ(ajustes.m_strProxyServer.value_or(QString()), QStringLiteral("py.local:8443"));

    // Only the other scheme's proxy: none for this one.
    qunsetenv("http_proxy");
    ajustes = CAjustesInternet::DelUsuario();
    EXPECT_FALSE(ajustes.m_nProxyEnable.has_value());
    EXPECT_FALSE(ajustes.m_strProxyServer.has_value());
    qputenv("http_proxy", "http://usuario:clave@px.local:3128/");

    {
        QSettings propios(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Plorin"), QStringLiteral("Internet"));
        propios.setValue(QStringLiteral("ProxyEnable"), 0);
        propios.setValue(QStringLiteral("AutoConfigURL"), QStringLiteral("http://wpad/proxy.pac"));
    }
    ajustes = CAjustesInternet::DelUsuario();
    EXPECT_EQ(ajustes.m_nProxyEnable.value_or(9), 0u);
    EXPECT_EQ(ajustes.m_strAutoConfigURL.value_or(QString()), QStringLiteral("http://wpad/proxy.pac"));
    qunsetenv("http_proxy");
    qunsetenv("https_proxy");
}

TEST_F(ProxyTest, ScriptDeConfiguracionAutomatica)
{
    CServidorHttp servidor;
    m_entorno.m_internet.m_strAutoConfigURL = servidor.Url(QStringLiteral("/proxy.pac"));
    struct Caso { QByteArray script; bool ok; QString host, digitos, completo; };
    const Caso casos[] = {
        {"function FindProxyForURL(u, h) { return \"PROXY px:8080; DIRECT\"; }", true,
         QStringLiteral("px"), QStringLiteral("8080"), QStringLiteral("8080")},
        {"function FindProxyForURL(u, h) { return \"PROXY px:8080\"; }", true,
         QStringLiteral("px"), QStringLiteral("8080"), QStringLiteral("8080\"")},
        {"function FindProxyForURL(u, h) { return \"DIRECT\"; }", false, QString(), QString(), QString()},
        {QByteArray(990, ' ') + "PROXY px:8080;", true, QStringLiteral("px"), QStringLiteral("8"), QStringLiteral("8")},
        {QByteArray(1000, ' ') + "PROXY px:8080;", false, QString(), QString(), QString()},
    };
    for (const Caso& c : casos) {
        servidor.ResponderSiempre({200, c.script, {}, false});
        for (EPuertoScript lectura : {EPuertoScript::SoloDigitos, EPuertoScript::Completo}) {
            QString host, puerto;
            EXPECT_EQ(m_proxy.GetHttpAutoConfigUrl(host, puerto, lectura), c.ok) << c.script.right(40).toStdString();
            if (c.ok) {
                EXPECT_EQ(host, c.host);
                EXPECT_EQ(puerto, lectura == EPuertoScript::SoloDigitos ? c.digitos : c.completo);
            }
        }
    }
    // The script never lands in the current folder.
    EXPECT_FALSE(QDir::current().exists(QStringLiteral("config.proxy")));

    servidor.ResponderSiempre({404, "PROXY px:1;", {}, false});
    QString host, puerto;
    EXPECT_FALSE(m_proxy.GetHttpAutoConfigUrl(host, puerto, EPuertoScript::Completo));
    m_entorno.m_internet.m_strAutoConfigURL.reset();
    EXPECT_FALSE(m_proxy.GetHttpAutoConfigUrl(host, puerto, EPuertoScript::Completo));
}

TEST_F(ProxyTest, SondaDeAutenticacion)
{
    CServidorHttp servidor;
    servidor.ResponderSiempre({407, {}, {{"Proxy-Authenticate", "Basic realm=\"px\""}}, false});
    EXPECT_TRUE(m_proxy.Proxy_Con_Autorizacion(servidor.Direccion()));
    ASSERT_EQ(servidor.m_peticiones.size(), 1);
    EXPECT_EQ(servidor.m_peticiones[0].m_metodo, "GET");
    EXPECT_EQ(servidor.m_peticiones[0].m_destino, "/index.htm");

    servidor.ResponderSiempre({200, "hola", {}, false});
    EXPECT_FALSE(m_proxy.Proxy_Con_Autorizacion(servidor.Direccion()));
    servidor.ResponderSiempre({404, {}, {}, false});
    EXPECT_FALSE(m_proxy.Proxy_Con_Autorizacion(servidor.Direccion()));
    servidor.ResponderSiempre({200, {}, {}, true});
    EXPECT_FALSE(CDescubrimientoProxy(1).Proxy_Con_Autorizacion(servidor.Direccion()));
    EXPECT_FALSE(m_proxy.Proxy_Con_Autorizacion(QStringLiteral("sinpuerto")));
}

TEST_F(ProxyTest, EleccionAutomatica)
{
    CServidorHttp proxy;
    proxy.ResponderSiempre({200, {}, {}, false});
    m_entorno.m_internet.m_nProxyEnable = 1;
    m_entorno.m_internet.m_strProxyServer = proxy.Direccion();
    CDescubrimientoProxy::CEleccion eleccion = m_proxy.Elegir(EPuertoScript::Completo);
    EXPECT_EQ(eleccion.m_strProxy, proxy.Direccion());
    EXPECT_EQ(eleccion.m_origen, CDescubrimientoProxy::EOrigen::Registro);
    EXPECT_TRUE(eleccion.Explicito());
    EXPECT_EQ(eleccion.LineasTraza(QStringLiteral("Proxy : ")),
              QStringList({QStringLiteral("Proxy Manual"), QStringLiteral("Proxy sin Autorización"),
                           QStringLiteral("Proxy : ") + proxy.Direccion()}));

    // A proxy that asks for authentication is never handed to the request.
    proxy.ResponderSiempre({407, {}, {}, false});
    eleccion = m_proxy.Elegir(EPuertoScript::Completo);
    EXPECT_TRUE(eleccion.m_bConAutorizacion);
    EXPECT_FALSE(eleccion.Explicito());
    EXPECT_TRUE(eleccion.LineasTraza(QString()).contains(QStringLiteral("Proxy con Autorización")));

    // Without the switch the script decides.
    CServidorHttp script;
    script.ResponderSiempre({200, "return \"PROXY " + proxy.Direccion().toLatin1() + "; DIRECT\";", {}, false});
    proxy.ResponderSiempre({200, {}, {}, false});
    m_entorno.m_internet.m_nProxyEnable = 0;
    m_entorno.m_internet.m_strAutoConfigURL = script.Url(QStringLiteral("/wpad.dat"));
    eleccion = m_proxy.Elegir(EPuertoScript::SoloDigitos);
    EXPECT_EQ(eleccion.m_strProxy, proxy.Direccion());
    EXPECT_EQ(eleccion.m_origen, CDescubrimientoProxy::EOrigen::Script);
    EXPECT_TRUE(eleccion.Explicito());

    m_entorno.m_internet.m_strAutoConfigURL.reset();
    eleccion = m_proxy.Elegir(EPuertoScript::SoloDigitos);
    EXPECT_TRUE(eleccion.m_strProxy.isEmpty());
    EXPECT_FALSE(eleccion.Explicito());
    EXPECT_EQ(eleccion.LineasTraza(QStringLiteral("ProxyServer : ")), QStringList({QStringLiteral("ProxyServer : ")}));
}

} // namespace
