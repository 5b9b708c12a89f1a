#pragma once

#include <QList>
#include <QString>

// An element of a request body: a name in a namespace holding either one
// text or child elements, written in order.
struct CSoapElemento
{
    QString m_strNombre;
    QString m_strNamespace;
    QString m_strTexto;
    QList<CSoapElemento> m_hijos;
};

// An element of an answer as read back.
struct CSoapNodo
{
    QString m_strNombre;       // as written, with its prefix
    QString m_strNombreLocal;  // without the prefix
    QString m_strNamespace;
    QString m_strTexto;        // every text inside it, in document order
    QList<CSoapNodo> m_hijos;

    // The element written back as XML, for the trace.
    QString Xml() const;
};

// The outcome of one exchange. When the request could not be sent, timed out
// or brought back something that is not a SOAP envelope, Correcta() is false
// and the error texts tell why; otherwise the body is there, fault or not.
struct CSoapRespuesta
{
    bool Correcta() const { return m_bCorrecta; }

    // The elements directly inside the answer's Body.
    const QList<CSoapNodo>& Cuerpo() const { return m_cuerpo; }

    bool HayFault() const;
    // Texts of the fault's "faultcode" and "faultstring".
    QString FaultCode() const;
    QString FaultString() const;

    // The text of the RPC result: the first element inside the first
    // element of the Body (for a fault that is its fault code).
    QString ResultadoRpc() const;

    bool m_bCorrecta = false;
    int m_nCodigoError = 0;    // QNetworkReply::NetworkError, or -1 for an unreadable answer
    QString m_strError;        // what went wrong, for the trace
    int m_nEstadoHttp = 0;
    QList<CSoapNodo> m_cuerpo;
};

// The trace lines of the steps of one exchange, as every client writes them.
// Before the proxy is chosen: creating and connecting the connector, with the
// endpoint and the SOAP action.
QStringList PasosConector(const QString& url, const QString& accion);
// After it: the message and its elements, numbered in the order started
// ("Serializer->StartElement 1º", ..., "Serializer->EndElement 1º"), with
// "Serializer->WriteString: " and each text when `conTextos`, up to sending.
QStringList PasosMensaje(const CSoapElemento& cuerpo, bool conTextos);
