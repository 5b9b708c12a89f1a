/*
 * Asks a web service for the official code of a declaration and sorts its answer into a status.
 * ObtenerCodAutoliquidacion sets the address and action, lets PrepararProxy settle the proxy,
 * sends the message and hands the answer to ClasificarRespuesta. The result is 0 with a code, or a
 * negative status. The toolkit kind changes the proxy handling and the wording of the trace, not
 * the message.
 */
#include "services/autoliquidacionsoap.h"

#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "foundation/traza.h"
#include "services/descubrimientoproxy.h"
#include "services/parametrosws.h"

#include <QUrl>

#include <algorithm>

namespace {

constexpr qsizetype LONGITUD_CODIGO = 13;

} // namespace

CAutoliquidacionSoap::CAutoliquidacionSoap(EToolkitSoap toolkit)
    : m_toolkit(toolkit)
    , m_pTraza(CrearTrazaServicios())
    , m_nTimeOut(TimeOutServicios())
{
}

CAutoliquidacionSoap::~CAutoliquidacionSoap() = default;

void CAutoliquidacionSoap::Trazar(const QString& paso)
{
    const QString clase = m_toolkit == EToolkitSoap::Soap3 ? QStringLiteral("CAutoliquidacionSoap3")
                                                           : QStringLiteral("CAutoliquidacionSoap2");
    m_pTraza->Traza(QStringLiteral("INFO"), u'(' + clase + QStringLiteral("::ObtenerCodAutoliquidacion) : ") + paso);
}

void CAutoliquidacionSoap::PrepararProxy(CSoapCliente& soap)
{
    // The proxy user and password never reach the trace.
    const bool bManual = m_strProxyConfigManual == CONST_SI;
    if (bManual) {
        const QString proxy = m_strProxyAddress + u':' + m_strProxyPort;
        if (m_toolkit == EToolkitSoap::Soap3) {
            Trazar(QStringLiteral("EnableAutoProxy: false"));
            Trazar(QStringLiteral("WinHTTPAuthScheme: 1"));
        } else {
            Trazar(QStringLiteral("UseProxy: true"));
        }
        Trazar(QStringLiteral("ProxyServer: ") + proxy);
        soap.SetProxy(CDescubrimientoProxy::ProxyHttp(proxy, m_strProxyUser, m_strProxyPwd));
        return;
    }
    // Without a manual proxy, this kind only traces the step: discovery is left to Soap3.
    if (m_toolkit == EToolkitSoap::Soap2) {
        Trazar(QStringLiteral("UseProxy: true"));
        return;
    }
    Trazar(QStringLiteral("EnableAutoProxy: true"));
    const CDescubrimientoProxy::CEleccion eleccion = CDescubrimientoProxy(m_nTimeOut, QUrl(m_strUrl).scheme()).Elegir(EPuertoScript::SoloDigitos);
    for (const QString& linea : eleccion.LineasTraza(QStringLiteral("ProxyServer : ")))
        Trazar(linea);
    // SetProxy is called only for an explicit choice, and a discovered proxy gets no user or
    // password.
    if (eleccion.Explicito())
        soap.SetProxy(CDescubrimientoProxy::ProxyHttp(eleccion.m_strProxy));
}

int CAutoliquidacionSoap::ObtenerCodAutoliquidacion(QString& resultado)
{
    const CTesalApp* app = CTesalApp::Actual();
    const QString version = app ? app->m_strVersionPrograma : QString();
    // The address comes without its final slash: "urn:x" gives the namespace "urn:x/" and the
    // action "urn:x/" plus the method.
    const QString ns = m_strUrlXml + u'/';

    CSoapCliente soap;
    soap.SetTimeOut(m_nTimeOut);
    const QString accion = m_strUrlXml + u'/' + m_strMetodo;
    soap.SetEndPointURL(m_strUrl);
    soap.SetSoapAction(accion);
    for (const QString& paso : PasosConector(m_strUrl, accion))
        Trazar(paso);
    PrepararProxy(soap);

    // A model such as "660A" is sent as "660" and "A". One of just three characters would repeat
    // its last one as the version.
    const CSoapElemento cuerpo{m_strMetodo, ns, QString(), {
        {QStringLiteral("sModelo"), ns, m_strModelo.left(3), {}},
        {QStringLiteral("sVersion"), ns, m_strModelo.right(1), {}},
        {QStringLiteral("sVersionProg"), ns, version, {}},
    }};
    // Traced before sending, so that a failed call still leaves its request in the log.
    for (const QString& paso : PasosMensaje(cuerpo, true))
        Trazar(paso);

    const CSoapRespuesta respuesta = soap.Enviar(cuerpo);
    if (!respuesta.Correcta()) {
        const QString error = QStringLiteral("Error de conexión con el webservice : ");
        Trazar(error + respuesta.m_strError);
        // The code is written as eight hexadecimal digits of its unsigned value: 5 gives 00000005
        // and -1 gives FFFFFFFF.
        if (m_toolkit == EToolkitSoap::Soap3)
            Trazar(error + QStringLiteral("%1").arg(static_cast<quint32>(respuesta.m_nCodigoError), 8, 16, QChar(u'0')).toUpper()
                   + QStringLiteral(" -- QNetworkAccessManager ") + respuesta.m_strError);
        return -1;
    }
    Trazar(QStringLiteral("Reader.CreateInstance"));
    Trazar(QStringLiteral("Reader->Load"));
    const QString texto = respuesta.ResultadoRpc();
    Trazar(QStringLiteral("Resultado : ") + texto);
    return ClasificarRespuesta(texto, m_strModelo, resultado);
}

// Of the model only the first three characters count. With an empty model any prefix passes, and
// just the length and the characters are checked.
bool CAutoliquidacionSoap::EsCodigoOficial(const QString& codigo, const QString& modelo)
{
    if (codigo.size() != LONGITUD_CODIGO || !codigo.startsWith(modelo.left(3)))
        return false;
    // Plain ASCII ranges: lower case, Ñ and digits of other scripts are refused.
    return std::all_of(codigo.cbegin(), codigo.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z');
    });
}

int CAutoliquidacionSoap::ClasificarRespuesta(const QString& respuesta, const QString& modelo, QString& resultado)
{
    // The code becomes the declaration's key in every table: nothing else
    // may take its place.
    if (!respuesta.startsWith(u'-')) {
        // An empty answer also ends here, its length being wrong, and resultado keeps its value.
        if (!EsCodigoOficial(respuesta, modelo))
            return -1;
        resultado = respuesta;
        return 0;
    }

    // "-n;text": the status is the number after the sign. An answer without
    // digits, or a -2 without the code it must carry, is no answer at all.
    const QStringList piezas = respuesta.split(u';', Qt::SkipEmptyParts);
    // There is at least one piece, since the answer starts with a sign that is not a separator.
    const QString& primera = piezas.first();
    // Counts the ASCII digits after the sign: in "-12;texto" fin stops at 3 and the status is -12.
    // Other characters before the semicolon are ignored.
    qsizetype fin = 1;
    while (fin < primera.size() && primera[fin].isDigit() && primera[fin].unicode() < 128)
        ++fin;
    // A number too large for an int converts to 0, so the next check refuses it together with
    // "-0".
    const int estado = -primera.mid(1, fin - 1).toInt();
    if (fin == 1 || estado == 0)
        return -1;
    if (estado == -2 && (piezas.size() < 2 || !EsCodigoOficial(piezas[1], modelo)))
        return -1;
    // A status without text leaves resultado as it was. A -1 sent by the service returns the same
    // value as a failure, but may bring its text.
    if (piezas.size() > 1)
        resultado = piezas[1];
    return estado;
}
