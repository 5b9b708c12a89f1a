// Form 651 printed to a PDF file: the sheets' text read back with pdftotext
// and their barcodes with the decoder the administration's scanners stand for.
#include "marcopaginas.h"
#include "impresionprueba.h"
#include "lecturacodigos.h"
#include "miltraprueba.h"

#include "form651/miltrap1view.h"
#include "form651/miltrapaview.h"
#include "view/controles/edittrans.h"

#include <QApplication>
#include <QMdiArea>
#include <QTemporaryDir>

namespace {

// Kept in a base class listed before CMiltraTest so that the area is built first and outlives the
// document and its views.
struct CAreaImpresion
{
    QMdiArea area;
};

// A donation with one annex page, shown in a form window: the region's copy
// of page 1, the bank's copy of page 2 and the two copies of the annex.
class ImpresionMiltra : public CAreaImpresion, public CMiltraTest
{
protected:
    ImpresionMiltra()
    {
        area.resize(1024, 700);
        QWidget* marco = MarcoPaginas(area);
        area.show();
        EXPECT_TRUE(doc.NuevosDatos("15", "03", "2023", QString()));
        for (const auto& [n, s] : std::initializer_list<std::pair<int, const char*>>{
                 {1, "12345678Z"}, {2, "GARCIA LOPEZ ANA"}, {66, "90,00"}, {67, "11111111H"},
                 {68, "SOTO VIDAL EVA"}, {47, "777.777,00"}})
            doc.SetCasilla(n, 0, QString::fromUtf8(s));
        // Page 1 is filled before its window is created; box 143 has to wait for CrearAnexo, since
        // page 2 of the document does not exist until then.
        doc.InicializarPaginas(marco);
        EXPECT_TRUE(doc.CrearAnexo());
        doc.SetCasilla(143, 2, QStringLiteral("CALLE DEL ANEXO"));
        // Lets the pending show and layout events run before anything is printed.
        QApplication::processEvents();
    }
    // Runs while the document, the area and the database are all still alive.
    ~ImpresionMiltra() override { doc.FinalizarPaginas(); }

    // The cast is unchecked: it relies on page 0 being the form page.
    CMiltraP1View* P1() const { return static_cast<CMiltraP1View*>(doc.GetPagina(0).pVista); }

    void Imprimir()
    {
        doc.SetImpresionBorrador(false);
        const int nHojas = ImprimirEjemplaresEnPdf(
            *P1(), {EJ_ADMINISTRACION, EJ_ENTIDAD_COLABORADORA, EJ_ANEXO_ADMINISTRACION, EJ_ANEXO_INTERESADO}, Pdf());
        // A failed ASSERT leaves this function but not the test that called it, so the tests count
        // the sheets again before indexing them.
        ASSERT_EQ(nHojas, 4);
    }
    QString Pdf() const { return carpeta.filePath(QStringLiteral("651.pdf")); }
    QList<QImage> Hojas() const
    {
        QString error;
        const QList<QImage> hojas = RasterizarPdf(Pdf(), 300, &error);
        // ASSERT cannot be used in a function that returns a value, so a wrong count is reported
        // here and the list is returned all the same.
        EXPECT_EQ(hojas.size(), 4) << error.toStdString();
        return hojas;
    }

    CMiltra doc;
    QTemporaryDir carpeta;
};

} // namespace

// The sheets follow the order of the copies requested: 0 is the region's, 1 the bank's, 2 and 3
// the annex.
TEST_F(ImpresionMiltra, SinGenerarNingunaHojaLlevaCodigoNiBarras)
{
    Imprimir();
    const QStringList texto = TextoHojasPdf(Pdf());
    ASSERT_EQ(texto.size(), 4);
    EXPECT_TRUE(texto[0].contains(u"777.777,00"_qs));
    // The bank's copy: the amount to pay, the presenter and the signature.
    for (const char* s : {"90,00", "11111111H", "SOTO VIDAL EVA", "VARDEL a"})
        EXPECT_TRUE(texto[1].contains(QString::fromUtf8(s))) << s;
    // Box 47 was printed on the region's copy; its absence here shows that the bank's sheet does
    // not carry the amounts of the calculation.
    EXPECT_FALSE(texto[1].contains(u"777.777,00"_qs));
    EXPECT_TRUE(texto[2].contains(u"CALLE DEL ANEXO"_qs));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(texto[i].contains(doc.GetCodDeclar())) << i;
    for (const QImage& hoja : Hojas()) {
        EXPECT_FALSE(Leer(hoja, ZXing::BarcodeFormat::PDF417).valida);
        EXPECT_FALSE(Leer(hoja, ZXing::BarcodeFormat::Code128).valida);
    }
}

TEST_F(ImpresionMiltra, GeneradaConSusBarrasYSuCodigo)
{
    // The state changes after the views were created, so page 1 sets up its printer controls and
    // reloads its data before printing.
    doc.FijarEstado(QStringLiteral("1"));
    P1()->InicializarControlesImpresora();
    P1()->CargarDatos();
    Imprimir();
    const QStringList texto = TextoHojasPdf(Pdf());
    ASSERT_EQ(texto.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(texto[i].contains(doc.GetCodDeclar())) << i;

    const QList<QImage> hojas = Hojas();
    ASSERT_EQ(hojas.size(), 4);
    const Lectura pagina1 = Leer(hojas[0], ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(pagina1.valida);
    // The barcode holds the payload as Latin-1 bytes, so bytes are compared and not decoded text.
    EXPECT_EQ(pagina1.bytes, doc.GenerarCodigoPDF417(0).toLatin1());
    EXPECT_FALSE(Leer(hojas[1], ZXing::BarcodeFormat::PDF417).valida);
    for (int i : {2, 3}) {
        const Lectura anexo = Leer(hojas[i], ZXing::BarcodeFormat::PDF417);
        ASSERT_TRUE(anexo.valida) << i;
        EXPECT_EQ(anexo.bytes, doc.GenerarCodigoPDF417(2).toLatin1());
    }
    // The linear barcode is on both the region's and the bank's copy, while PDF417 is missing from
    // the bank's.
    for (int i : {0, 1}) {
        const Lectura lineal = Leer(hojas[i], ZXing::BarcodeFormat::Code128);
        ASSERT_TRUE(lineal.valida) << i;
        EXPECT_EQ(lineal.texto, doc.GenerarCodBarras(doc.GetCodDeclar()));
    }
}
