/*
 * Checks that two documents open on the same stored declaration cannot overwrite each other. Each
 * document keeps the FETIMESTAMP it read on loading; a save goes through only while the database
 * still holds that stamp, and leaves a new one. The tests load documents over two connections to
 * one file, change rows through one of them and compare tables, messages and the modified flag
 * afterwards. The order of loads, stampings and saves is what each test is about, because a
 * document knows only the stamp of its own load or last write. The last tests cover failed
 * commits, database errors, deletions by another instance and a process killed during a save.
 */
#include "formaprueba.h"

#include "document/declaracionesguardadas.h"
#include "document/textosdoc.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <thread>

namespace {

// A second program instance: its own connection to the same file.
struct Bloqueo : EntornoDoc
{
    // The fixture already has a connection of its own, db(), on this file; locks and uncommitted
    // rows are therefore seen between the two as between two programs.
    Bloqueo() { otra.Open(bd.ruta()); }

    // Read as text, so a test can compare the stamp before and after a step exactly, fractions of
    // a second included.
    QString Sello(const QString& codigo)
    {
        return Valor(QStringLiteral("SELECT FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo});
    }
    // A saved declaration with one participant, role "Causante".
    QString DeclaracionConParticipante()
    {
        const QString codigo = DeclaracionGuardada();
        db().Execute(QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL) "
                                    "VALUES ('000000101', ?, 'Causante')"),
                     {codigo});
        return codigo;
    }
    // Read over the fixture's connection whichever document wrote the value, so a value written
    // through `otra` shows up here only once it is committed.
    QString Casilla1(const QString& codigo)
    {
        return Valor(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDCASILLA = '001'"), {codigo});
    }

    // The documents using this connection are locals of the test bodies, destroyed before the
    // fixture, so it outlives them.
    CDaoDatabase otra;
};

// Both documents load the same stamp. The first save replaces it, so the second finds a stamp that
// is not the one it read and must write neither header, pages nor boxes.
TEST_F(Bloqueo, ElSegundoGuardadoSeRechazaSinEscribirNada)
{
    const QString codigo = DeclaracionGuardada();
    CFormaPrueba primero;
    CFormaPrueba segundo(&otra);
    ASSERT_TRUE(primero.CargarDatos(codigo, true, false));
    ASSERT_TRUE(segundo.CargarDatos(codigo, true, false));

    primero.SetCasilla(1, 0, QStringLiteral("del primero"));
    ASSERT_TRUE(primero.SalvarDatos());
    // Taken after the accepted save: the refused one must leave exactly this stamp, or a later
    // save by the first document would be refused as well.
    const QString sello = Sello(codigo);

    segundo.MostrarPagina(0);
    segundo.SetCasilla(1, 0, QStringLiteral("del segundo"));
    // The added page gives the refused save a page row to write too; the count of 2 at the end
    // shows it was not stored.
    ASSERT_TRUE(segundo.AnadirPagina("2", 1));
    EXPECT_FALSE(segundo.SalvarDatos());
    EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_DECLARACION_MODIFICADA)});
    // A real conflict drops the modified flag. When the database itself fails, the tests further
    // down expect the flag to stay.
    EXPECT_FALSE(segundo.EstaModificado());

    EXPECT_EQ(Casilla1(codigo), QStringLiteral("del primero"));
    EXPECT_EQ(Sello(codigo), sello);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FUESTRUDE WHERE CDDECLAR = ?", {codigo}), "2");
}

// The second document loads between two quick saves of the first. With a stamp of whole seconds
// both saves could leave the same text, and the stale document would pass the check.
TEST_F(Bloqueo, DosGuardadosEnElMismoSegundoSiguenEnConflicto)
{
    const QString codigo = DeclaracionGuardada();
    CFormaPrueba primero;
    ASSERT_TRUE(primero.CargarDatos(codigo, true, false));
    primero.SetCasilla(1, 0, QStringLiteral("a"));
    ASSERT_TRUE(primero.SalvarDatos());

    CFormaPrueba segundo(&otra);
    ASSERT_TRUE(segundo.CargarDatos(codigo, true, false));
    primero.SetCasilla(1, 0, QStringLiteral("b"));
    ASSERT_TRUE(primero.SalvarDatos()); // well within the same second
    // A date and time to the second, like '2024-01-01 00:00:00', takes 19 characters; 23 leaves
    // room for a point and three digits of milliseconds.
    EXPECT_EQ(Sello(codigo).size(), 23) << Sello(codigo).toStdString();

    segundo.SetCasilla(1, 0, QStringLiteral("c"));
    EXPECT_FALSE(segundo.SalvarDatos());
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("b"));
}

// In SQL a comparison with = NULL is never true, so a null stamp needs its own match. The first
// save finds it still null and writes a stamp; the second, which also read null, no longer
// matches.
TEST_F(Bloqueo, SelloNuloSeCasaSoloSiSigueNulo)
{
    const QString codigo = DeclaracionGuardada();
    db().Execute(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = NULL WHERE CDDECLAR = ?"), {codigo});
    CFormaPrueba primero;
    CFormaPrueba segundo(&otra);
    ASSERT_TRUE(primero.CargarDatos(codigo, true, false));
    ASSERT_TRUE(segundo.CargarDatos(codigo, true, false));
    primero.SetCasilla(1, 0, QStringLiteral("nulo"));
    EXPECT_TRUE(primero.SalvarDatos());
    // The second document has set no box since loading: the stamp alone refuses it.
    EXPECT_FALSE(segundo.SalvarDatos());
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("nulo"));
}

// 1899-12-30 00:00:00 is the zero of OLE dates. It must be compared like another stamp, not taken
// for the absence of one, or the second save would pass unchecked.
TEST_F(Bloqueo, SelloCeroNoDesactivaElBloqueo)
{
    const QString codigo = DeclaracionGuardada();
    db().Execute(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = '1899-12-30 00:00:00' WHERE CDDECLAR = ?"),
                 {codigo});
    CFormaPrueba primero;
    CFormaPrueba segundo(&otra);
    ASSERT_TRUE(primero.CargarDatos(codigo, true, false));
    ASSERT_TRUE(segundo.CargarDatos(codigo, true, false));
    EXPECT_TRUE(primero.SalvarDatos());
    EXPECT_FALSE(segundo.SalvarDatos());
}

// With false as its second argument CargarDatos opens the document read-only. Its save then
// answers true without writing, and its cancel writes nothing either, so the caller sees no error
// and the other's value and stamp stay.
TEST_F(Bloqueo, SoloLecturaNoPisaLoQueGuardoOtro)
{
    const QString codigo = DeclaracionGuardada();
    CFormaPrueba lector;
    CFormaPrueba escritor(&otra);
    ASSERT_TRUE(lector.CargarDatos(codigo, false, false));
    ASSERT_TRUE(escritor.CargarDatos(codigo, true, false));
    escritor.SetCasilla(1, 0, QStringLiteral("nuevo"));
    ASSERT_TRUE(escritor.SalvarDatos());
    // The stamp of the writer's save, which neither the reader's save nor its cancel may move.
    const QString sello = Sello(codigo);

    lector.MostrarPagina(0);
    lector.SetCasilla(1, 0, QStringLiteral("viejo"));
    EXPECT_TRUE(lector.SalvarDatos());
    lector.CancelarCambios();
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("nuevo"));
    EXPECT_EQ(Sello(codigo), sello);
}

TEST_F(Bloqueo, CancelarSinCambiosNoBloqueaElGuardadoDeOtro)
{
    // A participant gives the cancel a row to compare with what was loaded; it must find no
    // difference and so leave the stamp alone.
    const QString codigo = DeclaracionConParticipante();
    CFormaPrueba primero;
    CFormaPrueba segundo(&otra);
    ASSERT_TRUE(primero.CargarDatos(codigo, true, false));
    ASSERT_TRUE(segundo.CargarDatos(codigo, true, false));
    const QString sello = Sello(codigo);

    // Nothing to put back: the stamp stays, and the other's save goes in.
    primero.CancelarCambios();
    EXPECT_EQ(Sello(codigo), sello);
    segundo.SetCasilla(1, 0, QStringLiteral("del segundo"));
    EXPECT_TRUE(segundo.SalvarDatos());
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("del segundo"));
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(Bloqueo, CancelarQueDevuelveFilasTomaElSello)
{
    // The participant starts as 'Causante', the role the first document remembers from its load
    // and has to restore.
    const QString codigo = DeclaracionConParticipante();
    CFormaPrueba primero;
    CFormaPrueba segundo(&otra);
    ASSERT_TRUE(primero.CargarDatos(codigo, true, false));
    // A dialog of the first took the stamp and changed the participants.
    primero.ActualizarTimeStamp();
    db().Execute(QStringLiteral("UPDATE PAINTERVIN SET CDROL = 'Heredero' WHERE CDDECLAR = ?"), {codigo});
    // Loaded after the stamping, the second holds the current stamp. Its save would pass if the
    // cancel restored the rows without stamping again.
    ASSERT_TRUE(segundo.CargarDatos(codigo, true, false));

    // The cancel puts the rows back and takes the stamp: the second, who
    // read the changed rows, is refused.
    primero.CancelarCambios();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDROL FROM PAINTERVIN WHERE CDDECLAR = ?"), {codigo}),
              QStringLiteral("Causante"));
    EXPECT_FALSE(segundo.SalvarDatos());
    EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_DECLARACION_MODIFICADA)});

    // A cancel whose stamp is no longer its own puts nothing back.
    app.m_mensajes.clear();
    CFormaPrueba tercero;
    ASSERT_TRUE(tercero.CargarDatos(codigo, true, false));
    // This update leaves the stamp alone, so the third document is made stale only by the fourth's
    // save below, which moves the stamp without a box being changed.
    db().Execute(QStringLiteral("UPDATE PAINTERVIN SET CDROL = 'Legatario' WHERE CDDECLAR = ?"), {codigo});
    CFormaPrueba cuarto(&otra);
    ASSERT_TRUE(cuarto.CargarDatos(codigo, true, false));
    ASSERT_TRUE(cuarto.SalvarDatos());
    tercero.CancelarCambios();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CDROL FROM PAINTERVIN WHERE CDDECLAR = ?"), {codigo}),
              QStringLiteral("Legatario"));
    // The cancel that was turned away must also close the transaction it worked in.
    EXPECT_EQ(db().GetNivelTransaccion(), 0);
}

// In SQLite's rollback journal a reader's shared lock lets another connection write but not
// commit, so the save fails at its very last step, when all its rows are already written.
TEST_F(Bloqueo, UnaConfirmacionQueFallaNoDejaLaTransaccionAbierta)
{
    const QString codigo = DeclaracionGuardada();
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    doc.MostrarPagina(0);
    doc.SetCasilla(1, 0, QStringLiteral("nuevo"));
    // The wait has to run out while the reader still holds its lock for 1000 ms; a longer one
    // would outlast the reader and let the save succeed.
    db().SetEsperaBloqueo(100);
    {
        // Another instance reads the declaration all through the commit.
        std::atomic<bool> leyendo{false};
        // The connection is opened inside the thread because Qt allows a database connection to be
        // used only from the thread that created it.
        std::thread lector([&] {
            CDaoDatabase tercera;
            tercera.Open(bd.ruta());
            QSqlQuery q(tercera.Conexion());
            // BEGIN alone takes no lock; the SELECT after it does, and the open transaction keeps
            // it until the COMMIT.
            q.exec(QStringLiteral("BEGIN"));
            q.exec(QStringLiteral("SELECT COUNT(*) FROM FUDECLAR"));
            q.next();
            // Set only after a row has been fetched, so the lock is held by the time the main
            // thread starts its save.
            leyendo = true;
            QThread::msleep(1000);
            // An unfinished SELECT would keep the read lock beyond the COMMIT.
            q.finish();
            q.exec(QStringLiteral("COMMIT"));
        });
        while (!leyendo)
            QThread::msleep(1);
        // EXPECT, not ASSERT: an early return would destroy a thread not yet joined, which ends
        // the whole program.
        EXPECT_FALSE(doc.SalvarDatos());
        lector.join();
    }
    // Told once, nothing written, and no transaction left for the next save
    // to vanish into.
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(db().GetNivelTransaccion(), 0);
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("uno"));
    EXPECT_TRUE(doc.EstaModificado());
    // The same document saves again without reloading, so the failed commit must not have left it
    // holding a stamp that was never stored.
    EXPECT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("nuevo"));
    otra.Close();
    // The connection that saved would also see its own uncommitted rows. A fresh one sees just
    // what was committed.
    CDaoDatabase nueva;
    nueva.Open(bd.ruta());
    QSqlQuery q(nueva.Conexion());
    q.exec(QStringLiteral("SELECT DEVALOR FROM FUDETADE WHERE CDCASILLA = '001'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("nuevo"));
}

// The trigger makes the stamp update itself fail. That is a database error, not another user's
// change, so the document must report it as such and keep its changes.
TEST_F(Bloqueo, ErrorDeBaseAlComprobarNoEsCambioDeOtroUsuario)
{
    const QString codigo = DeclaracionGuardada();
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    doc.MostrarPagina(0);
    doc.SetCasilla(1, 0, QStringLiteral("pendiente"));

    db().Execute(QStringLiteral("CREATE TRIGGER sin_sello BEFORE UPDATE OF FETIMESTAMP ON FUDECLAR "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    EXPECT_FALSE(doc.SalvarDatos());
    EXPECT_EQ(app.m_mensajes.size(), 1);
    EXPECT_FALSE(Mensajes().contains(CargarTexto(IDS_DECLARACION_MODIFICADA)));
    EXPECT_TRUE(doc.EstaModificado());
    // The answer is also true when the check could not be made, so a caller that goes by it stops
    // in both cases.
    EXPECT_TRUE(doc.CambioTimeStamp());
    doc.ErrorTimeStamp(); // nothing more to tell
    EXPECT_FALSE(Mensajes().contains(CargarTexto(IDS_DECLARACION_MODIFICADA)));
    EXPECT_TRUE(doc.EstaModificado());

    db().Execute(QStringLiteral("DROP TRIGGER sin_sello"));
    EXPECT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("pendiente"));
}

// The table is away only while ActualizarTimeStamp runs and is back before the save. The document
// has to remember that it could not stamp, and refuse although the database now works.
TEST_F(Bloqueo, SelloQueNoSePudoTomarRechazaElGuardadoSinPerderCambios)
{
    const QString codigo = DeclaracionGuardada();
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    doc.MostrarPagina(0);
    doc.SetCasilla(1, 0, QStringLiteral("pendiente"));

    db().Execute(QStringLiteral("ALTER TABLE FUDECLAR RENAME TO FUDECLAR_FUERA"));
    doc.ActualizarTimeStamp();
    db().Execute(QStringLiteral("ALTER TABLE FUDECLAR_FUERA RENAME TO FUDECLAR"));

    EXPECT_FALSE(doc.SalvarDatos());
    EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_SELLO_NO_COMPROBADO)});
    EXPECT_TRUE(doc.EstaModificado());
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("uno"));
}

// The order a dialog follows: check the stamp, then take a new one. The document keeps the stamp
// it took, so its own save passes while the other document is out of date.
TEST_F(Bloqueo, DialogoQueTomaElSello)
{
    const QString codigo = DeclaracionGuardada();
    CFormaPrueba doc;
    CFormaPrueba otro(&otra);
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    ASSERT_TRUE(otro.CargarDatos(codigo, true, false));
    ASSERT_FALSE(doc.CambioTimeStamp());
    doc.ActualizarTimeStamp();
    EXPECT_TRUE(doc.SalvarDatos());
    EXPECT_TRUE(otro.CambioTimeStamp());
    otro.ErrorTimeStamp();
    EXPECT_EQ(Mensajes(), QStringList{CargarTexto(IDS_DECLARACION_MODIFICADA)});
    EXPECT_FALSE(otro.EstaModificado());
}

// Another instance deleted the declaration: a save, and a dialog's guard,
// say so, nothing comes back under its code, and the changes stay in the
// document.
TEST_F(Bloqueo, UnaDeclaracionDadaDeBajaPorOtroSeDice)
{
    const QString codigo = DeclaracionGuardada();
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    doc.MostrarPagina(0);
    doc.SetCasilla(1, 0, QStringLiteral("pendiente"));
    ASSERT_TRUE(EliminarDeclaracion(otra, codigo));

    EXPECT_TRUE(doc.CambioTimeStamp());
    doc.ErrorTimeStamp();
    EXPECT_FALSE(doc.SalvarDatos());
    // Two equal messages, one from ErrorTimeStamp and one from SalvarDatos.
    EXPECT_EQ(Mensajes(), QStringList(2, CargarTexto(IDS_DECLARACION_DADA_DE_BAJA)));
    // Header and box rows are added into one count, so 0 means that neither was written back.
    EXPECT_EQ(Valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM FUDECLAR WHERE CDDECLAR = ?) + "
                                   "(SELECT COUNT(*) FROM FUDETADE WHERE CDDECLAR = ?)"),
                    {codigo, codigo}),
              QStringLiteral("0"));
    EXPECT_EQ(doc.GetCasilla(1, 0), QStringLiteral("pendiente"));
}

// A declaration listed as stored that another instance generated since (its
// rows moved to the official code) is no longer under its code: removing it
// deletes nothing and says so, where one still stored goes whole.
TEST_F(Bloqueo, EliminarUnaQueOtroHaGeneradoNoBorraNada)
{
    const QString codigo = DeclaracionGuardada();
    const QString generada = DeclaracionGuardada(QStringLiteral("dos"));
    const QString oficial = QStringLiteral("6501000000001");
    CFormaPrueba otro(&otra);
    // Moves the rows to the official code over the other connection, as an instance generating the
    // declaration would; db() still asks for them under the old code.
    ASSERT_TRUE(otro.ActualizarCodDecl(generada, oficial));
    const QStringList filas = bd.FilasDeclaracion(oficial);
    ASSERT_FALSE(filas.isEmpty());

    EXPECT_EQ(EliminarDeclaracionGuardada(db(), generada), EEliminacion::NoGuardada);
    EXPECT_EQ(bd.FilasDeclaracion(oficial), filas);
    EXPECT_EQ(EliminarDeclaracionGuardada(db(), codigo), EEliminacion::Eliminada);
    EXPECT_TRUE(bd.FilasDeclaracion(codigo).isEmpty());
    // The refusal is told through the returned value alone; no message is shown from here.
    EXPECT_TRUE(Mensajes().isEmpty());
}

// Holds the path of the parent's database. In an ordinary run of the tests it is not set, and the
// child test skips itself.
const char* const kVariableHijo = "DOCUMENT_TESTS_GUARDADO_INTERRUMPIDO";
const char* const kEnTransaccion = "EN_TRANSACCION";

// Run by the test below as a child process: saves a changed declaration and
// stops for good in the middle of the save's transaction.
TEST(GuardadoInterrumpido, Hijo)
{
    const QString ruta = qEnvironmentVariable(kVariableHijo);
    if (ruta.isEmpty())
        GTEST_SKIP() << "only as the child of GuardadoInterrumpido.ProcesoMuerto";
    // Built by hand instead of through the fixture, because the child has to work on the database
    // its parent prepared.
    CAppGrabadora app;
    CDaoDatabase db;
    db.Open(ruta);
    app.m_pDB = &db;
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(qEnvironmentVariable("DOCUMENT_TESTS_CODIGO"), true, false));
    doc.SetCasilla(1, 0, QStringLiteral("a medias"));
    ASSERT_TRUE(doc.AnadirPagina("2", 3));
    doc.m_alGuardarParticipantes = [] {
        printf("%s\n", kEnTransaccion);
        // Output to a pipe is buffered, and this process never ends by itself; without the flush
        // the parent would wait in vain for the line.
        fflush(stdout);
        for (;;)
            QThread::sleep(1);
    };
    doc.SalvarDatos();
}

// Killing the child runs no destructor and no rollback of its own. What it had written is undone
// by SQLite from the journal when the file is next read.
TEST_F(Bloqueo, ProcesoMuertoAMitadDeGuardarNoCambiaNada)
{
    const QString codigo = DeclaracionGuardada();
    const QString antes = Valor("SELECT FEGRABA || FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?", {codigo});

    QProcess hijo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kVariableHijo), bd.ruta());
    entorno.insert(QStringLiteral("DOCUMENT_TESTS_CODIGO"), codigo);
    hijo.setProcessEnvironment(entorno);
    // Starts this same test program, limited to the one test that plays the child.
    hijo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=GuardadoInterrumpido.Hijo")});
    QByteArray salida;
    // The output arrives in pieces mixed with the test framework's own lines, so it is gathered
    // until the marker appears. A child that ends early or stays silent for 20 seconds ends the
    // loop, and the check below fails with its output.
    while (!salida.contains(kEnTransaccion) && hijo.waitForReadyRead(20000))
        salida += hijo.readAllStandardOutput();
    ASSERT_TRUE(salida.contains(kEnTransaccion)) << salida.constData();
    hijo.kill();
    // The file locks are released when the process is really gone, so the reads below must wait
    // for that.
    ASSERT_TRUE(hijo.waitForFinished(10000));

    EXPECT_EQ(Valor("SELECT FEGRABA || FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?", {codigo}), antes);
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("uno"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM FUESTRUDE WHERE CDDECLAR = ?", {codigo}), "2");

    // The lock went with the process: this instance saves as before.
    CFormaPrueba doc;
    ASSERT_TRUE(doc.CargarDatos(codigo, true, false));
    doc.SetCasilla(1, 0, QStringLiteral("después"));
    EXPECT_TRUE(doc.SalvarDatos());
    EXPECT_EQ(Casilla1(codigo), QStringLiteral("después"));
}

} // namespace
