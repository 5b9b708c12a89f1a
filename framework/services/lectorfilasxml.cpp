/*
 * Walks an XML export forward only, handing it out table by table and row by row. A caller reads
 * the document element first, may declare it the one table, then asks for tables and, within each,
 * for rows until none is left, and last checks the end. All these calls move the same XML reader,
 * so a table's rows must be read out before the next table is asked for. When no table or row is
 * given, HayError tells an error from the end.
 */
#include "services/lectorfilasxml.h"

namespace {

const QString kFila = QStringLiteral("Row");

} // namespace

CLectorFilasXml::CLectorFilasXml(QIODevice& dispositivo)
    : m_lector(dispositivo)
{
}

QString CLectorFilasXml::AtributoRaiz(const QString& sNombre) const
{
    return m_atributosRaiz.value(sNombre).toString();
}

QXmlStreamReader::TokenType CLectorFilasXml::SiguienteMarca()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = m_lector.Siguiente();
        switch (token) {
        // Kept so that SiguienteTabla and LeerFin do not ask for another token once the document
        // has ended.
        case QXmlStreamReader::EndDocument: m_bFin = true; return token;
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid: return token;
        case QXmlStreamReader::Characters:
            if (!m_lector.Xml().isWhitespace()) {
                Fallar(QStringLiteral("El fichero tiene texto fuera de las columnas de sus filas"));
                return QXmlStreamReader::Invalid;
            }
            break;
        default: break;
        }
    }
}

bool CLectorFilasXml::LeerRaiz()
{
    if (SiguienteMarca() != QXmlStreamReader::StartElement) {
        // Fallar keeps the first reason, so this one shows only when the reader itself had not
        // already failed.
        Fallar(QStringLiteral("El fichero no tiene ningún elemento"));
        return false;
    }
    m_sRaiz = m_lector.Xml().name().toString();
    m_atributosRaiz = m_lector.Xml().attributes();
    return true;
}

void CLectorFilasXml::RaizEsTabla()
{
    // LeerRaiz has already consumed this element's start, so SiguienteTabla must give its name
    // without reading on.
    m_bRaizPendiente = true;
}

bool CLectorFilasXml::SiguienteTabla(QString& sTabla)
{
    m_nFila = 0;
    if (m_bRaizPendiente) {
        m_bRaizPendiente = false;
        sTabla = m_sRaiz;
        return true;
    }
    // Between tables, an end tag here closes the document element and means there are no more
    // tables.
    if (HayError() || m_bFin || SiguienteMarca() != QXmlStreamReader::StartElement)
        return false;
    sTabla = m_lector.Xml().name().toString();
    return true;
}

bool CLectorFilasXml::LeerFin()
{
    if (HayError())
        return false;
    // When the document element is the one table, its end tag ended the rows and SiguienteTabla
    // has already met the end of the document; otherwise that is still to be read.
    if (m_bFin)
        return true;
    if (SiguienteMarca() == QXmlStreamReader::EndDocument)
        return true;
    Fallar(QStringLiteral("El fichero sigue después de cerrar su elemento principal, y solo puede traer uno"));
    return false;
}

QString CLectorFilasXml::DescribirFila(const QString& sTabla, const stPosicion& posicion)
{
    return QStringLiteral("La fila %1 de la tabla %2 (línea %3 del fichero)")
        .arg(posicion.nFila)
        .arg(sTabla)
        .arg(posicion.nLinea);
}

QString CLectorFilasXml::FilaRechazada(const QString& sTabla, const QString& sMotivo) const
{
    return sMotivo.isEmpty() ? QStringLiteral("%1 no ha podido guardarse.").arg(DescribirFila(sTabla))
                             : QStringLiteral("%1 no se ha guardado: %2.").arg(DescribirFila(sTabla), sMotivo);
}

bool CLectorFilasXml::SiguienteFila(QStringList& aColumnas, Valores& aValores, qsizetype nMaxColumnas)
{
    // Both lists run in parallel, a column and its value at the same index. After an error they
    // may hold the columns read before it.
    aColumnas.clear();
    aValores.clear();
    if (HayError() || SiguienteMarca() != QXmlStreamReader::StartElement)
        return false;
    if (m_lector.Xml().name() != kFila) {
        Fallar(QStringLiteral("El fichero tiene el elemento <%1> donde debía empezar una fila <Row>")
                   .arg(m_lector.Xml().name()));
        return false;
    }
    ++m_nFila;
    m_nLineaFila = m_lector.Xml().lineNumber();
    for (;;) {
        switch (SiguienteMarca()) {
        // LeerValor consumes each column's end tag, so an end met here is the row's own; a row
        // without columns is still a row.
        case QXmlStreamReader::EndElement: return true;
        case QXmlStreamReader::StartElement: {
            const QString sColumna = m_lector.Xml().name().toString();
            if (aColumnas.size() == nMaxColumnas) {
                Fallar(QStringLiteral("Una fila del fichero tiene más columnas (%1) que su tabla").arg(sColumna));
                return false;
            }
            std::optional<QString> valor = LeerValor(sColumna);
            // An empty optional is either a null or a failure, and only the error state separates
            // them.
            if (HayError())
                return false;
            aColumnas << sColumna;
            aValores << std::move(valor);
            break;
        }
        default:
            Fallar(QStringLiteral("El fichero termina dentro de una fila"));
            return false;
        }
    }
}

std::optional<QString> CLectorFilasXml::LeerValor(const QString& sColumna)
{
    QString sTexto;
    // Only the line feed written as it is stands for a null: a text that
    // is one line feed is written as a character reference.
    bool bLiteral = true;
    for (;;) {
        switch (m_lector.Siguiente()) {
        case QXmlStreamReader::Characters: {
            const QXmlStreamReader& xml = m_lector.Xml();
            // Comments and CDATA sections split a value into several pieces, so the limit is
            // checked on their sum, before appending.
            if (sTexto.size() + xml.text().size() > CLectorXmlSeguro::kLongitudMaxima) {
                Fallar(QStringLiteral("El valor de la columna %1 pasa de %2 caracteres")
                           .arg(sColumna)
                           .arg(CLectorXmlSeguro::kLongitudMaxima));
                return std::nullopt;
            }
            // One piece that is not plain blanks settles it for the whole value: a line feed
            // inside CDATA is text, not a null. An element with nothing inside gives an empty
            // text.
            bLiteral = bLiteral && xml.isWhitespace() && !xml.isCDATA();
            sTexto += xml.text();
            break;
        }
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: break;
        case QXmlStreamReader::EndElement:
            if (bLiteral && sTexto == u"\n")
                return std::nullopt;
            return sTexto;
        case QXmlStreamReader::StartElement:
            Fallar(QStringLiteral("La columna %1 tiene elementos dentro").arg(sColumna));
            return std::nullopt;
        default:
            Fallar(QStringLiteral("El fichero termina dentro de la columna %1").arg(sColumna));
            return std::nullopt;
        }
    }
}
