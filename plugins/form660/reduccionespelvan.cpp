/*
 * Works out the automatic reductions for inherited assets, by calculation case and reduction code.
 * The sixteen case operations lead to CalcularReduccionesCaso, which values the asset of each
 * reduction row, splits the amount among the heirs and either saves it in the row or collects it
 * in m_reduccionesTanteadas. ReduccionTeorica follows a second path: it works out one heir's share
 * for the theoretical taxable base and saves nothing. Both look their case up in kCasosCalculo and
 * take asset values from form pages or database rows, so the pages must be filled in beforehand.
 */
#include "form660/constantespelvan.h"
#include "form660/paginaspelvan.h"
#include "form660/pelvandoc.h"

#include "database/excepciondao.h"
#include "database/inmueblesets.h"
#include "database/reduccionessets.h"
#include "database/valoressets.h"
#include "database/participantesdeclaracion.h"
#include "foundation/fechasmoneda.h"
#include "foundation/progreso.h"

#include <algorithm>

using namespace Pelvan;

namespace {

// The automatic reductions, by their code of the "RED" list.
const QString kRedViviendaHabitual = QStringLiteral("01");
const QString kRedParticipaciones = QStringLiteral("04");
const QString kRedExpAgraria = QStringLiteral("05");
const QString kRedEmpresa = QStringLiteral("10");

// CDCARACTER of a privately owned asset.
const QString kCaracterPrivativo = QStringLiteral("P");

// Share of the asset's value that the reduction takes, but for the
// agrarian exploitation.
constexpr double kFactorReduccion = 0.95;
// The exploitation transmitted below the whole.
constexpr double kFactorExpAgrariaParcial = 0.75;
constexpr double kPorcentajeCompleto = 100.0;

// The habitual home: the first property of annex 2A.
constexpr int kCasValorVivienda = 2409;
constexpr int kCasMitadVivienda = 2305;

// Annex 4: the activity of the page, its privately owned mark and amount,
// and the page's three property lines.
constexpr int kCasNumActividad = 4500;
constexpr int kCasPrivativaActividad = 4501;
constexpr int kCasValorActividad = 4506;
// The boxes of one property line: the mark that counts its value whole, the mark that counts it by
// half, and the value itself.
struct stLineaActividad
{
    int nEntera;
    int nMitad;
    int nValor;
};
constexpr stLineaActividad kLineasActividad[] = {{4521, 4523, 4575}, {4522, 4524, 4576}, {4577, 4578, 4595}};

const QString kTarifaViviendaHabitual = QStringLiteral("BVH");
const QString kTipoTarifaImporte = QStringLiteral("IMPORTE");

const QString kFiltroReducciones = QStringLiteral("[CDDECLAR] = ? AND [DEDESC] = ?");

// Opens the recordset on the declaration's asset row of that NUMORDEN.
void AbrirBien(CDaoRecordset& rs, const QString& sCodDeclar, const QString& sOrden)
{
    // The parameters fill the question marks by position, so filter and list must keep the same
    // order. An order text that is not a number becomes 0 through toInt().
    rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [NUMORDEN] = ?");
    rs.m_lstParametros = {sCodDeclar, sOrden.toInt()};
    rs.Open(dbOpenSnapshot);
}

// How a calculation case splits the reductions.
struct stCasoCalculo
{
    const char* sCaso;
    // The surviving spouse's part of the base with usufruct percentage U;
    // null when every heir takes an equal part.
    double (*parteConyuge)(double dBase, int nUsufructo);
    // Share of the exploitation's value that its reduction takes, by the
    // transmitted percentage and whether a taxpayer is the spouse.
    double (*factorAgrario)(double dPorcentaje, bool bHayConyuge);
    // Share of the asset's value that the theoretical base divides among
    // the heirs.
    double dFraccionTeorica;
};

// Below the whole, 0.75 applies with or without a spouse; from 100 upwards it is 1.0 with one and
// 0.9 without.
double FactorAgrarioCaso01(double dPorcentaje, bool bHayConyuge)
{
    if (dPorcentaje < kPorcentajeCompleto)
        return kFactorExpAgrariaParcial;
    return bHayConyuge ? 1.0 : 0.9;
}

// Only the exact whole counts as whole.
double FactorAgrarioExacto(double dPorcentaje, bool)
{
    // A percentage above 100 gives 0.75 here, where FactorAgrarioDesdeCompleto gives 1.0.
    return dPorcentaje == kPorcentajeCompleto ? 1.0 : kFactorExpAgrariaParcial;
}

// The default argument serves the direct call in ReduccionTeorica; a call through the table's
// pointer has to pass both arguments.
double FactorAgrarioDesdeCompleto(double dPorcentaje, bool = false)
{
    return dPorcentaje < kPorcentajeCompleto ? kFactorExpAgrariaParcial : 1.0;
}

// Case 01 has no spouse's function, so its heirs share equally, and its theoretical fraction of 0
// makes ReduccionTeorica return 0.
const stCasoCalculo kCasosCalculo[] = {
    {"01", nullptr, FactorAgrarioCaso01, 0.0},
    {"02", [](double dBase, int nUsufructo) { return dBase * nUsufructo * 0.01 / 3; }, FactorAgrarioExacto, 1.0},
    {"03", [](double dBase, int nUsufructo) { return dBase * nUsufructo * 0.01; }, FactorAgrarioDesdeCompleto, 1.0},
    {"04", [](double dBase, int nUsufructo) { return dBase * (1 + nUsufructo * 0.01) / 3; }, FactorAgrarioExacto,
     2.0 / 3},
};

// Null for a code outside the table, which both callers test before use. The pointer leads into
// the static table, so nobody has to free it.
const stCasoCalculo* CasoCalculo(const QString& sCaso)
{
    for (const stCasoCalculo& caso : kCasosCalculo)
        if (sCaso == QLatin1String(caso.sCaso))
            return &caso;
    return nullptr;
}

// The amount divided in nPartes equal parts; 0 with no part to give.
double Parte(double dImporte, int nPartes)
{
    return nPartes > 0 ? dImporte / nPartes : 0.0;
}

} // namespace

// ---- The case operations ---------------------------------------------------------------------

void CPelvanDoc::Caso01HPIRedAdqEmpresa(int nHerederos)
{
    // Case 01 gives equal parts: a company worth 100000 has a base of 95000, which four heirs
    // share at 23750 each.
    CalcularReduccionesCaso(QStringLiteral("01"), kRedEmpresa, nHerederos);
}

void CPelvanDoc::Caso01HPIRedAdqVivHab(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("01"), kRedViviendaHabitual, nHerederos);
}

void CPelvanDoc::Caso01HPIRedAdqParticipacionEmpresa(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("01"), kRedParticipaciones, nHerederos);
}

void CPelvanDoc::Caso01HPIRedAdqExplotacionAgraria(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("01"), kRedExpAgraria, nHerederos);
}

void CPelvanDoc::Caso02CCLURedAdqEmpresa(int nHerederos)
{
    // Case 02 gives the spouse a third of the usufruct's share. With a base of 95000, a usufruct
    // of 30 and four heirs, that is 9500, and the other three take 28500 each.
    CalcularReduccionesCaso(QStringLiteral("02"), kRedEmpresa, nHerederos);
}

void CPelvanDoc::Caso02CCLURedAdqVivHab(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("02"), kRedViviendaHabitual, nHerederos);
}

void CPelvanDoc::Caso02CCLURedAdqParticipacionEntidades(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("02"), kRedParticipaciones, nHerederos);
}

void CPelvanDoc::Caso02CCLURedAdqExplotacionAgraria(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("02"), kRedExpAgraria, nHerederos);
}

void CPelvanDoc::Caso03CCURHPIRedAdqEmpresa(int nHerederos)
{
    // Case 03 gives the spouse the usufruct's whole share: with the same 95000, 30 and four heirs,
    // 28500, and about 22166.67 for each of the others.
    CalcularReduccionesCaso(QStringLiteral("03"), kRedEmpresa, nHerederos);
}

void CPelvanDoc::Caso03CCURHPIRedAdqVivHab(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("03"), kRedViviendaHabitual, nHerederos);
}

void CPelvanDoc::Caso03CCURHPIRedAdqParticipacionEmpresa(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("03"), kRedParticipaciones, nHerederos);
}

void CPelvanDoc::Caso03CCURHPIRedAdqExplotacionAgraria(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("03"), kRedExpAgraria, nHerederos);
}

void CPelvanDoc::Caso04UTRedAdqEmpresa(int nHerederos)
{
    // Case 04 gives the spouse a third of the base increased by the usufruct: 95000 * 1.3 / 3,
    // about 41166.67, which leaves about 17944.44 for each of the other three.
    CalcularReduccionesCaso(QStringLiteral("04"), kRedEmpresa, nHerederos);
}

void CPelvanDoc::Caso04UTRedAdqVivHab(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("04"), kRedViviendaHabitual, nHerederos);
}

void CPelvanDoc::Caso04UTRedAdqParticipacionEntidades(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("04"), kRedParticipaciones, nHerederos);
}

void CPelvanDoc::Caso04UTRedAdqExplotacionAgraria(int nHerederos)
{
    CalcularReduccionesCaso(QStringLiteral("04"), kRedExpAgraria, nHerederos);
}

// Where the case sets the spouse's part aside, nHerederos must count the spouse, because the rest
// is divided by nHerederos - 1. An unknown case changes nothing.
void CPelvanDoc::CalcularReduccionesCaso(const QString& sCaso, const QString& sReduccion, int nHerederos)
{
    const stCasoCalculo* caso = CasoCalculo(sCaso);
    if (!caso)
        return;
    const bool bVivienda = sReduccion == kRedViviendaHabitual;
    const bool bAgraria = sReduccion == kRedExpAgraria;
    const int nUsufructo = caso->parteConyuge ? GetUsufructo() : 0;
    // The home's base and limit are the same for each row, so they are worked out once before the
    // loop. Other assets are valued row by row from CDCLAVE.
    const double dBaseVivienda = bVivienda ? ValorViviendaHabitual() * kFactorReduccion : 0.0;
    const double dLimite = bVivienda ? LimiteRedAdqViviendaHabitual() : 0.0;
    const bool bHayConyuge = bAgraria && EsConyuge();

    ProtegerDao([&] {
        CParticipantesDeclaracion participantes(GetDatabase(), GetCodDeclar());
        CRedBenFiscalesSet rs(GetDatabase());
        // Declared after the recordset and therefore destroyed before it, also when an exception
        // leaves the block.
        CDaoCierre cierre(rs);
        rs.m_strFilter = kFiltroReducciones;
        rs.m_lstParametros = {GetCodDeclar(), sReduccion};
        rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
        // A dynaset, because the loop edits its rows; the lookups that only read open snapshots.
        rs.Open(dbOpenDynaset);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            AnimarBarra();
            double dBase = dBaseVivienda;
            if (!bVivienda) {
                double dPorcentaje = 0.0;
                const double dValor = ValorBienReduccion(sReduccion, rs.m_CDCLAVE, dPorcentaje);
                // For an exploitation the call above also sets dPorcentaje, so the value has to be
                // read before the factor is chosen.
                dBase = dValor * (bAgraria ? caso->factorAgrario(dPorcentaje, bHayConyuge) : kFactorReduccion);
            }
            double dImporte = 0.0;
            if (!caso->parteConyuge) {
                dImporte = Parte(dBase, nHerederos);
            } else {
                const double dConyuge = caso->parteConyuge(dBase, nUsufructo);
                // The row's taxpayer decides which part it gets. With a single heir, Parte
                // receives 0 parts and returns 0 for a row that is not the spouse's, so there is
                // no division by zero.
                dImporte = EsNifDelConyuge(participantes, rs.m_DENIFSUJPASIVO)
                               ? dConyuge
                               : Parte(dBase - dConyuge, nHerederos - 1);
            }
            // The limit applies to each heir's part and not to the whole base: with a limit of
            // 100, a base of 240 split in two gives 100 each, not 50.
            if (bVivienda)
                dImporte = std::min(dImporte, dLimite);
            // When this collection is set, the amounts go into it by NUMORDEN and the stored rows
            // stay as they are.
            if (m_reduccionesTanteadas) {
                m_reduccionesTanteadas->insert(rs.m_NUMORDEN, dImporte);
                continue;
            }
            // Edit has to come before the assignment and Update after it, or the new amount is not
            // stored.
            rs.Edit();
            rs.m_DEVALRED = dImporte;
            rs.Update();
        }
    });
}

// ---- The theoretical reductions of one heir ---------------------------------------------------

double CPelvanDoc::CalcularRedVivHabitualBLT(const QString& sCaso, int nHerederos, const QString& sNif) const
{
    return ReduccionTeorica(sCaso, kRedViviendaHabitual, nHerederos, sNif);
}

double CPelvanDoc::CalcularRedAdqEmpresaBLT(const QString& sCaso, int nHerederos, const QString& sNif) const
{
    return ReduccionTeorica(sCaso, kRedEmpresa, nHerederos, sNif);
}

double CPelvanDoc::CalcularRedAdqParticipacionesBLT(const QString& sCaso, int nHerederos, const QString& sNif) const
{
    return ReduccionTeorica(sCaso, kRedParticipaciones, nHerederos, sNif);
}

double CPelvanDoc::CalcularRedExpAgrariaBLT(const QString& sCaso, int nHerederos, const QString& sNif) const
{
    return ReduccionTeorica(sCaso, kRedExpAgraria, nHerederos, sNif);
}

double CPelvanDoc::ReduccionTeorica(const QString& sCaso, const QString& sReduccion, int nHerederos,
                                    const QString& sNif) const
{
    const stCasoCalculo* caso = CasoCalculo(sCaso);
    // Besides the cases with no theoretical reduction, this keeps the division below from a count
    // of zero or less.
    if (!caso || caso->dFraccionTeorica == 0.0 || nHerederos <= 0)
        return 0.0;
    // Case 04 with four heirs gives (2/3) / 4, a sixth of the reduced value; cases 02 and 03 give
    // a quarter.
    const double dFraccion = caso->dFraccionTeorica / nHerederos;
    const bool bVivienda = sReduccion == kRedViviendaHabitual;

    double dReduccion = 0.0;
    const bool bLeidas = ProtegerDao(false, [&] {
        CRedBenFiscalesSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.m_strFilter = kFiltroReducciones + QStringLiteral(" AND [DENIFSUJPASIVO] = ?");
        rs.m_lstParametros = {GetCodDeclar(), sReduccion, sNif};
        // Sorting by key puts the rows of one asset together, so comparing with the row before is
        // enough to skip repeats.
        rs.m_strSort = QStringLiteral("[CDCLAVE] ASC");
        rs.Open(dbOpenSnapshot);
        if (bVivienda) {
            // One row is enough for the heir to have the home's reduction, and further rows add
            // nothing to it.
            if (!rs.IsEOF())
                dReduccion = ValorViviendaHabitual() * kFactorReduccion * dFraccion;
            return true;
        }
        // Each asset once; key 0 names none.
        int nClaveAnterior = 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (rs.m_CDCLAVE == nClaveAnterior)
                continue;
            nClaveAnterior = rs.m_CDCLAVE;
            double dPorcentaje = 0.0;
            const double dValor = ValorBienReduccion(sReduccion, rs.m_CDCLAVE, dPorcentaje);
            // The exploitation's factor is the same for the cases that get here: it does not come
            // from caso->factorAgrario and takes no account of a spouse.
            const double dFactor =
                sReduccion == kRedExpAgraria ? FactorAgrarioDesdeCompleto(dPorcentaje) : kFactorReduccion;
            dReduccion += dValor * dFactor * dFraccion;
        }
        return true;
    });
    // A sum cut short by a failed read is dropped, not returned in part.
    if (!bLeidas)
        return 0.0;
    return bVivienda ? std::min(dReduccion, LimiteRedAdqViviendaHabitual()) : dReduccion;
}

// ---- Values of the assets ---------------------------------------------------------------------

double CPelvanDoc::ValorViviendaHabitual() const
{
    const int nPagina = PosPag(kPagina2A);
    const double dValor = Currency2Double(GetCasilla(kCasValorVivienda, nPagina));
    // Only CONST_NO gives the whole value. An empty mark halves it too, so 200000 then counts as
    // 100000.
    return GetCasilla(kCasMitadVivienda, nPagina) == CONST_NO ? dValor : dValor * 0.5;
}

// Writes dPorcentaje only for an exploitation; otherwise it keeps the caller's value. A code other
// than the two tested is treated as an exploitation, so callers value the home separately.
double CPelvanDoc::ValorBienReduccion(const QString& sReduccion, int nClave, double& dPorcentaje) const
{
    const QString sClave = QString::number(nClave);
    if (sReduccion == kRedEmpresa)
        return CalcularValorActividad(sClave);
    if (sReduccion == kRedParticipaciones)
        return CalcularValorParticipaciones(sClave);
    // An exploitation that is no longer among the assets is worth nothing,
    // whatever the rows before it found.
    double dValor = 0.0;
    dPorcentaje = 0.0;
    CalcularValorExpAgraria(sClave, dValor, dPorcentaje);
    return dValor;
}

double CPelvanDoc::CalcularValorActividad(const QString& sActividad) const
{
    // The pages show the number with the form's thousands marks; compared as
    // a number, "1.234" and "1234" are the same activity.
    const auto esActividad = [&](const QString& sCasilla) {
        // The test for an empty box comes before the conversion, so a page without a number
        // matches no activity.
        return !sCasilla.isEmpty() && Currency2Double(sCasilla) == Currency2Double(sActividad);
    };
    // The whole mark is read first and wins if both are set; a line with neither mark adds
    // nothing.
    const auto importe = [&](int nCasillaEntera, int nCasillaMitad, int nCasillaValor, int nPagina) {
        const double dValor = Currency2Double(GetCasilla(nCasillaValor, nPagina));
        if (GetCasilla(nCasillaEntera, nPagina) == CONST_SI)
            return dValor;
        return GetCasilla(nCasillaMitad, nPagina) == CONST_SI ? dValor * 0.5 : 0.0;
    };

    if (sActividad.isEmpty())
        return 0.0;
    // For example, an own amount of 10000 without the private mark adds 5000, a half line of 4000
    // adds 2000 and a whole line of 3000 adds 3000: 10000 for the page. If the activity goes on to
    // the next page, only that page's lines are added.
    double dValor = 0.0;
    for (int nPagina = PosPag(kPagina4); GetPagina(nPagina).sTipoPag == kPagina4; ++nPagina) {
        const QString sNumero = GetCasilla(kCasNumActividad, nPagina);
        if (!esActividad(sNumero))
            continue;
        // The activity's own amount once per run of its pages.
        if (GetCasilla(kCasNumActividad, nPagina - 1) != sNumero) {
            const double dActividad = Currency2Double(GetCasilla(kCasValorActividad, nPagina));
            dValor += GetCasilla(kCasPrivativaActividad, nPagina) == CONST_SI ? dActividad : dActividad * 0.5;
        }
        for (const stLineaActividad& linea : kLineasActividad)
            dValor += importe(linea.nEntera, linea.nMitad, linea.nValor, nPagina);
    }
    return dValor;
}

double CPelvanDoc::CalcularValorParticipaciones(const QString& sOrden) const
{
    return ProtegerDao(0.0, [&] {
        CValMobNoNegSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        AbrirBien(rs, GetCodDeclar(), sOrden);
        if (rs.IsEOF())
            return 0.0;
        // An asset of any character but the private one counts for half its declared value.
        return rs.m_CDCARACTER == kCaracterPrivativo ? rs.m_DEVALDEC : rs.m_DEVALDEC * 0.5;
    });
}

// With no matching row both outputs stay untouched, so the caller has to set them first, as
// ValorBienReduccion does.
void CPelvanDoc::CalcularValorExpAgraria(const QString& sOrden, double& dValor, double& dPorcentaje) const
{
    ProtegerDao([&] {
        CBienRustSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        AbrirBien(rs, GetCodDeclar(), sOrden);
        if (rs.IsEOF())
            return;
        dValor = rs.m_CDCARACTER == kCaracterPrivativo ? rs.m_DEVALDEC : rs.m_DEVALDEC * 0.5;
        dPorcentaje = rs.m_CDPORCTRANS;
    });
}

// Without a valid date or a tariff the limit is 0. Callers take the smaller of limit and amount,
// so the home's reduction cannot then be above 0.
double CPelvanDoc::LimiteRedAdqViviendaHabitual() const
{
    const QDateTime devengo = Str2Time(GetCasilla(CAS_FECHA_DEVENGO, 0));
    if (!devengo.isValid())
        return 0.0;
    QStringList aImportes;
    // A true result from EjecutaSQL is handled as a failure. BETWEEN includes both ends, so a
    // tariff also holds on its first and last day.
    if (!EjecutaSQL(QStringLiteral("SELECT VIMPORTE FROM PATARIFA WHERE CDMODELO = ? AND CDTIPTAF = ? AND "
                                   "CDTARIFA = ? AND ? BETWEEN FECDESDE AND FECHASTA"),
                    {GetCodModelo(), kTipoTarifaImporte, kTarifaViviendaHabitual, devengo}, aImportes)
        || aImportes.isEmpty())
        return 0.0;
    return aImportes.first().toDouble();
}

// ---- The theoretical taxable base -------------------------------------------------------------

double CPelvanDoc::CalcularBaseLiquidableTeorica(const QString& sCaso, const QString& sNif, double dCuota,
                                                 double dMas1, double dMas2, double dMas3, double dMenos1,
                                                 double dMenos2, double dMenos3, double dMenos4, double dMenos5,
                                                 double dMenos6, double dMenos7) const
{
    // The spouse is left out of the count, unlike in CalcularReduccionesCaso: five heirs with a
    // spouse among them make four parts, and the reductions below divide by that four.
    const int nHerederos = GetNumeroHerederos() - (EsConyuge() ? 1 : 0);
    // The four reductions of the heir sNif join the caller's seven amounts in the second list; in
    // case 01 these four are 0.
    return BaseLiquidableTeorica(sCaso, nHerederos, dCuota, {dMas1, dMas2, dMas3},
                                 {dMenos1, dMenos2, dMenos3, dMenos4, dMenos5, dMenos6, dMenos7,
                                  CalcularRedVivHabitualBLT(sCaso, nHerederos, sNif),
                                  CalcularRedAdqEmpresaBLT(sCaso, nHerederos, sNif),
                                  CalcularRedAdqParticipacionesBLT(sCaso, nHerederos, sNif),
                                  CalcularRedExpAgrariaBLT(sCaso, nHerederos, sNif)});
}
