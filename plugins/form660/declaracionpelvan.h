#pragma once

#include "form660/pelvanview.h"

// What the declarations of the asset pages share: the styles of their boxes
// (every box is shown, never typed into), their sizes, and the fields of a
// rustic property, which pages 3A, 3B and 4 show alike.
namespace Pelvan {

inline constexpr unsigned kEstiloTexto = EstiloPlantilla::kMayus | EstiloPlantilla::kInhabilitado;
inline constexpr unsigned kEstiloCentrado =
    EstiloPlantilla::kMayus | EstiloPlantilla::kCentro | EstiloPlantilla::kInhabilitado;
inline constexpr unsigned kEstiloImporte = EstiloPlantilla::kDerecha | EstiloPlantilla::kInhabilitado;
inline constexpr unsigned kEstiloMarca = EstiloPlantilla::kInhabilitado;
inline constexpr int kAltoCasilla = 12;
inline constexpr int kLadoMarca = 8;

// A field of a rustic property, placed on one of the four lines of its
// block.
struct stCampoRustico
{
    const char* pszRotulo;
    stControlPagina::Tipo tipo;
    unsigned nEstilo;
    stVinculoPelvan::Forma forma;
    const stListaCodigos* pLista;
    int nX;
    int nLinea;
    int nAncho;
};

// Fields 0 to 18 of a rustic property, in box order.
extern const stCampoRustico kCamposRusticos[19];
inline constexpr int kCamposRustico = 19;
// Height of a property block laid on four lines.
inline constexpr int kAltoBloqueRustico = 100;

// Field k of a rustic property whose block starts at y, as box nCasilla on
// control nId.
void CasillaRustica(CDeclaracionPelvan& decl, int k, int nCasilla, int nId, int nY);

} // namespace Pelvan
