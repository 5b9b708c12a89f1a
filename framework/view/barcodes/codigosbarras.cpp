/*
 * Turns texts into barcode drawings with zint and plays them through a QPainter. A text becomes
 * Windows-1252 bytes, then a zint symbol, whose modules are copied into a CDibujoCodigo as a
 * picture (PDF417) or as rectangles (Code 128), so the symbol itself is freed at once. Drawings
 * are kept in two separate places: the slots, filled by the DrawBarCode methods and read by the
 * Dibujar ones, and the last print drawing of each kind, made on request.
 */
#include "view/barcodes/codigosbarras.h"

#include "view/fuentes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringEncoder>
#include <QTransform>

#include <zint.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

struct BorrarSimbolo
{
    void operator()(zint_symbol* simbolo) const { ZBarcode_Delete(simbolo); }
};
using PtrSimbolo = std::unique_ptr<zint_symbol, BorrarSimbolo>;

// Quiet zone kept on each side of the linear barcode, in modules.
constexpr int MARGEN_BARRAS = 10;

// The symbols carry the code page's bytes as they are, with no ECI marker.
// Null when a character has no byte there: no substitute byte is drawn.
std::optional<QByteArray> CodificarWindows1252(const QString& texto)
{
    QStringEncoder codificador("windows-1252");
    QByteArray bytes = codificador.encode(texto);
    // encode still returns bytes for a character it cannot map and only sets the error state, so
    // this has to be asked after the conversion.
    if (codificador.hasError())
        return std::nullopt;
    return bytes;
}

// A symbol of the given kind made from the bytes, or null with zint's error
// code in `resultado` (warnings still make a symbol).
PtrSimbolo Codificar(int simbologia, int nivelCorreccion, const QByteArray& bytes, int& resultado)
{
    PtrSimbolo simbolo(ZBarcode_Create());
    if (!simbolo) {
        resultado = ZINT_ERROR_MEMORY;
        return nullptr;
    }
    simbolo->symbology = simbologia;
    simbolo->option_1 = nivelCorreccion;
    simbolo->input_mode = DATA_MODE;
    resultado = ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                int(bytes.size()));
    // Lower codes are warnings and come with a usable symbol. From ZINT_ERROR up the symbol is
    // dropped, and the smart pointer deletes it on return.
    if (resultado >= ZINT_ERROR)
        return nullptr;
    resultado = 0;
    return simbolo;
}

bool ModuloOscuro(const zint_symbol& simbolo, int fila, int columna)
{
    // Eight modules share a byte, lowest bit first: column 10 is bit 2 of byte 1.
    return (simbolo.encoded_data[fila][columna >> 3] >> (columna & 7)) & 1;
}

// The dark runs of the symbol's one row, one bar each.
QList<QRectF> Barras(const zint_symbol& simbolo, qreal x0, qreal anchoModulo, qreal alto)
{
    QList<QRectF> barras;
    for (int columna = 0; columna < simbolo.width;) {
        if (!ModuloOscuro(simbolo, 0, columna)) {
            ++columna;
            continue;
        }
        // Neighbouring dark modules become a single rectangle, so no seam can show inside a bar:
        // dark columns 3, 4 and 5 give one bar starting 3 modules after x0 and 3 modules wide.
        const int inicio = columna;
        while (columna < simbolo.width && ModuloOscuro(simbolo, 0, columna))
            ++columna;
        barras.append(QRectF(x0 + inicio * anchoModulo, 0, (columna - inicio) * anchoModulo, alto));
    }
    return barras;
}

// The symbol's modules, one pixel each, in the black-and-white table (black
// first) that lets a PDF writer keep the picture as one bit a pixel.
QImage Modulos(const zint_symbol& simbolo)
{
    QImage imagen(simbolo.width, simbolo.rows, QImage::Format_Mono);
    imagen.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    imagen.fill(1);
    for (int fila = 0; fila < simbolo.rows; ++fila)
        for (int columna = 0; columna < simbolo.width; ++columna)
            if (ModuloOscuro(simbolo, fila, columna))
                imagen.setPixel(columna, fila, 0);
    return imagen;
}

// The human-readable line centred in its box, as tall as a Courier New cell
// of the box's height; it shrinks to fit a narrow box.
void DibujarLinea(QPainter& painter, const QString& texto, const QRectF& caja)
{
    const QFont fuente = CrearFuente(QStringLiteral("Courier New"), 1000);
    const QFontMetricsF medidas(fuente, painter.device());
    const qreal ancho = medidas.horizontalAdvance(texto);
    // One factor for both axes keeps the letters' proportions. The height sets it unless the text
    // would then be wider than the box.
    const qreal escala = std::min(caja.height() / medidas.height(), caja.width() / ancho);
    painter.save();
    painter.translate(caja.center().x() - ancho * escala / 2, caja.top());
    painter.scale(escala, escala);
    painter.setFont(fuente);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent is added to put the top of the cell at the top of
    // the box.
    painter.drawText(QPointF(0, medidas.ascent()), texto);
    painter.restore();
}

} // namespace

void CDibujoCodigo::Reproducir(QPainter& painter, const QRectF& destino) const
{
    if (EsNulo() || destino.isEmpty())
        return;
    const qreal sx = destino.width() / m_rcMarco.width();
    const qreal sy = destino.height() / m_rcMarco.height();
    painter.save();
    painter.fillRect(destino, Qt::white);
    // Maps frame units to the box, on top of the transform the painter already has. A frame 4440
    // wide from 0, played into a box 222 wide at 50, has sx = 0.05, so x = 2220 lands on 161. The
    // white fill comes before it because destino is in the painter's own coordinates.
    painter.setTransform(QTransform(sx, 0, 0, sy, destino.left() - m_rcMarco.left() * sx,
                                    destino.top() - m_rcMarco.top() * sy),
                         true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    if (!m_imgModulos.isNull())
        painter.drawImage(m_rcMarco, m_imgModulos);
    painter.drawRects(m_aBarras.constData(), int(m_aBarras.size()));
    if (!m_sLinea.isEmpty())
        DibujarLinea(painter, m_sLinea, m_rcLinea);
    painter.restore();
}

int CCodigosBarras::MakeMeta(const QString& payload, CDibujoCodigo& meta)
{
    // Cleared first, so that each early return below leaves a null drawing and not the previous
    // one.
    meta = CDibujoCodigo();
    const std::optional<QByteArray> bytes = CodificarWindows1252(payload);
    if (!bytes || bytes->size() > MAX_LONG_PDF417)
        return ERROR_TEXTO_RECHAZADO;

    int resultado = 0;
    const PtrSimbolo simbolo = Codificar(BARCODE_PDF417, NIVEL_CORRECCION_PDF417, *bytes, resultado);
    if (!simbolo)
        return resultado;

    meta = CDibujoCodigo(QRectF(0, 0, simbolo->width * ANCHO_MODULO_PDF417, simbolo->rows * ALTO_FILA_PDF417),
                         Modulos(*simbolo));
    return 0;
}

int CCodigosBarras::MakeMetaBarCode(const QString& texto, CDibujoCodigo& meta)
{
    meta = CDibujoCodigo();
    QString linea = texto;
    // Replaced before both encoding and drawing, so the bars and the readable line agree: "ESPAÑA"
    // becomes "ESPA#A" in both.
    linea.replace(QChar(0x00D1), QLatin1Char('#')); // Ñ
    const std::optional<QByteArray> bytes = CodificarWindows1252(linea);
    if (!bytes || bytes->size() > MAX_LONG_BARRAS)
        return ERROR_TEXTO_RECHAZADO;

    int resultado = 0;
    const PtrSimbolo simbolo = Codificar(BARCODE_CODE128, 0, *bytes, resultado);
    if (!simbolo)
        return resultado;

    // The module width is whatever makes symbol and quiet zones fill the frame: 101 modules plus
    // 20 give 4440 / 121, about 36.7, and the bars start at about 367. Their height is 954 - 291 =
    // 663.
    const qreal anchoModulo = qreal(ANCHO_BARRAS) / (simbolo->width + 2 * MARGEN_BARRAS);
    const qreal altoBarras = ALTO_BARRAS - ALTO_TEXTO_BARRAS;
    meta = CDibujoCodigo(QRectF(0, 0, ANCHO_BARRAS, ALTO_BARRAS),
                         Barras(*simbolo, MARGEN_BARRAS * anchoModulo, anchoModulo, altoBarras), linea,
                         QRectF(0, altoBarras, ANCHO_BARRAS, ALTO_TEXTO_BARRAS));
    return 0;
}

bool CCodigosBarras::DrawBarCode2D(const QString& payload, int ranura)
{
    if (ranura < 1 || ranura > NUM_RANURAS_PDF417)
        return false;
    return MakeMeta(payload, m_aMetaPDF417[ranura - 1]) == 0;
}

bool CCodigosBarras::DrawBarCode(const QString& texto)
{
    return MakeMetaBarCode(texto, m_metaBarras) == 0;
}

const CDibujoCodigo* CCodigosBarras::Imprimible(stImpresion& ultima, const QString& texto,
                                                int (*hacer)(const QString&, CDibujoCodigo&))
{
    // bHecho tells "nothing made yet" from an empty text. A failed text is remembered too and is
    // not encoded again while it is repeated. The returned pointer leads into `ultima`, so the
    // next different text of the same kind changes what it shows.
    if (!ultima.bHecho || ultima.sTexto != texto) {
        ultima.sTexto = texto;
        ultima.bHecho = true;
        hacer(texto, ultima.dibujo);
    }
    return ultima.dibujo.EsNulo() ? nullptr : &ultima.dibujo;
}

const CDibujoCodigo* CCodigosBarras::Impresion2D(const QString& payload)
{
    return Imprimible(m_impresion2D, payload, &MakeMeta);
}

const CDibujoCodigo* CCodigosBarras::ImpresionBarras(const QString& texto)
{
    return Imprimible(m_impresionBarras, texto, &MakeMetaBarCode);
}

const CDibujoCodigo* CCodigosBarras::GetCodigo2D(int ranura) const
{
    if (ranura < 1 || ranura > NUM_RANURAS_PDF417 || m_aMetaPDF417[ranura - 1].EsNulo())
        return nullptr;
    return &m_aMetaPDF417[ranura - 1];
}

const CDibujoCodigo* CCodigosBarras::GetCodigoBarras() const
{
    return m_metaBarras.EsNulo() ? nullptr : &m_metaBarras;
}

QRectF CCodigosBarras::EncajarPDF417(const CDibujoCodigo& meta, const QRectF& destino)
{
    if (meta.EsNulo() || destino.isEmpty())
        return {};
    const QRectF marco = meta.GetMarco();
    const qreal sx = destino.width() / marco.width();
    const qreal sy = destino.height() / marco.height();
    // A box lower than the drawing's proportions lets the rows shrink
    // towards the standard's lowest; a taller one keeps them as drawn.
    constexpr qreal kEstiramientoMaximo = qreal(ALTO_FILA_PDF417) / (MIN_FILA_EN_MODULOS_PDF417 * ANCHO_MODULO_PDF417);
    // The limit is 500 / (3 * 100), about 1.67. Take a frame of 10000 x 5000. A box of 1000 x 800
    // gives ex = ey = 0.1, so 1000 x 500 with rows 5 modules high. A box of 1000 x 400 is filled,
    // with rows of 4 modules. A box of 1000 x 200 caps ex at 0.067, so about 667 x 200 with rows
    // of 3 modules.
    const qreal ex = std::min(sx, sy * kEstiramientoMaximo);
    const qreal ey = std::min(sy, ex);
    QRectF encajado(0, 0, marco.width() * ex, marco.height() * ey);
    encajado.moveCenter(destino.center());
    return encajado;
}

void CCodigosBarras::Dibujar2D(QPainter& painter, const QRectF& destino, int ranura) const
{
    // An empty box comes back from EncajarPDF417 as an empty rectangle, for which Reproducir draws
    // nothing.
    if (const CDibujoCodigo* meta = GetCodigo2D(ranura))
        meta->Reproducir(painter, EncajarPDF417(*meta, destino));
}

void CCodigosBarras::DibujarBarras(QPainter& painter, const QRectF& destino) const
{
    if (const CDibujoCodigo* meta = GetCodigoBarras())
        meta->Reproducir(painter, destino);
}
