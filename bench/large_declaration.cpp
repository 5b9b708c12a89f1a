// A form-651 donation of 10,000 and of 100,000 rustic properties (one to an
// annex page: 10,002 and 100,002 pages), stored with its annex pages, in the
// form's window on a SQLite file, as the host does it:
// - open: CargarDatos, CargarTablasAuxiliares (the annex pages rebuilt from
//   the goods) and InicializarPaginas on a frame;
// - last page: PagUltima;
// - save: one box of the last page changed, then SalvarDatos;
// - close: FinalizarPaginas and the document deleted.
// The event loop's deferred deletions run after each step, as between two
// commands of the user. Prints, at each size, open_ms=, last_page_ms=,
// save_ms=, close_ms= and heap_kb_per_page= (the heap the open document
// holds, as the allocator counts it, per page), then each figure's ratio
// between the two sizes (the ideal, for a cost that grows with the pages,
// is 10). Each declaration is made by a child process, so that nothing of
// its making stays in this one.
#include "banco.h"
#include "donacion651.h"
#include "form651/miltradoc.h"
#include "foundation/tesalapp.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

constexpr int kCasillaReferencia = 219; // the cadastral reference of a rustic property

struct Figuras
{
    double abrir_ms = 0;
    double ultima_ms = 0;
    double salvar_ms = 0;
    double cerrar_ms = 0;
    double kb_por_pagina = 0;
    int paginas = 0;
};

Figuras medir(CTesalApp& app, int nRusticos)
{
    QTemporaryDir dir;
    CDaoDatabase db;
    const QString codigo =
        abrirDonacion(db, dir.filePath(QStringLiteral("banco.db")), {QString::number(nRusticos)});
    app.m_pDB = &db;

    Figuras f;
    auto marco = std::make_unique<QWidget>();
    marco->setLayout(new QVBoxLayout);
    const double antes = montonEnUso();
    auto doc = std::make_unique<CMiltraDoc>();
    f.abrir_ms = milisegundos([&] {
        if (!doc->CargarDatos(codigo, true, false))
            fallar("CargarDatos");
        doc->CargarTablasAuxiliares();
        doc->InicializarPaginas(marco.get());
        entreOrdenes();
    });
    f.paginas = doc->GetNumPaginas();
    if (f.paginas != nRusticos + 2)
        fallar("the annex pages");
    f.kb_por_pagina = (montonEnUso() - antes) / 1024.0 / f.paginas;
    f.ultima_ms = milisegundos([&] {
        if (!doc->PagUltima())
            fallar("PagUltima");
        entreOrdenes();
    });
    const int nUltima = doc->GetNumPaginaAct();
    f.salvar_ms = milisegundos([&] {
        doc->SetCasilla(kCasillaReferencia, nUltima, QStringLiteral("28079A999999999"));
        if (!doc->SalvarDatos())
            fallar("SalvarDatos");
        entreOrdenes();
    });
    f.cerrar_ms = milisegundos([&] {
        doc->FinalizarPaginas();
        doc.reset();
        marco.reset();
        entreOrdenes();
    });
    app.m_pDB = nullptr;
    return f;
}

void imprimir(const Figuras& f)
{
    std::printf("pages=%d open_ms=%.0f last_page_ms=%.1f save_ms=%.0f close_ms=%.0f heap_kb_per_page=%.2f\n",
                f.paginas, f.abrir_ms, f.ultima_ms, f.salvar_ms, f.cerrar_ms, f.kb_por_pagina);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    CAppBanco app;
    CTesalApp::EstablecerActual(&app);
    const QStringList argumentos = qapp.arguments();
    if (argumentos.size() == 4 && argumentos.at(1) == kPrepararDonacion) {
        const int resultado = prepararDonacion(app, argumentos.at(2), {0, argumentos.at(3).toInt(), 0});
        CTesalApp::EstablecerActual(nullptr);
        return resultado;
    }
    const Figuras pequena = medir(app, 10000);
    imprimir(pequena);
    const Figuras grande = medir(app, 100000);
    imprimir(grande);
    std::printf("ratios 100,000 / 10,000: open=%.2f last_page=%.2f save=%.2f close=%.2f heap_per_page=%.2f\n",
                grande.abrir_ms / pequena.abrir_ms, grande.ultima_ms / pequena.ultima_ms,
                grande.salvar_ms / pequena.salvar_ms, grande.cerrar_ms / pequena.cerrar_ms,
                grande.kb_por_pagina / pequena.kb_por_pagina);
    CTesalApp::EstablecerActual(nullptr);
    return 0;
}
