/*
 * Lays insurance policies and their beneficiaries out in blocks of boxes, with one layout
 * structure fixing the boxes and the capacity of a page. The contract pass comes first: it fills
 * the blocks, adds pages and leaves the distinct policy numbers in m_aContratosSeguro. The
 * beneficiary pass depends on that list and on those pages, and inserts more where a policy has
 * more rows than lines. Both insert through InsertarPaginaSerie, which keeps the occurrence
 * numbers in page order.
 */
#include "form660/polizaspelvan.h"
#include "form660/pelvandoc.h"

#include "database/segurosvidasets.h"
#include "foundation/fechasmoneda.h"

#include <optional>

// The life-insurance policies laid out in blocks on a run of pages.

using namespace Pelvan;

namespace {

const QString kPolizaGrupo = QStringLiteral("G");
const QString kPolizaMixta = QStringLiteral("M");
const QString kSi = QStringLiteral("S");
const QString kNo = QStringLiteral("N");

constexpr int kLongitudNif = 9;
constexpr int kLongitudNifSeparado = kLongitudNif + 1;

// The value of a contract box; none for a policy-type mark of a contract
// that is neither a group nor a mixed policy, whose box keeps what it has.
std::optional<QString> ValorContrato(CampoContrato campo, const CConSegVidSet& rs,
                                     const stDisposicionPolizas& disposicion)
{
    switch (campo) {
    case CampoContrato::Fecha:
        return disposicion.pTextoFecha(rs.m_DEFECCON);
    case CampoContrato::Compania:
        return rs.m_DECOMP;
    case CampoContrato::Poliza:
        return rs.m_DENUMPOL;
    case CampoContrato::MarcaGrupo:
    case CampoContrato::MarcaMixta:
        if (rs.m_DETIPPOL != kPolizaGrupo && rs.m_DETIPPOL != kPolizaMixta)
            return std::nullopt;
        // The comparisons agree for the box that matches the policy type: a mixed policy gives
        // false == false in MarcaMixta, hence "S", and false == true in MarcaGrupo, hence "N".
        return (rs.m_DETIPPOL == kPolizaGrupo) == (campo == CampoContrato::MarcaGrupo) ? kSi : kNo;
    }
    return std::nullopt;
}

} // namespace

namespace Pelvan {

std::vector<stDetalleSeguro> LeerDetallesSeguro(CConSegVidDetailSet& rs)
{
    // The copy lets the beneficiary pass go through the rows once per policy without moving a
    // recordset. The order of the rows becomes the order of the lines.
    std::vector<stDetalleSeguro> detalles;
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext())
        detalles.push_back({rs.m_DENUMPOL, rs.m_DEBENEFICIARIO, rs.m_DEIMPORTE, rs.m_DEREDUCCION});
    return detalles;
}

QString NombreBeneficiario(const QString& sBeneficiario)
{
    // A text of 25 characters gives a name of 15, and one of exactly ten an empty name. A shorter
    // one comes back whole.
    return sBeneficiario.size() >= kLongitudNifSeparado ? sBeneficiario.chopped(kLongitudNifSeparado) : sBeneficiario;
}

QString NifBeneficiario(const QString& sBeneficiario)
{
    return sBeneficiario.right(kLongitudNif);
}

QString TextoFechaContrato(const QDateTime& fecha)
{
    return fecha == FechaCero() ? QString() : Time2StrView(fecha);
}

} // namespace Pelvan

// Starts at the row where the recordset stands and gives each row the next block. With three
// blocks to a page, seven rows fill two pages and block 0 of a third.
void CPelvanDoc::RellenarContratosPolizas(const stDisposicionPolizas& disposicion, CConSegVidSet& rs)
{
    m_aContratosSeguro.clear();
    int nPagina = PosPag(disposicion.sTipoPrimera);
    if (nPagina >= GetNumPaginas())
        return;
    int nBloque = 0;
    while (!rs.IsEOF()) {
        for (const stContratoBloque& c : disposicion.contrato)
            if (const std::optional<QString> sValor = ValorContrato(c.campo, rs, disposicion))
                SetCasilla(c.casilla.Casilla(nBloque), nPagina, *sValor);
        if (!EstaEnLista(m_aContratosSeguro, rs.m_DENUMPOL))
            m_aContratosSeguro << rs.m_DENUMPOL;
        rs.MoveNext();
        // The recordset has already moved on here, so a last row that exactly fills a page does
        // not bring an empty page after it.
        if (++nBloque < disposicion.nBloques || rs.IsEOF())
            continue;
        nBloque = 0;
        ++nPagina;
        // A page of the right type already in this place is reused; otherwise one is inserted.
        if (GetPagina(nPagina).sTipoPag != disposicion.sTipoSiguientes &&
            !InsertarPaginaSerie(disposicion.sTipoSiguientes, nPagina, disposicion.nPrimeraRecurrencia))
            return;
    }
}

void CPelvanDoc::RellenarBeneficiariosPolizas(const stDisposicionPolizas& disposicion,
                                              const std::vector<stDetalleSeguro>& detalles)
{
    // The page of the current group of policies, and the pages inserted
    // for it so far.
    int nGrupo = PosPag(disposicion.sTipoPrimera);
    int nExtras = 0;
    for (int i = 0; i < m_aContratosSeguro.size(); ++i) {
        const int nBloque = i % disposicion.nBloques;
        // The next group lies after this group's page and its insertions: from page 3 with two
        // inserted, it starts on page 3 + 2 + 1 = 6.
        if (nBloque == 0 && i != 0) {
            nGrupo += nExtras + 1;
            nExtras = 0;
        }
        const QString sTipoGrupo = GetPagina(nGrupo).sTipoPag;
        if (sTipoGrupo != disposicion.sTipoPrimera && sTipoGrupo != disposicion.sTipoSiguientes)
            return;
        int nPagina = nGrupo;
        int nLinea = 0;
        int nPaginasPoliza = 0;
        for (const stDetalleSeguro& detalle : detalles) {
            if (detalle.sPoliza != m_aContratosSeguro.at(i))
                continue;
            // Tested before a line is written, so a policy with exactly nLineas beneficiaries
            // needs no further page.
            if (nLinea == disposicion.nLineas) {
                // The policy's lines go on under it on the next page of its
                // group, made by an earlier policy of the group or now.
                ++nPaginasPoliza;
                ++nPagina;
                // nPaginasPoliza counts this policy's further pages, nExtras those the group
                // already has. If an earlier policy brought one page and this one needs two, the
                // first is shared and only the second is inserted.
                if (nExtras < nPaginasPoliza) {
                    if (!InsertarPaginaSerie(disposicion.sTipoSiguientes, nPagina, disposicion.nPrimeraRecurrencia))
                        return;
                    ++nExtras;
                    if (disposicion.pNuevaPagina)
                        (this->*disposicion.pNuevaPagina)(nPagina);
                }
                // Needed on a shared page too, since the earlier policy repeated only its own
                // block there.
                RepetirContratos(disposicion, nPagina, nBloque);
                nLinea = 0;
            }
            for (const stLineaBloque& l : disposicion.lineas) {
                const int nCasilla = l.casilla.Casilla(nBloque, nLinea);
                switch (l.campo) {
                case CampoBeneficiario::Nif:
                    SetCasilla(nCasilla, nPagina, NifBeneficiario(detalle.sBeneficiario));
                    break;
                case CampoBeneficiario::Nombre:
                    SetCasilla(nCasilla, nPagina, NombreBeneficiario(detalle.sBeneficiario));
                    break;
                case CampoBeneficiario::Importe:
                    SetCasilla(nCasilla, nPagina, detalle.dImporte, 2);
                    break;
                }
            }
            ++nLinea;
        }
    }
}

void CPelvanDoc::RepetirContratos(const stDisposicionPolizas& disposicion, int nPagina, int nBloque)
{
    // A negative nBloque stands for all the blocks of the page.
    const int nDesde = nBloque < 0 ? 0 : nBloque;
    const int nHasta = nBloque < 0 ? disposicion.nBloques - 1 : nBloque;
    for (int s = nDesde; s <= nHasta; ++s)
        for (const stContratoBloque& c : disposicion.contrato) {
            const int nCasilla = c.casilla.Casilla(s);
            // The source is the page just before, so in a run of inserted pages each must be
            // filled before the next copies from it.
            SetCasilla(nCasilla, nPagina, GetCasilla(nCasilla, nPagina - 1));
        }
}

bool CPelvanDoc::InsertarPaginaSerie(const QString& sTipoPag, int nPagina, int nPrimeraRecurrencia)
{
    if (!CrearPagina(nPagina, stPagina(nPagina, sTipoPag, nPrimeraRecurrencia, true)))
        return false;
    // A page inserted amid its run moves the pages after it one place down:
    // the occurrence numbers follow the pages' order, so that each page keeps
    // its own boxes when the declaration is saved.
    const int nPrimera = PosPag(sTipoPag);
    // With numbers from 1, a page inserted in second place turns 1, 2, 3 into 1, 1, 2, 3, which
    // the loop rewrites as 1, 2, 3, 4. Pages whose number is already right are not set again.
    for (int n = nPrimera; GetPagina(n).sTipoPag == sTipoPag; ++n) {
        stPagina pagina = GetPagina(n);
        if (pagina.nCasRec == nPrimeraRecurrencia + n - nPrimera)
            continue;
        pagina.nCasRec = nPrimeraRecurrencia + n - nPrimera;
        SetPagina(n, pagina);
    }
    return true;
}
