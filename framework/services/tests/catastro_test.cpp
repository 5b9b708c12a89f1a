/*
 * Tests the reading of a fixed-width property record and the SOAP query that fetches it. The first
 * group feeds hand-built records to the parser; the fixture group runs the client against a local
 * HTTP server whose answers carry enciphered fields. One key serves both sides, so a test can
 * encipher what the client must read and decipher what it sent. A query is judged by its return
 * value, status number, returned record and the messages shown to the user.
 */
#include "entornoservicios.h"
#include "servidorhttp.h"
#include "foundation/constantes.h"
#include "services/cadastredata.h"
#include "services/cryptoapi.h"
#include "services/soapcadastredata.h"

#include <gtest/gtest.h>

namespace {

const QString CLAVE = QStringLiteral("Rb6mTz0yLs4nVx9c");

// A 152-character record from its 20 fields.
QString Registro(const QStringList& campos)
{
    // The widths add up to 152. Fields 1 to 3 end at character 60 and field 19 at 147; the cuts in
    // RegistroCorto rely on this.
    static const int anchuras[] = {5, 50, 5, 5, 2, 2, 2, 3, 1, 2, 9, 4, 3, 9, 5, 3, 5, 30, 2, 5};
    QString registro;
    // value() yields an empty string past the end of the list, so a short list gives blank fields.
    // The final true cuts long values, so one field cannot push the next out of its place.
    for (int i = 0; i < 20; ++i)
        registro += campos.value(i).leftJustified(anchuras[i], u' ', true);
    return registro;
}

const QStringList CAMPOS = {
    QStringLiteral("28079"), QStringLiteral("VARDEL"), QStringLiteral("00012"), QStringLiteral("28001"),
    QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
    QStringLiteral("RG"), QStringLiteral("000012345"), QStringLiteral("F"), QStringLiteral("G"),
    QStringLiteral("000000077"), QStringLiteral("H"), QStringLiteral("012"), QStringLiteral("I"),
    QStringLiteral("LOS LLANOS"), QStringLiteral("M2"), QStringLiteral("00345"),
};

TEST(CCadastreData, RegistroCompleto)
{
    const QString registro = Registro(CAMPOS);
    ASSERT_EQ(registro.size(), 152);
    CCadastreData datos;
    EXPECT_TRUE(datos.readCadastreData(registro));
    QStringList esperados = CAMPOS;
    // Three fields change on reading; the list index is the field number less one. Field 3 loses
    // its leading zeros, field 11 turns 000012345 into a grouped amount with two decimals, and
    // field 19 maps M2 to CA. Fields 14 and 20 keep their zeros.
    esperados[2] = QStringLiteral("12");
    esperados[10] = QStringLiteral("12.345,00");
    esperados[18] = QStringLiteral("CA");
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(datos.GetCampo(i), esperados[i - 1]) << i;
    // Field numbers run from 1 to 20; one step outside on either side gives an empty string.
    EXPECT_TRUE(datos.GetCampo(0).isEmpty());
    EXPECT_TRUE(datos.GetCampo(21).isEmpty());

    const CCadastreData copia = datos;
    EXPECT_EQ(copia.GetCampo(18), QStringLiteral("LOS LLANOS"));
}

TEST(CCadastreData, TratamientoDeCampos)
{
    // campo is the field overwritten with valor, leido the one read back afterwards; they differ
    // where one field affects another.
    struct Caso { int campo; QString valor; int leido; QString esperado; };
    // In field 4, four digits pass, while three digits or a letter give an empty field. Nine zeros
    // in field 11 empty field 14 as well, though that one holds 000000077. A decimal comma is
    // understood, so 1234567,5 reads 1.234.567,50. Field 19 keeps HA, where M2 would become CA.
    const Caso casos[] = {
        {4, QStringLiteral("1234 "), 4, QStringLiteral("1234")},
        {4, QStringLiteral("123  "), 4, QString()},
        {4, QStringLiteral("12a34"), 4, QString()},
        {11, QStringLiteral("000000000"), 11, QString()},
        {11, QStringLiteral("000000000"), 14, QString()},
        {11, QStringLiteral("1234567,5"), 11, QStringLiteral("1.234.567,50")},
        {19, QStringLiteral("HA"), 19, QStringLiteral("HA")},
        {3, QStringLiteral("000  "), 3, QString()},
    };
    for (const Caso& c : casos) {
        QStringList campos = CAMPOS;
        campos[c.campo - 1] = c.valor;
        CCadastreData datos;
        datos.readCadastreData(Registro(campos));
        EXPECT_EQ(datos.GetCampo(c.leido), c.esperado) << c.campo << " " << c.valor.toStdString();
    }
}

TEST(CCadastreData, RegistroCorto)
{
    CCadastreData datos;
    datos.readCadastreData(QString());
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(datos.GetCampo(i).isEmpty()) << i;

    // Fields past the end stay empty, never filled from any padding; one cut
    // short keeps what there is.
    datos.readCadastreData(Registro(CAMPOS).left(149));
    // Field 19 ends at 147, so 149 characters leave two of field 20: 00345 is read as 00.
    EXPECT_EQ(datos.GetCampo(19), QStringLiteral("CA"));
    EXPECT_EQ(datos.GetCampo(20), QStringLiteral("00"));
    datos.readCadastreData(Registro(CAMPOS).left(60));
    EXPECT_EQ(datos.GetCampo(3), QStringLiteral("12"));
    // Sixty characters are exactly fields 1 to 3. The object was used before, so the later fields
    // must also lose the values of the previous reading.
    for (int i = 4; i <= 20; ++i)
        EXPECT_TRUE(datos.GetCampo(i).isEmpty()) << i;
}

class CatastroTest : public ::testing::Test
{
protected:
    CatastroTest()
    {
        m_entorno.Parametro(CONST_Z_CLAVE_ENTORNO, QStringLiteral("PRU"));
        // The address is looked up under a name that starts with the environment key, so this
        // entry works only together with the PRU set above.
        m_entorno.Parametro(QStringLiteral("PRU") + CONST_WSCENURL, Url());
        m_entorno.Parametro(CONST_WSCENCODAP, QStringLiteral("APL"));
        m_entorno.Parametro(CONST_WSCENCODGR, QStringLiteral("G1"));
        // Only the application code is given a width here: APL is padded to four characters, while
        // group, password and user go out at their own length.
        m_entorno.Parametro(CONST_WSCENLONGCODAPL, QStringLiteral("4"));
        m_entorno.Parametro(CONST_WSCENCIF, QStringLiteral("S"));
    }

    QString Url() const { return m_servidor.Url(QStringLiteral("/catastro")); }
    QString Cifrado(const QString& claro)
    {
        QString cifrado;
        m_cripto.Cifrar(claro, cifrado);
        return cifrado;
    }
    // The return element only points to id0, and the values sit in a separate multiRef element, so
    // the client has to find them there. Each value is enciphered on its own. The three-argument
    // arg() fills the markers in one pass, so inserted cipher text is not searched for markers.
    void Responder(const QString& acceso, const QString& bien, const QString& mensaje)
    {
        m_servidor.ResponderSiempre(RespuestaSoap(
            QStringLiteral("<ns1:consultaRefCatastralResponse xmlns:ns1=\"urn:cat\">"
                           "<consultaRefCatastralReturn href=\"#id0\"/></ns1:consultaRefCatastralResponse>"
                           "<multiRef id=\"id0\"><accesoAplicacion>%1</accesoAplicacion><bien>%2</bien>"
                           "<mensaje>%3</mensaje></multiRef>")
                .arg(Cifrado(acceso), Cifrado(bien), Cifrado(mensaje))));
    }
    bool Consultar(int& estado, QString& registro)
    {
        CSoapCadastreData cliente;
        // A value no case expects, so a status the client failed to write cannot pass for a real
        // one.
        estado = 99;
        const bool ok = cliente.GetCadastreInformation(QStringLiteral("usr"), QStringLiteral("pw"), QStringLiteral("28"),
                                                       QStringLiteral("R"), QStringLiteral("079"), QStringLiteral("012"),
                                                       QStringLiteral("00345"), &estado);
        // Read after a failure too, so that tests can check that no record was left behind.
        registro = cliente.GetRegistro();
        return ok;
    }

    CEntornoServicios m_entorno;
    CServidorHttp m_servidor;
    CCryptoAPI m_cripto{CLAVE};
};

TEST_F(CatastroTest, ConsultaCorrecta)
{
    const QString registro = Registro(CAMPOS);
    Responder(CONST_ACCESO_CONCEDIDO, registro, CONST_RESULTADO_CORRECTO);
    int estado;
    QString recibido;
    EXPECT_TRUE(Consultar(estado, recibido));
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(recibido, registro);
    EXPECT_TRUE(m_entorno.m_app.m_mensajes.isEmpty());

    const CPeticionHttp& peticion = m_servidor.m_peticiones.first();
    // The header value is sent in quotes: the service address, a slash and the operation name.
    EXPECT_EQ(peticion.Cabecera("SOAPAction"), '"' + Url().toLatin1() + "/consultaRefCatastral\"");
    const QList<CElementoLeido> elementos = ElementosCuerpo(peticion.m_cuerpo);
    ASSERT_EQ(elementos.size(), 3);
    for (const CElementoLeido& e : elementos) {
        EXPECT_EQ(e.m_strNombre, QStringLiteral("consultaRefCatastral"));
        EXPECT_EQ(e.m_strNamespace, Url() + u'/');
    }
    QString enviado;
    m_cripto.Descifrar(elementos.last().m_strTexto, enviado);
    // The parts run together in the client's own order: application, group, password, user, then
    // the third, seventh, sixth, fourth and fifth arguments of the call.
    EXPECT_EQ(enviado, QStringLiteral("APL G1pwusr") + QStringLiteral("28") + QStringLiteral("00345")
                           + QStringLiteral("012") + QStringLiteral("R") + QStringLiteral("079"));
    // Password and user stand side by side in the joined string, so finding this run would mean
    // that the string had been traced in clear text.
    EXPECT_FALSE(m_entorno.Traza().contains(QStringLiteral("pwusr")));
}

TEST_F(CatastroTest, Estados)
{
    const QString registro = Registro(CAMPOS);
    // responder is a function because each one replaces the server's standing answer; it has to
    // run just before its own query.
    struct Caso { std::function<void()> responder; int estado; QString mensaje; };
    // Access is judged before the data: a denied answer gives -4 although its record and message
    // are good. A fault gives -1 for the general exception code, while the other fault gives 1,
    // like a failed connection. A body without the expected elements, an empty record and one of
    // the wrong length share -3.
    const Caso casos[] = {
        {[&] { Responder(CONST_ACCESO_DENEGADO, registro, CONST_RESULTADO_CORRECTO); }, -4,
         QStringLiteral("Error denegado el acceso a consulta de datos de catastro")},
        {[&] { Responder(QStringLiteral("QUIZÁ"), registro, CONST_RESULTADO_CORRECTO); }, -5,
         QStringLiteral("Error, respuesta de autoriazacion de acceso no esperada :[QUIZÁ]")},
        {[&] { Responder(CONST_ACCESO_CONCEDIDO, QString(), CONST_RESULTADO_CORRECTO); }, -3,
         QStringLiteral("Error, se esperaba el envio de datos catastrales.")},
        {[&] { Responder(CONST_ACCESO_CONCEDIDO, registro, CONST_NO_HAY_DATOS); }, -6,
         QStringLiteral("Error, referencia catastral no encontrada.")},
        {[&] { Responder(CONST_ACCESO_CONCEDIDO, registro, QStringLiteral("Otro")); }, -7,
         QStringLiteral("Error, imposible acceder a datos catastrales.")},
        {[&] { m_servidor.ResponderSiempre(RespuestaFault(CONST_SOAP_GENERAL_EXCEPTION, QStringLiteral("bd"))); }, -1,
         QStringLiteral("Error de conexion a base de datos de catastrales.")},
        {[&] { m_servidor.ResponderSiempre(RespuestaFault(QStringLiteral("soapenv:Client"), QStringLiteral("x"))); }, 1,
         QStringLiteral("Error de conexión al web-service")},
        {[&] { m_servidor.ResponderSiempre(CRespuestaHttp{200, {}, {}, true}); }, 1,
         QStringLiteral("Error de conexión al web-service")},
        {[&] { m_servidor.ResponderSiempre(RespuestaSoap(QStringLiteral("<vacio/>"))); }, -3,
         QStringLiteral("Error, se esperaba el envio de datos catastrales.")},
        // A record one character short or long would put every field in
        // the wrong place.
        {[&] { Responder(CONST_ACCESO_CONCEDIDO, registro.left(151), CONST_RESULTADO_CORRECTO); }, -3,
         QStringLiteral("Error, se esperaba el envio de datos catastrales.")},
        {[&] { Responder(CONST_ACCESO_CONCEDIDO, registro + u'X', CONST_RESULTADO_CORRECTO); }, -3,
         QStringLiteral("Error, se esperaba el envio de datos catastrales.")},
        // An answer nested without end is a malformed answer.
        {[&] {
             // The tags are balanced, so it is the depth of 60000 levels alone that must make the
             // client give up.
             m_servidor.ResponderSiempre(RespuestaSoap(QStringLiteral("<a>").repeated(60000)
                                                       + QStringLiteral("</a>").repeated(60000)));
         },
         1, QStringLiteral("Error de conexión al web-service")},
    };
    m_entorno.Parametro(CONST_WSTIMEOUT, QStringLiteral("1"));
    for (const Caso& c : casos) {
        c.responder();
        m_entorno.m_app.m_mensajes.clear();
        int estado;
        QString recibido;
        EXPECT_FALSE(Consultar(estado, recibido)) << c.estado;
        EXPECT_EQ(estado, c.estado);
        // A failed query returns no record, even where a complete one arrived, as with denied
        // access.
        EXPECT_TRUE(recibido.isEmpty());
        // Needed before the index below; it also shows that a failure is reported to the user
        // once.
        ASSERT_EQ(m_entorno.m_app.m_mensajes.size(), 1);
        EXPECT_EQ(m_entorno.m_app.m_mensajes[0].texto, c.mensaje);
        EXPECT_EQ(m_entorno.m_app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONERROR));
    }
}

TEST_F(CatastroTest, EstadoSinPuntero)
{
    Responder(CONST_ACCESO_DENEGADO, QString(), QString());
    CSoapCadastreData cliente;
    // The status pointer may be null; the same number remains available from GetLastError().
    EXPECT_FALSE(cliente.GetCadastreInformation(QStringLiteral("usr"), QStringLiteral("pw"), {}, {}, {}, {}, {}, nullptr));
    EXPECT_EQ(cliente.GetLastError(), -4);
}

} // namespace
