/*
 * Runs a command over and over with a database fault at one statement after another, and checks
 * that it ends either done or not done, with nothing in between. BarrerFallos first runs it
 * without a fault to record rows, state, windows and messages, then arms a CFalloProgramado for
 * statement n and compares what the run leaves with that record. The fault counts the steps that
 * CDaoDatabase reports to its test hook, which holds one fault at a time. The file is read back
 * through separate Qt connections, so the checks add nothing to that count.
 */
#include "fallosconexion.h"

#include "database/dao/daodatabase.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

QString MensajeDisco(const QString& sRuta)
{
    return QStringLiteral("Error de lectura o escritura en el disco del fichero de base de datos '%1'. Compruebe que "
                          "el disco o la unidad de red en que está sigue disponible y vuelva a intentarlo")
        .arg(QDir::toNativeSeparators(sRuta));
}

QString MensajeLleno(const QString& sRuta)
{
    return QStringLiteral("No queda espacio en el disco del fichero de base de datos '%1'. Los cambios no se han "
                          "guardado. Libere espacio en ese disco y vuelva a intentarlo")
        .arg(QDir::toNativeSeparators(sRuta));
}

// What the messages of a file moved and of one replaced say alike.
QString MensajeMovido(const QString& sRuta)
{
    return QStringLiteral("El fichero de base de datos '%1' se ha ").arg(QDir::toNativeSeparators(sRuta));
}

QString MensajeOcupada(const QString&)
{
    return QStringLiteral("No se puede acceder a los datos porque están siendo utilizados de forma exclusiva por otro "
                          "usuario. Por favor inténtelo más tarde");
}

// Runs `leer` on a read-only connection of its own to the file, one that the
// tests' fault passes by; its answer, or `sSinBase` when the file cannot be
// opened as a database.
template <class Lectura>
QStringList LeerBase(const QString& sRuta, const QString& sSinBase, Lectura leer)
{
    // Adding a connection under a name already in use would replace the earlier one, so each call
    // takes a new number.
    static QAtomicInt contador;
    const QString sNombre = QStringLiteral("fallos-lectura-%1").arg(contador.fetchAndAddRelaxed(1));
    QStringList aLineas;
    {
        // This scope ends the handle before removeDatabase, which would otherwise find the
        // connection still in use. Queries made by `leer` must likewise not outlive it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sNombre);
        db.setDatabaseName(sRuta);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!QFileInfo::exists(sRuta) || !db.open())
            aLineas << sSinBase;
        else
            aLineas = leer(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(sNombre);
    return aLineas;
}

// Keeps a report short: of 15 lines it gives the first 12 and "... 3 more".
QStringList Primeras(const QStringList& aLineas, qsizetype n = 12)
{
    QStringList aPrimeras = aLineas.mid(0, n);
    if (aLineas.size() > n)
        aPrimeras << QStringLiteral("... %1 more").arg(aLineas.size() - n);
    return aPrimeras;
}

// Read by the hook at each step: while it is false, steps go through without being counted,
// recorded or failed.
bool g_bContados = true;

// A value stored encrypted, which a random start makes differ each time it
// is written: the rows show that there is one.
const QRegularExpression kCifrado(QStringLiteral("'\\{AES\\}[^']*'"));
// The single quotes belong to the pattern and to this text because quote() in FilasBase puts them
// around a stored string.
const QString kCifradoVisto = QStringLiteral("'{AES}...'");
const QString kMarcaCifrado = QStringLiteral("'{AES}");

// How many runs that break a rule a sweep reports before it stops.
constexpr int kRoturasMaximas = 3;

} // namespace

const stTipoFallo kTiposFallo[4] = {
    {"ErrorDisco", 778, "disk I/O error", true, &MensajeDisco},
    {"DiscoLleno", 13, "database or disk is full", false, &MensajeLleno},
    {"Ocupada", 5, "database is locked", false, &MensajeOcupada},
    {"Bloqueada", 6, "database table is locked", false, &MensajeOcupada},
};

// Carries no error of its own: the hook moves the file and lets the step go on, so any failure
// must come from what the program or the engine notices.
const stTipoFallo kFicheroMovido = {"FicheroMovido", 0, "", false, &MensajeMovido, true};

// The order matters to BarrerFallos, which deals the kinds out to the reads in turn. The pointers
// lead to static objects and stay valid.
QList<const stTipoFallo*> TodosLosTiposFallo()
{
    QList<const stTipoFallo*> aTipos;
    for (const stTipoFallo& tipo : kTiposFallo)
        aTipos << &tipo;
    return aTipos << &kFicheroMovido;
}

// Shaped like an error of Qt's SQLite driver, with the result code as text in nativeErrorCode, so
// code that looks at the number finds it there.
QSqlError stTipoFallo::Error() const
{
    return QSqlError(QStringLiteral("Unable to fetch row"), QString::fromLatin1(szTexto), QSqlError::StatementError,
                     QString::number(nCodigo));
}

namespace {

// How a step shows among those counted.
QString TextoPaso(const CDaoDatabase::stPasoPrueba& paso)
{
    // EsLectura recognises these two steps by the first word of the text, so the prefixes here and
    // the words there must change together.
    switch (paso.paso) {
    case CDaoDatabase::EPasoPrueba::Preparar: return QStringLiteral("preparación de ") + paso.sql;
    case CDaoDatabase::EPasoPrueba::FilaSiguiente: return QStringLiteral("fila siguiente de ") + paso.sql;
    case CDaoDatabase::EPasoPrueba::Ejecutar: break;
    }
    return paso.sql;
}

} // namespace

CFalloProgramado::CFalloProgramado(const stTipoFallo& tipo, int nSentencia)
    : m_tipo(tipo)
    , m_nSentencia(nSentencia)
{
    // The hook holds `this`, so the object must stay in place until its destructor clears the
    // hook. That clears it rather than restoring an earlier one, so two faults cannot be nested.
    CDaoDatabase::SetFalloPrueba([this](const CDaoDatabase::stPasoPrueba& paso) -> std::optional<QSqlError> {
        if (!g_bContados)
            return std::nullopt;
        ++m_nSentencias;
        m_aCorridas << TextoPaso(paso);
        // The count starts at 1, so statement 0 matches no step and the object just records. With
        // another number one step is hit, and later ones, such as the program's own ROLLBACK, go
        // through.
        if (m_nSentencias != m_nSentencia)
            return std::nullopt;
        // Set for a moved file too: a text here is how the sweep knows that the run reached
        // statement n.
        m_sFallida = m_aCorridas.constLast();
        if (m_tipo.bFicheroMovido) {
            if (paso.pBase)
                MoverFichero(paso.pBase->GetName());
            return std::nullopt;
        }
        // As the engine does when it gives the transaction up: outside one,
        // there is nothing to end. A ROLLBACK that fails ends it too.
        if (m_tipo.bTerminaTransaccion
            || (paso.paso == CDaoDatabase::EPasoPrueba::Ejecutar
                && paso.sql.trimmed().compare(u"ROLLBACK", Qt::CaseInsensitive) == 0))
            QSqlQuery(paso.conexion).exec(QStringLiteral("ROLLBACK"));
        return m_tipo.Error();
    });
}

// Puts a moved file back, so the checks after a run read the original database and not the copy
// that stood in for it.
CFalloProgramado::~CFalloProgramado()
{
    CDaoDatabase::SetFalloPrueba({});
    if (m_sMovido.isEmpty())
        return;
    if (m_bSustituido)
        QFile::remove(m_sMovido);
    // QFile::rename does not overwrite. If the path was left empty and the program created a new
    // file there, the rename fails and the test reports it.
    EXPECT_TRUE(QFile::rename(m_sAparte, m_sMovido))
        << "a file took the place of the database moved away: " << m_sMovido.toStdString();
}

// The parity of the statement number picks the variant: at statement 4 a copy takes the file's
// place, at statement 5 the path stays empty.
void CFalloProgramado::MoverFichero(const QString& sRuta)
{
    m_sMovido = sRuta;
    m_sAparte = sRuta + QStringLiteral(".aparte");
    m_bSustituido = m_nSentencia % 2 == 0;
    // A leftover from an earlier run would make the rename fail.
    QFile::remove(m_sAparte);
    EXPECT_TRUE(QFile::rename(m_sMovido, m_sAparte)) << m_sMovido.toStdString();
    if (m_bSustituido) {
        EXPECT_TRUE(QFile::copy(m_sAparte, m_sMovido)) << m_sMovido.toStdString();
    }
}

CFallosContados::CFallosContados(bool bContados)
    : m_bAntes(g_bContados)
{
    g_bContados = bContados;
}

CFallosContados::~CFallosContados()
{
    // Restores the former value rather than true, so that these objects can be nested.
    g_bContados = m_bAntes;
}

// FilasBase leaves columns of these names out of the rows in whichever table they appear, so a
// difference in them does not count.
QStringList IOrdenConFallos::ColumnasVariables() const
{
    return {QStringLiteral("FEGRABA"), QStringLiteral("FETIMESTAMP")};
}

// Gives each row as one line with its table in front, such as "T: 1|NULL|'a'". quote() keeps NULL
// apart from the text 'NULL' and 1 apart from '1'; without it a single NULL would turn the whole
// concatenation into NULL.
QStringList FilasBase(const QString& sRuta, const QStringList& aSinComparar)
{
    return LeerBase(sRuta, QStringLiteral("<no hay base de datos>"), [&](QSqlDatabase& db) {
        // Every table's columns in one statement, in the tables' order.
        QSqlQuery columnas(db);
        columnas.setForwardOnly(true);
        if (!columnas.exec(QStringLiteral("SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
                                          "WHERE m.type = 'table' ORDER BY m.name, c.cid")))
            return QStringList{QStringLiteral("<no es una base de datos: %1>").arg(columnas.lastError().text())};
        QList<std::pair<QString, QStringList>> tablas;
        while (columnas.next()) {
            const QString sTabla = columnas.value(0).toString();
            // The statement orders by table, so a name other than the last one starts a new entry.
            if (tablas.isEmpty() || tablas.constLast().first != sTabla)
                tablas.append({sTabla, {}});
            if (const QString sColumna = columnas.value(1).toString(); !aSinComparar.contains(sColumna))
                tablas.last().second << QStringLiteral("quote([%1])").arg(sColumna);
        }
        QStringList aFilas;
        for (const auto& [sTabla, aValores] : std::as_const(tablas)) {
            if (aValores.isEmpty())
                continue;
            // Only the file's own table and column names enter the statement.
            QSqlQuery filas(db);
            filas.setForwardOnly(true);
            const QString sPrefijo = sTabla + QStringLiteral(": ");
            const QString sValores = aValores.join(QStringLiteral(" || '|' || "));
            // A table that cannot be read leaves a line of its own, so it shows up as a difference
            // instead of passing for an empty one.
            if (!filas.exec(QStringLiteral("SELECT %1 FROM [%2]").arg(sValores, sTabla)))
                aFilas << sPrefijo + QStringLiteral("<ilegible: %1>").arg(filas.lastError().text());
            while (filas.next()) {
                QString sFila = sPrefijo + filas.value(0).toString();
                if (sFila.contains(kMarcaCifrado))
                    sFila.replace(kCifrado, kCifradoVisto);
                aFilas << std::move(sFila);
            }
        }
        // The SELECTs set no order. Sorted lines let callers compare two readings with ==.
        aFilas.sort();
        return aFilas;
    });
}

// A missing or unopenable file gives "ok" here, since FilasBase already shows that case as a line
// of its own. Otherwise the answer is what the engine's check says, a single "ok" for a sound
// file.
QString IntegridadBase(const QString& sRuta)
{
    return LeerBase(sRuta, QStringLiteral("ok"), [](QSqlDatabase& db) {
               QStringList aHallazgos;
               QSqlQuery q(db);
               if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
                   return QStringList{q.lastError().text()};
               while (q.next())
                   aHallazgos << q.value(0).toString();
               return aHallazgos;
           })
        .join(u'\n');
}

// Compares by count and ignores order. With A, A, B expected and A, C found, the counts are A 1, B
// 1, C -1, which gives "falta A", "falta B" and "sobra C"; the second "falta A" is dropped as a
// duplicate.
QStringList Diferencias(const QStringList& aEsperadas, const QStringList& aFilas)
{
    QHash<QString, int> veces;
    for (const QString& sFila : aEsperadas)
        ++veces[sFila];
    for (const QString& sFila : aFilas)
        --veces[sFila];
    QStringList aDiferencias;
    for (const QString& sFila : aEsperadas)
        if (veces.value(sFila) > 0)
            aDiferencias << QStringLiteral("falta ") + sFila;
    for (const QString& sFila : aFilas)
        if (veces.value(sFila) < 0)
            aDiferencias << QStringLiteral("sobra ") + sFila;
    aDiferencias.removeDuplicates();
    return aDiferencias;
}

// With no units named, the tables together form a single unit that must change as a whole.
QList<QStringList> IOrdenConFallos::Unidades() const
{
    return {};
}

namespace {

// The rows of the tables of one unit: those of `aTablas`, or with none
// named, those of no unit of `unidades`.
QStringList FilasUnidad(const QStringList& aFilas, const QStringList& aTablas, const QList<QStringList>& unidades)
{
    QStringList aDeUnidad;
    for (const QString& sFila : aFilas) {
        // Relies on the "table: " prefix that FilasBase writes. A line such as "<no hay base de
        // datos>" has no table, so it falls to the unit of unnamed tables and is still compared.
        const QString sTabla = sFila.section(u':', 0, 0);
        const bool bNombrada = std::any_of(unidades.cbegin(), unidades.cend(),
                                           [&sTabla](const QStringList& u) { return u.contains(sTabla); });
        if (aTablas.isEmpty() ? !bNombrada : aTablas.contains(sTabla))
            aDeUnidad << sFila;
    }
    return aDeUnidad;
}

// Whether `aMensajes` are `aSinFallo` with, at most and anywhere, one more
// that holds `sMensaje`.
bool SinFalloYUnoMas(const QStringList& aMensajes, const QStringList& aSinFallo, const QString& sMensaje)
{
    // Tries leaving out each message that holds the text: with a, b expected, the list a, X, b
    // passes because removing X gives a, b.
    if (aMensajes == aSinFallo)
        return true;
    for (qsizetype i = 0; i < aMensajes.size(); ++i)
        if (aMensajes.at(i).contains(sMensaje) && aMensajes.mid(0, i) + aMensajes.mid(i + 1) == aSinFallo)
            return true;
    return false;
}

// Whether the step only reads: a statement that reads, a statement's
// preparation, a move to a later row.
bool EsLectura(const QString& sPaso)
{
    // Judges by the first word alone. The preparation of an UPDATE counts as a read, while a
    // statement starting with WITH does not and so meets the kinds of fault one by one.
    const QString sInicio = sPaso.trimmed().section(u' ', 0, 0);
    return sInicio.compare(u"SELECT", Qt::CaseInsensitive) == 0 || sInicio.compare(u"PRAGMA", Qt::CaseInsensitive) == 0
           || sInicio == u"preparación" || sInicio == u"fila";
}

// The lines with each day the sweep has run on written as one mark: a
// default of today's date stored or shown by a run is the same after
// midnight as before it.
QStringList ConHoyMarcado(QStringList aLineas, const QDate& desde)
{
    // A sweep that passes midnight marks both dates. Dates written in another form than dd/MM/yyyy
    // are left as they are.
    for (QDate dia = desde; dia <= QDate::currentDate(); dia = dia.addDays(1)) {
        const QString sDia = dia.toString(QStringLiteral("dd/MM/yyyy"));
        for (QString& sLinea : aLineas)
            sLinea.replace(sDia, QStringLiteral("<hoy>"));
    }
    return aLineas;
}

// Each command starts from the program's event loop, which waits between
// two commands: what one command told once is told again by the next.
void DesdeElBucleDeEventos()
{
    // The empty timer makes sure that an event comes, so the wait below returns.
    QTimer::singleShot(0, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int BarrerFallos(IOrdenConFallos& orden)
{
    return BarrerFallos(orden, TodosLosTiposFallo());
}

int BarrerFallos(IOrdenConFallos& orden, const QList<const stTipoFallo*>& aTipos, stParteBarrido parte)
{
    // `aTipos` must not be empty either: its first element is taken and its size is used as a
    // divisor.
    Q_ASSERT(parte.nParte >= 1 && parte.nParte <= parte.nPartes);
    const QStringList aSinComparar = orden.ColumnasVariables();
    const QDate desde = QDate::currentDate();
    const auto filas = [&] { return ConHoyMarcado(FilasBase(orden.RutaBase(), aSinComparar), desde); };
    const auto estadoDe = [&] { return ConHoyMarcado(orden.Estado(), desde); };
    const auto ventanasDe = [&] { return ConHoyMarcado(orden.Ventanas(), desde); };
    const auto ejecutarSinFallo = [&] {
        DesdeElBucleDeEventos();
        // Statement 0 is not met, so the kind given here has no effect; the object serves to list
        // the steps.
        CFalloProgramado ninguno(*aTipos.constFirst(), 0);
        orden.Ejecutar();
        return ninguno.Corridas();
    };
    QList<QStringList> unidades = orden.Unidades();
    const QList<QStringList> nombradas = unidades;
    // The added empty list stands for the tables that no unit names, so a change in one of those
    // is checked too. `nombradas` stays without it, for FilasUnidad to tell which tables are
    // named.
    unidades << QStringList();

    orden.Preparar();
    const QStringList antes = filas();
    const QStringList estado = estadoDe();
    const QStringList ventanas = ventanasDe();
    const QStringList aSentencias = ejecutarSinFallo();
    const auto nSentencias = aSentencias.size();
    const QStringList despues = filas();
    const QStringList estadoDespues = estadoDe();
    const QStringList ventanasDespues = ventanasDe();
    const QStringList aSinFallo = orden.Mensajes();
    // The checks below recognise a fault by this text, so a run without one must not tell it.
    for (const stTipoFallo* pTipo : aTipos)
        for (const QString& sSinFallo : aSinFallo)
            EXPECT_FALSE(sSinFallo.contains(pTipo->mensaje(orden.RutaBase())))
                << "without a fault: " << sSinFallo.toStdString();
    // If before and after were equal, a command done could not be told from one not done.
    EXPECT_FALSE(antes == despues && estado == estadoDespues && ventanas == ventanasDespues)
        << "the command did nothing";
    EXPECT_GT(nSentencias, 0);

    int nFallos = 0;
    int nRoturas = 0;
    // The N-th statement of the command given with a fault, that kind of
    // error; whether it met it.
    const auto barrer = [&](int n, const stTipoFallo& tipo) {
        const QString sMensaje = tipo.mensaje(orden.RutaBase());
        orden.Preparar();
        QString sFallida;
        // Pending events run before the fault is armed, so statements they cause do not shift the
        // numbering.
        DesdeElBucleDeEventos();
        {
            // The scope ends the fault before anything is checked: the hook is cleared and a moved
            // file is back in its place when the rows are read.
            CFalloProgramado fallo(tipo, n);
            orden.Ejecutar();
            sFallida = fallo.Fallida();
        }
        // The command ran fewer than n steps, so nothing failed and it must leave the rows of the
        // first run. The false returned ends the sweep.
        if (sFallida.isEmpty()) {
            EXPECT_EQ(Diferencias(despues, filas()), QStringList()) << "the run past the last statement";
            return false;
        }
        ++nFallos;

        QStringList aRoturas;
        if (const QString sIntegridad = IntegridadBase(orden.RutaBase()); sIntegridad != u"ok")
            aRoturas << QStringLiteral("the file is damaged: ") + sIntegridad;
        // The engine's own view comes first, then the program's count, which must agree that no
        // transaction is open. Without a connection there is nothing to check.
        if (const CDaoDatabase* pDB = orden.Conexion(); pDB && pDB->EnTransaccionDelMotor())
            aRoturas << QStringLiteral("the engine keeps a transaction open on the connection");
        else if (pDB && (pDB->GetNivelTransaccion() != 0 || pDB->TransaccionPerdida()))
            aRoturas << QStringLiteral("the program counts a transaction open that the engine has not");
        const QStringList aFilas = filas();
        const QStringList aMensajes = orden.Mensajes();
        // `bHecha` stays true while every unit is as after, `bEntera` while none is half written.
        // With one unit done and another still as before, they end false and true, and the run is
        // held to the rules of a command not done.
        bool bHecha = true;
        bool bEntera = true;
        for (const QStringList& aTablas : std::as_const(unidades)) {
            const QStringList aUnidad = FilasUnidad(aFilas, aTablas, nombradas);
            const QStringList aAntes = FilasUnidad(antes, aTablas, nombradas);
            const QStringList aDespues = FilasUnidad(despues, aTablas, nombradas);
            // A unit the command does not touch is the same before and after, so it passes here
            // and decides nothing.
            if (aUnidad == aDespues)
                continue;
            bHecha = false;
            if (aUnidad != aAntes) {
                bEntera = false;
                aRoturas << QStringLiteral("rows neither as before nor as after; against before:")
                         << Primeras(Diferencias(aAntes, aUnidad)) << QStringLiteral("against after:")
                         << Primeras(Diferencias(aDespues, aUnidad));
            }
        }
        const QStringList aEstado = estadoDe();
        // Covers a command that wrote its rows but could not then open them: the program may stay
        // as before if the fault's message is the one thing told.
        const bool bSinAbrir = orden.AbreLoEscrito() && aEstado == estado && aMensajes.size() == 1
                               && aMensajes.constFirst().contains(sMensaje);
        // A command that changes no rows has `bHecha` true even when it failed, so the state has
        // to agree as well. If this test fails with whole rows, the run is judged by the next
        // branch.
        if (bHecha && (aEstado == estadoDespues || bSinAbrir) && SinFalloYUnoMas(aMensajes, aSinFallo, sMensaje)) {
            // Got over it: a read whose failure changed nothing stored may
            // say so, and what it would have shown may be missing.
            if (const QStringList aVentanas = ventanasDe(); aMensajes == aSinFallo && aVentanas != ventanasDespues)
                aRoturas << QStringLiteral("done without a word, but the windows are not as after:")
                         << Primeras(Diferencias(ventanasDespues, aVentanas));
        } else if (bEntera) {
            if (aEstado != estado)
                aRoturas << QStringLiteral("not done, but the program is not as before:")
                         << Primeras(Diferencias(estado, aEstado));
            // The user must be told once: neither silence nor a second message for the same fault
            // passes.
            if (aMensajes.size() != 1 || !aMensajes.constFirst().contains(sMensaje))
                aRoturas << QStringLiteral("not done, and told %1 messages:").arg(aMensajes.size()) << aMensajes;
            if (const QStringList aVentanas = ventanasDe(); aVentanas != ventanas)
                aRoturas << QStringLiteral("the windows lost what was typed:")
                         << Primeras(Diferencias(ventanas, aVentanas));
            // Repeats the command without calling Preparar, on purpose from what the failed run
            // left, to show that trying again completes it.
            ejecutarSinFallo();
            if (const QStringList aOtraVez = Diferencias(despues, filas()); !aOtraVez.isEmpty())
                aRoturas << QStringLiteral("given again, the command leaves:") << Primeras(aOtraVez);
            // The list keeps the messages of the failed run in front, so skipping that many leaves
            // those of the repeat.
            if (const QStringList aOtra = orden.Mensajes().mid(aMensajes.size()); aOtra != aSinFallo)
                aRoturas << QStringLiteral("given again, it tells:") << aOtra;
            if (const QStringList aEstado = estadoDe(); aEstado != estadoDespues)
                aRoturas << QStringLiteral("given again, the program is not as after:")
                         << Primeras(Diferencias(estadoDespues, aEstado));
            if (const QStringList aVentanas = ventanasDe(); aVentanas != ventanasDespues)
                aRoturas << QStringLiteral("given again, the windows are not as after:")
                         << Primeras(Diferencias(ventanasDespues, aVentanas));
        }
        if (!aRoturas.isEmpty()) {
            aRoturas << QStringLiteral("told:") << aMensajes;
            ++nRoturas;
            ADD_FAILURE() << tipo.szNombre << ", statement " << n << " of " << nSentencias << " failing ("
                          << sFallida.simplified().left(160).toStdString() << "):\n"
                          << aRoturas.join(u'\n').toStdString();
        }
        return true;
    };
    // The kind each read meets: the kinds in turn from one read to the next.
    QList<const stTipoFallo*> aTipoLectura;
    // Dealt out over the whole list of statements before the parts are split, so a read meets the
    // same kind in whichever part it falls. With five kinds, the sixth read meets the first kind
    // again. Null marks a step that is not a read.
    for (qsizetype i = 0, nLecturas = 0; i < nSentencias; ++i)
        aTipoLectura << (EsLectura(aSentencias.at(i)) ? aTipos.at(nLecturas++ % aTipos.size()) : nullptr);
    // Part 2 of 3 takes statements 2, 5, 8 and so on. There is no upper bound on n: the loop ends
    // with a run that meets no fault, or once enough runs have broken a rule.
    for (int n = parte.nParte; nRoturas < kRoturasMaximas; n += parte.nPartes) {
        // A read fails alike whatever the engine says; a write, the start
        // or end of a transaction each way it may.
        const stTipoFallo* pLectura = n <= nSentencias ? aTipoLectura.at(n - 1) : nullptr;
        bool bFallo = true;
        if (pLectura)
            bFallo = barrer(n, *pLectura);
        else
            for (const stTipoFallo* pTipo : aTipos)
                if (nRoturas < kRoturasMaximas && !(bFallo = barrer(n, *pTipo)))
                    break;
        if (!bFallo)
            break;
    }
    // Counts the runs that met their fault, so a statement tried with several kinds adds one for
    // each.
    return nFallos;
}
