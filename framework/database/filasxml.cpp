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

QString FilasXml(CDaoRecordset& rs, const QString& tabla, const QString& codigo)
{
    return ProtegerDao(QString(), [&] {
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(QStringLiteral("CDDECLAR"), codigo);
        QString xml = linea(tabla);
        CDaoFieldInfo info;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            xml += linea(QStringLiteral("Row"));
            for (int i = 0; i < rs.m_nFields; ++i) {
                rs.GetFieldInfo(i, info);
                xml += QStringLiteral("<%1> %2 </%1> \r\n").arg(info.m_strName, valorXml(rs.GetFieldValue(i), info.m_nType));
            }
            xml += linea(QStringLiteral("/Row"));
        }
        return xml + linea(u'/' + tabla);
    });
}
