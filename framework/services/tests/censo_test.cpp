/*
 * Tests the SOAP client for the census: login, query by tax number and sending of statistics. Each
 * test runs with the field cipher off and on; Texto and Enviado hide that difference, so
 * expectations are written in clear text. A local HTTP server gives prepared answers and records
 * the requests. The query result is one string, a status, a record count and then sixteen fields
 * per record, each ended by a semicolon, and tests compare it whole. Others look at what reaches
 * the trace and at the route through a proxy.
 */
#include "entornoservicios.h"
#include "servidorhttp.h"
#include "foundation/constantes.h"
#include "services/cryptoapi.h"
#include "services/soapcenso.h"

#include <gtest/gtest.h>

namespace {

const QString CLAVE = QStringLiteral("Rb6mTz0yLs4nVx9c");
// What the client sends for APL, G1, pw and usr at the widths set in the fixture, 10, 5, 12 and
// 12: 39 characters, each value padded on the right. A change of width there must be repeated
// here.
const QString CADENA = QStringLiteral("APL       G1   pw          usr         ");

// A census record of 254 characters from its 16 fields.
QString Registro(const QStringList& campos)
{
    // The widths add up to 254: the first six fields take 164 characters and the seventh reaches
    // 214.
    static const int anchuras[] = {9, 25, 25, 25, 75, 5, 50, 5, 2, 2, 2, 2, 3, 5, 9, 10};
    QString registro;
    // Missing entries become blank fields and long values are cut to their width, so the record
    // has 254 characters whatever the list holds.
    for (int i = 0; i < 16; ++i)
        registro += campos.value(i).leftJustified(anchuras[i], u' ', true);
    return registro;
}

// The parameter is the state of the field cipher. Configuration, prepared answers and the decoding
// of requests all follow it, so they agree within one run.
class CensoTest : public ::testing::TestWithParam<bool>
{
protected:
    CensoTest()
    {
        m_entorno.Parametro(CONST_Z_CLAVE_ENTORNO, QStringLiteral("PRU"));
        m_entorno.Parametro(QStringLiteral("PRU") + CONST_WSCENURL, Url());
        m_entorno.Parametro(CONST_WSCENCODAP, QStringLiteral("APL"));
        m_entorno.Parametro(CONST_WSCENCODGR, QStringLiteral("G1"));
        m_entorno.Parametro(CONST_WSCENLONGCODAPL, QStringLiteral("10"));
        m_entorno.Parametro(CONST_WSCENLONGCODGR, QStringLiteral("5"));
        m_entorno.Parametro(CONST_WSCENLONGPWD, QStringLiteral("12"));
        m_entorno.Parametro(CONST_WSCENLONGUSER, QStringLiteral("12"));
        // A lower-case s must switch the cipher on as well; with N the fields travel in clear
        // text.
        m_entorno.Parametro(CONST_WSCENCIF, Cifrado() ? QStringLiteral("s") : QStringLiteral("N"));
    }

    bool Cifrado() const { return GetParam(); }
    QString Url() const { return m_servidor.Url(QStringLiteral("/censo")); }

    // What the service writes: enciphered when the field cipher is on.
    QString Texto(const QString& claro)
    {
        if (!Cifrado())
            return claro;
        QString cifrado;
        m_cripto.Cifrar(claro, cifrado);
        return cifrado;
    }
    // What the client sent in the innermost element, deciphered.
    QString Enviado(int peticion = 0)
    {
        // Elements are listed from the outside in, so the last one is the innermost, which carries
        // the joined string. This holds for login and query but not for the statistics, whose
        // three values are siblings.
        const QString texto = ElementosCuerpo(m_servidor.m_peticiones.at(peticion).m_cuerpo).last().m_strTexto;
        if (!Cifrado())
            return texto;
        QString claro;
        m_cripto.Descifrar(texto, claro);
        return claro;
    }

    void ResponderConsulta(const QString& acceso, const QStringList& registros)
    {
        QString cuerpo = QStringLiteral("<ns1:consultaCensoResponse xmlns:ns1=\"urn:censo\"><acceso>%1</acceso>").arg(Texto(acceso));
        // An empty record is written as an empty element even when the cipher is on, so the client
        // meets a field with nothing to decipher.
        for (const QString& registro : registros)
            cuerpo += QStringLiteral("<registro>%1</registro>").arg(registro.isEmpty() ? QString() : Texto(registro));
        m_servidor.ResponderSiempre(RespuestaSoap(cuerpo + QStringLiteral("</ns1:consultaCensoResponse>")));
    }

    CEntornoServicios m_entorno;
    CServidorHttp m_servidor;
    CCryptoAPI m_cripto{CLAVE};
};

TEST_P(CensoTest, ConsultaConRegistros)
{
    const QString uno = Registro({QStringLiteral("12345678Z"), QStringLiteral("ANA"), QStringLiteral("PEÑA"),
                                  QStringLiteral("RUIZ"), QString(), QStringLiteral("CL"), QStringLiteral("MAYOR"),
                                  QStringLiteral("3"), QString(), QStringLiteral("2"), QStringLiteral("B"),
                                  QStringLiteral("28"), QStringLiteral("079"), QStringLiteral("28001"),
                                  QStringLiteral("912345678"), QStringLiteral("01/02/1970")});
    // Only fields 1 and 5 are filled. The two blanks in front of the name show that leading blanks
    // survive while the padding on the right goes.
    const QString dos = Registro({QStringLiteral("B12345678"), QString(), QString(), QString(), QStringLiteral("  EMPRESA SA")});
    ResponderConsulta(CONST_ACCESO_CONCEDIDO, {uno, dos});

    // Both toolkits must turn the same answer into the same result.
    for (EToolkitSoap toolkit : {EToolkitSoap::Soap2, EToolkitSoap::Soap3}) {
        CSoapCenso censo(toolkit);
        QString resultado;
        EXPECT_TRUE(censo.GetInformacion(QStringLiteral("usr"), QStringLiteral("pw"), QStringLiteral("12345678Z"), resultado));
        EXPECT_EQ(censo.GetLastError(), 0);
        EXPECT_EQ(censo.GetTextLastError(), QStringLiteral("No hay errores."));
        // Status 0 and two records, then sixteen separators per record whether or not its fields
        // are filled: the second has five up to its name and eleven for the empty fields after it.
        EXPECT_EQ(resultado, QStringLiteral("0;2;12345678Z;ANA;PEÑA;RUIZ;;CL;MAYOR;3;;2;B;28;079;28001;912345678;01/02/1970;"
                                            "B12345678;;;;  EMPRESA SA;") + QString(11, u';'));
    }

    const CPeticionHttp& peticion = m_servidor.m_peticiones.first();
    EXPECT_EQ(peticion.Cabecera("SOAPAction"), '"' + Url().toLatin1() + "/consultaCenso\"");
    const QList<CElementoLeido> elementos = ElementosCuerpo(peticion.m_cuerpo);
    ASSERT_EQ(elementos.size(), 3);
    // Three elements of the same name and namespace, one inside the other, at levels 1, 2 and 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(elementos[i].m_strNombre, QStringLiteral("consultaCenso"));
        EXPECT_EQ(elementos[i].m_strNamespace, Url() + u'/');
        EXPECT_EQ(elementos[i].m_nNivel, i + 1);
    }
    // The number asked for follows the 39 characters of the access string directly, in the same
    // element.
    EXPECT_EQ(Enviado(), CADENA + QStringLiteral("12345678Z"));
    // With the cipher on, the application code must not be readable in the raw request either.
    if (Cifrado()) {
        EXPECT_FALSE(peticion.m_cuerpo.contains("APL"));
    }
}

TEST_P(CensoTest, EstadosDeLaConsulta)
{
    struct Caso { std::function<void()> responder; int estado; QString texto; QString resultado; };
    const QString url = Url();
    // A granted answer with no records gives -3 and denied access -4; both still produce a result
    // with a count of 0. An access text that is neither value is treated like a broken answer,
    // status 1. In the last case the first record was already read when the blank one is met, so
    // the result has status 1 but a count of 1.
    const Caso casos[] = {
        {[&] { ResponderConsulta(CONST_ACCESO_CONCEDIDO, {}); }, -3, QStringLiteral("El NIF/CIF no existe."), QStringLiteral("-3;0;")},
        {[&] { ResponderConsulta(CONST_ACCESO_DENEGADO, {}); }, -4,
         QStringLiteral("El Usuario no tiene permisos para esta aplicación."), QStringLiteral("-4;0;")},
        {[&] { ResponderConsulta(QStringLiteral("OTRA COSA"), {}); }, 1,
         QStringLiteral("Error en la conexión con el WebService:\n") + url + u'.', QStringLiteral("1;0;")},
        {[&] { m_servidor.ResponderSiempre(RespuestaFault(Texto(CONST_SOAP_GENERAL_EXCEPTION), QStringLiteral("bd"))); }, -1,
         QStringLiteral("Error de conexión con la Base de Datos."), QStringLiteral("-1;0;")},
        {[&] { m_servidor.ResponderSiempre(RespuestaFault(QStringLiteral("soapenv:Client"), QStringLiteral("x"))); }, 1,
         QStringLiteral("Error en la conexión con el WebService:\n") + url + u'.', QStringLiteral("1;0;")},
        {[&] { m_servidor.ResponderSiempre(CRespuestaHttp{200, "<no", {}, false}); }, 1,
         QStringLiteral("Error en la conexión con el WebService:\n") + url + u'.', QStringLiteral("1;0;")},
        {[&] { m_servidor.ResponderSiempre(CRespuestaHttp{200, {}, {}, true}); }, 1,
         QStringLiteral("Error en la conexión con el WebService:\n") + url + u'.', QStringLiteral("1;0;")},
        // A blank record is an unusable answer, not a person without data.
        {[&] { ResponderConsulta(CONST_ACCESO_CONCEDIDO, {Registro({QStringLiteral("1X")}), QString()}); }, 1,
         QStringLiteral("Error en la conexión con el WebService:\n") + url + u'.',
         QStringLiteral("1;1;1X;") + QString(15, u';')},
    };
    m_entorno.Parametro(CONST_WSTIMEOUT, QStringLiteral("1"));
    for (const Caso& c : casos) {
        c.responder();
        CSoapCenso censo;
        QString resultado;
        EXPECT_FALSE(censo.GetInformacion(QStringLiteral("usr"), QStringLiteral("pw"), QStringLiteral("1X"), resultado));
        EXPECT_EQ(censo.GetLastError(), c.estado) << c.resultado.toStdString();
        EXPECT_EQ(censo.GetTextLastError(), c.texto);
        // The result is filled in on failure too, so a status and a count stand at its start in
        // each of these cases.
        EXPECT_EQ(resultado, c.resultado);
    }
}

TEST_P(CensoTest, RegistroIndescifrableOCorto)
{
    // Needs the cipher on: in clear text ABCDEF would be a short record, which is accepted, and
    // not an undecipherable one.
    if (Cifrado()) {
        m_servidor.ResponderSiempre(RespuestaSoap(QStringLiteral("<r><a>%1</a><b>ABCDEF</b></r>").arg(Texto(CONST_ACCESO_CONCEDIDO))));
        CSoapCenso censo;
        QString resultado;
        EXPECT_FALSE(censo.GetInformacion(QStringLiteral("usr"), QStringLiteral("pw"), QStringLiteral("1X"), resultado));
        EXPECT_EQ(censo.GetLastError(), 1);
        EXPECT_EQ(resultado, QStringLiteral("1;0;"));
    }
    // 200 characters: fields 1 to 6 whole, field 7 from 36, 8 to 16 empty.
    const QString corto = Registro({QStringLiteral("12345678Z"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                    QStringLiteral("D"), QStringLiteral("CL"), QString(36, u'x') + QStringLiteral("yyy")}).left(200);
    ResponderConsulta(CONST_ACCESO_CONCEDIDO, {corto});
    CSoapCenso censo;
    QString resultado;
    EXPECT_TRUE(censo.GetInformacion(QStringLiteral("usr"), QStringLiteral("pw"), QStringLiteral("1X"), resultado));
    // A short record is a success, not an error. Field 7 starts after character 164, so the cut at
    // 200 leaves 36 of it and drops the yyy. Ten separators follow: one for field 7 and nine for
    // the empty fields 8 to 16.
    EXPECT_EQ(resultado, QStringLiteral("0;1;12345678Z;A;B;C;D;CL;") + QString(36, u'x') + QString(10, u';'));
}

TEST_P(CensoTest, UnSeparadorEnUnCampoNoDesplazaLosDemas)
{
    // A ";" anywhere in the record: in a name, in the last field, or in the
    // second of two records.
    const QString bueno = Registro({QStringLiteral("12345678Z"), QStringLiteral("ANA")});
    // An unescaped semicolon inside a field would shift the fields after it for whoever splits the
    // result, so the client refuses the record with status 1. In the second entry the semicolons
    // are in field 16, the last one, and that record is refused just the same.
    const QStringList registros[] = {
        {Registro({QStringLiteral("12345678Z"), QStringLiteral("ANA;MARIA"), QStringLiteral("RUIZ")})},
        {Registro({QStringLiteral("12345678Z"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                   QStringLiteral("01;02;1970")})},
        {bueno, Registro({QStringLiteral("B1234567;"), {}, {}, {}, QStringLiteral("EMPRESA")})},
    };
    for (const QStringList& respuesta : registros) {
        ResponderConsulta(CONST_ACCESO_CONCEDIDO, respuesta);
        CSoapCenso censo;
        QString resultado;
        EXPECT_FALSE(censo.GetInformacion(QStringLiteral("usr"), QStringLiteral("pw"), QStringLiteral("1X"), resultado));
        EXPECT_EQ(censo.GetLastError(), 1);
        // The records before the faulty one are kept as they are.
        EXPECT_EQ(resultado, respuesta.size() == 1 ? QStringLiteral("1;0;")
                                                   : QStringLiteral("1;1;12345678Z;ANA;") + QString(14, u';'));
    }
}

TEST_P(CensoTest, RespuestaAnidadaSinFinEsUnFallo)
{
    // The tags are balanced, so only the depth is wrong. The answer stays in place for the three
    // calls below, because query, login and statistics each have to cope with it.
    m_servidor.ResponderSiempre(
        RespuestaSoap(QStringLiteral("<a>").repeated(60000) + QStringLiteral("</a>").repeated(60000)));
    CSoapCenso censo;
    QString resultado;
    EXPECT_FALSE(censo.GetInformacion(QStringLiteral("usr"), QStringLiteral("pw"), QStringLiteral("1X"), resultado));
    EXPECT_EQ(censo.GetLastError(), 1);
    EXPECT_EQ(resultado, QStringLiteral("1;0;"));
    EXPECT_FALSE(censo.Conectar(QStringLiteral("usr"), QStringLiteral("pw")));
    EXPECT_EQ(censo.GetLastError(), 1);
    EXPECT_FALSE(censo.Estadistica(QStringLiteral("usr"), QStringLiteral("650"), QStringLiteral("X")));
    EXPECT_EQ(censo.GetLastError(), 1);
}

TEST_P(CensoTest, Login)
{
    struct Caso { CRespuestaHttp respuesta; bool ok; int estado; QString texto; };
    // Login gets the general exception as an ordinary return value, not as a SOAP fault as in the
    // query, and still maps it to -1. An unknown text and an HTTP 502 both give 1, with the
    // service address in the message.
    const Caso casos[] = {
        {RespuestaRpc(QStringLiteral("loginAplicacion"), Texto(CONST_ACCESO_CONCEDIDO)), true, 0, QStringLiteral("No hay errores.")},
        {RespuestaRpc(QStringLiteral("loginAplicacion"), Texto(CONST_ACCESO_DENEGADO)), false, -2, QStringLiteral("Usuario o contraseña erróneo.")},
        {RespuestaRpc(QStringLiteral("loginAplicacion"), Texto(CONST_SOAP_GENERAL_EXCEPTION)), false, -1,
         QStringLiteral("Error de conexión con la Base de Datos.")},
        {RespuestaRpc(QStringLiteral("loginAplicacion"), Texto(QStringLiteral("QUIZÁ"))), false, 1,
         QStringLiteral("Error en la conexión con el WebService:\n") + Url() + u'.'},
        {CRespuestaHttp{502, {}, {}, false}, false, 1, QStringLiteral("Error en la conexión con el WebService:\n") + Url() + u'.'},
    };
    for (const Caso& c : casos) {
        m_servidor.ResponderSiempre(c.respuesta);
        CSoapCenso censo;
        EXPECT_EQ(censo.Conectar(QStringLiteral("usr"), QStringLiteral("pw")), c.ok);
        EXPECT_EQ(censo.GetLastError(), c.estado);
        EXPECT_EQ(censo.GetTextLastError(), c.texto);
    }
    // Unlike the query, login nests three different names; the innermost carries the same padded
    // string with no number after it.
    const QList<CElementoLeido> elementos = ElementosCuerpo(m_servidor.m_peticiones.first().m_cuerpo);
    ASSERT_EQ(elementos.size(), 3);
    EXPECT_EQ(elementos[0].m_strNombre, QStringLiteral("loginAplicacion"));
    EXPECT_EQ(elementos[1].m_strNombre, QStringLiteral("datosAcceso"));
    EXPECT_EQ(elementos[2].m_strNombre, QStringLiteral("datosLogin"));
    EXPECT_EQ(elementos[2].m_strNamespace, Url() + u'/');
    EXPECT_EQ(Enviado(), CADENA);
    EXPECT_EQ(m_servidor.m_peticiones.first().Cabecera("SOAPAction"), '"' + Url().toLatin1() + "/loginAplicacion\"");

    // The clients above were built without naming a toolkit and the trace names the Soap3 class,
    // so that is the default. The deciphered outcome is logged with the cipher off as well as on.
    const QString traza = m_entorno.Traza();
    EXPECT_TRUE(traza.contains(QStringLiteral("\tINFO\t(CSoap3Censo::Conectar) : EndPointURL:  ") + Url()));
    EXPECT_TRUE(traza.contains(QStringLiteral("(CSoap3Censo::Conectar) : Resultado Descifrar: ACCESO DENEGADO")));
    EXPECT_TRUE(traza.contains(QStringLiteral("(CSoap3Censo::Conectar) : Error devuelto por el webservice : Usuario o contraseña erróneo.")));
}

TEST_P(CensoTest, TrazaSinCredencialesNiDatosDelCenso)
{
    // The answer holds another number, 87654321X, than the 12345678Z asked for, and unusual names,
    // so a hit in the trace can only come from the answer.
    ResponderConsulta(CONST_ACCESO_CONCEDIDO,
                      {Registro({QStringLiteral("87654321X"), QStringLiteral("ANACLETA"), QStringLiteral("PEÑALVER"),
                                 QString(), QString(), QStringLiteral("CL"), QStringLiteral("CALLE ESCONDIDA"),
                                 QStringLiteral("3"), QString(), QString(), QString(), QStringLiteral("28"),
                                 QStringLiteral("079"), QStringLiteral("28001"), QStringLiteral("912345678"),
                                 QStringLiteral("01/02/1970")})});
    m_entorno.Parametro(CONST_WSCENLONGPWD, QStringLiteral("0"));
    m_entorno.Parametro(CONST_WSCENLONGUSER, QStringLiteral("0"));
    // Each toolkit writes its own trace lines, and both login and query receive the credentials,
    // so the four combinations feed one trace.
    for (EToolkitSoap toolkit : {EToolkitSoap::Soap2, EToolkitSoap::Soap3}) {
        CSoapCenso censo(toolkit);
        QString resultado;
        censo.Conectar(QStringLiteral("usuarioCenso"), QStringLiteral("ClaveCenso"));
        censo.GetInformacion(QStringLiteral("usuarioCenso"), QStringLiteral("ClaveCenso"), QStringLiteral("12345678Z"), resultado);
    }
    const QString traza = m_entorno.Traza();
    // The number asked for does appear in the trace; the checks further down concern the
    // credentials and the contents of the answer.
    EXPECT_TRUE(traza.contains(QStringLiteral("(CSoap2Censo::GetInformacion) Parámetros de conexión: 12345678Z")));
    EXPECT_TRUE(traza.contains(QStringLiteral("(CSoap3Censo::GetInformacion) : EnableAutoProxy:  true")));
    // Of the answer only counts reach the trace.
    EXPECT_TRUE(traza.contains(QStringLiteral("CSoap3Censo::LeerDatosInterviniente> INPUT sCadena: [254 caracteres]")));
    EXPECT_TRUE(traza.contains(QStringLiteral("CSoap3Censo::LeerDatosInterviniente> RETURN sResultado: [16 campos]")));
    EXPECT_TRUE(traza.contains(QStringLiteral("(CSoap2Censo::GetInformacion) Información recibida: 1 registros")));
    // Covers user, password, application code and values from several fields of the record. The
    // year is searched for alone, so the birth date would be found in another format too.
    for (const QString& secreto : {QStringLiteral("usuarioCenso"), QStringLiteral("ClaveCenso"), QStringLiteral("APL"),
                                   QStringLiteral("87654321X"), QStringLiteral("ANACLETA"), QStringLiteral("PEÑALVER"),
                                   QStringLiteral("ESCONDIDA"), QStringLiteral("28001"), QStringLiteral("912345678"),
                                   QStringLiteral("1970")})
        EXPECT_FALSE(traza.contains(secreto)) << secreto.toStdString();
    // This record matches the answered one only in its first field of 9 characters, so just the
    // start of its enciphered text is looked for.
    if (Cifrado()) {
        // Nor the answer as it came.
        EXPECT_FALSE(traza.contains(Texto(Registro({QStringLiteral("87654321X")})).left(12)));
    }
}

TEST_P(CensoTest, Estadistica)
{
    struct Caso { QString respuesta; bool ok; };
    // The comparison is exact: lower case or a trailing blank counts as a failure, status 1. The
    // answer is sent without Texto, so it is in clear text even with the cipher on.
    for (const Caso& c : {Caso{QStringLiteral("OK"), true}, Caso{QStringLiteral("ok"), false}, Caso{QStringLiteral("OK "), false}}) {
        m_servidor.ResponderSiempre(RespuestaRpc(QStringLiteral("insertarEstadisticas"), c.respuesta));
        CSoapCenso censo;
        EXPECT_EQ(censo.Estadistica(QStringLiteral("usr"), QStringLiteral("650"), QStringLiteral("X")), c.ok);
        EXPECT_EQ(censo.GetLastError(), c.ok ? 0 : 1);
    }
    m_entorno.Parametro(CONST_WSTIMEOUT, QStringLiteral("1"));
    m_servidor.ResponderSiempre(CRespuestaHttp{200, {}, {}, true});
    CSoapCenso censo;
    EXPECT_FALSE(censo.Estadistica(QStringLiteral("usr"), QStringLiteral("650"), QStringLiteral("X")));
    EXPECT_EQ(censo.GetLastError(), 1);

    const CPeticionHttp& peticion = m_servidor.m_peticiones.first();
    EXPECT_EQ(peticion.Cabecera("SOAPAction"), '"' + Url().toLatin1() + "/insertarEstadisticas\"");
    const QList<CElementoLeido> elementos = ElementosCuerpo(peticion.m_cuerpo);
    ASSERT_EQ(elementos.size(), 5);
    // Each row is name, expected text and nesting level. The three values are siblings at level 3
    // inside in0, unlike the single joined string of login and query.
    const QString esperados[][3] = {{QStringLiteral("insertarEstadisticas"), QString(), QStringLiteral("1")},
                                    {QStringLiteral("in0"), QString(), QStringLiteral("2")},
                                    {QStringLiteral("modAutoLiquida"), QStringLiteral("650"), QStringLiteral("3")},
                                    {QStringLiteral("numAutoLiquida"), QStringLiteral("X"), QStringLiteral("3")},
                                    {QStringLiteral("usuarioAutoLiquida"), QStringLiteral("usr"), QStringLiteral("3")}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(elementos[i].m_strNombre, esperados[i][0]);
        EXPECT_EQ(elementos[i].m_nNivel, esperados[i][2].toInt());
        EXPECT_EQ(elementos[i].m_strNamespace, Url() + u'/');
        // The two outer elements only wrap the others, so their text is not compared.
        if (i >= 2) {
            EXPECT_EQ(elementos[i].m_strTexto, esperados[i][1]);  // never enciphered
        }
    }
}

TEST_P(CensoTest, ProxyDelScriptEnLaEstadistica)
{
    // Two more servers besides the service's own: one hands out the proxy script, the other plays
    // the proxy and answers in place of the service.
    CServidorHttp script, proxy;
    // The script names the proxy first and DIRECT as the fallback, which must not be used while
    // the proxy answers.
    script.ResponderSiempre({200, "return \"PROXY " + proxy.Direccion().toLatin1() + "; DIRECT\";", {}, false});
    proxy.ResponderSiempre(RespuestaRpc(QStringLiteral("insertarEstadisticas"), QStringLiteral("OK")));
    m_entorno.m_internet.m_strAutoConfigURL = script.Url(QStringLiteral("/proxy.pac"));
    CSoapCenso censo(EToolkitSoap::Soap3);
    EXPECT_TRUE(censo.Estadistica(QStringLiteral("usr"), QStringLiteral("650"), QStringLiteral("X")));
    // The probe and then the request itself went through the proxy.
    ASSERT_EQ(proxy.m_peticiones.size(), 2);
    // A request to an HTTP proxy names the full address as its target, not just the path, which
    // tells it apart from a direct one.
    EXPECT_EQ(proxy.m_peticiones[1].m_destino, Url().toLatin1());
    // Nothing may reach the service directly, not even the probe.
    EXPECT_TRUE(m_servidor.m_peticiones.isEmpty());
    EXPECT_TRUE(m_entorno.Traza().contains(QStringLiteral("\tINFO\tCSoap3Censo::Conectar : ProxyAutomatico")));
}

// Bool() yields false and true, so each TEST_P above runs once in clear text and once enciphered;
// a new test must hold for both or branch on Cifrado().
INSTANTIATE_TEST_SUITE_P(Cifrado, CensoTest, ::testing::Bool());

} // namespace
