/*
 * Runs the client of the declaration code service against two HTTP servers inside the test, one
 * standing for the service and one for a proxy. A test first prepares the answers, the parameters
 * and the proxy settings, then calls Pedir, which builds a new client each time, and afterwards
 * checks the status, the text returned, the requests the servers recorded or the trace. Results
 * often start as "previo", so a failure that overwrites the caller's text shows up.
 */
#include "entornoservicios.h"
#include "servidorhttp.h"
#include "foundation/constantes.h"
#include "services/autoliquidacionsoap.h"
#include "database/paramuserset.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Without a final slash: the tests expect the client to add it, both in the namespace of the
// elements and before the method in SOAPAction.
const QString NS = QStringLiteral("http://ws.vardel.example/autoliq");

// The raw text a user parameter has in the database.
QString ValorGuardado(CDaoDatabase& db, const QString& clave)
{
    QSqlQuery consulta(db.Conexion());
    consulta.prepare(QStringLiteral("SELECT DEVALOR FROM FUPARAMETROS WHERE CDPARAM = ?"));
    consulta.addBindValue(clave);
    // Empty for a failed query as well as for a missing row, so a caller that checks for the
    // absence of a text must first check that something came.
    return consulta.exec() && consulta.next() ? consulta.value(0).toString() : QString();
}

class AutoliquidacionTest : public ::testing::Test
{
protected:
    // Sends one request and returns the client's status. The proxy's address and credentials are
    // handed over in any case; m_strManual decides whether they count. The password is read
    // through CParamUserSet at each call, so a test can change the stored value between two calls.
    int Pedir(QString& resultado, EToolkitSoap toolkit = EToolkitSoap::Soap3, const QString& modelo = QStringLiteral("650A1"))
    {
        CAutoliquidacionSoap cliente(toolkit);
        cliente.SetUrl(m_servidor.Url(QStringLiteral("/autoliq")));
        cliente.SetMetodo(QStringLiteral("obtenerCodigo"));
        cliente.SetUrlXml(NS);
        cliente.SetModelo(modelo);
        cliente.SetProxyConfigManual(m_strManual);
        cliente.SetProxyAddress(QStringLiteral("127.0.0.1"));
        cliente.SetProxyPort(QString::number(m_proxy.Puerto()));
        cliente.SetProxyUser(QStringLiteral("usuarioProxy"));
        CParamUserSet usuario(&m_entorno.m_bd.db());
        cliente.SetProxyPwd(usuario.GetValorParam(CONST_PROXYPWD));
        return cliente.ObtenerCodAutoliquidacion(resultado);
    }

    CEntornoServicios m_entorno;
    CServidorHttp m_servidor;
    CServidorHttp m_proxy;
    QString m_strManual = QStringLiteral("N");
};

TEST_F(AutoliquidacionTest, EstadosDeLaRespuesta)
{
    struct Caso { QString respuesta; int estado; QString resultado; };
    const QString previo = QStringLiteral("previo");
    // The model 650A1 counts by its first three characters. A code has 13 characters and begins
    // with them: 12 or 14 characters, the start 651, a lower-case letter or a character such as Ñ
    // give -1, while capitals pass. After a negative number the result is the first field that is
    // not empty, so -5;;aviso;otro yields aviso; without one, as in -3, the caller's text stays.
    const Caso casos[] = {
        {QStringLiteral("6501234567890"), 0, QStringLiteral("6501234567890")},
        {QStringLiteral("650123456789"), -1, previo},
        {QStringLiteral("65012345678901"), -1, previo},
        {QStringLiteral("-3;La versión ya no es válida"), -3, QStringLiteral("La versión ya no es válida")},
        {QStringLiteral("-3"), -3, previo},
        {QStringLiteral("-2;6509999999999"), -2, QStringLiteral("6509999999999")},
        {QStringLiteral("-5;;aviso;otro"), -5, QStringLiteral("aviso")},
        // A -2 without its code, or a minus sign without a number, is no answer.
        {QStringLiteral("-2"), -1, previo},
        {QStringLiteral("-2;"), -1, previo},
        {QStringLiteral("-;6501234567890"), -1, previo},
        {QStringLiteral("-x;6501234567890"), -1, previo},
        {QStringLiteral("-0;6501234567890"), -1, previo},
        // Only an official code of the model becomes the declaration's key.
        {QStringLiteral("-2;X"), -1, previo},
        {QString(13, u' '), -1, previo},
        {QStringLiteral("'; DROP x;--a"), -1, previo},
        {QStringLiteral("650123456789a"), -1, previo},
        {QStringLiteral("6511234567890"), -1, previo},
        {QStringLiteral("650123456789\u00d1"), -1, previo},
        {QStringLiteral("-2;6511234567890"), -1, previo},
        {QStringLiteral("65012345ABCDZ"), 0, QStringLiteral("65012345ABCDZ")},
    };
    for (const Caso& c : casos) {
        m_servidor.ResponderSiempre(RespuestaRpc(QStringLiteral("obtenerCodigo"), c.respuesta));
        QString resultado = previo;
        EXPECT_EQ(Pedir(resultado), c.estado) << c.respuesta.toStdString();
        EXPECT_EQ(resultado, c.resultado) << c.respuesta.toStdString();
    }

    m_servidor.ResponderSiempre(RespuestaFault(QStringLiteral("soap:Client"), QStringLiteral("mal")));
    QString resultado = previo;
    EXPECT_EQ(Pedir(resultado), -1);
    EXPECT_EQ(resultado, previo);
}

TEST_F(AutoliquidacionTest, Peticion)
{
    m_servidor.ResponderSiempre(RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6501234567890")));
    QString resultado;
    ASSERT_EQ(Pedir(resultado, EToolkitSoap::Soap2), 0);
    // The first three characters travel as sModelo and the last one as sVersion: 650A1 gives 650
    // and 1, and the short 65 gives 65 and 5. Only the request matters here, so the status is left
    // unchecked.
    Pedir(resultado, EToolkitSoap::Soap3, QStringLiteral("65"));

    ASSERT_EQ(m_servidor.m_peticiones.size(), 2);
    for (const CPeticionHttp& peticion : m_servidor.m_peticiones)
        EXPECT_EQ(peticion.Cabecera("SOAPAction"), "\"" + NS.toLatin1() + "/obtenerCodigo\"");
    struct Esperado { QString nombre, texto; int nivel; };
    // The order of the elements counts as well as their level, 1 for the method and 2 for its
    // parameters. An ASSERT inside leaves the lambda, not the test, and needs its void return
    // type.
    auto comprobar = [](const QByteArray& sobre, const QList<Esperado>& esperados) {
        const QList<CElementoLeido> elementos = ElementosCuerpo(sobre);
        ASSERT_EQ(elementos.size(), esperados.size());
        for (qsizetype i = 0; i < elementos.size(); ++i) {
            EXPECT_EQ(elementos[i].m_strNombre, esperados[i].nombre);
            EXPECT_EQ(elementos[i].m_strNamespace, NS + u'/');
            EXPECT_EQ(elementos[i].m_nNivel, esperados[i].nivel);
            // The first element is the method, which holds the parameters and no text of its own
            // to compare.
            if (i > 0) {
                EXPECT_EQ(elementos[i].m_strTexto, esperados[i].texto);
            }
        }
    };
    comprobar(m_servidor.m_peticiones[0].m_cuerpo,
              {{QStringLiteral("obtenerCodigo"), QString(), 1}, {QStringLiteral("sModelo"), QStringLiteral("650"), 2},
               {QStringLiteral("sVersion"), QStringLiteral("1"), 2}, {QStringLiteral("sVersionProg"), QStringLiteral("2.1.0"), 2}});
    comprobar(m_servidor.m_peticiones[1].m_cuerpo,
              {{QStringLiteral("obtenerCodigo"), QString(), 1}, {QStringLiteral("sModelo"), QStringLiteral("65"), 2},
               {QStringLiteral("sVersion"), QStringLiteral("5"), 2}, {QStringLiteral("sVersionProg"), QStringLiteral("2.1.0"), 2}});
}

TEST_F(AutoliquidacionTest, FallosDeConexion)
{
    // Keeps the wait short, so that each call ends within the 4000 ms checked below.
    m_entorno.Parametro(CONST_WSTIMEOUT, QStringLiteral("1"));
    for (const CRespuestaHttp& http : {CRespuestaHttp{200, {}, {}, true}, CRespuestaHttp{200, "<html/>", {}, false},
                                       CRespuestaHttp{503, {}, {}, false}}) {
        m_servidor.ResponderSiempre(http);
        QString resultado = QStringLiteral("previo");
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(Pedir(resultado), -1);
        EXPECT_LT(reloj.elapsed(), 4000);
        EXPECT_EQ(resultado, QStringLiteral("previo"));
    }
    const QString traza = m_entorno.Traza();
    EXPECT_TRUE(traza.contains(QStringLiteral("(CAutoliquidacionSoap3::ObtenerCodAutoliquidacion) : Error de conexión con el webservice : ")));
}

TEST_F(AutoliquidacionTest, ProxyManualConAutenticacion)
{
    // The proxy asks for credentials and then answers for the service.
    const QByteArray credenciales = "Basic " + QByteArray("usuarioProxy:Clave.Proxy").toBase64();
    m_proxy.m_responder = [&](const CPeticionHttp& peticion) {
        // HTTP Basic authentication sends user and password joined by a colon in Base64; the user
        // is the one Pedir sets.
        if (peticion.Cabecera("Proxy-Authorization") != credenciales)
            return CRespuestaHttp{407, {}, {{"Proxy-Authenticate", "Basic realm=\"px\""}}, false};
        return RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6501234567890"));
    };
    m_strManual = QStringLiteral("S");
    // The password goes to the user parameters protected, never in clear.
    CParamUserSet(&m_entorno.m_bd.db()).SetValorParam(CONST_PROXYPWD, QStringLiteral("Clave.Proxy"));
    const QString guardada = ValorGuardado(m_entorno.m_bd.db(), CONST_PROXYPWD);
    // An empty text would pass the next check for the wrong reason.
    EXPECT_FALSE(guardada.isEmpty());
    EXPECT_FALSE(guardada.contains(QStringLiteral("Clave.Proxy")));

    for (EToolkitSoap toolkit : {EToolkitSoap::Soap2, EToolkitSoap::Soap3}) {
        QString resultado;
        EXPECT_EQ(Pedir(resultado, toolkit), 0);
        EXPECT_EQ(resultado, QStringLiteral("6501234567890"));
    }
    // The proxy answers by itself and forwards nothing, so a request seen here would have gone
    // round it.
    EXPECT_TRUE(m_servidor.m_peticiones.isEmpty());
    ASSERT_FALSE(m_proxy.m_peticiones.isEmpty());
    // A request to an HTTP proxy names the whole URL of the target, not just its path.
    EXPECT_EQ(m_proxy.m_peticiones.last().m_destino, m_servidor.Url(QStringLiteral("/autoliq")).toLatin1());

    // A password stored in clear by an earlier installation still works.
    QSqlQuery consulta(m_entorno.m_bd.db().Conexion());
    // Written directly, since SetValorParam would protect it again. The row exists from the call
    // above; an UPDATE without a match would also succeed.
    consulta.prepare(QStringLiteral("UPDATE FUPARAMETROS SET DEVALOR = ? WHERE CDPARAM = ?"));
    consulta.addBindValue(QStringLiteral("Clave.Proxy"));
    consulta.addBindValue(CONST_PROXYPWD);
    ASSERT_TRUE(consulta.exec());
    QString resultado;
    // The proxy demands the same credentials as before, so 0 shows that the clear password was
    // read back unchanged.
    EXPECT_EQ(Pedir(resultado), 0);

    // The trace never holds the proxy's or the service's credentials.
    const QString traza = m_entorno.Traza();
    // Shows that the trace was written, without which the absences below would prove nothing.
    EXPECT_TRUE(traza.contains(QStringLiteral("ProxyServer: 127.0.0.1:")));
    for (const QString& secreto : {QStringLiteral("usuarioProxy"), QStringLiteral("Clave.Proxy"), guardada,
                                   QStringLiteral("usuarioWS"), QStringLiteral("secretoWS")})
        EXPECT_FALSE(traza.contains(secreto)) << secreto.toStdString();
}

TEST_F(AutoliquidacionTest, ProxyDescubiertoSoloConToolkit3)
{
    // The two servers return different codes, so the result alone tells which way a call went.
    m_proxy.ResponderSiempre(RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6501234567890")));
    m_servidor.ResponderSiempre(RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6500000000000")));
    m_entorno.m_internet.m_nProxyEnable = 1;
    m_entorno.m_internet.m_strProxyServer = QStringLiteral("http=") + m_proxy.Direccion();

    QString resultado;
    EXPECT_EQ(Pedir(resultado, EToolkitSoap::Soap2), 0);
    EXPECT_EQ(resultado, QStringLiteral("6500000000000"));
    EXPECT_EQ(Pedir(resultado, EToolkitSoap::Soap3), 0);
    EXPECT_EQ(resultado, QStringLiteral("6501234567890"));
    // The probe and the request went to the proxy.
    ASSERT_EQ(m_proxy.m_peticiones.size(), 2);
    EXPECT_EQ(m_proxy.m_peticiones[0].m_destino, "/index.htm");
    EXPECT_TRUE(m_entorno.Traza().contains(QStringLiteral("Proxy sin Autorización")));
}

TEST_F(AutoliquidacionTest, SoloElProxyHttpsDelEntornoNoRompeLaLlamadaHttp)
{
    // The user's environment decides: no settings of our own.
    CAjustesInternet::EstablecerPrueba(nullptr);
    QTemporaryDir ajustes;
    // Points the user settings to an empty folder, so those of the account running the test cannot
    // change the outcome.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    m_proxy.ResponderSiempre(RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6509999999999")));
    m_servidor.ResponderSiempre(RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6501234567890")));
    struct Caso
    {
        const char* variable;
        QString codigo;
        int peticionesProxy;
    };
    const Caso casos[] = {
        // The https proxy is not this http service's: it goes direct.
        {"https_proxy", QStringLiteral("6501234567890"), 0},
        // The http proxy is used (after the probe).
        {"http_proxy", QStringLiteral("6509999999999"), 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.variable);
        m_proxy.m_peticiones.clear();
        // The environment belongs to the whole process, so the variable is removed after each
        // case; the checks in between are EXPECT, which go on after a failure and let the removal
        // run.
        qputenv(c.variable, m_proxy.Url().toLatin1());
        QString resultado;
        EXPECT_EQ(Pedir(resultado), 0);
        EXPECT_EQ(resultado, c.codigo);
        EXPECT_EQ(m_proxy.m_peticiones.size(), c.peticionesProxy);
        qunsetenv(c.variable);
    }
}

TEST_F(AutoliquidacionTest, RespuestaAnidadaSinFinOEnormeEsUnFallo)
{
    const QString profunda = QStringLiteral("<a>").repeated(60000) + QStringLiteral("x")
                             + QStringLiteral("</a>").repeated(60000);
    // The valid code comes first and is followed by 5 x 1024 x 1024 = 5242880 blanks, so size
    // alone is the reason for the refusal.
    const QString enorme = QStringLiteral("<ns1:obtenerCodigoResponse xmlns:ns1=\"urn:x\"><r>6501234567890</r>")
                           + QString(5 * 1024 * 1024, u' ') + QStringLiteral("</ns1:obtenerCodigoResponse>");
    // Still well within the limit: 60 levels.
    const QString honda = QStringLiteral("<ns1:obtenerCodigoResponse xmlns:ns1=\"urn:x\">") + QStringLiteral("<a>").repeated(60)
                          + QStringLiteral("6501234567890") + QStringLiteral("</a>").repeated(60)
                          + QStringLiteral("</ns1:obtenerCodigoResponse>");
    for (const auto& [cuerpo, estado] : {std::pair{profunda, -1}, std::pair{enorme, -1}, std::pair{honda, 0}}) {
        m_servidor.ResponderSiempre(RespuestaSoap(cuerpo));
        QString resultado = QStringLiteral("previo");
        // On failure the size identifies the case; the body itself would flood the output with
        // megabytes.
        EXPECT_EQ(Pedir(resultado), estado) << cuerpo.size();
        EXPECT_EQ(resultado, estado == 0 ? QStringLiteral("6501234567890") : QStringLiteral("previo"));
    }
}

TEST_F(AutoliquidacionTest, SinParametroDeTrazaNoHayFichero)
{
    // Removed before the client is built; the call must succeed all the same and leave no file.
    QSqlQuery(m_entorno.m_bd.db().Conexion()).exec(QStringLiteral("DELETE FROM PAPARSIS WHERE CDPARSIS = 'Traza'"));
    m_servidor.ResponderSiempre(RespuestaRpc(QStringLiteral("obtenerCodigo"), QStringLiteral("6501234567890")));
    QString resultado;
    EXPECT_EQ(Pedir(resultado), 0);
    EXPECT_FALSE(QFile::exists(m_entorno.m_dir.filePath(QStringLiteral("Traza.log"))));
}

} // namespace
