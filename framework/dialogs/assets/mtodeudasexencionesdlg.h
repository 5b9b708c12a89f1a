#pragma once

#include "dialogs/assets/mtogriddlg.h"

// The deductible debts and the tax exemptions of a succession: character,
// a description from a code list and a value; the exemptions of a legacy or
// an individual share also name their taxpayer.

extern const CDeclaracionMto kDeclaracionDeudas;
extern const CDeclaracionMto kDeclaracionEFCH;
extern const CDeclaracionMto kDeclaracionEFL;

// Deductible debts and charges (FUBIEDCD), described by the list "DED" of
// the form ("A65"). A debt described "DIP" is always of the second
// character, which can then not be changed.
class CMtoDeudasDlg : public CMtoGridDeclarado<kDeclaracionDeudas>
{
    Q_OBJECT

public:
    enum : int { IDD = 1190, IDC_GRID = 1663, IDC_DESCRIPCION = 1514, IDC_VALDEC = 1628 };

    // The opener's edit flag, model code and declaration code; the last
    // flag is kept and has no effect.
    using CMtoGridDeclarado::CMtoGridDeclarado;

protected:
    void OnBtnModif() override;
    void OnCambioDetalle(int nIdCampo) override;

private:
    void AplicarReglaDIP();
};

// Exemptions common to all heirs (FUBIEEFC), described by the list "EFD".
class CMtoEFCHDlg : public CMtoGridDeclarado<kDeclaracionEFCH>
{
    Q_OBJECT

public:
    enum : int { IDD = 1192, IDC_GRID = 1668, IDC_DESCRIPCION = 1718, IDC_VALEXE = 1667 };

    using CMtoGridDeclarado::CMtoGridDeclarado;
};

// Exemptions in the legacy or individual share of one taxpayer, heir or
// legatee (FUBIEEFL), described by the list "EFD".
class CMtoEFLDlg : public CMtoGridDeclarado<kDeclaracionEFL>
{
    Q_OBJECT

public:
    enum : int { IDD = 1193, IDC_GRID = 1666, IDC_DESCRIPCION = 1719, IDC_NIF = 1722, IDC_VALEXE = 1667 };

    using CMtoGridDeclarado::CMtoGridDeclarado;
};
