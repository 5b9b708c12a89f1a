#pragma once

#include <QDockWidget>
#include <QList>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

class CTesalDoc;
class QFontMetrics;

// The section tree of the active declaration, in a dock beside the form
// windows. Its entries come from the document's GetIdsArbol; activating one
// shows the entry's page and clicks its control. Hidden when the document
// gives no entry, or there is no document. A name longer than the tree is
// wide goes on in further lines, whole. It opens at its top.
class CArbolSecciones : public QDockWidget
{
    Q_OBJECT

public:
    explicit CArbolSecciones(QWidget* parent = nullptr);

    // Fills the tree for `pDoc` (null: none), which must outlive it or be
    // replaced first.
    void Mostrar(CTesalDoc* pDoc);

    QTreeWidget* Arbol() { return &m_arbol; }

    // The dock's width that shows every name of the tree on one line, and
    // the least width that still shows every word of them whole.
    int AnchoEnUnaLinea() const;
    int AnchoMinimo() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Activar(QTreeWidgetItem* pElemento);
    // The dock's width whose tree gives each name the room `ancho` asks
    // for it (its text, at its depth).
    int AnchoPara(const std::function<int(const QString&, const QFontMetrics&)>& ancho) const;

    QTreeWidget m_arbol;
    CTesalDoc* m_pDoc = nullptr;
    // Entry i: control id, caption and page code; the tree's items in
    // insertion order carry their index.
    QList<int> m_aIds;
    QStringList m_aTextos;
    QList<int> m_aPaginas;
};
