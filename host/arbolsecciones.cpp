#include "arbolsecciones.h"

#include "document/tesaldoc.h"
#include "textoshost.h"

#include <QEvent>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>

namespace {

// How deep an item stands: 0 for a top-level one.
int Profundidad(const QModelIndex& indice)
{
    int n = 0;
    for (QModelIndex padre = indice.parent(); padre.isValid(); padre = padre.parent())
        ++n;
    return n;
}

int Profundidad(const QTreeWidgetItem* pElemento)
{
    int n = 0;
    for (const QTreeWidgetItem* p = pElemento->parent(); p; p = p->parent())
        ++n;
    return n;
}

// What the style keeps clear on each side of an item's text.
int MargenTexto(const QWidget& arbol)
{
    return arbol.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &arbol) + 1;
}

// Each item as tall as its name takes, wrapped at the width its depth
// leaves it: the view asks the size with no width to wrap at.
class CDelegadoArbol : public QStyledItemDelegate
{
public:
    explicit CDelegadoArbol(QTreeView& arbol)
        : QStyledItemDelegate(&arbol)
        , m_arbol(arbol)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem conAncho = opcion;
        const int nSangria = m_arbol.indentation() * (Profundidad(indice) + (m_arbol.rootIsDecorated() ? 1 : 0));
        conAncho.rect = QRect(0, 0, std::max(m_arbol.viewport()->width() - nSangria, 1), 1);
        return QStyledItemDelegate::sizeHint(conAncho, indice);
    }

private:
    QTreeView& m_arbol;
};

} // namespace

CArbolSecciones::CArbolSecciones(QWidget* parent)
    : QDockWidget(TextoHost(IDS_SECCIONES), parent)
{
    setObjectName(QStringLiteral("ArbolSecciones"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_arbol.setHeaderHidden(true);
    m_arbol.setWordWrap(true);
    m_arbol.setTextElideMode(Qt::ElideNone);
    m_arbol.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_arbol.header()->setStretchLastSection(true);
    m_arbol.setItemDelegate(new CDelegadoArbol(m_arbol));
    // A new width wraps the names anew.
    m_arbol.viewport()->installEventFilter(this);
    setWidget(&m_arbol);
    connect(&m_arbol, &QTreeWidget::itemActivated, this, &CArbolSecciones::Activar);
    hide();
}

void CArbolSecciones::Mostrar(CTesalDoc* pDoc)
{
    m_pDoc = pDoc;
    m_arbol.clear();
    m_aIds.clear();
    m_aTextos.clear();
    m_aPaginas.clear();
    if (pDoc)
        pDoc->GetIdsArbol(m_aIds, m_aTextos, m_aPaginas, &m_arbol);
    // A form that only gives the lists gets a flat tree of them.
    if (m_arbol.topLevelItemCount() == 0) {
        for (const QString& sTexto : std::as_const(m_aTextos))
            m_arbol.addTopLevelItem(new QTreeWidgetItem({sTexto}));
    }
    int nIndice = 0;
    for (QTreeWidgetItemIterator it(&m_arbol); *it; ++it)
        (*it)->setData(0, Qt::UserRole, nIndice++);
    // The branches a form opens may scroll the tree down: it starts at the
    // top, whose entries come first.
    m_arbol.scrollToTop();
    setVisible(!m_aIds.isEmpty());
}

int CArbolSecciones::AnchoPara(const std::function<int(const QString&, const QFontMetrics&)>& ancho) const
{
    const int nRaiz = m_arbol.rootIsDecorated() ? 1 : 0;
    int nAncho = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&m_arbol)); *it; ++it) {
        const QFontMetrics m((*it)->font(0));
        nAncho = std::max(nAncho, m_arbol.indentation() * (Profundidad(*it) + nRaiz) + ancho((*it)->text(0), m));
    }
    // Beside the names: their margins, the tree's frame and its scroll bar,
    // the dock's frame.
    const int nFrameDock = style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, this);
    return nAncho + 2 * MargenTexto(m_arbol) + 2 * m_arbol.frameWidth()
           + m_arbol.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &m_arbol) + 2 * nFrameDock;
}

int CArbolSecciones::AnchoEnUnaLinea() const
{
    return AnchoPara([](const QString& sTexto, const QFontMetrics& m) { return m.horizontalAdvance(sTexto); });
}

int CArbolSecciones::AnchoMinimo() const
{
    static const QRegularExpression kBlancos(QStringLiteral("\\s+"));
    return AnchoPara([](const QString& sTexto, const QFontMetrics& m) {
        int nPalabra = 0;
        for (const QString& sPalabra : sTexto.split(kBlancos, Qt::SkipEmptyParts))
            nPalabra = std::max(nPalabra, m.horizontalAdvance(sPalabra));
        return nPalabra;
    });
}

bool CArbolSecciones::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == m_arbol.viewport() && e->type() == QEvent::Resize)
        m_arbol.doItemsLayout();
    return QDockWidget::eventFilter(objeto, e);
}

void CArbolSecciones::Activar(QTreeWidgetItem* pElemento)
{
    const int nIndice = pElemento ? pElemento->data(0, Qt::UserRole).toInt() : -1;
    if (m_pDoc && nIndice >= 0 && nIndice < m_aIds.size() && nIndice < m_aPaginas.size())
        m_pDoc->IrTipoPaginaCasilla(m_aPaginas[nIndice], m_aIds[nIndice]);
}
