/*
 * Builds a SOAP envelope from a tree of elements, posts it and reads the answer's Body back into a
 * tree of nodes. Enviar() drives it all: Sobre() writes the request, EsperarRespuesta() blocks
 * until the reply ends or time runs out, and LeerCuerpo() with LeerNodo() parses what came. Size
 * and depth limits bound what an answer can make the program hold. Each failure ends as an error
 * code and text in the CSoapRespuesta.
 */
#include "services/soap/soapcliente.h"

#include "foundation/codigos.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString NS_SOBRE = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Far beyond what any of the services answers: elements inside the Body and
// bytes of the whole answer.
constexpr int PROFUNDIDAD_MAXIMA = 64;
constexpr qint64 TAMANO_MAXIMO = 4 * 1024 * 1024;

void EscribirElemento(QXmlStreamWriter& xml, const CSoapElemento& elemento, const QString& nsPadre)
{
    xml.writeStartElement(elemento.m_strNombre);
    // Written after the start tag so that the declaration belongs to this element. A child in its
    // parent's namespace inherits it, so a tree in a single namespace declares it once, at the
    // top.
    if (elemento.m_strNamespace != nsPadre)
        xml.writeDefaultNamespace(elemento.m_strNamespace);
    if (elemento.m_hijos.isEmpty())
        xml.writeCharacters(elemento.m_strTexto);
    for (const CSoapElemento& hijo : elemento.m_hijos)
        EscribirElemento(xml, hijo, elemento.m_strNamespace);
    xml.writeEndElement();
}

// Reads the element the reader stands on, up to its end. An answer nested
// deeper than any service's (`profundidad` levels left) is refused as
// malformed rather than read down to the bottom of the stack.
void LeerNodo(QXmlStreamReader& xml, CSoapNodo& nodo, int profundidad)
{
    nodo.m_strNombre = xml.qualifiedName().toString();
    nodo.m_strNombreLocal = xml.name().toString();
    nodo.m_strNamespace = xml.namespaceUri().toString();
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            return;
        if (token == QXmlStreamReader::StartElement) {
            // Body itself is read with 64 levels left and each level passes on one less, so the
            // 64th nested element gets 0 and a child of that one raises the error. The error also
            // makes atEnd() true, which stops the loops of all the callers up the recursion.
            if (profundidad == 0) {
                xml.raiseError(QStringLiteral("La respuesta anida más de %1 elementos").arg(PROFUNDIDAD_MAXIMA));
                return;
            }
            CSoapNodo hijo;
            LeerNodo(xml, hijo, profundidad - 1);
            // The child's text joins the parent's at the point where it occurs: <a>x<b>y</b>z</a>
            // gives "xyz" for a.
            nodo.m_strTexto += hijo.m_strTexto;
            nodo.m_hijos.append(std::move(hijo));
        } else if (token == QXmlStreamReader::Characters) {
            nodo.m_strTexto += xml.text();
        }
    }
}

// The elements of the envelope's Body; false when the text is no envelope.
bool LeerCuerpo(const QByteArray& datos, QList<CSoapNodo>& cuerpo)
{
    QXmlStreamReader xml(datos);
    // name() leaves the prefix out, so an envelope is recognised whatever prefix the service uses.
    if (!xml.readNextStartElement() || xml.name() != u"Envelope")
        return false;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"Body") {
            // Elements before Body, such as Header, are passed over whole; otherwise the next call
            // would step into their children.
            xml.skipCurrentElement();
            continue;
        }
        CSoapNodo body;
        LeerNodo(xml, body, PROFUNDIDAD_MAXIMA);
        cuerpo = std::move(body.m_hijos);
        // A cut or malformed Body leaves an error in the reader, and `cuerpo` may then hold the
        // elements read up to that point.
        return !xml.hasError();
    }
    return false;
}

} // namespace

bool EsperarRespuesta(QNetworkReply* reply, int segundos)
{
    QEventLoop bucle;
    QTimer reloj;
    reloj.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &bucle, &QEventLoop::quit);
    QObject::connect(&reloj, &QTimer::timeout, &bucle, &QEventLoop::quit);
    // The time-out is at least one second: 0 or a negative value gives 1000 ms.
    reloj.start(qMax(segundos, 1) * 1000);
    // The caller waits as for any blocking call: the user's input stays
    // queued meanwhile.
    if (!reply->isFinished())
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    // The reply decides, not whichever signal ended the loop: an answer that completes just as the
    // timer fires still counts.
    if (reply->isFinished())
        return true;
    reply->abort();
    return false;
}

EToolkitSoap ToolkitActual()
{
    return Es_Windows_Vista_7_o_Superior() ? EToolkitSoap::Soap3 : EToolkitSoap::Soap2;
}

QByteArray CSoapCliente::Sobre(const CSoapElemento& cuerpo)
{
    QByteArray datos;
    QXmlStreamWriter xml(&datos);
    xml.writeStartDocument();
    // Declared before the start tag, so it lands on Envelope and fixes the prefix for both
    // elements that use NS_SOBRE.
    xml.writeNamespace(NS_SOBRE, QStringLiteral("SOAP"));
    xml.writeStartElement(NS_SOBRE, QStringLiteral("Envelope"));
    xml.writeStartElement(NS_SOBRE, QStringLiteral("Body"));
    // The empty parent namespace makes the outermost body element declare its own.
    EscribirElemento(xml, cuerpo, QString());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return datos;
}

CSoapRespuesta CSoapCliente::Enviar(const CSoapElemento& cuerpo) const
{
    CSoapRespuesta respuesta;
    QNetworkAccessManager red;
    if (m_bProxy)
        red.setProxy(m_proxy);

    QNetworkRequest peticion{QUrl(m_strUrl)};
    peticion.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    // SOAP 1.1 wants the action as a quoted string, so the quotes are part of the header value.
    peticion.setRawHeader("SOAPAction", '"' + m_strSoapAction.toUtf8() + '"');
    // A redirect is not followed, so the request is posted to the configured address alone and the
    // redirect answer is judged like any other.
    peticion.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = red.post(peticion, Sobre(cuerpo));
    bool bDemasiado = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, &bDemasiado](qint64 recibidos, qint64) {
        if (recibidos > TAMANO_MAXIMO && !bDemasiado) {
            // Set before abort(), which can emit signals at once. The abort finishes the reply, so
            // EsperarRespuesta() returns true and this flag is what tells an oversized answer from
            // a complete one.
            bDemasiado = true;
            reply->abort();
        }
    });
    if (!EsperarRespuesta(reply, m_nTimeOut)) {
        respuesta.m_nCodigoError = QNetworkReply::TimeoutError;
        respuesta.m_strError = QStringLiteral("Tiempo de espera agotado (%1 s)").arg(m_nTimeOut);
    } else if (bDemasiado) {
        respuesta.m_nCodigoError = -1;
        respuesta.m_strError = QStringLiteral("La respuesta supera los %1 bytes").arg(TAMANO_MAXIMO);
    } else {
        // Stays 0 when no HTTP status arrived, as when the connection failed.
        respuesta.m_nEstadoHttp = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // A fault comes with status 500 and is still an answer.
        if (LeerCuerpo(reply->readAll(), respuesta.m_cuerpo)) {
            respuesta.m_bCorrecta = true;
        } else if (reply->error() != QNetworkReply::NoError) {
            // Looked at only once the body has proved not to be an envelope, because a status of
            // 500 sets error() even when a readable fault came with it.
            respuesta.m_nCodigoError = reply->error();
            respuesta.m_strError = reply->errorString();
        } else {
            respuesta.m_nCodigoError = -1;
            respuesta.m_strError = QStringLiteral("La respuesta no es un mensaje SOAP");
        }
    }
    delete reply;
    return respuesta;
}
