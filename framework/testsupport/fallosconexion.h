#pragma once

#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>

class CDaoDatabase;

// What a statement can meet: an error, as the engine reports it, or its
// database file moved away; with the message that the user must get for it.
struct stTipoFallo
{
    const char* szNombre;
    // The engine's result code (extended where it has one) and its text.
    int nCodigo;
    const char* szTexto;
    // The engine ends the open transaction along with the statement, as a
    // failing disk may make it.
    bool bTerminaTransaccion;
    // The message, for the database file `sRuta`.
    QString (*mensaje)(const QString& sRuta);
    // No error: before the statement, the file of the database it runs on
    // is moved away, or replaced by a copy of itself, one and the other in
    // turn from one statement to the next; it is put back where it was
    // once the fault ends. The statements of a creation or an upgrade,
    // which have no database open, meet nothing.
    bool bFicheroMovido = false;

    QSqlError Error() const;
};

// A failing disk (which ends the transaction), a full one, a database busy
// with another program's write, a table locked by another statement.
extern const stTipoFallo kTiposFallo[4];
// The database file moved or replaced while the program has it open.
extern const stTipoFallo kFicheroMovido;
// Every kind: those of kTiposFallo, then kFicheroMovido.
QList<const stTipoFallo*> TodosLosTiposFallo();

// While it lives, the `nSentencia`-th step of a statement that any
// connection takes after it was made (from 1) meets `tipo`; with 0 none
// does. It counts the steps either way: a statement's preparation when the
// connection has it not prepared already, its run, and each move to a row
// after its first.
class CFalloProgramado
{
public:
    CFalloProgramado(const stTipoFallo& tipo, int nSentencia);
    // A file moved or replaced is put back.
    ~CFalloProgramado();
    CFalloProgramado(const CFalloProgramado&) = delete;
    CFalloProgramado& operator=(const CFalloProgramado&) = delete;

    // Each step counted, in order: a run as the statement's text; a
    // preparation and a later row named so before it.
    const QStringList& Corridas() const { return m_aCorridas; }
    bool Ocurrido() const { return !m_sFallida.isEmpty(); }
    // The step that met the fault.
    QString Fallida() const { return m_sFallida; }

private:
    void MoverFichero(const QString& sRuta);

    const stTipoFallo& m_tipo;
    int m_nSentencia;
    int m_nSentencias = 0;
    QStringList m_aCorridas;
    QString m_sFallida;
    // The file moved away, where it went, and whether a copy took its place.
    QString m_sMovido;
    QString m_sAparte;
    bool m_bSustituido = false;
};

// While it lives, the statements that connections run are counted by the
// fault, and may meet it, or (with false) are not and do not; once it ends,
// as before. A command given in a window that the user fills sweeps so only
// what the user's answer starts.
class CFallosContados
{
public:
    explicit CFallosContados(bool bContados);
    ~CFallosContados();
    CFallosContados(const CFallosContados&) = delete;
    CFallosContados& operator=(const CFallosContados&) = delete;

private:
    bool m_bAntes;
};

// A command that writes, driven in the program as the user gives it.
class IOrdenConFallos
{
public:
    virtual ~IOrdenConFallos() = default;

    // The program just before the command: its database as it was at the
    // start, the windows the command is given in open, what the user typed
    // in them typed, and no message told.
    virtual void Preparar() = 0;
    // The command.
    virtual void Ejecutar() = 0;

    virtual QString RutaBase() const = 0;
    // The program's connection; null when it has none.
    virtual CDaoDatabase* Conexion() const = 0;
    // Every message told since Preparar, in order.
    virtual QStringList Mensajes() const = 0;
    // What the program is at: the declarations its windows hold, in which
    // state and mode, the settings it uses. A command that failed leaves it
    // as before; one that got over a fault, as after.
    virtual QStringList Estado() const = 0;
    // What the windows show of what the user typed, which a command that
    // failed must leave as it was; one that got over a fault silently, as
    // the command leaves it without one.
    virtual QStringList Ventanas() const = 0;
    // Whether the command, once what it writes is stored, opens it in a
    // window: then a fault that stops the open leaves the program as before
    // the command and the rows as after it, and says so once.
    virtual bool AbreLoEscrito() const { return false; }
    // Columns whose values differ from one run to the next by themselves
    // (times); they are not compared.
    virtual QStringList ColumnasVariables() const;
    // Tables that the command writes whole on their own, as one unit each
    // group (each file of a load); the tables no unit names are one more.
    // None by default: the command writes the whole database as one.
    virtual QList<QStringList> Unidades() const;
};

// Every row of every table of the database file, as "TABLE: value|value..."
// with the values as the engine quotes them (so that NULL and '' tell
// apart), sorted; without the columns `aSinComparar`, and each value stored
// encrypted shown as one. A file that is not there, or not a database,
// gives one line that says so.
QStringList FilasBase(const QString& sRuta, const QStringList& aSinComparar);

// What the engine's integrity check finds in the file: "ok" when nothing.
QString IntegridadBase(const QString& sRuta);

// The rows of `aEsperadas` that `aFilas` lacks ("falta ...") and those it
// has besides ("sobra ...").
QStringList Diferencias(const QStringList& aEsperadas, const QStringList& aFilas);

// A part of a sweep: the runs whose N is `nParte` modulo `nPartes` (N from
// 1, `nParte` from 1 to `nPartes`), each part sweeping on until a run of its
// own meets no fault. The parts of a command together make its whole sweep,
// each run with the same kind of error.
struct stParteBarrido
{
    int nParte = 1;
    int nPartes = 1;
};

// Runs the command with no fault, then again and again with its N-th
// step failing, N = 1, 2, ... until a run meets no fault: a statement that
// writes, or begins or ends a transaction, with each kind of `aTipos` in a
// run of its own; one that reads, a preparation and a later row, with one
// kind, the kinds in turn from one read to the next. After each run that
// met one, the database file is back where it was and whole, the engine
// holds no transaction on the connection (nor does the program count one),
// and each unit of tables is as before the command or as the run without a
// fault left it.
// Either the command got over the fault: every unit and the program's state
// as after, and told what it tells without one, with the windows as after;
// or that and, anywhere, one message more that holds the kind's, for a read
// whose failure changed nothing stored (what the windows then show is not
// compared). Or it did not: the user was told once, in a message that holds
// the kind's, the program's state is as before, the windows hold what was
// typed, and the command given again does what the run without a fault did
// and tells what it tells then. Each breach is a test failure naming the
// statement that failed. Rows, state and windows compare a date of any day
// the sweep ran on as the same, so a default of today's date stays equal
// past midnight. Only the runs of `parte`, when given. The number of runs
// that met a fault.
int BarrerFallos(IOrdenConFallos& orden, const QList<const stTipoFallo*>& aTipos, stParteBarrido parte = {});
// BarrerFallos with every kind, TodosLosTiposFallo.
int BarrerFallos(IOrdenConFallos& orden);
