#include "form660/anexospelvan.h"

#include "form660/pelvandoc.h"

#include "database/segurosvidasets.h"
#include "foundation/fechasmoneda.h"
#include "form660/columnasanexopelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/polizaspelvan.h"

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

// Four contracts a page, six beneficiary lines under each: contract slot s
// starts at box 9000 + 20s, its line j has the name at 9005 + 20s + j and
// the amount at 9011 + 20s + j.
const stDisposicionPolizas kDisposicionAnexo9 = {
    .sTipoPrimera = kPagina9,
    .sTipoSiguientes = kPagina9,
    .nPrimeraRecurrencia = 0,
    .nBloques = 4,
    .nLineas = 6,
    .contrato = {{CampoContrato::Fecha, {9000, 20}},
                 {CampoContrato::Compania, {9001, 20}},
                 {CampoContrato::Poliza, {9002, 20}},
                 {CampoContrato::MarcaGrupo, {9003, 20}},
                 {CampoContrato::MarcaMixta, {9004, 20}}},
    .lineas = {{CampoBeneficiario::Nombre, {9005, 20}}, {CampoBeneficiario::Importe, {9011, 20}}},
    .pTextoFecha = &Time2StrView,
};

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

} // namespace

void CAnexosPelvan::InicializarDatosAnexo9()
{
    LimpiarDatosAnexo9();
    InicializarDatosSeguros();
    InicializarDatosBeneficiarios();
    InicializarSumas();
}

void CAnexosPelvan::LimpiarDatosAnexo9()
{
    // The beneficiary lines follow the contracts remembered: without
    // contracts rows left, none must be placed under the slots emptied here.
    m_doc.m_aContratosSeguro.clear();
    VaciarAnexo(kPagina9, 0, -1);
    const int nPagina = m_doc.PosPag(kPagina9);
    for (const auto& [nDesde, nHasta] : kCasillasAnexo9)
        for (int nCasilla = nDesde; nCasilla <= nHasta; ++nCasilla)
            m_doc.SetCasilla(nCasilla, nPagina, QString());
}

void CAnexosPelvan::InicializarDatosSeguros()
{
    CConSegVidSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarSeguros(&rs); });
}

void CAnexosPelvan::InicializarDatosBeneficiarios()
{
    CConSegVidDetailSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarSegurosBen(&rs); });
}

void CAnexosPelvan::InicializarSumas()
{
    m_doc.m_aBeneficiariosSeguro.clear();
    CConSegVidDetailSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] {
        for (; !rs.IsEOF(); rs.MoveNext())
            if (!CPelvanDoc::EstaEnLista(m_doc.m_aBeneficiariosSeguro, rs.m_DEBENEFICIARIO))
                m_doc.m_aBeneficiariosSeguro << rs.m_DEBENEFICIARIO;
        RellenarSumas(m_doc.m_aBeneficiariosSeguro, &rs);
    });
}

void CAnexosPelvan::RellenarSeguros(CConSegVidSet* pRs)
{
    m_doc.RellenarContratosPolizas(kDisposicionAnexo9, *pRs);
}

void CAnexosPelvan::RellenarSegurosBen(CConSegVidDetailSet* pRs)
{
    m_doc.RellenarBeneficiariosPolizas(kDisposicionAnexo9, LeerDetallesSeguro(*pRs));
}

void CAnexosPelvan::RellenarSumas(const QStringList& aBeneficiarios, CConSegVidDetailSet* pRs)
{
    int nPagina = m_doc.PosPag(kPagina9);
    if (aBeneficiarios.isEmpty() || nPagina >= m_doc.GetNumPaginas())
        return;
    const std::vector<stDetalleSeguro> detalles = LeerDetallesSeguro(*pRs);
    for (int n = 0; n < aBeneficiarios.size(); ++n) {
        const int nSlot = n % kBeneficiariosPagina;
        if (nSlot == 0 && n != 0) {
            ++nPagina;
            if (m_doc.GetPagina(nPagina).sTipoPag != kPagina9 && !m_doc.InsertarPaginaSerie(kPagina9, nPagina, 0))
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
        m_doc.SetCasilla(GetNumCasilla(kBaseNombre, nSlot), nPagina, NombreBeneficiario(sBeneficiario));
        m_doc.SetCasilla(GetNumCasilla(kBaseTotal, nSlot), nPagina, dTotal, 2);
        m_doc.SetCasilla(GetNumCasilla(kBaseReduccion, nSlot), nPagina, dReduccion, 2);
        m_doc.SetCasilla(GetNumCasilla(kBaseNif, nSlot), nPagina, NifBeneficiario(sBeneficiario));
    }
}

int CAnexosPelvan::GetNumCasilla(int nBase, int nSlot)
{
    for (const auto& [nBaseSlot, nCasilla] : kCasillasSlotAparte)
        if (nBase == nBaseSlot)
            return nSlot == kSlotAparte ? nCasilla : nBase + nSlot;
    return nSlot;
}
