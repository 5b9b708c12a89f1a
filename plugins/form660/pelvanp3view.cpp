/*
 * Builds the two rustic-property pages from tables: Declarar places the boxes, totals, list button
 * and help button, and each page hands it a stDiferencias3 with its own values. CasillaRustica
 * lays out one field of one block, and page 4 calls it too for its single rustic row. Box numbers
 * are computed from field and row, while control ids are looked up in kIds, so that table must
 * follow the field order of kCamposRusticos. Each page is built on the first request and passed to
 * the base view by its own view.
 */
#include "form660/vistaspelvan.h"

#include "dialogs/assets/mtobienrustdlg.h"
#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"
#include "foundation/constantes.h"

// Pages 3A and 3B: the deceased's rustic property inside the region and
// outside it, four properties a page, each a block of four lines. The two
// pages are one declaration; stDiferencias3 holds what differs.

using namespace Pelvan;
using namespace EstiloPlantilla;

namespace {

using T = stControlPagina;
using V = stVinculoPelvan;

// The lines of a block, below its top.
constexpr int kLineas[] = {8, 30, 52, 74};

} // namespace

namespace Pelvan {

// The position in this table is the field number k, which fixes the box number and picks the
// control id, so a field moved or inserted renumbers the ones after it on pages 3A, 3B and 4. The
// order is not that of the layout: the ownership percentage is field 14, after the cadastral
// reference, yet stands on line index 1. Declarar also counts on the marks being 0 and 1, and
// province and municipality 2 and 3.
const stCampoRustico kCamposRusticos[kCamposRustico] = {
    {"Privativo", T::Casilla, kEstiloMarca, V::Marca, nullptr, 45, 0, kLadoMarca},
    {"Ganancial", T::Casilla, kEstiloMarca, V::Marca, nullptr, 98, 0, kLadoMarca},
    {"Provincia", T::Edit, kEstiloTexto, V::Provincia, nullptr, 156, 0, 106},
    {"Municipio", T::Edit, kEstiloTexto, V::Municipio, nullptr, 266, 0, 223},
    {"Paraje o Sitio", T::Edit, kEstiloTexto, V::Texto, nullptr, 45, 1, 190},
    {"Polígono", T::Edit, kEstiloCentrado, V::Texto, nullptr, 240, 1, 50},
    {"Parcela", T::Edit, kEstiloCentrado, V::Texto, nullptr, 295, 1, 50},
    {"Subparcela", T::Edit, kEstiloCentrado, V::Texto, nullptr, 350, 1, 50},
    {"Tipo de Ganadería", T::Edit, kEstiloTexto, V::Codigo, &kListaGanaderia, 45, 2, 105},
    {"Tipo de cultivo / aprovechamiento", T::Edit, kEstiloTexto, V::Codigo, &kListaCultivos, 155, 2, 150},
    {"Otros", T::Edit, kEstiloTexto, V::Codigo, &kListaOtros, 310, 2, 85},
    {"Tipo de bienes", T::Edit, kEstiloTexto, V::Codigo, &kListaTiposBien, 400, 2, 89},
    {"Sist. Explot", T::Edit, kEstiloTexto, V::Codigo, &kListaExplotacion, 45, 3, 60},
    {"Número de referencia Catastral", T::Edit, kEstiloTexto, V::Texto, nullptr, 109, 3, 117},
    {"Porcentaje de Titularidad, %", T::EditDecimal, kEstiloImporte, V::Texto, nullptr, 405, 1, 84},
    {"Superficie: Ha", T::EditDecimal, kEstiloImporte, V::Texto, nullptr, 230, 3, 62},
    {"áreas", T::EditDecimal, kEstiloImporte, V::Texto, nullptr, 301, 3, 62},
    {"ca", T::EditDecimal, kEstiloImporte, V::Texto, nullptr, 367, 3, 62},
    {"Valor declarado", T::EditDecimal, kEstiloImporte, V::Texto, nullptr, 433, 3, 62},
};

// The caller chooses the box, the control and the block top nY. Field 9 in the third row of page
// 3A is box 2740 + 4*9 + 2 = 2778, control 9480, at height 205 + 2*105 + 52 = 467. k must lie
// between 0 and kCamposRustico - 1.
void CasillaRustica(CDeclaracionPelvan& decl, int k, int nCasilla, int nId, int nY)
{
    const stCampoRustico& c = kCamposRusticos[k];
    const int nAlto = c.tipo == T::Casilla ? kLadoMarca : kAltoCasilla;
    // pLista is null for fields without a code list; those get an empty list.
    decl.Casilla(nCasilla, nId, c.tipo, {c.nX, nY + kLineas[c.nLinea], c.nAncho, nAlto}, c.nEstilo, c.pszRotulo,
                 c.forma, c.pLista ? *c.pLista : stListaCodigos{});
}

} // namespace Pelvan

namespace {

// The controls of field k, rows 1 to 4 (the same on both pages).
constexpr int kIds[kCamposRustico][4] = {
    {9415, 9448, 9513, 9526},   {9436, 9464, 10260, 9528},  {9400, 9411, 10025, 9530},  {9401, 9412, 10033, 9532},
    {9402, 9413, 10284, 9534},  {9403, 9414, 10104, 9535},  {9404, 10250, 10110, 9536}, {9405, 10266, 10116, 9537},
    {9406, 10278, 9477, 9538},  {9407, 10294, 9480, 9539},  {9409, 9497, 9486, 9541},   {9410, 9509, 9489, 9542},
    {9490, 10142, 10166, 9543}, {9492, 10146, 10168, 9544}, {10128, 9508, 9520, 9545},  {10134, 10154, 9522, 9546},
    {9498, 10158, 9523, 9547},  {9500, 10162, 9524, 9548},  {9501, 10164, 9525, 9549},
};
// Tied to the second dimension of kIds and to the factor 4 in the box numbers, so it cannot change
// alone.
constexpr int kFilas = 4;
// With the step below, the blocks start at 205, 310, 415 and 520; the last line of the last block
// is then at 594, above the totals at 640.
constexpr int kPrimerBloque = 205;
constexpr int kPasoBloque = 105;
// After the rows: privately owned, half the community property, their sum.
constexpr int kDesplTotales = 76;

struct stDiferencias3
{
    const QString& sTipo;
    const char* pszTitulo;
    // Box of field 0 in the first row. The page takes 79 numbers from here: 2740 to 2818 on 3A,
    // 2830 to 2908 on 3B.
    int nBase;
    int nCasillaLista;
    // 1 for property inside the region, 2 for property outside it; handed to the list dialog.
    int nRegion;
    bool bPosicionar;
    PasoDocumento reconstruir;
    PasoDocumento totalizar;
};

stPaginaPelvan Declarar(const stDiferencias3& d)
{
    CDeclaracionPelvan decl(d.sTipo, QStringLiteral("3"), ReglaOcurrencia::PrimeraSinCambios);
    decl.Cabecera({47, 86, 186, 47}, {368, 103, 101, 14})
        .Rotulo({45, 150, 440, 10}, "BIENES Y DERECHOS DEL CAUSANTE")
        .Rotulo({45, 187, 420, 10}, d.pszTitulo);
    CasillasCausante(decl, IDC_NIF_CAUSANTE, IDC_NOMBRE_CAUSANTE, 167);
    // r counts from 0. The four rows of one field have consecutive boxes, so adjacent numbers are
    // the same field in different rows.
    const auto casilla = [&](int k, int r) {
        CasillaRustica(decl, k, d.nBase + 4 * k + r, kIds[k][r], kPrimerBloque + r * kPasoBloque);
    };
    // The marks, each row's place with its municipality in the province
    // before it, then the rest of the rows.
    for (int k : {0, 1})
        for (int r = 0; r < kFilas; ++r)
            casilla(k, r);
    for (int r = 0; r < kFilas; ++r)
        for (int k : {2, 3})
            casilla(k, r);
    // Fields 0 to 3 are already declared above. The order of declaration leaves the numbers alone,
    // as they depend on k and r.
    for (int k = 4; k < kCamposRustico; ++k)
        for (int r = 0; r < kFilas; ++r)
            casilla(k, r);
    // 19 fields by 4 rows use 76 boxes, which puts the totals at 2816 to 2818 on 3A and 2906 to
    // 2908 on 3B. The button's steps name this page's annex first, rebuild before totals, and
    // annex 7 after it.
    decl.Casilla(d.nBase + kDesplTotales, 9550, T::EditDecimal, {75, 640, 80, kAltoCasilla}, kEstiloImporte,
                 "Bienes Privativos, p.")
        .Casilla(d.nBase + kDesplTotales + 1, 9551, T::EditDecimal, {215, 640, 80, kAltoCasilla}, kEstiloImporte,
                 "Bienes Gananciales/2, g.")
        .Casilla(d.nBase + kDesplTotales + 2, 9552, T::EditDecimal, {360, 640, 90, kAltoCasilla}, kEstiloImporte,
                 "Suma de los bienes (p+g)")
        .Lista({470, 186}, {9964, d.nCasillaLista, d.bPosicionar,
                            [nRegion = d.nRegion](CPelvanDoc& doc, bool bEdicion, const QString& sModelo,
                                                  const QString& sDeclaracion, QWidget* pPadre) {
                                // Whether the inheritance is stated in a public document.
                                const bool bPublico = doc.GetCasilla(175, 0) == CONST_SI;
                                // nRegion is a copy held by the lambda: d is a temporary that ends
                                // once the page is built, so a reference to it would dangle when
                                // the button is used.
                                CMtoBienRustDlg dlg(&doc, bEdicion, sModelo, sDeclaracion, false, 0, nRegion,
                                                    bPublico, pPadre);
                                return dlg.DoModal();
                            },
                            {d.reconstruir, d.totalizar, &CPelvanDoc::InicializarDatosAnexo7,
                             &CPelvanDoc::CalcularTotalesAnexo7, &CPelvanDoc::CalcularAnexo7}})
        .Ayuda({486, 186}, 10314, "Bienes_NR");
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina3A()
{
    // The static keeps the page for the rest of the program, so the returned reference stays valid
    // for every view.
    static const stPaginaPelvan pagina =
        Declarar({kPagina3A, "B.- BIENES INMUEBLES DE NATURALEZA RÚSTICA SITUADOS EN LA COMUNIDAD DE VARDEL", 2740,
                  9202, 1, true, &CPelvanDoc::InicializarDatosAnexo3A, &CPelvanDoc::CalcularTotalesAnexo3A});
    return pagina;
}

const stPaginaPelvan& Pelvan::Pagina3B()
{
    static const stPaginaPelvan pagina =
        Declarar({kPagina3B, "B.- BIENES INMUEBLES DE NATURALEZA RÚSTICA SITUADOS FUERA DE LA COMUNIDAD DE VARDEL",
                  2830, 9203, 2, false, &CPelvanDoc::InicializarDatosAnexo3B, &CPelvanDoc::CalcularTotalesAnexo3B});
    return pagina;
}

CPelvanP3AView::CPelvanP3AView(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina3A())
{
}

CPelvanP3BView::CPelvanP3BView(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina3B())
{
}
