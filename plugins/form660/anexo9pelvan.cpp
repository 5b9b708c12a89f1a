#include "form660/pelvandoc.h"

#include "database/segurosvidasets.h"
#include "foundation/fechasmoneda.h"
#include "form660/columnasanexopelvan.h"
#include "form660/paginaspelvan.h"

#include <utility>
#include <vector>

// Annex 9, the life-insurance contracts, their beneficiaries and the sums
// each beneficiary receives, copied from their tables into boxes.

using namespace Pelvan;

namespace {

// The boxes the clearing step empties on the first page "9".
const std::pair<int, int> kCasillasAnexo9[] = {
    {9000, 9016}, {9020, 9036}, {9040, 9056}, {9060, 9076}, {9080, 9099}, {9400, 9403},
};

// Contract slots: slot s starts at box 9000 + 20s.
constexpr int kContratosPagina = 4;
constexpr int kSaltoContrato = 20;
constexpr int kCasillaFecha = 9000;
constexpr int kCasillaCompania = 9001;
constexpr int kCasillaPoliza = 9002;
constexpr int kCasillaMarcaG = 9003;
constexpr int kCasillaMarcaM = 9004;
// Beneficiary lines under contract slot s: line j at 9005 + 20s + j (name)
// and 9011 + 20s + j (amount).
constexpr int kLineasContrato = 6;
constexpr int kCasillaNombreLinea = 9005;
constexpr int kCasillaImporteLinea = 9011;

// Summary slots and their bases.
constexpr int kBeneficiariosPagina = 6;
constexpr int kBaseNombre = 9080;
constexpr int kBaseTotal = 9085;
constexpr int kBaseReduccion = 9090;
constexpr int kBaseNif = 9095;
// The sixth summary slot has boxes of its own, base by base.
constexpr int kSlotAparte = 5;
const std::pair<int, int> kCasillasSlotAparte[] = {
    {kBaseNombre, 9401}, {kBaseTotal, 9402}, {kBaseReduccion, 9403}, {kBaseNif, 9400}};

// Policy types: group ("G") or mixed ("M").
const QString kPolizaGrupo = QStringLiteral("G");
const QString kPolizaMixta = QStringLiteral("M");
const QString kSi = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

// The beneficiary text: the name, one separating character, the NIF.
constexpr int kLongitudNif = 9;
constexpr int kLongitudNifSeparado = kLongitudNif + 1;

QString NombreBeneficiario(const QString& sBeneficiario)
{
    return sBeneficiario.size() >= kLongitudNifSeparado ? sBeneficiario.chopped(kLongitudNifSeparado) : sBeneficiario;
}

QString NifBeneficiario(const QString& sBeneficiario)
{
    return sBeneficiario.right(kLongitudNif);
}

// One beneficiary row of a contract.
struct stDetalleSeguro
{
    QString sPoliza;
    QString sBeneficiario;
    double dImporte;
    double dReduccion;
};

// Every row of the recordset, from its first.
std::vector<stDetalleSeguro> LeerDetalles(CConSegVidDetailSet& rs)
{
    std::vector<stDetalleSeguro> detalles;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        detalles.push_back({rs.m_DENUMPOL, rs.m_DEBENEFICIARIO, rs.m_DEIMPORTE, rs.m_DEREDUCCION});
    return detalles;
}

} // namespace

void CPelvanDoc::InicializarDatosAnexo9()
{
    LimpiarDatosAnexo9();
    InicializarDatosSeguros();
    InicializarDatosBeneficiarios();
    InicializarSumas();
}

void CPelvanDoc::LimpiarDatosAnexo9()
{
    // The beneficiary lines follow the contracts remembered: without
    // contracts rows left, none must be placed under the slots emptied here.
    m_aContratosSeguro.clear();
    VaciarAnexo(kPagina9, 0, -1);
    const int nPagina = PosPag(kPagina9);
    for (const auto& [nDesde, nHasta] : kCasillasAnexo9)
        for (int nCasilla = nDesde; nCasilla <= nHasta; ++nCasilla)
            SetCasilla(nCasilla, nPagina, QString());
}

void CPelvanDoc::InicializarDatosSeguros()
{
    CConSegVidSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarSeguros(&rs); });
}

void CPelvanDoc::InicializarDatosBeneficiarios()
{
    CConSegVidDetailSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarSegurosBen(&rs); });
}

void CPelvanDoc::InicializarSumas()
{
    m_aBeneficiariosSeguro.clear();
    CConSegVidDetailSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] {
        for (; !rs.IsEOF(); rs.MoveNext())
            if (!EstaEnLista(m_aBeneficiariosSeguro, rs.m_DEBENEFICIARIO))
                m_aBeneficiariosSeguro << rs.m_DEBENEFICIARIO;
        RellenarSumas(m_aBeneficiariosSeguro, &rs);
    });
}

void CPelvanDoc::RellenarSeguros(CConSegVidSet* pRs)
{
    m_aContratosSeguro.clear();
    int nPagina = PosPag(kPagina9);
    if (nPagina >= GetNumPaginas())
        return;
    int nSlot = 0;
    while (!pRs->IsEOF()) {
        const int nDesplazamiento = kSaltoContrato * nSlot;
        SetCasilla(kCasillaFecha + nDesplazamiento, nPagina, Time2StrView(pRs->m_DEFECCON));
        SetCasilla(kCasillaCompania + nDesplazamiento, nPagina, pRs->m_DECOMP);
        SetCasilla(kCasillaPoliza + nDesplazamiento, nPagina, pRs->m_DENUMPOL);
        if (pRs->m_DETIPPOL == kPolizaGrupo || pRs->m_DETIPPOL == kPolizaMixta) {
            const bool bGrupo = pRs->m_DETIPPOL == kPolizaGrupo;
            SetCasilla(kCasillaMarcaG + nDesplazamiento, nPagina, bGrupo ? kSi : kNo);
            SetCasilla(kCasillaMarcaM + nDesplazamiento, nPagina, bGrupo ? kNo : kSi);
        }
        if (!EstaEnLista(m_aContratosSeguro, pRs->m_DENUMPOL))
            m_aContratosSeguro << pRs->m_DENUMPOL;
        pRs->MoveNext();
        if (++nSlot < kContratosPagina || pRs->IsEOF())
            continue;
        nSlot = 0;
        ++nPagina;
        if (GetPagina(nPagina).sTipoPag != kPagina9 && !InsertarPaginaSeguros(nPagina))
            return;
    }
}

void CPelvanDoc::RellenarSegurosBen(CConSegVidDetailSet* pRs)
{
    const std::vector<stDetalleSeguro> detalles = LeerDetalles(*pRs);
    // The page of the current group of four contracts, and the extra pages
    // made for it so far.
    int nGrupo = PosPag(kPagina9);
    int nExtras = 0;
    for (int i = 0; i < m_aContratosSeguro.size(); ++i) {
        const int nSlot = i % kContratosPagina;
        if (nSlot == 0 && i != 0) {
            nGrupo += nExtras + 1;
            nExtras = 0;
        }
        if (GetPagina(nGrupo).sTipoPag != kPagina9)
            return;
        const int nContrato = kSaltoContrato * nSlot;
        int nPagina = nGrupo;
        int nLinea = 0;
        int nPaginasPoliza = 0;
        for (const stDetalleSeguro& detalle : detalles) {
            if (detalle.sPoliza != m_aContratosSeguro.at(i))
                continue;
            if (nLinea == kLineasContrato) {
                // The contract's lines go on under it on the next page of
                // its group, made by an earlier contract of the group or
                // now.
                ++nPaginasPoliza;
                ++nPagina;
                if (nExtras < nPaginasPoliza) {
                    if (!InsertarPaginaSeguros(nPagina))
                        return;
                    ++nExtras;
                }
                for (int nCasilla = kCasillaFecha; nCasilla <= kCasillaMarcaM; ++nCasilla)
                    SetCasilla(nCasilla + nContrato, nPagina, GetCasilla(nCasilla + nContrato, nPagina - 1));
                nLinea = 0;
            }
            SetCasilla(kCasillaNombreLinea + nContrato + nLinea, nPagina, NombreBeneficiario(detalle.sBeneficiario));
            SetCasilla(kCasillaImporteLinea + nContrato + nLinea, nPagina, detalle.dImporte, 2);
            ++nLinea;
        }
    }
}

void CPelvanDoc::RellenarSumas(const QStringList& aBeneficiarios, CConSegVidDetailSet* pRs)
{
    int nPagina = PosPag(kPagina9);
    if (aBeneficiarios.isEmpty() || nPagina >= GetNumPaginas())
        return;
    const std::vector<stDetalleSeguro> detalles = LeerDetalles(*pRs);
    for (int n = 0; n < aBeneficiarios.size(); ++n) {
        const int nSlot = n % kBeneficiariosPagina;
        if (nSlot == 0 && n != 0) {
            ++nPagina;
            if (GetPagina(nPagina).sTipoPag != kPagina9 && !InsertarPaginaSeguros(nPagina))
                return;
        }
        const QString& sBeneficiario = aBeneficiarios.at(n);
        double dTotal = 0;
        double dReduccion = 0;
        for (const stDetalleSeguro& detalle : detalles) {
            if (detalle.sBeneficiario != sBeneficiario)
                continue;
            dTotal += detalle.dImporte;
            // Every row of a beneficiary carries the same reduction.
            dReduccion = detalle.dReduccion;
        }
        SetCasilla(GetNumCasilla(kBaseNombre, nSlot), nPagina, NombreBeneficiario(sBeneficiario));
        SetCasilla(GetNumCasilla(kBaseTotal, nSlot), nPagina, dTotal, 2);
        SetCasilla(GetNumCasilla(kBaseReduccion, nSlot), nPagina, dReduccion, 2);
        SetCasilla(GetNumCasilla(kBaseNif, nSlot), nPagina, NifBeneficiario(sBeneficiario));
    }
}

int CPelvanDoc::GetNumCasilla(int nBase, int nSlot)
{
    for (const auto& [nBaseSlot, nCasilla] : kCasillasSlotAparte)
        if (nBase == nBaseSlot)
            return nSlot == kSlotAparte ? nCasilla : nBase + nSlot;
    return nSlot;
}

bool CPelvanDoc::InsertarPaginaSeguros(int nPagina)
{
    const int nPrimera = PosPag(kPagina9);
    if (!CrearPagina(nPagina, stPagina(nPagina, kPagina9, nPagina - nPrimera, true)))
        return false;
    // A page inserted amid the annex moves the pages after it one place
    // down: their occurrence numbers follow, so that each page keeps its
    // own boxes when the declaration is saved.
    for (int n = nPagina + 1; GetPagina(n).sTipoPag == kPagina9; ++n) {
        stPagina pagina = GetPagina(n);
        pagina.nCasRec = n - nPrimera;
        SetPagina(n, pagina);
    }
    return true;
}
