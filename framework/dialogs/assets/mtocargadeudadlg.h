#pragma once

#include "dialogs/assets/mtolistadlg.h"

extern const CDeclaracionMto kDeclaracionCargaDeuda;

// The charges and debts that burden a donation (FUBIECARG): a description
// from the list "DED" of form 651 and an amount.
class CMtoCargaDeudaDlg : public CMtoListaDlg
{
    Q_OBJECT

public:
    enum : int { IDD = 1199, IDC_GRID = 1663, IDC_DESCRIPCION = 1514, IDC_IMPORTE = 1523 };

    CMtoCargaDeudaDlg(bool bEditable, const QString& sCodDeclar, QWidget* parent = nullptr);
};
