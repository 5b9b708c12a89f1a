/*
 * Turns Windows-style font descriptions into QFont objects. CrearFuente takes the face from
 * CaraFuente and then sets weight, slant and pixel size; CrearFuenteImpresion starts from its
 * result and stretches it to a width measured on the device.
 */
#include "view/fuentes.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

struct SustitucionCara
{
    const char* windows;
    const char* libre;
};

constexpr SustitucionCara kCaras[] = {
    {"Arial", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
};

constexpr char kCaraPorDefecto[] = "Liberation Sans";

} // namespace

QString CaraFuente(const QString& caraWindows)
{
    for (const auto& cara : kCaras) {
        if (caraWindows.compare(QLatin1StringView(cara.windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(cara.libre);
    }
    return QString::fromLatin1(kCaraPorDefecto);
}

QFont CrearFuente(const QString& caraWindows, int alto, int peso, bool cursiva)
{
    QFont fuente(CaraFuente(caraWindows));
    fuente.setStyleHint(caraWindows.contains(QLatin1StringView("Courier"), Qt::CaseInsensitive)
                            ? QFont::TypeWriter
                            : QFont::SansSerif);
    fuente.setWeight(static_cast<QFont::Weight>(peso <= 0 ? 400 : std::clamp(peso, 1, 1000)));
    fuente.setItalic(cursiva);
    if (alto < 0) {
        fuente.setPixelSize(-alto);
    } else if (alto > 0) {
        // A cell height includes the face's ascent and descent: scale the
        // em size so that the cell of the chosen face comes out that high.
        fuente.setPixelSize(alto);
        // Measured at a trial size of `alto`, then scaled: if 14 gives a cell of 16, the size
        // becomes 14 * 14 / 16 = 12.25, rounded to 12. The minimum of 1 matters because a pixel
        // size of 0 is not valid.
        const qreal celda = QFontMetricsF(fuente).height();
        if (celda > 0)
            fuente.setPixelSize(std::max(1, static_cast<int>(std::lround(alto * alto / celda))));
    }
    return fuente;
}

QFont CrearFuenteImpresion(const QString& caraWindows, int alto, int ancho, int peso, QPaintDevice* pDispositivo)
{
    // At least 1, so that a zero or negative height is never read as the default size or as a
    // character height.
    QFont fuente = CrearFuente(caraWindows, qMax(alto, 1), peso);
    if (ancho > 0) {
        // Stretch is a percentage: a wanted width of 6 against a natural 8 gives 75. The bounds
        // are those QFont accepts.
        const double natural = QFontMetricsF(fuente, pDispositivo).averageCharWidth();
        if (natural > 0)
            fuente.setStretch(qBound(1, int(100.0 * ancho / natural + 0.5), 4000));
    }
    return fuente;
}
