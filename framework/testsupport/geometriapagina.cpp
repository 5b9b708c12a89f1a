#include "geometriapagina.h"

#include "view/controles/controltrans.h"
#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/controles/limiteentrada.h"
#include "view/pagina/fondopagina.h"

#include <QApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

using T = stControlPagina;

// How near a further cell or a calendar button sits right of its box.
constexpr int kHolguraFila = 4;
constexpr int kHolguraSeguida = 10;
// What a line edit keeps clear on each side of its text, and the caret
// after it.
constexpr int kMargenLinea = 2;
constexpr int kAnchoCursor = 1;
// A box limited to this many characters holds a code, a number or an
// identity (a NIF, a registration), to be seen whole; a longer limit is
// free text, which scrolls.
constexpr int kLargoCodigo = 15;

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

// Texts of two boxes on one line closer than this read as one: a box's
// number sits 4 units before its own caption.
constexpr int kHuecoEntreTextos = 6;

bool SeJuntan(const QRect& a, const QRect& b)
{
    const bool bMismaLinea = a.top() <= b.bottom() && b.top() <= a.bottom();
    const int nHueco = std::max(a.left(), b.left()) - std::min(a.right(), b.right()) - 1;
    return bMismaLinea && nHueco < kHuecoEntreTextos;
}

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
        for (qsizetype j = i + 1; j < textos.size(); ++j) {
            const stTexto& u = textos[j];
            if (t.rect.intersects(u.rect))
                problemas << QStringLiteral("%1 y %2 se montan").arg(t.Nombre(), u.Nombre());
            else if (t.pControl != u.pControl && SeJuntan(t.rect, u.rect))
                problemas << QStringLiteral("%1 y %2 se juntan").arg(t.Nombre(), u.Nombre());
        }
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

namespace {

const QString kDigitos = QStringLiteral("0123456789");
// What a code is written with.
const QString kCaracteresCodigo = kDigitos + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// The widest of the texts in the font.
QString MasAncho(const QStringList& textos, const QFontMetrics& m)
{
    QString ancho;
    for (const QString& t : textos)
        if (m.horizontalAdvance(t) > m.horizontalAdvance(ancho))
            ancho = t;
    return ancho;
}

// The widest of the characters: what every character of its kind is taken
// to be.
QChar MasAncho(const QString& caracteres, const QFontMetrics& m)
{
    QStringList textos;
    for (QChar c : caracteres)
        textos << QString(c);
    return MasAncho(textos, m).at(0);
}

// `n` digits, "." between groups of three when `bMiles`.
QString Cifras(QChar digito, int n, bool bMiles)
{
    QString s;
    for (int i = 0; i < n; ++i) {
        if (bMiles && i > 0 && (n - i) % 3 == 0)
            s += u'.';
        s += digito;
    }
    return s;
}

// The widest text the control can show; empty when nothing bounds it.
QString ValorMasAncho(const QWidget& control, const QStringList& valores)
{
    const QFontMetrics m(control.font());
    const QChar digito = MasAncho(kDigitos, m);
    if (const auto* pFecha = qobject_cast<const QDateEdit*>(&control)) {
        QString s = pFecha->displayFormat();
        for (QChar& c : s)
            if (c.isLetter())
                c = digito;
        return s;
    }
    const auto* pEdit = qobject_cast<const QLineEdit*>(&control);
    if (!pEdit)
        return {};
    QString sValor;
    if (const auto* pImporte = qobject_cast<const CEditDecNumber*>(pEdit)) {
        const int nDecimales = std::max(pImporte->m_nDecimales, 0);
        sValor = Cifras(digito, std::max(pImporte->m_nMaxDigitos - nDecimales, 1), true);
        if (nDecimales > 0)
            sValor += u',' + QString(nDecimales, digito);
    } else if (const auto* pNumero = qobject_cast<const CEditNumber*>(pEdit)) {
        if (const int n = LimiteEntrada(*pEdit); n > 0)
            sValor = Cifras(digito, n, pNumero->m_bSeparadorMiles);
    } else if (!valores.isEmpty()) {
        sValor = MasAncho(valores, m);
    } else if (const int n = LimiteEntrada(*pEdit); n > 0 && n <= kLargoCodigo) {
        sValor = QString(n, MasAncho(kCaracteresCodigo, m));
    }
    if (const auto* pTrans = qobject_cast<const CEditTrans*>(pEdit))
        sValor = EspaciarCadena(sValor, pTrans->m_nEspacios, pTrans->m_nMedioHueco);
    return sValor;
}

// The width a line edit writes its text in, as QLineEdit lays it out.
int AnchoTexto(const QLineEdit& edit)
{
    QStyleOptionFrame opcion;
    opcion.initFrom(&edit);
    opcion.rect = edit.rect();
    opcion.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, &edit) : 0;
    opcion.midLineWidth = 0;
    opcion.state |= QStyle::State_Sunken;
    const QRect contenido = edit.style()->subElementRect(QStyle::SE_LineEditContents, &opcion, &edit);
    return contenido.marginsRemoved(edit.textMargins()).width() - 2 * kMargenLinea;
}

int AnchoTexto(const QWidget& control)
{
    if (const auto* pFecha = qobject_cast<const QDateEdit*>(&control)) {
        const QLineEdit* pInterior = pFecha->findChild<const QLineEdit*>();
        return pInterior ? AnchoTexto(*pInterior) : 0;
    }
    const auto* pEdit = qobject_cast<const QLineEdit*>(&control);
    return pEdit ? AnchoTexto(*pEdit) : 0;
}

} // namespace

QStringList ProblemasGeometriaPagina(const QList<stControlPagina>& controles, CTesalView& vista,
                                     const QSet<int>& casillasSinRotulo, const QMap<int, QStringList>& valores)
{
    if (!vista.isVisible()) {
        vista.setAttribute(Qt::WA_DontShowOnScreen);
        vista.show();
    }
    QApplication::processEvents();
    QStringList problemas = ProblemasGeometriaPagina(controles, casillasSinRotulo);
    for (const T& c : controles) {
        const QWidget* pControl = vista.Control(c.nId);
        // A date's calendar button shows no date.
        if (!EsDato(c) || !pControl || SigueAOtraCasilla(c, controles))
            continue;
        const QString sValor = ValorMasAncho(*pControl, valores.value(c.nId));
        if (sValor.isEmpty())
            continue;
        const int nAncho = QFontMetrics(pControl->font()).horizontalAdvance(sValor) + kAnchoCursor;
        if (nAncho > AnchoTexto(*pControl))
            problemas << QStringLiteral("«%1» no cabe en %2").arg(sValor, Nombre(c));
    }
    return problemas;
}
