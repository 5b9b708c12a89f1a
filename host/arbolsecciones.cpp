#include "arbolsecciones.h"

#include "document/tesaldoc.h"
#include "textoshost.h"

#include <QTreeWidgetItemIterator>

CArbolSecciones::CArbolSecciones(QWidget* parent)
    : QDockWidget(TextoHost(IDS_SECCIONES), parent)
{
    setObjectName(QStringLiteral("ArbolSecciones"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_arbol.setHeaderHidden(true);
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
    setVisible(!m_aIds.isEmpty());
}

void CArbolSecciones::Activar(QTreeWidgetItem* pElemento)
{
    const int nIndice = pElemento ? pElemento->data(0, Qt::UserRole).toInt() : -1;
    if (m_pDoc && nIndice >= 0 && nIndice < m_aIds.size() && nIndice < m_aPaginas.size())
        m_pDoc->IrTipoPaginaCasilla(m_aPaginas[nIndice], m_aIds[nIndice]);
}
