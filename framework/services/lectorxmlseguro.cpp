/*
 * Pulls XML tokens from a device fed to the parser block by block, and refuses document types,
 * entities, deep nesting and overlong tokens on the way. The first failure is kept with its place
 * in the file and ends the reading: from then on every request for a token gives Invalid.
 */
#include "services/lectorxmlseguro.h"

#include <QIODevice>

namespace {

constexpr qint64 kBloque = 64 * 1024;

} // namespace

CLectorXmlSeguro::CLectorXmlSeguro(QIODevice& dispositivo)
    : m_dispositivo(dispositivo)
{
}

void CLectorXmlSeguro::Fallar(const QString& sMotivo)
{
    // Callers may add a general reason after a precise one; the first, nearest the cause, must
    // stay.
    if (HayError())
        return;
    m_sError = QStringLiteral("%1 %2.").arg(sMotivo, Lugar());
}

QString CLectorXmlSeguro::Lugar() const
{
    return QStringLiteral("(línea %1, columna %2)").arg(m_xml.lineNumber()).arg(m_xml.columnNumber());
}

QXmlStreamReader::TokenType CLectorXmlSeguro::Siguiente()
{
    while (!HayError()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::Invalid) {
            // Running out of data is not final for the parser: it resumes the same token after
            // addData. The first block is also asked for this way, as the parser starts empty.
            if (m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError) {
                Fallar(m_bRaizCerrada ? QStringLiteral("El fichero sigue después de cerrar su elemento principal, y "
                                                       "solo puede traer uno")
                                      : QStringLiteral("El fichero no es un XML bien formado"));
                break;
            }
            // The token under way waits for more of the file; past the
            // limit it is refused before any more is read.
            if (m_xml.characterOffset() - m_nInicioPieza > kLongitudMaxima) {
                Fallar(QStringLiteral("El fichero tiene un valor o una marca de más de %1 caracteres").arg(kLongitudMaxima));
                break;
            }
            const QByteArray bloque = m_dispositivo.read(kBloque);
            if (bloque.isEmpty()) {
                // An empty read is either a file cut short or a device error, and atEnd decides
                // which is told.
                Fallar(m_dispositivo.atEnd()
                           ? QStringLiteral("El fichero está cortado: termina antes de cerrar sus elementos")
                           : QStringLiteral("No se ha podido leer el fichero: %1").arg(m_dispositivo.errorString()));
                break;
            }
            m_xml.addData(bloque);
            continue;
        }
        // The end of this token is where the next begins, the point its length is measured from.
        m_nInicioPieza = m_xml.characterOffset();
        switch (token) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            Fallar(QStringLiteral("El fichero declara un tipo de documento o entidades propias, que no se admiten"));
            return QXmlStreamReader::Invalid;
        case QXmlStreamReader::StartElement:
            if (++m_nProfundidad > kProfundidadMaxima) {
                Fallar(QStringLiteral("El fichero anida más de %1 elementos").arg(kProfundidadMaxima));
                return QXmlStreamReader::Invalid;
            }
            break;
        case QXmlStreamReader::EndElement:
            // For <A><B/></A> the depth goes 1, 2, 1, 0, and only the last step marks the document
            // element as closed.
            m_bRaizCerrada = --m_nProfundidad == 0;
            break;
        default: break;
        }
        return token;
    }
    return QXmlStreamReader::Invalid;
}
