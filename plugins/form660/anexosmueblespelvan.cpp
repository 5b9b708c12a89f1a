/*
 * Fills pages "4" and "5" from the declaration's rows, and holds RellenarSeccionAnexo, the paging
 * routine that annexes 6 and 7 use too. Annex 4 is laid out by activity: each one starts a page,
 * writes its number there and then has its property written by fills that find the page by that
 * number. Annex 5 is laid out by section: five tables each start at the first slot of the first
 * page and go on to further pages when their slots are full. Both rebuilds clear their annex
 * first.
 */
#include "form660/anexospelvan.h"

#include "form660/pelvandoc.h"

#include "database/cuentasbancariasset.h"
#include "database/dao/daorecordset.h"
#include "database/donacionesactividadessets.h"
#include "database/otrosbienessets.h"
#include "database/valoressets.h"
#include "database/vehiculosaerembset.h"
#include "form660/columnasanexopelvan.h"
#include "form660/paginaspelvan.h"

#include <algorithm>

// Annex 4, the business activities, and annex 5, the accounts, securities,
// vehicles and other goods, copied from their tables into boxes.

using namespace Pelvan;

namespace {

// Box ranges the clearing steps empty on the first page of each annex.
constexpr int kPrimeraAnexo4 = 4500;
// The range starts with the activity's number in 4500, so clearing also removes the old number by
// which the property fills would look for a page.
constexpr int kUltimaAnexo4 = 4598;
constexpr int kPrimeraAnexo5 = 2913;
// The last box the sections of annex 5 write is 3047, the third row of column 3045.
constexpr int kUltimaAnexo5 = 3050;

// The activity's own boxes on its page.
const QList<stColumnaAnexo> kColumnasActividad = {
    {"DENUMACTIVIDAD", FormaCasilla::Entero, 4500},
    {"CDCARACTER", FormaCasilla::Si, 4501, "P"},
    {"CDCARACTER", FormaCasilla::No, 4502, "P"},
    {"DEPORTIT", FormaCasilla::Importe, 4503},
    {"DEEPIIAE", FormaCasilla::Texto, 4504},
    {"DEDESCACTIVIDAD", FormaCasilla::Texto, 4505},
    {"DEVALDEC", FormaCasilla::Importe, 4506},
    {"DEINDREDUCCION", FormaCasilla::Si, 4507, "S"},
    {"DEINDREDUCCION", FormaCasilla::No, 4508, "S"},
    {"DEINDBIENAFECTOS", FormaCasilla::Si, 4509, "S"},
    {"DEINDBIENAFECTOS", FormaCasilla::No, 4510, "S"},
    {"DESIGLA", FormaCasilla::Texto, 4511},
    {"DENOMVIA", FormaCasilla::Texto, 4512},
    {"DENUMERO", FormaCasilla::Texto, 4513},
    {"DEESCALERA", FormaCasilla::Texto, 4514},
    {"DEPLANTA", FormaCasilla::Texto, 4515},
    {"DEPUERTA", FormaCasilla::Texto, 4516},
    {"DENUMEROLOCAL", FormaCasilla::Texto, 4517},
    {"DEPROVINCIA", FormaCasilla::Texto, 4518},
    {"DEMUNICIPIO", FormaCasilla::Texto, 4519},
    {"CODIGO_POSTAL", FormaCasilla::Texto, 4520},
};

// The sections of annex 5: D accounts, E traded securities, F non-traded
// securities, G vehicles, aircraft and boats, H other assets and rights.
const stSeccionAnexo kCuentas{4,
                              {{"CDCARACTER", FormaCasilla::MarcaP, 2913},
                               {"CDCARACTER", FormaCasilla::MarcaG, 2917},
                               {"DEPORCTIT", FormaCasilla::Importe, 2921},
                               {"DEENTIDAD", FormaCasilla::Texto, 2925},
                               {"DECUENTA", FormaCasilla::Cuenta, 2929},
                               {"DEVALDEC", FormaCasilla::Importe, 2933}}};
// Row 2 of this section, slot 1, has its marks in 2941 and 2945 and its declared value in 2965.
const stSeccionAnexo kValoresNegociados{4,
                                        {{"CDCARACTER", FormaCasilla::MarcaP, 2940},
                                         {"CDCARACTER", FormaCasilla::MarcaG, 2944},
                                         {"DEPORTIT", FormaCasilla::Importe, 2948},
                                         {"DEDESC", FormaCasilla::Texto, 2952},
                                         {"DECOTIZ", FormaCasilla::Importe, 2956},
                                         {"DENUMTIT", FormaCasilla::Texto, 2960},
                                         {"DEVALDEC", FormaCasilla::Importe, 2964}}};
// The fourth row ends at 3002, short of the vehicles that start at 3006.
const stSeccionAnexo kValoresNoNegociados{4,
                                          {{"CDCARACTER", FormaCasilla::MarcaP, 2971},
                                           {"CDCARACTER", FormaCasilla::MarcaG, 2975},
                                           {"DEPORCTIT", FormaCasilla::Importe, 2979},
                                           {"DECIF", FormaCasilla::Texto, 2983},
                                           {"DEDESCRIP", FormaCasilla::Texto, 2987},
                                           {"DEVALOR", FormaCasilla::Importe, 2991},
                                           {"DENUMTIT", FormaCasilla::Texto, 2995},
                                           {"DEVALDEC", FormaCasilla::Importe, 2999}}};
const stSeccionAnexo kVehiculos{4,
                                {{"CDCARACTER", FormaCasilla::MarcaP, 3006},
                                 {"CDCARACTER", FormaCasilla::MarcaG, 3010},
                                 {"DEPORTIT", FormaCasilla::Importe, 3014},
                                 {"DEFEPRIMA", FormaCasilla::Fecha, 3018},
                                 {"DEMARMOD", FormaCasilla::Texto, 3022},
                                 {"DEVALDEC", FormaCasilla::Importe, 3026}}};
// This section has three rows per page where the others of annex 5 have four, so its columns lie
// three boxes apart. A fourth row goes to box 3033 and its companions on the next page.
const stSeccionAnexo kOtrosBienes{3,
                                  {{"CDCARACTER", FormaCasilla::MarcaP, 3033},
                                   {"CDCARACTER", FormaCasilla::MarcaG, 3036},
                                   {"DEPORTIT", FormaCasilla::Importe, 3039},
                                   {"DEDESC", FormaCasilla::Texto, 3042},
                                   {"DEVALDEC", FormaCasilla::Importe, 3045}}};

// Serves both layouts: an activity passes slot 0, as it has its page to itself, and a section
// passes the number of the row on the page, from 0.
void EscribirColumnas(CTesalDoc& doc, const CDaoRecordset& rs, const QList<stColumnaAnexo>& columnas, int nPagina,
                      int nSlot)
{
    // A field may feed two boxes, as CDCARACTER does, and then has one entry for each.
    for (const stColumnaAnexo& columna : columnas)
        EscribirColumna(doc, rs, columna.sColumna, columna.forma, columna.sMarca, columna.nCasilla + nSlot, nPagina);
}

} // namespace

// ---- Annex 4 ---------------------------------------------------------------------------

void CAnexosPelvan::InicializarDatosAnexo4()
{
    // Clearing leaves a single page "4", on which the first activity is written. There is no
    // separate step for property, because the fill of the activities starts it for each one.
    LimpiarDatosAnexo4();
    InicializarDatosActividad();
}

void CAnexosPelvan::LimpiarDatosAnexo4()
{
    VaciarAnexo(kPagina4, kPrimeraAnexo4, kUltimaAnexo4);
}

void CAnexosPelvan::InicializarDatosActividad()
{
    CActividadesSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarValoresActividad(&rs); });
}

void CAnexosPelvan::RellenarValoresActividad(CActividadesSet* pRs)
{
    // Tracks the page being written across all activities, and moves on by the further pages that
    // the property of each one adds.
    int nPagina = m_doc.PosPag(kPagina4);
    // A page number not below the page count means that the document has no page "4", so nothing
    // is written.
    if (nPagina >= m_doc.GetNumPaginas())
        return;
    // The first activity uses the existing page: the test stops at bPrimera, so nPagina is not
    // raised. For a later one nPagina is raised before the page is inserted there. When the
    // insertion fails, the activities left are not written.
    for (bool bPrimera = true; !pRs->IsEOF(); bPrimera = false, pRs->MoveNext()) {
        // The clearing step left one page "4": each further activity gets
        // a page of its own.
        if (!bPrimera && !m_doc.InsertarPaginaAnexo(kPagina4, ++nPagina))
            return;
        // Must come before the property calls below. They look for the page whose box 4500 holds
        // the activity's number, return 0 without writing when they find none, and copy boxes 4501
        // to 4520 from here to each page they insert.
        EscribirColumnas(m_doc, *pRs, kColumnasActividad, nPagina, 0);
        // Plain digits, as the number is used both as the parameter of the CDACTIVIDAD filter and,
        // through the rows found, in the comparison with box 4500.
        const QString sActividad = QString::number(pRs->m_DENUMACTIVIDAD);
        // With bActividad true the filter uses the activity and ignores the province, so that
        // argument is left empty. The result counts the pages inserted, not the rows: five urban
        // rows at two per page fill three pages, the activity's own and two new ones, and give 2.
        const int nUrbanas = InicializarBienesUrbanos(QString(), true, sActividad);
        // Starts again on the activity's own page, one rustic row per page, and uses the pages the
        // urban rows made before it inserts others. After those five urban rows, two rustic rows
        // give 0.
        const int nRusticas = InicializarBienesRusticos(QString(), true, sActividad);
        // The next activity comes after the last page of this one.
        nPagina += std::max(nUrbanas, nRusticas);
    }
}

// ---- Annex 5 ---------------------------------------------------------------------------

void CAnexosPelvan::InicializarDatosAnexo5()
{
    // Has to come first: it deletes the further pages and empties the first, so no row of an
    // earlier rebuild stays in a slot that is not written now. The five sections may then share
    // whatever pages are made.
    LimpiarDatosAnexo5();
    InicializarDatosCuentasBancarias();
    InicializarDatosValoresNegociados();
    InicializarDatosValoresNoNegociados();
    InicializarDatosVehiculos();
    InicializarDatosOtrosBienes();
}

void CAnexosPelvan::LimpiarDatosAnexo5()
{
    VaciarAnexo(kPagina5, kPrimeraAnexo5, kUltimaAnexo5);
}

void CAnexosPelvan::InicializarDatosCuentasBancarias()
{
    CCuentasBancariasSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarCuentas(&rs); });
}

void CAnexosPelvan::InicializarDatosValoresNegociados()
{
    CValMobNegSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarValoresNegociados(&rs); });
}

void CAnexosPelvan::InicializarDatosValoresNoNegociados()
{
    CValMobNoNegSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarValoresNoNegociados(&rs); });
}

void CAnexosPelvan::InicializarDatosVehiculos()
{
    CVehiculosAerEmbSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarValoresVehiculos(&rs); });
}

void CAnexosPelvan::InicializarDatosOtrosBienes()
{
    COtrBienDerSet rs(m_doc.GetDatabase());
    LeerFilasDeclaracion(rs, m_doc.GetCodDeclar(), [&] { RellenarValoresOtrosBienes(&rs); });
}

void CAnexosPelvan::RellenarCuentas(CCuentasBancariasSet* pRs)
{
    // The columns are all copied from fields, so no callback is passed. The same holds for the
    // other four sections of annex 5.
    RellenarSeccionAnexo(*pRs, kPagina5, kCuentas);
}

void CAnexosPelvan::RellenarValoresNegociados(CValMobNegSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina5, kValoresNegociados);
}

void CAnexosPelvan::RellenarValoresNoNegociados(CValMobNoNegSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina5, kValoresNoNegociados);
}

void CAnexosPelvan::RellenarValoresVehiculos(CVehiculosAerEmbSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina5, kVehiculos);
}

void CAnexosPelvan::RellenarValoresOtrosBienes(COtrBienDerSet* pRs)
{
    RellenarSeccionAnexo(*pRs, kPagina5, kOtrosBienes);
}

// ---- Sections sharing the annex pages ------------------------------------------------------

void CAnexosPelvan::RellenarSeccionAnexo(CDaoRecordset& rs, const QString& sTipoPag, const stSeccionAnexo& seccion,
                                         const std::function<void(int nPagina, int nSlot)>& escribir)
{
    // Each section starts again from the first page of the annex, whatever page the one before it
    // reached.
    int nPagina = m_doc.PosPag(sTipoPag);
    if (nPagina >= m_doc.GetNumPaginas())
        return;
    int nSlot = 0;
    while (!rs.IsEOF()) {
        EscribirColumnas(m_doc, rs, seccion.columnas, nPagina, nSlot);
        // Callers without extra boxes leave the function empty, and calling an empty std::function
        // would throw. It runs after the columns, so it can overwrite one of them, and before
        // MoveNext, so the recordset is still on the row.
        if (escribir)
            escribir(nPagina, nSlot);
        rs.MoveNext();
        // The recordset has already moved on, so IsEOF tells whether a row is left for another
        // page. Four rows in a section of four end here without a new page; with a fifth, the slot
        // goes back to 0 and that row is written on the next page.
        if (++nSlot < seccion.nFilas || rs.IsEOF())
            continue;
        // A full page: the rows left go on the next page of the annex,
        // which an earlier section may have made already.
        nSlot = 0;
        ++nPagina;
        // A page is inserted only when the next one is of another type. If five accounts have
        // already made a second page "5", the fifth traded security uses that page too. A failed
        // insertion ends the section, and the rows already written stay.
        if (m_doc.GetPagina(nPagina).sTipoPag != sTipoPag && !m_doc.InsertarPaginaAnexo(sTipoPag, nPagina))
            return;
    }
}
