/*
 * Declares the whole of annex 9 as data and lets the base view run it. Constant tables pair each
 * box number with its control, Contrato and Resumen turn them into box declarations, and Declarar9
 * joins these with the heading and the list button into one page that Pagina9 keeps. The view adds
 * behaviour only for the two policy-type marks of each contract: after the base class has set up
 * tooltips and help, it does the same for them.
 */
#include "form660/vistascaudalpelvan.h"

#include "dialogs/assets/mtosegurosdlg.h"
#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page 9: the deceased's life-insurance contracts, four blocks of a
// contract with six beneficiaries and their amounts, then each
// beneficiary's sums over all contracts. The document writes every box; one
// list keeps the contracts.

using namespace Pelvan;

namespace {

using T = stControlPagina;

constexpr unsigned kTexto = kEstiloTexto;
constexpr unsigned kImporte = kEstiloImporte;

// Block k (from 0) of a contract: its boxes from 9000 + 20k.
constexpr int kPrimeraContrato = 9000;
// A block uses offsets 0 to 16 and leaves three numbers spare, so the first ends at 9016 and the
// second begins at 9020.
constexpr int kPasoContrato = 20;
// The fourth block starts at 9060; a fifth would start at 9080, which is already the first box of
// the summary.
constexpr int kContratos = 4;
// The offsets rest on this count: names from 5 plus six gives 11, where the amounts begin, so a
// seventh name would fall on the first amount.
constexpr int kBeneficiarios = 6;
// Within a block: the date, company and policy, the two policy-type marks,
// the beneficiaries' names, their amounts.
enum : int { kFecha = 0, kCompania = 1, kPoliza = 2, kGeneral = 3, kMutualidad = 4, kNombres = 5, kImportes = 11 };

// The control ids of one contract. They follow no regular step, so they are listed, while the box
// numbers are computed by CasillaContrato.
struct stContrato9
{
    int nFecha, nCompania, nPoliza, nGeneral, nMutualidad;
    // The same index in both arrays is the same beneficiary.
    int nNombres[kBeneficiarios];
    int nImportes[kBeneficiarios];
};

// Row k must belong to block k, since the box number is worked out from that same k.
const stContrato9 kContratos9[kContratos] = {
    {9885, 9886, 9887, 9888, 9889, {9901, 9910, 9911, 9912, 9913, 9914}, {9928, 9929, 9930, 9931, 9932, 9933}},
    {9460, 9494, 9894, 9897, 9899, {9902, 9915, 9916, 9917, 9918, 9919}, {9934, 9935, 9936, 9937, 9938, 9939}},
    {9890, 9892, 9895, 9898, 9900, {9903, 9920, 9921, 9922, 9507, 9961}, {9940, 9941, 9942, 9943, 10152, 10317}},
    {9891, 9893, 9896, 9519, 9521, {9904, 9923, 9924, 9925, 9926, 9927}, {9944, 9945, 9946, 9947, 9948, 9949}},
};

// The summary: six beneficiaries, by the document's own numbering of its
// rows (the sixth stands apart).
constexpr int kBasesResumen[] = {9080, 9085, 9090};
// One row for each summary column, in the order of kBasesResumen: names, amounts, reductions.
const int kIdsResumen[3][kBeneficiarios] = {
    {9905, 9906, 9907, 9908, 9909, 9963},
    {9950, 9951, 9952, 9953, 9954, 10313},
    {9955, 9956, 9957, 9958, 9959, 10315},
};

// For example, the fourth amount of the third contract is k = 2 and field 11 + 3, so box 9000 + 40
// + 14 = 9054, shown in control 9943.
int CasillaContrato(int k, int nCampo)
{
    return kPrimeraContrato + kPasoContrato * k + nCampo;
}

// A block takes a line for the contract and three for its beneficiaries,
// the first three on the left, the others on the right.
constexpr int kLineasBeneficiarios = 3;
constexpr int kAltoBloque = (1 + kLineasBeneficiarios) * kPasoFila - 2;
constexpr int kXMitad[] = {45, 272};
constexpr int kAnchoNombre = 140;
constexpr int kDesplImporte = 145;
constexpr int kAnchoImporte = 62;

void Contrato(CDeclaracionPelvan& decl, int k, int nY)
{
    const stContrato9& c = kContratos9[k];
    decl.Casilla(CasillaContrato(k, kFecha), c.nFecha, T::Edit, {45, nY, 60, kAltoFila}, kTexto,
                 "Fecha de contratación")
        .Casilla(CasillaContrato(k, kCompania), c.nCompania, T::Edit, {130, nY, 180, kAltoFila}, kTexto,
                 "Compañía aseguradora")
        .Casilla(CasillaContrato(k, kPoliza), c.nPoliza, T::Edit, {315, nY, 80, kAltoFila}, kTexto, "N.º de Póliza")
        .Casilla(CasillaContrato(k, kGeneral), c.nGeneral, T::Opcion, {400, nY, kLadoMarca, kLadoMarca}, kEstiloMarca,
                 "GRAL.", stVinculoPelvan::Marca)
        .Casilla(CasillaContrato(k, kMutualidad), c.nMutualidad, T::Opcion, {450, nY, kLadoMarca, kLadoMarca},
                 kEstiloMarca, "M.PAZ", stVinculoPelvan::Marca);
    // The names, then the amounts, each from the top.
    for (int nColumna : {kNombres, kImportes}) {
        for (int j = 0; j < kBeneficiarios; ++j) {
            // The quotient picks the half and the remainder the line: j = 4 goes to the right
            // half, second line, with its name at x 272 and its amount at 417.
            const int nX = kXMitad[j / kLineasBeneficiarios] + (nColumna == kImportes ? kDesplImporte : 0);
            const int nYFila = nY + (1 + j % kLineasBeneficiarios) * kPasoFila;
            const bool bNombre = nColumna == kNombres;
            // Only j = 0 and j = 3, the tops of the two halves, carry a printed heading; the rows
            // below pass none.
            decl.Casilla(CasillaContrato(k, nColumna + j), bNombre ? c.nNombres[j] : c.nImportes[j],
                         bNombre ? T::Edit : T::EditDecimal,
                         {nX, nYFila, bNombre ? kAnchoNombre : kAnchoImporte, kAltoFila}, bNombre ? kTexto : kImporte,
                         j % kLineasBeneficiarios ? nullptr : bNombre ? "BENEFICIARIOS" : "IMPORTE A PERCIBIR");
            if (j % kLineasBeneficiarios)
                decl.BajoSuColumna();
        }
    }
}

// The summary, column by column.
void Resumen(CDeclaracionPelvan& decl, int nY)
{
    // The order must match kBasesResumen and kIdsResumen, as one index c reads all three.
    const struct
    {
        const char* pszRotulo;
        T::Tipo tipo;
        unsigned nEstilo;
        int nX;
        int nAncho;
    } kColumnas[] = {
        {"BENEFICIARIOS", T::Edit, kTexto, 45, 220},
        {"IMPORTES A PERCIBIR", T::EditDecimal, kImporte, 300, 85},
        {"REDUCCIONES", T::EditDecimal, kImporte, 390, 85},
    };
    for (int c = 0; c < 3; ++c)
        for (int j = 0; j < kBeneficiarios; ++j) {
            // The bases are only five apart, so plain addition would put the sixth name on 9085,
            // the first amount; the document's numbering avoids that.
            decl.Casilla(CPelvanDoc::GetNumCasilla(kBasesResumen[c], j), kIdsResumen[c][j], kColumnas[c].tipo,
                         {kColumnas[c].nX, nY + j * kPasoFila, kColumnas[c].nAncho, kAltoFila}, kColumnas[c].nEstilo,
                         j ? nullptr : kColumnas[c].pszRotulo);
            if (j)
                decl.BajoSuColumna();
        }
}

int AbrirSeguros(CPelvanDoc& doc, bool bEdicion, const QString& sModelo, const QString& sDeclaracion, QWidget* pPadre)
{
    // The taxpayers to choose the beneficiaries from, their names with
    // blanks between the parts.
    QStringList aCodigos, aNombres;
    doc.GetValoresSujetoPasivo(aCodigos, aNombres);
    // Replaces in place, in the codes as well as the names, and keeps the order of both lists.
    for (QStringList* pLista : {&aCodigos, &aNombres})
        pLista->replaceInStrings(QStringLiteral("#"), QStringLiteral(" "));
    CMtoSegurosDlg dlg(aCodigos, aNombres, bEdicion, sModelo, sDeclaracion, false, pPadre);
    return dlg.DoModal();
}

stPaginaPelvan Declarar9()
{
    CDeclaracionPelvan decl(kPagina9, kPagina9, ReglaOcurrencia::PrimeraHabilitaConAyuda);
    decl.Cabecera({47, 86, 186, 47}, {368, 103, 101, 14});
    CasillasCausante(decl, IDC_NIF_CAUSANTE_CAUDAL, IDC_NOMBRE_CAUSANTE_CAUDAL, 150, true);
    decl.Rotulo({45, 168, 300, kAltoFila + 1}, "Q.- CONTRATOS DE SEGUROS SOBRE LA VIDA")
        .Lista({31, 166}, {9387, 9219, false, &AbrirSeguros, {&CPelvanDoc::InicializarDatosAnexo9}})
        .Ayuda({250, 166}, 9960, "Seg_Vida");
    int nY = 184;
    // The step includes the gap between blocks, so after the loop nY is already where the
    // summary's title goes.
    for (int k = 0; k < kContratos; ++k, nY += kAltoBloque + kSeparacionTablas)
        Contrato(decl, k, nY);
    decl.Rotulo({45, nY, 440, 2 * kAltoFila + 2},
                "SUMA DE LOS IMPORTES A PERCIBIR Y REDUCCIONES A APLICAR POR CADA BENEFICIARIO DE TODAS LAS PÓLIZAS");
    Resumen(decl, nY + 2 * kPasoFila);
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::Pagina9()
{
    // Built on the first call and shared by every view of this page, so nothing in it may depend
    // on a particular document.
    static const stPaginaPelvan pagina = Declarar9();
    return pagina;
}

CPelvanP9View::CPelvanP9View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, Pagina9())
{
}

bool CPelvanP9View::InicializarTooltips()
{
    if (!CPelvanView::InicializarTooltips())
        return false;
    for (int k = 0; k < kContratos; ++k)
        for (int nCampo : {kGeneral, kMutualidad}) {
            const int nCasilla = CasillaContrato(k, nCampo);
            // Box and control must come from the same field: for the second contract's kMutualidad
            // they are 9024 and 9899.
            Control(nCampo == kGeneral ? kContratos9[k].nGeneral : kContratos9[k].nMutualidad)
                ->setToolTip(m_pDocumento->GetAyuda(nCasilla));
        }
    return true;
}

bool CPelvanP9View::InicializarControlesAyuda()
{
    if (!CPelvanView::InicializarControlesAyuda())
        return false;
    // The same marks as in InicializarTooltips; a mark added to the block needs an entry in both.
    for (int k = 0; k < kContratos; ++k) {
        MapearControlAyuda(CasillaContrato(k, kGeneral), kContratos9[k].nGeneral);
        MapearControlAyuda(CasillaContrato(k, kMutualidad), kContratos9[k].nMutualidad);
    }
    return true;
}
