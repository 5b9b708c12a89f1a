#pragma once

#include "dialogs/assets/mtolistadlg.h"

#include <memory>

class CParticipantesDeclaracion;
class CTesalDoc;

extern const CDeclaracionMto kDeclaracionSujPasReduccion;

// The taxpayers of a declaration who benefit from the reduction of one
// asset (FUBIERBF): one row per taxpayer, carrying the reduction type and the
// asset's key (its order number in its own table). Taxpayers are added and
// deleted; a row's value is not entered here. Rows are numbered over all the
// declaration's reductions. Escape ends the dialog with IDCANCEL, Enter
// outside the buttons with IDOK.
class CMtoSujPasReduccionDlg : public CMtoListaDlg
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1232,
        IDC_GRID = 1754,
        IDC_BTN_ALTA_RED = 1755,
        IDC_BTN_BAJA_RED = 1756,
        IDC_SUJETO = 1757,
        IDC_BTN_ACEPTAR_RED = 1758,
        IDC_BTN_CANCELAR_RED = 1759,
        IDC_BTN_CONTINUAR_RED = 1760,
    };

    // The caption of the dialog for a reduction type; empty for a type of
    // no asset dialog.
    static QString Titulo(const QString& sTipo);

    // The taxpayers are found by the declaration alone: the model code is
    // not read.
    CMtoSujPasReduccionDlg(const QString& sCodDeclar, const QString& sModelo, bool bEditable, const QString& sTipo,
                           int nClave, QWidget* parent = nullptr);
    ~CMtoSujPasReduccionDlg() override;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void RellenarLista() override;
    void AlListarFila(int nFila) override;
    void CondicionLista(QString& sFiltro, QVariantList& aParametros) const override;
    void Ventana_a_BD() override;
    // A row another user removed meanwhile is left alone without a word.
    void OnBtnBaja() override;

private:
    QString m_sTipo;
    int m_nClave;
    std::unique_ptr<CTesalDoc> m_pDoc;
    // The participants look-up, while the list is filled.
    std::unique_ptr<CParticipantesDeclaracion> m_pInterv;
};
