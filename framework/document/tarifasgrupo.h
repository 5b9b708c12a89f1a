#pragma once

#include <QString>

// The state act's tariff codes of each kinship group, which the inheritance
// and donation forms read: the kinship reduction, the multiplier
// coefficient and the bonus (group III's bonus code is followed by the
// kinship code).
struct CTarifasGrupo
{
    const char* sGrupo;
    const char* sReduccion;
    const char* sCoeficiente;
    const char* sBonificacion;
};
inline constexpr CTarifasGrupo kTarifasPorGrupo[] = {
    {"I", "RP1", "GR1", "BG1"},
    {"II", "RP2", "GR2", "BG2"},
    {"III", "RP3", "GR3", "BG3"},
    {"IV", "RP4", "GR4", "BG4"},
};

// The group's code of that kind; empty for any other group.
QString TarifaDelGrupo(const QString& sGrupo, const char* CTarifasGrupo::*pTarifa);

// The coefficient row of each pre-existing-wealth bracket. Constant data,
// built by no code: a copy of this library loaded beside it shares nothing
// that would be built or freed twice.
struct CTramoPatrimonio
{
    const char* sTramo;
    int nNumero;
};
inline constexpr CTramoPatrimonio kNumeroTramo[] = {
    {"TRAMO1", 1},
    {"TRAMO2", 2},
    {"TRAMO3", 3},
    {"TRAMO4", 4},
};

// The row of the bracket, written in any case (the shipped list spells
// "Tramo1"); `nSinTramo` for any other text.
int NumeroTramo(const QString& sTramo, int nSinTramo);
