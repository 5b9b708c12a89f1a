/*
 * Gets barcodes and text back out of printed output so they can be compared. Barcodes are decoded
 * in process from an image, and the sheets `RasterizarPdf` gives can be passed to `Leer` one by
 * one. Both PDF functions run an external tool and block until it ends or its time runs out.
 */
#include "lecturacodigos.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <ZXing/ReadBarcode.h>

Lectura Leer(const QImage& imagen, ZXing::BarcodeFormat formato)
{
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    // The view only points at the pixels of `gris`, which must outlive the decoding. QImage pads
    // rows to four bytes, so a 101-pixel row takes 104 and the stride must be passed.
    const ZXing::ImageView vista(gris.constBits(), gris.width(), gris.height(), ZXing::ImageFormat::Lum,
                                 int(gris.bytesPerLine()));
    const ZXing::Result resultado = ZXing::ReadBarcode(vista, ZXing::DecodeHints().setFormats(formato));
    Lectura lectura;
    lectura.valida = resultado.isValid();
    const ZXing::ByteArray& bytes = resultado.bytes();
    lectura.bytes = QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    lectura.texto = QString::fromStdString(resultado.text());
    lectura.nivelCorreccion = QString::fromStdString(resultado.ecLevel());
    lectura.conEci = resultado.hasECI();
    return lectura;
}

QList<QImage> RasterizarPdf(const QString& pdf, int ppp, QString* error)
{
    QTemporaryDir carpeta;
    if (!carpeta.isValid())
        return {};
    const QString raiz = carpeta.filePath(QStringLiteral("hoja"));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral(PDFTOPPM),
                   {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-gray"), QStringLiteral("-png"), pdf,
                    raiz});
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(pdftoppm.readAllStandardError());
        return {};
    }
    // pdftoppm numbers the sheets with as many digits as the last one needs.
    const QFileInfoList hojas = QDir(carpeta.path()).entryInfoList({QStringLiteral("hoja-*.png")}, QDir::Files,
                                                                   QDir::Name);
    QList<QImage> imagenes;
    // Twelve sheets run from hoja-01.png to hoja-12.png, so name order is sheet order. The images
    // are loaded here because `carpeta` deletes the files on return.
    for (const QFileInfo& hoja : hojas)
        imagenes << QImage(hoja.filePath());
    return imagenes;
}

QStringList TextoHojasPdf(const QString& pdf, QString* error)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(pdftotext.readAllStandardError());
        return {};
    }
    // Each sheet ends with a form feed.
    QStringList hojas = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    // Two sheets "a\fb\f" split into "a", "b" and "". Only that last piece goes, so a blank sheet
    // still counts.
    if (!hojas.isEmpty() && hojas.last().isEmpty())
        hojas.removeLast();
    return hojas;
}
