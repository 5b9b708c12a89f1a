#pragma once

#include "dialogs/assets/mtogriddlg.h"

extern const CDeclaracionMto kDeclaracionGastos;

// The deductible expenses of a succession (FUBIEGDD): kind of expense, a code
// of the list "GSD", and declared value.
class CMtoGastosDlg : public CMtoGridDeclarado<kDeclaracionGastos>
{
    Q_OBJECT

public:
    enum : int { IDD = 1191, IDC_GRID = 1664, IDC_DESCRIPCION = 1665, IDC_VALDEC = 1628 };

    // The opener's edit flag, model code and declaration code; the last
    // flag is kept and has no effect.
    using CMtoGridDeclarado::CMtoGridDeclarado;
};
