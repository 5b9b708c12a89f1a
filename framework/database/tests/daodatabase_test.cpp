#include "basedatosprueba.h"
#include "database/dao/daoexception.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    for (const char* tabla : {"FUDECLAR", "FUESTRUDE", "FUDETADE", "PATIPINFCAS", "PATIPINFMOD",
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

TEST(CDaoDatabase, CrearNoPisaUnFicheroExistente)
{
    CBaseDatosPrueba bd;
    EXPECT_THROW(CDaoDatabase::Crear(bd.ruta()), CDaoException);
    CDaoDatabase otra;
    EXPECT_NO_THROW(otra.Open(bd.ruta()));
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
