#include "geometriapagina.h"

#include "view/pagina/fondopagina.h"

namespace {

using T = stControlPagina;

// How near a further cell or a calendar button sits right of its box.
constexpr int kHolguraFila = 4;
constexpr int kHolguraSeguida = 10;

QString Nombre(const T& c)
{
    if (c.tipo == T::Bloque)
        return QStringLiteral("el bloque «%1»").arg(c.sRotulo);
    if (c.nCasilla > 0)
        return QStringLiteral("el control %1 (casilla %2)").arg(c.nId).arg(c.nCasilla);
    return QStringLiteral("el control %1").arg(c.nId);
}

// A window on the page.
bool EsVisible(const T& c)
{
    return !c.bOculto && c.tipo != T::Bloque && c.tipo != T::FechaOculta;
}

bool EsDato(const T& c)
{
    return !c.bOculto && EsCasillaRellenable(c.tipo);
}

// A box without caption read with another: a further cell or a calendar
// button just right of a box of its line.
bool SigueAOtraCasilla(const T& c, const QList<T>& controles)
{
    if (c.nCasilla > 0 && c.tipo != T::Fecha)
        return false;
    for (const T& otro : controles) {
        if (&otro == &c || !EsDato(otro))
            continue;
        const int nHueco = c.rect.left() - otro.rect.right() - 1;
        if (qAbs(otro.rect.top() - c.rect.top()) <= kHolguraFila && nHueco >= 0 && nHueco <= kHolguraSeguida)
            return true;
    }
    return false;
}

struct stTexto
{
    QRect rect;
    const T* pControl;
    QString sQue;
    QString Nombre() const { return QStringLiteral("%1 de %2").arg(sQue, ::Nombre(*pControl)); }
};

QList<stTexto> Textos(const QList<T>& controles)
{
    QList<stTexto> textos;
    for (const T& c : controles) {
        const stTextosCasilla t = TextosCasilla(c);
        if (!t.numero.isEmpty())
            textos << stTexto{t.numero, &c, QStringLiteral("el número")};
        if (!t.rotulo.isEmpty())
            textos << stTexto{t.rotulo, &c, c.tipo == T::Bloque ? QStringLiteral("el título") : QStringLiteral("el rótulo")};
    }
    return textos;
}

} // namespace

QStringList ProblemasGeometriaPagina(const QList<stControlPagina>& controles, const QSet<int>& casillasSinRotulo)
{
    const QRect pagina(0, 0, kAnchoPagina, kAltoPagina);
    const QList<stTexto> textos = Textos(controles);
    QStringList problemas;

    for (const T& c : controles)
        if (!pagina.contains(c.rect))
            problemas << QStringLiteral("%1 sale de la página").arg(Nombre(c));
    for (const stTexto& t : textos)
        if (!pagina.contains(t.rect))
            problemas << QStringLiteral("%1 sale de la página").arg(t.Nombre());

    for (qsizetype i = 0; i < controles.size(); ++i) {
        const T& a = controles[i];
        if (!EsVisible(a))
            continue;
        for (qsizetype j = i + 1; j < controles.size(); ++j) {
            const T& b = controles[j];
            if (EsVisible(b) && (EsDato(a) || EsDato(b)) && a.rect.intersects(b.rect))
                problemas << QStringLiteral("%1 y %2 se solapan").arg(Nombre(a), Nombre(b));
        }
    }

    for (const T& c : controles) {
        if (!EsDato(c) || !c.sRotulo.isEmpty() || casillasSinRotulo.contains(c.nCasilla)
            || SigueAOtraCasilla(c, controles))
            continue;
        problemas << (c.nCasilla > 0 ? QStringLiteral("%1 no tiene rótulo").arg(Nombre(c))
                                     : QStringLiteral("%1 no tiene número ni rótulo").arg(Nombre(c)));
    }

    for (qsizetype i = 0; i < textos.size(); ++i) {
        const stTexto& t = textos[i];
        for (const T& c : controles)
            if (&c != t.pControl && EsVisible(c) && t.rect.intersects(c.rect))
                problemas << QStringLiteral("%1 queda bajo %2").arg(t.Nombre(), Nombre(c));
        for (qsizetype j = i + 1; j < textos.size(); ++j)
            if (t.rect.intersects(textos[j].rect))
                problemas << QStringLiteral("%1 y %2 se montan").arg(t.Nombre(), textos[j].Nombre());
    }

    for (const stTexto& t : textos) {
        if (t.pControl->tipo != T::Bloque)
            continue;
        for (const T& b : controles) {
            if (b.tipo != T::Bloque)
                continue;
            for (const QRect& linea : LineasMarco(b.rect))
                if (t.rect.intersects(linea)) {
                    problemas << QStringLiteral("%1 lo cruza el marco de %2").arg(t.Nombre(), Nombre(b));
                    break;
                }
        }
    }
    return problemas;
}
