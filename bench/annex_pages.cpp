// Opens a form-651 donation of 10,000 goods (2,000 urban and 1,114 rustic
// properties, 6,886 other goods: 1,114 annex pages) as the host does, on a
// SQLite file with the page views of the plug-in:
// - without any window: CargarDatos, then CargarTablasAuxiliares, which
//   rebuilds the annex pages from the goods;
// - with the form's window: CargarDatos, InicializarPaginas on a frame, then
//   CargarTablasAuxiliares; then every page shown in turn (PagSiguiente, the
//   event loop's deferred deletions run between two pages).
// Prints the time of each step and the heap the open document holds (bytes
// in use, as the allocator counts them), with its share per annex page, and
// the growth of the resident set over the first open (the file is made by a
// child process, so that nothing of its making stays in this one):
// heap_per_annex_kb=, window_heap_per_annex_kb= before and
// paged_heap_per_annex_kb= after paging through every page,
// rss_per_annex_kb=.
#include "banco.h"
#include "donacion651.h"
#include "form651/miltradoc.h"
#include "foundation/tesalapp.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kUrbanos = 2000;  // two to an annex page
constexpr int kRusticos = 1114; // one to an annex page: the pages
constexpr int kOtros = 6886;    // nine to an annex page
const stBienesDonacion kBienes{kUrbanos, kRusticos, kOtros};

double residenteKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

struct Apertura
{
    double cargar_ms = 0;
    double ventanas_ms = 0;
    double auxiliares_ms = 0;
    double monton = 0; // bytes the open document holds
    double recorrer_ms = 0;
    double montonRecorrido = 0; // the same once every page was shown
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
    if (!pMarco)
        return a;
    int nMostradas = 1;
    a.recorrer_ms = milisegundos([&] {
        for (; doc->PagSiguiente(); ++nMostradas)
            entreOrdenes();
    });
    if (nMostradas != doc->GetMaxPagsVisibles())
        fallar("paging through every page");
    a.montonRecorrido = montonEnUso() - antes;
    doc->FinalizarPaginas();
    return a;
}

int medir(CTesalApp& app, const QStringList&)
{
    QTemporaryDir dir;
    CDaoDatabase db;
    const QString codigo = abrirDonacion(db, dir.filePath(QStringLiteral("banco.db")), kBienes);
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
    std::printf("every page shown: paging_ms=%.0f heap_mb=%.1f paged_heap_per_annex_kb=%.1f\n", con.recorrer_ms,
                con.montonRecorrido / 1048576.0, con.montonRecorrido / 1024.0 / anexos);
    app.m_pDB = nullptr;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return mainDonacion(argc, argv, medir);
}
