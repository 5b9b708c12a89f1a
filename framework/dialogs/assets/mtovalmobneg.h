#pragma once

#include "dialogs/assets/mtogriddlg.h"

extern const CDeclaracionMto kDeclaracionValMobNeg;

// The securities traded on organised markets of a declaration (FUBIEVMN):
// character, percentage of ownership, description, quotation, number of
// titles and declared value; a button opens the stock exchange's quotation
// page (system parameter "MMUrlBolsa").
class CMtoValMobNeg : public CMtoGridDeclarado<kDeclaracionValMobNeg>
{
    Q_OBJECT

public:
    enum : int { IDD = 1184, IDC_GRID = 1644, IDC_CARACTER = 1594, IDC_PORCTIT = 1625, IDC_DESCRIPCION = 1645,
                 IDC_COTIZACION = 1646, IDC_BTN_COTIZACION = 1661, IDC_NUMTIT = 1647, IDC_VALDEC = 1507 };

    // The opener's edit flag, model code and declaration code; the last
    // flag is kept and has no effect.
    using CMtoGridDeclarado::CMtoGridDeclarado;

protected:
    // A modified row without a number of titles stores "0".
    void EscribirColumnasPropias(bool bAlta) override;
};
