#pragma once

#include "document/tesaldoc.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// The views a document keeps of its pages. The first page of each type
// holds a view for good (the form's answer for it tells the document that
// the form knows the type); any other page gets one when it is shown or
// printed, and a view made so goes again once its page has been left for
// CTesalDoc::kVistasRecientes other pages, or, for a page printed unseen,
// with its print. A user who moves between a few pages finds their views
// kept; a long declaration holds no window per page it never shows.
class CTesalDoc::CVistasPaginas
{
public:
    explicit CVistasPaginas(CTesalDoc& doc) : m_doc(doc) {}

    // Whether some page of the type holds a view.
    bool HayDeTipo(const QString& sTipo) const { return m_nPorTipo.contains(sTipo); }
    // A page of the type now holds a view; `bPasajera` when the view was
    // made only for its showing or print.
    void Anadida(const QString& sTipo, const IVistaPagina* pVista, bool bPasajera);
    // The page shown until now was left: its view, when one made for its
    // showing, joins the recent ones, and the view of the page left longest
    // ago beyond them goes.
    void Dejar(int nPagina);
    // Drops the view of a page that is not shown: at once, as a print leaves
    // a page it made the view for, or, for a window, once the handler
    // running has returned.
    void Descartar(int nPagina, bool bDiferida);
    // The view of a page taken out of the store goes with it.
    void Quitada(const QString& sTipo, IVistaPagina* pVista);
    // Keeps the recent pages' numbers as a page is put in or taken out.
    void PaginaInsertada(int nPagina);
    void PaginaEliminada(int nPagina);
    // The store was emptied.
    void Vaciar();

private:
    void Contar(const QString& sTipo, int nCambio);
    void Destruir(IVistaPagina* pVista, bool bDiferida);

    CTesalDoc& m_doc;
    // The pages holding a view, by page type.
    QHash<QString, int> m_nPorTipo;
    // The views made when their page was shown or printed, and the pages
    // last left that hold one, the last left first.
    QSet<const IVistaPagina*> m_pasajeras;
    QList<int> m_aRecientes;
};
