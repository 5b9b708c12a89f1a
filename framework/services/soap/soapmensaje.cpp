/*
 * Reads answers that are already parsed and lists the trace lines of a request, without touching
 * the network. The CSoapRespuesta methods look up faults and results in the Body's nodes through
 * small helpers that accept a missing node, so an empty Body gives empty texts. PasosConector()
 * and PasosMensaje() rebuild the steps from the same data that is sent.
 */
#include "services/soap/soapmensaje.h"

#include <QXmlStreamWriter>

namespace {

void EscribirNodo(QXmlStreamWriter& xml, const CSoapNodo& nodo)
{
    xml.writeStartElement(nodo.m_strNombre);
    // Text is written for leaf elements alone, because a parent's m_strTexto already includes its
    // children's and would repeat it. Text of its own between children is therefore left out.
    if (nodo.m_hijos.isEmpty())
        xml.writeCharacters(nodo.m_strTexto);
    for (const CSoapNodo& hijo : nodo.m_hijos)
        EscribirNodo(xml, hijo);
    xml.writeEndElement();
}

// The pointer leads into the list, so it is valid only while that list lives unchanged.
const CSoapNodo* PrimerHijo(const QList<CSoapNodo>& nodos)
{
    return nodos.isEmpty() ? nullptr : &nodos.first();
}

const CSoapNodo* Fault(const QList<CSoapNodo>& cuerpo)
{
    for (const CSoapNodo& nodo : cuerpo)
        if (nodo.m_strNombreLocal == u"Fault")
            return &nodo;
    return nullptr;
}

QString TextoHijo(const CSoapNodo* nodo, QStringView nombre)
{
    if (nodo)
        for (const CSoapNodo& hijo : nodo->m_hijos)
            if (hijo.m_strNombreLocal == nombre)
                return hijo.m_strTexto;
    return QString();
}

void Pasos(const CSoapElemento& elemento, bool conTextos, int& numero, QStringList& pasos)
{
    // The number is kept locally while `numero` runs on through the children, so each end line
    // matches its start. A parent with two children gives start 1, start 2, end 2, start 3, end 3,
    // end 1.
    const int n = ++numero;
    pasos << QStringLiteral("Serializer->StartElement %1º").arg(n);
    if (elemento.m_hijos.isEmpty() && conTextos)
        pasos << QStringLiteral("Serializer->WriteString: ") + elemento.m_strTexto;
    for (const CSoapElemento& hijo : elemento.m_hijos)
        Pasos(hijo, conTextos, numero, pasos);
    pasos << QStringLiteral("Serializer->EndElement %1º").arg(n);
}

} // namespace

QString CSoapNodo::Xml() const
{
    QString texto;
    QXmlStreamWriter xml(&texto);
    EscribirNodo(xml, *this);
    return texto;
}

bool CSoapRespuesta::HayFault() const
{
    return Fault(m_cuerpo) != nullptr;
}

QString CSoapRespuesta::FaultCode() const
{
    return TextoHijo(Fault(m_cuerpo), u"faultcode");
}

QString CSoapRespuesta::FaultString() const
{
    return TextoHijo(Fault(m_cuerpo), u"faultstring");
}

QString CSoapRespuesta::ResultadoRpc() const
{
    const CSoapNodo* respuesta = PrimerHijo(m_cuerpo);
    const CSoapNodo* resultado = respuesta ? PrimerHijo(respuesta->m_hijos) : nullptr;
    return resultado ? resultado->m_strTexto : QString();
}

QStringList PasosConector(const QString& url, const QString& accion)
{
    return {QStringLiteral("Connector.CreateInstance"), QStringLiteral("EndPointURL:  ") + url,
            QStringLiteral("Connector->Connect"), QStringLiteral("SoapAction:  ") + accion};
}

QStringList PasosMensaje(const CSoapElemento& cuerpo, bool conTextos)
{
    QStringList pasos{QStringLiteral("Connector->BeginMessage"), QStringLiteral("Serializer.CreateInstance"),
                      QStringLiteral("Serializer->Init"), QStringLiteral("Serializer->StartBody")};
    int numero = 0;
    Pasos(cuerpo, conTextos, numero, pasos);
    pasos << QStringLiteral("Serializer->EndBody") << QStringLiteral("Serializer->EndEnvelope")
          << QStringLiteral("Conector->EndMessage");
    return pasos;
}
