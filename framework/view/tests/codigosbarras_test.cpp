// The barcodes are checked the way the administration reads them: drawn onto
// a raster and into a real PDF, then decoded by ZXing.
#include "lecturacodigos.h"
#include "view/barcodes/codigosbarras.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A white sheet of the given size with a margin round the box drawn into.
template <typename Pintar>
QImage Pintada(QSize tamano, Pintar pintar)
{
    QImage imagen(tamano + QSize(80, 80), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter painter(&imagen);
    pintar(painter, QRectF(QPointF(40, 40), QSizeF(tamano)));
    painter.end();
    return imagen;
}

// Raster big enough for three pixels per module and six per row.
QSize TamanoLegible(const CDibujoCodigo& meta)
{
    const QRectF marco = meta.GetMarco();
    return QSize(int(marco.width()) * 3 / CCodigosBarras::ANCHO_MODULO_PDF417,
                 int(marco.height()) * 6 / CCodigosBarras::ALTO_FILA_PDF417);
}

Lectura LeerPdf417(const CDibujoCodigo& meta)
{
    return Leer(Pintada(TamanoLegible(meta),
                        [&](QPainter& p, const QRectF& caja) { meta.Reproducir(p, caja); }),
                ZXing::BarcodeFormat::PDF417);
}

Lectura LeerRanura(const CCodigosBarras& codigos, int ranura)
{
    const CDibujoCodigo* meta = codigos.GetCodigo2D(ranura);
    if (!meta)
        return {};
    return Leer(Pintada(TamanoLegible(*meta),
                        [&](QPainter& p, const QRectF& caja) { codigos.Dibujar2D(p, caja, ranura); }),
                ZXing::BarcodeFormat::PDF417);
}

Lectura LeerBarras(const CCodigosBarras& codigos)
{
    return Leer(Pintada(QSize(CCodigosBarras::ANCHO_BARRAS, CCodigosBarras::ALTO_BARRAS) / 2,
                        [&](QPainter& p, const QRectF& caja) { codigos.DibujarBarras(p, caja); }),
                ZXing::BarcodeFormat::Code128);
}

// A page payload as the forms build it: the declaration header, then values
// joined by "#", with the Spanish letters the forms carry. The accented
// letters take byte compaction, so a payload of 1,200 such characters is near
// what one PDF417 symbol holds.
QString PayloadDePagina(int longitud)
{
    QString payload = QStringLiteral("6501234567890#1.1#");
    const QStringList valores = {u"MUÑOZ IBÁÑEZ, JOSÉ"_qs, u"12345678Z"_qs, u"C/ MAYOR Nº 3, 2ª"_qs,
                                 u"1.234,56"_qs, u"31/12/2023"_qs, u"S"_qs};
    for (int i = 0; payload.size() < longitud; ++i)
        payload += valores[i % valores.size()] + u'#';
    payload.truncate(longitud);
    return payload;
}

// Every printable character of the code page, with the bytes it must become:
// the 0x80-0x9F block differs from Latin-1 and is spelled out here.
struct CodigoPagina
{
    QString texto;
    QByteArray bytes;
};

CodigoPagina TodaLaPagina()
{
    CodigoPagina pagina;
    for (int c = 0x20; c < 0x7F; ++c) {
        pagina.texto += QChar(c);
        pagina.bytes += char(c);
    }
    pagina.texto += u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"_qs;
    for (int c : {0x80, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8E,
                  0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x9C, 0x9E, 0x9F})
        pagina.bytes += char(c);
    for (int c = 0xA0; c <= 0xFF; ++c) {
        pagina.texto += QChar(c);
        pagina.bytes += char(c);
    }
    return pagina;
}

struct CasoPdf417
{
    const char* nombre;
    CodigoPagina pagina;
};

void PrintTo(const CasoPdf417& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class Pdf417Lectura : public ::testing::TestWithParam<CasoPdf417>
{
};

TEST_P(Pdf417Lectura, DevuelveLosBytesDelCodigoDePaginaSinEciYConNivel2)
{
    const CasoPdf417& caso = GetParam();
    CDibujoCodigo meta;
    ASSERT_EQ(CCodigosBarras::MakeMeta(caso.pagina.texto, meta), 0);
    ASSERT_FALSE(meta.EsNulo());

    const Lectura lectura = LeerPdf417(meta);
    ASSERT_TRUE(lectura.valida);
    EXPECT_EQ(lectura.bytes, caso.pagina.bytes);
    EXPECT_EQ(lectura.nivelCorreccion, u"2"_qs);
    EXPECT_FALSE(lectura.conEci);
}

// The page payloads hold only Latin-1 letters, whose bytes are the same in the
// code page.
CodigoPagina PaginaDeLargo(int longitud)
{
    const QString payload = PayloadDePagina(longitud);
    return {payload, payload.toLatin1()};
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, Pdf417Lectura,
    ::testing::Values(
        CasoPdf417{"Acentos",
                   {u"6501234567890#1.1#MUÑOZ, JOSÉ#Cº 3ª#ÑANDÚ#"_qs,
                    QByteArray("6501234567890#1.1#MU\xD1OZ, JOS\xC9#C\xBA 3\xAA#\xD1" "AND\xDA#")}},
        CasoPdf417{"CodigoDePaginaEntero", TodaLaPagina()},
        CasoPdf417{"PaginaLarga", PaginaDeLargo(1200)}),
    [](const ::testing::TestParamInfo<CasoPdf417>& info) { return std::string(info.param.nombre); });

TEST(Pdf417, LongitudMaximaSeCompruebaAntesDeCodificar)
{
    CDibujoCodigo meta;
    // 4,095 characters reach the encoder (a PDF417 cannot carry them, so it
    // is the encoder that says no); one more is refused beforehand.
    EXPECT_NE(CCodigosBarras::MakeMeta(QString(CCodigosBarras::MAX_LONG_PDF417, u'1'), meta),
              CCodigosBarras::ERROR_TEXTO_RECHAZADO);
    EXPECT_TRUE(meta.EsNulo());
    EXPECT_EQ(CCodigosBarras::MakeMeta(QString(CCodigosBarras::MAX_LONG_PDF417 + 1, u'1'), meta),
              CCodigosBarras::ERROR_TEXTO_RECHAZADO);
    EXPECT_TRUE(meta.EsNulo());
}

// A letter the code page has no byte for is never drawn as a substitute
// byte: the text is refused. One it has (the euro, 0x80) is carried.
TEST(Pdf417, UnaLetraFueraDelCodigoDePaginaSeRechaza)
{
    CDibujoCodigo meta;
    for (const QString& texto : {u"ŁÓDŹ"_qs, u"6501234567890#1.1#KRAKÓW Ł#"_qs}) {
        EXPECT_EQ(CCodigosBarras::MakeMeta(texto, meta), CCodigosBarras::ERROR_TEXTO_RECHAZADO) << texto.toStdString();
        EXPECT_TRUE(meta.EsNulo());
    }
    EXPECT_EQ(CCodigosBarras::MakeMetaBarCode(u"90017680070Ł"_qs, meta), CCodigosBarras::ERROR_TEXTO_RECHAZADO);
    EXPECT_TRUE(meta.EsNulo());

    ASSERT_EQ(CCodigosBarras::MakeMeta(u"100 €"_qs, meta), 0);
    EXPECT_EQ(LeerPdf417(meta).bytes, QByteArray("100 \x80"));
}

// Played into a box of any shape the symbol keeps the standard's
// proportions, centred: rows between three module widths and the height
// drawn, as large as the box lets it be.
TEST(Pdf417, SeEncajaCentradoConSusProporciones)
{
    CDibujoCodigo meta;
    ASSERT_EQ(CCodigosBarras::MakeMeta(PayloadDePagina(300), meta), 0);
    const double modulos = meta.GetMarco().width() / CCodigosBarras::ANCHO_MODULO_PDF417;
    const double filas = meta.GetMarco().height() / CCodigosBarras::ALTO_FILA_PDF417;
    const struct
    {
        const char* nombre;
        QRectF caja;
        double filaEnModulos; // 0: anything from 3 to 5
    } casos[] = {
        {"the page's static, long and low", QRectF(35, 880, 700, 180), 0},
        {"very low", QRectF(0, 0, 4000, 100), 3},
        {"tall", QRectF(10, 10, 200, 900), 5},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QRectF r = CCodigosBarras::EncajarPDF417(meta, caso.caja);
        EXPECT_NEAR(r.center().x(), caso.caja.center().x(), 1e-6);
        EXPECT_NEAR(r.center().y(), caso.caja.center().y(), 1e-6);
        EXPECT_LE(r.width(), caso.caja.width() + 1e-6);
        EXPECT_LE(r.height(), caso.caja.height() + 1e-6);
        EXPECT_TRUE(qFuzzyCompare(r.width(), caso.caja.width()) || qFuzzyCompare(r.height(), caso.caja.height()))
            << "as large as the box lets it be";
        const double filaEnModulos = (r.height() / filas) / (r.width() / modulos);
        EXPECT_GE(filaEnModulos, 3 - 1e-9);
        EXPECT_LE(filaEnModulos, 5 + 1e-9);
        if (caso.filaEnModulos > 0) {
            EXPECT_NEAR(filaEnModulos, caso.filaEnModulos, 1e-9);
        }
    }

    // Shown in the page's static at four pixels per page unit, it reads back.
    CCodigosBarras codigos;
    ASSERT_TRUE(codigos.DrawBarCode2D(PayloadDePagina(300), 1));
    const Lectura lectura = Leer(Pintada(QSize(2800, 720),
                                         [&](QPainter& p, const QRectF& caja) { codigos.Dibujar2D(p, caja, 1); }),
                                 ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(lectura.valida);
    EXPECT_EQ(lectura.bytes, PayloadDePagina(300).toLatin1());
}

TEST(Pdf417, RanurasGuardanCadaUnaSuSimbolo)
{
    CCodigosBarras codigos;
    for (int ranura = 1; ranura <= CCodigosBarras::NUM_RANURAS_PDF417; ++ranura)
        ASSERT_TRUE(codigos.DrawBarCode2D(u"PÁGINA#"_qs + QString::number(ranura), ranura));
    for (int ranura = 1; ranura <= CCodigosBarras::NUM_RANURAS_PDF417; ++ranura)
        EXPECT_EQ(LeerRanura(codigos, ranura).bytes, "P\xC1GINA#" + QByteArray::number(ranura));
}

TEST(Pdf417, RanuraFueraDeRangoNoDibujaNada)
{
    CCodigosBarras codigos;
    for (int ranura : {0, CCodigosBarras::NUM_RANURAS_PDF417 + 1, -1}) {
        EXPECT_FALSE(codigos.DrawBarCode2D(u"X"_qs, ranura));
        EXPECT_EQ(codigos.GetCodigo2D(ranura), nullptr);
    }
    for (int ranura = 1; ranura <= CCodigosBarras::NUM_RANURAS_PDF417; ++ranura)
        EXPECT_EQ(codigos.GetCodigo2D(ranura), nullptr);
}

TEST(Pdf417, DibujarDeNuevoSustituyeYUnFalloDejaLaRanuraVacia)
{
    CCodigosBarras codigos;
    ASSERT_TRUE(codigos.DrawBarCode2D(u"PRIMERO"_qs, 1));
    ASSERT_TRUE(codigos.DrawBarCode2D(u"OTRA"_qs, 2));
    ASSERT_TRUE(codigos.DrawBarCode2D(u"SEGUNDO"_qs, 1));
    EXPECT_EQ(LeerRanura(codigos, 1).bytes, "SEGUNDO");

    for (const QString& rechazado : {QString(), QString(CCodigosBarras::MAX_LONG_PDF417 + 1, u'A'), u"ŁÓDŹ"_qs}) {
        ASSERT_TRUE(codigos.DrawBarCode2D(u"VALE"_qs, 1));
        EXPECT_FALSE(codigos.DrawBarCode2D(rechazado, 1));
        EXPECT_EQ(codigos.GetCodigo2D(1), nullptr);
    }
    EXPECT_EQ(LeerRanura(codigos, 2).bytes, "OTRA");
}

TEST(CodigoBarras, LeeElTextoYEscribeAlmohadillaPorEñe)
{
    const struct
    {
        QString texto;
        QString leido;
    } casos[] = {
        {u"900176800706501234567890"_qs, u"900176800706501234567890"_qs},
        {u"90017680070ÑA123"_qs, u"90017680070#A123"_qs},
    };
    for (const auto& caso : casos) {
        CCodigosBarras codigos;
        ASSERT_TRUE(codigos.DrawBarCode(caso.texto));
        const Lectura lectura = LeerBarras(codigos);
        ASSERT_TRUE(lectura.valida) << caso.texto.toStdString();
        EXPECT_EQ(lectura.texto, caso.leido);
    }
}

TEST(CodigoBarras, LongitudMaximaYFallosVacianLaRanura)
{
    const QString maximo = QString(CCodigosBarras::MAX_LONG_BARRAS - 1, u'7') + u'Ñ';
    CCodigosBarras codigos;
    ASSERT_TRUE(codigos.DrawBarCode(maximo));
    // The longest text makes narrow bars: read it at full size.
    const Lectura lectura =
        Leer(Pintada(QSize(CCodigosBarras::ANCHO_BARRAS, CCodigosBarras::ALTO_BARRAS),
                     [&](QPainter& p, const QRectF& caja) { codigos.DibujarBarras(p, caja); }),
             ZXing::BarcodeFormat::Code128);
    EXPECT_EQ(lectura.texto, QString(CCodigosBarras::MAX_LONG_BARRAS - 1, u'7') + u'#');

    CDibujoCodigo meta;
    EXPECT_EQ(CCodigosBarras::MakeMetaBarCode(maximo + u'7', meta), CCodigosBarras::ERROR_TEXTO_RECHAZADO);
    EXPECT_TRUE(meta.EsNulo());
    EXPECT_FALSE(codigos.DrawBarCode(maximo + u'7'));
    EXPECT_EQ(codigos.GetCodigoBarras(), nullptr);
}

// A printed sheet: both marks played into their boxes of the 770 x 1125 page
// grid on an A4 PDF, rasterised as a printer would see it.
TEST(Impresion, PdfConAmbosCodigosSeLeeDeVuelta)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString pdf = carpeta.filePath(u"hoja.pdf"_qs);
    const QString payload = PayloadDePagina(1200);
    const QString barras = u"900176800706501234567890"_qs;
    {
        QPdfWriter escritor(pdf);
        escritor.setPageSize(QPageSize(QPageSize::A4));
        escritor.setPageMargins(QMarginsF());
        escritor.setResolution(600);
        CDibujoCodigo meta2D;
        CDibujoCodigo metaBarras;
        ASSERT_EQ(CCodigosBarras::MakeMeta(payload, meta2D), 0);
        ASSERT_EQ(CCodigosBarras::MakeMetaBarCode(barras, metaBarras), 0);

        // Two copies of the sheet, as a print job makes them.
        QPainter painter(&escritor);
        painter.scale(escritor.width() / 770.0, escritor.height() / 1125.0);
        for (int copia = 0; copia < 2; ++copia) {
            if (copia > 0)
                escritor.newPage();
            meta2D.Reproducir(painter, QRectF(35, 900, 700, 180));
            metaBarras.Reproducir(painter, QRectF(450, 40, 260, 56));
        }
    }

    // The symbol is stored once, as a 1-bit picture, for both sheets.
    QFile fichero(pdf);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    const QByteArray contenido = fichero.readAll();
    EXPECT_EQ(contenido.count("/Subtype /Image"), 1);
    EXPECT_TRUE(contenido.contains("/BitsPerComponent 1"));
    EXPECT_LT(contenido.size(), 64000);

    QString error;
    const QList<QImage> hojas = RasterizarPdf(pdf, 300, &error);
    ASSERT_EQ(hojas.size(), 2) << error.toStdString();
    const QImage& hoja = hojas.first();

    const Lectura pdf417 = Leer(hoja, ZXing::BarcodeFormat::PDF417);
    ASSERT_TRUE(pdf417.valida);
    EXPECT_EQ(pdf417.bytes, payload.toLatin1());
    EXPECT_EQ(pdf417.nivelCorreccion, u"2"_qs);
    EXPECT_FALSE(pdf417.conEci);

    const Lectura lineal = Leer(hoja, ZXing::BarcodeFormat::Code128);
    ASSERT_TRUE(lineal.valida);
    EXPECT_EQ(lineal.texto, barras);
}

} // namespace
