#include "basedatosprueba.h"

#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"

#include <QBuffer>
#include <QSqlQuery>

CBaseDatosPrueba::CBaseDatosPrueba()
    : m_strRuta(m_dir.filePath(QStringLiteral("BD/BDUsuario.db")))
{
    CDaoDatabase::Crear(m_strRuta);
    m_db.Open(m_strRuta);
}

int CBaseDatosPrueba::Sql(const QString& sql, const QVariantList& valores)
{
    return m_db.Execute(sql, valores);
}

QString CBaseDatosPrueba::Valor(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = m_db.Consultar(sql, valores);
    return m_db.Siguiente(q) ? q.value(0).toString() : QStringLiteral("<ninguna>");
}

void CBaseDatosPrueba::Fila(const QString& tabla, const QStringList& columnas, const QVariantList& valores)
{
    Sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(tabla, columnas.join(u", "), QStringList(valores.size(), QStringLiteral("?")).join(u", ")),
        valores);
}

QString CBaseDatosPrueba::Reimportar(const CTesalDoc& doc, const QString& sClaveModelo)
{
    QBuffer fichero;
    fichero.open(QIODevice::ReadWrite);
    if (!CIntercambioDeclaracion(&m_db).Exportar(doc.GetCodDeclar(), fichero))
        return QString();
    fichero.seek(0);
    QString sModelo;
    return CIntercambioDeclaracion(&m_db).Importar(fichero, {{sClaveModelo, doc.TiposPagina()}}, sModelo);
}
