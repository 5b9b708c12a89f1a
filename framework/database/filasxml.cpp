/*
 * Writes the rows of one declaration as XML text. FilasXml opens the recordset by CDDECLAR,
 * settles once which field index feeds each element, then walks the rows and formats each value
 * with valorXml according to its column type. The whole run sits inside ProtegerDao, so an error
 * halfway gives an empty text and not a partial one.
 */
#include "database/filasxml.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "foundation/codigos.h"

namespace {

QString valorXml(const QVariant& valor, short tipo)
{
    if (valor.isNull())
        return QString();
    switch (tipo) {
    case dbBoolean: return valor.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case dbInteger:
    case dbLong: return QString::number(valor.toLongLong());
    case dbSingle:
    // Six decimals and a point whatever the locale: 1234.5 gives "1234.500000".
    case dbDouble: return QString::number(valor.toDouble(), 'f', 6);
    case dbDate: return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    default: return XMLEncode(valor.toString());
    }
}

QString linea(const QString& etiqueta)
{
    return u'<' + etiqueta + QStringLiteral("> \r\n");
}

} // namespace

CElementoXml::CElementoXml(const char* elemento, const char* columna)
    : m_strElemento(QString::fromUtf8(elemento))
    , m_strColumna(QString::fromUtf8(columna ? columna : elemento))
{
}

QString FilasXml(CDaoRecordset& rs, const QString& tabla, const QString& codigo, const QList<CElementoXml>& elementos)
{
    return ProtegerDao(QString(), [&] {
        // Declared before the opening, so that rs is closed also when a later read throws.
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(QStringLiteral("CDDECLAR"), codigo);

        // (element name, field index) of every element a row writes.
        QList<std::pair<QString, int>> campos;
        CDaoFieldInfo info;
        if (elementos.isEmpty()) {
            for (int i = 0; i < rs.m_nFields; ++i) {
                rs.GetFieldInfo(i, info);
                campos.append({info.m_strName, i});
            }
        } else {
            for (const CElementoXml& e : elementos) {
                for (int i = 0; i < rs.m_nFields; ++i) {
                    rs.GetFieldInfo(i, info);
                    // The match is exact, case included; an element whose column is not bound is
                    // left out of every row without an error.
                    if (info.m_strName == e.m_strColumna)
                        campos.append({e.m_strElemento, i});
                }
            }
        }

        QString xml = linea(tabla);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            xml += linea(QStringLiteral("Row"));
            for (const auto& [elemento, i] : campos) {
                rs.GetFieldInfo(i, info);
                // Both values go in one arg call, so a "%1" inside the data is not taken for a
                // mark.
                xml += QStringLiteral("<%1> %2 </%1> \r\n").arg(elemento, valorXml(rs.GetFieldValue(i), info.m_nType));
            }
            xml += linea(QStringLiteral("/Row"));
        }
        return xml + linea(u'/' + tabla);
    });
}
