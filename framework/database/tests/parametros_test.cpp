#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/contadorset.h"
#include "database/paramsisset.h"
#include "database/paramuserset.h"
#include "foundation/constantes.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct Parametros : ::testing::Test
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    Parametros() { app.m_pDB = &bd.db(); }

    int filas(const QString& sql)
    {
        QSqlQuery q(bd.db().Conexion());
        q.exec(sql);
        q.next();
        return q.value(0).toInt();
    }
};

// Holds the write lock of the database from another connection, in a thread
// of its own, for `milisegundos`.
class Bloqueo
{
public:
    Bloqueo(const QString& ruta, int milisegundos)
        : m_hilo([this, ruta, milisegundos] {
            CDaoDatabase otra;
            otra.Open(ruta);
            otra.BeginTrans();
            m_bTomado = true;
            QThread::msleep(milisegundos);
            otra.CommitTrans();
        })
    {
        while (!m_bTomado)
            QThread::msleep(1);
    }
    ~Bloqueo() { m_hilo.join(); }

private:
    std::atomic<bool> m_bTomado{false};
    std::thread m_hilo;
};

// Reads the counter table from another connection, in a thread of its own,
// and keeps its read lock for `milisegundos`: a commit must wait for it.
class Lector
{
public:
    Lector(const QString& ruta, int milisegundos)
        : m_hilo([this, ruta, milisegundos] {
            CDaoDatabase otra;
            otra.Open(ruta);
            QSqlQuery q(otra.Conexion());
            q.exec(QStringLiteral("BEGIN"));
            q.exec(QStringLiteral("SELECT DEVALOR FROM PACONTADOR"));
            q.next();
            m_bLeyendo = true;
            QThread::msleep(milisegundos);
            q.finish();
            q.exec(QStringLiteral("COMMIT"));
        })
    {
        while (!m_bLeyendo)
            QThread::msleep(1);
    }
    ~Lector() { m_hilo.join(); }

private:
    std::atomic<bool> m_bLeyendo{false};
    std::thread m_hilo;
};

} // namespace

TEST_F(Parametros, ContadorConUnLectorQueRetrasaLaConfirmacion)
{
    long valor = 0;
    {
        Lector lector(bd.ruta(), 3000);
        CContadorSet rs(&bd.db());
        valor = rs.GetNuevoValor(1);
        // Whatever the outcome, no transaction is left open.
        EXPECT_EQ(bd.db().GetNivelTransaccion(), 0);
    }
    EXPECT_TRUE(valor == -1 || valor == 1) << valor;
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // What the counter answered is what every other connection sees.
    CDaoDatabase otra;
    otra.Open(bd.ruta());
    QSqlQuery q(otra.Conexion());
    q.exec(QStringLiteral("SELECT DEVALOR FROM PACONTADOR WHERE CDCONT = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), valor == -1 ? 1 : valor + 1);
    q.finish();

    // The value is never handed out twice, and later writes of the session
    // are committed, not kept in a forgotten transaction.
    CContadorSet rs(&bd.db());
    EXPECT_EQ(rs.GetNuevoValor(1), valor == -1 ? 1 : valor + 1);
    bd.db().Execute(QStringLiteral("INSERT INTO FUPARAMETROS VALUES ('Visto', 'S')"));
    q.exec(QStringLiteral("SELECT COUNT(*) FROM FUPARAMETROS WHERE CDPARAM = 'Visto'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(Parametros, ValoresDelSistema)
{
    CParamSisSet rs(&bd.db());
    EXPECT_EQ(rs.GetValorParam(QStringLiteral("CB_Orga")), QStringLiteral("68007"));
    EXPECT_EQ(rs.GetValorParam(QStringLiteral("cpseesp")), QString());
    EXPECT_EQ(rs.GetValorParam(QStringLiteral("cprsepesp")), QStringLiteral("º ª ñ Ñ")); // keys ignore case
    EXPECT_EQ(rs.GetValorParam(CONST_CLAVE_CIFRADO), QStringLiteral("Rb6mTz0yLs4nVx9c"));
    EXPECT_EQ(rs.GetValorParam(QStringLiteral("CDSEPFINFI")), QString());
    EXPECT_EQ(rs.GetValorParam(QStringLiteral("No'Existe")), QString());
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST_F(Parametros, ParametrosDelUsuario)
{
    CParamUserSet rs(&bd.db());
    const QString clave = QStringLiteral("Proxy'; DROP TABLE FUPARAMETROS; --");
    EXPECT_EQ(rs.GetValorParam(clave), QString());
    rs.SetValorParam(clave, QStringLiteral("uno"));
    rs.SetValorParam(QStringLiteral("ProxyPort"), QStringLiteral("8080"));
    EXPECT_EQ(rs.GetValorParam(clave), QStringLiteral("uno"));
    rs.SetValorParam(clave, QStringLiteral("dos"));
    EXPECT_EQ(rs.GetValorParam(clave), QStringLiteral("dos"));
    EXPECT_EQ(rs.GetValorParam(QStringLiteral("ProxyPort")), QStringLiteral("8080"));
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM FUPARAMETROS")), 2);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(app.m_mensajes.isEmpty());

    // A value too long for its column is refused with the translated message.
    rs.SetValorParam(clave, QString(256, u'x'));
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_TRUE(app.m_mensajes[0].texto.startsWith(QStringLiteral("El campo es demasiado pequeño")));
    EXPECT_EQ(rs.GetValorParam(clave), QStringLiteral("dos"));
}

TEST_F(Parametros, ContadorEntregaCadaValorUnaVez)
{
    bd.db().Execute(QStringLiteral("UPDATE PACONTADOR SET DEVALOR = 41 WHERE CDCONT = 1"));
    CContadorSet rs(&bd.db());
    EXPECT_EQ(rs.GetNuevoValor(1), 41);
    EXPECT_EQ(rs.GetNuevoValor(1), 42);
    EXPECT_EQ(filas(QStringLiteral("SELECT DEVALOR FROM PACONTADOR WHERE CDCONT = 1")), 43);
    EXPECT_EQ(rs.GetNuevoValor(7), -1);
    EXPECT_EQ(filas(QStringLiteral("SELECT count(*) FROM PACONTADOR")), 1);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(bd.db().GetNivelTransaccion(), 0);
}

TEST_F(Parametros, ContadorEsperaAQueOtraInstanciaSuelteElBloqueo)
{
    CContadorSet rs(&bd.db());
    {
        Bloqueo otra(bd.ruta(), 300);
        EXPECT_EQ(rs.GetNuevoValor(1), 1);
    }
    {
        QElapsedTimer reloj;
        reloj.start();
        Bloqueo otra(bd.ruta(), 2500);
        EXPECT_EQ(rs.GetNuevoValor(1), -1);
        EXPECT_LT(reloj.elapsed(), 2000);
    }
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(rs.GetNuevoValor(1), 2);
}

TEST_F(Parametros, ContadorDentroDeUnaTransaccion)
{
    // The save of a declaration may take a number inside its transaction.
    bd.db().BeginTrans();
    CContadorSet rs(&bd.db());
    EXPECT_EQ(rs.GetNuevoValor(1), 1);
    EXPECT_EQ(bd.db().GetNivelTransaccion(), 1);
    bd.db().Rollback();
    EXPECT_EQ(rs.GetNuevoValor(1), 1);
}

TEST_F(Parametros, LaContrasenaDelProxySeGuardaProtegida)
{
    QStandardPaths::setTestModeEnabled(true);
    CParamUserSet rs(&bd.db());
    rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("s3cr3t ñ"));
    QSqlQuery q(bd.db().Conexion());
    q.exec(QStringLiteral("SELECT DEVALOR FROM FUPARAMETROS WHERE CDPARAM = 'ProxyPwd'"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().startsWith(QStringLiteral("{AES}")));
    EXPECT_FALSE(q.value(0).toString().contains(QStringLiteral("s3cr3t")));
    EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QStringLiteral("s3cr3t ñ"));

    // A password stored in clear by an earlier installation is still read.
    bd.db().Execute(QStringLiteral("UPDATE FUPARAMETROS SET DEVALOR = 'antigua' WHERE CDPARAM = 'ProxyPwd'"));
    EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QStringLiteral("antigua"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}
