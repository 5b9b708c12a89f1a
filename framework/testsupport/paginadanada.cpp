/*
 * Overwrites one leaf page of a table inside the SQLite file and later writes the saved bytes
 * back, remembering the path, offset and original content between the two calls.
 */
#include "paginadanada.h"

#include "database/dao/daodatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

int CPaginaDanada::Danar(const QString& sTabla)
{
    QList<qint64> hojas;
    qint64 nTamano = 0;
    {
        // The query lives in its own block so that it is destroyed before Close; no statement may
        // still be open on the database then.
        QSqlQuery q = m_db.Consultar(
            QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY pageno"), {sTabla});
        while (m_db.Siguiente(q))
            hojas << q.value(0).toLongLong();
        q = m_db.Consultar(QStringLiteral("PRAGMA page_size"), {});
        if (m_db.Siguiente(q))
            nTamano = q.value(0).toLongLong();
    }
    if (hojas.isEmpty() || nTamano <= 0)
        return 0;
    m_sRuta = m_db.GetName();
    // SQLite numbers pages from 1: with leaves 4, 7 and 9 and pages of 4096 bytes, leaf 7 is taken
    // and starts at 6 * 4096 = 24576.
    m_nPosicion = (hojas.at(hojas.size() / 2) - 1) * nTamano;
    m_db.Close();
    QFile fichero(m_sRuta);
    if (fichero.open(QIODevice::ReadWrite) && fichero.seek(m_nPosicion)) {
        m_original = fichero.read(nTamano);
        fichero.seek(m_nPosicion);
        fichero.write(QByteArray(nTamano, '\xA5'));
    }
    fichero.close();
    m_db.Open(m_sRuta);
    return int(hojas.size());
}

void CPaginaDanada::Reparar()
{
    // A negative position means no page is pending, so a second call does nothing.
    if (m_nPosicion < 0)
        return;
    m_db.Close();
    QFile fichero(m_sRuta);
    if (fichero.open(QIODevice::ReadWrite) && fichero.seek(m_nPosicion))
        fichero.write(m_original);
    fichero.close();
    m_nPosicion = -1;
    m_db.Open(m_sRuta);
}

QByteArray CPaginaDanada::Contenido() const
{
    QFile fichero(m_db.GetName());
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

QString CPaginaDanada::Mensaje() const
{
    return QStringLiteral("El fichero de base de datos '%1' está dañado y no se puede leer ni guardar en él. "
                          "Restaure una copia de seguridad de la base de datos")
        .arg(QDir::toNativeSeparators(m_db.GetName()));
}
