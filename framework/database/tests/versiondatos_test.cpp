// A user database brought up to the program's data version: what the
// program owns in it takes the shipped rows and schema, in one transaction;
// what the user, the administration's tables or an earlier version put
// there besides stays.
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "fallosconexion.h"
#include "database/dao/daoexception.h"
#include "database/excepciondao.h"
#include "database/versiondatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

struct VersionDatos : ::testing::Test
{
    // The database as an earlier version, the user and the administration
    // left it: `sql` run on it, and its version set to `nVersion`.
    void Dejar(const QStringList& aSql, int nVersion = 1)
    {
        bd.Sql(QStringLiteral("UPDATE FUVERSIONBD SET NUMVERSION = ?"), {nVersion});
        for (const QString& sql : aSql)
            bd.Sql(sql);
        bd.db().Close();
    }
    // The first column of the first row, read anew, whatever the version.
    QString Valor(const QString& sql)
    {
        QString sValor;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lectura"));
            db.setDatabaseName(bd.ruta());
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << qPrintable(sql);
            sValor = q.next() ? q.value(0).toString() : QStringLiteral("<ninguna>");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("lectura"));
        return sValor;
    }

    CBaseDatosPrueba bd;
};

} // namespace

// A new database records the scripts it was made from, so that its first
// start finds it up to date and leaves it as it is.
TEST_F(VersionDatos, UnaBaseNuevaNaceAlDia)
{
    EXPECT_EQ(bd.Valor(QStringLiteral("SELECT NUMVERSION || '/' || DEHUELLA || '/' || quote(FEACTUALIZA) FROM FUVERSIONBD")),
              QStringLiteral("%1/%2/NULL").arg(CVersionDatos::Programa()).arg(CVersionDatos::Huella()));
    bd.db().Close();
    EXPECT_EQ(CVersionDatos::Actualizar(bd.ruta()), CVersionDatos::EActualizacion::SinCambios);
    EXPECT_EQ(Valor(QStringLiteral("SELECT NUMVERSION || '/' || DEHUELLA || '/' || count(*) FROM FUVERSIONBD")),
              QStringLiteral("%1/%2/1").arg(CVersionDatos::Programa()).arg(CVersionDatos::Huella()));
    EXPECT_GE(CVersionDatos::Programa(), 2);
}

// Each change an earlier version, the user or the administration's tables
// left, and what the update makes of it.
TEST_F(VersionDatos, LoDelProgramaSePoneAlDiaYLoDemasSeQueda)
{
    const QString sTexto078 = bd.Valor(QStringLiteral("SELECT DEERRSIS FROM PAERRSIS WHERE CDERRSIS = '601A100078'"));
    const QString sTexto031 = bd.Valor(QStringLiteral("SELECT DEERRSIS FROM PAERRSIS WHERE CDERRSIS = '601A100031'"));
    const QString sVias = bd.Valor(QStringLiteral("SELECT count(*) FROM PACONCOD WHERE CDCONCEP = 'SGL'"));
    const struct
    {
        const char* szCaso;
        const char* szAntes;
        const char* szConsulta;
        QString sDespues;
    } casos[] = {
        {"a finding the earlier version lacked", "DELETE FROM PAERRSIS WHERE CDERRSIS = '601A100078'",
         "SELECT DEERRSIS || '/' || CDTIPERR FROM PAERRSIS WHERE CDERRSIS = '601A100078'", sTexto078 + QStringLiteral("/1")},
        {"a finding's earlier text", "UPDATE PAERRSIS SET DEERRSIS = 'antes', CDTIPERR = '0' WHERE CDERRSIS = '601A100031'",
         "SELECT DEERRSIS || '/' || CDTIPERR FROM PAERRSIS WHERE CDERRSIS = '601A100031'", sTexto031 + QStringLiteral("/1")},
        {"a finding of the administration's own",
         "INSERT INTO PAERRSIS (CDERRSIS, DEERRSIS, CDTIPERR) VALUES ('ADM0000001', 'propio', '0')",
         "SELECT DEERRSIS FROM PAERRSIS WHERE CDERRSIS = 'ADM0000001'", u"propio"_qs},
        {"a box's page type missing", "DELETE FROM PADEMOTIPA WHERE CDMODELO = '650A1' AND CDCASILLA = '000'",
         "SELECT group_concat(DETIPOPAG) FROM PADEMOTIPA WHERE CDMODELO = '650A1' AND CDCASILLA = '000'", u"1"_qs},
        {"a box the model no longer places",
         "INSERT INTO PADEMOTIPA (CDMODELO, CDCASILLA, DETIPOPAG) VALUES ('650A1', '9999', '1')",
         "SELECT count(*) FROM PADEMOTIPA WHERE CDMODELO = '650A1' AND CDCASILLA = '9999'", u"0"_qs},
        {"the boxes of a model the program does not ship",
         "INSERT INTO PADEMOTIPA (CDMODELO, CDCASILLA, DETIPOPAG) VALUES ('999A1', '001', '1')",
         "SELECT count(*) FROM PADEMOTIPA WHERE CDMODELO = '999A1'", u"1"_qs},
        {"a record layout missing", "DELETE FROM PATIPINFCAS",
         "SELECT CDCASILLA FROM PATIPINFCAS WHERE CDMODELO = '601A1'", u"996"_qs},
        {"a parameter the program adds, missing", "DELETE FROM PAPARSIS WHERE CDPARSIS = 'CPSEPCAM'",
         "SELECT CDVALOR FROM PAPARSIS WHERE CDPARSIS = 'CPSEPCAM'", u"#"_qs},
        {"a parameter's value set by the user", "UPDATE PAPARSIS SET CDVALOR = '60' WHERE CDPARSIS = 'WSTimeOut'",
         "SELECT CDVALOR FROM PAPARSIS WHERE CDPARSIS = 'WSTimeOut'", u"60"_qs},
        {"the period of validity the administration set",
         "UPDATE PAPARSIS SET CDVALOR = '31/12/2030' WHERE CDPARSIS = 'MMFinPVig'",
         "SELECT CDVALOR FROM PAPARSIS WHERE CDPARSIS = 'MMFinPVig'", u"31/12/2030"_qs},
        {"a shipped list missing", "DELETE FROM PACONCOD WHERE CDCONCEP = 'SGL'",
         "SELECT count(*) FROM PACONCOD WHERE CDCONCEP = 'SGL'", sVias},
        {"a shipped list the administration's tables replaced",
         "UPDATE PACONCOD SET DEVALOR = 'VARDEL (CAPITAL)' WHERE CDCONCEP = 'PRV' AND CDFILTRO = 'ZQR'",
         "SELECT group_concat(DEVALOR) FROM PACONCOD WHERE CDCONCEP = 'PRV' AND CDFILTRO = 'ZQR'",
         u"VARDEL (CAPITAL)"_qs},
        {"a list the administration's tables loaded",
         "INSERT INTO PACONCOD (CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR) VALUES ('MUN', '28', '079', 'VILLAMAYOR')",
         "SELECT DEVALOR FROM PACONCOD WHERE CDCONCEP = 'MUN'", u"VILLAMAYOR"_qs},
        {"a declaration and its participant",
         "INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO) VALUES ('601X10000001T', '601A1', '0'); "
         "INSERT INTO PAINTERVIN (CDDECLAR, CDINTERVIN, DENIF) VALUES ('601X10000001T', '000000007', '12345678Z')",
         "SELECT d.CDMODELO || '/' || i.DENIF FROM FUDECLAR d JOIN PAINTERVIN i ON i.CDDECLAR = d.CDDECLAR", u"601A1/12345678Z"_qs},
        {"the counter", "UPDATE PACONTADOR SET DEVALOR = 41", "SELECT DEVALOR FROM PACONTADOR", u"41"_qs},
        {"an index and a trigger the earlier schema lacked",
         "DROP INDEX PAINTERVIN_DENIF; DROP TRIGGER PAINTERVIN_BAJA_CON_MAQUINAS",
         "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE name IN ('PAINTERVIN_DENIF', "
         "'PAINTERVIN_BAJA_CON_MAQUINAS') ORDER BY name)",
         u"PAINTERVIN_BAJA_CON_MAQUINAS,PAINTERVIN_DENIF"_qs},
        {"the version's own table, as the earlier version had none", "DROP TABLE FUVERSIONBD",
         "SELECT NUMVERSION FROM FUVERSIONBD", QString::number(CVersionDatos::Programa())},
    };
    QStringList aAntes;
    for (const auto& caso : casos)
        aAntes += QString::fromUtf8(caso.szAntes).split(QStringLiteral("; "));
    // The version's own table goes last: the earlier version is then told by
    // its absence.
    for (const QString& sql : std::as_const(aAntes))
        if (!sql.startsWith(u"DROP TABLE"))
            bd.Sql(sql);
    Dejar({QStringLiteral("DROP TABLE FUVERSIONBD")});
    EXPECT_EQ(CVersionDatos::Actualizar(bd.ruta()), CVersionDatos::EActualizacion::Actualizada);
    for (const auto& caso : casos)
        EXPECT_EQ(Valor(QString::fromUtf8(caso.szConsulta)), caso.sDespues) << caso.szCaso;
}

// A database of a later version is never brought down to this one's.
TEST_F(VersionDatos, UnaBaseDeVersionPosteriorNoSeToca)
{
    Dejar({QStringLiteral("UPDATE PAERRSIS SET DEERRSIS = 'posterior' WHERE CDERRSIS = '601A100031'")},
          CVersionDatos::Programa() + 1);
    EXPECT_EQ(CVersionDatos::Actualizar(bd.ruta()), CVersionDatos::EActualizacion::Posterior);
    EXPECT_EQ(Valor(QStringLiteral("SELECT DEERRSIS FROM PAERRSIS WHERE CDERRSIS = '601A100031'")), u"posterior"_qs);
}

// An update that cannot be completed leaves the database as it was, and
// says which file.
TEST_F(VersionDatos, UnaActualizacionQueFallaNoCambiaNada)
{
    Dejar({QStringLiteral("UPDATE PAERRSIS SET DEERRSIS = 'antes' WHERE CDERRSIS = '601A100031'"),
           QStringLiteral("CREATE TRIGGER SIN_ALTAS BEFORE INSERT ON PACONCOD BEGIN SELECT RAISE(ABORT, 'no'); END"),
           QStringLiteral("DELETE FROM PACONCOD WHERE CDCONCEP = 'SGL'"), QStringLiteral("DROP TABLE FUVERSIONBD")});
    try {
        CVersionDatos::Actualizar(bd.ruta());
        ADD_FAILURE() << "updated";
    } catch (const CDaoException& e) {
        EXPECT_TRUE(e.m_ErrorInfo.m_strDescription.startsWith(
            QStringLiteral("El archivo '%1' no se ha podido poner al día").arg(bd.ruta())))
            << qPrintable(e.m_ErrorInfo.m_strDescription);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT DEERRSIS || '/' || (SELECT count(*) FROM sqlite_master WHERE name = "
                                   "'FUVERSIONBD') FROM PAERRSIS WHERE CDERRSIS = '601A100031'")),
              u"antes/0"_qs);
}

namespace {

// The update of a database of the version before data versions, as the
// start gives it: what it cannot do is told to the user.
class CActualizacionConFallos : public IOrdenConFallos
{
public:
    explicit CActualizacionConFallos(const QString& sInicio)
        : m_sInicio(sInicio)
    {
    }

    void Preparar() override
    {
        QFile::remove(RutaBase());
        QFile::remove(RutaBase() + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(m_sInicio, RutaBase()));
        m_app.m_mensajes.clear();
    }
    void Ejecutar() override
    {
        ProtegerDao([this] { CVersionDatos::Actualizar(RutaBase()); });
    }
    QString RutaBase() const override { return m_carpeta.filePath(QStringLiteral("BDUsuario.db")); }
    CDaoDatabase* Conexion() const override { return nullptr; }
    QStringList Mensajes() const override
    {
        QStringList aTextos;
        for (const CAppGrabadora::Mensaje& m : m_app.m_mensajes)
            aTextos << m.texto;
        return aTextos;
    }
    QStringList Estado() const override { return {}; }
    QStringList Ventanas() const override { return {}; }
    QStringList ColumnasVariables() const override
    {
        return IOrdenConFallos::ColumnasVariables() << QStringLiteral("FEACTUALIZA");
    }

private:
    QString m_sInicio;
    QTemporaryDir m_carpeta;
    CAppGrabadora m_app;
};

} // namespace

// Every statement of an update failing in turn, a read as much as a write:
// the database stays as it was and the user is told once what the disk or
// the lock did, never that the database is of an earlier version; the
// update given again brings it up to date.
struct ActualizacionConFallos : VersionDatos, ::testing::WithParamInterface<int>
{
    // The sweep is long: its statements are shared out among rows.
    static constexpr int kPartes = 3;
};

TEST_P(ActualizacionConFallos, CadaSentenciaQueFallaSeDiceComoEsYNoCambiaNada)
{
    Dejar({QStringLiteral("UPDATE PAERRSIS SET DEERRSIS = 'antes' WHERE CDERRSIS = '601A100031'"),
           QStringLiteral("DROP TABLE FUVERSIONBD")});
    CActualizacionConFallos actualizacion(bd.ruta());
    EXPECT_GT(BarrerFallos(actualizacion, TodosLosTiposFallo(), {GetParam(), kPartes}), 0);
}

INSTANTIATE_TEST_SUITE_P(Partes, ActualizacionConFallos, ::testing::Range(1, ActualizacionConFallos::kPartes + 1));

// An update killed at moments spread over the time a whole one takes
// leaves nothing in the temporary folder nor beside the database but the
// engine's journal; the next update finds the database whole, as before or
// as after, and brings it up to date.
TEST_F(VersionDatos, UnaActualizacionCortadaNoDejaNadaFuera)
{
    Dejar({QStringLiteral("DROP TABLE FUVERSIONBD")});
    const QString sPrograma = QCoreApplication::applicationDirPath() + QStringLiteral("/crear_base_datos");
    QTemporaryDir temporal;
    QTemporaryDir carpeta;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TMPDIR"), temporal.path());
    const auto empezar = [&](QProcess& proceso, const QString& sRuta) {
        proceso.setProcessEnvironment(entorno);
        proceso.start(sPrograma, {QStringLiteral("--actualizar"), sRuta});
        return proceso.waitForStarted();
    };
    const QString sEntera = carpeta.filePath(QStringLiteral("entera.db"));
    ASSERT_TRUE(QFile::copy(bd.ruta(), sEntera));
    QElapsedTimer reloj;
    reloj.start();
    {
        QProcess entera;
        ASSERT_TRUE(empezar(entera, sEntera));
        ASSERT_TRUE(entera.waitForFinished(60000));
        ASSERT_EQ(entera.exitCode(), 0) << entera.readAllStandardError().toStdString();
    }
    const qint64 nDuracion = reloj.elapsed();
    constexpr int kIntentos = 16;
    for (int i = 0; i < kIntentos; ++i) {
        SCOPED_TRACE(i);
        const QString sRuta = carpeta.filePath(QStringLiteral("intento%1.db").arg(i));
        ASSERT_TRUE(QFile::copy(bd.ruta(), sRuta));
        QProcess proceso;
        ASSERT_TRUE(empezar(proceso, sRuta));
        QThread::msleep(quint64(nDuracion * i / kIntentos));
        proceso.kill();
        proceso.waitForFinished();
        EXPECT_EQ(QDir(temporal.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
        QStringList aJunto = QDir(carpeta.path()).entryList({QStringLiteral("intento%1.db*").arg(i)}, QDir::Files);
        aJunto.removeOne(QStringLiteral("intento%1.db-journal").arg(i));
        EXPECT_EQ(aJunto, QStringList{QStringLiteral("intento%1.db").arg(i)});
        EXPECT_NO_THROW(CVersionDatos::Actualizar(sRuta));
        CDaoDatabase db;
        EXPECT_NO_THROW(db.Open(sRuta));
    }
}
