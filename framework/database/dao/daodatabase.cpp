#include "database/dao/daodatabase.h"

#include "database/dao/daoexception.h"
#include "foundation/ficherosistema.h"

#include <QAtomicInt>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QSqlError>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include <sys/stat.h>

namespace {

constexpr int kCachePaginasKiB = 32 * 1024;
// The statements a connection keeps prepared; past that many it starts
// over, which only the rare texts built from a caller's filter reach.
constexpr qsizetype kSentenciasPreparadas = 64;
// How long a creation waits for another instance's creation of the same file.
constexpr int kEsperaCreacionMs = 30000;

// The numbers VersionTabla gives, shared by every connection.
std::atomic<quint64> secuenciaVersiones{0};

quint64 siguienteVersion()
{
    return secuenciaVersiones.fetch_add(1, std::memory_order_relaxed) + 1;
}

CDaoDatabase::FalloPrueba& falloPrueba()
{
    static CDaoDatabase::FalloPrueba fallo;
    return fallo;
}

// The error a test makes a step of a statement meet; none unless one is set.
std::optional<QSqlError> falloProgramado(QSqlDatabase& db, const CDaoDatabase* pBase, const QString& sql,
                                         CDaoDatabase::EPasoPrueba paso = CDaoDatabase::EPasoPrueba::Ejecutar)
{
    const CDaoDatabase::FalloPrueba& fallo = falloPrueba();
    return fallo ? fallo({db, pBase, sql, paso}) : std::nullopt;
}

QString nuevoNombreConexion()
{
    static QAtomicInt contador;
    return QStringLiteral("modelo-%1").arg(contador.fetchAndAddRelaxed(1));
}

// The device and inode of the file at `ruta`; none when there is none.
std::optional<std::pair<quint64, quint64>> identidadFichero(const QString& ruta)
{
    struct stat datos {};
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0)
        return std::nullopt;
    return std::pair<quint64, quint64>(datos.st_dev, datos.st_ino);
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

// The engine's error met on the file `ruta`; in the errors of the file
// itself (damaged, full disk, read-only, failing disk) the file is named, as
// the translator quotes it. A file the engine cannot create beside it (its
// journal) is a folder that refuses writing: read-only too.
CDaoException errorDeFichero(const QSqlError& error, const QString& ruta)
{
    CDaoException e = CDaoException::DesdeMotor(error);
    long& codigo = e.m_ErrorInfo.m_lErrorCode;
    if (codigo == 3051)
        codigo = DAO_SOLO_LECTURA;
    const char* estado = nullptr;
    switch (codigo) {
    case DAO_FICHERO_DANADO:
        estado = "está dañado";
        break;
    case DAO_DISCO_LLENO:
        estado = "no cabe en el disco";
        break;
    case DAO_SOLO_LECTURA:
        estado = "no se puede escribir";
        break;
    case DAO_ERROR_DISCO:
        estado = "no se puede leer o escribir";
        break;
    case DAO_FICHERO_MOVIDO:
        estado = "ya no está donde se abrió";
        break;
    default:
        break;
    }
    if (estado)
        e.m_ErrorInfo.m_strDescription = QStringLiteral("El archivo '%1' %2: %3")
                                             .arg(QDir::toNativeSeparators(ruta), QString::fromUtf8(estado),
                                                  e.m_ErrorInfo.m_strDescription);
    return e;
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
    try {
        ComprobarEsquema();
    } catch (const CDaoException&) {
        Close();
        throw;
    }
    m_fichero = identidadFichero(ruta);
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // A page cache that holds a large declaration whole: with the engine's
    // 2 MB a load of 500 pages rereads the file and costs three times as
    // much a box. Pages are taken as they are read, not up front.
    QSqlQuery(m_db).exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kCachePaginasKiB));
    SeguirEscrituras();
}

void CDaoDatabase::SeguirEscrituras()
{
    Invalidar();
    const QVariant manejador = m_db.driver()->handle();
    if (qstrcmp(manejador.typeName(), "sqlite3*") != 0)
        return;
    m_pMotor = *static_cast<sqlite3* const*>(manejador.constData());
    if (!m_pMotor)
        return;
    // A rollback is told by Rollback, through which every level ends,
    // also one the engine ended by itself.
    sqlite3_update_hook(m_pMotor, &CDaoDatabase::AnotarEscritura, this);
    m_nFilasBase = sqlite3_total_changes64(m_pMotor);
}

void CDaoDatabase::AnotarEscritura(void* pBase, int, const char*, const char* szTabla, long long)
{
    auto* pDB = static_cast<CDaoDatabase*>(pBase);
    ++pDB->m_nFilasAnotadas;
    // A statement writes its rows one after another into the same table:
    // its entry is looked up once.
    if (!pDB->m_pVersionUltima || pDB->m_sUltimaTabla != szTabla) {
        pDB->m_sUltimaTabla = szTabla;
        pDB->m_pVersionUltima = &pDB->m_versiones[QByteArray(szTabla).toUpper().toStdString()];
    }
    *pDB->m_pVersionUltima = siguienteVersion();
}

void CDaoDatabase::Invalidar()
{
    m_nInvalidacion = siguienteVersion();
}

quint64 CDaoDatabase::VersionTabla(const QString& tabla)
{
    ComprobarConexion();
    if (!m_pMotor)
        return siguienteVersion();
    // Inside a transaction of the engine that has read the file, no other
    // connection can commit: the file is looked at once in it.
    const auto enTransaccion = [this] { return m_nNivel > 0 && sqlite3_get_autocommit(m_pMotor) == 0; };
    bool bOtroFichero = false;
    if (!enTransaccion() || m_nFicheroVistoEn != m_nTransaccion) {
        CDaoSentencia consulta =
            Preparada(QStringLiteral("SELECT * FROM pragma_data_version, pragma_schema_version"));
        QSqlQuery& q = *consulta.Ejecutar();
        const QVariantList fichero = Siguiente(q) ? QVariantList{q.value(0), q.value(1)} : QVariantList();
        bOtroFichero = fichero.isEmpty() || fichero != m_versionFichero;
        m_versionFichero = fichero;
        m_nFicheroVistoEn = enTransaccion() ? m_nTransaccion : 0;
    }
    const qint64 nFilas = sqlite3_total_changes64(m_pMotor);
    if (bOtroFichero || nFilas - m_nFilasBase != m_nFilasAnotadas) {
        m_nFilasBase = nFilas;
        m_nFilasAnotadas = 0;
        Invalidar();
    }
    const auto it = m_versiones.find(tabla.toUpper().toStdString());
    return std::max(it == m_versiones.end() ? 0 : it->second, m_nInvalidacion);
}

void CDaoDatabase::ComprobarEsquema()
{
    const QString nativa = QDir::toNativeSeparators(m_db.databaseName());
    // SQLite opens anything lazily; reading the schema tells whether the
    // file really is a database.
    const auto fallo = [&nativa](const QSqlError& error) {
        CDaoException e = CDaoException::DesdeMotor(error);
        if (e.m_ErrorInfo.m_lErrorCode == DAO_FICHERO_DANADO)
            e = CDaoException(DAO_FORMATO_NO_RECONOCIDO,
                              QStringLiteral("El archivo '%1' no es una base de datos.").arg(nativa));
        else if (e.m_ErrorInfo.m_lErrorCode == 3051 || e.m_ErrorInfo.m_lErrorCode == DAO_CONEXION_PERDIDA
                 || e.m_ErrorInfo.m_lErrorCode == DAO_ERROR_DISCO)
            e = CDaoException(3051, QStringLiteral("No se puede abrir el archivo '%1': %2")
                                        .arg(nativa, e.m_ErrorInfo.m_strDescription));
        return e;
    };
    QStringList presentes;
    {
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            throw fallo(q.lastError());
        while (q.next())
            presentes << q.value(0).toString().toUpper();
        if (q.lastError().isValid())
            throw fallo(q.lastError());
    }
    QStringList faltan;
    for (const QString& tabla : TablasEsquema())
        if (!presentes.contains(tabla.toUpper()))
            faltan << tabla;
    if (faltan.isEmpty())
        return;
    if (faltan.size() == TablasEsquema().size())
        throw CDaoException(DAO_FORMATO_NO_RECONOCIDO,
                            QStringLiteral("El archivo '%1' no es una base de datos de usuario del programa o su "
                                           "creación no llegó a completarse.")
                                .arg(nativa));
    throw CDaoException(DAO_ELEMENTO_NO_ENCONTRADO,
                        QStringLiteral("La base de datos de usuario es de una versión anterior al programa. Por "
                                       "favor, revise la instalación. Faltan las tablas: %1.")
                            .arg(faltan.join(QLatin1String(", "))));
}

void CDaoDatabase::Close()
{
    if (m_strConexion.isEmpty())
        return;
    if (m_nNivel > 0)
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    m_nNivel = 0;
    m_transaccionPerdida.reset();
    m_fichero.reset();
    m_columnas.clear();
    m_claves.clear();
    m_sentencias.clear();
    ++m_nApertura;
    m_bEscrituraComprobada = false;
    m_pMotor = nullptr;
    m_versiones.clear();
    m_pVersionUltima = nullptr;
    m_versionFichero.clear();
    m_nFicheroVistoEn = 0;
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
    if (m_transaccionPerdida)
        throw *m_transaccionPerdida;
}

std::optional<CDaoException> CDaoDatabase::FicheroCambiado() const
{
    if (!m_fichero)
        return std::nullopt;
    const auto actual = identidadFichero(GetName());
    if (actual == m_fichero)
        return std::nullopt;
    const QString nativa = QDir::toNativeSeparators(GetName());
    if (!actual)
        return CDaoException(DAO_FICHERO_MOVIDO,
                             QStringLiteral("El archivo '%1' ya no está donde se abrió: se ha movido o borrado.").arg(nativa));
    return CDaoException(DAO_FICHERO_SUSTITUIDO,
                         QStringLiteral("El archivo '%1' no es el que se abrió: otro lo ha sustituido.").arg(nativa));
}

void CDaoDatabase::ComprobarFichero() const
{
    if (const std::optional<CDaoException> cambio = FicheroCambiado())
        throw *cambio;
}

void CDaoDatabase::ComprobarFicheroFueraDeTransaccion() const
{
    // Inside a transaction of the engine the file was looked at by its BEGIN
    // and is again by its COMMIT, without which nothing written in between
    // is kept: one look a statement would cost a system call a row.
    if (m_nNivel > 0 && m_pMotor && sqlite3_get_autocommit(m_pMotor) == 0)
        return;
    ComprobarFichero();
}

void CDaoDatabase::Sentencia(const QString& sql)
{
    ComprobarConexion();
    ComprobarFichero();
    if (const auto fallo = FalloDePrueba(sql, EPasoPrueba::Ejecutar))
        throw ErrorMotor(*fallo);
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        throw ErrorMotor(q.lastError());
}

std::optional<CDaoException> CDaoDatabase::Deshacer(const QString& sql)
{
    if (const auto fallo = FalloDePrueba(sql, EPasoPrueba::Ejecutar))
        return ErrorMotor(*fallo);
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        return ErrorMotor(q.lastError());
    return std::nullopt;
}

void CDaoDatabase::SetFalloPrueba(FalloPrueba fallo)
{
    falloPrueba() = std::move(fallo);
}

std::optional<QSqlError> CDaoDatabase::FalloDePrueba(QSqlDatabase& conexion, const QString& sql, EPasoPrueba paso)
{
    return falloProgramado(conexion, nullptr, sql, paso);
}

std::optional<QSqlError> CDaoDatabase::FalloDePrueba(const QString& sql, EPasoPrueba paso)
{
    return falloProgramado(m_db, this, sql, paso);
}

CDaoException CDaoDatabase::ErrorMotor(const QSqlError& error)
{
    CDaoException e = errorDeFichero(error, GetName());
    // The engine tells a file moved only when it writes; where it went is
    // told by the path.
    if (e.m_ErrorInfo.m_lErrorCode == DAO_FICHERO_MOVIDO)
        e = FicheroCambiado().value_or(e);
    if (m_nNivel > 0 && !m_transaccionPerdida && !EnTransaccionDelMotor())
        m_transaccionPerdida = e;
    return e;
}

bool CDaoDatabase::EnTransaccionDelMotor() const
{
    if (!IsOpen())
        return false;
    if (m_pMotor)
        return sqlite3_get_autocommit(m_pMotor) == 0;
    // Elsewhere BEGIN is refused inside a transaction; outside one, the
    // deferred one it starts takes no lock and is ended at once.
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("BEGIN")))
        return true;
    q.exec(QStringLiteral("ROLLBACK"));
    return false;
}

void CDaoDatabase::ComprobarEscritura()
{
    ComprobarConexion();
    if (m_nNivel > 0 || m_bEscrituraComprobada)
        return;
    // The header's own user version written back as it is: the smallest
    // write there is, undone at once.
    FijarEspera(0);
    std::optional<CDaoException> error;
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()
            || !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(q.value(0).toLongLong())))
            error = ErrorMotor(q.lastError());
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        error = ErrorMotor(q.lastError());
    }
    FijarEspera(m_nEspera);
    m_bEscrituraComprobada = !error;
    if (error && error->m_ErrorInfo.m_lErrorCode == DAO_SOLO_LECTURA)
        throw *error;
}

void CDaoDatabase::LiberarMemoria()
{
    if (IsOpen())
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA shrink_memory"));
}

qint64 CDaoDatabase::GetFilasEscritas()
{
    QSqlQuery q = Consultar(QStringLiteral("SELECT total_changes()"), {});
    return Siguiente(q) ? q.value(0).toLongLong() : 0;
}

void CDaoDatabase::BeginTrans()
{
    if (m_nNivel == 0)
        ++m_nTransaccion;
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

void CDaoDatabase::BeginLectura()
{
    if (m_nNivel == 0)
        ++m_nTransaccion;
    Sentencia(m_nNivel == 0 ? QStringLiteral("BEGIN DEFERRED") : QStringLiteral("SAVEPOINT nivel%1").arg(m_nNivel));
    ++m_nNivel;
}

void CDaoDatabase::CommitTrans()
{
    if (m_nNivel == 0)
        throw CDaoException(DAO_OPERACION_NO_VALIDA, QStringLiteral("No hay ninguna transacción abierta."));
    try {
        Sentencia(m_nNivel == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE nivel%1").arg(m_nNivel - 1));
    } catch (const CDaoException&) {
        // SQLite keeps a transaction whose COMMIT failed open; left so, every
        // later write of the session would join it and be lost at close.
        try {
            Rollback();
        } catch (const CDaoException&) {
            // The commit's error is the one to tell.
        }
        throw;
    }
    --m_nNivel;
}

void CDaoDatabase::Rollback()
{
    if (m_nNivel == 0)
        throw CDaoException(DAO_OPERACION_NO_VALIDA, QStringLiteral("No hay ninguna transacción abierta."));
    if (!IsOpen())
        throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
    --m_nNivel;
    // What the level wrote is undone: nothing read inside it still holds.
    Invalidar();
    // With no transaction in the engine (it ended it by itself) nothing is
    // left to undo.
    std::optional<CDaoException> error;
    if (EnTransaccionDelMotor() && m_nNivel > 0 && !m_transaccionPerdida) {
        error = Deshacer(QStringLiteral("ROLLBACK TO nivel%1").arg(m_nNivel));
        if (!error)
            error = Deshacer(QStringLiteral("RELEASE nivel%1").arg(m_nNivel));
        // Left in place, what the level wrote would be stored by the commit
        // around it: the whole transaction goes, and the levels around it
        // find it lost.
        if (error && !m_transaccionPerdida)
            m_transaccionPerdida = error;
    }
    if (EnTransaccionDelMotor() && (m_nNivel == 0 || m_transaccionPerdida))
        error = Deshacer(QStringLiteral("ROLLBACK"));
    if (m_nNivel == 0)
        m_transaccionPerdida.reset();
    if (error && EnTransaccionDelMotor())
        throw *error;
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
    ComprobarFicheroFueraDeTransaccion();
    QSqlQuery q = Preparar(sql);
    Ejecutar(q, parametros);
    return q;
}

QSqlQuery CDaoDatabase::Preparar(const QString& sql)
{
    if (const auto fallo = FalloDePrueba(sql, EPasoPrueba::Preparar))
        throw ErrorMotor(*fallo);
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw ErrorMotor(q.lastError());
    return q;
}

void CDaoDatabase::Ejecutar(QSqlQuery& q, const QVariantList& parametros)
{
    for (qsizetype i = 0; i < parametros.size(); ++i)
        q.bindValue(int(i), ValorMotor(parametros.at(i)));
    if (const auto fallo = FalloDePrueba(q.lastQuery(), EPasoPrueba::Ejecutar))
        throw ErrorMotor(*fallo);
    if (!q.exec())
        throw ErrorMotor(q.lastError());
}

bool CDaoDatabase::Siguiente(QSqlQuery& q)
{
    // The run took the first row; each further one is a step of its own.
    if (q.at() >= 0)
        if (const auto fallo = FalloDePrueba(q.lastQuery(), EPasoPrueba::FilaSiguiente))
            throw ErrorMotor(*fallo);
    if (q.next())
        return true;
    if (q.lastError().isValid())
        throw ErrorMotor(q.lastError());
    return false;
}

int CDaoDatabase::Execute(const QString& sql, const QVariantList& parametros)
{
    CDaoSentencia sentencia = Preparada(sql);
    return sentencia.Ejecutar(parametros)->numRowsAffected();
}

CDaoSentencia CDaoDatabase::Preparada(const QString& sql)
{
    ComprobarConexion();
    ComprobarFicheroFueraDeTransaccion();
    if (const auto guardada = m_sentencias.find(sql); guardada != m_sentencias.end()) {
        QSqlQuery q = std::move(*guardada);
        m_sentencias.erase(guardada);
        return CDaoSentencia(*this, sql, std::move(q));
    }
    return CDaoSentencia(*this, sql, Preparar(sql));
}

CDaoSentencia::CDaoSentencia(CDaoDatabase& db, const QString& sql, QSqlQuery q)
    : m_pDB(&db)
    , m_nApertura(db.m_nApertura)
    , m_sql(sql)
    , m_q(std::move(q))
{
}

CDaoSentencia::CDaoSentencia(CDaoSentencia&& otra) noexcept
    : m_pDB(std::exchange(otra.m_pDB, nullptr))
    , m_nApertura(otra.m_nApertura)
    , m_sql(std::move(otra.m_sql))
    , m_q(std::move(otra.m_q))
    , m_bFallida(otra.m_bFallida)
{
}

CDaoSentencia::~CDaoSentencia()
{
    if (!m_pDB || m_bFallida || m_pDB->m_nApertura != m_nApertura || m_pDB->m_sentencias.contains(m_sql))
        return;
    m_q.finish();
    if (m_pDB->m_sentencias.size() >= kSentenciasPreparadas)
        m_pDB->m_sentencias.clear();
    m_pDB->m_sentencias.insert(m_sql, std::move(m_q));
}

CDaoSentencia& CDaoSentencia::Ejecutar(const QVariantList& parametros)
{
    m_pDB->ComprobarConexion();
    try {
        m_pDB->Ejecutar(m_q, parametros);
    } catch (const CDaoException&) {
        m_bFallida = true;
        throw;
    }
    return *this;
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
const QString formatoFechaMs = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

QString textoFecha(const QDateTime& fecha)
{
    return fecha.toString(fecha.time().msec() != 0 ? formatoFechaMs : formatoFecha);
}

} // namespace

QString CDaoDatabase::NombreTabla(const QString& tabla)
{
    // NOCASE folds the names as the engine itself does when it finds a table.
    QSqlQuery q = Consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                           "AND name = ? COLLATE NOCASE"),
                            {tabla});
    return Siguiente(q) ? q.value(0).toString() : QString();
}

QStringList CDaoDatabase::ColumnasTabla(const QString& tabla)
{
    const QString clave = tabla.toUpper();
    if (const auto it = m_columnas.constFind(clave); it != m_columnas.cend())
        return it->aNombres;
    stColumnas columnas;
    QSqlQuery q = Consultar(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), {tabla});
    while (Siguiente(q)) {
        const QString nombre = q.value(0).toString();
        columnas.aNombres << nombre;
        columnas.tipos.insert(nombre.toUpper(), tipoDeclarado(q.value(1).toString()));
    }
    // A table not there yet may be made by another instance's start.
    if (!columnas.aNombres.isEmpty())
        m_columnas.insert(clave, columnas);
    return columnas.aNombres;
}

int CDaoDatabase::IndiceColumna(const QStringList& columnas, const QString& columna)
{
    for (qsizetype i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).compare(columna, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

short CDaoDatabase::TipoColumna(const QString& tabla, const QString& columna)
{
    if (ColumnasTabla(tabla).isEmpty())
        return dbText;
    return m_columnas.constFind(tabla.toUpper())->tipos.value(columna.toUpper(), dbText);
}

QStringList CDaoDatabase::ColumnasClave(const QString& tabla)
{
    const QString clave = tabla.toUpper();
    if (const auto it = m_claves.constFind(clave); it != m_claves.cend())
        return *it;
    QMap<int, QString> primaria;
    QSqlQuery info = Consultar(QStringLiteral("SELECT name, pk FROM pragma_table_info(?)"), {tabla});
    while (Siguiente(info))
        if (info.value(1).toInt() > 0)
            primaria.insert(info.value(1).toInt(), info.value(0).toString().toUpper());
    QStringList columnas = primaria.values();
    if (columnas.isEmpty()) {
        QSqlQuery indices = Consultar(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE [unique] = 1 "
                                                     "AND partial = 0 ORDER BY name"),
                                      {tabla});
        if (Siguiente(indices)) {
            QSqlQuery indice = Consultar(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"),
                                         {indices.value(0).toString()});
            while (Siguiente(indice))
                columnas << indice.value(0).toString().toUpper();
        }
    }
    m_claves.insert(clave, columnas);
    return columnas;
}

QVariant CDaoDatabase::ValorMotor(const QVariant& valor)
{
    if (valor.isNull())
        return valor;
    switch (valor.typeId()) {
    case QMetaType::QDateTime:
        return valor.toDateTime().isValid() ? QVariant(textoFecha(valor.toDateTime())) : QVariant();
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

QStringList CDaoDatabase::GuionesEsquema()
{
    return QDir(QStringLiteral(":/data")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

QString CDaoDatabase::LeerGuion(const QString& nombre)
{
    QFile guion(QStringLiteral(":/data/") + nombre);
    guion.open(QIODevice::ReadOnly);
    return QString::fromUtf8(guion.readAll());
}

QStringList CDaoDatabase::SentenciasGuion(const QString& guion)
{
    return sentencias(guion);
}

QString CDaoDatabase::HuellaGuiones()
{
    static const QString sHuella = [] {
        QCryptographicHash huella(QCryptographicHash::Sha256);
        for (const QString& sGuion : GuionesEsquema()) {
            huella.addData(sGuion.toUtf8());
            huella.addData(QByteArrayView("\0", 1));
            huella.addData(LeerGuion(sGuion).toUtf8());
            huella.addData(QByteArrayView("\0", 1));
        }
        return QString::fromLatin1(huella.result().toHex());
    }();
    return sHuella;
}

namespace {

// Runs every script on the new file `aparte` in one transaction; the error,
// with the database `ruta` named, or nothing when all went in.
std::optional<CDaoException> aplicarEsquema(const QString& aparte, const QString& ruta)
{
    const QString conexion = nuevoNombreConexion();
    std::optional<CDaoException> error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexion);
        db.setDatabaseName(aparte);
        if (!db.open()) {
            error = errorDeFichero(db.lastError(), ruta);
        } else {
            // The transaction's statements run as statements: the driver's
            // own commit drops the engine's error code, which tells a full
            // disk from any other failure.
            QSqlQuery q(db);
            const auto ejecutar = [&](const QString& sql, const QVariantList& valores = {}) {
                if (error)
                    return;
                if (const auto fallo = falloProgramado(db, nullptr, sql)) {
                    error = errorDeFichero(*fallo, ruta);
                    return;
                }
                bool bHecha = false;
                if (valores.isEmpty()) {
                    bHecha = q.exec(sql);
                } else if ((bHecha = q.prepare(sql))) {
                    for (const QVariant& valor : valores)
                        q.addBindValue(valor);
                    bHecha = q.exec();
                }
                if (!bHecha)
                    error = errorDeFichero(q.lastError(), ruta);
            };
            ejecutar(QStringLiteral("BEGIN"));
            for (const QString& nombre : CDaoDatabase::GuionesEsquema())
                for (const QString& sql : sentencias(CDaoDatabase::LeerGuion(nombre)))
                    ejecutar(sql);
            // Made from these scripts, it is up to date with them.
            ejecutar(QStringLiteral("UPDATE FUVERSIONBD SET DEHUELLA = ?"), {CDaoDatabase::HuellaGuiones()});
            ejecutar(QStringLiteral("COMMIT"));
            if (error)
                q.exec(QStringLiteral("ROLLBACK"));
            q = QSqlQuery();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(conexion);
    return error;
}

// Held while a database is created, so that a start elsewhere leaves the
// creation's files alone.
QString rutaBloqueoCreacion(const QFileInfo& destino)
{
    return destino.absoluteFilePath() + QStringLiteral(".creacion");
}

// Removes what creations of `destino` cut short left beside it: the
// temporary files named after it (".XXXXXX") and the engine's files of each.
void borrarTemporalesCreacion(const QFileInfo& destino)
{
    const QRegularExpression resto(QStringLiteral("^%1\\.[A-Za-z0-9]{6}(-journal|-wal|-shm)?$")
                                       .arg(QRegularExpression::escape(destino.fileName())));
    const QDir carpeta = destino.absoluteDir();
    const QStringList nombres =
        carpeta.entryList({destino.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nombre : nombres)
        if (resto.match(nombre).hasMatch())
            QFile::remove(carpeta.filePath(nombre));
}

} // namespace

QStringList CDaoDatabase::TablasEsquema()
{
    static const QStringList tablas = [] {
        static const QRegularExpression creacion(
            QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?\[?(\w+)\]?)"),
            QRegularExpression::CaseInsensitiveOption);
        QStringList nombres;
        for (const QString& guion : GuionesEsquema())
            for (const QString& sql : sentencias(LeerGuion(guion)))
                if (const auto m = creacion.match(sql); m.hasMatch())
                    nombres << m.captured(1);
        return nombres;
    }();
    return tablas;
}

bool CDaoDatabase::Crear(const QString& ruta)
{
    const QFileInfo destino(ruta);
    if (!QDir().mkpath(destino.absolutePath()))
        throw CDaoException(3051, QStringLiteral("No se puede crear la carpeta de '%1'.").arg(ruta));

    // One creation at a time; a lock that cannot be written at all (a full
    // disk) leaves the creation to meet the cause itself.
    QLockFile bloqueo(rutaBloqueoCreacion(destino));
    bloqueo.setStaleLockTime(0);
    if (!bloqueo.tryLock(kEsperaCreacionMs) && bloqueo.error() == QLockFile::LockFailedError)
        throw CDaoException(3260, QStringLiteral("Otra instancia del programa está creando el archivo '%1'.")
                                      .arg(QDir::toNativeSeparators(ruta)));
    if (bloqueo.isLocked())
        borrarTemporalesCreacion(destino);
    if (destino.exists())
        return false;

    // Built aside and moved into place whole: a file at `ruta` is always a
    // complete database.
    QTemporaryFile temporal(destino.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temporal.open())
        throw CDaoException(3051, temporal.errorString());
    temporal.close();
    const QString aparte = temporal.fileName();

    std::optional<CDaoException> error = aplicarEsquema(aparte, ruta);
    // A file that another program put there meanwhile stays as it is.
    const int nError = error ? 0 : ColocarSinReemplazar(aparte, ruta);
    if (nError != 0 && nError != EEXIST)
        error = CDaoException(3051, QStringLiteral("No se puede crear el archivo '%1': %2.")
                                        .arg(QDir::toNativeSeparators(ruta), CausaErrorSistema(nError)));
    if (error || nError == EEXIST) {
        QFile::remove(aparte + QStringLiteral("-journal"));
        if (error)
            throw *error;
        return false;
    }
    temporal.setAutoRemove(false);
    return true;
}

void CDaoDatabase::BorrarRestosDeCreacion(const QString& ruta)
{
    const QFileInfo destino(ruta);
    QLockFile bloqueo(rutaBloqueoCreacion(destino));
    bloqueo.setStaleLockTime(0);
    if (bloqueo.tryLock(0))
        borrarTemporalesCreacion(destino);
}

CDaoLectura::CDaoLectura(CDaoDatabase& db)
    : m_db(db)
{
    try {
        m_db.BeginLectura();
        m_bAbierta = true;
    } catch (const CDaoException&) {
        // The reads go one by one, each reporting its own failure.
    }
}

void CDaoLectura::Terminar()
{
    if (!m_bAbierta)
        return;
    m_bAbierta = false;
    try {
        m_db.CommitTrans();
    } catch (const CDaoException&) {
        // Nothing was written; the level is ended all the same.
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
    // A failed commit has ended the level too.
    m_bAbierta = false;
    m_db.CommitTrans();
}
