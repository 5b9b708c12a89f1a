#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <array>

class QPainter;

// A barcode drawing, the counterpart of a metafile: over a white frame,
// in the frame's own units, either black bars and a line of text, or a 1-bit
// picture of the symbol's modules. Played into a box it is stretched to
// fill it, at whatever resolution the device has, never smoothed.
//
// A PDF writer stores the picture once however many sheets show it, a few
// hundred bytes; drawn as bars, each sheet would carry thousands of them.
// The line is drawn as text, not as outlines, for the same reason.
class CDibujoCodigo
{
public:
    CDibujoCodigo() = default;
    // `linea`: the human-readable line, centred in `rcLinea`.
    CDibujoCodigo(const QRectF& marco, const QList<QRectF>& barras, const QString& linea, const QRectF& rcLinea)
        : m_rcMarco(marco), m_aBarras(barras), m_sLinea(linea), m_rcLinea(rcLinea)
    {
    }
    // `modulos`: one pixel a module, black where the module is dark.
    CDibujoCodigo(const QRectF& marco, const QImage& modulos) : m_rcMarco(marco), m_imgModulos(modulos) {}

    bool EsNulo() const { return m_rcMarco.isEmpty(); }
    QRectF GetMarco() const { return m_rcMarco; }

    // Draws the frame stretched over `destino`; nothing when null.
    void Reproducir(QPainter& painter, const QRectF& destino) const;

private:
    QRectF m_rcMarco;
    QList<QRectF> m_aBarras;
    QString m_sLinea;
    QRectF m_rcLinea;
    QImage m_imgModulos;
};

// The two machine-readable marks of a generated declaration's page: the
// PDF417 symbol of the page's data and the linear barcode (Code 128) of the
// declaration code. Each mark is kept as a vector drawing, so that the same
// drawing is shown in the page's static and played onto the printed sheet at
// the printer's resolution.
//
// The page view owns one of these: ten PDF417 slots numbered 1 to 10 and one
// linear slot. Drawing into a slot replaces what it held; a failed drawing
// leaves the slot empty. Printing asks for a fresh payload on every sheet and
// keeps the drawing of the last one of each kind apart from the slots, so
// the copies of one page in a job encode it once.
//
// Texts are encoded in the system's single-byte code page (Windows-1252) and
// put into the symbols as raw bytes, without any ECI marker.
class CCodigosBarras
{
public:
    static constexpr int NUM_RANURAS_PDF417 = 10;
    // Longest PDF417 payload and linear text taken, in characters. Longer
    // texts are refused before encoding.
    static constexpr qsizetype MAX_LONG_PDF417 = 4095;
    static constexpr qsizetype MAX_LONG_BARRAS = 84;
    // Result of MakeMeta / MakeMetaBarCode for a refused text (too long, or
    // holding a character the code page has no byte for); any other
    // non-zero result is the encoder's error code.
    static constexpr int ERROR_TEXTO_RECHAZADO = -1;

    // PDF417 layout: error-correction level 2, no quiet zone; the drawing
    // measures ANCHO_MODULO_PDF417 per module and ALTO_FILA_PDF417 per row.
    static constexpr int NIVEL_CORRECCION_PDF417 = 2;
    static constexpr int ANCHO_MODULO_PDF417 = 100;
    static constexpr int ALTO_FILA_PDF417 = 500;
    // Lowest row the standard allows, in module widths.
    static constexpr int MIN_FILA_EN_MODULOS_PDF417 = 3;

    // Linear barcode layout, in hundredths of a millimetre: the drawing's
    // extent, and the height of its human-readable line (11 pixels of a
    // 96 dpi screen, in Courier New).
    static constexpr int ANCHO_BARRAS = 4440;
    static constexpr int ALTO_BARRAS = 954;
    static constexpr int ALTO_TEXTO_BARRAS = 291;

    CCodigosBarras() = default;
    CCodigosBarras(const CCodigosBarras&) = delete;
    CCodigosBarras& operator=(const CCodigosBarras&) = delete;

    // Makes the PDF417 symbol of `payload` into slot `ranura` (1 to 10).
    // False, and the slot left empty, when the payload is refused or cannot
    // be encoded; false, and nothing touched, for a slot out of range.
    bool DrawBarCode2D(const QString& payload, int ranura);
    // Makes the linear barcode of `texto` into the linear slot.
    bool DrawBarCode(const QString& texto);

    // The drawing held in a slot, null when the slot is empty or out of range.
    const CDibujoCodigo* GetCodigo2D(int ranura) const;
    const CDibujoCodigo* GetCodigoBarras() const;

    // Play a slot's drawing into `destino` (the static's box, in the
    // painter's coordinates): the PDF417 where EncajarPDF417 puts it inside
    // the box, the linear barcode stretched over it; nothing when the slot
    // is empty.
    void Dibujar2D(QPainter& painter, const QRectF& destino, int ranura) const;
    void DibujarBarras(QPainter& painter, const QRectF& destino) const;

    // The print drawing of a PDF417 payload or a linear text: the one kept
    // when the text is the last one asked for, else made anew. Null when the
    // text cannot be drawn.
    const CDibujoCodigo* Impresion2D(const QString& payload);
    const CDibujoCodigo* ImpresionBarras(const QString& texto);

    // Makes a PDF417 drawing of `payload` into `meta`. Returns 0 on success,
    // ERROR_TEXTO_RECHAZADO for a payload longer than MAX_LONG_PDF417 or
    // outside the code page, or the encoder's error code; on failure `meta`
    // is left null.
    static int MakeMeta(const QString& payload, CDibujoCodigo& meta);
    // Where a PDF417 drawing goes inside a box: centred and as large as
    // fits, never stretched out of the standard's proportions. Its rows stay
    // between MIN_FILA_EN_MODULOS_PDF417 module widths and the height drawn
    // (ALTO_FILA_PDF417 / ANCHO_MODULO_PDF417).
    static QRectF EncajarPDF417(const CDibujoCodigo& meta, const QRectF& destino);
    // Makes a linear barcode drawing of `texto` with its human-readable line.
    // "Ñ" is written as "#"; a text longer than MAX_LONG_BARRAS is refused.
    static int MakeMetaBarCode(const QString& texto, CDibujoCodigo& meta);

private:
    // The last text printed of one kind and its drawing (null when it could
    // not be drawn).
    struct stImpresion
    {
        QString sTexto;
        CDibujoCodigo dibujo;
        bool bHecho = false;
    };
    static const CDibujoCodigo* Imprimible(stImpresion& ultima, const QString& texto,
                                           int (*hacer)(const QString&, CDibujoCodigo&));

    std::array<CDibujoCodigo, NUM_RANURAS_PDF417> m_aMetaPDF417;
    CDibujoCodigo m_metaBarras;
    stImpresion m_impresion2D;
    stImpresion m_impresionBarras;
};
