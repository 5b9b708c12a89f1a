#include "basedatosprueba.h"
#include "fallosconexion.h"
#include "database/dao/daoexception.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {
long codigoAlAbrir(const QString& ruta)
{
    CDaoDatabase db;
    try {
        db.Open(ruta);
    } catch (const CDaoException& e) {
        return e.m_ErrorInfo.m_lErrorCode;
    }
    return 0;
}

int filas(CDaoDatabase& db, const QString& tabla)
{
    QSqlQuery q(db.Conexion());
    q.exec(QStringLiteral("SELECT count(*) FROM ") + tabla);
    q.next();
    return q.value(0).toInt();
}
} // namespace

TEST(CDaoDatabase, CreadaDesdeElEsquemaConSusFilas)
{
    CBaseDatosPrueba bd;
    ASSERT_TRUE(bd.db().IsOpen());
    EXPECT_GT(filas(bd.db(), QStringLiteral("PAPARSIS")), 0);
    EXPECT_EQ(filas(bd.db(), QStringLiteral("PACONTADOR")), 1);
    EXPECT_GT(filas(bd.db(), QStringLiteral("PAERRSIS")), 0);
    EXPECT_GT(filas(bd.db(), QStringLiteral("PACONCOD")), 0);
    EXPECT_GT(filas(bd.db(), QStringLiteral("PADEMOTIPA")), 0);
    // The one batch-layout row shipped is form 601's bonus code, which its
    // page payload translates.
    EXPECT_EQ(filas(bd.db(), QStringLiteral("PATIPINFCAS WHERE CDMODELO <> '601A1' OR CDCASILLA <> '996'")), 0);
    for (const char* tabla : {"FUDECLAR", "FUESTRUDE", "FUDETADE", "PATIPINFMOD",
                              "PAMODELO", "PADETAMO", "PATECAUT", "PATECEMB", "FUREMESA", "FUDECREM",
                              "FUCOPIASEG", "FUPARAMETROS"})
        EXPECT_EQ(filas(bd.db(), QString::fromLatin1(tabla)), 0) << tabla;
}

TEST(CDaoDatabase, ErroresAlAbrir)
{
    QTemporaryDir dir;
    EXPECT_EQ(codigoAlAbrir(dir.filePath(QStringLiteral("no-existe.db"))), 3024);

    const QString basura = dir.filePath(QStringLiteral("basura.db"));
    QFile f(basura);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(codigoAlAbrir(basura), 3343);

    // A folder exists but cannot be opened as a database.
    const QString carpeta = dir.filePath(QStringLiteral("carpeta.db"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    EXPECT_EQ(codigoAlAbrir(carpeta), 3051);
}

TEST(CDaoDatabase, SoloAbreUnaBaseConTodasLasTablasDelEsquema)
{
    QTemporaryDir dir;
    const auto sqlite = [&dir](const QString& nombre, const QStringList& sentencias) {
        const QString ruta = dir.filePath(nombre);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
            db.setDatabaseName(ruta);
            EXPECT_TRUE(db.open());
            for (const QString& sql : sentencias)
                EXPECT_TRUE(QSqlQuery(db).exec(sql)) << sql.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(nombre);
        return ruta;
    };
    // Empty (as a creation cut short left it), or another program's.
    EXPECT_EQ(codigoAlAbrir(sqlite(QStringLiteral("vacia.db"), {})), 3343);
    EXPECT_EQ(codigoAlAbrir(sqlite(QStringLiteral("ajena.db"), {QStringLiteral("CREATE TABLE fotos (id INTEGER)")})),
              3343);
    QFile cero(dir.filePath(QStringLiteral("cero.db")));
    ASSERT_TRUE(cero.open(QIODevice::WriteOnly));
    cero.close();
    EXPECT_EQ(codigoAlAbrir(cero.fileName()), 3343);

    // An older build's: some tables missing, all of them named.
    CBaseDatosPrueba bd;
    bd.db().Execute(QStringLiteral("DROP TABLE FUDECLAR"));
    bd.db().Execute(QStringLiteral("DROP TABLE paverxsd"));
    bd.db().Close();
    try {
        CDaoDatabase().Open(bd.ruta());
        ADD_FAILURE() << "opened";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_ErrorInfo.m_lErrorCode, 3265);
        EXPECT_EQ(e.m_ErrorInfo.m_strDescription,
                  QStringLiteral("La base de datos de usuario es de una versión anterior al programa. Por favor, "
                                 "revise la instalación. Faltan las tablas: FUDECLAR, paverxsd."));
    }
    EXPECT_TRUE(CDaoDatabase::TablasEsquema().contains(QStringLiteral("PACONTADOR")));
}

TEST(CDaoDatabase, UnaCreacionInterrumpidaNoDejaFicheroANombreDeLaBase)
{
    // The creation in a program of its own, killed at moments spread over
    // the time a whole creation takes.
    const QString crear = QCoreApplication::applicationDirPath() + QStringLiteral("/crear_base_datos");
    QTemporaryDir dir;
    QElapsedTimer reloj;
    reloj.start();
    {
        QProcess entera;
        entera.start(crear, {dir.filePath(QStringLiteral("entera.db"))});
        ASSERT_TRUE(entera.waitForFinished(60000));
        ASSERT_EQ(entera.exitCode(), 0) << entera.readAllStandardError().toStdString();
    }
    const qint64 duracion = reloj.elapsed();
    constexpr int kIntentos = 24;
    for (int i = 0; i < kIntentos; ++i) {
        const QString ruta = dir.filePath(QStringLiteral("intento%1.db").arg(i));
        QProcess proceso;
        proceso.start(crear, {ruta});
        ASSERT_TRUE(proceso.waitForStarted());
        QThread::msleep(quint64(duracion * i / kIntentos));
        proceso.kill();
        proceso.waitForFinished();
        // Either no database at all, or a whole one.
        if (QFile::exists(ruta)) {
            CDaoDatabase db;
            EXPECT_NO_THROW(db.Open(ruta)) << i;
            EXPECT_GT(filas(db, QStringLiteral("PAPARSIS")), 0) << i;
        }
    }
}

namespace {

// The files a creation of `ruta` keeps beside it while it runs.
QStringList ficherosDeCreacion(const QString& ruta)
{
    const QFileInfo destino(ruta);
    return destino.absoluteDir().entryList({destino.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

// The creation of `ruta` in a program of its own, caught while it builds
// its temporary file; false when it ended before.
bool empezarCreacion(QProcess& proceso, const QString& ruta)
{
    proceso.start(QCoreApplication::applicationDirPath() + QStringLiteral("/crear_base_datos"), {ruta});
    if (!proceso.waitForStarted())
        return false;
    const QRegularExpression temporal(QStringLiteral(R"(\.db\.[A-Za-z0-9]{6}$)"));
    while (proceso.state() == QProcess::Running) {
        if (!ficherosDeCreacion(ruta).filter(temporal).isEmpty())
            return true;
        QThread::msleep(1);
    }
    return false;
}

} // namespace

// A creation killed part-way leaves its files beside the database; they are
// removed at the next start, but those of a creation another instance is
// still running are not, and that creation ends whole.
TEST(CDaoDatabase, LosRestosDeUnaCreacionCortadaSeBorranSalvoLosDeUnaEnCurso)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BDUsuario.db"));
    {
        QProcess cortada;
        ASSERT_TRUE(empezarCreacion(cortada, ruta));
        cortada.kill();
        cortada.waitForFinished();
    }
    ASSERT_FALSE(ficherosDeCreacion(ruta).isEmpty());
    ASSERT_FALSE(QFile::exists(ruta));
    CDaoDatabase::BorrarRestosDeCreacion(ruta);
    EXPECT_EQ(ficherosDeCreacion(ruta), QStringList());

    QProcess enCurso;
    ASSERT_TRUE(empezarCreacion(enCurso, ruta));
    ASSERT_EQ(::kill(pid_t(enCurso.processId()), SIGSTOP), 0);
    const QStringList suyos = ficherosDeCreacion(ruta);
    CDaoDatabase::BorrarRestosDeCreacion(ruta);
    EXPECT_EQ(ficherosDeCreacion(ruta), suyos);
    ASSERT_EQ(::kill(pid_t(enCurso.processId()), SIGCONT), 0);
    ASSERT_TRUE(enCurso.waitForFinished(60000));
    EXPECT_EQ(enCurso.exitCode(), 0) << enCurso.readAllStandardError().toStdString();
    EXPECT_EQ(ficherosDeCreacion(ruta), QStringList());
    CDaoDatabase db;
    EXPECT_NO_THROW(db.Open(ruta));
    EXPECT_GT(filas(db, QStringLiteral("PAPARSIS")), 0);
}

TEST(CDaoDatabase, CrearNoPisaUnFicheroExistente)
{
    CBaseDatosPrueba bd;
    bd.db().Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO) VALUES ('X', '650A1', '0')"));
    EXPECT_FALSE(CDaoDatabase::Crear(bd.ruta()));
    CDaoDatabase otra;
    EXPECT_NO_THROW(otra.Open(bd.ruta()));
    EXPECT_EQ(filas(otra, QStringLiteral("FUDECLAR")), 1);
}

TEST(CDaoDatabase, TransaccionesAnidadasSonPuntosDeGuardado)
{
    CBaseDatosPrueba bd;
    CDaoDatabase& db = bd.db();
    const auto alta = [&db](int n) {
        db.Execute(QStringLiteral("INSERT INTO PACONTADOR (CDCONT, DEVALOR) VALUES (?, 0)"), {n});
    };

    db.BeginTrans();
    alta(10);
    {
        CDaoTransaccion interior(db);
        alta(11);
        EXPECT_EQ(db.GetNivelTransaccion(), 2);
        // Not confirmed: back to the outer level.
    }
    {
        CDaoTransaccion interior(db);
        alta(12);
        interior.Confirmar();
    }
    db.CommitTrans();
    EXPECT_EQ(db.GetNivelTransaccion(), 0);
    EXPECT_EQ(filas(db, QStringLiteral("PACONTADOR WHERE CDCONT IN (10, 11, 12)")), 2);

    db.BeginTrans();
    alta(13);
    db.Rollback();
    EXPECT_EQ(filas(db, QStringLiteral("PACONTADOR WHERE CDCONT = 13")), 0);
    EXPECT_THROW(db.CommitTrans(), CDaoException);
}

namespace {

// Whether a connection of its own takes the write lock on the file at once.
bool otraTomaElBloqueo(const QString& ruta)
{
    const QString sNombre = QStringLiteral("otra-") + ruta;
    bool bTomado = false;
    {
        QSqlDatabase otra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sNombre);
        otra.setDatabaseName(ruta);
        otra.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (otra.open()) {
            QSqlQuery q(otra);
            bTomado = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            q.exec(QStringLiteral("ROLLBACK"));
        }
        otra.close();
    }
    QSqlDatabase::removeDatabase(sNombre);
    return bTomado;
}

} // namespace

// The file renamed away, or another file renamed over it, while a
// transaction writes: its commit is refused with what became of the file,
// and the engine's transaction ends with it, so that no lock is kept and
// nothing written later joins it. Put back, the file takes the next save,
// which stays once the connection closes.
TEST(CDaoDatabase, UnFicheroMovidoAntesDelCommitNoDejaLaTransaccionAbierta)
{
    for (const bool bSustituido : {false, true}) {
        SCOPED_TRACE(bSustituido ? "replaced" : "moved");
        CBaseDatosPrueba bd;
        CDaoDatabase& db = bd.db();
        const QString sAparte = bd.ruta() + QStringLiteral(".aparte");
        const auto alta = [&db](int n) {
            db.Execute(QStringLiteral("INSERT INTO PACONTADOR (CDCONT, DEVALOR) VALUES (?, 0)"), {n});
        };
        long nCodigo = 0;
        try {
            CDaoTransaccion transaccion(db);
            alta(30);
            {
                CDaoTransaccion interior(db);
                alta(31);
                interior.Confirmar();
            }
            ASSERT_TRUE(QFile::rename(bd.ruta(), sAparte));
            if (bSustituido) {
                ASSERT_TRUE(QFile::copy(sAparte, bd.ruta()));
            }
            transaccion.Confirmar();
        } catch (const CDaoException& e) {
            nCodigo = e.m_ErrorInfo.m_lErrorCode;
        }
        EXPECT_EQ(nCodigo, bSustituido ? DAO_FICHERO_SUSTITUIDO : DAO_FICHERO_MOVIDO);
        EXPECT_FALSE(db.EnTransaccionDelMotor());
        EXPECT_EQ(db.GetNivelTransaccion(), 0);
        EXPECT_TRUE(otraTomaElBloqueo(sAparte));

        if (bSustituido) {
            ASSERT_TRUE(QFile::remove(bd.ruta()));
        }
        ASSERT_TRUE(QFile::rename(sAparte, bd.ruta()));
        {
            CDaoTransaccion transaccion(db);
            alta(32);
            transaccion.Confirmar();
        }
        db.Close();
        db.Open(bd.ruta());
        EXPECT_EQ(filas(db, QStringLiteral("PACONTADOR WHERE CDCONT IN (30, 31)")), 0);
        EXPECT_EQ(filas(db, QStringLiteral("PACONTADOR WHERE CDCONT = 32")), 1);
    }
}

// A level that the engine will not roll back on its own would leave what it
// wrote for the commit around it to store: the whole transaction goes, the
// levels around it find it lost, and the next transaction stores its rows.
TEST(CDaoDatabase, UnNivelQueNoSeDeshaceDeshaceLaTransaccionEntera)
{
    CBaseDatosPrueba bd;
    CDaoDatabase& db = bd.db();
    const auto alta = [&db](int n) {
        db.Execute(QStringLiteral("INSERT INTO PACONTADOR (CDCONT, DEVALOR) VALUES (?, 0)"), {n});
    };
    const auto escribir = [&] {
        CDaoTransaccion transaccion(db);
        alta(40);
        {
            CDaoTransaccion interior(db);
            alta(41);
        }
        alta(42);
        transaccion.Confirmar();
    };
    // Where the inner level's rollback runs.
    int nDeshacer = 0;
    {
        CFalloProgramado ninguno(kTiposFallo[0], 0);
        escribir();
        nDeshacer = int(ninguno.Corridas().indexOf(QStringLiteral("ROLLBACK TO nivel1"))) + 1;
        db.Execute(QStringLiteral("DELETE FROM PACONTADOR WHERE CDCONT >= 40"));
    }
    ASSERT_GT(nDeshacer, 0);
    for (const stTipoFallo& tipo : kTiposFallo) {
        SCOPED_TRACE(tipo.szNombre);
        EXPECT_THROW(
            {
                CFalloProgramado fallo(tipo, nDeshacer);
                escribir();
            },
            CDaoException);
        EXPECT_FALSE(db.EnTransaccionDelMotor());
        EXPECT_EQ(db.GetNivelTransaccion(), 0);
        EXPECT_FALSE(db.TransaccionPerdida());
        EXPECT_EQ(filas(db, QStringLiteral("PACONTADOR WHERE CDCONT >= 40")), 0);
    }
    escribir();
    EXPECT_EQ(filas(db, QStringLiteral("PACONTADOR WHERE CDCONT >= 40")), 2);
}

// A read of several statements holds the file's shared lock from its first
// read to its end: another user's write cannot land in between, and goes in
// once the read is over. A level begun inside it is a savepoint.
TEST(CDaoDatabase, UnaLecturaVeUnSoloEstadoDelFichero)
{
    CBaseDatosPrueba bd;
    CDaoDatabase& db = bd.db();
    CDaoDatabase otra;
    otra.Open(bd.ruta());
    otra.SetEsperaBloqueo(0);
    const auto escribirOtra = [&otra] {
        try {
            otra.Execute(QStringLiteral("INSERT INTO PACONTADOR (CDCONT, DEVALOR) VALUES (20, 0)"));
            return true;
        } catch (const CDaoException&) {
            return false;
        }
    };
    {
        CDaoLectura lectura(db);
        EXPECT_EQ(db.GetNivelTransaccion(), 1);
        EXPECT_EQ(filas(db, QStringLiteral("PACONTADOR WHERE CDCONT = 20")), 0);
        EXPECT_FALSE(escribirOtra());
        {
            CDaoTransaccion interior(db);
            EXPECT_EQ(db.GetNivelTransaccion(), 2);
            interior.Confirmar();
        }
        lectura.Terminar();
        EXPECT_EQ(db.GetNivelTransaccion(), 0);
        EXPECT_TRUE(escribirOtra());
    }
    EXPECT_EQ(db.GetNivelTransaccion(), 0);
    EXPECT_EQ(filas(db, QStringLiteral("PACONTADOR WHERE CDCONT = 20")), 1);

    // On a closed connection it reads nothing and ends nothing.
    CDaoDatabase cerrada;
    CDaoLectura sinConexion(cerrada);
    EXPECT_EQ(cerrada.GetNivelTransaccion(), 0);
}

TEST(CDaoDatabase, UnaSentenciaGuardadaSeReutilizaSinRetenerElFichero)
{
    CBaseDatosPrueba bd;
    CDaoDatabase& db = bd.db();
    for (int n = 1; n <= 3; ++n)
        db.Execute(QStringLiteral("INSERT INTO PACONTADOR (CDCONT, DEVALOR) VALUES (?, ?)"), {20 + n, n});
    CDaoDatabase otra;
    otra.Open(bd.ruta());
    otra.SetEsperaBloqueo(0);
    const auto escribirOtra = [&otra](int nValor) {
        try {
            otra.Execute(QStringLiteral("UPDATE PACONTADOR SET DEVALOR = ? WHERE CDCONT = 21"), {nValor});
            return true;
        } catch (const CDaoException&) {
            return false;
        }
    };
    const QString sql = QStringLiteral("SELECT DEVALOR FROM PACONTADOR WHERE CDCONT > ? ORDER BY CDCONT");
    const auto valores = [&db](CDaoSentencia& sentencia) {
        QStringList leidos;
        while (db.Siguiente(*sentencia))
            leidos << sentencia->value(0).toString();
        return leidos;
    };
    {
        // Read half-way, the statement keeps the file from the other
        // connection's writes; given back so, it keeps it no more.
        CDaoSentencia sentencia = db.Preparada(sql);
        sentencia.Ejecutar({20});
        ASSERT_TRUE(db.Siguiente(*sentencia));
        EXPECT_EQ(sentencia->value(0).toString(), QStringLiteral("1"));
        EXPECT_FALSE(escribirOtra(10));
    }
    EXPECT_TRUE(escribirOtra(10));
    {
        // The same text at once: one of its own, read from its start.
        CDaoSentencia sentencia = db.Preparada(sql);
        sentencia.Ejecutar({20});
        ASSERT_TRUE(db.Siguiente(*sentencia));
        CDaoSentencia anidada = db.Preparada(sql);
        anidada.Ejecutar({21});
        EXPECT_EQ(valores(anidada), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
        EXPECT_EQ(valores(sentencia), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    }

    // Taken again it runs with its new values, after a reopening too.
    CDaoSentencia otraVez = db.Preparada(sql);
    otraVez.Ejecutar({22});
    EXPECT_EQ(valores(otraVez), QStringList{QStringLiteral("3")});
    db.Close();
    db.Open(bd.ruta());
    CDaoSentencia reabierta = db.Preparada(sql);
    reabierta.Ejecutar({20});
    EXPECT_EQ(valores(reabierta), (QStringList{QStringLiteral("10"), QStringLiteral("2"), QStringLiteral("3")}));

    // After a refused row the same text stores the next one.
    const QString alta = QStringLiteral("INSERT INTO PACONTADOR (CDCONT, DEVALOR) VALUES (?, ?)");
    EXPECT_THROW(db.Execute(alta, {21, 0}), CDaoException);
    EXPECT_EQ(db.Execute(alta, {30, 0}), 1);
}

// A table's version moves with every change that may alter what a read of
// it gives, and only then: a row written here (or undone), a table emptied
// at once, a write made inside a trigger, another connection's commit.
TEST(CDaoDatabase, LaVersionDeUnaTablaSigueLoQueCambiaSusFilas)
{
    CBaseDatosPrueba bd;
    CDaoDatabase& db = bd.db();
    CDaoDatabase otra;
    otra.Open(bd.ruta());
    const auto alta = [](CDaoDatabase& conexion, int n) {
        conexion.Execute(QStringLiteral("INSERT INTO PACONTADOR (CDCONT, DEVALOR) VALUES (?, 0)"), {n});
    };
    const auto seMueve = [&db](const std::function<void()>& cambio) {
        const quint64 contador = db.VersionTabla(QStringLiteral("PACONTADOR"));
        const quint64 declaraciones = db.VersionTabla(QStringLiteral("FUDECLAR"));
        cambio();
        return std::pair{db.VersionTabla(QStringLiteral("pacontador")) != contador,
                         db.VersionTabla(QStringLiteral("FUDECLAR")) != declaraciones};
    };
    using Movidas = std::pair<bool, bool>;

    EXPECT_EQ(seMueve([] {}), Movidas(false, false));
    // Read only, inside a read or not.
    EXPECT_EQ(seMueve([&] {
                  CDaoLectura lectura(db);
                  filas(db, QStringLiteral("PACONTADOR"));
              }),
              Movidas(false, false));
    EXPECT_EQ(seMueve([&] { alta(db, 30); }), Movidas(true, false));
    EXPECT_EQ(seMueve([&] {
                  CDaoTransaccion transaccion(db);
                  alta(db, 31);
                  transaccion.Confirmar();
              }),
              Movidas(true, false));
    // Undone, what was read inside the level no longer holds: every table.
    EXPECT_EQ(seMueve([&] {
                  db.BeginTrans();
                  db.VersionTabla(QStringLiteral("PACONTADOR"));
                  db.Rollback();
              }),
              Movidas(true, true));
    EXPECT_EQ(seMueve([&] { alta(otra, 32); }), Movidas(true, true));
    bd.Sql(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO) VALUES ('D1', '651A2')"));
    EXPECT_EQ(seMueve([&] { db.Execute(QStringLiteral("DELETE FROM FUDECLAR")); }), Movidas(true, true));
    bd.Sql(QStringLiteral("CREATE TABLE ESPEJO (CDCONT INTEGER)"));
    bd.Sql(QStringLiteral("CREATE TRIGGER ESPEJO_ALTA AFTER INSERT ON ESPEJO "
                          "BEGIN INSERT INTO PACONTADOR (CDCONT, DEVALOR) VALUES (NEW.CDCONT, 0); END"));
    EXPECT_EQ(seMueve([&] { bd.Sql(QStringLiteral("INSERT INTO ESPEJO VALUES (33)")); }), Movidas(true, false));
    EXPECT_EQ(seMueve([] {}), Movidas(false, false));
    {
        // Inside a transaction, where the file is looked at once.
        CDaoTransaccion transaccion(db);
        const quint64 version = db.VersionTabla(QStringLiteral("PACONTADOR"));
        EXPECT_EQ(db.VersionTabla(QStringLiteral("PACONTADOR")), version);
        alta(db, 34);
        EXPECT_NE(db.VersionTabla(QStringLiteral("PACONTADOR")), version);
        transaccion.Confirmar();
    }

    // Open again, nothing read before holds.
    const quint64 antes = db.VersionTabla(QStringLiteral("FUDECLAR"));
    db.Close();
    db.Open(bd.ruta());
    EXPECT_NE(db.VersionTabla(QStringLiteral("FUDECLAR")), antes);
    db.Close();
    EXPECT_THROW(db.VersionTabla(QStringLiteral("FUDECLAR")), CDaoException);
}
