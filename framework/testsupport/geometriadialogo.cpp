/*
 * Measures a dialog's laid-out controls and returns one sentence for each fault it finds in the
 * layout. ProblemasGeometriaDialogo shows the dialog, lets pending events settle the sizes and
 * hands it to a CRevision. That object first walks the widget tree, testing controls against their
 * parents, their texts and their columns, and notes on the way the rectangle each one covers. It
 * then compares those rectangles in pairs, so the walk has to be finished first. The free
 * functions measure text and titles in a widget's own coordinates; the noted rectangles are in the
 * dialog's.
 */
#include "geometriadialogo.h"

#include "view/plantilladialogo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTreeView>

namespace {

// What the dialog shows of a control: the control's number, or else its
// text, or else its class.
QString Nombre(const QWidget& w)
{
    QString sTexto;
    if (const auto* pEtiqueta = qobject_cast<const QLabel*>(&w))
        sTexto = pEtiqueta->text();
    else if (const auto* pBoton = qobject_cast<const QAbstractButton*>(&w))
        sTexto = pBoton->text();
    else if (const auto* pMarco = qobject_cast<const QGroupBox*>(&w))
        sTexto = pMarco->title();
    // A caption of several lines is put on one, so that a problem stays a single line of the
    // answer.
    sTexto.replace(u'\n', u' ');
    // An empty or non-numeric object name fails the conversion and falls through to the text. A
    // button named "12" with the text "Salir" gives: el control 12 «Salir».
    if (bool bNumero = false; w.objectName().toInt(&bNumero), bNumero)
        return sTexto.isEmpty() ? QStringLiteral("el control %1").arg(w.objectName())
                                : QStringLiteral("el control %1 «%2»").arg(w.objectName(), sTexto);
    if (!sTexto.isEmpty())
        return QStringLiteral("«%1»").arg(sTexto);
    return QStringLiteral("un %1").arg(QString::fromLatin1(w.metaObject()->className()));
}

// Widgets that only hold others: their children are the controls.
bool EsContenedor(const QWidget& w)
{
    if (qobject_cast<const QGroupBox*>(&w) || qobject_cast<const QStackedWidget*>(&w)
        || qobject_cast<const QDialogButtonBox*>(&w))
        return true;
    // A plain panel, or a frame drawn round others (not a label's).
    const QMetaObject* pClase = w.metaObject();
    // The classes are compared exactly, not with qobject_cast: QLabel and the item views derive
    // from QFrame and would otherwise pass as containers, and their own text or columns would go
    // unchecked.
    return pClase == &QWidget::staticMetaObject || pClase == &QFrame::staticMetaObject;
}

// The text a control writes without its mnemonic marks, one line each.
QStringList Lineas(QString sTexto)
{
    // The doubled mark is parked as \x01 before single marks are removed, or it would vanish with
    // them. "&Altas && bajas" becomes "Altas & bajas".
    sTexto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    sTexto.remove(u'&');
    sTexto.replace(u'\x01', u'&');
    return sTexto.split(u'\n');
}

// The widest line decides; an empty list gives 0.
int AnchoLineas(const QStringList& lineas, const QFontMetrics& m)
{
    int nAncho = 0;
    for (const QString& sLinea : lineas)
        nAncho = std::max(nAncho, m.horizontalAdvance(sLinea));
    return nAncho;
}

// The room a control's text takes, or an empty size for a control without
// one to fit.
// Lines of text take the font's height each; the space between lines may go.
QSize TamanoTexto(const QWidget& w)
{
    const QFontMetrics m(w.font());
    if (const auto* pEtiqueta = qobject_cast<const QLabel*>(&w)) {
        // A label showing a picture has no text to fit, so Huella falls back to its whole
        // rectangle.
        if (pEtiqueta->text().isEmpty() || !pEtiqueta->pixmap().isNull())
            return {};
        const QMargins bordes = w.contentsMargins() + QMargins(pEtiqueta->margin(), pEtiqueta->margin(),
                                                             pEtiqueta->margin(), pEtiqueta->margin());
        const int nBordes = bordes.left() + bordes.right();
        // Rich text is measured by its plain text, so that the tags do not count as characters.
        const QString sTexto = pEtiqueta->textFormat() == Qt::RichText || Qt::mightBeRichText(pEtiqueta->text())
                                   ? QTextDocumentFragment::fromHtml(pEtiqueta->text()).toPlainText()
                                   : pEtiqueta->text();
        const int nAncho = pEtiqueta->wordWrap() ? w.width() - nBordes : 0;
        // A wrapping label answers with its own width, so it can only fail in height: its text is
        // laid out in the width left between the borders.
        return {pEtiqueta->wordWrap() ? w.width() : CPlantillaDialogo::AnchoTexto(w),
                CPlantillaDialogo::AltoTexto(*pEtiqueta, sTexto, nAncho) + bordes.top() + bordes.bottom()};
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        // The row is as tall as the taller of the font's line and the indicator, whose height the
        // style gives separately for check boxes and radio buttons.
        const QStyle::PixelMetric alto = qobject_cast<const QCheckBox*>(&w) ? QStyle::PM_IndicatorHeight
                                                                            : QStyle::PM_ExclusiveIndicatorHeight;
        return {CPlantillaDialogo::AnchoTexto(w), std::max(m.height(), w.style()->pixelMetric(alto, nullptr, &w))};
    }
    if (const auto* pBoton = qobject_cast<const QAbstractButton*>(&w)) {
        if (pBoton->text().isEmpty())
            return {};
        const QStringList lineas = Lineas(pBoton->text());
        int nAncho = AnchoLineas(lineas, m);
        if (!pBoton->icon().isNull())
            nAncho += pBoton->iconSize().width() + 4;
        const QStyle* pEstilo = pBoton->style();
        // The style's button margin and a frame on both sides are added once to the width and once
        // to the height. With a margin of 6, a frame of 1 and two lines of 15, the height needed
        // is 2 * 15 + 8 = 38.
        const int nMargen = pEstilo->pixelMetric(QStyle::PM_ButtonMargin, nullptr, pBoton)
                            + 2 * pEstilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pBoton);
        return {nAncho + nMargen, int(lineas.size()) * m.height() + nMargen};
    }
    // Edits, lists and other controls end here, and the empty size tells Texto to skip them.
    return {};
}

// Where a control's text stands inside it, or its whole rectangle.
QRect Huella(const QWidget& w)
{
    // Push buttons are left out on purpose of the text case: they are drawn to their edges, so
    // their whole rectangle counts.
    const bool bTexto = qobject_cast<const QLabel*>(&w) || qobject_cast<const QCheckBox*>(&w)
                        || qobject_cast<const QRadioButton*>(&w);
    const QSize texto = bTexto ? TamanoTexto(w) : QSize();
    if (texto.isEmpty())
        return w.rect();
    Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    if (const auto* pEtiqueta = qobject_cast<const QLabel*>(&w))
        alineacion = pEtiqueta->alignment();
    // The text is placed by its alignment, mirrored for right-to-left layouts, and clipped to the
    // control. Text too large for its control is therefore reported by Texto and not again as an
    // overlap.
    return QStyle::alignedRect(w.layoutDirection(), alineacion, texto, w.rect()) & w.rect();
}

// The style is asked where it draws the title, from an option filled in here by hand; the result
// is in the frame's own coordinates.
QRect TituloMarco(const QGroupBox& marco)
{
    QStyleOptionGroupBox opcion;
    opcion.initFrom(&marco);
    opcion.text = marco.title();
    opcion.lineWidth = 1;
    opcion.midLineWidth = 0;
    opcion.textAlignment = marco.alignment();
    opcion.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The check mark takes room beside the title, so the style must know of it to place the label.
    if (marco.isCheckable())
        opcion.subControls |= QStyle::SC_GroupBoxCheckBox;
    return marco.style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, &marco);
}

// A picture set in a run of blanks of a label's first line, as part of its
// text.
bool EnHuecoDelTexto(const QWidget& imagen, const QRect& rImagen, const QWidget& texto, const QWidget& dialogo)
{
    const auto* pImagen = qobject_cast<const QLabel*>(&imagen);
    const auto* pTexto = qobject_cast<const QLabel*>(&texto);
    if (!pImagen || pImagen->pixmap().isNull() || !pTexto)
        return false;
    static const QRegularExpression kHueco(QStringLiteral(" {3,}"));
    const QString sTexto = pTexto->text();
    const QRegularExpressionMatch hueco = kHueco.match(sTexto);
    if (!hueco.hasMatch())
        return false;
    const QFontMetrics m(pTexto->font());
    const int x = texto.mapTo(&dialogo, pTexto->contentsRect().topLeft()).x();
    // Only the horizontal position is tested, as Solapes asks just about rectangles that already
    // meet. If the text starts at 10, the words before the blanks take 30 and the words with the
    // blanks 50, the picture must lie within 40 to 59.
    return rImagen.left() >= x + m.horizontalAdvance(sTexto.left(hueco.capturedStart()))
           && rImagen.right() < x + m.horizontalAdvance(sTexto.left(hueco.capturedEnd()));
}

// Serves for one pass over one dialog: the lists are not emptied between calls, so a second
// Revisar on the same object would repeat the problems.
class CRevision
{
public:
    explicit CRevision(QDialog& dialogo) : m_dialogo(dialogo) {}

    QStringList Revisar()
    {
        Recorrer(m_dialogo);
        Solapes();
        return m_problemas;
    }

private:
    // The control is borrowed from the dialog, not owned. sQue is put before its name in the
    // message, and is empty when the rectangle is the control's own.
    struct stHuella
    {
        const QWidget* pControl;
        QRect rect;
        QString sQue;
    };

    QRect EnDialogo(const QWidget& w, const QRect& r) const
    {
        return r.translated(w.mapTo(&m_dialogo, QPoint(0, 0)));
    }

    void Recorrer(const QWidget& padre)
    {
        for (const QObject* pHijo : padre.children()) {
            const auto* w = qobject_cast<const QWidget*>(pHijo);
            // A skipped widget takes its children with it, as with the pages of a stack that are
            // not current. isWindow leaves out child dialogs, which have a place of their own on
            // the screen.
            if (!w || w->isWindow() || !w->isVisibleTo(&m_dialogo) || w->size().isEmpty())
                continue;
            const bool bContenedor = EsContenedor(*w);
            const QRect huella = bContenedor ? w->rect() : Huella(*w);
            // The rectangle is moved into the parent's coordinates. A label may itself stick out
            // so long as its text does not: one 100 wide at 250 in a panel of 300 passes if its
            // left-aligned text takes 40.
            if (!padre.rect().contains(huella.translated(w->pos())))
                m_problemas << QStringLiteral("%1 sale de %2").arg(Nombre(*w), &padre == &m_dialogo
                                                                                  ? QStringLiteral("el diálogo")
                                                                                  : Nombre(padre));
            Texto(*w);
            if (const auto* pMarco = qobject_cast<const QGroupBox*>(w); pMarco && !pMarco->title().isEmpty())
                m_huellas << stHuella{w, EnDialogo(*w, TituloMarco(*pMarco)), QStringLiteral("el título de ")};
            // A container leaves no rectangle of its own, since it would overlap all it holds.
            // Other controls are not entered, so the inner parts of a list, such as its scroll
            // bars, are not judged.
            if (bContenedor) {
                Recorrer(*w);
                continue;
            }
            m_huellas << stHuella{w, EnDialogo(*w, huella), QString()};
            Columnas(*w);
        }
    }

    void Texto(const QWidget& w)
    {
        if (const auto* pMarco = qobject_cast<const QGroupBox*>(&w)) {
            if (!pMarco->title().isEmpty()) {
                const QRect titulo = TituloMarco(*pMarco);
                const int nAncho = QFontMetrics(pMarco->font()).horizontalAdvance(Lineas(pMarco->title()).join(u' '));
                // right() is the last pixel covered: in a frame 200 wide a title ending at 199
                // fits and one ending at 200 does not.
                if (titulo.right() >= w.width() || titulo.width() < nAncho)
                    m_problemas << QStringLiteral("el título de %1 no cabe").arg(Nombre(w));
            }
            return;
        }
        const QSize texto = TamanoTexto(w);
        if (texto.isEmpty())
            return;
        if (texto.width() > w.width())
            m_problemas << QStringLiteral("el texto de %1 no cabe a lo ancho (%2 de %3)")
                               .arg(Nombre(w))
                               .arg(texto.width())
                               .arg(w.width());
        if (texto.height() > w.height())
            m_problemas << QStringLiteral("el texto de %1 no cabe a lo alto (%2 de %3)")
                               .arg(Nombre(w))
                               .arg(texto.height())
                               .arg(w.height());
    }

    // A heading cut by its column's width; a column standing partly in view
    // whose heading or rows need more than the part in view (a column
    // wholly past the edge is the list's horizontal scroll bar's).
    void Columnas(const QWidget& w)
    {
        const auto* pLista = qobject_cast<const QAbstractItemView*>(&w);
        const QHeaderView* pCabecera = nullptr;
        if (const auto* pTabla = qobject_cast<const QTableView*>(&w))
            pCabecera = pTabla->horizontalHeader();
        else if (const auto* pArbol = qobject_cast<const QTreeView*>(&w))
            pCabecera = pArbol->header();
        if (!pLista || !pCabecera || !pCabecera->model())
            return;
        const bool bCabecera = pCabecera->isVisibleTo(&m_dialogo);
        const int nBorde = pLista->viewport()->width();
        for (int c = 0; c < pCabecera->count(); ++c) {
            // The position does not count any scrolling, so columns are judged as with the list at
            // its left end.
            const int nDesde = pCabecera->sectionPosition(c);
            if (pCabecera->isSectionHidden(c) || nDesde >= nBorde)
                continue;
            const QString sCabecera = pCabecera->model()->headerData(c, Qt::Horizontal).toString();
            // A hidden heading asks for no room, and only the rows then count.
            const int nCabecera = bCabecera ? pCabecera->sectionSizeHint(c) : 0;
            if (nCabecera > pCabecera->sectionSize(c))
                m_problemas << QStringLiteral("la cabecera «%1» de %2 no cabe en su columna (%3 de %4)")
                                   .arg(sCabecera, Nombre(w))
                                   .arg(nCabecera)
                                   .arg(pCabecera->sectionSize(c));
            Celdas(*pLista, c, pCabecera->sectionSize(c), Nombre(w));
            // The need is capped at the column's width, so text already cut by the column is not
            // also blamed on the edge. A column 120 wide starting at 250 in a view of 300 shows
            // 50: it is reported if its rows need 70, not if they need 45.
            const int nNecesita =
                std::min(std::max(nCabecera, pLista->sizeHintForColumn(c)), pCabecera->sectionSize(c));
            const int nVisible = nBorde - nDesde;
            if (nVisible < nNecesita)
                m_problemas << QStringLiteral("la columna %1 «%2» de %3 queda tras su borde (%4 de %5)")
                                   .arg(c)
                                   .arg(sCabecera, Nombre(w))
                                   .arg(nVisible)
                                   .arg(nNecesita);
        }
    }

    // A cell of a shown row whose text needs more than its column's width.
    void Celdas(const QAbstractItemView& lista, int nColumna, int nAncho, const QString& sLista)
    {
        // Trees leave here; only the cells of tables are measured one by one.
        const auto* pTabla = qobject_cast<const QTableView*>(&lista);
        if (!pTabla)
            return;
        const QAbstractItemModel* pModelo = pTabla->model();
        for (int f = 0; f < pModelo->rowCount(); ++f) {
            if (pTabla->isRowHidden(f) || pTabla->rowHeight(f) <= 0)
                continue;
            const QModelIndex indice = pModelo->index(f, nColumna);
            const int nNecesita = pTabla->sizeHintForIndex(indice).width();
            if (nNecesita > nAncho)
                m_problemas << QStringLiteral("la celda «%1» de la columna %2 de %3 no cabe (%4 de %5)")
                                   .arg(indice.data().toString())
                                   .arg(nColumna)
                                   .arg(sLista)
                                   .arg(nAncho)
                                   .arg(nNecesita);
        }
    }

    void Solapes()
    {
        for (qsizetype i = 0; i < m_huellas.size(); ++i)
            for (qsizetype j = i + 1; j < m_huellas.size(); ++j) {
                const stHuella& a = m_huellas[i];
                const stHuella& b = m_huellas[j];
                // Rectangles that merely touch do not intersect: one ending at pixel 9 and one
                // starting at 10 share none.
                if (a.pControl == b.pControl || !a.rect.intersects(b.rect))
                    continue;
                // A frame's title over what it holds is the frame's own.
                if (a.pControl->isAncestorOf(b.pControl) || b.pControl->isAncestorOf(a.pControl)
                    || EnHuecoDelTexto(*a.pControl, a.rect, *b.pControl, m_dialogo)
                    || EnHuecoDelTexto(*b.pControl, b.rect, *a.pControl, m_dialogo))
                    continue;
                m_problemas << QStringLiteral("%1%2 y %3%4 se solapan")
                                   .arg(a.sQue, Nombre(*a.pControl), b.sQue, Nombre(*b.pControl));
            }
    }

    QDialog& m_dialogo;
    QList<stHuella> m_huellas;
    QStringList m_problemas;
};

} // namespace

QStringList ProblemasGeometriaDialogo(QDialog& dialogo)
{
    if (!dialogo.isVisible()) {
        // The attribute has to be set before show(), or the window would appear on the screen. The
        // dialog stays shown afterwards.
        dialogo.setAttribute(Qt::WA_DontShowOnScreen);
        dialogo.show();
    }
    // Layout requests still in the queue are handled now; measuring before them could read sizes
    // that are not final.
    QApplication::processEvents();
    return CRevision(dialogo).Revisar();
}
