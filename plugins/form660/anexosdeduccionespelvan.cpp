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

constexpr int kPrimeraAnexo6 = 3500;
constexpr int kUltimaAnexo6 = 3577;
constexpr int kPrimeraAnexo7 = 3700;
constexpr int kUltimaAnexo7 = 3806;

// The debt sums of the first page "6": debts of code "CFD", and the others.
constexpr int kCasillaDeudasCFD = 6001;
constexpr int kCasillaOtrasDeudas = 6002;
const QString kDeudaCFD = QStringLiteral("CFD");
const QString kCaracterPrivativo = QStringLiteral("P");

const QString kConceptoExenciones = QStringLiteral("EFD");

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
constexpr int kDescripcionDeuda = 3557;
const stSeccionAnexo kGastos{3, {{"DEVALDEC", FormaCasilla::Importe, 3571}}};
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
const stSeccionAnexo kReducciones{14,
                                  {{"DENIFSUJPASIVO", FormaCasilla::Texto, 3756},
                                   {"DEVALRED", FormaCasilla::Importe, 3770}}};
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
        doc.IniConceptos(m_aCodigos, m_aDescripciones, kConceptoExenciones, QString(), false, true, QString(), false,
                         QString(), QString(), false);
    }
    // The description of the code, matched as it stands, into the box; a
    // code not in the list leaves the box alone.
    void EscribirDescripcion(CTesalDoc& doc, const QString& sCodigo, int nCasilla, int nPagina) const
    {
        const qsizetype n = m_aCodigos.indexOf(sCodigo);
        if (n >= 0)
            doc.SetCasilla(nCasilla, nPagina, m_aDescripciones.value(n));
    }

private:
    QStringList m_aCodigos, m_aDescripciones;
};

} // namespace

// ---- Annex 6 ---------------------------------------------------------------------------

void CPelvanDoc::InicializarDatosAnexo6()
{
    LimpiarDatosAnexo6();
    InicializarDatosCaudalHereditario();
    InicializarDatosPorcionHereditaria();
    InicializarDatosAcumulacionDonaciones();
    InicializarDatosDeudas();
    InicializarDatosGastos();
}

void CPelvanDoc::LimpiarDatosAnexo6()
{
    VaciarAnexo(kPagina6, kPrimeraAnexo6, kUltimaAnexo6);
}

void CPelvanDoc::InicializarDatosCaudalHereditario()
{
    CBienAdcCauHerSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarCaudalHereditario(&rs); });
}

void CPelvanDoc::InicializarDatosPorcionHereditaria()
{
    CBienAdcPorHerIndSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarPorcionHereditaria(&rs); });
}

void CPelvanDoc::InicializarDatosAcumulacionDonaciones()
{
    CAcmDonacionesSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarAcumulacionDonaciones(&rs); });
}

void CPelvanDoc::InicializarDatosDeudas()
{
    CDeuCarDeduciblesSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarDeudasCargas(&rs); }, true);
}

void CPelvanDoc::InicializarDatosGastos()
{
    CGastosDeduciblesSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarGastos(&rs); });
}

void CPelvanDoc::RellenarCaudalHereditario(CBienAdcCauHerSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina6, kCaudalHereditario);
}

void CPelvanDoc::RellenarPorcionHereditaria(CBienAdcPorHerIndSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina6, kPorcionHereditaria);
}

void CPelvanDoc::RellenarAcumulacionDonaciones(CAcmDonacionesSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina6, kAcumulacionDonaciones);
}

void CPelvanDoc::RellenarDeudasCargas(CDeuCarDeduciblesSet* pRs)
{
    double dDeudasCFD = 0;
    double dOtrasDeudas = 0;
    RellenarSeccionAnexo(*pRs, kPagina6, kDeudasCargas, [&](int nPagina, int nSlot) {
        SetCasilla(kDescripcionDeuda + nSlot, nPagina,
                   TraducirCodigo(pRs->m_DEDESC, m_aCodigosDED, m_aDescripcionesDED));
        // A debt of the community counts for half.
        const double dImporte = pRs->m_CDCARACTER == kCaracterPrivativo ? pRs->m_DEVALDEC : pRs->m_DEVALDEC / 2;
        (pRs->m_DEDESC == kDeudaCFD ? dDeudasCFD : dOtrasDeudas) += dImporte;
    });
    EscribirSumasDeudas(dDeudasCFD, dOtrasDeudas);
}

void CPelvanDoc::EscribirSumasDeudas(double dDeudasCFD, double dOtrasDeudas)
{
    const int nPagina = PosPag(kPagina6);
    SetCasilla(kCasillaDeudasCFD, nPagina, dDeudasCFD, 2);
    SetCasilla(kCasillaOtrasDeudas, nPagina, dOtrasDeudas, 2);
}

void CPelvanDoc::RellenarGastos(CGastosDeduciblesSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina6, kGastos, [&](int nPagina, int nSlot) {
        SetCasilla(kDescripcionGasto + nSlot, nPagina,
                   TraducirCodigo(pRs->m_DEDESC, m_aCodigosGSD, m_aDescripcionesGSD));
    });
}

// ---- Annex 7 ---------------------------------------------------------------------------

void CPelvanDoc::InicializarDatosAnexo7()
{
    LimpiarDatosAnexo7();
    InicializarDatosExencionesHerederos();
    InicializarDatosExencionLegadoPorcion();
    InicializarDatosReducciones();
    InicializarDatosRelacionBienes();
}

void CPelvanDoc::LimpiarDatosAnexo7()
{
    VaciarAnexo(kPagina7, kPrimeraAnexo7, kUltimaAnexo7);
}

void CPelvanDoc::InicializarDatosExencionesHerederos()
{
    CExeFisComunesSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarExencionesHerederos(&rs); });
}

void CPelvanDoc::InicializarDatosExencionLegadoPorcion()
{
    CExeFisLegPorHerSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarExencionLegadoPorcion(&rs); });
}

void CPelvanDoc::InicializarDatosReducciones()
{
    CRedBenFiscalesSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarReducciones(&rs); });
}

void CPelvanDoc::InicializarDatosRelacionBienes()
{
    CRelBieDerLegSet rs(m_pDB);
    LeerFilasDeclaracion(rs, GetCodDeclar(), [&] { RellenarRelacionBienes(&rs); });
}

void CPelvanDoc::RellenarExencionesHerederos(CExeFisComunesSet* pRs)
{
    const CExenciones exenciones(*this);
    RellenarSeccionAnexo(*pRs, kPagina7, kExencionesHerederos, [&](int nPagina, int nSlot) {
        exenciones.EscribirDescripcion(*this, pRs->m_DEDESC, kDescripcionExencionHerederos + nSlot, nPagina);
    });
}

void CPelvanDoc::RellenarExencionLegadoPorcion(CExeFisLegPorHerSet* pRs)
{
    const CExenciones exenciones(*this);
    RellenarSeccionAnexo(*pRs, kPagina7, kExencionLegadoPorcion, [&](int nPagina, int nSlot) {
        exenciones.EscribirDescripcion(*this, pRs->m_DEDESC, kDescripcionExencionLegado + nSlot, nPagina);
    });
}

void CPelvanDoc::RellenarReducciones(CRedBenFiscalesSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina7, kReducciones, [&](int nPagina, int nSlot) {
        SetCasilla(kDescripcionReduccion + nSlot, nPagina,
                   TraducirCodigo(pRs->m_DEDESC, m_aCodigosRED, m_aDescripcionesRED));
    });
}

void CPelvanDoc::RellenarRelacionBienes(CRelBieDerLegSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina7, kRelacionBienes);
}
