#include "form660/vistasdocumentopelvan.h"

#include "form660/declaracionpelvan.h"
#include "form660/paginaspelvan.h"

// Pages P4 and P5 of the private inheritance document: three life-insurance
// contracts a page, each a line of the company, the date and the number of
// the policy over six lines of a beneficiary and the amount. P4 holds the
// first three and ends the document with the request, the place and date
// and the signature; each P5 holds three more, on P4's boxes and places.

using namespace Pelvan;

namespace {

using T = stControlPagina;

constexpr int kContratos = 3;
constexpr int kBeneficiarios = 6;

// Contract c (from 0): company 8600 + c, policy date 8603 + c, policy
// number 8606 + c; beneficiary j 8609 + 6c + j and its amount 8627 + 6c + j.
struct stContratoP4
{
    int nIdCompania, nIdFecha, nIdPoliza;
    int idsBeneficiario[kBeneficiarios];
    int idsImporte[kBeneficiarios];
};

const stContratoP4 kContratosP4[kContratos] = {
    {10052, 10055, 10058, {10061, 10063, 10064, 10065, 10066, 10067}, {10080, 10081, 10082, 10083, 10084, 10085}},
    {10053, 10056, 10059, {10068, 10069, 10070, 10071, 10072, 10073}, {10086, 10087, 10088, 10089, 10090, 10091}},
    {10054, 10057, 10060, {10074, 10075, 10076, 10077, 10078, 10079}, {10092, 10093, 10094, 10095, 10096, 10097}},
};

constexpr int kYPrimerContrato = 80;
constexpr int kBajadaBeneficiarios = 22;
constexpr int kPasoContrato = kBajadaBeneficiarios + kBeneficiarios * kPasoFila + 10;

// The contracts under their heading; P4 and P5 alike.
CDeclaracionPelvan Seguros(const QString& sTipo)
{
    CDeclaracionPelvan decl(sTipo, sTipo, ReglaOcurrencia::Ninguna);
    decl.Cabecera().Rotulo({45, 58, 200, 10}, "Seguros de vida:");
    for (int c = 0; c < kContratos; ++c) {
        const stContratoP4& k = kContratosP4[c];
        const int nY = kYPrimerContrato + c * kPasoContrato;
        decl.Casilla(8600 + c, k.nIdCompania, T::Edit, {84, nY, 164, kAltoCasilla}, kEstiloTexto, "Compañía")
            .Casilla(8603 + c, k.nIdFecha, T::Edit, {305, nY, 54, kAltoCasilla}, kEstiloTexto, "Fecha Póliza")
            .Casilla(8606 + c, k.nIdPoliza, T::Edit, {401, nY, 77, kAltoCasilla}, kEstiloTexto, "Nº póliza");
        for (int j = 0; j < kBeneficiarios; ++j) {
            const int nYFila = nY + kBajadaBeneficiarios + j * kPasoFila;
            decl.Casilla(8609 + 6 * c + j, k.idsBeneficiario[j], T::Edit, {120, nYFila, 256, kAltoFila},
                         kEstiloTexto, "- Beneficiario")
                .Casilla(8627 + 6 * c + j, k.idsImporte[j], T::EditDecimal, {403, nYFila, 70, kAltoFila},
                         kEstiloImporte, "Valor");
        }
    }
    return decl;
}

stPaginaPelvan DeclararP4()
{
    CDeclaracionPelvan decl = Seguros(kPaginaP4);
    decl.Rotulo({45, 470, 440, 20}, "SOLICITA: Se tenga por presentada la declaración-liquidación de conformidad con "
                                    "lo establecido en el Impuesto sobre Sucesiones y Donaciones");
    CasillasFechaYFirma(decl, 8645, {10098, 10099, 10100}, 8648, 10101, 511, 584);
    return decl.ImprimirPorControl().Pagina();
}

stPaginaPelvan DeclararP5()
{
    return Seguros(kPaginaP5).ImprimirPorControl().Pagina();
}

} // namespace

const stPaginaPelvan& Pelvan::PaginaP4()
{
    static const stPaginaPelvan pagina = DeclararP4();
    return pagina;
}

const stPaginaPelvan& Pelvan::PaginaP5()
{
    static const stPaginaPelvan pagina = DeclararP5();
    return pagina;
}

CPelvanPP4View::CPelvanPP4View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, PaginaP4())
{
}

CPelvanPP5View::CPelvanPP5View(CPelvanDoc* pDoc)
    : CPelvanView(pDoc, PaginaP5())
{
}
