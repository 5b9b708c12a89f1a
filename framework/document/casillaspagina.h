#pragma once

#include <QString>

// The boxes of one page as a form's computations see them: amounts read as
// the box shows them and written at the box's decimals, check boxes, texts
// and the enabling of the boxes the user may type. The page answers over its
// controls (CCasillasVista); a table of box texts stands in for it where the
// computations are tried without widgets.
class ICasillasPagina
{
public:
    virtual ~ICasillasPagina() = default;

    // The amount shown; 0 for an empty box.
    virtual double Importe(int nCasilla) = 0;
    // Shown with the box's decimals.
    virtual void FijarImporte(int nCasilla, double dImporte) = 0;
    virtual QString Texto(int nCasilla) const = 0;
    // An empty text empties the box.
    virtual void FijarTexto(int nCasilla, const QString& sTexto) = 0;
    virtual bool Marcada(int nCasilla) const = 0;
    virtual void Marcar(int nCasilla, bool bMarcada) = 0;
    virtual void Habilitar(int nCasilla, bool bHabilitada) = 0;
    // Stores the page's boxes in the document, so that the document's own
    // checks see what the page shows.
    virtual void SalvarPagina() = 0;
    virtual void Enfocar(int nCasilla) = 0;
};

// The decimals a form shows a box's amount with.
using FuncionDecimales = int (*)(int nCasilla);
