/*
 * Serves reads and writes of numbered boxes by searching the view's declaration for the bound
 * control and casting it to the kind the operation needs. A box without a control, or with one of
 * another kind, reads as zero, empty or unchecked, and writes to it do nothing. Amounts go
 * straight to a CEditDecNumber, or else as formatted text through Texto and FijarTexto.
 */
#include "view/pagina/casillasvista.h"

#include "foundation/fechasmoneda.h"
#include "view/controles/editnumber.h"
#include "view/controles/edittrans.h"
#include "view/pagina/tesalview.h"

#include <QAbstractButton>

CCasillasVista::CCasillasVista(CTesalView& vista, FuncionDecimales decimales)
    : m_vista(vista)
    , m_decimales(decimales)
{
}

QWidget* CCasillasVista::ControlCasilla(int nCasilla) const
{
    // The first match ends the search, so a later control declared for the same box is not
    // reached.
    for (const stControlPagina& c : m_vista.Declaracion())
        if (c.nCasilla == nCasilla)
            return m_vista.Control(c.nId);
    return nullptr;
}

CEditDecNumber* CCasillasVista::Decimal(int nCasilla) const
{
    return qobject_cast<CEditDecNumber*>(ControlCasilla(nCasilla));
}

double CCasillasVista::Importe(int nCasilla)
{
    // An empty edit counts as zero without asking it for a number.
    if (CEditDecNumber* pEdit = Decimal(nCasilla))
        return pEdit->text().isEmpty() ? 0.0 : pEdit->GetDouble();
    return Currency2Double(Texto(nCasilla));
}

void CCasillasVista::FijarImporte(int nCasilla, double dImporte)
{
    if (CEditDecNumber* pEdit = Decimal(nCasilla))
        pEdit->SetDouble(dImporte);
    else
        FijarTexto(nCasilla, Double2Currency(dImporte, m_decimales(nCasilla), true, false));
}

QString CCasillasVista::Texto(int nCasilla) const
{
    auto* pEdit = qobject_cast<CEditTrans*>(ControlCasilla(nCasilla));
    return pEdit ? pEdit->ObtenerCadena() : QString();
}

void CCasillasVista::FijarTexto(int nCasilla, const QString& sTexto)
{
    if (auto* pEdit = qobject_cast<CEditTrans*>(ControlCasilla(nCasilla)))
        pEdit->FijarCadena(sTexto);
}

bool CCasillasVista::Marcada(int nCasilla) const
{
    auto* pBoton = qobject_cast<QAbstractButton*>(ControlCasilla(nCasilla));
    return pBoton && pBoton->isChecked();
}

void CCasillasVista::Marcar(int nCasilla, bool bMarcada)
{
    // setChecked emits toggled when the state changes, so slots connected to that signal run here
    // too.
    if (auto* pBoton = qobject_cast<QAbstractButton*>(ControlCasilla(nCasilla)))
        pBoton->setChecked(bMarcada);
}

void CCasillasVista::Habilitar(int nCasilla, bool bHabilitada)
{
    if (QWidget* pControl = ControlCasilla(nCasilla))
        pControl->setEnabled(bHabilitada);
}

void CCasillasVista::SalvarPagina()
{
    m_vista.SalvarDatos();
}

void CCasillasVista::Enfocar(int nCasilla)
{
    if (QWidget* pControl = ControlCasilla(nCasilla))
        pControl->setFocus(Qt::OtherFocusReason);
}
