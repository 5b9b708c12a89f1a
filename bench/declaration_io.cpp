// Saves and loads declarations of 50 and 500 pages (100 box values a page),
// and a form-651 donation with its participants and goods (its annex pages
// stored), on a SQLite file, in documents without windows, each operation
// paired with a raw twin run right after it on the
// same connection, so that the ratio of each pair holds however busy the
// machine is:
// - a save after every value changed, against one transaction that does what
//   such a save must: the guarded header update, the DELETE of the rows and
//   their INSERT through one prepared statement (not for the donation, whose
//   boxes are mostly worked out from its goods);
// - a save after one value changed, against a transaction that does what
//   such a save must: the guarded header update and the update of one row;
// - a load into a new document, against raw selects of what it reads: the
//   header, the pages, the model's box types and the same rows, the
//   declaration's participants (kept for a cancel), and the lists and the
//   help texts that every declaration offers; for the donation, its goods
//   (kept for a cancel too) and the form's own lists as well.
// Each case prints the medians of its times and the median of its pairs'
// ratios: save_ratio=, save1_ratio=, load_ratio=; then it runs the one-value
// save and the load again with the commit's flush to disk off
// (synchronous = OFF), which leaves the program's own work against the
// twin's: save1_nosync_ratio=, load_nosync_ratio=.
//
// Then two instances of this program work at once on one file, each saving
// one changed value of its own 50-page declaration and loading the other's,
// first with the rollback journal the program uses, then with write-ahead
// logging and full synchronous commits: wal_ratio= is the median of the
// pairs' ratios of their rounds (below 1: write-ahead logging is faster).
#include "banco.h"
#include "donacion651.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "document/tesaldoc.h"
#include "document/vistasinventana.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kCasillasPorPagina = 100;
constexpr int kPares = 9;
// A one-value save takes about a millisecond, most of it the commit's flush
// to disk, which a busy machine delays unevenly: more pairs hold its median.
constexpr int kParesUna = 41;
const QString kModelo = QStringLiteral("650A1");
const QString kCrudo = QStringLiteral("CRUDO");
const QString kSelloCrudo = QStringLiteral("2024-01-01 00:00:00.000");

// One page type repeated, one occurrence per page.
class CDocBanco : public CTesalDoc
{
public:
    CDocBanco(CDaoDatabase* pDB, int nPaginas) : CTesalDoc(pDB), m_nPaginasBanco(nPaginas)
    {
        SetCodModelo(kModelo, QString());
    }
    bool CrearEstructPaginas() override
    {
        CTesalDoc::CrearEstructPaginas();
        for (int n = 0; n < m_nPaginasBanco; ++n)
            if (!CrearPagina(n, stPagina(n, QStringLiteral("1"), n, true)))
                return false;
        return true;
    }
    IVistaPagina* CrearVistaTipo(const QString&) override { return new CVistaSinVentana; }

private:
    int m_nPaginasBanco;
};

QString valor(int pagina, int casilla, int vuelta)
{
    return QStringLiteral("Valor %1-%2-%3").arg(pagina).arg(casilla).arg(vuelta);
}

// Pairs of runs: before each pair `preparar` (untimed), then the operation
// and its twin; the medians of both and of the pairs' ratios.
struct Pares
{
    double operacion = 0;
    double gemela = 0;
    double razon = 0;
};

Pares medirPares(const std::function<void(int)>& preparar, const std::function<void(int)>& operacion,
                 const std::function<void(int)>& gemela, int nPares = kPares)
{
    QList<double> operaciones, gemelas, razones;
    for (int vuelta = 0; vuelta < nPares; ++vuelta) {
        preparar(vuelta);
        const double a = milisegundos([&] { operacion(vuelta); });
        const double b = milisegundos([&] { gemela(vuelta); });
        operaciones << a;
        gemelas << b;
        razones << a / b;
    }
    return {mediana(operaciones), mediana(gemelas), mediana(razones)};
}

// The row of one box of the raw declaration, which the raw one-value save
// updates.
struct stFilaCruda
{
    QString sModelo;
    QString sCasilla;
    QString sCasRec;
};

// What a save of one changed value must do, in one transaction: the
// guarded header update (the stamp read last must still be there) and the
// update of the value's row.
class CUnaCruda
{
public:
    CUnaCruda(CDaoDatabase& db, stFilaCruda fila, QString sSello)
        : m_db(db)
        , m_fila(std::move(fila))
        , m_sSello(std::move(sSello))
    {
    }
    void operator()(int vuelta)
    {
        const QString sNuevo = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        m_db.BeginTrans();
        if (m_db.Execute(QStringLiteral("UPDATE FUDECLAR SET FETIMESTAMP = ?, FEGRABA = ?, CDESTADO = '0' "
                                        "WHERE CDDECLAR = ? AND FETIMESTAMP = ?"),
                         {sNuevo, sNuevo, kCrudo, m_sSello})
                != 1
            || m_db.Execute(QStringLiteral("UPDATE FUDETADE SET DEVALOR = ? WHERE CDDECLAR = ? AND CDMODELO = ? "
                                           "AND CDCASILLA = ? AND CDCASREC = ?"),
                            {valor(0, 0, vuelta), kCrudo, m_fila.sModelo, m_fila.sCasilla, m_fila.sCasRec})
                   != 1)
            fallar("one-value raw save");
        m_db.CommitTrans();
        m_sSello = sNuevo;
    }

private:
    CDaoDatabase& m_db;
    stFilaCruda m_fila;
    QString m_sSello;
};

// A raw select: its rows read, every value of them taken as text; the
// rows in which every value holds something.
int leerCrudo(CDaoDatabase& db, const QString& sql, const QVariantList& valores)
{
    int llenas = 0;
    QSqlQuery q(db.Conexion());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        fallar("raw select");
    const int columnas = q.record().count();
    while (q.next()) {
        bool llena = true;
        for (int c = 0; c < columnas; ++c)
            llena = !q.value(c).toString().isEmpty() && llena;
        llenas += llena ? 1 : 0;
    }
    return llenas;
}

// What the load of any declaration must read: the header, the pages, the
// model's box types and the declaration's own rows (the rows in which
// every value holds something: all of them), then its participants, the
// lists and the help texts.
int leerDeclaracionCruda(CDaoDatabase& db, const QString& codigo, const QString& sModelo)
{
    int llenas = leerCrudo(db, QStringLiteral("SELECT CDESTADO, FETIMESTAMP FROM FUDECLAR WHERE CDDECLAR = ?"), {codigo});
    llenas += leerCrudo(
        db, QStringLiteral("SELECT CDNUMPAG, DETIPOPAG, CDCASREC, DEVISIBLE FROM FUESTRUDE WHERE CDDECLAR = ?"), {codigo});
    llenas += leerCrudo(db, QStringLiteral("SELECT CDCASILLA, DETIPOPAG FROM PADEMOTIPA WHERE CDMODELO = ?"), {sModelo});
    llenas += leerCrudo(
        db, QStringLiteral("SELECT CDCASILLA, CDCASREC, DEVALOR FROM FUDETADE WHERE CDDECLAR = ? AND CDMODELO = ?"),
        {codigo, sModelo});
    leerCrudo(db, QStringLiteral("SELECT * FROM PAINTERVIN WHERE CDDECLAR = ?"), {codigo});
    leerCrudo(db,
              QStringLiteral("SELECT CDCONCEP, CDCODIGO, DEVALOR FROM PACONCOD WHERE CDCONCEP IN (?, ?, ?, ?, ?) "
                             "ORDER BY CDCONCEP, CDFILTRO, CDCODIGO"),
              {CONST_CON_PRV, CONST_CON_SGL, CONST_CON_ST, CONST_CON_OL, CONST_CON_CLC});
    leerCrudo(db, QStringLiteral("SELECT * FROM PADETAMO WHERE CDMODELO = ?"), {sModelo});
    return llenas;
}

// The one-value save and the load of a declaration, each against its twin.
struct stUnaYCarga
{
    Pares una;
    Pares carga;
};

// `cambiarUna` changes one value of `doc`, which `salvarUnaCruda` stores in
// the raw declaration; `nuevo` makes an empty document of the form that
// `cargar` loads, against `seleccionar`.
stUnaYCarga medirUnaYCarga(CTesalDoc& doc, const std::function<void(int)>& cambiarUna,
                           const std::function<void(int)>& salvarUnaCruda,
                           const std::function<std::unique_ptr<CTesalDoc>()>& nuevo,
                           const std::function<void(CTesalDoc&)>& cargar, const std::function<void(int)>& seleccionar)
{
    const auto salvar = [&](int) {
        if (!doc.SalvarDatos())
            fallar("SalvarDatos");
    };
    stUnaYCarga f;
    f.una = medirPares(cambiarUna, salvar, salvarUnaCruda, kParesUna);
    std::unique_ptr<CTesalDoc> otro;
    f.carga = medirPares([&](int) { otro = nuevo(); }, [&](int) { cargar(*otro); }, seleccionar);
    return f;
}

// Both with the commit's flush to disk, as the program works, and without.
void imprimirUnaYCarga(CDaoDatabase& db, const std::function<stUnaYCarga()>& medir)
{
    const stUnaYCarga con = medir();
    QSqlQuery(db.Conexion()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
    const stUnaYCarga sin = medir();
    QSqlQuery(db.Conexion()).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    std::printf("SalvarDatos_one_ms=%.2f one_value_raw_ms=%.2f save1_ratio=%.2f\n", con.una.operacion,
                con.una.gemela, con.una.razon);
    std::printf("CargarDatos_ms=%.2f raw_select_ms=%.2f load_ratio=%.2f\n", con.carga.operacion, con.carga.gemela,
                con.carga.razon);
    std::printf("no flush: SalvarDatos_one_ms=%.3f one_value_raw_ms=%.3f save1_nosync_ratio=%.2f\n", sin.una.operacion,
                sin.una.gemela, sin.una.razon);
    std::printf("no flush: CargarDatos_ms=%.2f raw_select_ms=%.2f load_nosync_ratio=%.2f\n", sin.carga.operacion,
                sin.carga.gemela, sin.carga.razon);
    std::fflush(stdout);
}

void caso(int nPaginas)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("banco.db"));
    CDaoDatabase db;
    crearYAbrir(db, ruta);
    {
        CDaoTransaccion preparacion(db);
        ejecutar(db, QStringLiteral("DELETE FROM PADEMOTIPA WHERE CDMODELO = ?"), {kModelo});
        for (int c = 1; c <= kCasillasPorPagina; ++c)
            ejecutar(db, QStringLiteral("INSERT INTO PADEMOTIPA VALUES (?, ?, '1')"),
                     {kModelo, QString::asprintf("%03d", c)});
        ejecutar(db, QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO, FETIMESTAMP) "
                                    "VALUES (?, ?, '0', ?)"),
                 {kCrudo, kModelo, kSelloCrudo});
        preparacion.Confirmar();
    }
    CTesalApp::Actual()->m_pDB = &db;

    CDocBanco doc(&db, nPaginas);
    if (!doc.NuevosDatos(QString(), QString(), QString(), QString()))
        fallar("NuevosDatos");
    const auto rellenar = [&](int vuelta) {
        for (int p = 0; p < nPaginas; ++p)
            for (int c = 1; c <= kCasillasPorPagina; ++c)
                doc.SetCasilla(c, p, valor(p, c, vuelta));
    };
    rellenar(-1);
    if (!doc.SalvarDatos())
        fallar("first SalvarDatos");
    const QString codigo = doc.GetCodDeclar();
    const auto salvar = [&](int) {
        if (!doc.SalvarDatos())
            fallar("SalvarDatos");
    };

    // What a save of every value must do, in one transaction.
    const auto salvarCrudo = [&](int vuelta) {
        db.BeginTrans();
        db.Execute(QStringLiteral("UPDATE FUDECLAR SET CDESTADO = ?, FEGRABA = ?, FETIMESTAMP = ? WHERE CDDECLAR = ?"),
                   {QStringLiteral("0"), QDateTime::currentDateTime(), kSelloCrudo, kCrudo});
        db.Execute(QStringLiteral("DELETE FROM FUDETADE WHERE CDDECLAR = ? AND CDMODELO = ?"), {kCrudo, kModelo});
        QSqlQuery q(db.Conexion());
        q.prepare(QStringLiteral("INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
                                 "VALUES (?, ?, ?, ?, ?)"));
        for (int p = 0; p < nPaginas; ++p) {
            for (int c = 1; c <= kCasillasPorPagina; ++c) {
                q.bindValue(0, kCrudo);
                q.bindValue(1, kModelo);
                q.bindValue(2, QString::asprintf("%03d", c));
                q.bindValue(3, QString::asprintf("%03d", p));
                q.bindValue(4, valor(p, c, vuelta));
                if (!q.exec())
                    fallar("raw insert");
            }
        }
        db.CommitTrans();
    };
    salvarCrudo(-1);
    const Pares todo = medirPares(rellenar, salvar, salvarCrudo);
    std::printf("pages=%d values=%d pairs=%d, %d for one value (medians)\n", nPaginas, nPaginas * kCasillasPorPagina,
                kPares, kParesUna);
    std::printf("SalvarDatos_ms=%.2f raw_save_ms=%.2f save_ratio=%.2f\n", todo.operacion, todo.gemela, todo.razon);

    CUnaCruda salvarUnaCruda(db, {kModelo, QStringLiteral("001"), QString::asprintf("%03d", nPaginas / 2)},
                             kSelloCrudo);
    const auto seleccionar = [&](int) {
        if (leerDeclaracionCruda(db, codigo, kModelo)
            != 1 + nPaginas + kCasillasPorPagina + nPaginas * kCasillasPorPagina)
            fallar("raw select count");
    };
    imprimirUnaYCarga(db, [&] {
        return medirUnaYCarga(
            doc, [&](int vuelta) { doc.SetCasilla(1, nPaginas / 2, valor(0, 0, vuelta)); }, std::ref(salvarUnaCruda),
            [&] { return std::make_unique<CDocBanco>(&db, nPaginas); },
            [&](CTesalDoc& otro) {
                if (!otro.CargarDatos(codigo, true, false) || otro.GetCasilla(kCasillasPorPagina, nPaginas - 1).isEmpty())
                    fallar("CargarDatos");
            },
            seleccionar);
    });
    CTesalApp::Actual()->m_pDB = nullptr;
}

// ---- A donation with participants and goods ---------------------------------

const stBienesDonacion kBienesDonacion{40, 100, 90};
constexpr int kCasillaReferencia = 219; // the cadastral reference of a rustic property

void casoDonacion()
{
    QTemporaryDir dir;
    CDaoDatabase db;
    const QString codigo = abrirDonacion(db, dir.filePath(QStringLiteral("donacion.db")), kBienesDonacion);
    CTesalApp::Actual()->m_pDB = &db;
    {
        // The donee, the donor and the one who files it.
        CDaoTransaccion participantes(db);
        const QStringList roles{CONST_ROL_SUJETO_PASIVO, CONST_ROL_DONANTE, CONST_ROL_PRESENTADOR};
        for (int i = 0; i < roles.size(); ++i)
            ejecutar(db,
                     QStringLiteral("INSERT INTO PAINTERVIN (CDINTERVIN, CDDECLAR, CDROL, DENOMBRE, DENIF, CDPROVIN, "
                                    "CDMUNICI, CDSIGLAS, DENOMVIA, DENUMERO, DECODPOS, DETLF, NUMORDEN) "
                                    "VALUES (?, ?, ?, ?, ?, '28', '079', 'CL', 'MAYOR', ?, '28001', '910000000', ?)"),
                     {QStringLiteral("B%1").arg(i + 1, 8, 10, QLatin1Char('0')), codigo, roles.at(i),
                      QStringLiteral("APELLIDO%1 NOMBRE").arg(i + 1), QStringLiteral("0000000%1T").arg(i + 1),
                      QString::number(i + 1), i + 1});
        participantes.Confirmar();
    }
    // Its pages, the annex pages of its goods among them, as they were stored.
    CMiltraDoc doc;
    if (!doc.CargarDatos(codigo, true, false))
        fallar("CargarDatos");
    const int nUltima = doc.GetNumPaginas() - 1;
    const QString sModelo = doc.GetCodModelo();
    // The row of the box the one-value save changes, copied with the
    // header and every other row under the raw declaration.
    doc.SetCasilla(kCasillaReferencia, nUltima, valor(0, 0, -1));
    if (!doc.SalvarDatos())
        fallar("first SalvarDatos");
    stFilaCruda fila{sModelo, {}, {}};
    {
        QSqlQuery q(db.Conexion());
        q.prepare(QStringLiteral("SELECT CDCASILLA, CDCASREC FROM FUDETADE WHERE CDDECLAR = ? AND DEVALOR = ?"));
        q.addBindValue(codigo);
        q.addBindValue(valor(0, 0, -1));
        if (!q.exec() || !q.next())
            fallar("the row of the box");
        fila.sCasilla = q.value(0).toString();
        fila.sCasRec = q.value(1).toString();
        CDaoTransaccion copia(db);
        ejecutar(db, QStringLiteral("INSERT INTO FUDECLAR (CDDECLAR, CDMODELO, CDESTADO, FETIMESTAMP) "
                                    "VALUES (?, ?, '0', ?)"),
                 {kCrudo, sModelo, kSelloCrudo});
        ejecutar(db, QStringLiteral("INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
                                    "SELECT ?, CDMODELO, CDCASILLA, CDCASREC, DEVALOR FROM FUDETADE WHERE CDDECLAR = ?"),
                 {kCrudo, codigo});
        copia.Confirmar();
    }
    const int nFilas = leerDeclaracionCruda(db, codigo, sModelo);
    // Its goods and the form's lists, as the load reads them.
    const auto seleccionar = [&](int) {
        if (leerDeclaracionCruda(db, codigo, sModelo) != nFilas)
            fallar("raw select count");
        for (const char* tabla : {"FUBIEURB", "FUBIERUS", "FUBIEOTR", "FUBIECARG", "FUBIEMRE"})
            leerCrudo(db, QStringLiteral("SELECT * FROM %1 WHERE CDDECLAR = ?").arg(QLatin1String(tabla)), {codigo});
        leerCrudo(db,
                  QStringLiteral("SELECT CDCONCEP, CDFILTRO, CDCODIGO, DEVALOR, DEOBSERV FROM PACONCOD "
                                 "WHERE CDCONCEP IN ('TBI', 'GAN', 'OTR', 'EXP', 'ANT', 'PAR') "
                                 "OR (CDCONCEP IN ('DED', 'RED651') AND CDFILTRO = '651') "
                                 "OR (CDCONCEP = 'XML-TR-RED' AND CDFILTRO = ?)"),
                  {sModelo});
    };
    std::printf("donation, %d pages, %d participants, %d urban, %d rustic and %d other goods, pairs=%d, %d for one "
                "value (medians)\n",
                doc.GetNumPaginas(), 3, kBienesDonacion.nUrbanos, kBienesDonacion.nRusticos, kBienesDonacion.nOtros,
                kPares, kParesUna);
    CUnaCruda salvarUnaCruda(db, fila, kSelloCrudo);
    imprimirUnaYCarga(db, [&] {
        return medirUnaYCarga(
            doc, [&](int vuelta) { doc.SetCasilla(kCasillaReferencia, nUltima, valor(0, 0, vuelta)); },
            std::ref(salvarUnaCruda), [] { return std::make_unique<CMiltraDoc>(); },
            [&](CTesalDoc& otro) {
                if (!otro.CargarDatos(codigo, true, false) || otro.GetNumPaginas() != doc.GetNumPaginas())
                    fallar("CargarDatos");
            },
            seleccionar);
    });
    CTesalApp::Actual()->m_pDB = nullptr;
}

// ---- Two instances on one file ----------------------------------------------

constexpr int kPaginasInstancia = 50;
constexpr int kVueltasInstancia = 40;
constexpr int kParesDiario = 5;
const QString kInstancia = QStringLiteral("--instancia");

// The rollback journal the program uses (the engine's default, with full
// synchronous commits), or write-ahead logging with full synchronous commits.
void fijarDiario(CDaoDatabase& db, bool bWal)
{
    if (!bWal)
        return;
    QSqlQuery(db.Conexion()).exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    QSqlQuery(db.Conexion()).exec(QStringLiteral("PRAGMA synchronous = FULL"));
}

// A file holding two declarations of kPaginasInstancia pages; their codes.
QStringList crearFichero(const QString& ruta, bool bWal)
{
    CDaoDatabase db;
    QStringList codigos;
    try {
        CDaoDatabase::Crear(ruta);
        db.Open(ruta);
        fijarDiario(db, bWal);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_ErrorInfo.m_strDescription));
        std::exit(1);
    }
    CTesalApp::Actual()->m_pDB = &db;
    for (int d = 0; d < 2; ++d) {
        CDocBanco doc(&db, kPaginasInstancia);
        if (!doc.NuevosDatos(QString(), QString(), QString(), QString()))
            fallar("NuevosDatos");
        for (int p = 0; p < kPaginasInstancia; ++p)
            for (int c = 1; c <= kCasillasPorPagina; ++c)
                doc.SetCasilla(c, p, valor(p, c, d));
        if (!doc.SalvarDatos())
            fallar("SalvarDatos");
        codigos << doc.GetCodDeclar();
    }
    CTesalApp::Actual()->m_pDB = nullptr;
    return codigos;
}

// One instance: rounds of a save of one changed value of `propia` and a
// read-only load of `ajena`. Prints the median round in ms and the saves
// refused.
int instancia(const QString& ruta, bool bWal, const QString& propia, const QString& ajena)
{
    CDaoDatabase db;
    db.Open(ruta);
    db.SetEsperaBloqueo(30000);
    fijarDiario(db, bWal);
    CTesalApp::Actual()->m_pDB = &db;
    CDocBanco doc(&db, kPaginasInstancia);
    if (!doc.CargarDatos(propia, true, false))
        fallar("CargarDatos");
    QList<double> vueltas;
    int nFallidas = 0;
    for (int v = 0; v < kVueltasInstancia; ++v) {
        vueltas << milisegundos([&] {
            doc.SetCasilla(1, v % kPaginasInstancia, valor(v, 1, 1));
            nFallidas += doc.SalvarDatos() ? 0 : 1;
            CDocBanco otra(&db, kPaginasInstancia);
            if (!otra.CargarDatos(ajena, false, false))
                fallar("CargarDatos");
        });
    }
    CTesalApp::Actual()->m_pDB = nullptr;
    std::printf("%f %d\n", mediana(vueltas), nFallidas);
    return 0;
}

struct Ronda
{
    double ms = 0;
    int nFallidas = 0;
};

// Both instances at once on `ruta`: the mean of their median rounds.
Ronda dosInstancias(const QString& ruta, bool bWal, const QStringList& codigos)
{
    QProcess procesos[2];
    for (int i = 0; i < 2; ++i) {
        procesos[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        procesos[i].start(QCoreApplication::applicationFilePath(),
                          {kInstancia, ruta, bWal ? QStringLiteral("wal") : QStringLiteral("diario"),
                           codigos.at(i), codigos.at(1 - i)});
    }
    Ronda ronda;
    for (QProcess& proceso : procesos) {
        if (!proceso.waitForFinished(-1) || proceso.exitCode() != 0)
            fallar("an instance");
        const QStringList campos = QString::fromLatin1(proceso.readAllStandardOutput()).split(u' ');
        ronda.ms += campos.value(0).toDouble() / 2;
        ronda.nFallidas += campos.value(1).toInt();
    }
    return ronda;
}

void diarios()
{
    QTemporaryDir dir;
    const QString diario = dir.filePath(QStringLiteral("diario.db"));
    const QString wal = dir.filePath(QStringLiteral("wal.db"));
    const QStringList codigosDiario = crearFichero(diario, false);
    const QStringList codigosWal = crearFichero(wal, true);
    QList<double> msDiario, msWal, razones;
    int nFallidas = 0;
    for (int par = 0; par < kParesDiario; ++par) {
        const Ronda a = dosInstancias(diario, false, codigosDiario);
        const Ronda b = dosInstancias(wal, true, codigosWal);
        msDiario << a.ms;
        msWal << b.ms;
        razones << b.ms / a.ms;
        nFallidas += a.nFallidas + b.nFallidas;
    }
    std::printf("two instances, %d pages, %d rounds each, %d pairs (medians)\n", kPaginasInstancia,
                kVueltasInstancia, kParesDiario);
    std::printf("journal_round_ms=%.2f wal_round_ms=%.2f wal_ratio=%.2f refused_saves=%d\n", mediana(msDiario),
                mediana(msWal), mediana(razones), nFallidas);
}

} // namespace

int main(int argc, char** argv)
{
    // The donation is made by a child run, with the form's windows; the
    // documents measured here have none, as in a program without widgets.
    const bool bPreparar = argc == 6 && kPrepararDonacion == QLatin1String(argv[1]);
    std::unique_ptr<QCoreApplication> qapp;
    if (bPreparar) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qapp = std::make_unique<QApplication>(argc, argv);
    } else {
        qapp = std::make_unique<QCoreApplication>(argc, argv);
    }
    CAppBanco app;
    CTesalApp::EstablecerActual(&app);
    const QStringList argumentos = qapp->arguments();
    int resultado = 0;
    if (esPreparacion(argumentos)) {
        resultado = prepararDonacion(app, argumentos);
    } else if (argumentos.size() == 6 && argumentos.at(1) == kInstancia) {
        resultado = instancia(argumentos.at(2), argumentos.at(3) == QStringLiteral("wal"), argumentos.at(4),
                              argumentos.at(5));
    } else {
        for (const int nPaginas : {50, 500})
            caso(nPaginas);
        casoDonacion();
        diarios();
    }
    CTesalApp::EstablecerActual(nullptr);
    return resultado;
}
