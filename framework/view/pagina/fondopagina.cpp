/*
 * Lays out and draws a page's printed form: white paper, framed blocks with titles, and tinted
 * boxes with their number and caption. TextosCasilla computes where the texts go, and
 * DibujarFormaImpresa turns each rectangle back into a baseline to draw on, so both must use the
 * same font for the same text. Blocks are drawn in a first pass and boxes in a second, which puts
 * the boxes on top. Hidden controls and types that are not filled in get no box.
 */
#include "view/pagina/fondopagina.h"

#include "view/fuentes.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kColorPapel(Qt::white);
// Inside of a box to fill in, as the printed forms tint it.
const QColor kColorCasilla(255, 248, 222);
const QColor kColorLinea(60, 60, 60);
const QColor kColorRotulo(40, 40, 40);
// Texts sit this far above the line under them, or right of a tick box;
// the caption follows the box number after a gap.
constexpr int kSeparacionTexto = 2;
constexpr int kSeparacionMarca = 4;
constexpr int kSeparacionNumero = 4;

const QFont& FuenteNumero()
{
    // Built on the first call and then shared; a font at namespace level would be built before the
    // application object that Qt fonts need.
    static const QFont fuente = CrearFuente(QStringLiteral("Arial"), 9, 700);
    return fuente;
}

const QFont& FuenteRotulo()
{
    static const QFont fuente = CrearFuente(QStringLiteral("Arial"), 10);
    return fuente;
}

const QFont& FuenteTitulo()
{
    static const QFont fuente = CrearFuente(QStringLiteral("Arial"), 10, 700);
    return fuente;
}

bool EsMarca(stControlPagina::Tipo tipo)
{
    return tipo == stControlPagina::Casilla || tipo == stControlPagina::Opcion;
}

// The text's box when written from `x` on the baseline `y`.
QRect RectTexto(const QFont& fuente, const QString& sTexto, int x, int y)
{
    const QFontMetrics m(fuente);
    // The top is the baseline less the ascent: baseline 98, ascent 12 and descent 3 give top 86
    // and height 15.
    return QRect(x, y - m.ascent(), m.horizontalAdvance(sTexto), m.ascent() + m.descent());
}

int LineaBase(const QFont& fuente, const QRect& texto)
{
    // Undoes RectTexto when given the same font: top 86 plus ascent 12 is baseline 98 again.
    return texto.top() + QFontMetrics(fuente).ascent();
}

bool EsCasillaDelFormulario(const stControlPagina& control)
{
    return !control.bOculto && EsCasillaRellenable(control.tipo);
}

} // namespace

bool EsCasillaRellenable(stControlPagina::Tipo tipo)
{
    // Types not listed count as boxes to fill in, so a new type that is only decoration has to be
    // added here.
    switch (tipo) {
    case stControlPagina::Static:
    case stControlPagina::StaticBold:
    case stControlPagina::BotonImagen:
    case stControlPagina::FechaOculta:
    case stControlPagina::Bloque:
        return false;
    default:
        return true;
    }
}

stTextosCasilla TextosCasilla(const stControlPagina& control)
{
    stTextosCasilla textos;
    const QRect& r = control.rect;
    if (control.tipo == stControlPagina::Bloque) {
        // A block's title stands above its frame: with left 100 and top 50 it starts at x 104 on
        // baseline 48.
        if (!control.sRotulo.isEmpty())
            textos.rotulo = RectTexto(FuenteTitulo(), control.sRotulo, r.left() + kSeparacionMarca,
                                      r.top() - kSeparacionTexto);
        return textos;
    }
    if (!EsCasillaDelFormulario(control))
        return textos;
    int x = r.left();
    int y = r.top() - kSeparacionTexto;
    if (EsMarca(control.tipo)) {
        const QFontMetrics m(FuenteRotulo());
        // right() is the last pixel inside the rectangle, hence the 1: a tick box at left 10, 12
        // wide, ends at 21 and its text starts at 26.
        x = r.right() + 1 + kSeparacionMarca;
        // Centres the text's height on the tick box: top 100, height 20, ascent 12 and descent 4
        // give baseline 114, so the text runs from 102 to 118 around the middle, 110.
        y = r.top() + (r.height() + m.ascent() - m.descent()) / 2;
    }
    if (control.nCasilla > 0) {
        textos.numero = RectTexto(FuenteNumero(), QString::number(control.nCasilla), x, y);
        // The caption moves right only when there is a number; otherwise it starts where the
        // number would have.
        x = textos.numero.right() + 1 + kSeparacionNumero;
    }
    if (!control.sRotulo.isEmpty())
        textos.rotulo = RectTexto(FuenteRotulo(), control.sRotulo, x, y);
    return textos;
}

QList<QRect> LineasMarco(const QRect& marco)
{
    // Four strips one pixel thick, all inside `marco`, since right() and bottom() are its last
    // pixels.
    return {QRect(marco.left(), marco.top(), marco.width(), 1), QRect(marco.left(), marco.bottom(), marco.width(), 1),
            QRect(marco.left(), marco.top(), 1, marco.height()), QRect(marco.right(), marco.top(), 1, marco.height())};
}

QList<stControlPagina> BloquesQueEnmarcan(const QList<stControlPagina>& origen,
                                          const QList<stControlPagina>& controles)
{
    QList<stControlPagina> bloques;
    // A block is kept once, in the order of `origen`, if at least one control lies wholly inside
    // it; overlapping is not enough.
    for (const stControlPagina& bloque : origen)
        if (bloque.tipo == stControlPagina::Bloque
            && std::any_of(controles.cbegin(), controles.cend(),
                           [&](const stControlPagina& c) { return bloque.rect.contains(c.rect); }))
            bloques << bloque;
    return bloques;
}

void DibujarFormaImpresa(QPainter& pintor, const QList<stControlPagina>& controles)
{
    pintor.save();
    pintor.fillRect(QRect(0, 0, kAnchoPagina, kAltoPagina), kColorPapel);
    // Without a brush drawRect draws only the outline and leaves the tint already laid.
    pintor.setBrush(Qt::NoBrush);
    for (const stControlPagina& control : controles) {
        if (control.tipo != stControlPagina::Bloque)
            continue;
        pintor.setPen(kColorLinea);
        // A one-pixel outline covers one pixel more than the rectangle's width and height, so both
        // are cut by one to keep the line inside the control.
        pintor.drawRect(control.rect.adjusted(0, 0, -1, -1));
        if (const QRect titulo = TextosCasilla(control).rotulo; !titulo.isEmpty()) {
            pintor.setFont(FuenteTitulo());
            pintor.drawText(titulo.left(), LineaBase(FuenteTitulo(), titulo), control.sRotulo);
        }
    }
    for (const stControlPagina& control : controles) {
        if (!EsCasillaDelFormulario(control))
            continue;
        pintor.fillRect(control.rect, kColorCasilla);
        // Set again for each box, because the previous caption may have left its own colour in the
        // pen. The number is drawn in this line colour too.
        pintor.setPen(kColorLinea);
        pintor.drawRect(control.rect.adjusted(0, 0, -1, -1));
        const stTextosCasilla textos = TextosCasilla(control);
        if (!textos.numero.isEmpty()) {
            pintor.setFont(FuenteNumero());
            pintor.drawText(textos.numero.left(), LineaBase(FuenteNumero(), textos.numero),
                            QString::number(control.nCasilla));
        }
        if (!textos.rotulo.isEmpty()) {
            pintor.setPen(kColorRotulo);
            pintor.setFont(FuenteRotulo());
            pintor.drawText(textos.rotulo.left(), LineaBase(FuenteRotulo(), textos.rotulo), control.sRotulo);
        }
    }
    pintor.restore();
}
