#pragma once

#include "document/casillaspagina.h"
#include "form651/miltra_global.h"

#include <QString>
#include <initializer_list>

class CMiltraDoc;

// The liquidation section of page 1 of form 651: from the value of the
// donated goods to the amount to pay, in the general case (full ownership,
// usufruct) or the average-rate case (bare ownership, accumulation of earlier
// donations, consolidation of ownership). It works on the page's boxes, each
// figure written at its box's decimals and read back as written, and asks the
// document for the annexes, the tariffs, the reductions and the bonus.
//
// The page's buttons are reached through the boxes too: Habilitar with one of
// the negative numbers below enables or disables that button.
class MILTRA_EXPORT CLiquidacionMiltra
{
public:
    enum Boton : int {
        kBotonBienes = -8337,
        kBotonCargas = -8339,
        kBotonReducciones = -8340,
        kBotonBonificacion = -8417,
    };

    CLiquidacionMiltra(CMiltraDoc& doc, ICasillasPagina& casillas);

    // Decimals and most digits of the amount boxes of page 1.
    static int DecimalesCasilla(int nCasilla);
    static int DigitosCasilla(int nCasilla);

    bool EsCasoGeneral() const;
    bool EsCasoTipoMedio() const;

    // ---- The chain -------------------------------------------------------------

    // Rebuilds the annexes keeping the kinds asked for, then boxes 47 to 52
    // and the tariff of the case in force.
    void RecargarDatosLiquidacion(bool bUrbanos, bool bRusticos, bool bOtros, bool bDeudas);
    // Box 52 := 50 - 309, not below 0.
    void SetBaseLiquidable();
    void RecalcularAplicacionTarifaGeneral();
    void RecalcularAplicacionTarifaTipoMedio();
    void RecalcularCoeficienteMultiplicador();
    // Boxes 55 to 66. `bConfirmada`: the user has just accepted the bonus.
    void RecalcularTotales(bool bConfirmada);
    void RecalcularReduccionExcesoCuota();
    // The document's bonus over the page's figures.
    double CalcularBonificacion();
    // Whether the bonus button may be offered.
    bool RevisarEstadoBtnBonificacion();
    // The bonus button as RevisarEstadoBtnBonificacion says; box 311 emptied
    // when it is not offered. True when it is offered.
    bool ActualizarBtnBonificacion();
    // Box 66 := 64 - 310 - 311, not below 0.
    void RecalcularTotalAIngresar();
    // Forgets a bonus the user accepted (new case, date, kind of document or
    // a load of the page).
    void OlvidarBonificacion() { m_bBonificacionAceptada = false; }

    // ---- What the page's events run -------------------------------------------

    void OnClickAplicCasoGeneral();
    void OnClickAplicTipoMedio();
    void OnKillfocus48Cargas();
    void OnKillfocusReduccion();
    void OnKillfocus56BaseLiqT();
    void OnKillfocus60TipoMedio();
    void OnKillfocusImporteAcumulDonacion();
    void OnKillfocusDeduccion();
    void OnBtnBonificacion();

    // Box 56 may be typed (bare ownership, accumulation) and was typed: the
    // automatic 52 + 306 is then not applied.
    bool m_bBaseManualPermitida = false;
    bool m_bBaseManual = false;

private:
    QString Fecha() const;
    // The donation date is a date. Without one no tariff is in force: the
    // scale's figures stay as they stand, and the validation names the
    // date.
    bool ConFecha() const;
    QString Guardada(int nCasilla) const;
    double Importe(int nCasilla) { return m_casillas.Importe(nCasilla); }
    void Fijar(int nCasilla, double dImporte) { m_casillas.FijarImporte(nCasilla, dImporte); }
    bool Marcada(int nCasilla) const { return m_casillas.Marcada(nCasilla); }
    bool Vacia(int nCasilla) const { return m_casillas.Texto(nCasilla).isEmpty(); }
    void Vaciar(std::initializer_list<int> casillas);
    void Habilitar(std::initializer_list<int> casillas, bool bHabilitar);
    // Boxes 50 and 52 from 47, 48 and 309, each floored at 0.
    void CalcularBases();
    // Bracket boxes 97 to 53 from the tariff on box 415.
    void AplicarTarifa(double dInicio, double dCuota, double dPorcentaje);
    // Boxes 601 and 309 and the reductions button, box 601 disabled again
    // for an automatic reduction.
    void HabilitarReduccion();
    bool BonificacionPosible() const;
    int PaginasAnexas() const;

    CMiltraDoc& m_doc;
    ICasillasPagina& m_casillas;
    // The user answered Yes to the bonus question; it is kept through the
    // recalculations until the user answers No or the case changes.
    bool m_bBonificacionAceptada = false;
};
