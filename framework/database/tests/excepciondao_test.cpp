/*
 * Checks what the user is told when a database operation fails. Some tests hand the translator an
 * exception built from a number and a text, others provoke the failure in the engine: duplicate
 * keys, locks, damaged files, lost connections, files moved under an open connection. The
 * application object records each message instead of needing a screen, so the tests compare its
 * list with the exact text. The later tests also cover which errors leave the recordset call as
 * exceptions, and that repeated errors within one command are told once, a pass through the event
 * loop marking where the next command starts.
 */
#include "appgrabadora.h"
#include "basedatosprueba.h"
#include "database/erroresdiferidos.h"
#include "database/excepciondao.h"
#include "database/paramsisset.h"
#include "database/paramuserset.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One error number with the engine's description and the text expected from them. A null mensaje
// stands for the text in bloqueado, shared by several numbers; conocido is the expected result of
// Traducir.
struct Caso
{
    long codigo;
    const char* descripcion;
    const char* mensaje;
    bool conocido;
};

const QString bloqueado = QStringLiteral(
    "No se puede acceder a los datos porque están siendo utilizados de forma exclusiva por otro usuario. "
    "Por favor inténtelo más tarde");

// Runs the operation and returns a copy of the CDaoException it throws, so that the caller can
// translate it outside the catch. If nothing is thrown the test is marked as failed but goes on
// with a default exception; exceptions of other types pass through.
CDaoException capturar(const std::function<void()>& operacion)
{
    try {
        operacion();
    } catch (const CDaoException& e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return CDaoException();
}

// What the program's event loop does between two commands: it waits for
// the next event.
void EsperarComoEntreOrdenes()
{
    // The empty timer supplies an event that is due at once. Without it the waiting call below
    // could block for as long as nothing else arrived.
    QTimer::singleShot(0, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

TEST(CExcepcionDao, MensajesPorNumero)
{
    // Names are taken from between the apostrophes of the description: "Campo 'CDDECLAR' vacío"
    // yields CDDECLAR, and a text without apostrophes yields an empty name, as 3163 shows. The %1
    // inside a path and inside the text of 9999 must come out untouched, so inserted text may not
    // be scanned again for place markers.
    const Caso casos[] = {
        {3021, "x", nullptr, true},
        {3260, "x", nullptr, true},
        {3356, "x", nullptr, true},
        {3022, "x", "No se puede añadir el registro pedido por violación de clave primaria o índice", true},
        {3024, "No se encuentra el archivo '/tmp/a%1b.db'.", "No se encuentra el fichero de base de datos '/tmp/a%1b.db'", true},
        {3051, "No se puede abrir 'C:\\BD.mdb' ahora",
         "El fichero de la base de datos 'C:\\BD.mdb' no se ha podido abrir. Asegúrese de que no tiene el atributo "
         "Sólo Lectura y de que otro usuario no lo esté utilizando",
         true},
        {3265, "x", "La base de datos de usuario es de una versión anterior al programa. Por favor, revise la instalación",
         true},
        {3163, "sin apostrofes",
         "El campo es demasiado pequeño para insertar los datos que ha introducido.\nInformación Técnica: ''", true},
        {3200, "la tabla 'FUDECREM' la usa",
         "El registro no se puede cambiar ni borrar porque la tabla 'FUDECREM' hace referencia al mismo", true},
        {3315, "Campo 'CDDECLAR' vacío", "El campo 'CDDECLAR' no puede contener una cadena de longitud cero", true},
        {3167, "x", "Otro usuario ha eliminado el registro. Los cambios no se han guardado", true},
        {3197, "x", "Otro usuario ha modificado el registro al mismo tiempo. Los cambios no se han guardado", true},
        {3049, "El archivo '/x/BD.db' está dañado: malformed",
         "El fichero de base de datos '/x/BD.db' está dañado y no se puede leer ni guardar en él. Restaure una copia "
         "de seguridad de la base de datos",
         true},
        {3026, "El archivo '/x/BD.db' no cabe en el disco: database or disk is full",
         "No queda espacio en el disco del fichero de base de datos '/x/BD.db'. Los cambios no se han guardado. "
         "Libere espacio en ese disco y vuelva a intentarlo",
         true},
        {3027, "El archivo '/x/BD.db' no se puede escribir: attempt to write a readonly database",
         "No se puede escribir en el fichero de base de datos '/x/BD.db': el fichero o la carpeta en que está son de "
         "sólo lectura. Pida permiso de escritura sobre ambos o trabaje con una copia en una carpeta propia",
         true},
        {3040, "El archivo '/x/BD.db' no se puede leer o escribir: disk I/O error",
         "Error de lectura o escritura en el disco del fichero de base de datos '/x/BD.db'. Compruebe que el disco o "
         "la unidad de red en que está sigue disponible y vuelva a intentarlo",
         true},
        {3317, "rechazado",
         "Los datos no cumplen una regla de validación de la base de datos y no se han guardado.\nInformación "
         "Técnica: rechazado",
         true},
        {9999, "X %1 Y", "Error no traducido. Código 9999. Mensaje: X %1 Y", false},
    };
    for (const Caso& caso : casos) {
        // A new application object for each case starts with an empty list, which is what lets the
        // size be compared with 1.
        CAppGrabadora app;
        const CDaoException e(caso.codigo, QString::fromUtf8(caso.descripcion));
        CExcepcionDao traductor(e);
        // The result tells whether the number has a translation, not whether a message was shown:
        // 9999 returns false and its generic text is still shown.
        EXPECT_EQ(traductor.Traducir(true), caso.conocido) << caso.codigo;
        const QString esperado = caso.mensaje ? QString::fromUtf8(caso.mensaje) : bloqueado;
        ASSERT_EQ(app.m_mensajes.size(), 1) << caso.codigo;
        EXPECT_EQ(app.m_mensajes[0].texto, esperado) << caso.codigo;
        EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONERROR));
        EXPECT_EQ(traductor.GetDescripcion(), esperado);
    }
}

// The engine's errors of the file itself name the file, whatever statement
// met them; a file the engine cannot create beside the open one (its
// journal) is a folder that refuses writing.
TEST(CExcepcionDao, LosErroresDelFicheroLoNombran)
{
    CBaseDatosPrueba bd;
    // The messages give paths with the separators of the platform, so the expected path is
    // converted in the same way.
    const QString fichero = QStringLiteral("'%1'").arg(QDir::toNativeSeparators(bd.ruta()));
    // codigo is the engine's result code as text, which may be an extended one. SQLite keeps the
    // primary code in the low byte: 1544 is 6 * 256 + 8 and so belongs with 8, while 266 and 778
    // both reduce to 10.
    const struct
    {
        const char* codigo;
        const char* texto;
        long numero;
    } casos[] = {
        {"13", "database or disk is full", 3026},
        {"8", "attempt to write a readonly database", 3027},
        {"1544", "attempt to write a readonly database", 3027},
        {"14", "unable to open database file", 3027},
        {"266", "disk I/O error", 3040},
        {"778", "disk I/O error", 3040},
        {"5", "database is locked", 3260},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        // Building the driver error by hand covers a full disk or a failing one without having to
        // produce either. The description carries no path, so the name in the message has to come
        // from the connection that translates the error.
        const CDaoException e = bd.db().ErrorMotor(
            QSqlError(QStringLiteral("Unable to fetch row"), QString::fromLatin1(caso.texto),
                      QSqlError::ConnectionError, QString::fromLatin1(caso.codigo)));
        EXPECT_EQ(e.m_ErrorInfo.m_lErrorCode, caso.numero);
        CAppGrabadora app;
        EXPECT_TRUE(CExcepcionDao(e).Traducir(true));
        ASSERT_EQ(app.m_mensajes.size(), 1);
        // A lock is the one case here whose message does not name the file.
        EXPECT_EQ(app.m_mensajes[0].texto.contains(fichero), caso.numero != 3260) << qPrintable(app.m_mensajes[0].texto);
    }
}

TEST(CExcepcionDao, SinMostrarYFormatoNoReconocido)
{
    CAppGrabadora app;
    const CDaoException duplicado(3022, QStringLiteral("x"));
    CExcepcionDao traductor(duplicado);
    // With false the text is still worked out and can be read from GetDescripcion, but nothing
    // reaches the application. The check on the empty list at the end of the test covers this call
    // too.
    EXPECT_TRUE(traductor.Traducir(false));
    EXPECT_FALSE(traductor.GetDescripcion().isEmpty());

    // 3343 is stored for the host and never shown.
    const CDaoException formato(3343, QStringLiteral("El archivo '/x/BD.db' no es una base de datos."));
    CExcepcionDao otro(formato);
    EXPECT_TRUE(otro.Traducir(true));
    EXPECT_EQ(otro.GetDescripcion(), QStringLiteral("El fichero de base de datos '/x/BD.db' tiene un formato no reconocido"));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
}

TEST(CExcepcionDao, ErroresRealesDelMotorConSuMensaje)
{
    CBaseDatosPrueba bd;
    CDaoDatabase& db = bd.db();
    QTemporaryDir dir;
    // Filled with 2048 equal bytes, it exists and can be opened as a file but has no database
    // header.
    const QString basura = dir.filePath(QStringLiteral("basura.db"));
    QFile f(basura);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'z'));
    f.close();
    const QString falta = dir.filePath(QStringLiteral("falta.db"));
    // A folder with the name of a database: the path exists, so the error differs from that of a
    // missing file.
    const QString carpeta = dir.filePath(QStringLiteral("carpeta.db"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // The first case inserts 'k' against this 'K', so the key must ignore case to report a
    // duplicate. The row also gives the two UPDATE cases something to change.
    db.Execute(QStringLiteral("INSERT INTO FUPARAMETROS VALUES ('K', 'v')"));

    CDaoDatabase otra;
    otra.Open(bd.ruta());
    db.SetEsperaBloqueo(20);

    struct Real
    {
        std::function<void()> operacion;
        QString mensaje;
    };
    // The cases share one database and run in this order. The trigger created by one of them stays
    // in place, so a case that inserts into FUPARAMETROS has to come before it; the last one
    // deletes, which the trigger does not touch. The lambdas capture locals by reference and run
    // while those are still alive.
    const Real casos[] = {
        {[&] { db.Execute(QStringLiteral("INSERT INTO FUPARAMETROS VALUES (?, 'w')"), {QStringLiteral("k")}); },
         QStringLiteral("No se puede añadir el registro pedido por violación de clave primaria o índice")},
        {[&] { CDaoDatabase().Open(falta); },
         QStringLiteral("No se encuentra el fichero de base de datos '%1'").arg(QDir::toNativeSeparators(falta))},
        {[&] { CDaoDatabase().Open(carpeta); },
         QStringLiteral("El fichero de la base de datos '%1' no se ha podido abrir. Asegúrese de que no tiene el "
                        "atributo Sólo Lectura y de que otro usuario no lo esté utilizando")
             .arg(QDir::toNativeSeparators(carpeta))},
        {[&] { db.Execute(QStringLiteral("UPDATE FUPARAMETROS SET DEVALOR = ?"), {QString(256, u'a')}); },
         QStringLiteral("El campo es demasiado pequeño para insertar los datos que ha introducido.\n"
                        "Información Técnica: 'DEVALOR'")},
        {[&] { db.Execute(QStringLiteral("UPDATE FUPARAMETROS SET CDPARAM = ''")); },
         QStringLiteral("El campo 'CDPARAM' no puede contener una cadena de longitud cero")},
        // A trigger's refusal is no duplicate key.
        {[&] {
             db.Execute(QStringLiteral("CREATE TRIGGER rechazo BEFORE INSERT ON FUPARAMETROS "
                                       "BEGIN SELECT RAISE(ABORT, 'clave reservada'); END"));
             db.Execute(QStringLiteral("INSERT INTO FUPARAMETROS VALUES ('Z', 'v')"));
         },
         QStringLiteral("Los datos no cumplen una regla de validación de la base de datos y no se han guardado.\n"
                        "Información Técnica: clave reservada")},
        {[&] {
             // The open transaction of the second connection is what blocks the DELETE. It is
             // rolled back before the exception goes on, so that the lock does not outlast the
             // case.
             otra.BeginTrans();
             try {
                 db.Execute(QStringLiteral("DELETE FROM FUPARAMETROS"));
             } catch (const CDaoException&) {
                 otra.Rollback();
                 throw;
             }
         },
         bloqueado},
    };
    for (const Real& caso : casos) {
        CAppGrabadora app;
        const CDaoException e = capturar(caso.operacion);
        EXPECT_TRUE(CExcepcionDao(e).Traducir(true));
        ASSERT_EQ(app.m_mensajes.size(), 1) << caso.mensaje.toStdString();
        EXPECT_EQ(app.m_mensajes[0].texto, caso.mensaje);
    }

    // Kept out of the table because this error is translated without being shown, while the loop
    // above demands exactly one message for each case.
    CAppGrabadora app;
    const CDaoException formato = capturar([&] { CDaoDatabase().Open(basura); });
    CExcepcionDao traductor(formato);
    EXPECT_TRUE(traductor.Traducir(true));
    EXPECT_TRUE(app.m_mensajes.isEmpty());
    EXPECT_EQ(traductor.GetDescripcion(), QStringLiteral("El fichero de base de datos '%1' tiene un formato no reconocido")
                                              .arg(QDir::toNativeSeparators(basura)));
}

TEST(CExcepcionDao, UnFicheroDanadoTrasAbrirSeMuestra)
{
    CBaseDatosPrueba bd;
    // Where the rows of PAPARSIS lie, then a file damaged under an open
    // connection: its first read of those rows meets the damage.
    QSqlQuery q = bd.db().Consultar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'PAPARSIS'"), {});
    ASSERT_TRUE(q.next());
    const qint64 pagina = q.value(0).toLongLong();
    q = bd.db().Consultar(QStringLiteral("PRAGMA page_size"), {});
    ASSERT_TRUE(q.next());
    const qint64 tamano = q.value(0).toLongLong();
    // Lets go of the statement before the connection closes, since a live query would still be
    // using it.
    q = QSqlQuery();
    bd.db().Close();

    CDaoDatabase db;
    // Opened while the file is still whole, so that the damage is met by a later read and not by
    // the opening.
    db.Open(bd.ruta());
    QFile f(bd.ruta());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // SQLite numbers its pages from 1, so page 3 of 4096 bytes starts at byte 8192. One whole page
    // is overwritten, which leaves the size of the file and its first page as they were unless the
    // table lay there.
    ASSERT_TRUE(f.seek((pagina - 1) * tamano));
    f.write(QByteArray(tamano, '\xA5'));
    f.close();

    CAppGrabadora app;
    app.m_pDB = &db;
    // The read does not throw: it shows the message and gives empty text, just as it would be seen
    // by a caller asking for a parameter.
    EXPECT_EQ(CParamSisSet(&db).GetValorParam(QStringLiteral("CB_Orga")), QString());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto,
              QStringLiteral("El fichero de base de datos '%1' está dañado y no se puede leer ni guardar en él. "
                             "Restaure una copia de seguridad de la base de datos")
                  .arg(QDir::toNativeSeparators(bd.ruta())));
    EXPECT_EQ(app.m_mensajes[0].tipo, unsigned(MB_OK | MB_ICONERROR));
}

TEST(CExcepcionDao, SinBaseDeDatosSeAvisaAlAnfitrion)
{
    CAppGrabadora app;
    // No database was assigned, so the recordset below is built on a null pointer. The next test
    // differs in that its pointer is valid but the connection behind it is closed.
    ASSERT_EQ(app.m_pDB, nullptr);
    CParamSisSet rs(app.m_pDB);
    EXPECT_EQ(rs.GetValorParam(QStringLiteral("Traza")), QString());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, QStringLiteral("No ha sido posible establecer conexión con la base de datos. "
                                                      "Por favor, verifique la conexión de red."));
    EXPECT_EQ(app.m_nExcepciones, 1);

    // Even when asked not to show anything, this error raises the application's counter, from 1 to
    // 2. It counts as known although its description stays empty, so a caller cannot rely on a
    // text being there.
    const CDaoException e(3078, QStringLiteral("x"));
    CExcepcionDao traductor(e);
    EXPECT_TRUE(traductor.Traducir(false));
    EXPECT_TRUE(traductor.GetDescripcion().isEmpty());
    EXPECT_EQ(app.m_nExcepciones, 2);
}

TEST(CExcepcionDao, ConexionPerdidaSaleHaciaElAnfitrionSinRecordsetsAbiertos)
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    app.m_pDB = &bd.db();
    // Closed after the application received the pointer, which is how a connection lost in the
    // middle of the work looks to the recordset.
    bd.db().Close();

    CParamUserSet rs(app.m_pDB);
    bool siguio = false;
    // Unlike the missing database above, a lost connection is told and then thrown on to the
    // caller. siguio shows that nothing after the failed save ran, and the recordset must be
    // closed by the time the exception arrives.
    EXPECT_THROW(
        {
            rs.SetValorParam(QStringLiteral("ProxyPort"), QStringLiteral("8080"));
            siguio = true;
        },
        CDaoException);
    EXPECT_FALSE(siguio);
    EXPECT_FALSE(rs.IsOpen());
    ASSERT_EQ(app.m_mensajes.size(), 1);
    EXPECT_EQ(app.m_mensajes[0].texto, QStringLiteral("Se ha perdido la conexión con la base de datos. Por favor, "
                                                      "verifique la conexión de red. La aplicación se cerrará."));
    EXPECT_EQ(app.m_nExcepciones, 0);
}

TEST(CExcepcionDao, ConexionPerdidaConElRecordsetAbierto)
{
    CBaseDatosPrueba bd;
    CAppGrabadora app;
    app.m_pDB = &bd.db();
    CParamUserSet rs(app.m_pDB);
    // ProtegerDao lets the error out again after it has been told once. The recordset is open when
    // the connection goes, so it is the CDaoCierre object, destroyed as the exception leaves the
    // lambda, that has to leave it closed.
    EXPECT_THROW(ProtegerDao([&] {
                     CDaoCierre cierre(rs);
                     rs.Open();
                     rs.AddNew();
                     rs.m_CDPARAM = QStringLiteral("ProxyPort");
                     // Placed between AddNew and Update so that the save itself meets the closed
                     // connection with a new record pending.
                     bd.db().Close();
                     rs.Update();
                 }),
                 CDaoException);
    EXPECT_FALSE(rs.IsOpen());
    EXPECT_EQ(app.m_mensajes.size(), 1);
}

// The file under an open connection renamed away, or another file renamed
// over it: a save that meets it, through a statement kept from before or a
// new one, and every read after it are refused with what happened to which
// file, until the file is back at its path.
TEST(CExcepcionDao, UnFicheroMovidoOSustituidoNoSeGuardaNiSeAbre)
{
    const struct
    {
        const char* szCaso;
        bool bSustituido;
        const char* szSucedido;
    } casos[] = {
        {"renamed away", false, " se ha movido o borrado mientras el programa lo tenía abierto"},
        {"replaced by a rename over it", true, " se ha sustituido por otro mientras el programa lo tenía abierto"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.szCaso);
        CBaseDatosPrueba bd;
        const QString sMensaje =
            QStringLiteral("El fichero de base de datos '%1'%2: no se guarda ni se abre nada más de él. Vuelva a "
                           "poner en su sitio el fichero que el programa abrió, o cierre el programa y vuelva a "
                           "iniciarlo")
                .arg(QDir::toNativeSeparators(bd.ruta()), QString::fromUtf8(caso.szSucedido));
        // In the same folder as the database, so the move is a plain rename that keeps the same
        // file.
        const QString sAparte = bd.ruta() + QStringLiteral(".aparte");
        CDaoDatabase db;
        db.Open(bd.ruta());
        const QString sGuardar = QStringLiteral("UPDATE PAPARSIS SET CDVALOR = ? WHERE CDPARSIS = 'WSTimeOut'");
        db.Execute(sGuardar, {QStringLiteral("31")});
        {
            // Prepared while the file was still in place; this is the statement kept from before.
            // The block makes it and the application object go away before the file is put back.
            CDaoSentencia guardada = db.Preparada(sGuardar);
            ASSERT_TRUE(QFile::rename(bd.ruta(), sAparte));
            if (caso.bSustituido) {
                // The copy has the same contents as the file moved aside, and the saves must still
                // be refused: what counts is which file lies at the path, not what it holds.
                ASSERT_TRUE(QFile::copy(sAparte, bd.ruta()));
            }
            CAppGrabadora app;
            app.m_pDB = &db;
            for (const auto& guardar : std::initializer_list<std::function<void()>>{
                     [&] { guardada.Ejecutar({QStringLiteral("32")}); },
                     [&] { db.Execute(sGuardar, {QStringLiteral("33")}); },
                 }) {
                // Each save has to throw, whichever way its statement was obtained, even though
                // the second adds no new message.
                const CDaoException e = capturar(guardar);
                EXPECT_EQ(e.m_ErrorInfo.m_lErrorCode, caso.bSustituido ? DAO_FICHERO_SUSTITUIDO : DAO_FICHERO_MOVIDO);
                EXPECT_TRUE(CExcepcionDao(e).Traducir(true));
            }
            EXPECT_EQ(CParamSisSet(&db).GetValorParam(QStringLiteral("WSTimeOut")), QString());
            // One command tells it once; the next command tells it again.
            const auto textos = [&] {
                QStringList aTextos;
                for (const CAppGrabadora::Mensaje& m : std::as_const(app.m_mensajes))
                    aTextos << m.texto;
                return aTextos;
            };
            // Two saves and a read have failed by now, and a single text is in the list.
            EXPECT_EQ(textos(), QStringList(1, sMensaje));
            EsperarComoEntreOrdenes();
            EXPECT_EQ(CParamSisSet(&db).GetValorParam(QStringLiteral("WSTimeOut")), QString());
            EXPECT_EQ(textos(), QStringList(2, sMensaje));
        }

        if (caso.bSustituido) {
            // QFile::rename does not overwrite an existing file, so the copy has to go before the
            // original can return to its path.
            ASSERT_TRUE(QFile::remove(bd.ruta()));
        }
        ASSERT_TRUE(QFile::rename(sAparte, bd.ruta()));
        // The connection was not reopened: with its own file back at the path, it saves and reads
        // again.
        db.Execute(sGuardar, {QStringLiteral("34")});
        CAppGrabadora app;
        EXPECT_EQ(CParamSisSet(&db).GetValorParam(QStringLiteral("WSTimeOut")), QStringLiteral("34"));
        EXPECT_TRUE(app.m_mensajes.isEmpty());
    }
}

// A command meets the moved file at each of its statements, some told at
// once, some kept to be told with what became of the command: the user is
// told once, with that outcome, and a dialog the command opens (an event
// loop of its own) does not end it. The next command tells it again.
TEST(CExcepcionDao, UnFicheroMovidoSeDiceUnaVezEnCadaOrden)
{
    CBaseDatosPrueba bd;
    CDaoDatabase db;
    db.Open(bd.ruta());
    const QString sAparte = bd.ruta() + QStringLiteral(".aparte");
    ASSERT_TRUE(QFile::rename(bd.ruta(), sAparte));
    CAppGrabadora app;
    app.m_pDB = &db;
    // Each call is one failing statement within a command. Its result is ignored, because what
    // matters here is how many messages it leaves.
    const auto leer = [&] { return CParamSisSet(&db).GetValorParam(QStringLiteral("WSTimeOut")); };
    const auto textos = [&] {
        QStringList aTextos;
        for (const CAppGrabadora::Mensaje& m : std::as_const(app.m_mensajes))
            aTextos << m.texto;
        return aTextos;
    };

    leer();
    ASSERT_EQ(app.m_mensajes.size(), 1);
    const QString sMovido = app.m_mensajes.constFirst().texto;
    EXPECT_TRUE(sMovido.contains(QStringLiteral(" se ha movido o borrado "))) << qPrintable(sMovido);
    {
        // While this object is alive, errors are kept for Terminar to tell together with the
        // outcome. The error is recorded although the user already knows of it, so HayErrores
        // stays reliable for deciding what to do, and Terminar then adds no second message.
        CErroresDiferidos errores;
        leer();
        EXPECT_TRUE(errores.HayErrores());
        errores.Terminar(QStringLiteral("No se ha hecho."));
    }
    {
        // Stands for a dialog opened by the command. The timer runs inside its event loop, where
        // the read fails and then ends the loop, so this loop must not be taken for the wait
        // between two commands.
        QEventLoop dialogo;
        QTimer::singleShot(0, &dialogo, [&] {
            leer();
            dialogo.quit();
        });
        dialogo.exec();
    }
    // Reads after the dialog still belong to the same command: four have failed so far, for one
    // message.
    leer();
    // What became of the operation is in the message told already.
    EXPECT_EQ(textos(), QStringList{sMovido});

    EsperarComoEntreOrdenes();
    {
        // In the new command both errors are deferred before anything is told. They make one
        // message, with the outcome added after a blank line.
        CErroresDiferidos errores;
        leer();
        leer();
        errores.Terminar(QStringLiteral("No se ha hecho."));
    }
    EXPECT_EQ(textos(), (QStringList{sMovido, sMovido + QStringLiteral("\n\nNo se ha hecho.")}));
    // Puts the file back before the connections and the test database are destroyed.
    ASSERT_TRUE(QFile::rename(sAparte, bd.ruta()));
}
