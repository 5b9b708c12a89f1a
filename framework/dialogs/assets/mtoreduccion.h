#pragma once

#include "dialogs/assets/mtogriddlg.h"

// The reductions that make up the amount of one box of a form page
// (FUBIEMRE): kind (a code of the list "MRE" whose CDFILTRO ends with the
// box number) and amount. The rows of every box of a declaration share the
// table and are told apart by their kinds only. Escape acts as Cancelar;
// only Continuar and the close box end the dialog, with IDOK.
class CMtoReduccion : public CMtoGridDlg
{
    Q_OBJECT

public:
    enum : int { IDD = 1165, IDC_GRID = 1731, IDC_DESCRIPCION = 1747, IDC_IMPORTE = 1734, IDC_BTN_ALTA_RED = 1727,
                 IDC_BTN_BAJA_RED = 1728, IDC_BTN_MODIF_RED = 1729, IDC_BTN_CONS_RED = 1730, IDC_BTN_OK = 1,
                 IDC_BTN_CANCEL = 2, IDC_BTN_CERRAR_RED = 1735 };

    // The last flag is kept and has no effect.
    CMtoReduccion(const QString& sCasilla, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                  bool bFlag, QWidget* parent = nullptr);

    // The sum of the amounts the last fill of the list showed; 0 before it.
    double GetTotalReducciones() const { return m_dTotal; }

protected:
    void FillGrid() override;
    QString FiltroConcepto(const CCampoMto& campo) const override;
    void CondicionLista(QString& sFiltro, QVariantList& aParametros) const override;
    void AlListarFila(int nFila) override;

private:
    QString m_sCasilla;
    double m_dTotal = 0;
};
