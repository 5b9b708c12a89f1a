/*
 * Moves boxes between the document and the controls of a page, and runs handlers when the focus
 * changes. ControlDe finds the control for a box in the page's declaration, Edit gets its edit,
 * and the base class does the transfer; a box without an edit is skipped. AlEntrar and AlSalir
 * register a handler and set the view as event filter of the control, and eventFilter then finds
 * the handler by the control's pointer.
 */
#include "form620/vistacavrel.h"

#include "form620/cavreldoc.h"
#include "foundation/codigos.h"
#include "view/controles/edittrans.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>

CVistaCavrel::CVistaCavrel(CCavrelDoc* pDoc, const QList<stControlPagina>& controles)
    : CTesalView(pDoc, controles)
{
}

CCavrelDoc* CVistaCavrel::Documento() const
{
    // The constructor accepts nothing but a CCavrelDoc, which is what makes the unchecked cast
    // hold.
    return static_cast<CCavrelDoc*>(m_pDocumento);
}

CEditTrans* CVistaCavrel::Edit(int nId) const
{
    return Control<CEditTrans>(nId);
}

int CVistaCavrel::ControlDe(int nCasilla) const
{
    // Statics are declared with box 0, the office's box: they show none.
    for (const stControlPagina& control : Declaracion())
        if (control.nCasilla == nCasilla && control.tipo != stControlPagina::Static
            && control.tipo != stControlPagina::StaticBold)
            return control.nId;
    return 0;
}

void CVistaCavrel::CargarCasillas(std::initializer_list<int> casillas)
{
    for (int nCasilla : casillas)
        if (CEditTrans* pEdit = Edit(ControlDe(nCasilla)))
            CargarControlCasilla(*pEdit, nCasilla);
}

void CVistaCavrel::SalvarCasillas(std::initializer_list<int> casillas)
{
    for (int nCasilla : casillas)
        if (const CEditTrans* pEdit = Edit(ControlDe(nCasilla)))
            SalvarControlCasilla(*pEdit, nCasilla);
}

void CVistaCavrel::CargarNombre(int nCasilla, const QStringList& aCodigos, const QStringList& aNombres)
{
    if (CEditTrans* pEdit = Edit(ControlDe(nCasilla)))
        CargarControlCasilla(*pEdit, nCasilla, aCodigos, aNombres);
}

void CVistaCavrel::SalvarCodigo(int nCasilla, const QStringList& aCodigos, const QStringList& aNombres)
{
    if (const CEditTrans* pEdit = Edit(ControlDe(nCasilla)))
        SalvarControlCasilla(*pEdit, nCasilla, aCodigos, aNombres);
}

void CVistaCavrel::Tooltips(std::span<const CControlCasilla> controles)
{
    for (const CControlCasilla& control : controles)
        if (QWidget* pControl = Control(control.nId))
            pControl->setToolTip(m_pDocumento->GetAyuda(control.nCasilla));
}

void CVistaCavrel::Habilitar(std::initializer_list<int> controles, bool bHabilitar)
{
    for (int nId : controles)
        bHabilitar ? HabilitarControl(Control(nId)) : InhabilitarControl(Control(nId));
}

void CVistaCavrel::AlEntrar(int nId, std::function<void()> manejador)
{
    if (QWidget* pControl = Control(nId)) {
        // Qt keeps a filter object once per control, so a control registered for both entry and
        // exit still passes each event here a single time.
        pControl->installEventFilter(this);
        // One handler per control: registering another for the same control replaces the first.
        m_mapEntradas.insert(pControl, std::move(manejador));
    }
}

void CVistaCavrel::AlSalir(int nId, std::function<void()> manejador)
{
    if (QWidget* pControl = Control(nId)) {
        pControl->installEventFilter(this);
        m_mapSalidas.insert(pControl, std::move(manejador));
    }
}

void CVistaCavrel::VaciarPortapapeles()
{
    if (QClipboard* pPortapapeles = QGuiApplication::clipboard())
        pPortapapeles->clear();
}

bool CVistaCavrel::eventFilter(QObject* pObjeto, QEvent* e)
{
    // Only while the page is shown and bound: not while the document loads,
    // switches or prints it.
    if (ModeloActivo() && m_bInteractivo) {
        // Events other than focus changes also pick the exit map here, but the next test stops
        // them before it is searched.
        const auto& mapa = e->type() == QEvent::FocusIn ? m_mapEntradas : m_mapSalidas;
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            const auto it = mapa.constFind(pObjeto);
            if (it != mapa.constEnd())
                (*it)();
        }
    }
    // The event goes on to the base class whether or not a handler ran, so a handler can't hold
    // back the focus change.
    return CTesalView::eventFilter(pObjeto, e);
}
