/*
 * Lays out the shared pieces of the form's pages by adding boxes, captions and buttons to the
 * declaration passed in, which is the only state these functions change. Tables go through
 * CasillasTabla, which CasillasSecciones repeats down the page, feeding each returned y into the
 * next section. The lines of letter pages go through CasillasLinea. Boxes are added in call order,
 * which need not follow their numbers or their place on the page.
 */
#include "form660/declaracionpelvan.h"

namespace Pelvan {

namespace {

// The title takes a row; the totals, a box high, stand a little below the
// last row.
constexpr int kAltoTitulo = kPasoFila;
// This is added to a full row step, so the totals start 16 + 2 - 9 = 9 units below the bottom of
// the last row.
constexpr int kSeparacionTotales = 2;
constexpr int kAltoTotales = kAltoCasilla;
constexpr int kAnchoTitulo = 440;
constexpr int kXTitulo = 45;
// The buttons stand on the title's line, clear of the captions under it.
constexpr int kXLista = 31;
constexpr int kSubidaBotones = 2;

} // namespace

// Needs at least one row, and in each column an id for every row, since ids[r] is read without a
// check. Numbers run down the columns while boxes are added across the rows: with nPrimera 100 and
// 4 rows, row 1 of column 2 is box 100 + 8 + 1 = 109.
int CasillasTabla(CDeclaracionPelvan& decl, const stTablaPelvan& tabla, int nY)
{
    // A one-line title is 10 high and a two-line one 26, while the rows start 16 or 32 below nY,
    // which leaves 6 units free.
    decl.Rotulo({kXTitulo, nY, kAnchoTitulo, (tabla.nLineasTitulo - 1) * kAltoTitulo + kAltoFila + 1},
                tabla.pszTitulo);
    const int nPrimeraFila = nY + tabla.nLineasTitulo * kAltoTitulo;
    for (int r = 0; r < tabla.nFilas; ++r) {
        for (int c = 0; c < tabla.columnas.size(); ++c) {
            const stColumnaTabla& col = tabla.columnas[c];
            decl.Casilla(tabla.nPrimera + tabla.nFilas * c + r, col.ids[r], col.tipo,
                         {col.nX, nPrimeraFila + r * kPasoFila, col.nAncho, kAltoFila}, col.nEstilo,
                         r == 0 ? col.pszRotulo : nullptr);
            // Alterna and BajoSuColumna name no box, so they must directly follow the Casilla call
            // they qualify.
            if (col.nAlterna)
                decl.Alterna(col.nAlterna + r);
            if (r > 0)
                decl.BajoSuColumna();
        }
    }
    int nFin = nPrimeraFila + (tabla.nFilas - 1) * kPasoFila + kAltoFila;
    if (!tabla.totales.isEmpty()) {
        const int nYTotales = nPrimeraFila + tabla.nFilas * kPasoFila + kSeparacionTotales;
        // With nPrimera 100, 4 rows and 5 columns, the boxes of the rows end at 119 and the first
        // total is 120.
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
            {"G", stControlPagina::Edit, kEstiloTexto, 70, 14, idsG}};
}

// The order fixes the box numbers, as totals are numbered by position. Only the caption pointers
// are stored, so the texts must outlive the table, as literals do.
QList<stTotalTabla> TotalesCaracter(const char* pszP, int nIdP, const char* pszG, int nIdG, const char* pszTotal,
                                    int nIdTotal)
{
    return {{pszP, nIdP, 77, 62}, {pszG, nIdG, 213, 62}, {pszTotal, nIdTotal, 362, 62}};
}

int CasillasSecciones(CDeclaracionPelvan& decl, std::span<const stSeccionLista> secciones, int nY)
{
    for (const stSeccionLista& seccion : secciones) {
        const int nFin = CasillasTabla(decl, seccion.tabla, nY);
        // nY still marks this section's title here; it moves on only after both buttons are
        // placed.
        decl.Lista({kXLista, nY - kSubidaBotones}, seccion.lista)
            .Ayuda({seccion.nXAyuda, nY - kSubidaBotones}, seccion.nIdAyuda, seccion.pszAncla);
        nY = nFin + kSeparacionTablas;
    }
    // Takes back the gap added after the last section, so the span must hold at least one.
    return nY - kSeparacionTablas;
}

void CasillasCausante(CDeclaracionPelvan& decl, int nIdNif, int nIdNombre, int nY, bool bNifPrimero)
{
    // Called exactly once, before or after the name; its place and number are the same either way.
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

void CasillasLinea(CDeclaracionPelvan& decl, std::initializer_list<stCasillaLinea> casillas, int nY)
{
    for (const stCasillaLinea& c : casillas)
        decl.Casilla(c.nCasilla, c.nId, c.tipo, {c.nX, nY, c.nAncho, kAltoCasilla}, c.nEstilo, c.pszRotulo, c.forma);
}

void CasillasRemitente(CDeclaracionPelvan& decl, const stRemitente& r, int nY)
{
    const stCasillaLinea nombre{r.nNombre, r.nIdNombre, 70, 282, "D/Dña."};
    const stCasillaLinea nif{r.nNif, r.nIdNif, 392, 52, "con NIF"};
    CasillasLinea(decl, {r.bNifPrimero ? nif : nombre, r.bNifPrimero ? nombre : nif}, nY);
    // The province (x 380) is added before the municipality to its left (x 256), whose code is
    // read among that province's.
    CasillasLinea(decl,
                  {{r.nDomicilio, r.nIdDomicilio, 54, 195, "y domicilio en"},
                   {r.nProvincia, r.nIdProvincia, 380, 106, "Provincia", kEstiloTexto, stControlPagina::Edit,
                    stVinculoPelvan::Provincia},
                   {r.nMunicipio, r.nIdMunicipio, 256, 110, "Municipio", kEstiloTexto, stControlPagina::Edit,
                    stVinculoPelvan::Municipio}},
                  nY + kPasoLineaCarta);
}

void CasillasFechaYFirma(CDeclaracionPelvan& decl, int nDia, const int (&idsFecha)[3], int nFirma, int nIdFirma,
                         int nY, int nYFirma)
{
    // The three date boxes are numbered in a row from nDia, so nDia + 1 and nDia + 2 must be free
    // for the month and year.
    CasillasLinea(decl,
                  {{nDia, idsFecha[0], 297, 29, "Vardel, a", kEstiloCentrado},
                   {nDia + 1, idsFecha[1], 341, 88, "de", kEstiloCentrado},
                   {nDia + 2, idsFecha[2], 444, 33, "de", kEstiloCentrado}},
                  nY);
    CasillasLinea(decl, {{nFirma, nIdFirma, 278, 172, "Fdo:"}}, nYFirma);
}

// Both ends count: 5 to 8 gives 5, 6, 7, 8. The list is empty when nDesde is greater than nHasta.
QList<int> Casillas(int nDesde, int nHasta)
{
    QList<int> casillas;
    for (int n = nDesde; n <= nHasta; ++n)
        casillas << n;
    return casillas;
}

} // namespace Pelvan
