#include "form660/anexospelvan.h"

#include "form660/pelvandoc.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/inmueblesets.h"
#include "form660/columnasanexopelvan.h"
#include "form660/paginaspelvan.h"
#include "foundation/constantes.h"

#include <initializer_list>

// Annexes 2 and 3, the urban and rustic property of the estate, and the
// property used in each business activity on its annex-4 pages.

namespace Pelvan {

// A property column: the box of row 1 on the "A" pages of its annex (0: not
// shown there) and on the annex-4 pages (0: not shown there).
struct stColumnaBien
{
    const char* sColumna;
    FormaCasilla forma;
    int nCasilla;
    int nCasillaAnexo4;
    const char* sMarca = nullptr;
};

// A property annex page type: its columns, what its boxes add to those of
// the "A" pages, its box range, and the rows it keeps for the habitual home.
struct stAnexoBienes
{
    const QString& sTipoPag;
    const QList<stColumnaBien>& columnas;
    int nDesplazamiento;
    int nDesde;
    int nHasta;
    // Row 1 of the first page holds the habitual home, and the other rows
    // pass over it.
    bool bViviendaHabitual;
    // Set to "S" on each page whose row 1 is written (0: none).
    int nCasillaFila1;
};

} // namespace Pelvan

using namespace Pelvan;

namespace {

// The province that forms the region, as CDPROVIN codes it.
const QString kProvinciaRegion = CONST_PROV_28_URB;

constexpr int kFilasPagina = 4;
constexpr int kFilasUrbanasActividad = 2;
constexpr int kFilasRusticasActividad = 1;

// The habitual-home mark of the first "2A" page.
constexpr int kCasillaViviendaHabitual = 2300;
// The box of a "2B" page set with its row 1.
constexpr int kCasillaFila1NoVardel = 2500;
// The activity's number on its annex-4 pages, and the boxes of its own
// data that follow it.
constexpr int kCasillaActividad = 4500;
constexpr int kPrimeraDatosActividad = 4501;
constexpr int kUltimaDatosActividad = 4520;

const QList<stColumnaBien> kColumnasUrbanas = {
    {"CDCARACTER", FormaCasilla::Si, 2301, 4521, "P"},
    {"CDCARACTER", FormaCasilla::No, 2305, 4523, "P"},
    {"CDTIPVIA", FormaCasilla::Texto, 2309, 4525},
    {"DELOCALI", FormaCasilla::Texto, 2313, 4527},
    {"CDNUMERO", FormaCasilla::Texto, 2317, 4529},
    {"CDDUPTRP", FormaCasilla::Texto, 2321, 4531},
    {"CDESCALE", FormaCasilla::Texto, 2325, 4533},
    {"CDPLANTA", FormaCasilla::Texto, 2329, 4535},
    {"CDPUERTA", FormaCasilla::Texto, 2333, 4537},
    {"CDNUMLOC", FormaCasilla::Texto, 2337, 4539},
    {"CDPROVIN", FormaCasilla::Texto, 2341, 4541},
    {"CDMUNICI", FormaCasilla::Texto, 2345, 4543},
    {"CDCODPOS", FormaCasilla::Texto, 2349, 4545},
    {"CDTIPBIE", FormaCasilla::Texto, 2353, 4547},
    {"CDSUPCON", FormaCasilla::ImporteNoCero, 2357, 4549},
    {"CDANOCTC", FormaCasilla::Texto, 2361, 4551},
    {"CDSITUAC", FormaCasilla::Texto, 2365, 4553},
    {"DEREFCAT", FormaCasilla::Texto, 2369, 4555},
    {"CDPORTRA", FormaCasilla::Importe, 2373, 4557},
    {"CDARREND", FormaCasilla::Si, 2377, 4559, "S"},
    {"CDARREND", FormaCasilla::No, 2381, 4561, "S"},
    {"CDANOCON", FormaCasilla::Texto, 2385, 4563},
    {"CDVPO", FormaCasilla::Si, 2389, 4565, "S"},
    {"CDVPO", FormaCasilla::No, 2393, 4567, "S"},
    {"CDDESCAL", FormaCasilla::Si, 2397, 4569, "S"},
    {"CDDESCAL", FormaCasilla::No, 2401, 4571, "S"},
    {"CDPVPMAX", FormaCasilla::ImporteNoCero, 2405, 4573},
    {"DEVALDEC", FormaCasilla::Importe, 2409, 4575},
    {"CDACTIVIDAD", FormaCasilla::Texto, 0, 4603},
};

const QList<stColumnaBien> kColumnasRusticas = {
    {"CDCARACTER", FormaCasilla::Si, 2740, 4577, "P"},
    {"CDCARACTER", FormaCasilla::No, 2744, 4578, "P"},
    {"CDPROVIN", FormaCasilla::Texto, 2748, 4579},
    {"CDMUNICI", FormaCasilla::Texto, 2752, 4580},
    {"CDPARAJE", FormaCasilla::Texto, 2756, 4581},
    {"CDPOLIGO", FormaCasilla::Texto, 2760, 4582},
    {"CDPARCEL", FormaCasilla::Texto, 2764, 4583},
    {"CDSUBPARCEL", FormaCasilla::Texto, 2768, 4584},
    {"CDTIPOGAN", FormaCasilla::Texto, 2772, 4585},
    {"CDTIPCUL", FormaCasilla::Texto, 2776, 4586},
    {"CDOTROS", FormaCasilla::Texto, 2780, 4587},
    {"CDTIPOBIEN", FormaCasilla::Texto, 2784, 4588},
    {"CDSISTEXP", FormaCasilla::Texto, 2788, 4589},
    {"CDREFCAT", FormaCasilla::Texto, 2792, 4590},
    {"CDPORCTRANS", FormaCasilla::Importe, 2796, 4591},
    {"CDSUPERF", FormaCasilla::ImporteNoCero, 2800, 4592},
    {"CDSUPERFA", FormaCasilla::ImporteNoCero, 2804, 4593},
    {"CDSUPERFCA", FormaCasilla::ImporteNoCero, 2808, 4594},
    {"DEVALDEC", FormaCasilla::Importe, 2812, 4595},
    {"CDCODPOS", FormaCasilla::Texto, 0, 4599},
    {"CDACTIVIDAD", FormaCasilla::Texto, 0, 4605},
};

const stAnexoBienes kAnexo2A{kPagina2A, kColumnasUrbanas, 0, 2300, 2415, true, 0};
const stAnexoBienes kAnexo2B{kPagina2B, kColumnasUrbanas, 200, 2500, 2615, false, kCasillaFila1NoVardel};
const stAnexoBienes kAnexo3A{kPagina3A, kColumnasRusticas, 0, 2740, 2818, false, 0};
const stAnexoBienes kAnexo3B{kPagina3B, kColumnasRusticas, 90, 2830, 2908, false, 0};

// The one of the annexes with that page type; null when none has it.
const stAnexoBienes* AnexoDeTipo(const QString& sTipoPag, std::initializer_list<const stAnexoBienes*> anexos)
{
    for (const stAnexoBienes* pAnexo : anexos)
        if (pAnexo->sTipoPag == sTipoPag)
            return pAnexo;
    return nullptr;
}

// Row nFila (from 0) of the page from the recordset's current row: on the
// annex's own page, or on an annex-4 page.
void EscribirFila(CTesalDoc& doc, const CDaoRecordset& rs, const QList<stColumnaBien>& columnas, int nPagina,
                  int nFila, int nDesplazamiento, bool bAnexo4)
{
    for (const stColumnaBien& columna : columnas) {
        const int nBase = bAnexo4 ? columna.nCasillaAnexo4 : columna.nCasilla;
        if (nBase == 0)
            continue;
        EscribirColumna(doc, rs, columna.sColumna, columna.forma, columna.sMarca,
                        nBase + (bAnexo4 ? 0 : nDesplazamiento) + nFila, nPagina);
    }
}

bool EsViviendaHabitual(const CDaoRecordset& rs)
{
    return rs.GetFieldValue(QStringLiteral("CDVIVHAB")).toString() == CONST_SI;
}

QString ActividadDe(const CDaoRecordset& rs)
{
    return rs.GetFieldValue(QStringLiteral("CDACTIVIDAD")).toString();
}

// The declaration's property rows of one activity, or with no activity and
// in the region's province or out of it; rows with no province are in
// neither.
void AbrirBienes(CDaoRecordset& rs, const QString& sCodigo, const QString& sProvincia, bool bActividad,
                 const QString& sActividad)
{
    if (bActividad) {
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [CDACTIVIDAD] = ?");
        rs.m_lstParametros = {sCodigo, sActividad};
    } else {
        rs.m_strFilter = sProvincia == kProvinciaRegion
                             ? QStringLiteral("[CDDECLAR] = ? AND [CDACTIVIDAD] IS NULL AND [CDPROVIN] = ?")
                             : QStringLiteral("[CDDECLAR] = ? AND [CDACTIVIDAD] IS NULL AND [CDPROVIN] <> ?");
        rs.m_lstParametros = {sCodigo, kProvinciaRegion};
    }
    rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
    rs.Open();
}

// Opens the rows as AbrirBienes does and hands them, standing on the first,
// to `rellenar`, whose count it returns; 0 without rows or after a database
// error.
template <class TSet, class F>
int LeerBienes(const CTesalDoc& doc, const QString& sProvincia, bool bActividad, const QString& sActividad,
               F&& rellenar)
{
    return ProtegerDao(0, [&] {
        TSet rs(doc.GetDatabase());
        CDaoCierre cierre(rs);
        AbrirBienes(rs, doc.GetCodDeclar(), sProvincia, bActividad, sActividad);
        return rs.IsEOF() ? 0 : rellenar(&rs);
    });
}

} // namespace

// ---- Rebuilds -------------------------------------------------------------------------

CAnexosPelvan::CAnexosPelvan(CPelvanDoc& doc)
    : m_doc(doc)
{
}

void CAnexosPelvan::InicializarDatosAnexo2A()
{
    LimpiarDatosBienesUrbanos(kPagina2A);
    InicializarBienesUrbanos(kProvinciaRegion, false, QString());
}

void CAnexosPelvan::InicializarDatosAnexo2B()
{
    LimpiarDatosBienesUrbanos(kPagina2B);
    InicializarBienesUrbanos(QString(), false, QString());
}

void CAnexosPelvan::InicializarDatosAnexo3A()
{
    LimpiarDatosBienesRusticos(kPagina3A);
    InicializarBienesRusticos(kProvinciaRegion, false, QString());
}

void CAnexosPelvan::InicializarDatosAnexo3B()
{
    LimpiarDatosBienesRusticos(kPagina3B);
    InicializarBienesRusticos(QString(), false, QString());
}

void CAnexosPelvan::LimpiarDatosBienesUrbanos(QString sTipoPag)
{
    const stAnexoBienes* pAnexo = AnexoDeTipo(sTipoPag, {&kAnexo2A, &kAnexo2B});
    VaciarAnexo(sTipoPag, pAnexo ? pAnexo->nDesde : 0, pAnexo ? pAnexo->nHasta : -1);
}

void CAnexosPelvan::LimpiarDatosBienesRusticos(QString sTipoPag)
{
    const stAnexoBienes* pAnexo = AnexoDeTipo(sTipoPag, {&kAnexo3A, &kAnexo3B});
    VaciarAnexo(sTipoPag, pAnexo ? pAnexo->nDesde : 0, pAnexo ? pAnexo->nHasta : -1);
}

// ---- Selection ------------------------------------------------------------------------

int CAnexosPelvan::InicializarBienesUrbanos(QString sProvincia, bool bActividad, QString sActividad)
{
    return LeerBienes<CBienUrbSet>(m_doc, sProvincia, bActividad, sActividad, [&](CBienUrbSet* pRs) {
        if (bActividad)
            return RellenarDatosBienesUrbanos(pRs);
        if (sProvincia == kProvinciaRegion)
            RellenarBienesUrbanosVardel(pRs);
        else
            RellenarBienesUrbanosNoVardel(pRs);
        return 0;
    });
}

int CAnexosPelvan::InicializarBienesRusticos(QString sProvincia, bool bActividad, QString sActividad)
{
    return LeerBienes<CBienRustSet>(m_doc, sProvincia, bActividad, sActividad, [&](CBienRustSet* pRs) {
        if (bActividad)
            return RellenarDatosBienesRusticos(pRs);
        if (sProvincia == kProvinciaRegion)
            RellenarBienesRusticosVardel(pRs);
        else
            RellenarBienesRusticosNoVardel(pRs);
        return 0;
    });
}

// ---- Fillers --------------------------------------------------------------------------

void CAnexosPelvan::RellenarBienesUrbanosVardel(CBienUrbSet* pRs)
{
    const int nPagina = m_doc.PosPag(kPagina2A);
    if (nPagina >= m_doc.GetNumPaginas())
        return;
    for (pRs->MoveFirst(); !pRs->IsEOF(); pRs->MoveNext()) {
        if (!EsViviendaHabitual(*pRs))
            continue;
        EscribirFila(m_doc, *pRs, kColumnasUrbanas, nPagina, 0, 0, false);
        m_doc.SetCasilla(kCasillaViviendaHabitual, nPagina, CONST_SI);
    }
    pRs->MoveFirst();
    RellenarPaginasBienes(*pRs, kAnexo2A);
}

void CAnexosPelvan::RellenarBienesUrbanosNoVardel(CBienUrbSet* pRs)
{
    RellenarPaginasBienes(*pRs, kAnexo2B);
}

void CAnexosPelvan::RellenarBienesRusticosVardel(CBienRustSet* pRs)
{
    RellenarPaginasBienes(*pRs, kAnexo3A);
}

void CAnexosPelvan::RellenarBienesRusticosNoVardel(CBienRustSet* pRs)
{
    RellenarPaginasBienes(*pRs, kAnexo3B);
}

void CAnexosPelvan::RellenarPaginasBienes(CDaoRecordset& rs, const stAnexoBienes& anexo)
{
    int nPagina = m_doc.PosPag(anexo.sTipoPag);
    if (nPagina >= m_doc.GetNumPaginas())
        return;
    const int nPrimeraFila = anexo.bViviendaHabitual ? 1 : 0;
    // A further page comes with the first row written on it, so that a
    // habitual home passed over at the end leaves no empty page.
    bool bPaginaSiguiente = false;
    while (!rs.IsEOF()) {
        for (int nFila = nPrimeraFila; nFila < kFilasPagina && !rs.IsEOF(); ++nFila) {
            // The habitual home went to row 1 already.
            if (anexo.bViviendaHabitual && EsViviendaHabitual(rs)) {
                rs.MoveNext();
                if (rs.IsEOF())
                    break;
            }
            if (bPaginaSiguiente) {
                if (!m_doc.InsertarPaginaAnexo(anexo.sTipoPag, ++nPagina))
                    return;
                bPaginaSiguiente = false;
            }
            EscribirFila(m_doc, rs, anexo.columnas, nPagina, nFila, anexo.nDesplazamiento, false);
            if (nFila == 0 && anexo.nCasillaFila1 != 0)
                m_doc.SetCasilla(anexo.nCasillaFila1, nPagina, CONST_SI);
            rs.MoveNext();
        }
        bPaginaSiguiente = true;
    }
}

int CAnexosPelvan::RellenarDatosBienesUrbanos(CBienUrbSet* pRs)
{
    return RellenarPaginasActividad(*pRs, kColumnasUrbanas, kFilasUrbanasActividad);
}

int CAnexosPelvan::RellenarDatosBienesRusticos(CBienRustSet* pRs)
{
    return RellenarPaginasActividad(*pRs, kColumnasRusticas, kFilasRusticasActividad);
}

int CAnexosPelvan::RellenarPaginasActividad(CDaoRecordset& rs, const QList<stColumnaBien>& columnas, int nFilas)
{
    // The activity's page, which the annex-4 rebuild made first; without
    // it there is nowhere to write.
    const QString sActividad = ActividadDe(rs);
    int nPagina = m_doc.PosPag(kPagina4);
    while (nPagina < m_doc.GetNumPaginas() && m_doc.GetCasilla(kCasillaActividad, nPagina) != sActividad)
        ++nPagina;
    if (nPagina >= m_doc.GetNumPaginas())
        return 0;

    int nInsertadas = 0;
    for (bool bPrimera = true; !rs.IsEOF(); bPrimera = false) {
        if (!bPrimera) {
            ++nPagina;
            // A further page of the activity, such as the urban rows left
            // for the rustic ones, is written again.
            if (m_doc.GetCasilla(kCasillaActividad, nPagina) != ActividadDe(rs)) {
                if (!m_doc.InsertarPaginaAnexo(kPagina4, nPagina))
                    return nInsertadas;
                ++nInsertadas;
                m_doc.SetCasilla(kCasillaActividad, nPagina, ActividadDe(rs));
                for (int nCasilla = kPrimeraDatosActividad; nCasilla <= kUltimaDatosActividad; ++nCasilla)
                    m_doc.SetCasilla(nCasilla, nPagina, m_doc.GetCasilla(nCasilla, nPagina - 1));
            }
        }
        for (int nFila = 0; nFila < nFilas && !rs.IsEOF(); ++nFila, rs.MoveNext())
            EscribirFila(m_doc, rs, columnas, nPagina, nFila, 0, true);
    }
    return nInsertadas;
}

// ---- Pages of the annexes ---------------------------------------------------------------

void CAnexosPelvan::VaciarAnexo(const QString& sTipoPag, int nDesde, int nHasta)
{
    const int nPagina = m_doc.PosPag(sTipoPag);
    while (m_doc.GetPagina(nPagina + 1).sTipoPag == sTipoPag)
        m_doc.EliminarPagina(nPagina + 1);
    if (nPagina >= m_doc.GetNumPaginas())
        return;
    for (int nCasilla = nDesde; nCasilla <= nHasta; ++nCasilla)
        m_doc.SetCasilla(nCasilla, nPagina, QString());
}

// ---- The document's names for the rebuilds -------------------------------------------

void CPelvanDoc::InicializarDatosAnexo2A()
{
    m_pAnexos->InicializarDatosAnexo2A();
}

void CPelvanDoc::InicializarDatosAnexo2B()
{
    m_pAnexos->InicializarDatosAnexo2B();
}

void CPelvanDoc::InicializarDatosAnexo3A()
{
    m_pAnexos->InicializarDatosAnexo3A();
}

void CPelvanDoc::InicializarDatosAnexo3B()
{
    m_pAnexos->InicializarDatosAnexo3B();
}

int CPelvanDoc::InicializarBienesUrbanos(QString sProvincia, bool bActividad, QString sActividad)
{
    return m_pAnexos->InicializarBienesUrbanos(sProvincia, bActividad, sActividad);
}

int CPelvanDoc::InicializarBienesRusticos(QString sProvincia, bool bActividad, QString sActividad)
{
    return m_pAnexos->InicializarBienesRusticos(sProvincia, bActividad, sActividad);
}

void CPelvanDoc::InicializarDatosAnexo4()
{
    m_pAnexos->InicializarDatosAnexo4();
}

void CPelvanDoc::InicializarDatosAnexo5()
{
    m_pAnexos->InicializarDatosAnexo5();
}

void CPelvanDoc::InicializarDatosAnexo6()
{
    m_pAnexos->InicializarDatosAnexo6();
}

void CPelvanDoc::InicializarDatosAnexo7()
{
    m_pAnexos->InicializarDatosAnexo7();
}

void CPelvanDoc::InicializarDatosAnexo9()
{
    m_pAnexos->InicializarDatosAnexo9();
}

int CPelvanDoc::GetNumCasilla(int nBase, int nSlot)
{
    return CAnexosPelvan::GetNumCasilla(nBase, nSlot);
}
