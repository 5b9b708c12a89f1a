// Two copies of page 3A printed to a PDF file while another page is shown:
// the sheets' text read back with pdftotext and their symbols with the
// decoder the administration's scanners stand for.
#include "impresionprueba.h"
#include "lecturacodigos.h"
#include "vistasprueba.h"

#include "view/controles/edittrans.h"

#include <QTemporaryDir>

using namespace Pelvan;

namespace {

// Prepares a declaration with two 3A pages that differ in their rows, and leaves page 2A on screen
// so that the printing has to work for pages the window is not showing.
class ImpresionVistasPelvan : public CVistasPelvanTest
{
protected:
    ImpresionVistasPelvan()
    {
        // Five rows are one more than the first 3A page takes: rows 1 to 4 stay there and the
        // fifth opens the second page. Its different place name tells the two sheets apart in the
        // printed text.
        for (int i = 1; i <= 5; ++i)
            Rustica(i, i == 5 ? "PARAJE DE LA SEGUNDA" : "PARAJE DE LA PRIMERA", 1000.0 * i);
        doc.SetCasilla(28, 0, QStringLiteral("PEREZ#GIL#JUAN"));
        doc.SetCasilla(29, 0, QStringLiteral("22222222J"));
        doc.ReplicarDatos();
        doc.InicializarDatosAnexo3A();
        doc.CalcularTotalesAnexo3A();
        EXPECT_EQ(doc.NumeroPaginasTipo(kPagina3A), 2);
        // Page 2A is the one on screen.
        Mostrar(Pagina(kPagina2A));
    }

    // The sheets of the two 3A copies: every page with data prints its copy
    // for the region's administration, and both 3A pages have their totals.
    QList<int> HojasAnexo3A()
    {
        QList<int> hojas;
        const int nHojas = ImprimirEjemplaresEnPdf(*Vista(Pagina(kPagina2A)), {EJ_ANEXO_ADMINISTRACION}, Pdf());
        // Sheets and pages are numbered apart, so each sheet is asked for its page. The range test
        // relies on the two 3A pages being next to each other. The indexes kept are those of the
        // sheets in the PDF.
        for (int k = 0; k < nHojas; ++k)
            if (doc.GetPaginaImpresion(k) >= Pagina(kPagina3A) && doc.GetPaginaImpresion(k) <= Pagina(kPagina3A, 1))
                hojas << k;
        EXPECT_EQ(hojas.size(), 2);
        return hojas;
    }
    QString Pdf() const { return carpeta.filePath(QStringLiteral("660.pdf")); }

    // Each test has its own folder, which Qt removes with its contents when the fixture is
    // destroyed.
    QTemporaryDir carpeta;
};

} // namespace

TEST_F(ImpresionVistasPelvan, EnBorradorNoHayCodigoNiSimbolo)
{
    // A widget on a page that is not shown is never visible, so the page must be on screen for the
    // two checks to mean anything.
    Mostrar(Pagina(kPagina3A));
    EXPECT_FALSE(Vista(Pagina(kPagina3A))->Control(IDC_CODIGO_PDF417)->isVisible());
    EXPECT_FALSE(Vista(Pagina(kPagina3A))->Control(IDC_CODIGO_DECLARACION)->isVisible());
    Mostrar(Pagina(kPagina2A));
    // This call writes the PDF, so it has to come before the text and the images are read from it.
    const QList<int> hojas = HojasAnexo3A();
    const QStringList texto = TextoHojasPdf(Pdf());
    const QList<QImage> imagenes = RasterizarPdf(Pdf(), 300);
    for (int k : hojas) {
        ASSERT_LT(k, texto.size());
        // Proves that the sheet did print its rows, so the missing code below is not due to a
        // blank sheet.
        EXPECT_TRUE(texto[k].contains(u"PARAJE DE LA"_qs)) << k;
        EXPECT_FALSE(texto[k].contains(doc.GetCodDeclar())) << k;
        ASSERT_LT(k, imagenes.size());
        EXPECT_FALSE(Leer(imagenes[k], ZXing::BarcodeFormat::PDF417).valida) << k;
    }
}

TEST_F(ImpresionVistasPelvan, GeneradaCadaCopiaImprimeSusCasillasYElSimboloDeSuPagina)
{
    doc.FijarEstado(QStringLiteral("1"));
    const int nPrimera = Pagina(kPagina3A);
    Mostrar(nPrimera);
    EXPECT_TRUE(Vista(nPrimera)->Control(IDC_CODIGO_PDF417)->isVisible());
    EXPECT_EQ(Vista(nPrimera)->Control<CEditTrans>(IDC_CODIGO_DECLARACION)->text(), doc.GetCodDeclar());
    Mostrar(Pagina(kPagina2A));

    const QList<int> hojas = HojasAnexo3A();
    const QStringList texto = TextoHojasPdf(Pdf());
    const QList<QImage> imagenes = RasterizarPdf(Pdf(), 300);
    QList<QByteArray> simbolos;
    // The position in the list gives both the expected place name and the page: 0 is the first 3A
    // page and 1 the one after it.
    for (int i = 0; i < hojas.size(); ++i) {
        const int k = hojas[i];
        SCOPED_TRACE(k);
        ASSERT_LT(k, texto.size());
        EXPECT_TRUE(texto[k].contains(doc.GetCodDeclar()));
        EXPECT_TRUE(texto[k].contains(i == 0 ? u"PARAJE DE LA PRIMERA"_qs : u"PARAJE DE LA SEGUNDA"_qs));
        EXPECT_FALSE(texto[k].contains(i == 0 ? u"PARAJE DE LA SEGUNDA"_qs : u"PARAJE DE LA PRIMERA"_qs));
        ASSERT_LT(k, imagenes.size());
        const Lectura lectura = Leer(imagenes[k], ZXing::BarcodeFormat::PDF417);
        ASSERT_TRUE(lectura.valida);
        EXPECT_EQ(lectura.bytes, doc.GenerarCodigoPDF417(nPrimera + i).toLatin1());
        simbolos << lectura.bytes;
    }
    // Also fails when no sheet was found and the loop never ran, and guards the two indexes below.
    ASSERT_EQ(simbolos.size(), 2);
    EXPECT_NE(simbolos[0], simbolos[1]);
}
