#include "database/dao/daodatabase.h"

#include "database/dao/daoexception.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString nuevoNombreConexion()
{
    static QAtomicInt contador;
    return QStringLiteral("modelo-%1").arg(contador.fetchAndAddRelaxed(1));
}

// A trigger's body holds statements of its own: its semicolons end the
// statement only after the closing END.
bool cuerpoDeDisparadorAbierto(const QString& sentencia)
{
    static const QRegularExpression disparador(QStringLiteral(R"(^\s*CREATE\s+(TEMP\w*\s+)?TRIGGER\b)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fin(QStringLiteral(R"(\bEND\s*$)"), QRegularExpression::CaseInsensitiveOption);
    return disparador.match(sentencia).hasMatch() && !fin.match(sentencia).hasMatch();
}

// Splits a script into statements at the semicolons outside quotes,
// comments and trigger bodies.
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
        if (c == u';' && !enCadena && !cuerpoDeDisparadorAbierto(actual)) {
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
    const QString nativa = QDir::toNativeSeparators(ruta);
    if (!QFileInfo::exists(ruta))
        throw CDaoException(3024, QStringLiteral("No se encuentra el archivo '%1'.").arg(nativa));

    m_strConexion = nuevoNombreConexion();
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_strConexion);
    m_db.setDatabaseName(ruta);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_nEspera));
    if (!m_db.open()) {
        const QString error = m_db.lastError().text();
        Close();
        throw CDaoException(3051, QStringLiteral("No se puede abrir el archivo '%1': %2").arg(nativa, error));
    }
    // SQLite opens anything lazily; reading the schema tells whether the
    // file really is a database.
    QSqlQuery prueba(m_db);
    if (!prueba.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        CDaoException e = CDaoException::DesdeMotor(prueba.lastError());
        if (e.m_ErrorInfo.m_lErrorCode == 3343)
            e.m_ErrorInfo.m_strDescription = QStringLiteral("El archivo '%1' no es una base de datos.").arg(nativa);
        else if (e.m_ErrorInfo.m_lErrorCode == 3051 || e.m_ErrorInfo.m_lErrorCode == 3043)
            e = CDaoException(3051, QStringLiteral("No se puede abrir el archivo '%1': %2")
                                        .arg(nativa, e.m_ErrorInfo.m_strDescription));
        prueba = QSqlQuery();
        Close();
        throw e;
    }
    prueba.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void CDaoDatabase::Close()
{
    if (m_strConexion.isEmpty())
        return;
    if (m_nNivel > 0)
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    m_nNivel = 0;
    m_tipos.clear();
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

void CDaoDatabase::ComprobarConexion() const
{
    if (!IsOpen())
        throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
}

void CDaoDatabase::Sentencia(const QString& sql)
{
    ComprobarConexion();
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        throw CDaoException::DesdeMotor(q.lastError());
}

void CDaoDatabase::BeginTrans()
{
    Sentencia(m_nNivel == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT nivel%1").arg(m_nNivel));
    ++m_nNivel;
}

void CDaoDatabase::BeginTransSinEspera()
{
    if (m_nNivel > 0) {
        BeginTrans();
        return;
    }
    FijarEspera(0);
    try {
        BeginTrans();
    } catch (const CDaoException& e) {
        FijarEspera(m_nEspera);
        if (e.m_ErrorInfo.m_lErrorCode == 3260)
            throw CDaoException(DAO_TABLA_BLOQUEADA, e.m_ErrorInfo.m_strDescription);
        throw;
    }
    FijarEspera(m_nEspera);
}

void CDaoDatabase::CommitTrans()
{
    if (m_nNivel == 0)
        throw CDaoException(DAO_OPERACION_NO_VALIDA, QStringLiteral("No hay ninguna transacción abierta."));
    Sentencia(m_nNivel == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE nivel%1").arg(m_nNivel - 1));
    --m_nNivel;
}

void CDaoDatabase::Rollback()
{
    if (m_nNivel == 0)
        throw CDaoException(DAO_OPERACION_NO_VALIDA, QStringLiteral("No hay ninguna transacción abierta."));
    --m_nNivel;
    if (m_nNivel == 0) {
        Sentencia(QStringLiteral("ROLLBACK"));
    } else {
        Sentencia(QStringLiteral("ROLLBACK TO nivel%1").arg(m_nNivel));
        Sentencia(QStringLiteral("RELEASE nivel%1").arg(m_nNivel));
    }
}

void CDaoDatabase::SetEsperaBloqueo(int milisegundos)
{
    m_nEspera = milisegundos;
    if (IsOpen())
        FijarEspera(milisegundos);
}

void CDaoDatabase::FijarEspera(int milisegundos)
{
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milisegundos));
}

QSqlQuery CDaoDatabase::Consultar(const QString& sql, const QVariantList& parametros)
{
    ComprobarConexion();
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw CDaoException::DesdeMotor(q.lastError());
    for (const QVariant& valor : parametros)
        q.addBindValue(ValorMotor(valor));
    if (!q.exec())
        throw CDaoException::DesdeMotor(q.lastError());
    return q;
}

int CDaoDatabase::Execute(const QString& sql, const QVariantList& parametros)
{
    return Consultar(sql, parametros).numRowsAffected();
}

namespace {

short tipoDeclarado(QString tipo)
{
    tipo = tipo.toUpper();
    if (tipo.contains(u"CHAR") || tipo.contains(u"TEXT"))
        return dbText;
    if (tipo.contains(u"MEMO"))
        return dbMemo;
    if (tipo.contains(u"BOOL"))
        return dbBoolean;
    if (tipo.contains(u"DATE") || tipo.contains(u"TIME"))
        return dbDate;
    if (tipo.contains(u"SMALLINT"))
        return dbInteger;
    if (tipo.contains(u"INT"))
        return dbLong;
    if (tipo.contains(u"DOUBLE"))
        return dbDouble;
    if (tipo.contains(u"REAL") || tipo.contains(u"FLOA"))
        return dbSingle;
    if (tipo.contains(u"BLOB"))
        return dbLongBinary;
    return dbText;
}

const QString formatoFecha = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

short CDaoDatabase::TipoColumna(const QString& tabla, const QString& columna)
{
    const QString clave = tabla.toUpper();
    auto it = m_tipos.find(clave);
    if (it == m_tipos.end()) {
        QHash<QString, short> tipos;
        QSqlQuery q(m_db);
        // The table name comes from the engine's own result description.
        if (q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(tabla).replace(u'"', QLatin1String("\"\"")))))
            while (q.next())
                tipos.insert(q.value(1).toString().toUpper(), tipoDeclarado(q.value(2).toString()));
        it = m_tipos.insert(clave, tipos);
    }
    return it->value(columna.toUpper(), dbText);
}

QVariant CDaoDatabase::ValorMotor(const QVariant& valor)
{
    if (valor.isNull())
        return valor;
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime().isValid() ? QVariant(valor.toDateTime().toString(formatoFecha)) : QVariant();
    case QMetaType::QDate:
        return valor.toDate().isValid() ? QVariant(valor.toDate().startOfDay().toString(formatoFecha)) : QVariant();
    case QMetaType::Bool:
        return valor.toBool() ? -1 : 0;
    default:
        return valor;
    }
}

QVariant CDaoDatabase::ValorDesdeMotor(const QVariant& valor, short tipo)
{
    if (valor.isNull())
        return QVariant();
    switch (tipo) {
    case dbBoolean:
        return valor.toLongLong() != 0;
    case dbInteger:
        return QVariant::fromValue(static_cast<short>(valor.toInt()));
    case dbLong:
        return valor.toInt();
    case dbSingle:
        return valor.toFloat();
    case dbDouble:
        return valor.toDouble();
    case dbDate: {
        const QString texto = valor.toString();
        QDateTime fecha = QDateTime::fromString(texto, formatoFecha);
        if (!fecha.isValid())
            fecha = QDateTime::fromString(texto, Qt::ISODate);
        return fecha.isValid() ? QVariant(fecha) : QVariant();
    }
    case dbLongBinary:
        return valor.toByteArray();
    default:
        return valor.toString();
    }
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

CDaoTransaccion::CDaoTransaccion(CDaoDatabase& db)
    : m_db(db)
{
    m_db.BeginTrans();
}

CDaoTransaccion::~CDaoTransaccion()
{
    if (!m_bAbierta)
        return;
    try {
        m_db.Rollback();
    } catch (const CDaoException&) {
        // The connection is gone; the engine has dropped the transaction.
    }
}

void CDaoTransaccion::Confirmar()
{
    m_db.CommitTrans();
    m_bAbierta = false;
}
