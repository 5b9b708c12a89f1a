#include "form660/pelvandoc.h"
#include "form660/paginaspelvan.h"

#include <algorithm>

// The import of a succession declaration's XML elements into its boxes.

using namespace Pelvan;

namespace {

struct stElemento
{
    const char* sNombre;
    int nCasilla;
};

// The declaration's own data.
const stElemento kDatosDeclaracion[] = {
    {"FechaDevengo", 0},       {"TestamentoSi", 171},  {"TestamentoNo", 173},
    {"DocPublico", 175},       {"DocPrivado", 174},    {"CodNotario", 184},
    {"NumProtocolo", 170},     {"NumProtocoloBis", 185}, {"FechaDocumento", 9999},
    {"CodCalculoHerencia", 188},
};

constexpr int kSinCasilla = -1;

// The sub-elements of a total: privative and community values, then the
// third value under its own name.
const char* const kSubPrivativos = "Valor_Bien_Privativos";
const char* const kSubGananciales = "Valor_Bien_Gananciales";
const char* const kSubTransmitido = "Valor_Transmitido";
const char* const kSubAdicionable = "Valor_Adicionable";

struct stTotal
{
    const char* sElemento;
    const QString& sTipoPagina;
    int nPrivativos;
    int nGananciales;
    const char* sTercero;
    int nTercera;
};

const stTotal kTotales[] = {
    {"TotalBienesUrbanosVardel", kPagina2A, 2413, 2414, kSubTransmitido, 2415},
    {"TotalBienesUrbanosFueraVardel", kPagina2B, 2613, 2614, kSubTransmitido, 2615},
    {"TotalBienesRusticosVardel", kPagina3A, 2816, 2817, kSubTransmitido, 2818},
    {"TotalBienesRusticosFueraVardel", kPagina3B, 2906, 2907, kSubTransmitido, 2908},
    {"TotalBienesActEmpresariales", kPagina4, 4596, 4597, kSubTransmitido, 4598},
    {"TotalDepositosCtaCorriente", kPagina5, 2937, 2938, kSubTransmitido, 2939},
    {"TotalValoresNegociados", kPagina5, 2968, 2969, kSubTransmitido, 2970},
    {"TotalValoresNoNegociados", kPagina5, 3003, 3004, kSubTransmitido, 3005},
    {"Total_Vehiculos", kPagina5, 3030, 3031, kSubAdicionable, 3032},
    {"TotalOtrosBienes", kPagina5, 3048, 3049, kSubAdicionable, 3050},
    {"TotalBAdicionablesAlCaudal", kPagina6, 3515, 3516, kSubAdicionable, 3517},
    {"TotalBAdicionablesAlCaudalInd", kPagina6, 3533, 3534, kSubAdicionable, 3535},
    {"TotalAcumulaciones", kPagina6, 3546, 3547, kSubAdicionable, 3548},
    {"TotalDeudas", kPagina6, 3565, 3566, kSubAdicionable, 3567},
    {"TotalGastosDeducibles", kPagina6, kSinCasilla, kSinCasilla, kSubAdicionable, 3574},
    {"TotalExencionesComunes", kPagina7, 3716, 3717, kSubAdicionable, 3718},
    {"TotalExencionesLegados", kPagina7, 3739, 3740, kSubAdicionable, 3741},
    {"TotalBienesDchosLegados", kPagina7, 3804, 3805, kSubAdicionable, 3806},
};

// The summary, on the first annex-7 page.
const char* const kElementoResumen = "Resumen";
const stElemento kResumen[] = {
    {"A", 8001},   {"B", 8002},   {"C", 4598},   {"D", 2939},   {"E", 2970},   {"F", 3005},
    {"G", 3032},   {"H", 3050},   {"C01", 8003}, {"C02", 8004}, {"C03", 8005}, {"C04", 8006},
    {"C05", 8007}, {"C06", 8008}, {"C07", 3517}, {"C08", 3718}, {"C09", 8009}, {"C10", 6001},
    {"C11", 6002}, {"C12", 3574}, {"C13", 8010}, {"C14", 8011},
};

// The box of the element in the table; kSinCasilla when it is not there.
template <size_t N>
int CasillaDe(const stElemento (&tabla)[N], const QString& sNombre)
{
    const auto it = std::find_if(std::begin(tabla), std::end(tabla),
                                 [&](const stElemento& e) { return sNombre == QLatin1String(e.sNombre); });
    return it == std::end(tabla) ? kSinCasilla : it->nCasilla;
}

// The box of the total's sub-element; kSinCasilla for one it does not list.
int CasillaDe(const stTotal& total, const QString& sSubElemento)
{
    if (sSubElemento == QLatin1String(kSubPrivativos))
        return total.nPrivativos;
    if (sSubElemento == QLatin1String(kSubGananciales))
        return total.nGananciales;
    if (sSubElemento == QLatin1String(total.sTercero))
        return total.nTercera;
    return kSinCasilla;
}

} // namespace

void CPelvanDoc::SetCasillaXSD(const QString& sElemento, int nPagina, const QString& sValor)
{
    if (const int nCasilla = CasillaDe(kDatosDeclaracion, sElemento); nCasilla != kSinCasilla)
        SetCasilla(nCasilla, nPagina, sValor);
}

void CPelvanDoc::SetCasillaXSD(const QString& sElemento, const QString& sSubElemento, const QString& sValor)
{
    const QString* pTipoPagina = nullptr;
    int nCasilla = kSinCasilla;
    const auto it = std::find_if(std::begin(kTotales), std::end(kTotales),
                                 [&](const stTotal& t) { return sElemento == QLatin1String(t.sElemento); });
    if (it != std::end(kTotales)) {
        pTipoPagina = &it->sTipoPagina;
        nCasilla = CasillaDe(*it, sSubElemento);
    } else if (sElemento == QLatin1String(kElementoResumen)) {
        pTipoPagina = &kPagina7;
        nCasilla = CasillaDe(kResumen, sSubElemento);
    }
    if (nCasilla == kSinCasilla)
        return;
    // A declaration of annex 1 alone has no page of the type, and the box
    // has nowhere to go.
    SetCasilla(nCasilla, PosicionPagina(*pTipoPagina), sValor);
    // The annex-8 page shows the summary and gives annex 7's boxes of it.
    if (pTipoPagina == &kPagina7
        && std::find(std::begin(kCasillasResumenAnexo8), std::end(kCasillasResumenAnexo8), nCasilla)
               != std::end(kCasillasResumenAnexo8))
        SetCasilla(nCasilla, PosicionPagina(kPagina8), sValor);
}
