#include "servidorhttp.h"
#include "services/soap/soapcliente.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace {

const CSoapElemento CUERPO{QStringLiteral("metodo"), QStringLiteral("urn:ns/"), QString(), {
    {QStringLiteral("uno"), QStringLiteral("urn:ns/"), QStringLiteral("a < b & c"), {}},
    {QStringLiteral("dos"), QStringLiteral("urn:ns/"), QStringLiteral("ñ"), {}},
}};

CSoapCliente Cliente(const CServidorHttp& servidor, int segundos = 2)
{
    CSoapCliente soap;
    soap.SetEndPointURL(servidor.Url(QStringLiteral("/servicio")));
    soap.SetSoapAction(QStringLiteral("urn:ns/metodo"));
    soap.SetTimeOut(segundos);
    return soap;
}

TEST(CSoapCliente, PeticionYResultadoRpc)
{
    CServidorHttp servidor;
    servidor.ResponderSiempre(RespuestaRpc(QStringLiteral("metodo"), QStringLiteral("R &amp; D")));
    const CSoapRespuesta respuesta = Cliente(servidor).Enviar(CUERPO);

    ASSERT_TRUE(respuesta.Correcta()) << respuesta.m_strError.toStdString();
    EXPECT_FALSE(respuesta.HayFault());
    EXPECT_EQ(respuesta.ResultadoRpc(), QStringLiteral("R & D"));

    ASSERT_EQ(servidor.m_peticiones.size(), 1);
    const CPeticionHttp& peticion = servidor.m_peticiones.first();
    EXPECT_EQ(peticion.m_metodo, "POST");
    EXPECT_EQ(peticion.m_destino, "/servicio");
    EXPECT_EQ(peticion.Cabecera("SOAPAction"), "\"urn:ns/metodo\"");
    EXPECT_TRUE(peticion.Cabecera("Content-Type").startsWith("text/xml"));
    EXPECT_TRUE(peticion.m_cuerpo.contains("<SOAP:Envelope"));

    const QList<CElementoLeido> elementos = ElementosCuerpo(peticion.m_cuerpo);
    ASSERT_EQ(elementos.size(), 3);
    EXPECT_EQ(elementos[0].m_strNombre, QStringLiteral("metodo"));
    EXPECT_EQ(elementos[1].m_strNombre, QStringLiteral("uno"));
    EXPECT_EQ(elementos[1].m_strTexto, QStringLiteral("a < b & c"));
    EXPECT_EQ(elementos[2].m_strTexto, QStringLiteral("ñ"));
    for (const CElementoLeido& e : elementos)
        EXPECT_EQ(e.m_strNamespace, QStringLiteral("urn:ns/"));
}

TEST(CSoapCliente, FaultEsRespuesta)
{
    CServidorHttp servidor;
    servidor.ResponderSiempre(RespuestaFault(QStringLiteral("soap:Client"), QStringLiteral("mal")));
    const CSoapRespuesta respuesta = Cliente(servidor).Enviar(CUERPO);
    ASSERT_TRUE(respuesta.Correcta());
    EXPECT_TRUE(respuesta.HayFault());
    EXPECT_EQ(respuesta.FaultCode(), QStringLiteral("soap:Client"));
    EXPECT_EQ(respuesta.FaultString(), QStringLiteral("mal"));
    EXPECT_EQ(respuesta.ResultadoRpc(), QStringLiteral("soap:Client"));
    EXPECT_EQ(respuesta.m_nEstadoHttp, 500);
}

TEST(CSoapCliente, RespuestasQueNoSonSoap)
{
    CServidorHttp servidor;
    for (const CRespuestaHttp& http : {CRespuestaHttp{200, "<html>no</html>", {}, false},
                                       CRespuestaHttp{200, "<soapenv:Envelope", {}, false},
                                       CRespuestaHttp{404, "", {}, false},
                                       CRespuestaHttp{500, "error", {}, false}}) {
        servidor.ResponderSiempre(http);
        const CSoapRespuesta respuesta = Cliente(servidor).Enviar(CUERPO);
        EXPECT_FALSE(respuesta.Correcta()) << http.m_cuerpo.toStdString();
        EXPECT_FALSE(respuesta.m_strError.isEmpty());
    }
}

TEST(CSoapCliente, SinServidor)
{
    quint16 puerto;
    {
        CServidorHttp cerrado;
        puerto = cerrado.Puerto();
    }
    CSoapCliente soap;
    soap.SetEndPointURL(QStringLiteral("http://127.0.0.1:%1/x").arg(puerto));
    soap.SetTimeOut(2);
    EXPECT_FALSE(soap.Enviar(CUERPO).Correcta());
}

TEST(CSoapCliente, TiempoDeEspera)
{
    CServidorHttp servidor;
    servidor.ResponderSiempre(CRespuestaHttp{200, {}, {}, true});
    QElapsedTimer reloj;
    reloj.start();
    const CSoapRespuesta respuesta = Cliente(servidor, 1).Enviar(CUERPO);
    EXPECT_FALSE(respuesta.Correcta());
    EXPECT_GE(reloj.elapsed(), 900);
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_EQ(servidor.m_peticiones.size(), 1);
}

TEST(PasosMensaje, NumeraLosElementos)
{
    const QStringList pasos = PasosMensaje(CUERPO, true);
    EXPECT_EQ(pasos.mid(4, 8),
              QStringList({QStringLiteral("Serializer->StartElement 1º"), QStringLiteral("Serializer->StartElement 2º"),
                           QStringLiteral("Serializer->WriteString: a < b & c"), QStringLiteral("Serializer->EndElement 2º"),
                           QStringLiteral("Serializer->StartElement 3º"), QStringLiteral("Serializer->WriteString: ñ"),
                           QStringLiteral("Serializer->EndElement 3º"), QStringLiteral("Serializer->EndElement 1º")}));
    EXPECT_EQ(pasos.last(), QStringLiteral("Conector->EndMessage"));
    EXPECT_FALSE(PasosMensaje(CUERPO, false).join(u' ').contains(QStringLiteral("WriteString")));
}

} // namespace
