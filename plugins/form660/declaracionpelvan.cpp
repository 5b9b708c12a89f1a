#include "form660/declaracionpelvan.h"

namespace Pelvan {

namespace {

// The title takes a row; the totals, a box high, stand a little below the
// last row.
constexpr int kAltoTitulo = kPasoFila;
constexpr int kSeparacionTotales = 2;
constexpr int kAltoTotales = kAltoCasilla;
constexpr int kAnchoTitulo = 440;
constexpr int kXTitulo = 45;

} // namespace

int CasillasTabla(CDeclaracionPelvan& decl, const stTablaPelvan& tabla, int nY)
{
    decl.Rotulo({kXTitulo, nY, kAnchoTitulo, kAltoFila + 1}, tabla.pszTitulo);
    const int nPrimeraFila = nY + kAltoTitulo;
    for (int r = 0; r < tabla.nFilas; ++r) {
        for (int c = 0; c < tabla.columnas.size(); ++c) {
            const stColumnaTabla& col = tabla.columnas[c];
            decl.Casilla(tabla.nPrimera + tabla.nFilas * c + r, col.ids[r], col.tipo,
                         {col.nX, nPrimeraFila + r * kPasoFila, col.nAncho, kAltoFila}, col.nEstilo,
                         r == 0 ? col.pszRotulo : nullptr);
            if (col.nAlterna)
                decl.Alterna(col.nAlterna + r);
            if (r > 0)
                decl.BajoSuColumna();
        }
    }
    int nFin = nPrimeraFila + (tabla.nFilas - 1) * kPasoFila + kAltoFila;
    if (!tabla.totales.isEmpty()) {
        const int nYTotales = nPrimeraFila + tabla.nFilas * kPasoFila + kSeparacionTotales;
        const int nPrimerTotal = tabla.nPrimera + tabla.nFilas * int(tabla.columnas.size());
        for (int i = 0; i < tabla.totales.size(); ++i) {
            const stTotalTabla& t = tabla.totales[i];
            decl.Casilla(nPrimerTotal + i, t.nId, stControlPagina::EditDecimal,
                         {t.nX, nYTotales, t.nAncho, kAltoTotales}, tabla.nEstiloTotales, t.pszRotulo);
        }
        nFin = nYTotales + kAltoTotales;
    }
    return nFin;
}

} // namespace Pelvan
