/*
 * Draws a red slanted mark for second copies and a declaration code on a page, and builds the
 * caption of a second copy with its number split into groups. The printing functions save the
 * painter, set their own font and pen and restore it, so the caller's settings come back
 * unchanged. Page units become device pixels through sx and sy.
 */
#include "view/impresion/marcasimpresion.h"

#include "document/tesaldoc.h"
#include "view/controles/statictrans.h"
#include "view/fuentes.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>

namespace {

const QString kLiquidadoEn = QStringLiteral("LIQUIDADO EN ");
const QString kSegundaCopia = QStringLiteral("SEGUNDA COPIA");
const QString kCaraCodigo = QStringLiteral("Courier New");

} // namespace

QString RotuloSegundaCopia(const QString& sNumero)
{
    if (sNumero.isEmpty())
        return kSegundaCopia;
    const qsizetype n = sNumero.size();
    if (n < 11)
        return kLiquidadoEn + sNumero;
    // The last 11 characters are split from the end and the first three give the office:
    // "1002005A123456" becomes "LIQUIDADO EN 100 2005 A 123456".
    const QString sPrefijo = n == 11 ? QString() : sNumero.left(3);
    return kLiquidadoEn + sPrefijo + u' ' + sNumero.mid(n - 11, 4) + u' ' + sNumero.mid(n - 7, 1) + u' '
           + sNumero.right(6);
}

void ImprimirMarcaSegundaCopia(QPainter* pDC, double sx, double sy, const QString& sNumero)
{
    pDC->save();
    pDC->setFont(CrearFuenteImpresion(QStringLiteral("Arial"), int(28 * sy), int(24 * sx), 0, pDC->device()));
    pDC->setBackgroundMode(Qt::TransparentMode);
    pDC->setPen(QColor(255, 0, 0));
    const QString sTexto = sNumero.isEmpty() ? kSegundaCopia : kLiquidadoEn + sNumero;
    pDC->translate(int(385 * sx + 0.5), int(750 * sy + 0.5));
    pDC->rotate(-45);
    const QFontMetricsF metricas(pDC->font(), pDC->device());
    // Starting half the width to the left and one ascent down puts the middle of the text's top
    // edge on the translated origin, the point it turns about.
    pDC->drawText(QPointF(-metricas.horizontalAdvance(sTexto) / 2, metricas.ascent()), sTexto);
    pDC->restore();
}

void ImprimirCodigoDeclaracion(const CTesalDoc& doc, const QLabel* pStatic, QPainter* pDC, double sx, double sy)
{
    if (!pStatic)
        return;
    const QRect g = pStatic->geometry();
    const QRect r(QPoint(int(g.left() * sx + 0.5), int(g.top() * sy + 0.5)),
                  QPoint(int((g.right() + 1) * sx + 0.5), int((g.bottom() + 1) * sy + 0.5)));
    const QFont actual = pStatic->font();
    pDC->save();
    pDC->setFont(CrearFuenteImpresion(kCaraCodigo, int(QFontInfo(actual).pixelSize() * sy + 0.5), 0,
                                      actual.weight(), pDC->device()));
    pDC->setPen(Qt::black);
    pDC->drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, doc.GetCodDeclar());
    pDC->restore();
}

void FuenteCodigoDeclaracion(CStaticTransBold* pStatic, QFont& fuente)
{
    // Size 10 serves only to compare families; the size kept is the label's.
    if (fuente.family() != CrearFuente(kCaraCodigo, 10).family()) {
        const QFont actual = pStatic->font();
        fuente = CrearFuente(kCaraCodigo, QFontInfo(actual).pixelSize(), actual.weight());
    }
    pStatic->Cambiar_Fuente(&fuente);
}
