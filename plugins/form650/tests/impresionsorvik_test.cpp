// Form 650 printed to a PDF file: the sheets' text read back with pdftotext
// and their barcodes with the decoder the administration's scanners stand for.
#include "marcopaginas.h"
#include "impresionprueba.h"
#include "lecturacodigos.h"
#include "liquidacionprueba.h"

#include "form650/sorvikp1view.h"

#include <QApplication>
#include <QMdiArea>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>
#include <QtMath>

#include <climits>
#include <cmath>

namespace {

// A sheet that keeps every text drawn on it, with its pen colour and the
// painter's transformation, at twice the page units.
class CHojaGrabada : public QPaintDevice
{
public:
    // Device units per page unit; positions expected in page units are multiplied by it.
    static constexpr int kEscala = 2;
    struct stTexto
    {
        QString texto;
        QColor color;
        // Takes the text's own coordinates, with the origin at the left end of its baseline, to
        // the sheet.
        QTransform transformacion;
        // Where the middle of the text's top edge lands on the sheet.
        QPointF centroSuperior;
    };

    // The function is const but QPainter needs an engine it can change, which is why the member is
    // mutable.
    QPaintEngine* paintEngine() const override { return &m_motor; }
    const QList<stTexto>& Textos() const { return m_motor.m_aTextos; }

protected:
    // QPainter and the font layout ask for these figures, so size in units, size in millimetres
    // and resolution have to describe the same sheet.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return kAnchoPagina * kEscala;
        case PdmHeight:
            return kAltoPagina * kEscala;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 186;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            // A depth of 32 bits allows more colours than an int can count, so the largest int is
            // given.
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class CMotor : public QPaintEngine
    {
    public:
        // Claiming every feature keeps QPainter from emulating transformations itself, so text
        // reaches drawTextItem as text.
        CMotor()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        // Nothing is stored here because drawTextItem asks the painter for its pen and
        // transformation at the moment of drawing.
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF& p, const QTextItem& ti) override
        {
            // The order matters: the shift to the text's position is applied first, in page
            // coordinates, and the painter's rotation and scale act on the result. The other way
            // round, the shift would not be rotated. The point mapped below is half the width
            // along and one ascent above the baseline, as y grows downwards.
            const QTransform t = QTransform::fromTranslate(p.x(), p.y()) * painter()->transform();
            m_aTextos.append({ti.text(), painter()->pen().color(), t,
                              t.map(QPointF(ti.width() / 2, -ti.ascent()))});
        }
        Type type() const override { return QPaintEngine::User; }
        QList<stTexto> m_aTextos;
    };
    mutable CMotor m_motor;
};

// Combines a window area for the pages with the liquidation fixture's document, fills in the boxes
// to print and builds the pages inside the area.
class ImpresionSorvik : public CAreaPrueba, public CLiquidacionTest
{
protected:
    ImpresionSorvik()
    {
        area.resize(1024, 700);
        QWidget* marco = MarcoPaginas(area);
        area.show();
        for (const auto& [n, s] : std::initializer_list<std::pair<int, const char*>>{
                 {1, "12345678Z"}, {2, "GARCIA#LOPEZ#ANA"}, {27, "15/03/2021"}, {61, "47,60"}, {45, "40.000,00"},
                 {112, "2019"}, {113, "000777"}})
            doc.SetCasilla(n, 0, QString::fromUtf8(s));
        // The boxes are set before the pages are built, and the pending window events are
        // processed afterwards so that the views are laid out before a test prints them.
        doc.InicializarPaginas(marco);
        QApplication::processEvents();
    }
    // The pages are closed while the area that holds them still exists: this body runs before the
    // base classes are destroyed.
    ~ImpresionSorvik() override { doc.FinalizarPaginas(); }

    // Usable only between the building and the closing of the pages.
    CSorvikP1View* P1() const { return static_cast<CSorvikP1View*>(doc.GetPagina(0).pVista); }

    // The region's copy of page 1 and the bank's copy of page 2, as the
    // print job lays them out.
    void Imprimir(bool bBorrador)
    {
        doc.SetImpresionBorrador(bBorrador);
        const int nHojas = ImprimirEjemplaresEnPdf(*P1(), {EJ_ADMINISTRACION, EJ_ENTIDAD_COLABORADORA}, Pdf());
        // A failure here leaves this helper but not the calling test, so the tests count the
        // sheets again before they index them.
        ASSERT_EQ(nHojas, 2);
    }
    QString Pdf() const { return carpeta.filePath(QStringLiteral("650.pdf")); }
    QList<QImage> Hojas() const
    {
        QString error;
        const QList<QImage> hojas = RasterizarPdf(Pdf(), 300, &error);
        // A function that returns a value cannot use the fatal ASSERT macros, hence the plain
        // EXPECT.
        EXPECT_EQ(hojas.size(), 2) << error.toStdString();
        return hojas;
    }

    // Each test has its own folder, deleted with the PDF when the fixture goes.
    QTemporaryDir carpeta;
};

} // namespace

TEST_F(ImpresionSorvik, BorradorSinCodigoNiBarras)
{
    Imprimir(true);
    const QStringList texto = TextoHojasPdf(Pdf());
    ASSERT_EQ(texto.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // A draft must show the declaration's code on neither sheet, while the amount to pay is on
        // both.
        EXPECT_FALSE(texto[i].contains(doc.GetCodDeclar())) << i;
        EXPECT_TRUE(texto[i].contains(u"47,60"_qs)) << i;
    }
    // Spaces are removed first so that letters read back with gaps between them still form the
    // word.
    EXPECT_TRUE(QString(texto[0]).remove(u' ').contains(u"BORRADOR"_qs));
    EXPECT_TRUE(texto[0].contains(u"000777"_qs));
    for (const QImage& hoja : Hojas()) {
        EXPECT_FALSE(Leer(hoja, ZXing::BarcodeFormat::PDF417).valida);
        EXPECT_FALSE(Leer(hoja, ZXing::BarcodeFormat::Code128).valida);
    }
}

TEST_F(ImpresionSorvik, GeneradaConCodigoEnAmbasYPdf417SoloEnLaPrimera)
{
    // The pages were built with the fixture's data, so after the change of state and of box 150
    // the view sets up its printer controls and loads its data again before printing.
    doc.FijarEstado(QStringLiteral("1"));
    doc.SetCasilla(150, 0, QStringLiteral("S"));
    P1()->InicializarControlesImpresora();
    P1()->CargarDatos();
    Imprimir(false);
    const QStringList texto = TextoHojasPdf(Pdf());
    ASSERT_EQ(texto.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(texto[i].contains(doc.GetCodDeclar())) << texto[i].toStdString();
    EXPECT_TRUE(texto[0].contains(u"EJEMPLAR PARA LA COMUNIDAD DE VARDEL"_qs));
    EXPECT_TRUE(texto[1].contains(u"EJEMPLAR PARA LA ENTIDAD COLABORADORA"_qs));
    // Box 150 keeps the accumulated donation off the sheet.
    EXPECT_FALSE(texto[0].contains(u"000777"_qs));
    EXPECT_FALSE(texto[0].contains(u"LIQUIDADO"_qs));

    const QList<QImage> hojas = Hojas();
    ASSERT_EQ(hojas.size(), 2);
    const Lectura pdf417 = Leer(hojas[0], ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(pdf417.valida);
    // Bytes are compared rather than text: the symbol has to carry the payload in Latin-1, one
    // byte for each character.
    EXPECT_EQ(pdf417.bytes, doc.GenerarCodigoPDF417(0).toLatin1());
    // The bank's sheet has no such symbol, while the linear barcode checked below is on both.
    EXPECT_FALSE(Leer(hojas[1], ZXing::BarcodeFormat::PDF417).valida);
    for (const QImage& hoja : hojas) {
        const Lectura lineal = Leer(hoja, ZXing::BarcodeFormat::Code128);
        ASSERT_TRUE(lineal.valida);
        EXPECT_EQ(lineal.texto, doc.GenerarCodBarras(doc.GetCodDeclar()));
    }
}

TEST_F(ImpresionSorvik, MarcaDeSegundaCopiaSoloEnLaPrimeraPagina)
{
    // The number loses its first two characters and the rest is split into groups of 4, 1 and 6:
    // AB12345678901 gives 1234 5 678901. With no number the mark reads SEGUNDA COPIA.
    const struct {
        const char* numero;
        const char* marca;
    } casos[] = {{"AB12345678901", "LIQUIDADO EN  1234 5 678901"}, {"", "SEGUNDA COPIA"}};
    for (const auto& caso : casos) {
        doc.SetCasilla(146, 0, QStringLiteral("2"));
        doc.SetCasilla(149, 0, QString::fromLatin1(caso.numero));
        doc.ReplicarDatos();
        // Tells the document which copies make up printed pages 1 and 2, which Imprimir then picks
        // by m_nCurPage, counted from 1.
        ASSERT_EQ(doc.MapearPaginasImpresion({EJ_ADMINISTRACION, EJ_ENTIDAD_COLABORADORA}), 2);
        QList<CHojaGrabada::stTexto> rojos[2];
        for (int nPagina : {0, 1}) {
            // Pages are drawn on the recording sheet instead of a PDF because colour, angle and
            // position are checked. Red is what sets the mark apart from the other texts.
            CHojaGrabada hoja;
            QPainter pintor(&hoja);
            CInfoImpresion info;
            info.m_nCurPage = nPagina + 1;
            doc.Imprimir(&pintor, &info);
            pintor.end();
            for (const CHojaGrabada::stTexto& t : hoja.Textos())
                if (t.color == QColor(Qt::red))
                    rojos[nPagina] << t;
        }
        ASSERT_EQ(rojos[0].size(), 1) << caso.numero;
        // In the matrix of a rotation m11 is the cosine and m12 the sine. As y grows downwards, a
        // text that rises to the right has a negative angle.
        const CHojaGrabada::stTexto& marca = rojos[0].first();
        EXPECT_EQ(marca.texto, QString::fromLatin1(caso.marca));
        // Rising at 45 degrees through the middle of the sheet.
        EXPECT_NEAR(qRadiansToDegrees(std::atan2(marca.transformacion.m12(), marca.transformacion.m11())), -45, 0.01);
        // The expected point is 385, 750 in page units, which is 770, 1500 on the sheet, with one
        // unit of tolerance.
        const QPointF centro = marca.centroSuperior;
        EXPECT_NEAR(centro.x(), 385 * CHojaGrabada::kEscala, 1);
        EXPECT_NEAR(centro.y(), 750 * CHojaGrabada::kEscala, 1);
        EXPECT_TRUE(rojos[1].isEmpty()) << "the bank's copy carries no mark";
    }
}
