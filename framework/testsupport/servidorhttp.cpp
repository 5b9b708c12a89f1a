/*
 * Answers HTTP requests inside the test process and builds and reads the SOAP envelopes exchanged.
 * Bytes gather in a buffer for each connection until Atender finds a whole request, which it
 * records, passes to m_responder and answers before closing. The Respuesta functions wrap XML text
 * in an envelope, and ElementosCuerpo flattens a received one into a list.
 */
#include "servidorhttp.h"

#include <QTcpSocket>
#include <QXmlStreamReader>

#include <memory>

CServidorHttp::CServidorHttp()
{
    m_servidor.listen(QHostAddress::LocalHost, 0);
    connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_servidor.nextPendingConnection()) {
            // A request may arrive in several pieces, so the buffer must outlive one readyRead.
            // The lambda holds it and goes away with the socket.
            auto pendiente = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pendiente] {
                pendiente->append(socket->readAll());
                Atender(socket, *pendiente);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

void CServidorHttp::Atender(QTcpSocket* socket, QByteArray& pendiente)
{
    const qsizetype finCabeceras = pendiente.indexOf("\r\n\r\n");
    if (finCabeceras < 0)
        return;
    CPeticionHttp peticion;
    // Splitting at the line feed leaves the carriage return on each line; trimmed() removes it.
    const QList<QByteArray> lineas = pendiente.left(finCabeceras).split('\n');
    const QList<QByteArray> primera = lineas.value(0).trimmed().split(' ');
    peticion.m_metodo = primera.value(0);
    peticion.m_destino = primera.value(1);
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const qsizetype dosPuntos = lineas[i].indexOf(':');
        if (dosPuntos > 0)
            peticion.m_cabeceras.insert(lineas[i].left(dosPuntos).trimmed().toLower(),
                                        lineas[i].mid(dosPuntos + 1).trimmed());
    }
    // A missing header reads as an empty array and converts to 0, so such a request has no body.
    const qsizetype longitud = peticion.Cabecera("Content-Length").toLongLong();
    // The 4 is the blank line's length: headers ending at 120 with a body of 50 need 174 bytes.
    // Until then the buffer is left whole for the next readyRead.
    if (pendiente.size() < finCabeceras + 4 + longitud)
        return;
    peticion.m_cuerpo = pendiente.mid(finCabeceras + 4, longitud);
    pendiente.remove(0, finCabeceras + 4 + longitud);
    m_peticiones.append(peticion);

    // The request is recorded before this call, so the responder already finds it in m_peticiones.
    // With no responder set, the answer is 404.
    const CRespuestaHttp respuesta = m_responder ? m_responder(peticion) : CRespuestaHttp{404, {}, {}, false};
    if (respuesta.m_bSilencio)
        return;
    QByteArray texto = "HTTP/1.1 " + QByteArray::number(respuesta.m_nEstado) + " Estado\r\n";
    for (const auto& [nombre, valor] : respuesta.m_cabeceras)
        texto += nombre + ": " + valor + "\r\n";
    texto += "Content-Type: text/xml; charset=utf-8\r\nConnection: close\r\nContent-Length: "
        + QByteArray::number(respuesta.m_cuerpo.size()) + "\r\n\r\n" + respuesta.m_cuerpo;
    socket->write(texto);
    // Qt sends the bytes still waiting to be written before it closes the connection.
    socket->disconnectFromHost();
}

QByteArray SobreRespuesta(const QString& cuerpo)
{
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
            "<soapenv:Body>" + cuerpo + "</soapenv:Body></soapenv:Envelope>").toUtf8();
}

CRespuestaHttp RespuestaSoap(const QString& cuerpo)
{
    return {200, SobreRespuesta(cuerpo), {}, false};
}

CRespuestaHttp RespuestaFault(const QString& codigo, const QString& texto)
{
    return {500, SobreRespuesta(QStringLiteral("<soapenv:Fault><faultcode>%1</faultcode>"
                                               "<faultstring>%2</faultstring></soapenv:Fault>")
                                    .arg(codigo, texto)), {}, false};
}

CRespuestaHttp RespuestaRpc(const QString& metodo, const QString& texto)
{
    // The method name fills all four %1 places: "alta" gives altaResponse and altaReturn. The text
    // goes in as XML, so the caller escapes it where needed.
    return RespuestaSoap(QStringLiteral("<ns1:%1Response xmlns:ns1=\"urn:prueba\">"
                                        "<%1Return xsi:type=\"xsd:string\">%2</%1Return>"
                                        "</ns1:%1Response>").arg(metodo, texto));
}

QList<CElementoLeido> ElementosCuerpo(const QByteArray& sobre)
{
    QList<CElementoLeido> elementos;
    QXmlStreamReader xml(sobre);
    // Each start tag adds one, so Envelope is -1, Body 0 and the element inside Body 1, the first
    // level recorded.
    int nivel = -2;  // Envelope, then Body
    // Indices of the elements still open, innermost last; unlike pointers they stay valid while
    // the list grows.
    QList<qsizetype> abiertos;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++nivel >= 1) {
                abiertos.append(elementos.size());
                elementos.append({xml.name().toString(), xml.namespaceUri().toString(), QString(), nivel});
            }
            break;
        case QXmlStreamReader::EndElement:
            // The test uses the depth before the decrement, that of the closing element, so
            // exactly the elements pushed at their start are popped.
            if (nivel-- >= 1)
                abiertos.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // Text may come in several pieces, so it is appended, and only to the innermost open
            // element.
            if (!abiertos.isEmpty())
                elementos[abiertos.last()].m_strTexto += xml.text();
            break;
        default:
            break;
        }
    }
    return elementos;
}
