#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "carpetausuario.h"
#include "discolleno.h"
#include "ficheroqueaparece.h"
#include "database/contadorset.h"
#include "database/paramsisset.h"
#include "database/paramuserset.h"
#include "foundation/constantes.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include <csignal>

#include <sys/stat.h>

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

namespace {

struct ClaveDeContrasenas : Parametros
{
    ClaveDeContrasenas() { QStandardPaths::setTestModeEnabled(true); }

    QStringList Mensajes() const
    {
        QStringList textos;
        for (const CAppGrabadora::Mensaje& mensaje : app.m_mensajes)
            textos << mensaje.texto;
        return textos;
    }
    QString Guardado(const QString& clave)
    {
        QSqlQuery q(bd.db().Conexion());
        q.prepare(QStringLiteral("SELECT DEVALOR FROM FUPARAMETROS WHERE CDPARAM = ?"));
        q.addBindValue(clave);
        q.exec();
        return q.next() ? q.value(0).toString() : QStringLiteral("<ninguna>");
    }
    static void Escribir(const QString& ruta, const QByteArray& contenido)
    {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile fichero(ruta);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichero.write(contenido);
    }
    static QByteArray Contenido(const QString& ruta)
    {
        QFile fichero(ruta);
        return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
    }
    // Files beside that one (the key by default) named after it: what a
    // creation left behind.
    static QStringList Restos(const QString& ruta = CCarpetaUsuario::Clave())
    {
        const QFileInfo fichero(ruta);
        return QDir(fichero.absolutePath())
            .entryList({fichero.fileName() + QStringLiteral("?*")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir carpeta;
    CCarpetaUsuario usuario{carpeta.path()};
    CParamUserSet rs{&bd.db()};
};

} // namespace

// Whatever the process's file-creation mask, the key is never readable by
// others, not even for a moment: it is written into a file made for its
// owner alone and moved into place.
TEST_F(ClaveDeContrasenas, SoloSuDuenoPuedeLeerla)
{
    const mode_t mascara = umask(0);
    rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("s3cr3t"));
    umask(mascara);
    const QFileInfo clave(CCarpetaUsuario::Clave());
    ASSERT_TRUE(clave.exists());
    EXPECT_EQ(clave.size(), 32);
    EXPECT_EQ(clave.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                     | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(u' ').toStdString();
    EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QStringLiteral("s3cr3t"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

// A key file of the wrong size (an earlier version left it empty on a full
// disk) is made anew when no stored password depends on it; when one does,
// the user reads which file is damaged and what to do, the file stays for
// a backup to replace, and nothing is stored or read as empty without a word.
TEST_F(ClaveDeContrasenas, UnFicheroDeTamanoErroneo)
{
    const QString sDanado =
        QStringLiteral("Está dañado el fichero de la clave de las contraseñas '%1': tiene %2 bytes y debe tener 32. "
                       "Las contraseñas guardadas dependen de él: restáurelo desde una copia de seguridad o, si no "
                       "tiene ninguna, bórrelo y vuelva a introducir las contraseñas del proxy y de los servicios web.")
            .arg(QDir::toNativeSeparators(CCarpetaUsuario::Clave()));
    for (const QByteArray& contenido : {QByteArray(), QByteArray(17, 'k')}) {
        SCOPED_TRACE(contenido.size());
        app.m_mensajes.clear();
        bd.db().Execute(QStringLiteral("DELETE FROM FUPARAMETROS"));

        // Nothing depends on it.
        Escribir(CCarpetaUsuario::Clave(), contenido);
        rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("primera"));
        EXPECT_TRUE(app.m_mensajes.isEmpty()) << Mensajes().join(u'|').toStdString();
        EXPECT_EQ(QFileInfo(CCarpetaUsuario::Clave()).size(), 32);
        EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QStringLiteral("primera"));

        // The password of the services was stored with a key since lost.
        rs.SetValorParam(CONST_WSPASSWORD, QStringLiteral("servicios"));
        Escribir(CCarpetaUsuario::Clave(), contenido);
        EXPECT_EQ(rs.GetValorParam(CONST_WSPASSWORD), QString());
        const QString sNoGuardada = QStringLiteral("No se ha podido proteger la contraseña; no se ha guardado.\n\n");
        rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("segunda"));
        EXPECT_EQ(Mensajes(),
                  QStringList({QStringLiteral("No se puede leer la contraseña guardada de los servicios web.\n\n")
                                   + sDanado.arg(contenido.size()),
                               sNoGuardada + sDanado.arg(contenido.size())}));
        EXPECT_EQ(app.m_mensajes.value(1).tipo, unsigned(MB_OK | MB_ICONERROR));
        EXPECT_EQ(QFileInfo(CCarpetaUsuario::Clave()).size(), contenido.size());
        EXPECT_TRUE(Guardado(CONST_PROXYPWD).startsWith(QStringLiteral("{AES}")));
        EXPECT_TRUE(Guardado(CONST_WSPASSWORD).startsWith(QStringLiteral("{AES}")));
    }
}

// A key lost, or another user's key over the same database: the stored
// password is said to be unreadable, with what to do.
TEST_F(ClaveDeContrasenas, UnaContrasenaQueNoSeDescifraSeDice)
{
    rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("s3cr3t"));
    const QString sRuta = QDir::toNativeSeparators(CCarpetaUsuario::Clave());
    const QString sCabecera = QStringLiteral("No se puede leer la contraseña guardada del proxy.\n\n");
    const struct
    {
        const char* szCaso;
        std::function<void()> preparar;
        QString sMensaje;
    } casos[] = {
        {"another key", [] { Escribir(CCarpetaUsuario::Clave(), QByteArray(32, 'o')); },
         QStringLiteral("La contraseña guardada no se descifra con la clave guardada en el fichero de la clave de "
                        "las contraseñas '%1': se protegió con otra clave o está dañada. Vuelva a introducir la "
                        "contraseña.")
             .arg(sRuta)},
        {"no key", [] { QFile::remove(CCarpetaUsuario::Clave()); },
         QStringLiteral("No existe el fichero de la clave de las contraseñas '%1', con el que se protegió. Restaure "
                        "ese fichero desde una copia de seguridad o vuelva a introducir la contraseña.")
             .arg(sRuta)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        app.m_mensajes.clear();
        caso.preparar();
        EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QString());
        EXPECT_EQ(Mensajes(), QStringList{sCabecera + caso.sMensaje});
        EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_OK | MB_ICONWARNING));
    }
}

// The key lost while the other password depends on it: storing a password
// asks first, as a new key would leave the other one unreadable, and this
// one too once the lost key comes back. No leaves everything as it was, for
// the restored key to read; Yes makes the new key. An empty password needs
// no key and asks nothing.
TEST_F(ClaveDeContrasenas, UnaClavePerdidaSeSustituyeSoloSiElUsuarioLoQuiere)
{
    ASSERT_TRUE(rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("primera")));
    const QByteArray perdida = Contenido(CCarpetaUsuario::Clave());
    ASSERT_EQ(perdida.size(), 32);
    ASSERT_TRUE(QFile::remove(CCarpetaUsuario::Clave()));
    const QString sPregunta =
        QStringLiteral("No existe el fichero de la clave de las contraseñas '%1', con el que se protegió la "
                       "contraseña guardada del proxy.\n\n"
                       "Si tiene una copia de seguridad de ese fichero, responda No, restáurelo y vuelva a guardar: "
                       "la contraseña guardada del proxy se podrá leer de nuevo.\n\n"
                       "Si responde Sí, se creará una clave nueva: la contraseña guardada del proxy no se podrá leer "
                       "con ella y tendrá que volver a introducirla, y si más adelante restaura el fichero perdido, "
                       "no se podrá leer la que guarda ahora.\n\n"
                       "¿Desea crear una clave nueva?")
            .arg(QDir::toNativeSeparators(CCarpetaUsuario::Clave()));

    app.Responder({IDNO});
    EXPECT_FALSE(rs.SetValorParam(CONST_WSPASSWORD, QStringLiteral("servicios")));
    EXPECT_EQ(Mensajes(), QStringList{sPregunta});
    EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
    EXPECT_FALSE(QFile::exists(CCarpetaUsuario::Clave()));
    EXPECT_EQ(Guardado(CONST_WSPASSWORD), QStringLiteral("<ninguna>"));
    Escribir(CCarpetaUsuario::Clave(), perdida);
    EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QStringLiteral("primera"));
    EXPECT_EQ(Mensajes().size(), 1);

    ASSERT_TRUE(QFile::remove(CCarpetaUsuario::Clave()));
    app.m_mensajes.clear();
    app.Responder({IDYES});
    EXPECT_TRUE(rs.SetValorParam(CONST_WSPASSWORD, QStringLiteral("servicios")));
    EXPECT_EQ(Mensajes(), QStringList{sPregunta});
    const QByteArray nueva = Contenido(CCarpetaUsuario::Clave());
    EXPECT_EQ(nueva.size(), 32);
    EXPECT_NE(nueva, perdida);
    EXPECT_EQ(rs.GetValorParam(CONST_WSPASSWORD), QStringLiteral("servicios"));
    EXPECT_EQ(Mensajes().size(), 1);

    ASSERT_TRUE(QFile::remove(CCarpetaUsuario::Clave()));
    EXPECT_TRUE(rs.SetValorParam(CONST_PROXYPWD, QString()));
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Guardado(CONST_PROXYPWD), QString());
    EXPECT_FALSE(QFile::exists(CCarpetaUsuario::Clave()));
}

// The key is the configuration's, shared by every database opened with it:
// once this configuration has had one (made here, or made by an earlier
// version and used since), a missing key is made anew only when the user,
// told what that means, wants it, even on a database whose own passwords
// need none.
TEST_F(ClaveDeContrasenas, UnaClavePerdidaDeOtraBaseSeSustituyeSoloSiElUsuarioLoQuiere)
{
    CBaseDatosPrueba otra;
    CParamUserSet rsOtra{&otra.db()};
    const QString sPregunta =
        QStringLiteral("No existe el fichero de la clave de las contraseñas '%1', que ya se creó con esta "
                       "configuración: las contraseñas que se guardaron con él, en esta o en otra base de datos de "
                       "usuario, sólo se pueden leer con ese fichero.\n\n"
                       "Si tiene una copia de seguridad de ese fichero, responda No, restáurelo y vuelva a guardar: "
                       "esas contraseñas se podrán leer de nuevo.\n\n"
                       "Si responde Sí, se creará una clave nueva: esas contraseñas no se podrán leer con ella y "
                       "tendrá que volver a introducirlas, y si más adelante restaura el fichero perdido, no se podrá "
                       "leer la que guarda ahora.\n\n"
                       "¿Desea crear una clave nueva?")
            .arg(QDir::toNativeSeparators(CCarpetaUsuario::Clave()));
    const struct
    {
        const char* szCaso;
        std::function<void()> crear;
    } casos[] = {
        {"made here", [] {}},
        {"made by an earlier version", [] { Escribir(CCarpetaUsuario::Clave(), QByteArray(32, 'v')); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        ASSERT_TRUE(QDir(CCarpetaUsuario::Configuracion()).removeRecursively());
        otra.db().Execute(QStringLiteral("DELETE FROM FUPARAMETROS"));
        app.m_mensajes.clear();
        caso.crear();
        ASSERT_TRUE(rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("primera")));
        const QByteArray perdida = Contenido(CCarpetaUsuario::Clave());
        ASSERT_TRUE(QFile::remove(CCarpetaUsuario::Clave()));

        app.Responder({IDNO});
        EXPECT_FALSE(rsOtra.SetValorParam(CONST_WSPASSWORD, QStringLiteral("servicios")));
        EXPECT_EQ(Mensajes(), QStringList{sPregunta});
        EXPECT_EQ(app.m_mensajes.value(0).tipo, unsigned(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        EXPECT_FALSE(QFile::exists(CCarpetaUsuario::Clave()));
        Escribir(CCarpetaUsuario::Clave(), perdida);
        EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QStringLiteral("primera"));

        ASSERT_TRUE(QFile::remove(CCarpetaUsuario::Clave()));
        app.Responder({IDYES});
        EXPECT_TRUE(rsOtra.SetValorParam(CONST_WSPASSWORD, QStringLiteral("servicios")));
        EXPECT_EQ(Mensajes(), QStringList(2, sPregunta));
        EXPECT_EQ(rsOtra.GetValorParam(CONST_WSPASSWORD), QStringLiteral("servicios"));
        EXPECT_EQ(Mensajes().size(), 2);
    }
}

// A creation cut short at its last step, the process killed just before
// the key gets its name, leaves no copy of the key beside it; one that an
// earlier version's crash left is removed by the next creation.
TEST_F(ClaveDeContrasenas, UnaCreacionCortadaNoDejaCopiaDeLaClave)
{
    ASSERT_TRUE(QDir().mkpath(CCarpetaUsuario::Configuracion()));
    EXPECT_EXIT(
        {
            CFicheroQueAparece corte(CCarpetaUsuario::Clave(), [] { ::raise(SIGKILL); });
            rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("s3cr3t"));
        },
        ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_FALSE(QFile::exists(CCarpetaUsuario::Clave()));
    EXPECT_EQ(Restos(), QStringList());

    const QString sResto = CCarpetaUsuario::Clave() + QStringLiteral(".a1B2c3");
    Escribir(sResto, QByteArray(32, 'r'));
    {
        QFile resto(sResto);
        ASSERT_TRUE(resto.open(QIODevice::ReadWrite));
        ASSERT_TRUE(resto.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("s3cr3t")));
    EXPECT_EQ(Restos(), QStringList());
    EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QStringLiteral("s3cr3t"));
    EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
}

// The key file and the database file are each put in place by a step that
// never replaces a file: one that another instance made at that name after
// the check keeps its bytes, and is the one used; nothing is left beside it.
TEST_F(ClaveDeContrasenas, UnFicheroQueApareceAntesDePonerElPropioSeQueda)
{
    const QString sBase = carpeta.filePath(QStringLiteral("BD/BDUsuario.db"));
    const QByteArray claveAjena(32, 'k');
    const QByteArray baseAjena = [this] {
        const QString ruta = carpeta.filePath(QStringLiteral("ajena.db"));
        CDaoDatabase::Crear(ruta);
        CDaoDatabase db;
        db.Open(ruta);
        for (int n = 1; n <= 6; ++n)
            db.Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO) VALUES (?, '650A1', '0')"),
                       {QStringLiteral("65000000000%1").arg(n)});
        db.Close();
        return Contenido(ruta);
    }();
    const struct
    {
        const char* szDestino;
        QString sRuta;
        QByteArray ajeno;
        std::function<void()> crear;
        std::function<void()> usar;
    } casos[] = {
        {"the key file", CCarpetaUsuario::Clave(), claveAjena,
         [this] { EXPECT_TRUE(rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("s3cr3t ñ"))); },
         [this] { EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QStringLiteral("s3cr3t ñ")); }},
        {"the database file", sBase, baseAjena, [&sBase] { EXPECT_FALSE(CDaoDatabase::Crear(sBase)); },
         [&sBase] {
             CDaoDatabase db;
             db.Open(sBase);
             QSqlQuery q = db.Consultar(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR"), {});
             ASSERT_TRUE(db.Siguiente(q));
             EXPECT_EQ(q.value(0).toInt(), 6);
         }},
    };
    ASSERT_TRUE(QDir().mkpath(CCarpetaUsuario::Configuracion()));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szDestino);
        {
            CFicheroQueAparece aparece(caso.sRuta, [&caso] { Escribir(caso.sRuta, caso.ajeno); });
            caso.crear();
            EXPECT_TRUE(aparece.Aparecido());
        }
        EXPECT_EQ(Contenido(caso.sRuta), caso.ajeno);
        caso.usar();
        EXPECT_EQ(Contenido(caso.sRuta), caso.ajeno);
        EXPECT_TRUE(Restos(caso.sRuta).isEmpty()) << qPrintable(Restos(caso.sRuta).join(u' '));
        EXPECT_TRUE(Mensajes().isEmpty()) << qPrintable(Mensajes().join(u'|'));
    }
}

namespace {

// Where the full disk comes from: a small file system of its own (when this
// machine lets the test mount one), or the kernel's limit on the size of
// the files the process writes.
enum class DiscoClave { Pequeno, LimiteFicheros };

struct ClaveEnDiscoLleno : ClaveDeContrasenas, ::testing::WithParamInterface<DiscoClave>
{
};

} // namespace

// The first password on a full disk: refused with what happened to which
// file, in Spanish, and what to do, and no key file left behind; once there
// is room again the password is stored and read back.
TEST_P(ClaveEnDiscoLleno, TrasLiberarEspacioSeGuardaYSeLee)
{
    std::unique_ptr<CDiscoPequeno> pDisco;
    std::unique_ptr<CCarpetaUsuario> pUsuario;
    if (GetParam() == DiscoClave::Pequeno) {
        pDisco = std::make_unique<CDiscoPequeno>("64k");
        if (!pDisco->Montado())
            GTEST_SKIP() << "this machine does not let the test mount a file system of its own";
        pUsuario = std::make_unique<CCarpetaUsuario>(pDisco->Carpeta());
    }
    ASSERT_TRUE(QDir().mkpath(CCarpetaUsuario::Configuracion()));
    {
        std::unique_ptr<CLimiteFicheros> pLimite;
        if (pDisco)
            pDisco->Llenar();
        else
            pLimite = std::make_unique<CLimiteFicheros>(16);
        rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("s3cr3t ñ"));
    }
    EXPECT_EQ(Mensajes(),
              QStringList{QStringLiteral("No se ha podido proteger la contraseña; no se ha guardado.\n\nNo se ha podido "
                                         "crear el fichero de la clave de las contraseñas '%1': %2. Libere espacio en "
                                         "ese disco o pida permiso de escritura sobre esa carpeta, y vuelva a "
                                         "intentarlo.")
                              .arg(QDir::toNativeSeparators(CCarpetaUsuario::Clave()),
                                   pDisco ? QStringLiteral("no queda espacio en el disco")
                                          : QStringLiteral("el fichero supera el tamaño máximo que permite el "
                                                           "sistema"))});
    EXPECT_FALSE(QFile::exists(CCarpetaUsuario::Clave()));
    EXPECT_TRUE(Restos().isEmpty()) << Restos().join(u' ').toStdString();
    EXPECT_EQ(Guardado(CONST_PROXYPWD), QStringLiteral("<ninguna>"));

    if (pDisco)
        pDisco->Liberar();
    app.m_mensajes.clear();
    rs.SetValorParam(CONST_PROXYPWD, QStringLiteral("s3cr3t ñ"));
    EXPECT_EQ(rs.GetValorParam(CONST_PROXYPWD), QStringLiteral("s3cr3t ñ"));
    EXPECT_TRUE(app.m_mensajes.isEmpty()) << app.m_mensajes.value(0).texto.toStdString();
    EXPECT_EQ(QFileInfo(CCarpetaUsuario::Clave()).size(), 32);
}

INSTANTIATE_TEST_SUITE_P(Discos, ClaveEnDiscoLleno, ::testing::Values(DiscoClave::Pequeno, DiscoClave::LimiteFicheros),
                         [](const auto& info) {
                             return std::string(info.param == DiscoClave::Pequeno ? "Pequeno" : "LimiteFicheros");
                         });
