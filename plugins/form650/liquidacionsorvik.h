#pragma once

#include "document/casillaspagina.h"
#include "form650/sorvik_global.h"

#include <QString>

class CSorvikDoc;

// Hidden box of page 1 that keeps the theoretical base (box 49) that the
// declaration was created with, so that the donations to accumulate (box
// 111) are added to it once. Neither shown, printed nor in the payload.
inline constexpr int kCasillaBaseCreacion = 152;

// Cents of an amount taken down as its decimal figure stands: the amount is
// first rounded to six decimals, so that 25 x 10.2 % gives 2.55 and not
// 2.54, while 7993.4567 still gives 7993.45.
SORVIK_EXPORT double RedondearCentimoInferior(double dImporte);

// The on-screen liquidation of page 1 of form 650: taxable base, the
// general case and the average-rate case (accumulation of donations,
// consolidation of ownership), the reduction for excess quota, the bonus,
// the deductions and the amount to pay. It works on the page's boxes and
// asks the document for tariffs, coefficients, bonuses and checks.
class SORVIK_EXPORT CLiquidacionSorvik
{
public:
    CLiquidacionSorvik(CSorvikDoc& doc, ICasillasPagina& casillas);

    // Decimals and most digits of the amount boxes of page 1.
    static int DecimalesCasilla(int nCasilla);
    static int DigitosCasilla(int nCasilla);

    bool EsCasoGeneral() const;
    bool EsCasoAplicacionTipoMedio() const;

    void AplicarCasoGeneral();
    void AplicarCasoAplicacionTipoMedio(bool bConsolidacion);
    // The liquidation of the case marked, from the boxes as they stand, as
    // applying that case computes it (the other case's boxes emptied), then
    // the debt section; no mark, typed base, typed reduction for excess
    // quota (box 56 while the coefficient is not 1) or left column changes.
    void RecalcularCasoMarcado();
    void CalcularGeneral();
    void RecalcularCasillasAplicacion();
    void RecalcularCasillasDeuda();
    void RecalcularReduccionExcesoCuota();
    void RecalcularBonificacionCuota();
    void CalcularTotales();
    // Boxes 44 and 45 from the reductions, then the case in force and the
    // debt section again, so that the amount to pay follows the new base.
    void RecalcularBaseLiquidable();
    void RevisarEstadoBaseLiquidable();
    void DeshabilitarGeneral();
    void DeshabilitarCasosAplicacion();
    void BorrarCalculoTarifaAplicacion();
    void BorrarIzquierda();
    void GuardarIzquierda();
    void CargarIzquierda();

    // ---- What the page's events run ------------------------------------------

    void OnPlenoDominio();
    void OnUsufructo();
    void OnAdquisicionClick();
    void OnAcumulacionClick();
    void OnConsolDominio();
    void On049BaseLiquidableKillfocus();
    void On056ReduccionExcesoCuotaKillfocus();
    void On058DeduccionDobleKillfocus();
    void On059DeduccionCuotasKillfocus();
    void OnKillfocusTipoMedioEfectivo();
    void OnKillfocusImporteDonacionesAcumular();
    // Reductions 38, 40, 41, 42, 106 and 43: an empty box becomes 0,00.
    void OnKillfocusReduccion(int nCasilla);
    void OnKillfocusNumPresentacion();
    void OnBtnBonificacion();

    // Set by every click on a case box and when loading applies a case.
    bool m_bCasoCambiado = false;

private:
    bool EsPersonaFisica() const;
    QString FechaDevengo() const;
    // The tariff on `dBase` into the five boxes from `nPrimera` (when
    // `bEscribir`); the full quota.
    double AplicarTarifa(double dBase, int nPrimera, bool bEscribir);
    // Box `nCasilla` = the coefficient, emptied without one; box 56 follows
    // a coefficient of exactly 1. The coefficient, -1.0 when none.
    double CoeficienteEnCasilla(int nCasilla);
    // Box 49 typed or derived as the case says; a typed one is emptied
    // only when `bVaciarTecleada`.
    void RevisarEstadoBaseLiquidable(bool bVaciarTecleada);
    // Boxes 111 to 115 emptied, 111 to 113 disabled.
    void OlvidarDonaciones();
    double LimiteTramoPatrimonio(const QString& sTramo) const;
    void Vaciar(int nCasilla) { m_casillas.FijarTexto(nCasilla, QString()); }
    void Vaciar(std::initializer_list<int> casillas);

    CSorvikDoc& m_doc;
    ICasillasPagina& m_casillas;
};
