#include "basedatosprueba.h"
#include "database/dao/daoexception.h"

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
} // namespace

TEST(CDaoDatabase, CreadaDesdeElEsquema)
{
    CBaseDatosPrueba bd;
    ASSERT_TRUE(bd.db().IsOpen());
    QSqlQuery q(bd.db().Conexion());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM PAPARSIS")));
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
}

TEST(CDaoDatabase, CrearNoPisaUnFicheroExistente)
{
    CBaseDatosPrueba bd;
    EXPECT_THROW(CDaoDatabase::Crear(bd.ruta()), CDaoException);
    CDaoDatabase otra;
    EXPECT_NO_THROW(otra.Open(bd.ruta()));
}
