#pragma once

#include <QDockWidget>
#include <QList>
#include <QStringList>
#include <QTreeWidget>

class CTesalDoc;

// The section tree of the active declaration, in a dock beside the form
// windows. Its entries come from the document's GetIdsArbol; activating one
// shows the entry's page and clicks its control. Hidden when the document
// gives no entry, or there is no document.
class CArbolSecciones : public QDockWidget
{
    Q_OBJECT

public:
    explicit CArbolSecciones(QWidget* parent = nullptr);

    // Fills the tree for `pDoc` (null: none), which must outlive it or be
    // replaced first.
    void Mostrar(CTesalDoc* pDoc);

    QTreeWidget* Arbol() { return &m_arbol; }

private:
    void Activar(QTreeWidgetItem* pElemento);

    QTreeWidget m_arbol;
    CTesalDoc* m_pDoc = nullptr;
    // Entry i: control id, caption and page code; the tree's items in
    // insertion order carry their index.
    QList<int> m_aIds;
    QStringList m_aTextos;
    QList<int> m_aPaginas;
};
