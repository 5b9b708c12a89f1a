#include "database/dao/daodatabase.h"

#include "database/dao/daoexception.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString nuevoNombreConexion()
{
    static QAtomicInt contador;
    return QStringLiteral("modelo-%1").arg(contador.fetchAndAddRelaxed(1));
}

// Splits a script into statements at the semicolons outside quotes and
// comments.
QStringList sentencias(const QString& guion)
{
    QStringList lista;
    QString actual;
    bool enCadena = false;
    for (qsizetype i = 0; i < guion.size(); ++i) {
        const QChar c = guion.at(i);
        if (!enCadena && c == u'-' && i + 1 < guion.size() && guion.at(i + 1) == u'-') {
            while (i < guion.size() && guion.at(i) != u'\n')
                ++i;
            actual += u'\n';
            continue;
        }
        if (c == u'\'')
            enCadena = !enCadena;
        if (c == u';' && !enCadena) {
            if (!actual.trimmed().isEmpty())
                lista << actual.trimmed();
            actual.clear();
            continue;
        }
        actual += c;
    }
    if (!actual.trimmed().isEmpty())
        lista << actual.trimmed();
    return lista;
}

} // namespace

CDaoDatabase::CDaoDatabase() = default;

CDaoDatabase::~CDaoDatabase()
{
    Close();
}

void CDaoDatabase::Open(const QString& ruta)
{
    Close();
    if (!QFileInfo(ruta).isFile())
        throw CDaoException(3024, QStringLiteral("No se encuentra el archivo '%1'.").arg(ruta));

    m_strConexion = nuevoNombreConexion();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_strConexion);
    m_db.setDatabaseName(ruta);
    if (!m_db.open()) {
        const QString error = m_db.lastError().text();
        Close();
        throw CDaoException(3051, error);
    }
    // SQLite opens anything lazily; reading the schema tells whether the
    // file really is a database.
    QSqlQuery prueba(m_db);
    if (!prueba.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString error = prueba.lastError().text();
        prueba = QSqlQuery();
        Close();
        throw CDaoException(3343, error);
    }
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void CDaoDatabase::Close()
{
    if (m_strConexion.isEmpty())
        return;
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_strConexion);
    m_strConexion.clear();
}

bool CDaoDatabase::IsOpen() const
{
    return m_db.isOpen();
}

QString CDaoDatabase::GetName() const
{
    return m_db.databaseName();
}

void CDaoDatabase::Crear(const QString& ruta)
{
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath()))
        throw CDaoException(3051, QStringLiteral("No se puede crear la carpeta de '%1'.").arg(ruta));
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw CDaoException(3051, fichero.errorString());
    fichero.close();

    const QString conexion = nuevoNombreConexion();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        db.setDatabaseName(ruta);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            db.transaction();
            QSqlQuery q(db);
            const QStringList guiones = QDir(QStringLiteral(":/data")).entryList({QStringLiteral("*.sql")},
                                                                              QDir::Files, QDir::Name);
            for (const QString& nombre : guiones) {
                QFile guion(QStringLiteral(":/data/") + nombre);
                guion.open(QIODevice::ReadOnly);
                for (const QString& sql : sentencias(QString::fromUtf8(guion.readAll()))) {
                    if (!q.exec(sql)) {
                        error = QStringLiteral("%1: %2").arg(nombre, q.lastError().text());
                        break;
                    }
                }
                if (!error.isEmpty())
                    break;
            }
            if (error.isEmpty())
                db.commit();
            else
                db.rollback();
            q = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conexion);
    if (!error.isEmpty()) {
        QFile::remove(ruta);
        throw CDaoException(3051, error);
    }
}
