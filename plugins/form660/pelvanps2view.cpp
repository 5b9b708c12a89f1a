#include "form660/vistasdocumentopelvan.h"

#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Page S2: the annex of the letter, four life-insurance policies a page,
// each the date of the contract, the company and the policy number over five
// rows of a beneficiary's NIF, name and amount.

using namespace Pelvan;

namespace {

using T = stControlPagina;

// The amounts stand right in their boxes on screen; the print writes them
// from the left edge, as the form always printed them.
constexpr unsigned kImporte =
    EstiloPlantilla::kMayus | EstiloPlantilla::kDerechaEnPantalla | EstiloPlantilla::kInhabilitado;

constexpr int kPolizas = 4;
constexpr int kBeneficiarios = 5;

// Block k (from 1): date 8681 + k, company 8685 + k, policy 8689 + k; its
// row j (from 1) NIF 8688 + 5k + j, name 8708 + 5k + j, amount
// 8728 + 5k + j.
struct stPolizaS2
{
    int nIdFecha, nIdCompania, nIdPoliza;
    int idsNif[kBeneficiarios], idsNombre[kBeneficiarios], idsImporte[kBeneficiarios];
};

const stPolizaS2 kPolizasS2[kPolizas] = {
    {10229, 10230, 10231, {10232, 10233, 10234, 10235, 9420}, {10236, 10237, 10238, 10239, 10240},
     {10241, 10242, 10243, 10244, 9417}},
    {9431, 9425, 9428, {9439, 9445, 9451, 9457, 9463}, {9435, 9441, 9447, 9453, 9459},
     {9437, 9443, 9449, 9455, 9461}},
    {9469, 9465, 9467, {9493, 10247, 10253, 10259, 10265}, {9471, 9495, 10249, 10255, 10261},
     {9473, 10245, 10251, 10257, 10263}},
    {10271, 10267, 10269, {10277, 10283, 10289, 10295, 10301}, {10273, 10279, 10285, 10291, 10297},
     {10275, 10281, 10287, 10293, 10299}},
};

constexpr int kYPrimeraPoliza = 80;
constexpr int kBajadaBeneficiarios = 22;
constexpr int kPasoPoliza = kBajadaBeneficiarios + kBeneficiarios * kPasoFila + 12;

// One column of a block's rows, the caption over the first.
void Columna(CDeclaracionPelvan& decl, int nPrimera, const int (&ids)[kBeneficiarios], const QRect& primera,
             unsigned nEstilo, const char* pszRotulo)
{
    for (int j = 0; j < kBeneficiarios; ++j) {
        decl.Casilla(nPrimera + j, ids[j], T::Edit, primera.translated(0, j * kPasoFila), nEstilo,
                     j ? nullptr : pszRotulo);
        if (j)
            decl.BajoSuColumna();
    }
}

stPaginaPelvan DeclararS2()
{
    CDeclaracionPelvan decl(kPaginaS2, kPaginaS2, ReglaOcurrencia::Ninguna);
    decl.Cabecera().Rotulo({45, 58, 440, 10}, "ANEXO: RELACIÓN DE PÓLIZAS DE SEGUROS SOBRE LA VIDA");
    for (int k = 1; k <= kPolizas; ++k) {
        const stPolizaS2& p = kPolizasS2[k - 1];
        const int nY = kYPrimeraPoliza + (k - 1) * kPasoPoliza;
        const int nYFilas = nY + kBajadaBeneficiarios;
        decl.Casilla(8681 + k, p.nIdFecha, T::Edit, {45, nY, 60, kAltoCasilla}, kEstiloTexto, "Fecha de contratación")
            .Casilla(8685 + k, p.nIdCompania, T::Edit, {150, nY, 200, kAltoCasilla}, kEstiloTexto,
                     "Compañía Aseguradora")
            .Casilla(8689 + k, p.nIdPoliza, T::Edit, {365, nY, 110, kAltoCasilla}, kEstiloTexto, "Nº de Póliza");
        Columna(decl, 8688 + 5 * k + 1, p.idsNif, {45, nYFilas, 70, kAltoFila}, kEstiloTexto, "NIF");
        Columna(decl, 8708 + 5 * k + 1, p.idsNombre, {120, nYFilas, 270, kAltoFila}, kEstiloTexto,
                "Nombre y apellidos del beneficiario/razón Social");
        Columna(decl, 8728 + 5 * k + 1, p.idsImporte, {395, nYFilas, 80, kAltoFila}, kImporte,
                "Importe a percibir");
    }
    return decl.Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::PaginaS2()
{
    static const stPaginaPelvan pagina = DeclararS2();
    return pagina;
}

CPelvanPS2View::CPelvanPS2View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, PaginaS2())
{
}
