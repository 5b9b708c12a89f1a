#pragma once

#include "dialogs/assets/mtogriddlg.h"

// The reductions for tax benefits of a succession (FUBIERBF), one row per
// reduction and heir: the heir's NIF, the kind (a code of the list "RED")
// and the value. Selecting a row shows it at once for consultation.
//
// The kinds "01", "02", "03", "04", "05" and "10" are automatic: the dialogs
// of the goods that give rise to them keep those rows, so here they are
// never deleted, re-assigned or re-typed, and their value changes only when
// the opener allows it. A heir may hold several rows of an automatic kind
// but only one of any other kind.
class CMtoReducBenFiscDlg : public CMtoGridDlg
{
    Q_OBJECT

public:
    enum : int { IDD = 1194, IDC_GRID = 1669, IDC_NIF = 1723, IDC_DESCRIPCION = 1514, IDC_VALRED = 1670 };

    // The fourth flag is kept and has no effect; bModificarAutomaticas lets
    // the value of an automatic reduction be changed.
    CMtoReducBenFiscDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar, bool bFlag,
                        bool bModificarAutomaticas, QWidget* parent = nullptr);

    // Whether the chosen heir already holds a row of the chosen kind, leaving
    // out the row of that order number (0 for none). False after a database
    // error, which is shown.
    bool ReduccionSJEncontrada(int nNumOrden);

protected:
    // Reads the kinds offered anew: all of them with an empty filter, else
    // those whose CDFILTRO equals it ("A65": the new manual reductions).
    void SetupComboDesc(const QString& sFiltro);

    void SetupButtons() override;
    void FillGrid() override;
    void OnSelChangeGrid() override;
    void OnBtnAlta() override;
    void OnBtnModif() override;
    void OnBtnCons() override;
    void OnBtnOk() override;
    void OnCambioDetalle(int nIdCampo) override;
    QString FiltroConcepto(const CCampoMto& campo) const override;
    void AlListarFila(int nFila) override;
    int FilaTrasListar() const override;
    bool PuedeEscribir(bool bAlta) override;

private:
    // The current row's kind is automatic.
    bool FilaAutomatica() const;
    QString NifElegido() const;
    // The tables the chosen kind depends on hold what it needs; otherwise
    // the user is told and the kind is dropped.
    void ComprobarRequisitos(const QString& sTipo);

    bool m_bModificarAutomaticas;
    QString m_sFiltroDesc;
    // While the list fills: the heir shown and the grid row of its last row.
    QString m_sNifListado;
    int m_nFilaSujeto = 0;
};
