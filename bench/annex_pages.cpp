// Opens a form-651 donation of 10,000 goods (2,000 urban and 1,114 rustic
// properties, 6,886 other goods: 1,114 annex pages) as the host does, on a
// SQLite file with the page views of the plug-in:
// - without any window: CargarDatos, then CargarTablasAuxiliares, which
//   rebuilds the annex pages from the goods;
// - with the form's window: CargarDatos, InicializarPaginas on a frame, then
//   CargarTablasAuxiliares.
// Prints the time of each step and the heap the open document holds (bytes
// in use, as the allocator counts them), with its share per annex page, and
// the growth of the resident set over the first open (the file is made by a
// child process, so that nothing of its making stays in this one):
// heap_per_annex_kb=, window_heap_per_annex_kb=, rss_per_annex_kb=.
#include "banco.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "form651/miltradoc.h"
#include "foundation/tesalapp.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kUrbanos = 2000;  // two to an annex page
constexpr int kRusticos = 1114; // one to an annex page: the pages
constexpr int kOtros = 6886;    // nine to an annex page
const QString kPreparar = QStringLiteral("--preparar");

// The heap in use, in bytes.
double montonEnUso()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

double residenteKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

// A donation with its goods, saved with its annex pages.
QString crearDeclaracion(CDaoDatabase& db)
{
    CMiltraDoc doc;
    if (!doc.NuevosDatos(QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("2024"), QString())
        || !doc.SalvarDatos())
        fallar("the new declaration");
    const QString codigo = doc.GetCodDeclar();
    db.BeginTrans();
    for (int i = 1; i <= kUrbanos; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO FUBIEURB (CDDECLAR, NUMORDEN, CDCARACTER, CDTIPVIA, DELOCALI, CDNUMERO, "
                                "CDPROVIN, CDMUNICI, CDCODPOS, CDTIPBIE, CDSUPCON, DEREFCAT, CDPORTRA, DEVALDEC) "
                                "VALUES (?, ?, 'P', 'CL', ?, ?, '28', '079', '28001', 'VIV', 90.5, ?, 100, ?)"),
                 {codigo, i, QStringLiteral("CALLE %1").arg(i), QString::number(i),
                  QStringLiteral("%1AB1234N0001XY").arg(i, 6, 10, QLatin1Char('0')), 150000.0 + i});
    for (int i = 1; i <= kRusticos; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO FUBIERUS (CDDECLAR, NUMORDEN, CDPROVIN, CDMUNICI, CDREFCAT, CDPOLIGO, "
                                "CDPARCEL, CDPARAJE, CDSUPERF, CDPORCTRANS, DEVALDEC) "
                                "VALUES (?, ?, '28', '079', ?, '12', ?, 'EL PRADO', 2.5, 100, ?)"),
                 {codigo, i, QStringLiteral("28079A%1").arg(i, 9, 10, QLatin1Char('0')), QString::number(i),
                  20000.0 + i});
    for (int i = 1; i <= kOtros; ++i)
        ejecutar(db,
                 QStringLiteral("INSERT INTO FUBIEOTR (CDDECLAR, NUMORDEN, DESCRIPC, DEVAREAL, CDMETAL, NUMPORCEN, "
                                "CDREDUCC, NUMUNID) VALUES (?, ?, ?, ?, 'N', 100, 'N', 1)"),
                 {codigo, i, QStringLiteral("ACCIONES SERIE %1").arg(i), 1000.0 + i});
    db.CommitTrans();
    // Saved with its annex pages, as a declaration the user reopens.
    CMiltraDoc anexos;
    if (!anexos.CargarDatos(codigo, true, false))
        fallar("the first CargarDatos");
    anexos.CargarTablasAuxiliares();
    if (!anexos.SalvarDatos())
        fallar("the save of the annex pages");
    return codigo;
}

struct Apertura
{
    double cargar_ms = 0;
    double ventanas_ms = 0;
    double auxiliares_ms = 0;
    double monton = 0; // bytes the open document holds
    int paginas = 0;
};

// Opens the declaration in a new document and keeps it open until the
// figures are taken.
Apertura abrir(const QString& codigo, QWidget* pMarco)
{
    Apertura a;
    const double antes = montonEnUso();
    auto doc = std::make_unique<CMiltraDoc>();
    a.cargar_ms = milisegundos([&] {
        if (!doc->CargarDatos(codigo, true, false))
            fallar("CargarDatos");
    });
    if (pMarco)
        a.ventanas_ms = milisegundos([&] { doc->InicializarPaginas(pMarco); });
    a.auxiliares_ms = milisegundos([&] { doc->CargarTablasAuxiliares(); });
    a.monton = montonEnUso() - antes;
    a.paginas = doc->GetNumPaginas();
    if (pMarco)
        doc->FinalizarPaginas();
    return a;
}

// The child: makes the file and prints the declaration's code.
int preparar(CTesalApp& app, const QString& ruta)
{
    CDaoDatabase db;
    crearYAbrir(db, ruta);
    app.m_pDB = &db;
    std::printf("%s\n", qPrintable(crearDeclaracion(db)));
    app.m_pDB = nullptr;
    return 0;
}

int medir(CTesalApp& app)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("banco.db"));
    QProcess preparacion;
    preparacion.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    preparacion.start(QCoreApplication::applicationFilePath(), {kPreparar, ruta});
    if (!preparacion.waitForFinished(-1) || preparacion.exitCode() != 0)
        fallar("the preparation");
    const QString codigo = QString::fromLatin1(preparacion.readAllStandardOutput()).trimmed();
    CDaoDatabase db;
    try {
        db.Open(ruta);
    } catch (const CDaoException& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.m_ErrorInfo.m_strDescription));
        return 1;
    }
    app.m_pDB = &db;

    const double residenteAntes = residenteKb();
    const Apertura sin = abrir(codigo, nullptr);
    const double residente = residenteKb() - residenteAntes;
    QWidget marco;
    marco.setLayout(new QVBoxLayout);
    const Apertura con = abrir(codigo, &marco);

    const int anexos = sin.paginas - 2;
    if (anexos != kRusticos || con.paginas != sin.paginas)
        fallar("the annex pages");
    std::printf("goods=%d pages=%d annex_pages=%d\n", kUrbanos + kRusticos + kOtros, sin.paginas, anexos);
    std::printf("without windows: CargarDatos_ms=%.0f CargarTablasAuxiliares_ms=%.0f heap_mb=%.1f "
                "heap_per_annex_kb=%.1f rss_per_annex_kb=%.1f\n",
                sin.cargar_ms, sin.auxiliares_ms, sin.monton / 1048576.0, sin.monton / 1024.0 / anexos,
                residente / anexos);
    std::printf("with the window: CargarDatos_ms=%.0f InicializarPaginas_ms=%.0f CargarTablasAuxiliares_ms=%.0f "
                "heap_mb=%.1f window_heap_per_annex_kb=%.1f\n",
                con.cargar_ms, con.ventanas_ms, con.auxiliares_ms, con.monton / 1048576.0,
                con.monton / 1024.0 / anexos);
    app.m_pDB = nullptr;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    CAppBanco app;
    CTesalApp::EstablecerActual(&app);
    const QStringList argumentos = qapp.arguments();
    const int resultado = argumentos.size() == 3 && argumentos.at(1) == kPreparar ? preparar(app, argumentos.at(2))
                                                                                  : medir(app);
    CTesalApp::EstablecerActual(nullptr);
    return resultado;
}
