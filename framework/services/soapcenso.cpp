/*
 * Logs in to the census web service, queries it and reports statistics, and supplies the exchange,
 * cipher and connection string that a derived client can reuse. The constructor reads the settings
 * once. A login or query joins the connection string with its own data, encrypts the result, wraps
 * it with Cuerpo() and hands it to Intercambiar(), which picks the proxy, writes the trace and
 * waits for the answer. Each operation then turns the answer into m_nEstado, from which
 * GetTextLastError() takes its wording, so that text must be read before the next call.
 */
#include "services/soapcenso.h"

#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/traza.h"
#include "services/cryptoapi.h"
#include "services/parametrosws.h"

#include <QUrl>

#include <iterator>

namespace {

// A slice of the record: zero-based start and width in characters. {34, 25} covers positions 34 to
// 58 and the next field starts at 59.
struct CCampo
{
    int inicio;
    int longitud;
};

// The census record: identity, name, surnames, company name, street type,
// street, number, staircase, floor, door, province, municipality, postcode,
// telephone, date of birth: 254 characters.
constexpr CCampo CAMPOS_CENSO[] = {
    {0, 9}, {9, 25}, {34, 25}, {59, 25}, {84, 75}, {159, 5}, {164, 50}, {214, 5},
    {219, 2}, {221, 2}, {223, 2}, {225, 2}, {227, 3}, {230, 5}, {235, 9}, {244, 10},
};

int Anchura(const QString& clave)
{
    return static_cast<int>(Currency2Double(ParametroSistema(clave)));
}

// Takes its text by value because Padding() works in place; the caller's string stays as it was.
QString Rellenar(QString texto, int anchura)
{
    Padding(texto, QStringLiteral(" "), anchura);
    return texto;
}

// Removes the padding of a fixed-width field. Only plain spaces at the end go: " AB  " becomes "
// AB", and a field of blanks becomes empty.
QString SinBlancosFinales(const QString& texto)
{
    qsizetype fin = texto.size();
    while (fin > 0 && texto[fin - 1] == u' ')
        --fin;
    return texto.left(fin);
}

} // namespace

// Every setting is read here and kept, so a parameter changed later affects only clients built
// afterwards. The address is the one whose key carries the environment prefix.
CSoapCenso::CSoapCenso(EToolkitSoap toolkit)
    : m_toolkit(toolkit)
    , m_strCodAplicacion(ParametroSistema(CONST_WSCENCODAP))
    , m_strCodGrupo(ParametroSistema(CONST_WSCENCODGR))
    , m_strUrl(ParametroDeEntorno(CONST_WSCENURL))
    , m_bCifrado(ParametroSistema(CONST_WSCENCIF).toUpper() == CONST_SI)
    , m_pTraza(CrearTrazaServicios())
    , m_nLongCodAplicacion(Anchura(CONST_WSCENLONGCODAPL))
    , m_nLongCodGrupo(Anchura(CONST_WSCENLONGCODGR))
    , m_nLongPassword(Anchura(CONST_WSCENLONGPWD))
    , m_nLongUsuario(Anchura(CONST_WSCENLONGUSER))
    , m_nTimeOut(TimeOutServicios())
{
    // Without encryption the pointer stays null, and that is what Cifrar() and Descifrar() test,
    // not m_bCifrado.
    if (m_bCifrado)
        m_pCripto = std::make_unique<CCryptoAPI>(ParametroSistema(CONST_CLAVE_CIFRADO));
}

CSoapCenso::~CSoapCenso() = default;

QString CSoapCenso::Clase() const
{
    return m_toolkit == EToolkitSoap::Soap3 ? QStringLiteral("CSoap3Censo") : QStringLiteral("CSoap2Censo");
}

void CSoapCenso::Trazar(const QString& tipo, const QString& texto)
{
    m_pTraza->Traza(tipo, texto);
}

// Describes the state left by the last operation. States outside the list give an empty text.
QString CSoapCenso::GetTextLastError() const
{
    switch (m_nEstado) {
    case 0:
        return QStringLiteral("No hay errores.");
    case 1:
        return QStringLiteral("Error en la conexión con el WebService:\n") + m_strUrl + u'.';
    case -1:
        return QStringLiteral("Error de conexión con la Base de Datos.");
    case -2:
        return QStringLiteral("Usuario o contraseña erróneo.");
    case -3:
        return QStringLiteral("El NIF/CIF no existe.");
    case -4:
        return QStringLiteral("El Usuario no tiene permisos para esta aplicación.");
    default:
        return QString();
    }
}

// Four padded fields joined without separators, so position alone tells them apart: the order and
// the configured widths are part of the message format.
QString CSoapCenso::CadenaConexion(const QString& aplicacion, const QString& grupo, const QString& password,
                                   const QString& usuario) const
{
    return Rellenar(aplicacion, m_nLongCodAplicacion) + Rellenar(grupo, m_nLongCodGrupo)
        + Rellenar(password, m_nLongPassword) + Rellenar(usuario, m_nLongUsuario);
}

// Takes the user first, while the four-part form wants the password first. Both are QString, so
// the compiler would not notice a swap.
QString CSoapCenso::CadenaConexion(const QString& usuario, const QString& password) const
{
    return CadenaConexion(m_strCodAplicacion, m_strCodGrupo, password, usuario);
}

QString CSoapCenso::Cifrar(const QString& texto) const
{
    if (!m_pCripto)
        return texto;
    QString cifrado;
    m_pCripto->Cifrar(texto, cifrado);
    return cifrado;
}

// With encryption off the text is copied and the call succeeds. Otherwise the cipher's own result
// is returned, which GetInformacion() uses to reject a record.
bool CSoapCenso::Descifrar(const QString& texto, QString& claro) const
{
    if (!m_pCripto) {
        claro = texto;
        return true;
    }
    return m_pCripto->Descifrar(texto, claro);
}

// Turns a fixed-width record into its 16 fields, each followed by ";". Even a blank record would
// give 16 separators, so an empty result can only mean refusal, and GetInformacion() relies on
// that.
QString CSoapCenso::LeerDatosInterviniente(const QString& registro)
{
    // The trace keeps the taxpayer's data out: only lengths and counts.
    const QString metodo = Clase() + QStringLiteral("::LeerDatosInterviniente> ");
    Trazar(QStringLiteral("INFO"), metodo + QStringLiteral("INPUT sCadena: [%1 caracteres]").arg(registro.size()));
    QString campos;
    for (const CCampo& campo : CAMPOS_CENSO) {
        // mid() gives a shorter or empty text beyond the end of the record, so the number of
        // fields does not depend on its length.
        const QString valor = SinBlancosFinales(registro.mid(campo.inicio, campo.longitud));
        // A ";" inside a field would shift every later field of the result.
        if (valor.contains(u';')) {
            Trazar(QStringLiteral("ERR"), metodo + QStringLiteral("Campo con separador en la posición %1").arg(campo.inicio));
            return QString();
        }
        // The separator also follows the last field, which lets the caller append the next record
        // directly.
        campos += valor + u';';
    }
    Trazar(QStringLiteral("INFO"), metodo + QStringLiteral("RETURN sResultado: [%1 campos]").arg(std::size(CAMPOS_CENSO)));
    return campos;
}

// Nests one element per name, the first outermost, with the text in the last. `nombres` must hold
// at least one name, because last() needs an element.
CSoapElemento CSoapCenso::Cuerpo(const QStringList& nombres, const QString& texto) const
{
    const QString ns = m_strUrl + u'/';
    CSoapElemento interior{nombres.last(), ns, texto, {}};
    // Works from the inside out: for {a, b, c} it starts with c, wraps it in b at index 1 and then
    // in a at index 0. A single name skips the loop.
    for (qsizetype i = nombres.size() - 2; i >= 0; --i)
        interior = CSoapElemento{nombres[i], ns, QString(), {interior}};
    return interior;
}

CSoapRespuesta CSoapCenso::Intercambiar(const QString& metodo, const CSoapElemento& cuerpo, EPasos pasos,
                                        const QString& prefijo, const QString& etiquetaProxy,
                                        CDescubrimientoProxy::EOrigen* origenProxy)
{
    auto paso = [&](const QString& texto) {
        if (pasos != EPasos::Ninguno)
            Trazar(QStringLiteral("INFO"), prefijo + texto);
    };
    auto pasoCompleto = [&](const QString& texto) {
        if (pasos == EPasos::Todos)
            Trazar(QStringLiteral("INFO"), prefijo + texto);
    };

    CSoapCliente soap;
    soap.SetTimeOut(m_nTimeOut);
    const QString accion = m_strUrl + u'/' + metodo;
    soap.SetEndPointURL(m_strUrl);
    soap.SetSoapAction(accion);
    for (const QString& linea : PasosConector(m_strUrl, accion))
        paso(linea);

    // This variant looks for no proxy, so the application's own setting applies and `origenProxy`
    // is left untouched.
    if (m_toolkit == EToolkitSoap::Soap2) {
        paso(QStringLiteral("UseProxy: true"));
    } else {
        paso(QStringLiteral("EnableAutoProxy:  true"));
        // Chosen anew for each exchange, from the scheme of the service address and with the same
        // time-out as the request.
        const CDescubrimientoProxy::CEleccion eleccion = CDescubrimientoProxy(m_nTimeOut, QUrl(m_strUrl).scheme()).Elegir(EPuertoScript::Completo);
        for (const QString& linea : eleccion.LineasTraza(etiquetaProxy))
            paso(linea);
        // Without an explicit choice the SOAP client keeps to the application's proxy setting.
        if (eleccion.Explicito())
            soap.SetProxy(CDescubrimientoProxy::ProxyHttp(eleccion.m_strProxy));
        if (origenProxy)
            *origenProxy = eleccion.m_origen;
    }

    // The census texts carry the connection string: never their values.
    for (const QString& linea : PasosMensaje(cuerpo, false))
        pasoCompleto(linea);
    CSoapRespuesta respuesta = soap.Enviar(cuerpo);
    if (respuesta.Correcta()) {
        pasoCompleto(QStringLiteral("Reader.CreateInstance"));
        pasoCompleto(QStringLiteral("Reader->Load"));
    }
    return respuesta;
}

// Checks the credentials with the service. True only when the deciphered answer is the
// access-granted text; m_nEstado tells the failures apart.
bool CSoapCenso::Conectar(const QString& usuario, const QString& password)
{
    const QString prefijo = u'(' + Clase() + QStringLiteral("::Conectar) : ");
    const CSoapRespuesta respuesta = Intercambiar(
        QStringLiteral("loginAplicacion"),
        Cuerpo({QStringLiteral("loginAplicacion"), QStringLiteral("datosAcceso"), QStringLiteral("datosLogin")},
               Cifrar(CadenaConexion(usuario, password))),
        EPasos::Todos, prefijo, QStringLiteral("ProxyServer : "));
    if (m_toolkit == EToolkitSoap::Soap3)
        Trazar(QStringLiteral("INFO"), prefijo + QStringLiteral("Connector.Release"));

    if (!respuesta.Correcta()) {
        m_nEstado = 1;
        Trazar(QStringLiteral("INFO"), prefijo + QStringLiteral("Error de conexión con el webservice : ") + respuesta.m_strError);
        return false;
    }
    QString texto;
    // A fault needs no branch of its own: ResultadoRpc() then yields the fault code, which is
    // compared below with the general exception and gives -1, or 1 if it is another.
    Descifrar(respuesta.ResultadoRpc(), texto);
    Trazar(QStringLiteral("INFO"), prefijo + QStringLiteral("Resultado Descifrar: ") + texto);
    if (texto == CONST_ACCESO_CONCEDIDO)
        m_nEstado = 0;
    else if (texto == CONST_ACCESO_DENEGADO)
        m_nEstado = -2;
    else if (texto == CONST_SOAP_GENERAL_EXCEPTION)
        m_nEstado = -1;
    else
        m_nEstado = 1;
    if (m_nEstado != 0)
        Trazar(QStringLiteral("INFO"), prefijo + QStringLiteral("Error devuelto por el webservice : ") + GetTextLastError());
    return m_nEstado == 0;
}

// Asks for the records matching `consulta`. `resultado` is filled on failure too, as state, record
// count and records: a refused access gives "-4;0;", one record gives "0;1;" followed by its 16
// fields.
bool CSoapCenso::GetInformacion(const QString& usuario, const QString& password, const QString& consulta,
                                QString& resultado)
{
    const QString prefijo = u'(' + Clase() + QStringLiteral("::GetInformacion) ");
    const QString tipoErr = QStringLiteral("ERR");
    Trazar(QStringLiteral("INFO"), prefijo + QStringLiteral("Parámetros de conexión: ") + consulta);

    const CSoapRespuesta respuesta = Intercambiar(
        QStringLiteral("consultaCenso"),
        Cuerpo({QStringLiteral("consultaCenso"), QStringLiteral("consultaCenso"), QStringLiteral("consultaCenso")},
               Cifrar(CadenaConexion(usuario, password) + consulta)),
        m_toolkit == EToolkitSoap::Soap3 ? EPasos::Conector : EPasos::Ninguno,
        prefijo + QStringLiteral(": "), QStringLiteral("Proxy : "));

    int nRegistros = 0;
    QString registros;
    if (!respuesta.Correcta()) {
        m_nEstado = 1;
    } else if (respuesta.HayFault()) {
        const QString codigo = respuesta.FaultCode();
        Trazar(tipoErr, prefijo + QStringLiteral("Error al recibir información: ") + codigo);
        QString texto;
        Descifrar(codigo, texto);
        m_nEstado = texto == CONST_SOAP_GENERAL_EXCEPTION ? -1 : 1;
        Trazar(tipoErr, prefijo + QStringLiteral("Error descifrado: ") + texto);
    } else {
        // The response element holds the access answer and, after it, one
        // element per record.
        const QList<CSoapNodo> nodos = respuesta.Cuerpo().isEmpty() ? QList<CSoapNodo>()
                                                                     : respuesta.Cuerpo().first().m_hijos;
        QString acceso;
        // An answer without nodes leaves `acceso` empty, which matches neither known answer and
        // ends as state 1.
        if (!nodos.isEmpty())
            Descifrar(nodos.first().m_strTexto, acceso);
        if (acceso == CONST_ACCESO_CONCEDIDO) {
            m_nEstado = 0;
            // Starts at 1 because node 0 is the access answer.
            for (qsizetype i = 1; i < nodos.size() && m_nEstado == 0; ++i) {
                Trazar(QStringLiteral("INFO"), prefijo + QStringLiteral("Se procesa el nodo %1 (%2)")
                                                             .arg(i)
                                                             .arg(nodos[i].m_strNombre));
                QString registro;
                // A record that cannot be read back, or not into its fields,
                // is an unusable answer, not a person with blank or shifted
                // data.
                const QString campos = Descifrar(nodos[i].m_strTexto, registro) && !registro.trimmed().isEmpty()
                                           ? LeerDatosInterviniente(registro)
                                           : QString();
                // Empty for any of three reasons: the text did not decipher, it was blank, or a
                // field contained ";". One such record fails the whole query, though those read
                // before it stay in `registros` and in the count.
                if (campos.isEmpty()) {
                    m_nEstado = 1;
                    Trazar(tipoErr, prefijo + QStringLiteral("Registro ilegible en el nodo %1").arg(i));
                    break;
                }
                registros += campos;
                ++nRegistros;
            }
            if (m_nEstado == 0) {
                Trazar(QStringLiteral("INFO"), prefijo + QStringLiteral("Información recibida: %1 registros")
                                                             .arg(nRegistros));
                // Access was granted but no record followed: the person is not in the census,
                // which is kept apart from a failed connection.
                if (nRegistros == 0)
                    m_nEstado = -3;
            }
        } else if (acceso == CONST_ACCESO_DENEGADO) {
            // Here a refusal means no permission for the query; Conectar() gives the same answer
            // -2, for wrong credentials.
            m_nEstado = -4;
            Trazar(tipoErr, prefijo + QStringLiteral("Acceso denegado"));
        } else {
            m_nEstado = 1;
            Trazar(tipoErr, prefijo + QStringLiteral("Error de conexión al webservice"));
        }
    }
    // The records go in last, so a "%" sequence inside them is not taken for a placeholder by a
    // later arg().
    resultado = QStringLiteral("%1;%2;%3").arg(m_nEstado).arg(nRegistros).arg(registros);
    return m_nEstado == 0 && nRegistros > 0;
}

// Reports one self-assessment for the statistics. It has its own body because it sends three
// separate values instead of a single joined text, and neither they nor the answer pass through
// the cipher.
bool CSoapCenso::Estadistica(const QString& usuario, const QString& modelo, const QString& numero)
{
    const QString ns = m_strUrl + u'/';
    const CSoapElemento cuerpo{QStringLiteral("insertarEstadisticas"), ns, QString(), {
        {QStringLiteral("in0"), ns, QString(), {
            {QStringLiteral("modAutoLiquida"), ns, modelo, {}},
            {QStringLiteral("numAutoLiquida"), ns, numero, {}},
            {QStringLiteral("usuarioAutoLiquida"), ns, usuario, {}},
        }},
    }};
    // Needs this starting value because Intercambiar() sets it only in the Soap3 variant; with
    // Soap2 the script line below is therefore not traced.
    CDescubrimientoProxy::EOrigen origen = CDescubrimientoProxy::EOrigen::Ninguno;
    const CSoapRespuesta respuesta = Intercambiar(QStringLiteral("insertarEstadisticas"), cuerpo, EPasos::Ninguno,
                                                  QString(), QString(), &origen);
    if (origen == CDescubrimientoProxy::EOrigen::Script)
        Trazar(QStringLiteral("INFO"), QStringLiteral("CSoap3Censo::Conectar : ProxyAutomatico"));
    // Any answer other than CONST_OK gives 1, the same as a request that failed, so the state does
    // not tell the two apart.
    m_nEstado = respuesta.Correcta() && respuesta.ResultadoRpc() == CONST_OK ? 0 : 1;
    return m_nEstado == 0;
}
