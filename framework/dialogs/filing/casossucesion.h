#pragma once

#include "dialogs/filing/herederossucesion.h"

#include <span>

class QButtonGroup;

// What a case button of a succession dialog is to its enabling.
enum class TipoCaso {
    Normal,     // closed by unsupported succession titles
    OtrosCasos, // open in its group whatever the titles: no portion is computed
    Censo,      // "Con herederos no residentes" of the census variant (code "000")
};

// One case button of a succession dialog: its index in its radio group
// (the case code is index + 1), the engine's case it computes, and when the
// heirs fit it. Each dialog declares its two groups as tables of these.
struct CCasoSucesion
{
    int nIndice;
    int nIdBoton;
    const char* pszTexto;
    // Hidden buttons are the cases the heirs choose by themselves.
    bool bVisible;
    TipoCaso tipo;
    int nCaso;
    CReglaParentesco regla;
    // The label beside the button, when it has a number.
    int nIdEtiqueta = 0;
};

// The families of the succession cases, by the cases that need them.
inline constexpr CReglaParentesco kSoloHijos =
    ReglaFamilia(kAlMenosUno, kNinguno, kNinguno, kNinguno, kNinguno, kNinguno);
inline constexpr CReglaParentesco kConyugeEHijos =
    ReglaFamilia(kAlMenosUno, kNinguno, kNinguno, kNinguno, kNinguno, kUno);
inline constexpr CReglaParentesco kHijosYNietos =
    ReglaFamilia(kAlMenosUno, kAlMenosUno, kNinguno, kNinguno, kNinguno, kNinguno);
inline constexpr CReglaParentesco kConyugeHijosYNietos =
    ReglaFamilia(kAlMenosUno, kAlMenosUno, kNinguno, kNinguno, kNinguno, kUno);
inline constexpr CReglaParentesco kSoloNietos =
    ReglaFamilia(kNinguno, kAlMenosUno, kNinguno, kNinguno, kNinguno, kNinguno);
inline constexpr CReglaParentesco kConyugeYNietos =
    ReglaFamilia(kNinguno, kAlMenosUno, kNinguno, kNinguno, kNinguno, kUno);
inline constexpr CReglaParentesco kSoloPadres =
    ReglaFamilia(kNinguno, kNinguno, kAlMenosUno, kNinguno, kNinguno, kNinguno);
inline constexpr CReglaParentesco kConyugeYPadres =
    ReglaFamilia(kNinguno, kNinguno, kAlMenosUno, kNinguno, kNinguno, kUno);
inline constexpr CReglaParentesco kSoloConyuge = ReglaFamilia(kNinguno, kNinguno, kNinguno, kNinguno, kNinguno, kUno);
inline constexpr CReglaParentesco kSoloHermanos =
    ReglaFamilia(kNinguno, kNinguno, kNinguno, kAlMenosUno, kNinguno, kNinguno);
inline constexpr CReglaParentesco kHermanosYSobrinos =
    ReglaFamilia(kNinguno, kNinguno, kNinguno, kAlMenosUno, kAlMenosUno, kNinguno);
inline constexpr CReglaParentesco kSoloSobrinos =
    ReglaFamilia(kNinguno, kNinguno, kNinguno, kNinguno, kAlMenosUno, kNinguno);

// The row of that index; null when the group has none.
const CCasoSucesion* BuscarCaso(std::span<const CCasoSucesion> casos, int nIndice);

// The index of the checked button of a group whose buttons carry their
// indices as ids; -1 when none is checked.
int LeerGrupo(const QButtonGroup& grupo);
// Checks the button of that index; an index without a button clears the
// group.
void EscribirGrupo(QButtonGroup& grupo, int nIndice);
