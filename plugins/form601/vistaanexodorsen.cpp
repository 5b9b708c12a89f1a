/*
 * Builds an annex page from a control template and later searches the same template to find the
 * edit of a box. A derived page loads its boxes and then calls CargarCabecera; for printing it
 * supplies its own controls through ControlesImpresion.
 */
#include "form601/vistaanexodorsen.h"

#include "form601/dorsendoc.h"
#include "view/controles/edittrans.h"
#include "view/controles/statictrans.h"

using namespace Dorsen;

CVistaAnexoDorsen::CVistaAnexoDorsen(CDorsenDoc* pDoc, std::span<const stControlPlantilla> plantilla)
    : CTesalView(pDoc, ::Declaracion(plantilla))
    , m_plantilla(plantilla)
{
    AplicarPlantilla(*this, plantilla);
}

CDorsenDoc* CVistaAnexoDorsen::Documento() const
{
    return static_cast<CDorsenDoc*>(GetDocument());
}

CEditTrans* CVistaAnexoDorsen::Edit(int nCasilla) const
{
    for (const stControlPlantilla& c : m_plantilla)
        if (c.nCasilla == nCasilla)
            return Control<CEditTrans>(c.nId);
    // A box outside the template gives null, which callers must expect.
    return nullptr;
}

void CVistaAnexoDorsen::CargarCabecera()
{
    CTesalDoc* pDoc = m_pDocumento;
    auto* pCodigo = Control<CEditTrans>(IDC_CODIGO_ANEXO);
    pCodigo->FijarCadena(pDoc->GetCodDeclar());
    CargarCodigoPuntos(Control(IDC_CODIGO_PDF417), pCodigo, pDoc->GetNumPaginaAct());
    Cargar_Titulos_Vistas(Control<CStaticTransBold>(IDC_TITULO1), Control<CStaticTransBold>(IDC_TITULO2));
}

bool CVistaAnexoDorsen::InicializarControlesImpresora()
{
    if (!CTesalView::InicializarControlesImpresora())
        return false;
    // The list is emptied first, so that it holds just these controls, in this order.
    LimpiarControlesImpresora();
    CargarControlImpresora(Control(IDC_TITULO1));
    CargarControlImpresora(Control(IDC_TITULO2));
    if (GetDocument()->GetEstado() != QLatin1String("0"))
        CargarControlImpresora(Control(IDC_CODIGO_ANEXO));
    CargarControlImpresoraCodPuntos(Control(IDC_CODIGO_PDF417));
    for (int nId : ControlesImpresion())
        CargarControlImpresora(Control(nId));
    return true;
}
