// A form-651 donation of 10,000 and of 100,000 rustic properties (one to an
// annex page: 10,002 and 100,002 pages), stored with its annex pages, in the
// form's window on a SQLite file, as the host does it:
// - open: CargarDatos, CargarTablasAuxiliares (the annex pages rebuilt from
//   the goods) and InicializarPaginas on a frame;
// - last page: PagUltima;
// - save1: one box of the last page changed, then SalvarDatos (the median
//   of 9 such saves);
// - close: FinalizarPaginas and the document deleted.
// The event loop's deferred deletions run after each step, as between two
// commands of the user. Each declaration is made once, by a child process,
// so that nothing of its making stays in this one; then rounds of a pair,
// the smaller declaration and the larger one, are run in turn, each on a
// connection of its own opened for the round (a round finds no page of its
// file in the engine's cache). Prints, at each size, the medians of
// open_ms=, last_page_ms=, save1_ms=, close_ms=, heap_kb_per_page= (the
// heap the open document holds, as the allocator counts it, per page) and
// rss_after_close_mb= (the memory resident once the document is closed,
// less that before its open, the connection and its page cache open all
// along), then the median of each figure's ratios between the two sizes
// over the pairs (the ideal, for a cost that grows with the pages, is 10;
// for one that does not, 1).
#include "banco.h"
#include "donacion651.h"
#include "form651/miltradoc.h"
#include "foundation/tesalapp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kCasillaReferencia = 219; // the cadastral reference of a rustic property
constexpr int kPares = 5;
constexpr int kSalvadas = 9;

// One round's figures, in the order they are printed.
enum Figura { kAbrir, kUltima, kSalvar, kCerrar, kKbPorPagina, kMbResidentes, kFiguras };
using Figuras = std::array<double, kFiguras>;

// The memory the process holds resident, in MB.
double mbResidentes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        fallar("/proc/self/statm");
    const QList<QByteArray> campos = statm.readAll().split(' ');
    return campos.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct stDeclaracion
{
    int nRusticos = 0;
    QString sRuta;
    QString sCodigo;
};

Figuras medir(CTesalApp& app, const stDeclaracion& declaracion, int nRonda)
{
    CDaoDatabase db;
    abrirFichero(db, declaracion.sRuta);
    app.m_pDB = &db;

    Figuras f{};
    auto marco = std::make_unique<QWidget>();
    marco->setLayout(new QVBoxLayout);
    const double antes = montonEnUso();
    // What the round before freed and the allocator still keeps is no part
    // of this round's memory: give it back before the reading.
    malloc_trim(0);
    const double residentesAntes = mbResidentes();
    auto doc = std::make_unique<CMiltraDoc>();
    f[kAbrir] = milisegundos([&] {
        if (!doc->CargarDatos(declaracion.sCodigo, true, false))
            fallar("CargarDatos");
        doc->CargarTablasAuxiliares();
        doc->InicializarPaginas(marco.get());
        entreOrdenes();
    });
    const int nPaginas = doc->GetNumPaginas();
    if (nPaginas != declaracion.nRusticos + 2)
        fallar("the annex pages");
    f[kKbPorPagina] = (montonEnUso() - antes) / 1024.0 / nPaginas;
    f[kUltima] = milisegundos([&] {
        if (!doc->PagUltima())
            fallar("PagUltima");
        entreOrdenes();
    });
    const int nUltima = doc->GetNumPaginaAct();
    // Each save stores a reference of its own, so that it has one row to
    // write; the commit's flush, which other writers to the disk delay
    // unevenly, is most of it: the round's figure is the median of several.
    QList<double> salvadas;
    for (int nSalvada = 0; nSalvada < kSalvadas; ++nSalvada) {
        const QString sReferencia =
            QStringLiteral("28079A9%1").arg(nRonda * kSalvadas + nSalvada, 8, 10, QLatin1Char('0'));
        salvadas << milisegundos([&] {
            doc->SetCasilla(kCasillaReferencia, nUltima, sReferencia);
            if (!doc->SalvarDatos())
                fallar("SalvarDatos");
            entreOrdenes();
        });
    }
    f[kSalvar] = mediana(salvadas);
    f[kCerrar] = milisegundos([&] {
        doc->FinalizarPaginas();
        doc.reset();
        marco.reset();
        entreOrdenes();
    });
    f[kMbResidentes] = mbResidentes() - residentesAntes;
    app.m_pDB = nullptr;
    return f;
}

Figuras medianas(const QList<Figuras>& rondas)
{
    Figuras m{};
    for (int i = 0; i < kFiguras; ++i) {
        QList<double> valores;
        for (const Figuras& f : rondas)
            valores << f[i];
        m[i] = mediana(valores);
    }
    return m;
}

void imprimir(const char* sTitulo, int nPaginas, const Figuras& f)
{
    std::printf("%s pages=%d open_ms=%.0f last_page_ms=%.1f save1_ms=%.1f close_ms=%.0f heap_kb_per_page=%.2f "
                "rss_after_close_mb=%.1f\n",
                sTitulo, nPaginas, f[kAbrir], f[kUltima], f[kSalvar], f[kCerrar], f[kKbPorPagina], f[kMbResidentes]);
    std::fflush(stdout);
}

int medirPares(CTesalApp& app, const QStringList&)
{
    QTemporaryDir dir;
    std::array<stDeclaracion, 2> declaraciones{stDeclaracion{10000, dir.filePath(QStringLiteral("pequena.db")), {}},
                                               stDeclaracion{100000, dir.filePath(QStringLiteral("grande.db")), {}}};
    for (stDeclaracion& declaracion : declaraciones)
        declaracion.sCodigo = hacerDonacion(declaracion.sRuta, {0, declaracion.nRusticos, 0});

    std::array<QList<Figuras>, 2> rondas;
    QList<Figuras> razones;
    for (int nPar = 0; nPar < kPares; ++nPar) {
        std::array<Figuras, 2> par;
        for (int i = 0; i < 2; ++i) {
            par[i] = medir(app, declaraciones[i], nPar);
            rondas[i] << par[i];
        }
        Figuras razon{};
        for (int k = 0; k < kFiguras; ++k)
            razon[k] = par[1][k] / par[0][k];
        razones << razon;
    }
    std::printf("%d pairs, medians\n", kPares);
    for (int i = 0; i < 2; ++i)
        imprimir("", declaraciones[i].nRusticos + 2, medianas(rondas[i]));
    const Figuras r = medianas(razones);
    std::printf("ratios 100,000 / 10,000: open=%.2f last_page=%.2f save1=%.2f close=%.2f heap_per_page=%.2f\n",
                r[kAbrir], r[kUltima], r[kSalvar], r[kCerrar], r[kKbPorPagina]);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return mainDonacion(argc, argv, medirPares);
}
