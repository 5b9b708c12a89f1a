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
// The buttons stand on the title's line, clear of the captions under it.
constexpr int kXLista = 31;
constexpr int kSubidaBotones = 2;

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

QList<stColumnaTabla> ColumnasCaracter(const QList<int>& idsP, const QList<int>& idsG)
{
    return {{"P", stControlPagina::Edit, kEstiloTexto, 44, 14, idsP},
            {"G", stControlPagina::Edit, kEstiloTexto, 64, 14, idsG}};
}

QList<stTotalTabla> TotalesCaracter(const char* pszP, int nIdP, const char* pszG, int nIdG, const char* pszTotal,
                                    int nIdTotal)
{
    return {{pszP, nIdP, 77, 55}, {pszG, nIdG, 213, 55}, {pszTotal, nIdTotal, 362, 56}};
}

int CasillasSecciones(CDeclaracionPelvan& decl, std::span<const stSeccionLista> secciones, int nY)
{
    for (const stSeccionLista& seccion : secciones) {
        const int nFin = CasillasTabla(decl, seccion.tabla, nY);
        decl.Lista({kXLista, nY - kSubidaBotones}, seccion.lista)
            .Ayuda({seccion.nXAyuda, nY - kSubidaBotones}, seccion.nIdAyuda, seccion.pszAncla);
        nY = nFin + kSeparacionTablas;
    }
    return nY - kSeparacionTablas;
}

void CasillasCausante(CDeclaracionPelvan& decl, int nIdNif, int nIdNombre, int nY, bool bNifPrimero)
{
    const auto nif = [&] {
        decl.Casilla(29, nIdNif, stControlPagina::Edit, {45, nY, 78, kAltoCasilla}, kEstiloTexto, "N.I.F.");
    };
    if (bNifPrimero)
        nif();
    decl.Casilla(28, nIdNombre, stControlPagina::Edit, {129, nY, 360, kAltoCasilla}, kEstiloTexto,
                 "Apellidos y Nombre");
    if (!bNifPrimero)
        nif();
}

} // namespace Pelvan
