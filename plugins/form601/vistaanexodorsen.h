#pragma once

#include "form601/dorsen_global.h"
#include "form601/paginasdorsen.h"
#include "view/pagina/tesalview.h"

class CDorsenDoc;
class CEditTrans;

// What the two annex pages of form 601 share: every control stays disabled
// in both modes, the titles head the page, and the page's PDF417 symbol and
// the declaration code show and print once the self-assessment has been
// generated. A page loads and stores its boxes and lists them for printing.
class DORSEN_EXPORT CVistaAnexoDorsen : public CTesalView
{
    Q_OBJECT
public:
    CVistaAnexoDorsen(CDorsenDoc* pDoc, std::span<const stControlPlantilla> plantilla);

    bool InicializarControlesImpresora() override;

protected:
    CDorsenDoc* Documento() const;
    // The edit of the box.
    CEditTrans* Edit(int nCasilla) const;
    // The declaration code, the PDF417 symbol of the current page and the
    // titles, after the page has loaded its boxes.
    void CargarCabecera();
    // The boxes' controls in printing order, after the titles, the code and
    // the symbol.
    virtual QList<int> ControlesImpresion() const = 0;

private:
    std::span<const stControlPlantilla> m_plantilla;
};
