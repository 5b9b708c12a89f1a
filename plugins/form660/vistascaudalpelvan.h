#pragma once

#include "form660/pelvanview.h"

class CEditDecNumber;

// The page views of the estate, each its declaration on CPelvanView
// (pelvanp6view.cpp to pelvanp9view.cpp): what is added to it and taken off
// it (6), the exemptions, reductions and bequests (7), its totals with the
// household goods (8) and the life insurance (9).

namespace Pelvan {

// The deceased on the estate pages.
enum : int {
    IDC_NIF_CAUSANTE_CAUDAL = 9630,
    IDC_NOMBRE_CAUSANTE_CAUDAL = 9631,
};

// Page 8: the two boxes the user types and the help button the page's save
// leaves the focus on.
enum : int {
    IDC_VALOR_CATASTRAL = 9813,
    IDC_OTRAS_ESTIMACIONES = 9816,
    IDC_AYUDA_AJUAR = 10153,
};

// Page 7: the help of the deductions, asked for by command; the page has
// no button for it.
enum : int { ID_AYUDA_DEDUCCIONES = 9383 };

// The declarations, built once.
PELVAN_EXPORT const stPaginaPelvan& Pagina6();
PELVAN_EXPORT const stPaginaPelvan& Pagina7();
PELVAN_EXPORT const stPaginaPelvan& Pagina8();
PELVAN_EXPORT const stPaginaPelvan& Pagina9();

} // namespace Pelvan

// Annex 6: goods added to the estate (I) and to an heir's share (J),
// accumulated donations (K), deductible debts and charges (L) and expenses
// (M).
class PELVAN_EXPORT CPelvanP6View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP6View(CPelvanDoc* pDoc);
};

// Annex 7: exemptions common to the heirs (N1) and of a legacy or share
// (N2), reductions for tax benefits (O) and goods bequeathed (P).
class PELVAN_EXPORT CPelvanP7View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP7View(CPelvanDoc* pDoc);

    // The help of the deductions answers its command as a button would.
    bool PulsarControl(long nIdControl) override;
    void OnBtnDeducciones();
};

// Annex 8: the estate's totals. The user types the cadastral value of the
// habitual home (box 8005) and other estimates of the household goods (box
// 8008); every change of either saves the page and recomputes the
// declaration, so that the totals follow the typing.
class PELVAN_EXPORT CPelvanP8View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP8View(CPelvanDoc* pDoc);

    // Box 8005 by the spouse rule, box 8008 open to typing.
    void ModoEdicion() override;
    // Neither can be typed.
    void ModoSoloLectura() override;
    // The page's boxes, the two typed ones written as amounts; the focus
    // then goes to the help button.
    bool SalvarDatos() override;

    // Box 8005 can be typed only when the deceased leaves a spouse among the
    // taxpayers and box 8003 (the value of the assets) holds an amount; it
    // then takes the focus.
    void ActivarValorCatastral();
    // The page's boxes as typed, the focus left where it is.
    bool SalvarDatosOnChange();

private:
    void OnCambioImporte();
    CEditDecNumber* EditImporte(int nId) const;
};

// Annex 9: the life-insurance contracts, four a page, with their
// beneficiaries, and each beneficiary's sums over all contracts.
class PELVAN_EXPORT CPelvanP9View : public CPelvanView
{
    Q_OBJECT
public:
    explicit CPelvanP9View(CPelvanDoc* pDoc);

    // The policy-type marks: the document's help text of their boxes.
    bool InicializarTooltips() override;
    // F1 on a policy-type mark opens the help of its box.
    bool InicializarControlesAyuda() override;
};
