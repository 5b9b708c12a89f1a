#pragma once

#include "document/tesaldoc.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What the last load or save of a declaration left stored of its pages
// (FUESTRUDE) and boxes (FUDETADE), and the boxes written since, so that a
// save writes only what changed. Unknown for a new declaration, a copy, or
// a load that met rows it does not write itself: the next save then
// rewrites every row. After a save inside a caller's transaction, the next
// one compares every box row with what is stored. The document owns it and
// tells it of every write, load, rebuild and save.
class CTesalDoc::CComparacionGuardado
{
public:
    // A FUDETADE row by box and page occurrence.
    using CClaveFila = std::pair<int, int>;

    explicit CComparacionGuardado(CTesalDoc& doc) : m_doc(doc) {}

    // ---- What the document tells --------------------------------------------

    // What is stored is no longer known: the next save writes every page
    // and box row anew.
    void Olvidar()
    {
        m_guardado.bConocido = false;
        m_guardado.bCompararCasillas = false;
    }
    // The document's pages went: nothing is known or noted any more.
    void Vaciar();
    // Every map was emptied or filled at once: the next save compares every
    // row with what is stored.
    void RevisarTodo() { m_bRevisarTodo = true; }
    // The declaration's box rows, in the table's key order: box by box.
    QSqlQuery ConsultarCasillas() const;
    // A load read the rows into the pages; `bConocido` when it read them all
    // and each as a save writes it. A row no page holds (`sueltas`) goes at
    // the next save, as a full rewrite would drop it.
    void TrasCargar(bool bConocido, const QList<CClaveFila>& sueltas);
    // Notes a box of a page (of the map `pCasillas`, when known) for the
    // next save; a page a rebuild made is compared at its end instead.
    void Marcar(int nCasilla, int nCasRec, const CMapaCasillas* pCasillas = nullptr) const;

    // ---- A rebuild of pages (CReconstruccionPaginas) --------------------------

    // False when one is already under way: only the outermost counts.
    bool EmpezarReconstruccion();
    // The end of a rebuild: the pages it made against those it removed.
    void TerminarReconstruccion();
    // A page the rebuild made.
    void MapaCreado(const CMapaCasillas* pCasillas);
    // A page taken out of the store: during a rebuild, its map is kept to
    // compare with the page made in its place (true: it now belongs here).
    bool RetenerMapa(const stPagina& pagina);

    // ---- The save, inside its transaction -------------------------------------

    void EmpezarSalvado(bool bNuevo);
    // The save steps: the page rows when they changed, then the box rows
    // that changed (all of them when what is stored is not known).
    bool SalvarEstructura();
    bool SalvarCasillas();
    // The save committed: what it wrote is what is stored, unless it ran
    // inside a caller's transaction, which may still roll it back.
    void TrasConfirmar(bool bDentroDeOtra);
    void TerminarSalvado() { m_pendiente = stPendiente(); }

private:
    // A page's FUESTRUDE row but its number, which is its place.
    struct stFilaPagina
    {
        QString sTipoPag;
        int nCasRec = 0;
        bool bVisible = true;
        bool operator==(const stFilaPagina&) const = default;
    };
    // The pages as FUESTRUDE holds them and the box map of each, in number
    // order.
    struct stEstructura
    {
        QList<stFilaPagina> aFilas;
        QList<const CMapaCasillas*> aMapas;
        bool operator==(const stEstructura&) const = default;
    };
    struct stGuardado
    {
        bool bConocido = false;
        // Not known, but the box rows are those the last save wrote unless
        // the transaction around it rolled back: the next save compares
        // every one with what is stored rather than writing them all anew.
        bool bCompararCasillas = false;
        // The pages as FUESTRUDE holds them.
        QList<stFilaPagina> aFilas;
        // The pages and maps whose boxes, but those noted since, are the
        // FUDETADE rows: the stored pages, or those a rebuild made in their
        // places.
        stEstructura base;
        // The document's page change count when the pages were last both of
        // them.
        quint64 nCambiosPaginas = 0;
    };
    // The page structure that the save in progress writes, taken as stored
    // once it commits.
    struct stPendiente
    {
        std::optional<stEstructura> estructura;
        // Its maps are not the base: every stored box row is compared.
        bool bRevisarCasillas = false;
        quint64 nCambiosPaginas = 0;
    };
    struct stReconstruccion
    {
        // The pages before it, when the stored rows followed them.
        std::optional<stEstructura> antes;
        // The maps of the pages it removed, with their rows.
        std::vector<std::pair<stFilaPagina, std::unique_ptr<CMapaCasillas>>> aRetiradas;
        // The maps of the pages it made.
        QSet<const CMapaCasillas*> nuevas;
    };
    // A row's value to store, or none: the row goes.
    using CCambiosCasillas = QHash<CClaveFila, std::optional<QString>>;
    // A row a full rewrite stores; its value stays in its page's map.
    struct stFilaCasilla
    {
        CClaveFila clave;
        const QString* pValor;
        // Where the row sorts in the table's key.
        std::pair<quint64, quint64> posicion;
    };
    using CMapasPorCasRec = std::vector<std::pair<int, const CMapaCasillas*>>;

    stEstructura EstructuraActual() const;
    // The rows a full rewrite stores, in the table's key order (box, then
    // occurrence, as their stored texts sort): each box of each page, the
    // first page of an occurrence in number order winning.
    std::vector<stFilaCasilla> FilasCasillas() const;
    // The rows that differ between what is stored, read inside the save's
    // transaction, and FilasCasillas(); false when a stored row is spelled
    // otherwise than a save writes it.
    bool CambiosCasillas(CCambiosCasillas& cambios) const;
    // The values the written boxes `claves` hold now.
    CCambiosCasillas ValoresCasillas(const QSet<CClaveFila>& claves) const;
    // The pages' maps by occurrence, each occurrence's in page order: where
    // ValoresCasillas finds a box's page. Made again once the pages change;
    // the load and a rebuild, which go through every page already, make it
    // for the save that follows.
    const CMapasPorCasRec& MapasPorCasRec() const;
    // Stores `cambios`; a row that already holds its value is left alone.
    bool EscribirCambiosCasillas(const CCambiosCasillas& cambios);
    bool ReescribirCasillas();
    void TomarComoGuardado();
    // Notes every box that differs between two maps of one occurrence.
    void MarcarDiferencias(const CMapaCasillas* pAntes, const CMapaCasillas* pDespues, int nCasRec) const;

    CTesalDoc& m_doc;
    stGuardado m_guardado;
    stPendiente m_pendiente;
    // Boxes written since the last save, by box and occurrence.
    mutable QSet<CClaveFila> m_casillasCambiadas;
    bool m_bRevisarTodo = false;
    std::unique_ptr<stReconstruccion> m_pReconstruccion;
    struct stMapasPorCasRec
    {
        bool bHecho = false;
        quint64 nCambiosPaginas = 0;
        CMapasPorCasRec mapas;
    };
    mutable stMapasPorCasRec m_mapasPorCasRec;
};
