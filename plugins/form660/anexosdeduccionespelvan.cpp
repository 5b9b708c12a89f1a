/*
 * Rebuilds the boxes of pages "6" and "7" from the declaration's rows. Each rebuild clears its
 * annex and then runs one step per table: the step makes a recordset, LeerFilasDeclaracion runs
 * the fill on it, and RellenarSeccionAnexo spreads the rows over slots and pages as the section's
 * stSeccionAnexo lays them out. Where a box needs more than a copied field, the fill passes a
 * callback that runs once per row, after the row's columns. The sections of an annex all start on
 * its first page and use separate boxes, so they share the same pages.
 */
#include "form660/anexospelvan.h"

#include "form660/pelvandoc.h"

#include "database/bienesadicionablessets.h"
#include "database/dao/daorecordset.h"
#include "database/deudasgastossets.h"
#include "database/donacionesactividadessets.h"
#include "database/exencionessets.h"
#include "database/legadossets.h"
#include "database/reduccionessets.h"
#include "form660/columnasanexopelvan.h"
#include "form660/paginaspelvan.h"
#include "foundation/codigos.h"

// Annex 6, what is added to the estate and what is deducted from it, and
// annex 7, the exemptions, reductions and bequests, copied from their tables
// into boxes.

using namespace Pelvan;

namespace {

// VaciarAnexo empties this range on the first page "6", both ends included. The top comes from the
// description column of kPorcionHereditaria, which starts at 3575 and has three rows, so it ends
// at 3577. A box added to a section must stay inside the range, or a rebuild with fewer rows would
// keep its old text.
constexpr int kPrimeraAnexo6 = 3500;
constexpr int kUltimaAnexo6 = 3577;
// The same kind of range for annex 7. The last column written here ends at 3803, the fourth row of
// box 3800.
constexpr int kPrimeraAnexo7 = 3700;
constexpr int kUltimaAnexo7 = 3806;

// The debt sums of the first page "6": debts of code "CFD", and the others.
constexpr int kCasillaDeudasCFD = 6001;
// Both sum boxes lie outside 3500 to 3577, so the clearing step does not empty them;
// EscribirSumasDeudas overwrites them instead.
constexpr int kCasillaOtrasDeudas = 6002;
const QString kDeudaCFD = QStringLiteral("CFD");
// A debt with this character counts in full; one with any other character is halved.
const QString kCaracterPrivativo = QStringLiteral("P");

const QString kConceptoExenciones = QStringLiteral("EFD");

// The first number is the rows per page, and each column gives the box of its first row, to which
// the row's slot is added. Columns must therefore lie at least that many boxes apart: with three
// rows the first mark takes 3500 to 3502 and the second starts at 3503.
const stSeccionAnexo kCaudalHereditario{3,
                                        {{"CDCARACTER", FormaCasilla::MarcaP, 3500},
                                         {"CDCARACTER", FormaCasilla::MarcaG, 3503},
                                         {"DEREFCAST", FormaCasilla::Texto, 3506},
                                         {"DEDESCLOCBIENDER", FormaCasilla::Texto, 3509},
                                         {"DEVALDEC", FormaCasilla::Importe, 3512}}};
// Its description column lies apart from the others.
const stSeccionAnexo kPorcionHereditaria{3,
                                         {{"CDCARACTER", FormaCasilla::MarcaP, 3518},
                                          {"CDCARACTER", FormaCasilla::MarcaG, 3521},
                                          {"DEREFCAT", FormaCasilla::Texto, 3524},
                                          {"DEDESCLOCBIENDER", FormaCasilla::Texto, 3575},
                                          {"DENIFSUJPASIVO", FormaCasilla::Texto, 3527},
                                          {"DEVALDEC", FormaCasilla::Importe, 3530}}};
// Only two rows fit on a page, so a third donation goes to the first slot of the next page "6",
// with its marks in 3536 or 3538 again.
const stSeccionAnexo kAcumulacionDonaciones{2,
                                            {{"CDCARACTER", FormaCasilla::MarcaP, 3536},
                                             {"CDCARACTER", FormaCasilla::MarcaG, 3538},
                                             {"DEDESCBIENDERDON", FormaCasilla::Texto, 3540},
                                             {"DENIFSUJPASIVO", FormaCasilla::Texto, 3542},
                                             {"DEVALDEC", FormaCasilla::Importe, 3544}}};
const stSeccionAnexo kDeudasCargas{4,
                                   {{"CDCARACTER", FormaCasilla::MarcaP, 3549},
                                    {"CDCARACTER", FormaCasilla::MarcaG, 3553},
                                    {"DEVALDEC", FormaCasilla::Importe, 3561}}};
// Descriptions take 3557 to 3560, the gap left between the columns of the section. They are not a
// column because the row holds a code, which the fill has to turn into text.
constexpr int kDescripcionDeuda = 3557;
const stSeccionAnexo kGastos{3, {{"DEVALDEC", FormaCasilla::Importe, 3571}}};
// The three descriptions end at 3570, right before the amounts that start at 3571.
constexpr int kDescripcionGasto = 3568;
const stSeccionAnexo kExencionesHerederos{4,
                                          {{"CDCARACTER", FormaCasilla::MarcaP, 3700},
                                           {"CDCARACTER", FormaCasilla::MarcaG, 3704},
                                           {"DEVALEXE", FormaCasilla::Importe, 3712}}};
constexpr int kDescripcionExencionHerederos = 3708;
const stSeccionAnexo kExencionLegadoPorcion{4,
                                            {{"CDCARACTER", FormaCasilla::MarcaP, 3719},
                                             {"CDCARACTER", FormaCasilla::MarcaG, 3723},
                                             {"DENIFSUJPASIVO", FormaCasilla::Texto, 3731},
                                             {"DEVALEXE", FormaCasilla::Importe, 3735}}};
constexpr int kDescripcionExencionLegado = 3727;
// Named because two steps write it: the section copies DEVALRED here, and RellenarReducciones may
// then put another amount over it.
constexpr int kImporteReduccion = 3770;
// With fourteen rows the columns touch without a gap: descriptions 3742 to 3755, DENIFSUJPASIVO
// 3756 to 3769, amounts 3770 to 3783, and the next section starts at 3784. One more row per page
// would make each column run into the next.
const stSeccionAnexo kReducciones{14,
                                  {{"DENIFSUJPASIVO", FormaCasilla::Texto, 3756},
                                   {"DEVALRED", FormaCasilla::Importe, kImporteReduccion}}};
constexpr int kDescripcionReduccion = 3742;
const stSeccionAnexo kRelacionBienes{4,
                                     {{"CDCARACTER", FormaCasilla::MarcaP, 3784},
                                      {"CDCARACTER", FormaCasilla::MarcaG, 3788},
                                      {"DEDESC", FormaCasilla::Texto, 3792},
                                      {"DENIFSUJPASIVO", FormaCasilla::Texto, 3796},
                                      {"DEVALLEG", FormaCasilla::Importe, 3800}}};

// The exemption codes and their descriptions (concept "EFD"), as the
// concept table holds them when the object is made.
class CExenciones
{
public:
    explicit CExenciones(CTesalDoc& doc)
    {
        // Loads both lists in one go, which is why the fills make the object before their row loop
        // and not once for each row.
        doc.IniConceptos(m_aCodigos, m_aDescripciones, kConceptoExenciones, QString(), false, true, QString(), false,
                         QString(), QString(), false);
    }
    // The description of the code, matched as it stands, into the box; a
    // code not in the list leaves the box alone.
    void EscribirDescripcion(CTesalDoc& doc, const QString& sCodigo, int nCasilla, int nPagina) const
    {
        const qsizetype n = m_aCodigos.indexOf(sCodigo);
        // The value call gives an empty string, not an access out of range, should the description
        // list be the shorter one.
        if (n >= 0)
            doc.SetCasilla(nCasilla, nPagina, m_aDescripciones.value(n));
    }

private:
    // Parallel lists: a code and its description share the same index.
    QStringList m_aCodigos, m_aDescripciones;
};

} // namespace

// ---- Annex 6 ---------------------------------------------------------------------------

void CAnexosPelvan::InicializarDatosAnexo6()
{
    // Has to run first, because the fills write just the slots they have rows for and would leave
    // older rows in the others. The five steps after it do not depend on one another: their boxes
    // do not overlap, and each starts again from the first page.
    LimpiarDatosAnexo6();
    InicializarDatosCaudalHereditario();
    InicializarDatosPorcionHereditaria();
    InicializarDatosAcumulacionDonaciones();
    InicializarDatosDeudas();
    InicializarDatosGastos();
}

void CAnexosPelvan::LimpiarDatosAnexo6()
{
    // Deletes the pages "6" that directly follow the first one, then empties the range on that
    // first page.
    VaciarAnexo(kPagina6, kPrimeraAnexo6, kUltimaAnexo6);
}

void CAnexosPelvan::InicializarDatosCaudalHereditario()
{
    // The recordset lives only as long as this method, so the fill must not keep the pointer it is
    // given. The other steps work the same way.
    CBienAdcCauHerSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarCaudalHereditario(&rs); });
}

void CAnexosPelvan::InicializarDatosPorcionHereditaria()
{
    CBienAdcPorHerIndSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarPorcionHereditaria(&rs); });
}

void CAnexosPelvan::InicializarDatosAcumulacionDonaciones()
{
    CAcmDonacionesSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarAcumulacionDonaciones(&rs); });
}

void CAnexosPelvan::InicializarDatosDeudas()
{
    CDeuCarDeduciblesSet rs(m_doc.GetDatabase());
    // Of the steps in annexes 6 and 7, only this one passes true as the last argument. Its fill
    // also writes the two sums, which the clearing step does not reset, so old sums stay until the
    // fill runs.
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarDeudasCargas(&rs); }, true);
}

void CAnexosPelvan::InicializarDatosGastos()
{
    CGastosDeduciblesSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarGastos(&rs); });
}

void CAnexosPelvan::RellenarCaudalHereditario(CBienAdcCauHerSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina6, kCaudalHereditario);
}

void CAnexosPelvan::RellenarPorcionHereditaria(CBienAdcPorHerIndSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina6, kPorcionHereditaria);
}

void CAnexosPelvan::RellenarAcumulacionDonaciones(CAcmDonacionesSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina6, kAcumulacionDonaciones);
}

void CAnexosPelvan::RellenarDeudasCargas(CDeuCarDeduciblesSet* pRs)
{
    double dDeudasCFD = 0;
    double dOtrasDeudas = 0;
    // The callback runs before the recordset moves on, so the members of pRs still belong to the
    // row just written. The sums thus grow with each debt that gets a slot, on whatever page. A
    // private "CFD" debt of 1000, a shared one of 600 and a shared debt of 300 with another code
    // give 1300 and 150.
    RellenarSeccionAnexo(*pRs, kPagina6, kDeudasCargas, [&](int nPagina, int nSlot) {
        m_doc.SetCasilla(kDescripcionDeuda + nSlot, nPagina,
                         TraducirCodigo(pRs->m_DEDESC, m_doc.m_aCodigosDED, m_doc.m_aDescripcionesDED));
        // A debt of the community counts for half.
        const double dImporte = pRs->m_CDCARACTER == kCaracterPrivativo ? pRs->m_DEVALDEC : pRs->m_DEVALDEC / 2;
        (pRs->m_DEDESC == kDeudaCFD ? dDeudasCFD : dOtrasDeudas) += dImporte;
    });
    // Stands after the loop, so a recordset without rows writes 0 in both boxes.
    EscribirSumasDeudas(dDeudasCFD, dOtrasDeudas);
}

void CAnexosPelvan::EscribirSumasDeudas(double dDeudasCFD, double dOtrasDeudas)
{
    // The sums go on the first page "6" only, even when the debts have spread over several pages.
    const int nPagina = m_doc.PosPag(kPagina6);
    m_doc.SetCasilla(kCasillaDeudasCFD, nPagina, dDeudasCFD, 2);
    m_doc.SetCasilla(kCasillaOtrasDeudas, nPagina, dOtrasDeudas, 2);
}

void CAnexosPelvan::RellenarGastos(CGastosDeduciblesSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina6, kGastos, [&](int nPagina, int nSlot) {
        m_doc.SetCasilla(kDescripcionGasto + nSlot, nPagina,
                         TraducirCodigo(pRs->m_DEDESC, m_doc.m_aCodigosGSD, m_doc.m_aDescripcionesGSD));
    });
}

// ---- Annex 7 ---------------------------------------------------------------------------

void CAnexosPelvan::InicializarDatosAnexo7()
{
    // Comes first for the same reason as in annex 6; the four fills after it also use separate
    // boxes.
    LimpiarDatosAnexo7();
    InicializarDatosExencionesHerederos();
    InicializarDatosExencionLegadoPorcion();
    InicializarDatosReducciones();
    InicializarDatosRelacionBienes();
}

void CAnexosPelvan::LimpiarDatosAnexo7()
{
    VaciarAnexo(kPagina7, kPrimeraAnexo7, kUltimaAnexo7);
}

void CAnexosPelvan::InicializarDatosExencionesHerederos()
{
    CExeFisComunesSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarExencionesHerederos(&rs); });
}

void CAnexosPelvan::InicializarDatosExencionLegadoPorcion()
{
    CExeFisLegPorHerSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarExencionLegadoPorcion(&rs); });
}

void CAnexosPelvan::InicializarDatosReducciones()
{
    CRedBenFiscalesSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarReducciones(&rs); });
}

void CAnexosPelvan::InicializarDatosRelacionBienes()
{
    CRelBieDerLegSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarRelacionBienes(&rs); });
}

void CAnexosPelvan::RellenarExencionesHerederos(CExeFisComunesSet* pRs)
{
    const CExenciones exenciones(m_doc);
    RellenarSeccionAnexo(*pRs, kPagina7, kExencionesHerederos, [&](int nPagina, int nSlot) {
        // For a code missing from the list, the box on the first page stays empty, as the clearing
        // step left it.
        exenciones.EscribirDescripcion(m_doc, pRs->m_DEDESC, kDescripcionExencionHerederos + nSlot, nPagina);
    });
}

void CAnexosPelvan::RellenarExencionLegadoPorcion(CExeFisLegPorHerSet* pRs)
{
    const CExenciones exenciones(m_doc);
    RellenarSeccionAnexo(*pRs, kPagina7, kExencionLegadoPorcion, [&](int nPagina, int nSlot) {
        exenciones.EscribirDescripcion(m_doc, pRs->m_DEDESC, kDescripcionExencionLegado + nSlot, nPagina);
    });
}

void CAnexosPelvan::RellenarReducciones(CRedBenFiscalesSet* pRs)
{
    // A reference to the document's own optional, not a copy. When it holds nothing, the stored
    // amounts stand.
    const std::optional<QHash<int, double>>& tanteadas = m_doc.m_reduccionesTanteadas;
    // The order matters here: the section has already copied DEVALRED into the amount box when the
    // callback runs, so a worked-out amount replaces the stored one. The hash is keyed by
    // NUMORDEN, and the contains test is needed because value would return 0 for a reduction that
    // is not in it.
    RellenarSeccionAnexo(*pRs, kPagina7, kReducciones, [&](int nPagina, int nSlot) {
        m_doc.SetCasilla(kDescripcionReduccion + nSlot, nPagina,
                         TraducirCodigo(pRs->m_DEDESC, m_doc.m_aCodigosRED, m_doc.m_aDescripcionesRED));
        // A reduction a generation worked out shows the amount it will store.
        if (tanteadas && tanteadas->contains(pRs->m_NUMORDEN))
            m_doc.SetCasilla(kImporteReduccion + nSlot, nPagina, tanteadas->value(pRs->m_NUMORDEN), 2);
    });
}

void CAnexosPelvan::RellenarRelacionBienes(CRelBieDerLegSet* pRs)
{
    // No callback is needed, since each box is filled from a field of the row.
    RellenarSeccionAnexo(*pRs, kPagina7, kRelacionBienes);
}
