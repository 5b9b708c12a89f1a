#include "database/versiondatos.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

#include <optional>

namespace {

const QString kGuionVersion = QStringLiteral("000_version.sql");
const QString kTablaVersion = QStringLiteral("FUVERSIONBD");
// How long the update waits for another instance's lock on the file.
constexpr int kEsperaMs = 30000;

// How the shipped rows of a table take the place of the stored ones.
enum class Regla {
    // Each shipped row replaces the stored one of its key.
    Reemplazar,
    // The shipped rows of each group (rows alike in the columns named)
    // replace the stored rows of that group.
    ReemplazarGrupos,
    // A shipped row goes in only when no stored row has its key.
    Anadir,
    // A shipped group goes in only when no stored row is of that group.
    AnadirGrupos,
};

struct stFilasPropias
{
    const char* szTabla;
    Regla regla;
    QStringList aGrupo;
};

const stFilasPropias kFilasPropias[] = {
    {"PAERRSIS", Regla::Reemplazar, {}},
    {"PADEMOTIPA", Regla::ReemplazarGrupos, {QStringLiteral("CDMODELO")}},
    {"PATIPINFCAS", Regla::ReemplazarGrupos, {QStringLiteral("CDMODELO"), QStringLiteral("CDREGISTRO")}},
    {"PAPARSIS", Regla::Anadir, {}},
    {"PACONCOD", Regla::AnadirGrupos, {QStringLiteral("CDCONCEP"), QStringLiteral("CDFILTRO")}},
};

struct stVersion
{
    int nVersion = 1;
    QString sHuella;
};

// A connection of its own, on the file `ruta`, for as long as it lives.
class CConexion
{
public:
    explicit CConexion(const QString& ruta)
        : m_sNombre(QStringLiteral("version-%1").arg(s_contador.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_sNombre);
        db.setDatabaseName(ruta);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEsperaMs));
        m_bAbierta = db.open();
    }
    ~CConexion()
    {
        QSqlDatabase::database(m_sNombre, false).close();
        QSqlDatabase::removeDatabase(m_sNombre);
    }
    CConexion(const CConexion&) = delete;
    CConexion& operator=(const CConexion&) = delete;

    bool Abierta() const { return m_bAbierta; }
    QSqlDatabase Db() const { return QSqlDatabase::database(m_sNombre, false); }

private:
    static inline QAtomicInt s_contador;
    QString m_sNombre;
    bool m_bAbierta = false;
};

// Runs the statements of one update on a connection, each failure thrown
// with the database's file named.
class CSentencias
{
public:
    CSentencias(const QSqlDatabase& db, const QString& sRuta)
        : m_db(db)
        , m_q(db)
        , m_sRuta(sRuta)
    {
    }

    QSqlQuery& Ejecutar(const QString& sql, const QVariantList& parametros = {})
    {
        using P = CDaoDatabase::EPasoPrueba;
        m_q.finish();
        if (const auto fallo = CDaoDatabase::FalloDePrueba(m_db, sql, P::Preparar))
            throw Fallo(*fallo);
        if (!m_q.prepare(sql))
            throw Fallo(m_q.lastError());
        for (qsizetype i = 0; i < parametros.size(); ++i)
            m_q.bindValue(int(i), parametros.at(i));
        if (const auto fallo = CDaoDatabase::FalloDePrueba(m_db, sql, P::Ejecutar))
            throw Fallo(*fallo);
        if (!m_q.exec())
            throw Fallo(m_q.lastError());
        return m_q;
    }
    // The next row of the statement run last: false after the last one.
    bool Siguiente()
    {
        if (m_q.at() >= 0)
            if (const auto fallo =
                    CDaoDatabase::FalloDePrueba(m_db, m_q.lastQuery(), CDaoDatabase::EPasoPrueba::FilaSiguiente))
                throw Fallo(*fallo);
        if (m_q.next())
            return true;
        if (m_q.lastError().isValid())
            throw Fallo(m_q.lastError());
        return false;
    }
    // The first column of every row of the statement.
    QStringList Columna(const QString& sql, const QVariantList& parametros = {})
    {
        QSqlQuery& q = Ejecutar(sql, parametros);
        QStringList aValores;
        while (Siguiente())
            aValores << q.value(0).toString();
        return aValores;
    }
    CDaoException Fallo(const QSqlError& error) const
    {
        CDaoException e = CDaoException::DesdeMotor(error);
        e.m_ErrorInfo.m_strDescription =
            QStringLiteral("El archivo '%1' no se ha podido poner al día con la versión %2 del programa: %3")
                .arg(QDir::toNativeSeparators(m_sRuta), QString::number(CVersionDatos::Programa()),
                     e.m_ErrorInfo.m_strDescription);
        return e;
    }

private:
    QSqlDatabase m_db;
    QSqlQuery m_q;
    QString m_sRuta;
};

// The database's version; none when it holds no table of the program's.
std::optional<stVersion> LeerVersion(CSentencias& sentencias, const QString& sEsquema)
{
    const QStringList aTablas =
        sentencias.Columna(QStringLiteral("SELECT upper(name) FROM %1.sqlite_master WHERE type = 'table'").arg(sEsquema));
    bool bDelPrograma = false;
    for (const QString& sTabla : CDaoDatabase::TablasEsquema())
        bDelPrograma = bDelPrograma || aTablas.contains(sTabla.toUpper());
    if (!bDelPrograma)
        return std::nullopt;
    stVersion version;
    if (!aTablas.contains(kTablaVersion))
        return version;
    QSqlQuery& q = sentencias.Ejecutar(
        QStringLiteral("SELECT NUMVERSION, DEHUELLA FROM %1.%2 ORDER BY NUMVERSION DESC LIMIT 1").arg(sEsquema, kTablaVersion));
    if (sentencias.Siguiente()) {
        version.nVersion = q.value(0).toInt();
        version.sHuella = q.value(1).toString();
    }
    return version;
}

// The engine's handle of a connection.
sqlite3* Motor(const QSqlDatabase& db)
{
    const QVariant manejador = db.driver()->handle();
    return qstrcmp(manejador.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(manejador.constData())
                                                           : nullptr;
}

// The schema and the rows the program ships, made in a database of their own
// in memory and copied beside the stored ones as `nuevo`, where they last as
// long as the connection: nothing of them is on disk, so that an update cut
// short leaves none behind, and the update's commit writes one file only.
void AdjuntarNuevo(CSentencias& sentencias, const QSqlDatabase& db)
{
    CConexion modelo(QStringLiteral(":memory:"));
    {
        QSqlQuery q(modelo.Db());
        for (const QString& sGuion : CDaoDatabase::GuionesEsquema())
            for (const QString& sql : CDaoDatabase::SentenciasGuion(CDaoDatabase::LeerGuion(sGuion)))
                if (!q.exec(sql))
                    throw sentencias.Fallo(q.lastError());
    }
    sentencias.Ejecutar(QStringLiteral("ATTACH DATABASE ':memory:' AS nuevo"));
    sqlite3* pDestino = Motor(db);
    sqlite3_backup* pCopia = sqlite3_backup_init(pDestino, "nuevo", Motor(modelo.Db()), "main");
    const int nResultado = pCopia ? sqlite3_backup_step(pCopia, -1) : sqlite3_extended_errcode(pDestino);
    sqlite3_backup_finish(pCopia);
    if (nResultado != SQLITE_DONE)
        throw sentencias.Fallo(QSqlError(QStringLiteral("Unable to copy the schema"),
                                         QString::fromUtf8(sqlite3_errstr(nResultado)), QSqlError::StatementError,
                                         QString::number(nResultado)));
}

bool Atrasada(const stVersion& version)
{
    return version.nVersion < CVersionDatos::Programa()
           || (version.nVersion == CVersionDatos::Programa() && version.sHuella != CVersionDatos::Huella());
}

// The tables, indexes and triggers of the schema `nuevo` holds that the
// database lacks, made as the schema makes them.
void CrearLoQueFalta(CSentencias& sentencias)
{
    const QStringList aPresentes = sentencias.Columna(QStringLiteral("SELECT upper(name) FROM main.sqlite_master"));
    QSqlQuery& q = sentencias.Ejecutar(QStringLiteral(
        "SELECT name, sql FROM nuevo.sqlite_master WHERE sql IS NOT NULL "
        "ORDER BY CASE type WHEN 'table' THEN 0 WHEN 'view' THEN 1 WHEN 'index' THEN 2 ELSE 3 END, rowid"));
    QStringList aCreaciones;
    while (sentencias.Siguiente())
        if (!aPresentes.contains(q.value(0).toString().toUpper()))
            aCreaciones << q.value(1).toString();
    for (const QString& sql : std::as_const(aCreaciones))
        sentencias.Ejecutar(sql);
}

// "a.X IS b.X AND a.Y IS b.Y" over the group's columns.
QString MismoGrupo(const QStringList& aGrupo, const QString& a, const QString& b)
{
    QStringList aCondiciones;
    for (const QString& sColumna : aGrupo)
        aCondiciones << QStringLiteral("%1.[%3] IS %2.[%3]").arg(a, b, sColumna);
    return aCondiciones.join(QLatin1String(" AND "));
}

void PonerFilasPropias(CSentencias& sentencias)
{
    for (const stFilasPropias& filas : kFilasPropias) {
        const QString sTabla = QString::fromLatin1(filas.szTabla);
        QStringList aColumnas;
        for (const QString& sColumna :
             sentencias.Columna(QStringLiteral("SELECT name FROM pragma_table_info(?, 'nuevo')"), {sTabla}))
            aColumnas << u'[' + sColumna + u']';
        const QString sColumnas = aColumnas.join(QLatin1String(", "));
        // Only the fixed table and column names enter the statements.
        const QString sInsertar = QStringLiteral("INSERT %1 INTO main.[%2] (%3) SELECT %3 FROM nuevo.[%2] AS n");
        switch (filas.regla) {
        case Regla::Reemplazar:
            sentencias.Ejecutar(sInsertar.arg(QStringLiteral("OR REPLACE"), sTabla, sColumnas));
            break;
        case Regla::ReemplazarGrupos:
            sentencias.Ejecutar(QStringLiteral("DELETE FROM main.[%1] WHERE EXISTS (SELECT 1 FROM nuevo.[%1] AS n WHERE %2)")
                                    .arg(sTabla, MismoGrupo(filas.aGrupo, QStringLiteral("n"), u'[' + sTabla + u']')));
            sentencias.Ejecutar(sInsertar.arg(QStringLiteral("OR REPLACE"), sTabla, sColumnas));
            break;
        case Regla::Anadir:
            sentencias.Ejecutar(sInsertar.arg(QStringLiteral("OR IGNORE"), sTabla, sColumnas));
            break;
        case Regla::AnadirGrupos:
            sentencias.Ejecutar(sInsertar.arg(QString(), sTabla, sColumnas)
                                + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM main.[%1] AS m WHERE %2)")
                                      .arg(sTabla, MismoGrupo(filas.aGrupo, QStringLiteral("m"), QStringLiteral("n"))));
            break;
        }
    }
}

} // namespace

int CVersionDatos::Programa()
{
    static const int nVersion = [] {
        CConexion memoria(QStringLiteral(":memory:"));
        QSqlQuery q(memoria.Db());
        for (const QString& sql : CDaoDatabase::SentenciasGuion(CDaoDatabase::LeerGuion(kGuionVersion)))
            q.exec(sql);
        q.exec(QStringLiteral("SELECT NUMVERSION FROM ") + kTablaVersion);
        return q.next() ? q.value(0).toInt() : 0;
    }();
    return nVersion;
}

QString CVersionDatos::Huella()
{
    return CDaoDatabase::HuellaGuiones();
}

CVersionDatos::EActualizacion CVersionDatos::Actualizar(const QString& ruta)
{
    if (!QFileInfo::exists(ruta))
        return EActualizacion::SinCambios;
    CConexion conexion(ruta);
    if (!conexion.Abierta())
        return EActualizacion::SinCambios;
    CSentencias sentencias(conexion.Db(), ruta);
    std::optional<stVersion> guardada;
    try {
        guardada = LeerVersion(sentencias, QStringLiteral("main"));
    } catch (const CDaoException& e) {
        // A file that is no database is told by its open; any other read
        // that fails, as what it is.
        if (e.m_ErrorInfo.m_lErrorCode == DAO_FICHERO_DANADO)
            return EActualizacion::SinCambios;
        throw;
    }
    if (!guardada)
        return EActualizacion::SinCambios;
    if (guardada->nVersion > Programa())
        return EActualizacion::Posterior;
    if (!Atrasada(*guardada))
        return EActualizacion::SinCambios;

    bool bActualizada = false;
    try {
        AdjuntarNuevo(sentencias, conexion.Db());
        sentencias.Ejecutar(QStringLiteral("BEGIN IMMEDIATE"));
        // Another instance may have brought it up to date meanwhile.
        const std::optional<stVersion> version = LeerVersion(sentencias, QStringLiteral("main"));
        if (version && Atrasada(*version)) {
            CrearLoQueFalta(sentencias);
            PonerFilasPropias(sentencias);
            sentencias.Ejecutar(QStringLiteral("DELETE FROM main.") + kTablaVersion);
            sentencias.Ejecutar(
                QStringLiteral("INSERT INTO main.%1 (NUMVERSION, DEHUELLA, FEACTUALIZA) VALUES (?, ?, ?)").arg(kTablaVersion),
                {Programa(), Huella(),
                 CDaoDatabase::ValorMotor(QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()))});
            bActualizada = true;
        }
        sentencias.Ejecutar(QStringLiteral("COMMIT"));
    } catch (const CDaoException& e) {
        QSqlQuery(conexion.Db()).exec(QStringLiteral("ROLLBACK"));
        // One of this version serves as it is where it cannot be written.
        const long nCodigo = e.m_ErrorInfo.m_lErrorCode;
        if (guardada->nVersion == Programa() && (nCodigo == DAO_SOLO_LECTURA || nCodigo == 3051))
            return EActualizacion::SinCambios;
        throw;
    }
    return bActualizada ? EActualizacion::Actualizada : EActualizacion::SinCambios;
}

void CVersionDatos::BorrarRestos(const QString& ruta)
{
    const QFileInfo base(ruta);
    // The engine names a super-journal after the main database, "-mj" and
    // nine hexadecimal digits.
    const QRegularExpression superdiario(
        QStringLiteral("^%1-mj[0-9A-F]{9}$").arg(QRegularExpression::escape(base.fileName())));
    const QDir carpeta = base.absoluteDir();
    for (const QString& sNombre :
         carpeta.entryList({base.fileName() + QStringLiteral("-mj*")}, QDir::Files | QDir::Hidden | QDir::System))
        if (superdiario.match(sNombre).hasMatch())
            QFile::remove(carpeta.filePath(sNombre));
}
