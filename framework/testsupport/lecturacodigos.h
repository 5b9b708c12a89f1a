#pragma once

// Reading barcodes back the way the administration does: decoded by ZXing
// from a raster, or from a PDF rasterised by pdftoppm as a scanner sees it;
// and a PDF's text, as pdftotext reads it.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <ZXing/BarcodeFormat.h>

struct Lectura
{
    bool valida = false;
    QByteArray bytes;
    QString texto;
    QString nivelCorreccion;
    bool conEci = false;
};

// The first barcode of that format in the image; not valid when none is read.
Lectura Leer(const QImage& imagen, ZXing::BarcodeFormat formato);

// Every sheet of the PDF in grey at `ppp` dots per inch, in sheet order;
// empty when pdftoppm fails (its error is in `error`).
QList<QImage> RasterizarPdf(const QString& pdf, int ppp, QString* error = nullptr);

// The text of every sheet of the PDF, laid out as on the sheet, in sheet
// order; empty when pdftotext fails (its error is in `error`).
QStringList TextoHojasPdf(const QString& pdf, QString* error = nullptr);
