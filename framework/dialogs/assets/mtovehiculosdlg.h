#pragma once

#include "dialogs/assets/mtogriddlg.h"

extern const CDeclaracionMto kDeclaracionVehiculos;

// The vehicles, aircraft and boats of a succession (FUBIEVAE): character,
// percentage of ownership, date of first registration (optional), make and
// model, and declared value; a button opens the administration's valuation
// page (system parameter "MBValores").
class CMtoVehiculosDlg : public CMtoGridDeclarado<kDeclaracionVehiculos>
{
    Q_OBJECT

public:
    enum : int { IDD = 1186, IDC_GRID = 1654, IDC_CARACTER = 1594, IDC_PORCTIT = 1625, IDC_FECPRIMAT = 1655,
                 IDC_MARCA = 1656, IDC_VALDEC = 1628, IDC_NAVEGADOR = 1649 };

    // The opener's edit flag, model code and declaration code; the last
    // flag is kept and has no effect.
    using CMtoGridDeclarado::CMtoGridDeclarado;
};
