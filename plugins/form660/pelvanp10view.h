#pragma once

#include "form660/pelvanview.h"

class CEditDecNumber;
class CSucesionDlg;

// Annex 10: five heirs a page, each with the base amount, the share of it
// (percentage and value), what adds to and takes from it, and the net
// value, all computed by the document. Only in a succession whose shares
// are typed by hand (or of heirs abroad, type "000") does the user type an
// heir's percentage or value, and each keystroke recomputes the
// declaration. The participation button, on the first page "10" only, asks
// the succession and shares it out.
class PELVAN_EXPORT CPelvanP10View : public CPelvanView
{
    Q_OBJECT
public:
    enum : int {
        IDC_PARTICIPACION = 9393,
        IDC_AYUDA_VALOR_NETO = 9395,
        // The help text of this pseudo box is the participation button's tooltip.
        CAS_AYUDA_PARTICIPACION = 9220,
    };

    explicit CPelvanP10View(CPelvanDoc* pDoc);

    // The controls of heir slot 1 to 5.
    static int IdPorcentaje(int nSlot);
    static int IdValorCuota(int nSlot);

    // The participation button by its rule, then the shares active or not.
    void ModoEdicion() override;
    // Nothing typed, no participation; the help stays.
    void ModoSoloLectura() override;
    bool InicializarTooltips() override;
    // The percentages in full precision.
    bool InicializarControles() override;
    bool InicializarControlesAyuda() override;
    // As the help, but the percentages lead to the participation button.
    bool InicializarControlesValidacion() override;
    // Remembers the page it loads, for the change handlers.
    bool CargarDatos() override;
    // A share percentage or value runs the participation.
    bool PosicionarEnCasilla(int nCasilla) override;

    // The save while a share value is typed: the value as typed.
    bool SalvarDatosOnChange();

    // The shares of the slots whose people are confirmed heirs can be typed.
    void ActivarPorcentajes();
    void DesactivarPorcentajes();
    // Every share value of the declaration emptied, the hand-edit marks
    // cleared, the net values recomputed.
    void EliminarPorcentajes();
    // Only the first page "10" carries the button; it works when the
    // succession can be shared out.
    void ActivarBotonParticipacion();
    // On the slot's texts: its net value; its percentage from its share
    // value (empty on a zero base).
    void CalcularValorNeto(int nSlot);
    void CalcularPorcentaje(int nSlot);

    // The succession dialog and the shares it gives (participacionpelvan.cpp);
    // the button runs the census variant.
    void OnBtnParticipacion();
    void OnBtnParticipacion_CENSO();
    void OnBtnParticipacion_WEB();

protected:
    // The base amounts, the share values and the percentages: a slot
    // without NIF has none, nor an heir whose title has no share unless the
    // shares are typed by hand.
    void CargarCasillasPropias() override;
    void SalvarCasillasPropias() override;

private:
    // The page saved and the declaration's stamp renewed; false, and no
    // dialog, when another user changed it since it was read.
    bool PrepararParticipacion();
    // The common course of both variants, on the dialog given; with
    // bNoResidentes the heirs abroad have a case of their own ("00").
    void Participar(CSucesionDlg& dialogo, bool bNoResidentes);
    // A share percentage or value typed into slot nSlot.
    void OnCauHerChange(int nSlot);
    void OnResCauHerChange(int nSlot);
    // Whether the user is typing into that control of the page last loaded,
    // with the hand-entered amounts on.
    bool EsTecleoDe(int nId) const;
    CEditDecNumber* Edit(int nId) const;
    QString Nif(int nSlot) const;
    QString Nombre(int nSlot) const;

    // The page the view loaded last.
    int m_nPaginaCargada = -1;
    // SalvarDatosOnChange running.
    bool m_bAlTeclear = false;
};
