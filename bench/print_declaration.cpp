// A generated form-651 donation of 100 and of 10,000 sheets (its visible
// pages: the first page and one annex page per rustic property, each with
// its PDF417 symbol), opened in its window as the host does it, then:
// - previewed: "Vista preliminar", and in it the first 10 sheets, then 90
//   more spread up to the last, each brought into view and drawn as the
//   screen shows it (the view grabbed), the event loop's work done between
//   two of them as between two steps of the user;
// - printed to a PDF file, every sheet.
// The heap is read once the 10th sheet and once the last sheet of each job
// is drawn: preview_kb_per_page= and pdf_kb_per_page= are what it grew by
// between them, per sheet (0 for a job that holds nothing per sheet).
// Rounds of both sizes in turn, each on a connection of its own; the
// medians of each size's figures, then those of the rounds' ratios of the
// time per sheet of each job at 10,000 sheets over that at 100:
// preview_ms_per_page_ratio= and pdf_ms_per_page_ratio=, and
// ms_per_page_ratio=, the larger (1 for a cost that grows with the sheets).
#include "banco.h"
#include "donacion651.h"
#include "document/vistapagina.h"
#include "form651/miltradoc.h"
#include "foundation/tesalapp.h"
#include "view/impresion/vistapreliminardlg.h"
#include "view/pagina/tesalview.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPrimeras = 10;
constexpr int kMostradas = 100;
constexpr int kRondas = 3;

// The heap as a job went past its first sheets and at its end: what it
// grew by per sheet in between, in KB.
struct stMonton
{
    double dPrimeras = 0;
    double dFinal = 0;
    int nHojas = 0;
    double KbPorHoja() const { return nHojas > kPrimeras ? (dFinal - dPrimeras) / 1024.0 / (nHojas - kPrimeras) : 0; }
};

// The donation that notes the heap as the sheets of a print are drawn.
class CDonacionMedida : public CMiltraDoc
{
public:
    bool Imprimir(QPainter* pDC, CInfoImpresion* pInfo) override
    {
        const bool bImpresa = CMiltraDoc::Imprimir(pDC, pInfo);
        ++m_nDibujadas;
        if (m_nDibujadas == kPrimeras)
            m_monton.dPrimeras = montonEnUso();
        if (m_nDibujadas == m_monton.nHojas)
            m_monton.dFinal = montonEnUso();
        return bImpresa;
    }
    // A job of `nHojas` sheets begins.
    void EmpezarTrabajo(int nHojas)
    {
        m_nDibujadas = 0;
        m_monton = stMonton{0, 0, nHojas};
    }
    int m_nDibujadas = 0;
    stMonton m_monton;
};

struct stFiguras
{
    int nHojas = 0;
    int nMostradas = 0;
    double dPreviaMs = 0;
    double dPreviaKb = 0;
    double dPdfMs = 0;
    double dPdfKb = 0;
    qint64 nPdfBytes = 0;

    double MsPorHojaPrevia() const { return dPreviaMs / nMostradas; }
    double KbPorHojaPrevia() const { return dPreviaKb; }
    double MsPorHojaPdf() const { return dPdfMs / nHojas; }
    double KbPorHojaPdf() const { return dPdfKb; }
    double KbEnDiscoPorHoja() const { return nPdfBytes / 1024.0 / nHojas; }
};

struct stDeclaracion
{
    int nHojas = 0;
    QString sRuta;
    QString sCodigo;
};

// A generated donation of `nHojas` sheets, on a file of its own in `dir`.
stDeclaracion prepararDeclaracion(const QTemporaryDir& dir, int nHojas)
{
    stDeclaracion declaracion{nHojas, dir.filePath(QStringLiteral("donacion%1.db").arg(nHojas)), {}};
    declaracion.sCodigo = hacerDonacion(declaracion.sRuta, {0, nHojas - 1, 0});
    // Generated: its sheets carry their symbols.
    CDaoDatabase db;
    abrirFichero(db, declaracion.sRuta);
    ejecutar(db, QStringLiteral("UPDATE FUDECLAR SET CDESTADO = '1' WHERE CDDECLAR = ?"), {declaracion.sCodigo});
    return declaracion;
}

// The sheets a user looks at: the first ones, then some spread to the last.
QList<int> HojasMostradas(int nHojas)
{
    QList<int> hojas;
    for (int k = 1; k <= std::min(kPrimeras, nHojas); ++k)
        hojas << k;
    const int nResto = std::min(kMostradas, nHojas) - int(hojas.size());
    for (int i = 1; i <= nResto; ++i)
        hojas << kPrimeras + int(qint64(nHojas - kPrimeras) * i / nResto);
    return hojas;
}

stFiguras medir(CTesalApp& app, const stDeclaracion& declaracion, const QString& sPdf)
{
    CDaoDatabase db;
    abrirFichero(db, declaracion.sRuta);
    app.m_pDB = &db;
    stFiguras f;
    {
        auto marco = std::make_unique<QWidget>();
        marco->setLayout(new QVBoxLayout);
        marco->resize(1024, 768);
        marco->show();
        CDonacionMedida doc;
        if (!doc.CargarDatos(declaracion.sCodigo, true, false))
            fallar("CargarDatos");
        doc.CargarTablasAuxiliares();
        doc.InicializarPaginas(marco.get());
        entreOrdenes();
        if (doc.GetNumPaginas() != declaracion.nHojas + 1)
            fallar("the annex pages");
        auto* pVista = dynamic_cast<CTesalView*>(doc.GetVistaActual());
        if (!pVista)
            fallar("the page view");

        stMonton previa;
        QTimer::singleShot(0, [&] {
            auto* pDialogo = qobject_cast<CVistaPreliminarDlg*>(QApplication::activeModalWidget());
            if (!pDialogo)
                fallar("the preview");
            f.nHojas = pDialogo->GetNumHojas();
            QWidget* pHojas = pDialogo->findChild<QAbstractScrollArea*>()->viewport();
            for (const int nHoja : HojasMostradas(f.nHojas)) {
                pDialogo->IrAHoja(nHoja);
                pHojas->grab();
                entreOrdenes();
                if (++f.nMostradas == kPrimeras)
                    previa.dPrimeras = montonEnUso();
            }
            previa.dFinal = montonEnUso();
            previa.nHojas = f.nMostradas;
            pDialogo->reject();
        });
        f.dPreviaMs = milisegundos([&] {
            if (!pVista->OnFilePrintPreview())
                fallar("OnFilePrintPreview");
        });
        f.dPreviaKb = previa.KbPorHoja();

        doc.EmpezarTrabajo(f.nHojas);
        f.dPdfMs = milisegundos([&] {
            if (!pVista->OnFilePrintPdf(sPdf))
                fallar("OnFilePrintPdf");
        });
        if (doc.m_nDibujadas != f.nHojas)
            fallar("the sheets of the PDF");
        f.dPdfKb = doc.m_monton.KbPorHoja();
        f.nPdfBytes = QFileInfo(sPdf).size();
        doc.FinalizarPaginas();
    }
    entreOrdenes();
    app.m_pDB = nullptr;
    return f;
}

int medirRondas(CTesalApp& app, const QStringList& argumentos)
{
    // Other sizes may be given, to look at one alone.
    QList<int> tamanos{100, 10000};
    if (argumentos.size() > 1) {
        tamanos.clear();
        for (qsizetype i = 1; i < argumentos.size(); ++i)
            tamanos << argumentos.at(i).toInt();
    }
    QTemporaryDir dir;
    QList<stDeclaracion> declaraciones;
    for (const int nHojas : std::as_const(tamanos))
        declaraciones << prepararDeclaracion(dir, nHojas);

    // Rounds of the sizes in turn; the medians of each size's figures and
    // of the rounds' ratios.
    QList<QList<stFiguras>> rondas(declaraciones.size());
    QList<double> razonesPrevia, razonesPdf;
    for (int nRonda = 0; nRonda < kRondas; ++nRonda) {
        for (qsizetype i = 0; i < declaraciones.size(); ++i)
            rondas[i] << medir(app, declaraciones.at(i), dir.filePath(QStringLiteral("donacion.pdf")));
        if (declaraciones.size() == 2) {
            const stFiguras& a = rondas[0].last();
            const stFiguras& b = rondas[1].last();
            razonesPrevia << b.MsPorHojaPrevia() / a.MsPorHojaPrevia();
            razonesPdf << b.MsPorHojaPdf() / a.MsPorHojaPdf();
        }
    }
    std::printf("%d rounds, medians\n", kRondas);
    for (const QList<stFiguras>& figuras : std::as_const(rondas)) {
        const auto m = [&](double (stFiguras::*figura)() const) {
            QList<double> valores;
            for (const stFiguras& f : figuras)
                valores << (f.*figura)();
            return mediana(valores);
        };
        std::printf("sheets=%d preview_shown=%d preview_ms_per_page=%.1f preview_kb_per_page=%.2f "
                    "pdf_ms_per_page=%.1f pdf_kb_per_page=%.2f pdf_kb_per_sheet_on_disk=%.1f\n",
                    figuras.first().nHojas, figuras.first().nMostradas, m(&stFiguras::MsPorHojaPrevia),
                    m(&stFiguras::KbPorHojaPrevia), m(&stFiguras::MsPorHojaPdf), m(&stFiguras::KbPorHojaPdf),
                    m(&stFiguras::KbEnDiscoPorHoja));
    }
    if (!razonesPrevia.isEmpty()) {
        const double dPrevia = mediana(razonesPrevia);
        const double dPdf = mediana(razonesPdf);
        std::printf("ratios %d / %d: preview_ms_per_page_ratio=%.2f pdf_ms_per_page_ratio=%.2f "
                    "ms_per_page_ratio=%.2f\n",
                    tamanos.at(1), tamanos.at(0), dPrevia, dPdf, std::max(dPrevia, dPdf));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return mainDonacion(argc, argv, medirRondas);
}
