#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <functional>

// A plain HTTP server on 127.0.0.1 at a free port, served from the test's
// own event loop (the clients wait in a local loop, so it answers while they
// block). It records every request and answers through `m_responder`.
struct CPeticionHttp
{
    QByteArray m_metodo;
    QByteArray m_destino;                   // as in the request line
    QMap<QByteArray, QByteArray> m_cabeceras;  // names in lower case
    QByteArray m_cuerpo;

    QByteArray Cabecera(const QByteArray& nombre) const { return m_cabeceras.value(nombre.toLower()); }
};

struct CRespuestaHttp
{
    int m_nEstado = 200;
    QByteArray m_cuerpo;
    QList<std::pair<QByteArray, QByteArray>> m_cabeceras;
    bool m_bSilencio = false;  // keeps the connection open and never answers
};

class CServidorHttp : public QObject
{
public:
    CServidorHttp();

    quint16 Puerto() const { return m_servidor.serverPort(); }
    QString Direccion() const { return QStringLiteral("127.0.0.1:%1").arg(Puerto()); }
    QString Url(const QString& ruta = QStringLiteral("/")) const
    {
        return QStringLiteral("http://") + Direccion() + ruta;
    }

    // The same answer for every request.
    void ResponderSiempre(const CRespuestaHttp& respuesta)
    {
        m_responder = [respuesta](const CPeticionHttp&) { return respuesta; };
    }

    std::function<CRespuestaHttp(const CPeticionHttp&)> m_responder;
    QList<CPeticionHttp> m_peticiones;

private:
    void Atender(QTcpSocket* socket, QByteArray& pendiente);

    QTcpServer m_servidor;
};

// An answer envelope whose Body holds `cuerpo` (XML text), as a Java SOAP
// service writes it (prefix "soapenv").
QByteArray SobreRespuesta(const QString& cuerpo);
CRespuestaHttp RespuestaSoap(const QString& cuerpo);
// A SOAP fault with its code and text, status 500.
CRespuestaHttp RespuestaFault(const QString& codigo, const QString& texto);
// An RPC answer: <ns1:{metodo}Response><{metodo}Return>texto</...></...>.
CRespuestaHttp RespuestaRpc(const QString& metodo, const QString& texto);

// One element of a request body in document order.
struct CElementoLeido
{
    QString m_strNombre;     // local name
    QString m_strNamespace;
    QString m_strTexto;      // direct text
    int m_nNivel;            // 1 for the element inside Body
};
QList<CElementoLeido> ElementosCuerpo(const QByteArray& sobre);
