// A user database brought up to the program's data version: what the
// program owns in it takes the shipped rows and schema, in one transaction;
// what the user, the administration's tables or an earlier version put
// there besides stays.
#include "basedatosprueba.h"
#include "database/dao/daoexception.h"
#include "database/versiondatos.h"

#include <QSqlDatabase>
#include <QSqlQuery>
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
    EXPECT_FALSE(CVersionDatos::Actualizar(bd.ruta()));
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
    EXPECT_TRUE(CVersionDatos::Actualizar(bd.ruta()));
    for (const auto& caso : casos)
        EXPECT_EQ(Valor(QString::fromUtf8(caso.szConsulta)), caso.sDespues) << caso.szCaso;
}

// A database of a later version is never brought down to this one's.
TEST_F(VersionDatos, UnaBaseDeVersionPosteriorNoSeToca)
{
    Dejar({QStringLiteral("UPDATE PAERRSIS SET DEERRSIS = 'posterior' WHERE CDERRSIS = '601A100031'")},
          CVersionDatos::Programa() + 1);
    EXPECT_FALSE(CVersionDatos::Actualizar(bd.ruta()));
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
