#pragma once

#include "document/casillaspagina.h"

class CEditDecNumber;
class CTesalView;
class QWidget;

// A page's boxes over the controls its declaration binds to them: an amount
// box is a CEditDecNumber, or a text box showing the amount at the form's
// decimals; a text box a CEditTrans; a check or radio box a button. A page
// derives from it beside CTesalView and overrides the boxes it keeps apart
// from any control.
class CCasillasVista : public ICasillasPagina
{
public:
    CCasillasVista(CTesalView& vista, FuncionDecimales decimales);

    double Importe(int nCasilla) override;
    void FijarImporte(int nCasilla, double dImporte) override;
    QString Texto(int nCasilla) const override;
    void FijarTexto(int nCasilla, const QString& sTexto) override;
    bool Marcada(int nCasilla) const override;
    void Marcar(int nCasilla, bool bMarcada) override;
    void Habilitar(int nCasilla, bool bHabilitada) override;
    // The view's SalvarDatos.
    void SalvarPagina() override;
    void Enfocar(int nCasilla) override;

    // The first control the declaration binds to the box; null for none.
    QWidget* ControlCasilla(int nCasilla) const;

private:
    CEditDecNumber* Decimal(int nCasilla) const;

    CTesalView& m_vista;
    FuncionDecimales m_decimales;
};
