#pragma once

#include "database/dao/daoexception.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

class CDaoSentencia;
class QSqlError;
struct sqlite3;

// Jet field types, as the field descriptions report them.
enum : short {
    dbBoolean = 1,
    dbInteger = 3,
    dbLong = 4,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
};

// The one user database, over a QtSql connection of its own.
//
// Dates are stored as "yyyy-MM-dd HH:mm:ss" texts (".zzz" added when they
// carry milliseconds) and booleans as -1 / 0, as Jet held them; every value reaches the engine as a bound parameter
// (QDateTime and bool parameters are converted here).
class CDaoDatabase
{
public:
    CDaoDatabase();
    ~CDaoDatabase();
    CDaoDatabase(const CDaoDatabase&) = delete;
    CDaoDatabase& operator=(const CDaoDatabase&) = delete;

    // Opens the database file. Throws CDaoException: 3024 when the file does
    // not exist, 3343 when it is not a database or holds none of the
    // schema's tables (another program's file, or one whose creation never
    // completed), 3265 when some of them are missing (made by an older
    // build), 3051 when it cannot be opened.
    //
    // From then on the connection holds that file: once another file, or
    // none, is at its path (it was moved, deleted or replaced meanwhile),
    // every statement is refused with DAO_FICHERO_MOVIDO or
    // DAO_FICHERO_SUSTITUIDO, the file named, until it is back.
    void Open(const QString& ruta);
    void Close();
    bool IsOpen() const;
    QString GetName() const;

    QSqlDatabase& Conexion() { return m_db; }

    // Creates a new database file from the schema and the shipped rows. It is
    // built in a temporary file beside `ruta` and moved into place only once
    // complete, so an interrupted creation leaves no file at `ruta`. False,
    // with nothing created, when a file is at `ruta` already or appears
    // there before the new one is in place (another instance made it): that
    // file is never replaced. Throws CDaoException when the file cannot be
    // written (a full disk as 3026, with the file named); 3260 when another
    // instance keeps creating it.
    static bool Crear(const QString& ruta);
    // Removes the temporary files that creations of `ruta` cut short left
    // beside it, with the engine's files of each; not those of a creation
    // another running instance holds.
    static void BorrarRestosDeCreacion(const QString& ruta);

    // The tables the schema creates.
    static QStringList TablasEsquema();
    // The shipped scripts the schema and its rows come from, in the order
    // they are applied; the text of one; its statements.
    static QStringList GuionesEsquema();
    static QString LeerGuion(const QString& nombre);
    static QStringList SentenciasGuion(const QString& guion);
    // The fingerprint of the shipped scripts, names and texts: a database
    // made or brought up to date from them keeps it in FUVERSIONBD.
    static QString HuellaGuiones();

    // Transactions nest: the outer level takes the write lock at once (so a
    // save never meets a lock half-way), inner levels are savepoints that
    // commit into, or roll back to, the level around them.
    //
    // A full disk or a failing one can make the engine end the whole
    // transaction by itself. Every statement is then refused with the error
    // that ended it, so that nothing is written outside the transaction,
    // until each open level has been rolled back (or its commit has failed).
    void BeginTrans();
    // A commit that fails ends its level all the same: the level is rolled
    // back, and the error thrown.
    void CommitTrans();
    // Always reaches the engine, whatever became of the file or the
    // transaction: a transaction left open in the engine would keep the write
    // lock and take in every later write. A level that cannot be undone on
    // its own undoes the whole transaction, which the levels around it then
    // find lost. Throws only when the engine keeps its transaction open.
    void Rollback();
    // The levels begun and not yet ended.
    int GetNivelTransaccion() const { return m_nNivel; }
    // Whether the engine has ended the open transaction by itself.
    bool TransaccionPerdida() const { return m_transaccionPerdida.has_value(); }
    // Whether the engine holds a transaction open on this connection: its
    // own state, which the levels counted follow.
    bool EnTransaccionDelMotor() const;

    // Starts a transaction level without waiting for a lock held by another
    // connection; throws 3262 when the database is locked.
    void BeginTransSinEspera();

    // Starts a level for reading: at the outer level a deferred transaction,
    // which takes the file's shared lock at its first read and holds it to
    // the end, so that the reads of one operation see one state of the file
    // and lock it once. CommitTrans ends it; the levels begun inside it are
    // savepoints, as in any other.
    void BeginLectura();

    // How long a statement waits for another connection's lock before
    // failing with 3260, in milliseconds.
    void SetEsperaBloqueo(int milisegundos);

    // Runs one statement with its bound values; returns the rows affected.
    int Execute(const QString& sql, const QVariantList& parametros = QVariantList());

    // A statement this connection keeps prepared (CDaoSentencia); throws
    // 3043 unless the connection is open, or the engine's error when the
    // text does not prepare.
    CDaoSentencia Preparada(const QString& sql);

    // Prepares and runs a query with its bound values, forward only.
    QSqlQuery Consultar(const QString& sql, const QVariantList& parametros);
    // Moves a query of this database to its next row: false after the last
    // one. A row the engine cannot read throws its error, so that a damaged
    // file never reads as fewer rows.
    bool Siguiente(QSqlQuery& q);

    // The exception for an engine error met on this database: as
    // CDaoException::DesdeMotor, with the file named in the errors of the
    // file itself (damaged, full disk, read-only, failing disk, moved or
    // replaced). A file the engine cannot create beside the open one is its
    // journal: the folder refuses writing, which is read-only too.
    CDaoException ErrorMotor(const QSqlError& error);

    // Throws 3027 when the file refuses every write: a read-only file, or a
    // folder where the engine cannot write beside it. Writes nothing; a busy,
    // full or failing disk passes, as it may be over by the next save. Once
    // the write went through, the connection is not tried again until it is
    // opened anew: a file turned read-only since is told by the save.
    void ComprobarEscritura();

    // Gives back the memory the engine keeps of the file's pages, which it
    // reads from the file again as it needs them. Nothing on a connection
    // not open.
    void LiberarMemoria();

    // Rows inserted, changed or deleted through this connection since it
    // opened.
    qint64 GetFilasEscritas();

    // A number that moves whenever the rows of `tabla` may have changed
    // since it was last given: a row of it written through this connection,
    // a rollback here, a change of the schema, or a commit of another
    // connection to the file. The same number twice means the table reads as
    // it did, so that what was read of it then still holds. Throws 3043
    // unless the connection is open.
    quint64 VersionTabla(const QString& tabla);

    // The table or view as the database names it, whatever the case asked;
    // empty when it has none. A failed read of the schema throws its error,
    // so that it never reads as a table missing.
    QString NombreTabla(const QString& tabla);
    // A table's columns in their order, as the database names them; empty
    // when it has no such table. Throws as NombreTabla.
    QStringList ColumnasTabla(const QString& tabla);
    // Where `columna` stands among `columnas`, whatever its case; -1 when
    // it is not there.
    static int IndiceColumna(const QStringList& columnas, const QString& columna);
    // Declared Jet type of a table's column, dbText when unknown.
    short TipoColumna(const QString& tabla, const QString& columna);
    // The columns that tell a table's rows apart, upper-cased: its primary
    // key, else its first unique index; empty when it has neither.
    QStringList ColumnasClave(const QString& tabla);

    // Engine-side form of a value (dates as text, booleans as -1 / 0) and back.
    static QVariant ValorMotor(const QVariant& valor);
    static QVariant ValorDesdeMotor(const QVariant& valor, short tipo);

    // Throws 3043 unless the connection is open, and the error that ended
    // the transaction while the engine's own end of it stands.
    void ComprobarConexion() const;

    // For tests only: a function that every step of every statement of every
    // connection passes through (BEGIN, COMMIT and ROLLBACK among them, a
    // creation's and a version upgrade's), just before the engine takes it:
    // the statement's preparation, its run, and its move to a row after the
    // first. An error it returns is the step's, as though the engine had
    // reported it, and the step is not taken. Empty by default.
    enum class EPasoPrueba { Preparar, Ejecutar, FilaSiguiente };
    struct stPasoPrueba
    {
        QSqlDatabase& conexion;
        // The database the statement runs on; null on the connection of a
        // creation or of a version upgrade.
        const CDaoDatabase* pBase;
        const QString& sql;
        EPasoPrueba paso;
    };
    using FalloPrueba = std::function<std::optional<QSqlError>(const stPasoPrueba& paso)>;
    static void SetFalloPrueba(FalloPrueba fallo);
    // What that function gives a step of a statement that a connection of the
    // program's own runs outside this class; none when there is none.
    static std::optional<QSqlError> FalloDePrueba(QSqlDatabase& conexion, const QString& sql, EPasoPrueba paso);

private:
    friend class CDaoSentencia;

    void Sentencia(const QString& sql);
    // A new forward-only statement of the text; throws the engine's error
    // when it does not prepare.
    QSqlQuery Preparar(const QString& sql);
    // Binds `parametros` in order, in the engine's form, and runs `q`;
    // throws the engine's error.
    void Ejecutar(QSqlQuery& q, const QVariantList& parametros);
    void ComprobarEsquema();
    // Throws what became of the open file when it is no longer at its path.
    void ComprobarFichero() const;
    // The same before a statement run outside a transaction; inside one,
    // its BEGIN and its COMMIT look.
    void ComprobarFicheroFueraDeTransaccion() const;
    std::optional<CDaoException> FicheroCambiado() const;
    void FijarEspera(int milisegundos);
    // Runs a statement that undoes, past every check: its error, if any.
    std::optional<CDaoException> Deshacer(const QString& sql);
    // The error the function for tests gives a step of this connection's.
    std::optional<QSqlError> FalloDePrueba(const QString& sql, EPasoPrueba paso);
    // The engine tells this connection's row writes, which VersionTabla
    // follows.
    void SeguirEscrituras();
    static void AnotarEscritura(void* pBase, int nOperacion, const char* szBase, const char* szTabla,
                                long long nFila);
    // Every table may have changed.
    void Invalidar();

    QSqlDatabase m_db;
    QString m_strConexion;
    // The device and inode of the file opened.
    std::optional<std::pair<quint64, quint64>> m_fichero;
    // Counts the openings of the connection: a statement taken before the
    // last one is not given back.
    quint64 m_nApertura = 0;
    QHash<QString, QSqlQuery> m_sentencias;
    int m_nNivel = 0;
    int m_nEspera = 2000;
    bool m_bEscrituraComprobada = false;
    std::optional<CDaoException> m_transaccionPerdida;
    // Each table's columns, in order, with their types; by its name
    // upper-cased.
    struct stColumnas
    {
        QStringList aNombres;
        QHash<QString, short> tipos;
    };
    QHash<QString, stColumnas> m_columnas;
    QHash<QString, QStringList> m_claves;

    // What VersionTabla answers from: the engine's handle while it tells
    // the writes (null otherwise), the last write of each table (its name
    // upper-cased) and of every table at once, numbered in one sequence of
    // the whole program so that no two connections give the same number.
    sqlite3* m_pMotor = nullptr;
    std::unordered_map<std::string, quint64> m_versiones;
    std::string m_sUltimaTabla;
    quint64* m_pVersionUltima = nullptr;
    quint64 m_nInvalidacion = 0;
    // The rows the engine told of against its own count since then, and
    // its file and schema versions: any change that the engine counts but
    // did not tell (a table emptied at once), or made by another connection,
    // changes every table.
    qint64 m_nFilasBase = 0;
    qint64 m_nFilasAnotadas = 0;
    QVariantList m_versionFichero;
    // The transactions begun at the outer level, numbered, and the one in
    // which the file's versions were last read (0: none).
    quint64 m_nTransaccion = 0;
    quint64 m_nFicheroVistoEn = 0;
};

// A statement that the connection keeps prepared from one use to the next,
// so that a statement run again and again (a save's, a load's) is parsed by
// the engine once. The handle holds it alone until it goes, when the
// statement goes back to its connection reset, holding no lock; a text whose
// statement is out already (a nested use) gets one of its own, and a
// statement that met an error is not kept.
class CDaoSentencia
{
public:
    CDaoSentencia(CDaoSentencia&& otra) noexcept;
    CDaoSentencia& operator=(CDaoSentencia&&) = delete;
    ~CDaoSentencia();

    // Binds `parametros` in order, in the engine's form, and runs it with
    // them, or with the values bound through the query when none are given;
    // throws the engine's error.
    CDaoSentencia& Ejecutar(const QVariantList& parametros = {});
    QSqlQuery& operator*() { return m_q; }
    QSqlQuery* operator->() { return &m_q; }

private:
    friend class CDaoDatabase;
    CDaoSentencia(CDaoDatabase& db, const QString& sql, QSqlQuery q);

    CDaoDatabase* m_pDB;
    quint64 m_nApertura;
    QString m_sql;
    QSqlQuery m_q;
    bool m_bFallida = false;
};

// Scope guard of a read of several statements (BeginLectura): begun on
// construction, ended on destruction or by Terminar, never throwing. While
// it lasts no other user's save can complete, so its owner ends it before
// anything it has to tell the user.
class CDaoLectura
{
public:
    explicit CDaoLectura(CDaoDatabase& db);
    ~CDaoLectura() { Terminar(); }
    CDaoLectura(const CDaoLectura&) = delete;
    CDaoLectura& operator=(const CDaoLectura&) = delete;

    void Terminar();

private:
    CDaoDatabase& m_db;
    bool m_bAbierta = false;
};

// Scope guard of one transaction level: begun on construction, rolled back
// on destruction unless Confirmar committed it. Nested guards are savepoints,
// which is what a record collection uses to make one operation all or nothing.
class CDaoTransaccion
{
public:
    explicit CDaoTransaccion(CDaoDatabase& db);
    ~CDaoTransaccion();
    CDaoTransaccion(const CDaoTransaccion&) = delete;
    CDaoTransaccion& operator=(const CDaoTransaccion&) = delete;

    void Confirmar();

private:
    CDaoDatabase& m_db;
    bool m_bAbierta = true;
};
