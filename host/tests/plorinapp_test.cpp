#include "aplicacionplorin.h"
#include "comandosintercambio.h"
#include "plorinapp.h"
#include "traducciones.h"
#include "ventanaprincipal.h"

#include "database/dao/daodatabase.h"
#include "discolleno.h"
#include "ficheroqueaparece.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

TEST(CPlorinApp, CreaLaBaseDatosQueFalta)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("sub/BD/BDUsuario.db"));
    CPlorinApp host(ruta);
    ASSERT_TRUE(host.AbrirBaseDatos());
    ASSERT_NE(host.m_pDB, nullptr);
    EXPECT_TRUE(QFile::exists(ruta));
    QSqlQuery q(host.m_pDB->Conexion());
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM PAPARSIS")));
}

TEST(CPlorinApp, SinBaseDatosAvisaYSigue)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BDUsuario.db"));
    QFile basura(ruta);
    ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
    basura.write(QByteArray(4096, 'x'));
    basura.close();

    CPlorinApp host(ruta);
    QString visto;
    QTimer::singleShot(0, [&visto] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caja = qobject_cast<QMessageBox*>(w)) {
                visto = caja->text();
                caja->accept();
            }
    });
    EXPECT_FALSE(host.AbrirBaseDatos());
    EXPECT_EQ(host.m_pDB, nullptr);
    EXPECT_TRUE(visto.contains(QStringLiteral("No se ha podido abrir la base de datos"))) << visto.toStdString();
    EXPECT_TRUE(visto.contains(QStringLiteral("sin base de datos")));
}

namespace {

// Opens the database with the host, answering its message box once; the
// text shown, empty when none.
QString AbrirYContestar(CPlorinApp& host, bool& abierta)
{
    QString visto;
    QSet<QMessageBox*> contestadas;
    QTimer respuestas;
    QObject::connect(&respuestas, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible() && !contestadas.contains(caja)) {
                contestadas.insert(caja);
                visto += caja->text();
                caja->accept();
            }
    });
    respuestas.start(10);
    abierta = host.AbrirBaseDatos();
    return visto;
}

} // namespace

TEST(CPlorinApp, BaseDeOtraVersionOAjenaSeAvisaYSigueSinBase)
{
    QTemporaryDir dir;
    const struct
    {
        const char* nombre;
        std::function<void(const QString&)> preparar;
        const char* texto;
    } casos[] = {
        // A later version's is never brought down to this one's.
        {"a table missing in a database of a later version",
         [](const QString& ruta) {
             CDaoDatabase::Crear(ruta);
             QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vieja"));
             db.setDatabaseName(ruta);
             ASSERT_TRUE(db.open());
             ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("DROP TABLE FUDECLAR")));
             ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("UPDATE FUVERSIONBD SET NUMVERSION = NUMVERSION + 1")));
             db.close();
         },
         "La base de datos de usuario es de una versión anterior al programa. Por favor, revise la instalación."},
        {"an empty file",
         [](const QString& ruta) {
             QFile f(ruta);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "no es una base de datos de usuario del programa o su creación no llegó a completarse"},
        {"another program's database",
         [](const QString& ruta) {
             QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ajena"));
             db.setDatabaseName(ruta);
             ASSERT_TRUE(db.open());
             ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE fotos (id INTEGER)")));
             db.close();
         },
         "no es una base de datos de usuario del programa"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QString::fromLatin1(c.nombre) + QStringLiteral(".db"));
        c.preparar(ruta);
        QSqlDatabase::removeDatabase(QStringLiteral("vieja"));
        QSqlDatabase::removeDatabase(QStringLiteral("ajena"));
        const QByteArray antes = [&ruta] { QFile f(ruta); f.open(QIODevice::ReadOnly); return f.readAll(); }();

        CPlorinApp host(ruta);
        bool abierta = true;
        const QString visto = AbrirYContestar(host, abierta);
        EXPECT_FALSE(abierta);
        EXPECT_EQ(host.m_pDB, nullptr);
        EXPECT_TRUE(visto.contains(QStringLiteral("No se ha podido abrir la base de datos"))) << visto.toStdString();
        EXPECT_TRUE(visto.contains(QString::fromUtf8(c.texto))) << visto.toStdString();
        EXPECT_TRUE(visto.contains(QStringLiteral("sin base de datos")));
        // The file is left as it was, never replaced by a new database.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
    }
}

// A database of a later version than the program's opens as it is, and the
// user is told so once, with the file named.
TEST(CPlorinApp, UnaBaseDeVersionPosteriorSeAbreTalCualYSeAvisa)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BDUsuario.db"));
    CDaoDatabase::Crear(ruta);
    {
        CDaoDatabase db;
        db.Open(ruta);
        db.Execute(QStringLiteral("UPDATE FUVERSIONBD SET NUMVERSION = NUMVERSION + 1, DEHUELLA = 'posterior'"));
        db.Execute(QStringLiteral("UPDATE PAERRSIS SET DEERRSIS = 'posterior' WHERE CDERRSIS = '601A100031'"));
    }
    CPlorinApp host(ruta);
    QStringList vistos;
    {
        bool abierta = false;
        vistos << AbrirYContestar(host, abierta);
        EXPECT_TRUE(abierta);
    }
    ASSERT_NE(host.m_pDB, nullptr);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("La base de datos de usuario \"%1\" es de una versión del programa "
                                                 "posterior a esta: se abre tal como está, sin ponerla al día, y lo "
                                                 "que esta versión no conoce de ella no se muestra ni se tiene en "
                                                 "cuenta. Para trabajar con ella, instale la última versión del "
                                                 "programa.")
                                      .arg(QDir::toNativeSeparators(ruta))});
    QSqlQuery q = host.m_pDB->Consultar(
        QStringLiteral("SELECT DEHUELLA || '/' || (SELECT DEERRSIS FROM PAERRSIS WHERE CDERRSIS = '601A100031') "
                       "FROM FUVERSIONBD"),
        {});
    ASSERT_TRUE(host.m_pDB->Siguiente(q));
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("posterior/posterior"));
}

// A version upgrade of an earlier program killed while it committed left
// the engine's super-journal beside the database: the next start, alone on
// the database, removes it once the database is open, and nothing else.
TEST(CPlorinApp, AlArrancarBorraElSuperdiarioDeUnaActualizacionCortada)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BDUsuario.db"));
    CDaoDatabase::Crear(ruta);
    const QStringList restos{QStringLiteral("BDUsuario.db-mj1A2B3C94F")};
    const QStringList ajenos{QStringLiteral("BDUsuario.db-mjcopia"), QStringLiteral("Otra.db-mj1A2B3C94F")};
    for (const QString& nombre : restos + ajenos) {
        QFile f(dir.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dir.filePath(QStringLiteral("nueva.db-journal")).toUtf8() + '\0');
    }
    CPlorinApp host(ruta);
    bool abierta = false;
    EXPECT_EQ(AbrirYContestar(host, abierta).toStdString(), "");
    EXPECT_TRUE(abierta);
    QStringList quedan = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    quedan.removeOne(QStringLiteral("BDUsuario.db"));
    EXPECT_EQ(quedan, ajenos);
}

// Another instance makes the database after this one found it missing:
// before this one's creation begins, or before it puts its own in place.
// Either way that database is opened, with its declaration, and nothing is
// said.
TEST(CPlorinApp, LaBaseQueOtraInstanciaCreaEntretantoSeAbre)
{
    QTemporaryDir dir;
    const QString otra = dir.filePath(QStringLiteral("otra.db"));
    CDaoDatabase::Crear(otra);
    {
        CDaoDatabase db;
        db.Open(otra);
        db.Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO) VALUES ('OTRA', '650A1', '0')"));
    }
    const struct
    {
        const char* szMomento;
        const char* szAntesDe;
    } casos[] = {{"before its creation makes the folder", "antes/BD"},
                 {"before it puts its file in place", "despues/BD/BDUsuario.db"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szMomento);
        const QString antesDe = dir.filePath(QString::fromLatin1(caso.szAntesDe));
        const QString ruta = dir.filePath(QString::fromLatin1(caso.szAntesDe).section(u'/', 0, 0))
                             + QStringLiteral("/BD/BDUsuario.db");
        CFicheroQueAparece aparece(antesDe, [&ruta, &otra] {
            QDir().mkpath(QFileInfo(ruta).absolutePath());
            ASSERT_TRUE(QFile::copy(otra, ruta));
        });

        CPlorinApp host(ruta);
        bool abierta = false;
        EXPECT_EQ(AbrirYContestar(host, abierta), QString());
        EXPECT_TRUE(aparece.Aparecido());
        ASSERT_TRUE(abierta);
        QSqlQuery q(host.m_pDB->Conexion());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT group_concat(CDDECLAR) FROM FUDECLAR")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("OTRA"));
    }
}

TEST(CAplicacionPlorin, UnaConexionPerdidaTerminaEnOrden)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BDUsuario.db"));
    CDaoDatabase::Crear(ruta);

    QProcess programa;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    programa.setProcessEnvironment(entorno);
    programa.start(QCoreApplication::applicationDirPath() + QStringLiteral("/host_conexion_perdida"), {ruta});
    ASSERT_TRUE(programa.waitForFinished(60000));
    const QString salida = QString::fromUtf8(programa.readAllStandardOutput());
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programa.exitCode(), CAplicacionPlorin::kSalidaConexionPerdida) << salida.toStdString();
    // The translator's message and nothing more; the work stopped there.
    EXPECT_EQ(salida, QStringLiteral("MENSAJE: Se ha perdido la conexión con la base de datos. Por favor, verifique "
                                     "la conexión de red. La aplicación se cerrará.\n"));
}

namespace {

// The program's start in a program folder of its own, "build/bin" in a
// temporary folder, with the user's data folder beside it and the language
// the environment does not ask for.
struct ArranqueDelPrograma : ::testing::Test
{
    ArranqueDelPrograma()
    {
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        entorno.remove(QStringLiteral("LC_ALL"));
        entorno.remove(QStringLiteral("LANGUAGE"));
        entorno.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("casa")));
        entorno.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("datos")));
        Instalar();
    }

    // A fresh program folder, as a new build leaves it: the program and,
    // beside it, the libraries it names by its own folder.
    void Instalar()
    {
        QDir().mkpath(Carpeta());
        const QDir construidos(QCoreApplication::applicationDirPath());
        EXPECT_TRUE(QFile::copy(construidos.filePath(QStringLiteral("host_arranque")), Programa()));
        for (const QString& biblioteca : construidos.entryList({QStringLiteral("lib*.so")}, QDir::Files))
            EXPECT_TRUE(QFile::link(construidos.filePath(biblioteca), Carpeta() + u'/' + biblioteca));
    }
    QString Carpeta() const { return dir.filePath(QStringLiteral("build/bin")); }
    QString Programa() const { return Carpeta() + QStringLiteral("/host_arranque"); }
    QString Antigua() const { return Carpeta() + QStringLiteral("/BD/BDUsuario.db"); }
    QString DelUsuario() const { return dir.filePath(QStringLiteral("datos/Vardel/Plorin/BD/BDUsuario.db")); }

    // What one start printed: the messages, the database opened, the calendar.
    struct stSalida
    {
        QStringList aMensajes;
        QString sBase;
        QString sMes;
        QString sDias;
    };
    stSalida Arrancar(const QStringList& argumentos = {})
    {
        const std::unique_ptr<QProcess> programa = Empezar(argumentos);
        return Esperar(*programa);
    }
    std::unique_ptr<QProcess> Empezar(const QStringList& argumentos = {})
    {
        auto programa = std::make_unique<QProcess>();
        programa->setProcessEnvironment(entorno);
        programa->start(Programa(), argumentos);
        return programa;
    }
    static stSalida Esperar(QProcess& programa)
    {
        EXPECT_TRUE(programa.waitForFinished(60000));
        EXPECT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();
        stSalida salida;
        static const QRegularExpression linea(QStringLiteral("^([A-Z]+): (.*)$"),
                                              QRegularExpression::MultilineOption);
        const QString texto = QString::fromUtf8(programa.readAllStandardOutput());
        for (auto m = linea.globalMatch(texto); m.hasNext();) {
            const auto encontrada = m.next();
            const QString etiqueta = encontrada.captured(1);
            const QString valor = encontrada.captured(2).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            if (etiqueta == u"MENSAJE")
                salida.aMensajes << valor;
            else if (etiqueta == u"BASE")
                salida.sBase = valor;
            else if (etiqueta == u"MES")
                salida.sMes = valor;
            else if (etiqueta == u"DIAS")
                salida.sDias = valor;
        }
        return salida;
    }

    // A user database holding one declaration of that code.
    static void BaseConDeclaracion(const QString& ruta, const QString& sCodigo)
    {
        CDaoDatabase::Crear(ruta);
        CDaoDatabase db;
        db.Open(ruta);
        db.Execute(QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO) VALUES (?, '650A1', '0')"),
                   {sCodigo});
    }
    static QStringList Declaraciones(const QString& ruta)
    {
        CDaoDatabase db;
        db.Open(ruta);
        QSqlQuery q = db.Consultar(QStringLiteral("SELECT CDDECLAR FROM FUDECLAR ORDER BY CDDECLAR"), {});
        QStringList codigos;
        while (q.next())
            codigos << q.value(0).toString();
        return codigos;
    }
    static QByteArray Contenido(const QString& ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
};

} // namespace

// A database in the program folder, where earlier versions kept it, moves
// once to the user's data folder, with a message; removing the build then
// keeps the declarations.
TEST_F(ArranqueDelPrograma, LaBaseDeLaCarpetaDelProgramaPasaALaDelUsuario)
{
    BaseConDeclaracion(Antigua(), QStringLiteral("65000000000A1"));
    const stSalida primera = Arrancar();
    ASSERT_EQ(primera.aMensajes.size(), 1) << qPrintable(primera.aMensajes.join(u'|'));
    EXPECT_TRUE(primera.aMensajes[0].startsWith(QStringLiteral(
        "La base de datos de usuario se ha trasladado de la carpeta del programa a la carpeta de datos del usuario")))
        << qPrintable(primera.aMensajes[0]);
    EXPECT_TRUE(primera.aMensajes[0].contains(DelUsuario()));
    EXPECT_EQ(primera.sBase, DelUsuario());
    EXPECT_FALSE(QFile::exists(Antigua()));
    EXPECT_EQ(Declaraciones(DelUsuario()), QStringList{QStringLiteral("65000000000A1")});

    // rm -rf build, then a new build.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("build"))).removeRecursively());
    Instalar();
    const stSalida segunda = Arrancar();
    EXPECT_TRUE(segunda.aMensajes.isEmpty()) << qPrintable(segunda.aMensajes.join(u'|'));
    EXPECT_EQ(segunda.sBase, DelUsuario());
    EXPECT_EQ(Declaraciones(DelUsuario()), QStringList{QStringLiteral("65000000000A1")});
}

// The old database stays where it is when the user's data folder has one
// already, when --database names another, and when its copy does not open
// as a user database (then it is the one used, and nothing is left behind).
TEST_F(ArranqueDelPrograma, LaBaseAntiguaSeQuedaCuandoNoSePuedeOHaDeTrasladar)
{
    BaseConDeclaracion(Antigua(), QStringLiteral("ANTIGUA"));
    BaseConDeclaracion(DelUsuario(), QStringLiteral("NUEVA"));
    stSalida salida = Arrancar();
    EXPECT_TRUE(salida.aMensajes.isEmpty()) << qPrintable(salida.aMensajes.join(u'|'));
    EXPECT_EQ(salida.sBase, DelUsuario());
    EXPECT_EQ(Declaraciones(Antigua()), QStringList{QStringLiteral("ANTIGUA")});
    EXPECT_EQ(Declaraciones(DelUsuario()), QStringList{QStringLiteral("NUEVA")});

    ASSERT_TRUE(QFile::remove(DelUsuario()));
    const QString otra = dir.filePath(QStringLiteral("otra.db"));
    salida = Arrancar({otra});
    EXPECT_EQ(salida.sBase, otra);
    EXPECT_TRUE(QFile::exists(Antigua()));
    EXPECT_FALSE(QFile::exists(DelUsuario()));

    ASSERT_TRUE(QFile::remove(Antigua()));
    {
        QFile basura(Antigua());
        ASSERT_TRUE(basura.open(QIODevice::WriteOnly));
        basura.write(QByteArray(4096, 'x'));
    }
    const QByteArray antes = Contenido(Antigua());
    salida = Arrancar();
    ASSERT_EQ(salida.aMensajes.size(), 2) << qPrintable(salida.aMensajes.join(u'|'));
    EXPECT_TRUE(salida.aMensajes[0].startsWith(
        QStringLiteral("No se ha podido trasladar la base de datos de usuario de \"%1\" a \"%2\"")
            .arg(Antigua(), DelUsuario())))
        << qPrintable(salida.aMensajes[0]);
    EXPECT_TRUE(salida.aMensajes[0].endsWith(QStringLiteral("Se sigue usando la de \"%1\".").arg(Antigua())));
    EXPECT_TRUE(salida.aMensajes[1].startsWith(QStringLiteral("No se ha podido abrir la base de datos \"%1\"")
                                                   .arg(Antigua())));
    EXPECT_TRUE(salida.sBase.isEmpty());
    EXPECT_EQ(Contenido(Antigua()), antes);
    EXPECT_FALSE(QFile::exists(DelUsuario()));
}

// A start killed while it moved the database out of the program folder:
// the next start finishes the move once the copy had been checked and the
// old database set aside, and undoes and makes it again before; either way
// the user is told once where it went, and nothing is left of the move.
TEST_F(ArranqueDelPrograma, UnTrasladoCortadoSeTerminaOSeDeshace)
{
    const QString sCopia = DelUsuario() + QStringLiteral(".traslado");
    const QString sApartada = Antigua() + QStringLiteral(".trasladada");
    const QString sCodigo = QStringLiteral("65000000000A1");
    const auto basura = [](const QString& ruta) {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(2048, 'x'));
    };
    const struct
    {
        const char* szCaso;
        std::function<void()> dejar;
    } casos[] = {
        {"killed while copying",
         [&] {
             BaseConDeclaracion(Antigua(), sCodigo);
             basura(sCopia);
             basura(sCopia + QStringLiteral("-journal"));
         }},
        {"killed once the old one was set aside",
         [&] {
             BaseConDeclaracion(sApartada, sCodigo);
             ASSERT_TRUE(QFile::copy(sApartada, sCopia));
         }},
        {"killed once the copy was in place",
         [&] {
             BaseConDeclaracion(sApartada, sCodigo);
             ASSERT_TRUE(QFile::copy(sApartada, DelUsuario()));
         }},
        {"the copy gone while the old one was set aside", [&] { BaseConDeclaracion(sApartada, sCodigo); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        caso.dejar();
        const stSalida salida = Arrancar();
        ASSERT_EQ(salida.aMensajes.size(), 1) << qPrintable(salida.aMensajes.join(u'|'));
        EXPECT_TRUE(salida.aMensajes[0].startsWith(
            QStringLiteral("La base de datos de usuario se ha trasladado de la carpeta del programa")))
            << qPrintable(salida.aMensajes[0]);
        EXPECT_EQ(salida.sBase, DelUsuario());
        EXPECT_EQ(Declaraciones(DelUsuario()), QStringList{sCodigo});
        EXPECT_EQ(QDir(QFileInfo(DelUsuario()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("BDUsuario.db")});
        EXPECT_EQ(QDir(QFileInfo(Antigua()).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList());

        const stSalida siguiente = Arrancar();
        EXPECT_TRUE(siguiente.aMensajes.isEmpty()) << qPrintable(siguiente.aMensajes.join(u'|'));
        ASSERT_TRUE(QFile::remove(DelUsuario()));
    }
}

// Two instances started together on first use: one makes the user
// database, the other opens it once made; neither says a word, and nothing
// but the database is left in its folder.
TEST_F(ArranqueDelPrograma, DosInstanciasALaVezAbrenLaBaseNueva)
{
    const std::unique_ptr<QProcess> primera = Empezar();
    const std::unique_ptr<QProcess> segunda = Empezar();
    for (QProcess* programa : {primera.get(), segunda.get()}) {
        const stSalida salida = Esperar(*programa);
        EXPECT_TRUE(salida.aMensajes.isEmpty()) << qPrintable(salida.aMensajes.join(u'|'));
        EXPECT_EQ(salida.sBase, DelUsuario());
    }
    EXPECT_EQ(QDir(QFileInfo(DelUsuario()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("BDUsuario.db")});
    EXPECT_EQ(Declaraciones(DelUsuario()), QStringList());
}

// Under LANG=C.UTF-8 the calendar of a date picker speaks Spanish (Spain):
// the month's name, and the week from Monday to Sunday.
TEST_F(ArranqueDelPrograma, ElCalendarioEnEspanolAunqueElEntornoNoLoPida)
{
    const stSalida salida = Arrancar();
    EXPECT_EQ(salida.sMes, QStringLiteral("diciembre"));
    EXPECT_EQ(salida.sDias, QStringLiteral("lun mar mié jue vie sáb dom"));
}

// The census service's refusal of the user reaches the host without an
// exception: the database stays, the trace says so.
TEST(CPlorinApp, ElCensoQueRechazaAlUsuarioNoCierraLaBase)
{
    QTemporaryDir dir;
    CPlorinApp host(dir.filePath(QStringLiteral("BDUsuario.db")));
    ASSERT_TRUE(host.AbrirBaseDatos());
    host.m_strDirTraza = dir.path() + u'/';
    host.m_pDB->Execute(QStringLiteral("INSERT OR REPLACE INTO PAPARSIS (CDPARSIS, CDVALOR) VALUES ('Traza', 'S')"));
    host.ProcessWndProcException(nullptr);
    EXPECT_NE(host.m_pDB, nullptr);
    QFile traza(dir.filePath(QStringLiteral("Traza.log")));
    ASSERT_TRUE(traza.open(QIODevice::ReadOnly));
    EXPECT_TRUE(traza.readAll().contains("El servicio del censo no da permiso al usuario del programa."));
}

TEST(CPlorinApp, RespuestasDeLasPreguntas)
{
    CPlorinApp host(QStringLiteral("/nonexistent/x.db"));
    const struct
    {
        unsigned tipo;
        QMessageBox::StandardButton pulsado;
        int respuesta;
    } casos[] = {
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes, IDYES},
        {MB_YESNO | MB_ICONQUESTION, QMessageBox::No, IDNO},
        {MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL},
        {MB_OKCANCEL, QMessageBox::Ok, IDOK},
        {MB_OK, QMessageBox::Ok, IDOK},
    };
    for (const auto& c : casos) {
        QTimer::singleShot(0, [&c] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* caja = qobject_cast<QMessageBox*>(w))
                    caja->button(c.pulsado)->click();
        });
        EXPECT_EQ(host.MostrarMensaje(QStringLiteral("¿Seguro?"), c.tipo), c.respuesta);
    }
}

TEST(CVentanaPrincipal, MenusDelPrograma)
{
    CVentanaPrincipal ventana;
    const auto textos = [](const QMenu* pMenu) {
        QStringList aTextos;
        for (const QAction* a : pMenu->actions())
            if (!a->isSeparator())
                aTextos << a->text();
        return aTextos;
    };
    QStringList menus;
    for (QAction* a : ventana.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({u"&Archivo"_qs, u"&Declaración"_qs, u"&Juego"_qs, u"&Conexión a Internet"_qs,
                                  u"&Ventana"_qs, u"A&yuda"_qs}));
    using M = CVentanaPrincipal::EMenu;
    EXPECT_EQ(textos(ventana.Menu(M::Archivo)),
              QStringList({u"&Nuevo"_qs, u"&Abrir..."_qs, u"&Guardar"_qs, u"E&xportar declaración..."_qs,
                           u"I&mportar declaración..."_qs, u"Exportar &remesa..."_qs,
                           u"Cargar &tablas de la administración..."_qs, u"&Imprimir..."_qs, u"&Vista preliminar"_qs,
                           u"Imprimir a PDF..."_qs, u"&Salir"_qs}));
    EXPECT_EQ(textos(ventana.Menu(M::Declaracion)),
              QStringList({u"&Validar"_qs, u"&Generar autoliquidación"_qs, u"Añadir &anexo..."_qs,
                           u"&Quitar anexo..."_qs, u"Características de la &sucesión..."_qs,
                           u"A&juar doméstico..."_qs, u"&Reducciones..."_qs, u"&Bienes rústicos..."_qs,
                           u"&Documentos y ficheros..."_qs, u"&Importar datos de la declaración desde XML..."_qs}));
    EXPECT_EQ(textos(ventana.Menu(M::Juego)), QStringList({u"&Máquinas..."_qs, u"&Establecimientos..."_qs,
                                                           u"&Pliegos..."_qs, u"&Rifas y tómbolas..."_qs}));
    EXPECT_EQ(textos(ventana.Menu(M::Internet)), QStringList{u"&Configuración..."_qs});
    // Without a form window only the window, help and exit commands act;
    // without a database not the gambling dialogs nor the connection either.
    QStringList activas;
    for (QMenu* pMenu : ventana.findChildren<QMenu*>())
        for (const QAction* a : pMenu->actions())
            if (!a->isSeparator() && !a->menu() && a->isEnabled())
                activas << a->objectName();
    activas.sort();
    EXPECT_EQ(activas, QStringList({u"AcercaDe"_qs, u"Cascada"_qs, u"Mosaico"_qs, u"Salir"_qs}));
    EXPECT_NE(ventana.AreaMdi(), nullptr);
}

// Qt's own dialogs speak Spanish once its translation is loaded at start.
TEST(Traduccion, LosDialogosEstandarHablanEspanol)
{
    ASSERT_TRUE(CargarTraduccionQt(*QCoreApplication::instance()));
    const auto sinAtajo = [](QString texto) { return texto.remove(u'&'); };

    QMessageBox caja;
    caja.addButton(QMessageBox::Ok);
    caja.addButton(QMessageBox::Cancel);
    EXPECT_EQ(sinAtajo(caja.button(QMessageBox::Ok)->text()), QStringLiteral("Aceptar"));
    EXPECT_EQ(sinAtajo(caja.button(QMessageBox::Cancel)->text()), QStringLiteral("Cancelar"));

    QFileDialog fichero;
    fichero.setOption(QFileDialog::DontUseNativeDialog);
    fichero.setAcceptMode(QFileDialog::AcceptSave);
    const auto* botones = fichero.findChild<QDialogButtonBox*>();
    ASSERT_NE(botones, nullptr);
    QStringList textos;
    for (const QAbstractButton* b : botones->buttons())
        textos << sinAtajo(b->text());
    EXPECT_TRUE(textos.contains(QStringLiteral("Guardar"))) << textos.join(u',').toStdString();
}

// Creations the program never finished (killed, or a crash) leave their
// temporary files beside the database: the next start removes them, and
// nothing else of the folder.
TEST(CPlorinApp, AlArrancarBorraLosRestosDeUnaCreacionCortada)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("BDUsuario.db"));
    const QStringList restos{QStringLiteral("BDUsuario.db.aB3dE9"), QStringLiteral("BDUsuario.db.aB3dE9-journal"),
                             QStringLiteral("BDUsuario.db.Zx81qQ")};
    const QStringList ajenos{QStringLiteral("BDUsuario.db.copia"), QStringLiteral("Otra.db.aB3dE9")};
    for (const QString& nombre : restos + ajenos) {
        QFile f(dir.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(512, 'x'));
    }
    CPlorinApp host(ruta);
    bool abierta = false;
    EXPECT_EQ(AbrirYContestar(host, abierta).toStdString(), "");
    EXPECT_TRUE(abierta);
    QStringList quedan = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    quedan.removeOne(QStringLiteral("BDUsuario.db"));
    EXPECT_EQ(quedan, QStringList({QStringLiteral("BDUsuario.db.copia"), QStringLiteral("Otra.db.aB3dE9")}));
}

namespace {

// A disk that fills up (a small file system of its own, when this machine
// lets the test mount one), or a file the process may not make grow as far
// as it needs (the kernel's limit on the size of the files it writes): the
// engine reports the first as a full disk, the second as a write refused.
enum class DiscoCreacion { Pequeno, LimiteFicheros };

struct CreacionEnDiscoLleno : ::testing::TestWithParam<DiscoCreacion>
{
};

} // namespace

// A database that cannot be written whole as it is created: the user reads,
// in Spanish, what happened to which file and what to do, nothing is left
// beside it, and once there is room the next start creates it.
TEST_P(CreacionEnDiscoLleno, LoDiceYTrasLiberarEspacioLaCrea)
{
    QTemporaryDir dir;
    std::unique_ptr<CDiscoPequeno> pDisco;
    QString carpeta = dir.path();
    if (GetParam() == DiscoCreacion::Pequeno) {
        pDisco = std::make_unique<CDiscoPequeno>();
        if (!pDisco->Montado())
            GTEST_SKIP() << "this machine does not let the test mount a file system of its own";
        carpeta = pDisco->Carpeta();
    }
    const QString ruta = carpeta + QStringLiteral("/BD/BDUsuario.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ruta).absolutePath()));
    QString visto;
    bool abierta = true;
    {
        std::unique_ptr<CLimiteFicheros> pLimite;
        if (pDisco)
            pDisco->Llenar();
        else
            pLimite = std::make_unique<CLimiteFicheros>(100000);
        CPlorinApp host(ruta);
        visto = AbrirYContestar(host, abierta);
        EXPECT_EQ(host.m_pDB, nullptr);
    }
    EXPECT_FALSE(abierta);
    const QString nativa = QDir::toNativeSeparators(ruta);
    const QString sMotivo =
        pDisco ? QStringLiteral("No queda espacio en el disco del fichero de base de datos '%1'. Los cambios no se han "
                                "guardado. Libere espacio en ese disco y vuelva a intentarlo")
               : QStringLiteral("Error de lectura o escritura en el disco del fichero de base de datos '%1'. "
                                "Compruebe que el disco o la unidad de red en que está sigue disponible y vuelva a "
                                "intentarlo");
    EXPECT_EQ(visto.toStdString(), QStringLiteral("No se ha podido crear la base de datos \"%1\":\n%2\n\nEl programa "
                                                  "se inicia sin base de datos.")
                                       .arg(nativa, sMotivo.arg(nativa))
                                       .toStdString());
    EXPECT_EQ(QDir(QFileInfo(ruta).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList());

    if (pDisco)
        pDisco->Liberar();
    CPlorinApp host(ruta);
    EXPECT_EQ(AbrirYContestar(host, abierta).toStdString(), "");
    EXPECT_TRUE(abierta);
}

INSTANTIATE_TEST_SUITE_P(Discos, CreacionEnDiscoLleno,
                         ::testing::Values(DiscoCreacion::Pequeno, DiscoCreacion::LimiteFicheros),
                         [](const auto& info) {
                             return std::string(info.param == DiscoCreacion::Pequeno ? "Pequeno" : "LimiteFicheros");
                         });
