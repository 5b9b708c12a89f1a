// Saves and loads a declaration of 50 pages and 5,000 box values on a SQLite
// file, and compares both with a raw insert and a raw select of the same rows
// through one prepared statement.
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "document/tesaldoc.h"
#include "document/vistasinventana.h"
#include "foundation/tesalapp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kPaginas = 50;
constexpr int kCasillasPorPagina = 100;
constexpr int kRepeticiones = 7;
const QString kModelo = QStringLiteral("650A1");

class CAppBanco : public CTesalApp
{
public:
    int MostrarMensaje(const QString& texto, unsigned) override
    {
        std::fprintf(stderr, "mensaje: %s\n", qPrintable(texto));
        return IDOK;
    }
    void ProcessWndProcException(CDaoException*) override {}
};

// One page type repeated 50 times, one occurrence per page.
class CDocBanco : public CTesalDoc
{
public:
    CDocBanco() { m_sCodModelo = kModelo; }
    bool CrearEstructPaginas() override
    {
        CTesalDoc::CrearEstructPaginas();
        for (int n = 0; n < kPaginas; ++n)
            if (!CrearPagina(n, stPagina(n, QStringLiteral("1"), n, true)))
                return false;
        return true;
    }
    IVistaPagina* CrearVistaTipo(const QString&) override { return new CVistaSinVentana; }
};

QString valor(int pagina, int casilla, int vuelta)
{
    return QStringLiteral("Valor %1-%2-%3").arg(pagina).arg(casilla).arg(vuelta);
}

// The median of several runs of `operacion`, each after an untimed
// `preparar`, in milliseconds.
double medir(const std::function<void(int)>& preparar, const std::function<void(int)>& operacion)
{
    QList<double> tiempos;
    for (int vuelta = 0; vuelta < kRepeticiones; ++vuelta) {
        preparar(vuelta);
        QElapsedTimer reloj;
        reloj.start();
        operacion(vuelta);
        tiempos << reloj.nsecsElapsed() / 1e6;
    }
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos.at(tiempos.size() / 2);
}

void fallar(const char* que)
{
    std::fprintf(stderr, "declaration_io: %s failed\n", que);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("banco.db"));
    CAppBanco app;
    CTesalApp::EstablecerActual(&app);
    CDaoDatabase db;
    try {
        CDaoDatabase::Crear(ruta);
        db.Open(ruta);
        app.m_pDB = &db;
        db.Execute(QStringLiteral("DELETE FROM PADEMOTIPA WHERE CDMODELO = ?"), {kModelo});
        for (int c = 1; c <= kCasillasPorPagina; ++c)
            db.Execute(QStringLiteral("INSERT INTO PADEMOTIPA VALUES (?, ?, '1')"),
                       {kModelo, QString::asprintf("%03d", c)});
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_ErrorInfo.m_strDescription));
        return 1;
    }

    CDocBanco doc;
    if (!doc.NuevosDatos(QString(), QString(), QString(), QString()))
        fallar("NuevosDatos");
    auto rellenar = [&](int vuelta) {
        for (int p = 0; p < kPaginas; ++p)
            for (int c = 1; c <= kCasillasPorPagina; ++c)
                doc.SetCasilla(c, p, valor(p, c, vuelta));
    };
    rellenar(-1);
    if (!doc.SalvarDatos())
        fallar("first SalvarDatos");
    const QString codigo = doc.GetCodDeclar();

    // Each timed save rewrites every value of a stored declaration.
    const double salvar = medir(rellenar, [&](int) {
        if (!doc.SalvarDatos())
            fallar("SalvarDatos");
    });
    std::unique_ptr<CDocBanco> otro;
    const double cargar = medir([&](int) { otro = std::make_unique<CDocBanco>(); },
                                [&](int) {
                                    if (!otro->CargarDatos(codigo, true, false)
                                        || otro->GetCasilla(kCasillasPorPagina, kPaginas - 1).isEmpty())
                                        fallar("CargarDatos");
                                });

    const QString crudo = QStringLiteral("CRUDO");
    const auto borrarCrudo = [&](int) { db.Execute(QStringLiteral("DELETE FROM FUDETADE WHERE CDDECLAR = ?"), {crudo}); };
    const double insertar = medir(borrarCrudo, [&](int vuelta) {
        db.BeginTrans();
        QSqlQuery q(db.Conexion());
        q.prepare(QStringLiteral("INSERT INTO FUDETADE (CDDECLAR, CDMODELO, CDCASILLA, CDCASREC, DEVALOR) "
                                 "VALUES (?, ?, ?, ?, ?)"));
        for (int p = 0; p < kPaginas; ++p) {
            for (int c = 1; c <= kCasillasPorPagina; ++c) {
                q.bindValue(0, crudo);
                q.bindValue(1, kModelo);
                q.bindValue(2, QString::asprintf("%03d", c));
                q.bindValue(3, QString::asprintf("%03d", p));
                q.bindValue(4, valor(p, c, vuelta));
                if (!q.exec())
                    fallar("raw insert");
            }
        }
        db.CommitTrans();
    });
    int leidas = 0;
    const double seleccionar = medir([](int) {}, [&](int) {
        QSqlQuery q(db.Conexion());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT CDCASILLA, CDCASREC, DEVALOR FROM FUDETADE WHERE CDDECLAR = ?"));
        q.bindValue(0, crudo);
        if (!q.exec())
            fallar("raw select");
        leidas = 0;
        while (q.next()) {
            const QString casilla = q.value(0).toString();
            const QString casRec = q.value(1).toString();
            const QString texto = q.value(2).toString();
            leidas += casilla.isEmpty() || casRec.isEmpty() || texto.isEmpty() ? 0 : 1;
        }
    });
    if (leidas != kPaginas * kCasillasPorPagina)
        fallar("raw select count");

    std::printf("pages=%d values=%d runs=%d (median)\n", kPaginas, kPaginas * kCasillasPorPagina, kRepeticiones);
    std::printf("SalvarDatos_ms=%.2f raw_insert_ms=%.2f\n", salvar, insertar);
    std::printf("CargarDatos_ms=%.2f raw_select_ms=%.2f\n", cargar, seleccionar);
    std::printf("save_ratio=%.2f\n", salvar / insertar);
    std::printf("load_ratio=%.2f\n", cargar / seleccionar);
    CTesalApp::EstablecerActual(nullptr);
    return 0;
}
