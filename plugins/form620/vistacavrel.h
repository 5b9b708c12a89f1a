#pragma once

#include "form620/cavrel_global.h"
#include "view/pagina/tesalview.h"

#include <QHash>
#include <functional>
#include <span>

class CCavrelDoc;
class CEditTrans;

// What the form-620 pages share on top of the page view: boxes moved to
// and from the controls the page declares for them, handlers run when a
// control gets or loses the focus, and tooltips from the boxes' help.
class CAVREL_EXPORT CVistaCavrel : public CTesalView
{
    Q_OBJECT
public:
    CVistaCavrel(CCavrelDoc* pDoc, const QList<stControlPagina>& controles);

    // A box and the control that shows it.
    struct CControlCasilla
    {
        int nId;
        int nCasilla;
    };

protected:

    CCavrelDoc* Documento() const;
    CEditTrans* Edit(int nId) const;
    // The first control declared to fill the box; 0 when there is none.
    int ControlDe(int nCasilla) const;

    // Each box as it stands into its declared edit, and back.
    void CargarCasillas(std::initializer_list<int> casillas);
    void SalvarCasillas(std::initializer_list<int> casillas);
    // A coded box shown by the name of its code, and stored back as code.
    void CargarNombre(int nCasilla, const QStringList& aCodigos, const QStringList& aNombres);
    void SalvarCodigo(int nCasilla, const QStringList& aCodigos, const QStringList& aNombres);

    void Tooltips(std::span<const CControlCasilla> controles);
    void Habilitar(std::initializer_list<int> controles, bool bHabilitar);

    // What runs when the control gets, or loses, the focus.
    void AlEntrar(int nId, std::function<void()> manejador);
    void AlSalir(int nId, std::function<void()> manejador);
    // Handlers that open a drop list first empty the clipboard.
    static void VaciarPortapapeles();

    bool eventFilter(QObject* pObjeto, QEvent* e) override;

private:
    QHash<QObject*, std::function<void()>> m_mapEntradas;
    QHash<QObject*, std::function<void()>> m_mapSalidas;
};
