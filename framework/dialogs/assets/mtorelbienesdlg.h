#pragma once

#include "dialogs/assets/mtogriddlg.h"

extern const CDeclaracionMto kDeclaracionRelBienes;

// The goods and rights bequeathed in a succession (FUBIEBDL): character,
// the heir or legatee who receives each, a description and its value.
class CMtoRelBienesDlg : public CMtoGridDeclarado<kDeclaracionRelBienes>
{
    Q_OBJECT

public:
    enum : int { IDD = 1195, IDC_GRID = 1671, IDC_CARACTER = 1594, IDC_NIF = 1724, IDC_DESCRIPCION = 1514,
                 IDC_VALLEG = 1672 };

    // The opener's edit flag, model code and declaration code; the last
    // flag is kept and has no effect.
    using CMtoGridDeclarado::CMtoGridDeclarado;
};
