#pragma once

#include "dialogs/assets/mtogriddlg.h"

// The lists of a succession's annex 6 made of a character, a description and
// a declared value, some tied to one taxpayer: earlier donations accumulated
// to a taxpayer, and goods added to the estate or to one heir's share (with
// an optional cadastral reference, checked when given).

extern const CDeclaracionMto kDeclaracionAcumDonaciones;
extern const CDeclaracionMto kDeclaracionBienAdicional;
extern const CDeclaracionMto kDeclaracionBienAdicionalPorc;

// Earlier donations accumulated to one taxpayer, heir or legatee (FUBIEACD).
class CMtoAcumDonacionesDlg : public CMtoGridDeclarado<kDeclaracionAcumDonaciones>
{
    Q_OBJECT

public:
    enum : int { IDD = 1200, IDC_GRID = 1705, IDC_NIF = 1720, IDC_DESCRIPCION = 1514, IDC_VALDEC = 1628 };

    // The opener's edit flag, model code and declaration code; the last
    // flag is kept and has no effect.
    using CMtoGridDeclarado::CMtoGridDeclarado;
};

// Goods and rights added to the estate (FUBIEBAC).
class CMtoBienAdicionalDlg : public CMtoGridDeclarado<kDeclaracionBienAdicional>
{
    Q_OBJECT

public:
    enum : int { IDD = 1187, IDC_GRID = 1657, IDC_REFCAT = 1658, IDC_DESCRIPCION = 1645, IDC_VALDEC = 1628 };

    using CMtoGridDeclarado::CMtoGridDeclarado;
};

// Goods and rights added to the individual share of one heir (FUBIEBAP).
class CMtoBienAdicionalPorcDlg : public CMtoGridDeclarado<kDeclaracionBienAdicionalPorc>
{
    Q_OBJECT

public:
    enum : int { IDD = 1189, IDC_GRID = 1660, IDC_NIF = 1721, IDC_REFCAT = 1658, IDC_DESCRIPCION = 1645,
                 IDC_VALDEC = 1628 };

    using CMtoGridDeclarado::CMtoGridDeclarado;
};
