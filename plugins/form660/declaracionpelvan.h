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

// A section laid out as a table under its title. The box of row r (from 0)
// in column c is nPrimera + nFilas * c + r; the first row carries the
// captions of the columns, the rows below show their numbers alone. The
// totals, when the section has them, are the boxes after the rows', on a
// line under them.
struct stColumnaTabla
{
    const char* pszRotulo;
    stControlPagina::Tipo tipo;
    unsigned nEstilo;
    int nX;
    int nAncho;
    QList<int> ids; // the control of each row
    // The box of row 0 the column shows when its own is empty (the rows
    // follow it); 0 for none.
    int nAlterna = 0;
};

struct stTotalTabla
{
    const char* pszRotulo;
    int nId;
    int nX;
    int nAncho;
};

struct stTablaPelvan
{
    const char* pszTitulo;
    int nPrimera;
    int nFilas;
    QList<stColumnaTabla> columnas;
    QList<stTotalTabla> totales;
    unsigned nEstiloTotales = kEstiloImporte;
};

// The height of a table's rows and the distance from one to the next; a
// table's title takes the height of a row.
inline constexpr int kAltoFila = 9;
inline constexpr int kPasoFila = 16;

// Adds the table with its title at y: the boxes row by row, then the
// totals. Answers the y below the table.
int CasillasTabla(CDeclaracionPelvan& decl, const stTablaPelvan& tabla, int nY);

} // namespace Pelvan
