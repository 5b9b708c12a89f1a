/*
 * Gives tests a temporary user database, with helpers to fill, query, copy and restore it. It can
 * also send a declaration through the exchange file and list its rows as text, so that a test can
 * compare them before and after.
 */
#include "basedatosprueba.h"

#include "document/intercambiodeclaracion.h"
#include "document/tesaldoc.h"

#include <QBuffer>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>

CBaseDatosPrueba::CBaseDatosPrueba()
    : m_strRuta(m_dir.filePath(QStringLiteral("BD/BDUsuario.db")))
{
    CDaoDatabase::Crear(m_strRuta);
    m_db.Open(m_strRuta);
}

void CBaseDatosPrueba::Copiar(const QString& sCopia)
{
    // Closed while its file is copied, so that the copy is not taken from a database in use.
    m_db.Close();
    QFile::copy(m_strRuta, sCopia);
    m_db.Open(m_strRuta);
}

void CBaseDatosPrueba::Reponer(const QString& sCopia)
{
    m_db.Close();
    // QFile::copy does not overwrite, so the old file must go first. A journal left behind could
    // be applied by SQLite to the restored file.
    for (const char* szResto : {"", "-journal"})
        QFile::remove(m_strRuta + QLatin1String(szResto));
    QFile::copy(sCopia, m_strRuta);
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
    // Writing left the position at the end; the import has to read from the start.
    fichero.seek(0);
    QString sModelo;
    return CIntercambioDeclaracion(&m_db).Importar(fichero, {{sClaveModelo, doc.TiposPagina()}}, sModelo);
}

QStringList CBaseDatosPrueba::FilasDeclaracion(const QString& sCodigo, const QStringList& aSinComparar)
{
    // CDDECLAR is not left out by itself: to compare declarations with different codes, the caller
    // names it in aSinComparar.
    const QStringList aRenovadas = QStringList{QStringLiteral("FEGRABA"), QStringLiteral("FETIMESTAMP")} + aSinComparar;
    QStringList aFilas;
    for (const QString& sTabla : CDaoDatabase::TablasEsquema()) {
        QStringList aValores;
        bool bDeclaracion = false;
        QSqlQuery columnas = m_db.Consultar(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {sTabla});
        while (columnas.next()) {
            const QString sColumna = columnas.value(0).toString();
            bDeclaracion = bDeclaracion || sColumna == u"CDDECLAR";
            if (!aRenovadas.contains(sColumna))
                aValores << QStringLiteral("quote([%1])").arg(sColumna);
        }
        if (!bDeclaracion)
            continue;
        // Only the schema's own table and column names enter the statement.
        QSqlQuery filas =
            m_db.Consultar(QStringLiteral("SELECT %1 FROM [%2] WHERE CDDECLAR = ?")
                               .arg(aValores.join(QStringLiteral(" || '|' || ")), sTabla),
                           {sCodigo});
        while (filas.next())
            aFilas << sTabla + QStringLiteral(": ") + filas.value(0).toString();
    }
    // The queries set no order, so sorting makes two lists comparable.
    aFilas.sort();
    return aFilas;
}
