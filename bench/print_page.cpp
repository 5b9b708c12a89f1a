// Prints one form page of a generated declaration, with its PDF417 symbol,
// linear barcode and filled boxes, to a PDF file many times. Each job is
// paired with jobs of as many sheets on a printer set up the same way, run
// right after it, so that the ratios of each pair hold however busy the
// machine is.
//
// A PDF job embeds each face its text uses, a fixed cost of the job that an
// empty sheet does not pay. So the figure pairs each job with a job of as
// many sheets carrying one line in each face the copies use: text_ratio=
// prints the median of those ratios, what the page, its boxes and barcodes
// cost above the text's own fonts. The last lines read ms_per_sheet= (the
// median of the jobs), text_ratio=, and, as information, print_ratio= (the
// median of the ratios against as many empty sheets).
#include "document/tesaldoc.h"
#include "view/fuentes.h"
#include "view/pagina/tesalview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kTrabajos = 15;
constexpr int kLongPayload = 900;
// Copies printed per job, all of the one page.
const QList<Ejemplar> kEjemplares = {EJ_ADMINISTRACION, EJ_CARTA_PAGO, EJ_INTERESADO, EJ_ENTIDAD_COLABORADORA};

enum : int { IDC_NOMBRE = 110, IDC_IMPORTE = 111, IDC_BARRAS = 140, IDC_PDF417 = 141 };

class CPaginaBanco : public CTesalView
{
public:
    explicit CPaginaBanco(CTesalDoc* pDoc)
        : CTesalView(pDoc, {
                               {IDC_NOMBRE, 1, stControlPagina::Edit, {40, 120, 300, 24}, QStringLiteral("Nombre")},
                               {IDC_IMPORTE, 2, stControlPagina::Edit, {400, 120, 200, 24}, QStringLiteral("Importe")},
                               {IDC_BARRAS, 0, stControlPagina::Static, {450, 40, 260, 56}, {}},
                               {IDC_PDF417, 0, stControlPagina::Static, {35, 880, 700, 180}, {}},
                           })
    {
    }
    bool InicializarControlesImpresora() override
    {
        CTesalView::InicializarControlesImpresora();
        CargarControlImpresora(Control(IDC_NOMBRE));
        CargarControlImpresora(Control(IDC_IMPORTE));
        CargarControlImpresoraCodPuntos(Control(IDC_PDF417));
        CargarControlImpresoraCodBarras(Control(IDC_BARRAS));
        return true;
    }
    bool CargarDatos() override
    {
        CTesalView::CargarDatos();
        Control<QLineEdit>(IDC_NOMBRE)->setText(m_pDocumento->GetCasilla(1, -1));
        Control<QLineEdit>(IDC_IMPORTE)->setText(m_pDocumento->GetCasilla(2, -1));
        m_strCodigoBarras = m_pDocumento->GetCodDeclar();
        return true;
    }
};

// A generated declaration of one page, without a database: its payloads are
// made here.
class CDocBanco : public CTesalDoc
{
public:
    CDocBanco()
    {
        SetCodModelo(QStringLiteral("650A"), QStringLiteral("1"));
        SetCodDeclar(QStringLiteral("6501234567890"));
        SetEstado(QStringLiteral("1"));
        CrearPagina(0, stPagina(0, QStringLiteral("1"), 0, true));
        SetCasilla(1, 0, QStringLiteral("MUÑOZ IBÁÑEZ, JOSÉ"));
        SetCasilla(2, 0, QStringLiteral("1.234,56"));
    }
    IVistaPagina* CrearVistaTipo(const QString&) override { return new CPaginaBanco(this); }
    bool AsociarTiposEjemplares(stPagina* pPagina) override
    {
        for (const Ejemplar ejemplar : kEjemplares)
            pPagina->TipoEjemplar(ejemplar);
        return true;
    }
    // A long page payload of names, amounts and numbers.
    QString GenerarCodigoPDF417(int) override
    {
        QString payload = GetCodDeclar() + QStringLiteral("#1.1#");
        for (int i = 0; payload.size() < kLongPayload; ++i)
            payload += QStringLiteral("MUÑOZ IBÁÑEZ, JOSÉ#1.234,56#%1#").arg(i);
        return payload.left(kLongPayload);
    }
    QString GenerarCodBarras(const QString& sCodigo) override { return QStringLiteral("90017680070") + sCodigo; }
    CTesalView* Vista() { return static_cast<CTesalView*>(GetPagina(0).pVista); }
};

// A job of `nHojas` sheets on a printer set up as the page view sets up a
// PDF job, each drawn by `hoja`.
void ImprimirHojas(const QString& sFichero, int nHojas, const std::function<void(QPainter&)>& hoja)
{
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(sFichero);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setFullPage(true);
    QPainter pintor(&impresora);
    for (int i = 0; i < nHojas; ++i) {
        if (i > 0)
            impresora.newPage();
        hoja(pintor);
    }
}

// One line in each face the copies print: the boxes, the bold captions and
// the codes.
void DibujarTextos(QPainter& pintor)
{
    const QFont caras[] = {CrearFuente(QStringLiteral("Arial"), 120), CrearFuente(QStringLiteral("Arial"), 120, 700),
                           CrearFuente(QStringLiteral("Courier New"), 120)};
    int y = 400;
    for (const QFont& cara : caras) {
        pintor.setFont(cara);
        pintor.drawText(400, y += 200, QStringLiteral("MUÑOZ IBÁÑEZ, JOSÉ 1.234,56"));
    }
}

double Mediana(QList<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores.at(valores.size() / 2);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("hoja.pdf"));

    CDocBanco doc;
    CDibujoCodigo prueba;
    if (CCodigosBarras::MakeMeta(doc.GenerarCodigoPDF417(0), prueba) != 0) {
        std::fprintf(stderr, "the page payload does not fit a PDF417 symbol\n");
        return 1;
    }
    // The sheets are mapped once and printed again without asking.
    const int nHojas = doc.MapearPaginasImpresion(kEjemplares);
    doc.SetReimprimir(true);

    const QString vacias = carpeta.filePath(QStringLiteral("vacias.pdf"));
    const QString textos = carpeta.filePath(QStringLiteral("textos.pdf"));
    QList<double> tiempos;
    QList<double> razones;
    QList<double> razonesTexto;
    for (int i = 0; i < kTrabajos; ++i) {
        QElapsedTimer reloj;
        reloj.start();
        if (!doc.Vista()->OnFilePrintPdf(pdf)) {
            std::fprintf(stderr, "the print job did not run\n");
            return 1;
        }
        const double hoja = double(reloj.nsecsElapsed()) / 1e6 / nHojas;
        reloj.restart();
        ImprimirHojas(vacias, nHojas, [](QPainter&) {});
        const double vacia = double(reloj.nsecsElapsed()) / 1e6 / nHojas;
        reloj.restart();
        ImprimirHojas(textos, nHojas, DibujarTextos);
        const double texto = double(reloj.nsecsElapsed()) / 1e6 / nHojas;
        tiempos << hoja;
        razones << hoja / vacia;
        razonesTexto << hoja / texto;
    }
    std::printf("jobs=%d sheets_per_job=%d pdf_bytes=%lld empty_pdf_bytes=%lld\n", kTrabajos, nHojas,
                QFileInfo(pdf).size(), QFileInfo(vacias).size());
    std::printf("ms_per_sheet=%.2f\n", Mediana(tiempos));
    std::printf("text_ratio=%.2f\n", Mediana(razonesTexto));
    std::printf("print_ratio=%.2f (against empty sheets, as information)\n", Mediana(razones));
    return 0;
}
