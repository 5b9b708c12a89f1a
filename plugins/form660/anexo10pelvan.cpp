/*
 * Finds, empties and fills the heir columns of the annex-10 pages, and reads the heirs' shares
 * back from them. Box numbers are derived from the slot and the column offset, and pages are
 * recognised by their type. Filling matches each slot's NIF and name against parallel lists of
 * shares, so the heirs must already be in their slots. The readers work on slots 1 to 4, which
 * line up with those of the annex-1 pages.
 */
#include "form660/anexo10casillas.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"

#include "database/participantesdeclaracion.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>

using namespace Pelvan;
using namespace Pelvan::Anexo10;

namespace {

// The box of a column in a slot, 0 outside the slots that have it.
int CasillaColumna(int nSlot, int nDesplazamiento, int nSlotsColumna = kSlots)
{
    // Columns lie below the NIF box: slot 2 starts at 1940, so its percentage is box 1938.
    return nSlot >= 1 && nSlot <= nSlotsColumna ? CasillaBase(nSlot) - nDesplazamiento : 0;
}

// The percentages of the heirs' shares keep their decimals.
constexpr int kDecimalesPorcentaje = 25;

} // namespace

int CPelvanDoc::IdsCas31SujetoPasivo11(int nSlot)
{
    return CasillaColumna(nSlot, DESP_PORCENTAJE);
}

int CPelvanDoc::IdsCas32SujetoPasivo11(int nSlot)
{
    return CasillaColumna(nSlot, DESP_COLUMNA_32);
}

// This column stops at slot 4, as does column 35; slot 5 gives 0.
int CPelvanDoc::IdsCas33SujetoPasivo11(int nSlot)
{
    return CasillaColumna(nSlot, DESP_COLUMNA_33, kSlotsAnexo1);
}

int CPelvanDoc::IdsCas34SujetoPasivo11(int nSlot)
{
    return CasillaColumna(nSlot, DESP_COLUMNA_34);
}

int CPelvanDoc::IdsCas35SujetoPasivo11(int nSlot)
{
    return CasillaColumna(nSlot, DESP_COLUMNA_35, kSlotsAnexo1);
}

int CPelvanDoc::IdsCas36SujetoPasivo11(int nSlot)
{
    return CasillaColumna(nSlot, DESP_COLUMNA_36);
}

int CPelvanDoc::IdsCas37SujetoPasivo11(int nSlot)
{
    return CasillaColumna(nSlot, DESP_COLUMNA_37);
}

void CPelvanDoc::LimpiarPorcentajes()
{
    for (int nPagina = PosPag(kPagina10); nPagina < GetNumPaginas(); ++nPagina)
        if (GetPagina(nPagina).sTipoPag == kPagina10)
            for (int nSlot = 1; nSlot <= kSlots; ++nSlot)
                SetCasilla(CasillaColumna(nSlot, DESP_PORCENTAJE), nPagina, QString());
}

void CPelvanDoc::LimpiarCaudalHereditario()
{
    for (int nPagina = 0; nPagina < GetNumPaginas(); ++nPagina)
        if (GetPagina(nPagina).sTipoPag == kPagina10)
            for (int nSlot = 1; nSlot <= kSlots; ++nSlot)
                SetCasilla(CasillaColumna(nSlot, DESP_CAUDAL), nPagina, QString());
    // With the amounts gone, the marks of those modified are lowered too.
    std::fill(m_aImporteModificado.begin(), m_aImporteModificado.end(), false);
}

void CPelvanDoc::LimpiarBaseCalculosAnexo10()
{
    m_sTipoSucesion.clear();
    LimpiarPorcentajes();
    LimpiarCaudalHereditario();
    // Comes last, so that the net values are worked out from the emptied columns.
    CalcularValoresNetos();
}

void CPelvanDoc::RellenarPorcentajes(const QStringList& aNifs, const QStringList& aNombres,
                                     const QList<double>& aPorcentajes)
{
    for (int nPagina = PosPag(kPagina10); nPagina < GetNumPaginas(); ++nPagina)
        if (GetPagina(nPagina).sTipoPag == kPagina10)
            for (int nSlot = 1; nSlot <= kSlots; ++nSlot)
                RellenarPorcentajeSujeto(nSlot, nPagina, aNifs, aNombres, aPorcentajes);
}

void CPelvanDoc::RellenarPorcentajeSujeto(int nSlot, int nPagina, const QStringList& aNifs,
                                          const QStringList& aNombres, const QList<double>& aPorcentajes)
{
    const int nBase = CasillaColumna(nSlot, 0);
    if (nBase == 0)
        return;
    const QString sNif = GetCasilla(nBase, nPagina);
    const QString sNombre = GetCasilla(nBase - DESP_NOMBRE, nPagina);
    // The last share of the heir counts.
    constexpr double kSinPorcentaje = -1;
    double dPorcentaje = kSinPorcentaje;
    // The shortest list sets the limit, so lists of different lengths are not read past their end.
    const qsizetype nShares = std::min({aNifs.size(), aNombres.size(), aPorcentajes.size()});
    // The NIF and the name must both match. If an heir appears with 25 and later with 30, 30 is
    // written.
    for (qsizetype i = 0; i < nShares; ++i)
        if (aNifs.at(i) == sNif && aNombres.at(i) == sNombre)
            dPorcentaje = aPorcentajes.at(i);
    // An heir without a share gets an empty box, which also removes an earlier percentage; a share
    // of 0 is still written as a number.
    SetCasilla(nBase - DESP_PORCENTAJE, nPagina,
               dPorcentaje == kSinPorcentaje ? QString()
                                             : Double2Currency(dPorcentaje, kDecimalesPorcentaje, true, false));
}

// Adds the heir's part of the estate, the added goods and the bequeathed goods: boxes 1947, 1946
// and 1944 for slot 1. Other slots than 1 to 4 give 0.
double CPelvanDoc::GetPorcionHerIndividual(int nSlot, int nPagina) const
{
    if (nSlot < 1 || nSlot > kSlotsAnexo1)
        return 0;
    const int nBase = CasillaBase(nSlot);
    return Currency2Double(GetCasilla(nBase - DESP_CAUDAL, nPagina)) +
           Currency2Double(GetCasilla(nBase - DESP_COLUMNA_32, nPagina)) +
           Currency2Double(GetCasilla(nBase - DESP_COLUMNA_34, nPagina));
}

bool CPelvanDoc::GetHerenciaConyuge(double& dPorcentaje) const
{
    // Stays at -1 when no spouse is found. The method returns true in both cases, so the caller
    // has to look at this value.
    dPorcentaje = -1;
    int nPaginasAnexo1 = 0;
    while (nPaginasAnexo1 < GetNumPaginas() && GetPagina(nPaginasAnexo1).sTipoPag == kPagina1)
        ++nPaginasAnexo1;
    const int nAnexo10 = PosPag(kPagina10);
    CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
    for (int nPagina = 0; nPagina < nPaginasAnexo1; ++nPagina)
        for (int nSlot = 1; nSlot <= kSlotsAnexo1; ++nSlot) {
            const QString sNif = GetCasilla(Ids_Nif_Sujeto_Pasivo(nSlot), nPagina);
            // The slots of a page are filled in order.
            if (sNif.isEmpty())
                break;
            if (EsNifDelConyuge(participantes, sNif)) {
                // The annex-10 page at the same distance from its first one holds the same heirs
                // in the same slots. The percentage is returned as a fraction: 25 becomes 0.25.
                dPorcentaje =
                    Currency2Double(GetCasilla(IdsCas31SujetoPasivo11(nSlot), nAnexo10 + nPagina)) * 0.01;
                return true;
            }
        }
    return true;
}

bool CPelvanDoc::HayHerederoEnDeclaracion() const
{
    // Relies on the annex-10 pages being consecutive, since the search ends at the first page of
    // another type.
    for (int nPagina = PosPag(kPagina10); GetPagina(nPagina).sTipoPag == kPagina10; ++nPagina)
        for (int nSlot = 1; nSlot <= kSlotsAnexo1; ++nSlot) {
            const int nBase = CasillaBase(nSlot);
            if (EsHeredero(GetCasilla(nBase, nPagina), GetCasilla(nBase - DESP_NOMBRE, nPagina)))
                return true;
        }
    return false;
}
