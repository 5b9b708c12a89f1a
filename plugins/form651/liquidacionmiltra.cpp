/*
 * Recomputes the gift-tax boxes of the form each time one of their inputs changes. Goods and debts
 * (47, 48) give the bases 50 and 52; the tariff applied to box 415 gives the gross quota 53; the
 * coefficient 54 and the totals lead to the amount to pay, box 66. Two routes share that chain:
 * the general case, and the average-rate case, which takes its rate from a theoretical base in box
 * 56. Boxes are the working memory, so a step reads what earlier steps wrote and their order
 * matters. Two flags outlive a call: whether box 56 was typed, and whether the user accepted the
 * bonus.
 */
#include "form651/liquidacionmiltra.h"

#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "form651/miltradoc.h"

#include <QDate>
#include <cmath>

namespace {

// The bonus of groups I and II applies to donations from this day on.
const QDate kInicioBonificacion(2006, 1, 1);

const QString kGrupoI = QStringLiteral("I");
const QString kGrupoII = QStringLiteral("II");
const QString kGrupoIII = QStringLiteral("III");
const QStringList kParentescosBonificados{QStringLiteral("HE"), QStringLiteral("TI"), QStringLiteral("SO")};
// Brackets for which an excess-quota limit is looked up. They are compared in upper case, and a
// bracket outside the list leaves box 63 empty.
const QStringList kTramosConLimite{QStringLiteral("TRAMO1"), QStringLiteral("TRAMO2"), QStringLiteral("TRAMO3")};

bool GrupoIoII(const QString& sGrupo)
{
    return sGrupo == kGrupoI || sGrupo == kGrupoII;
}

// A text that gives no valid date counts as before the start, so no bonus follows from it.
// 31-12-2005 gives false, 1-1-2006 gives true.
bool DesdeInicioBonificacion(const QString& sFecha)
{
    const QDateTime fecha = Str2Time(sFecha);
    return fecha.isValid() && fecha.date() >= kInicioBonificacion;
}

// A rate in % cut to two decimals; a quotient a hair below its cent (0,29
// x 100 gives 28,999...) keeps that cent.
double CortarCentesimas(double dTipo)
{
    // The cut goes down and does not round: 12.3456 becomes 1234.56, then 1234, then 12.34.
    return std::floor(dTipo * 100 + 1e-6) * 0.01;
}

} // namespace

CLiquidacionMiltra::CLiquidacionMiltra(CMiltraDoc& doc, ICasillasPagina& casillas)
    : m_doc(doc)
    , m_casillas(casillas)
{
}

int CLiquidacionMiltra::DecimalesCasilla(int nCasilla)
{
    return nCasilla == 54 ? 4 : 2;
}

// Five digits for the coefficient and the two percentages, twelve for any other number passed in.
int CLiquidacionMiltra::DigitosCasilla(int nCasilla)
{
    return nCasilla == 54 || nCasilla == 60 || nCasilla == 88 ? 5 : 12;
}

// The general case and the average-rate case exclude each other on the page: ticking one makes its
// click handler disable the options of the other.
bool CLiquidacionMiltra::EsCasoGeneral() const
{
    return Marcada(303) || Marcada(304);
}

bool CLiquidacionMiltra::EsCasoTipoMedio() const
{
    return Marcada(41) || Marcada(42) || Marcada(305);
}

QString CLiquidacionMiltra::Fecha() const
{
    return m_casillas.Texto(35);
}

bool CLiquidacionMiltra::ConFecha() const
{
    return Str2Time(Fecha()).isValid();
}

// Reads the value stored in the document, while Fecha() and the amounts come from the page. The
// two can differ until the page is saved.
QString CLiquidacionMiltra::Guardada(int nCasilla) const
{
    return m_doc.GetCasilla(nCasilla, 0);
}

void CLiquidacionMiltra::Vaciar(std::initializer_list<int> casillas)
{
    for (int n : casillas)
        m_casillas.FijarTexto(n, QString());
}

void CLiquidacionMiltra::Habilitar(std::initializer_list<int> casillas, bool bHabilitar)
{
    for (int n : casillas)
        m_casillas.Habilitar(n, bHabilitar);
}

// The first two pages are fixed, so a document of three pages has one annex.
int CLiquidacionMiltra::PaginasAnexas() const
{
    return m_doc.GetNumPaginas() - 2;
}

// ---- The chain ----------------------------------------------------------------------------

void CLiquidacionMiltra::CalcularBases()
{
    // Goods 1000, debts 300 and reduction 200 give 700 in box 50 and 500 in box 52. With debts of
    // 1500 they come to -500 and -700, and both end at 0.
    const double d50 = Importe(47) - Importe(48);
    Fijar(50, d50);
    // From the figure before its floor: debts above the goods leave no base.
    Fijar(52, Importe(50) - Importe(309));
    if (Importe(50) <= 0)
        Fijar(50, 0);
    if (Importe(52) <= 0)
        Fijar(52, 0);
}

// Lets the document build the annexes and hand back the totals by reference, then runs the whole
// chain on them. Both tariff methods are called because each one applies the tariff only when its
// own case is ticked.
void CLiquidacionMiltra::RecargarDatosLiquidacion(bool bUrbanos, bool bRusticos, bool bOtros, bool bDeudas)
{
    double dDeudas = 0, dBienes = 0, dReduccion = 0;
    m_doc.CrearAnexos(bUrbanos, bRusticos, bOtros, bDeudas, dDeudas, dBienes, dReduccion);
    Fijar(47, dBienes);
    Fijar(48, dDeudas);
    CalcularBases();
    RecalcularAplicacionTarifaGeneral();
    RecalcularAplicacionTarifaTipoMedio();
}

// Redoes only box 52, from box 50 as it stands; for a change in the reduction, which does not
// touch goods or debts.
void CLiquidacionMiltra::SetBaseLiquidable()
{
    Fijar(52, Importe(50) - Importe(309));
    if (Importe(52) <= 0)
        Fijar(52, 0);
}

// Needs box 415 filled beforehand, and each line reads boxes written by the ones above it. With a
// base of 10000, a bracket start of 8000, a quota of 600 and a rate of 8.5, the rest is 2000, its
// quota 170 and the gross quota 770.
void CLiquidacionMiltra::AplicarTarifa(double dInicio, double dCuota, double dPorcentaje)
{
    Fijar(97, dInicio);
    Fijar(99, Importe(415) - Importe(97));
    Fijar(87, dCuota);
    Fijar(88, dPorcentaje);
    Fijar(89, Importe(88) * Importe(99) * 0.01);
    Fijar(53, Importe(87) + Importe(89));
}

// Copies the net base 52 to box 415 and applies the tariff to it. Without a valid donation date
// nothing changes, since the tariff is looked up by date.
void CLiquidacionMiltra::RecalcularAplicacionTarifaGeneral()
{
    if (!ConFecha())
        return;
    if (EsCasoGeneral() && !Vacia(52)) {
        if (Importe(52) != 0) {
            Fijar(415, Importe(52));
            if (Importe(415) == 0) {
                Vaciar({415});
            } else {
                // Has to follow the filling of box 415: with a zero base there the coefficient is
                // emptied.
                RecalcularCoeficienteMultiplicador();
                double dInicio = 0, dCuota = 0, dPorcentaje = 0;
                m_doc.GetInformacionTarifa(Fecha(), Importe(415), dInicio, dCuota, dPorcentaje);
                AplicarTarifa(dInicio, dCuota, dPorcentaje);
            }
        } else {
            Vaciar({415, 97, 99, 87, 88, 89, 53, 55, 62, 64, 66, 311});
        }
    }
    // Stands outside the case test, so a base that the average-rate route left in box 415 also
    // gets its totals redone here.
    if (Importe(415) != 0)
        RecalcularTotales(false);
}

void CLiquidacionMiltra::RecalcularAplicacionTarifaTipoMedio()
{
    if (!EsCasoTipoMedio() || !ConFecha())
        return;
    // A typed theoretical base is kept; otherwise it is the net base plus the earlier donations.
    // With box 305 alone it is not derived at all, and box 56 is used as it stands.
    if ((Marcada(41) || Marcada(42)) && !m_bBaseManual)
        Fijar(56, Importe(52) + Importe(306));
    Fijar(415, Importe(56));
    double dInicio = 0, dCuota = 0, dPorcentaje = 0;
    m_doc.GetInformacionTarifa(Fecha(), Importe(415), dInicio, dCuota, dPorcentaje);
    if (Importe(415) == 0) {
        Vaciar({415, 97, 99, 87, 88, 89, 53, 54, 55, 59, 60});
        return;
    }
    RecalcularCoeficienteMultiplicador();
    AplicarTarifa(dInicio, dCuota, dPorcentaje);
    RecalcularTotales(false);
}

// Needs a ticked case, the kinship group, the wealth bracket and a base in box 415; if one is
// lacking, box 54 is emptied. A coefficient other than 1 opens box 63.
void CLiquidacionMiltra::RecalcularCoeficienteMultiplicador()
{
    if ((!EsCasoGeneral() && !EsCasoTipoMedio()) || Vacia(17) || Vacia(18)) {
        Vaciar({54, 63});
        return;
    }
    const double dCoeficiente = m_doc.GetCoeficienteMultiplicador(m_casillas.Texto(17), m_casillas.Texto(18), Fecha());
    if (Importe(415) == 0) {
        Vaciar({54});
        return;
    }
    Fijar(54, dCoeficiente);
    if (Importe(54) == 1.0) {
        m_casillas.Habilitar(63, false);
        Vaciar({63});
    } else {
        m_casillas.Habilitar(63, true);
    }
}

// Tests the stored group and kinship, not the ones on the page.
bool CLiquidacionMiltra::BonificacionPosible() const
{
    const QString sGrupo = Guardada(17);
    return GrupoIoII(sGrupo) || (sGrupo == kGrupoIII && kParentescosBonificados.contains(Guardada(16)));
}

// Goes from the gross quota to the amount to pay, so boxes 53 and 54 must be up to date before the
// call. bConfirmada tells that the user has just accepted the bonus, which matters only with box
// 305.
void CLiquidacionMiltra::RecalcularTotales(bool bConfirmada)
{
    if (EsCasoGeneral()) {
        if (Importe(52) != 0) {
            Fijar(55, Importe(53) * Importe(54));
            Fijar(62, Importe(55));
        } else {
            Vaciar({55, 62});
        }
    }
    if (EsCasoTipoMedio()) {
        if (Marcada(305) && !Vacia(60) && Importe(60) != 0) {
            // The rate was typed.
            Fijar(59, Importe(56) * Importe(60) * 0.01);
            Fijar(62, Importe(59));
            // With a typed rate the liability is simply base 56 times rate 60, so the tariff
            // figures are emptied as they play no part in it.
            Vaciar({415, 97, 99, 87, 88, 89, 53, 54, 55});
        } else if (Marcada(305)) {
            // Consolidation without a typed rate: the liability comes straight from the tariff and
            // the coefficient.
            Fijar(55, Importe(53) * Importe(54));
            Vaciar({59});
            Fijar(62, Importe(55));
        } else {
            if (!Vacia(415)) {
                Fijar(55, Importe(53) * Importe(54));
                Fijar(59, Importe(55));
                const double dBase = Importe(56);
                // The average rate is the liability over the theoretical base: 2500 on 20000 gives
                // 12.5. Box 62 then applies it to the net base, so 10000 pays 1250. A zero base
                // gives rate 0 and avoids the division.
                const double dTipo = dBase != 0 ? CortarCentesimas(Importe(55) / dBase * 100) : 0.0;
                const double dMinimo = m_doc.GetMinimoTipoMedioGravamen(Fecha());
                // The rate does not go below the minimum in force at the donation date.
                Fijar(60, dTipo >= dMinimo ? dTipo : dMinimo);
            }
            // A zero tariff liability gives 0 here even when the minimum rate has been put in box
            // 60.
            Fijar(62, Importe(55) == 0 ? 0.0 : Importe(52) * Importe(60) * 0.01);
        }
    }
    if (!EsCasoGeneral() && !EsCasoTipoMedio())
        return;
    if (!Marcada(305) && Importe(54) == 1.0)
        RecalcularReduccionExcesoCuota();
    Fijar(64, Importe(62) - Importe(63));
    if (Importe(64) <= 0)
        Fijar(64, 0);

    const bool bDesde2006 = DesdeInicioBonificacion(Guardada(35));
    // An earlier acceptance still counts, so recomputing after another change does not drop the
    // bonus.
    const bool bConfirmadaAhora = bConfirmada || m_bBonificacionAceptada;
    // Without box 305 the bonus is computed unasked, provided the stored document is a notarial
    // one. With box 305 it waits for the user's consent. Both ways need a donation from the start
    // date on.
    const bool bCalcular = BonificacionPosible()
                           && ((Guardada(289) == CONST_SI && !Marcada(305) && bDesde2006)
                               || (Marcada(305) && bConfirmadaAhora && bDesde2006));
    const double dBonificacion = bCalcular ? CalcularBonificacion() : 0.0;
    if (dBonificacion > 0)
        Fijar(311, dBonificacion);
    else
        Vaciar({311});
    RecalcularTotalAIngresar();
}

// Deductions and bonus cannot bring the result below zero: 1250 less 100 less 1200 gives -50,
// written as 0.
void CLiquidacionMiltra::RecalcularTotalAIngresar()
{
    Fijar(66, Importe(64) - Importe(310) - Importe(311));
    if (Importe(66) < 0)
        Fijar(66, 0);
}

// Box 63 takes only the part of the excess above the bracket's limit: an excess of 1500 with a
// limit of 1000 gives 500, and an excess of 1000 or less empties the box.
void CLiquidacionMiltra::RecalcularReduccionExcesoCuota()
{
    const double dExceso = Importe(62) - Importe(53) * Importe(54);
    // The bracket as the list spells it or as the box was typed.
    const QString sTramo = m_casillas.Texto(18).toUpper();
    if (!kTramosConLimite.contains(sTramo)) {
        Vaciar({63});
        return;
    }
    const QDateTime fecha = Str2Time(Fecha());
    const QString sAnio = fecha.isValid() ? QString::number(fecha.date().year()) : QString();
    // The descending order puts the latest limit not after the donation year first: with rows for
    // 2003 and 2007, a donation of 2006 takes the 2003 one. With no row the limit is 0 and the
    // whole excess goes to box 63.
    QStringList aLimites;
    m_doc.EjecutaSQL(QStringLiteral("SELECT DEOBSERV FROM PACONCOD WHERE CDCONCEP = ? AND UPPER(CDCODIGO) = ? "
                                    "AND CDFILTRO <= ? ORDER BY CDFILTRO DESC"),
                     {CONST_PAT, sTramo, sAnio}, aLimites);
    const double dLimite = aLimites.isEmpty() ? 0.0 : aLimites.first().toDouble();
    if (dLimite < dExceso)
        Fijar(63, dExceso - dLimite);
    else
        Vaciar({63});
}

// Writes the case options and boxes 18, 87, 89, 63 and 64 into the document as a side effect.
// Boxes 63 and 64 must be settled on the page first, or the bonus is worked out from old figures.
double CLiquidacionMiltra::CalcularBonificacion()
{
    // The document computes it over the figures it stores: the page's.
    for (int n : {303, 304, 41, 42, 305})
        m_doc.SetCasilla(n, 0, Marcada(n) ? CONST_SI : CONST_NO);
    for (int n : {18, 87, 89, 63, 64})
        m_doc.SetCasilla(n, 0, m_casillas.Texto(n));
    return m_doc.CalcularBonificacion();
}

bool CLiquidacionMiltra::RevisarEstadoBtnBonificacion()
{
    const QString sGrupo = Guardada(17);
    const QString sParentesco = Guardada(16);
    const bool bGrupoIoII = GrupoIoII(m_casillas.Texto(17));
    const bool bDesde2006 = DesdeInicioBonificacion(Fecha());
    const auto hayPorcentaje = [&] {
        QStringList aPorcentajes;
        m_doc.GetBonificacion(Fecha(), aPorcentajes, sGrupo, sParentesco);
        return !aPorcentajes.isEmpty();
    };
    bool bOfrecer = false;
    if (Marcada(289))
        bOfrecer = hayPorcentaje() || (bGrupoIoII && bDesde2006);
    if (!bOfrecer && Marcada(288) && Marcada(305))
        bOfrecer = hayPorcentaje();
    // Last resort for a private document with consolidation and no percentage found: a group II
    // donee with a donation of 2007 is still offered the bonus.
    if (!bOfrecer && Marcada(305))
        bOfrecer = bGrupoIoII && Marcada(288) && bDesde2006;
    return bOfrecer;
}

bool CLiquidacionMiltra::ActualizarBtnBonificacion()
{
    if (RevisarEstadoBtnBonificacion()) {
        // The button opens only for box 305, the case where the bonus needs consent; in the others
        // RecalcularTotales fills box 311 by itself.
        m_casillas.Habilitar(kBotonBonificacion, Marcada(305));
        return true;
    }
    Vaciar({311});
    m_casillas.Habilitar(kBotonBonificacion, false);
    return false;
}

void CLiquidacionMiltra::HabilitarReduccion()
{
    Habilitar({kBotonReducciones, 601, 309}, true);
    // Comes after the general opening, because an automatic reduction leaves its type closed to
    // the user while the amount stays open.
    if (m_doc.ReduccionAutomatica(QString()))
        m_casillas.Habilitar(601, false);
}

// ---- Option handlers ----------------------------------------------------------------------

void CLiquidacionMiltra::OnClickAplicCasoGeneral()
{
    m_bBaseManual = false;
    OlvidarBonificacion();
    if (EsCasoGeneral()) {
        Habilitar({41, 42, 305}, false);
        Habilitar({kBotonBienes, kBotonCargas}, true);
        HabilitarReduccion();
        Habilitar({56, 306, 307, 38, 60}, false);
        // Leftovers of the average-rate case go before recomputing; an old box 415 would otherwise
        // be enough to trigger the totals.
        Vaciar({56, 415, 54, 64, 66, 310, 311, 63, 306, 307, 38, 59, 60});
        // Existing annexes already gave boxes 47 and 48 their totals, so the tariff is enough;
        // with none, they are created from the kinds of goods the document holds.
        if (PaginasAnexas() >= 1)
            RecalcularAplicacionTarifaGeneral();
        else
            RecargarDatosLiquidacion(m_doc.m_nHayBienUrb == 1, m_doc.m_nHayBienRust == 1,
                                     m_doc.m_nHayOtrosBienes == 1, true);
    } else {
        Habilitar({41, 42, 305}, true);
    }
    // An amount needs a reduction type. This comes last because HabilitarReduccion() opens box
    // 309.
    if (Vacia(601))
        m_casillas.Habilitar(309, false);
}

void CLiquidacionMiltra::OnClickAplicTipoMedio()
{
    m_bBaseManual = false;
    OlvidarBonificacion();
    if (!EsCasoTipoMedio()) {
        Habilitar({303, 304, 305, 41, 42}, true);
    } else {
        m_casillas.Habilitar(56, true);
        Habilitar({303, 304}, false);
        Vaciar({56, 415, 310, 63, 97, 99, 87, 88, 89, 53, 54, 55, 59, 62, 64, 66, 311});
        if (Marcada(305)) {
            // Consolidation does not start from goods, debts or reductions: their boxes are closed
            // and emptied, the annexes are removed, and the user types box 56 and, if wanted, the
            // rate in box 60.
            Habilitar({41, 42, kBotonBienes, kBotonCargas, kBotonReducciones, 601, 309, 306, 307, 38}, false);
            Vaciar({47, 48, 50, 601, 309, 52, 306, 307, 38, 60});
            m_casillas.Habilitar(60, true);
            // Ends only because each call takes a page off the document.
            while (m_doc.GetNumPaginas() > 2)
                m_doc.DestruirAnexo();
            m_casillas.Enfocar(56);
        } else {
            Habilitar({41, 42}, true);
            HabilitarReduccion();
            m_casillas.Habilitar(60, false);
            Vaciar({60});
        }
        if (Marcada(41) || Marcada(42)) {
            Habilitar({kBotonBienes, kBotonCargas}, true);
            m_casillas.Habilitar(305, false);
            HabilitarReduccion();
            // Only an accumulation of earlier donations has figures for these three boxes.
            Habilitar({306, 307, 38}, Marcada(42));
            if (!Marcada(42))
                Vaciar({306, 307, 38});
            if (PaginasAnexas() < 1)
                RecargarDatosLiquidacion(m_doc.m_nHayBienUrb == 1, m_doc.m_nHayBienRust == 1,
                                         m_doc.m_nHayOtrosBienes == 1, true);
            RecalcularAplicacionTarifaTipoMedio();
        } else {
            m_casillas.Habilitar(305, true);
        }
    }
    ActualizarBtnBonificacion();
    if (Vacia(601))
        m_casillas.Habilitar(309, false);
    // Only with box 41 or 42 is box 56 otherwise derived, so only there must a typed figure be
    // marked to survive recomputing.
    m_bBaseManualPermitida = Marcada(41) || Marcada(42);
}

// ---- Box handlers ---------------------------------------------------------------------------

void CLiquidacionMiltra::OnKillfocus48Cargas()
{
    // New charges change the net base, so a typed theoretical base is given up and derived again.
    m_bBaseManual = false;
    CalcularBases();
    RecalcularAplicacionTarifaGeneral();
    RecalcularAplicacionTarifaTipoMedio();
}

void CLiquidacionMiltra::OnKillfocusReduccion()
{
    m_bBaseManual = false;
    m_casillas.SalvarPagina();
    SetBaseLiquidable();
    if (EsCasoGeneral())
        RecalcularAplicacionTarifaGeneral();
    else if (EsCasoTipoMedio())
        RecalcularAplicacionTarifaTipoMedio();
}

// Takes a typed theoretical base. The page is saved before the check because the document receives
// no figure from here. If the check reports errors, box 56 is emptied and the texts are shown in
// one message, after which the recomputation still runs.
void CLiquidacionMiltra::OnKillfocus56BaseLiqT()
{
    if (m_bBaseManualPermitida)
        m_bBaseManual = true;
    m_casillas.SalvarPagina();
    QList<CTesalDoc::stError> aErrores;
    m_doc.ValidarBaseLiquidableTeorica(aErrores);
    if (!aErrores.isEmpty()) {
        m_doc.ObtenerDetallesListaErrores(aErrores);
        Vaciar({56});
        m_casillas.Enfocar(56);
        QString sTexto;
        for (const CTesalDoc::stError& error : std::as_const(aErrores))
            sTexto += QStringLiteral("- ") + error.sTexto + u'\n';
        MostrarMensaje(sTexto, MB_OK | MB_ICONINFORMATION);
    }
    m_casillas.FijarTexto(415, m_casillas.Texto(56));
    // A new base drops the typed rate, so the consolidation is worked out from the tariff until a
    // rate is typed again.
    if (Marcada(305))
        Vaciar({60});
    m_casillas.Enfocar(60);
    RecalcularAplicacionTarifaTipoMedio();
}

// The tariff boxes are emptied, then box 415 is refilled from box 56. RecalcularTotales decides
// which figures stay: with a rate in box 60 it empties the tariff ones again, without one it works
// from them.
void CLiquidacionMiltra::OnKillfocus60TipoMedio()
{
    m_bBaseManual = false;
    Habilitar({415, 97, 87, 88, 99, 89, 53, 55, 54, 59}, false);
    Vaciar({415, 97, 87, 88, 99, 89, 53, 55, 54, 59});
    RecalcularAplicacionTarifaTipoMedio();
}

void CLiquidacionMiltra::OnKillfocusImporteAcumulDonacion()
{
    m_bBaseManual = false;
    Fijar(56, Importe(52) + Importe(306));
    Fijar(415, Importe(56));
    // Box 56 is derived here, not typed. Withdrawing the permission during the call keeps the
    // shared handler from marking it as manual; afterwards a typed base is accepted again.
    m_bBaseManualPermitida = false;
    OnKillfocus56BaseLiqT();
    m_bBaseManualPermitida = true;
}

void CLiquidacionMiltra::OnKillfocusDeduccion()
{
    RecalcularTotales(false);
}

// Yes applies the bonus and No withdraws it, both redoing the totals. Cancel keeps the earlier
// answer and the amount in box 311, emptying the box only if it amounts to zero.
void CLiquidacionMiltra::OnBtnBonificacion()
{
    const int nRespuesta =
        MostrarMensaje(CargarTexto(CMiltraDoc::IDS_APLICAR_BONIFICACION), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (nRespuesta == IDYES) {
        const double dBonificacion = CalcularBonificacion();
        if (dBonificacion > 0) {
            Fijar(311, dBonificacion);
            // Recorded only when there is a bonus to apply, so that later calls to
            // RecalcularTotales(false) keep it.
            m_bBonificacionAceptada = true;
            RecalcularTotales(true);
        } else {
            Vaciar({311});
        }
    } else if (nRespuesta == IDNO) {
        m_bBonificacionAceptada = false;
        Vaciar({311});
        RecalcularTotales(false);
    } else if (Importe(311) == 0) {
        Vaciar({311});
    }
}
