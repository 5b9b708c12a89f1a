/*
 * Rewrites the XML text of a table's rows with chosen elements, names and order. The four-argument
 * FilasXml takes the complete text from the three-argument one, elementosDeFila splits each row
 * into values by column, and the row is built again from them. The parsing relies on exact spaces
 * and line ends, so these constants must match the text it reads.
 */
#include "database/elementosxml.h"

#include <QHash>

namespace {

const QString finLinea = QStringLiteral("> \r\n");
const QString fila = QStringLiteral("<Row> \r\n");
const QString finFila = QStringLiteral("</Row> \r\n");

// "<C> v </C> \r\n" per column of one row, from `desde` up to its "</Row>";
// values are encoded, so none holds a '<'.
QHash<QString, QString> elementosDeFila(const QString& xml, qsizetype& desde)
{
    QHash<QString, QString> elementos;
    while (desde < xml.size() && !QStringView(xml).mid(desde).startsWith(finFila)) {
        // For "<NUMORDEN> 3 </NUMORDEN> \r\n" at 0, finNombre is 9, the value starts at 11 and
        // cierre is found at 12, leaving "3". Searching from finNombre + 2 also finds an empty
        // value, whose cierre starts right there.
        const qsizetype finNombre = xml.indexOf(QLatin1String("> "), desde);
        const QString nombre = xml.mid(desde + 1, finNombre - desde - 1);
        const QString cierre = QStringLiteral(" </") + nombre + finLinea;
        const qsizetype finValor = xml.indexOf(cierre, finNombre + 2);
        elementos.insert(nombre, xml.mid(finNombre + 2, finValor - finNombre - 2));
        desde = finValor + cierre.size();
    }
    desde += finFila.size();
    return elementos;
}

} // namespace

CElementoXml::CElementoXml(const char* elemento, const char* columna)
    : m_strElemento(QString::fromUtf8(elemento))
    , m_strColumna(QString::fromUtf8(columna ? columna : elemento))
{
}

QString FilasXml(CDaoRecordset& rs, const QString& tabla, const QString& codigo, const QList<CElementoXml>& elementos)
{
    const QString completo = FilasXml(rs, tabla, codigo);
    // Empty text means the read failed; adding the root element would hide that from the caller.
    if (completo.isEmpty())
        return completo;
    const QString raiz = u'<' + tabla + finLinea;
    QString xml = raiz;
    qsizetype desde = raiz.size();
    while (QStringView(completo).mid(desde).startsWith(fila)) {
        desde += fila.size();
        const QHash<QString, QString> valores = elementosDeFila(completo, desde);
        xml += fila;
        // A column absent from the row still gets its element, with an empty value.
        for (const CElementoXml& e : elementos)
            xml += QStringLiteral("<%1> %2 </%1> \r\n").arg(e.m_strElemento, valores.value(e.m_strColumna));
        xml += finFila;
    }
    return xml + QStringLiteral("</") + tabla + finLinea;
}
