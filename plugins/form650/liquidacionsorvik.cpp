/*
 * Computes the tax of the form from the page's boxes and writes the results back into them, so the
 * boxes carry the state from one step to the next. The reductions give the taxable base in box 45;
 * the marked case turns it, or the theoretical base in box 49, into a quota in box 48, 52 or 54;
 * the debt section takes that quota from box 55 down to the amount to pay in box 61. Order
 * matters, since a step reads boxes that the one before has just written.
 */
#include "form650/liquidacionsorvik.h"

#include "form650/lectortarifas.h"
#include "form650/sorvikdoc.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <cmath>
#include <iterator>

namespace {

// The check boxes of the two cases.
constexpr int kPlenoDominio = 108;
constexpr int kUsufructo = 109;
constexpr int kAdquisicion = 33;
constexpr int kAcumulacion = 34;
constexpr int kConsolidacion = 110;

// The left column, in the order boxes 130 to 145 keep it.
constexpr int kIzquierda[] = {105, 35, 117, 116, 36, 37, 38, 39, 40, 41, 42, 106, 107, 43, 44, 45};
// Box 130 + i keeps kIzquierda[i]: 116, at index 3, goes to 133 and 45, the last, to 145.
// Reordering the list would load copies already saved into the wrong boxes.
constexpr int kPrimeraCopiaIzquierda = 130;
// The form's own page, which keeps that copy.
constexpr int kPaginaFormulario = 0;
// What box 44 adds up, in this order.
constexpr int kReducciones[] = {36, 37, 38, 39, 40, 41, 42, 43, 106, 107};
// The accumulated donations.
constexpr int kDonaciones[] = {111, 112, 113, 114, 115};
// Boxes 114 and 115 are emptied with the others but are not disabled with them.
constexpr int kDonacionesEditables[] = {111, 112, 113};

// Tariff boxes of each case: band start, band tax, rest, rate, tax on the rest.
constexpr int kTarifaGeneral = 78;
constexpr int kTarifaAplicacion = 83;

// The comparison is exact and case-sensitive, so a caller with a code in mixed case has to convert
// it first.
bool Entre(const QString& sCodigo, std::initializer_list<const char*> codigos)
{
    for (const char* c : codigos)
        if (sCodigo == QLatin1String(c))
            return true;
    return false;
}

} // namespace

int CLiquidacionSorvik::DecimalesCasilla(int nCasilla)
{
    // Boxes 47 and 51 hold the multiplying coefficient, which needs four decimals.
    return nCasilla == 47 || nCasilla == 51 ? 4 : 2;
}

int CLiquidacionSorvik::DigitosCasilla(int nCasilla)
{
    return nCasilla == 47 || nCasilla == 51 || nCasilla == 53 ? 5 : 12;
}

double RedondearCentimoInferior(double dImporte)
{
    // A product stored as 2.5499999999 becomes 2550000 millionths here and so 255 cents;
    // truncating it directly would lose a cent.
    const long long nMillonesimas = std::llround(dImporte * 1e6);
    long long nCentimos = nMillonesimas / 10000;
    // Integer division truncates toward zero, so a negative amount with a remainder needs one cent
    // less: -1.234 gives -123 and then -124, that is -1.24.
    if (nMillonesimas % 10000 < 0)
        --nCentimos;
    return double(nCentimos) / 100.0;
}

CLiquidacionSorvik::CLiquidacionSorvik(CSorvikDoc& doc, ICasillasPagina& casillas)
    : m_doc(doc)
    , m_casillas(casillas)
{
}

void CLiquidacionSorvik::Vaciar(std::initializer_list<int> casillas)
{
    for (int n : casillas)
        Vaciar(n);
}

bool CLiquidacionSorvik::EsCasoGeneral() const
{
    return m_casillas.Marcada(kPlenoDominio) || m_casillas.Marcada(kUsufructo);
}

bool CLiquidacionSorvik::EsCasoAplicacionTipoMedio() const
{
    return m_casillas.Marcada(kAdquisicion) || m_casillas.Marcada(kAcumulacion) || m_casillas.Marcada(kConsolidacion);
}

bool CLiquidacionSorvik::EsPersonaFisica() const
{
    return CTesalDoc::Tratar_como_NIF(m_casillas.Texto(1));
}

QString CLiquidacionSorvik::FechaDevengo() const
{
    return m_casillas.Texto(27);
}

// ---- Tariffs ------------------------------------------------------------------------

double CLiquidacionSorvik::AplicarTarifa(double dBase, int nPrimera, bool bEscribir)
{
    // Band start 8000 with tax 600 and a rate of 8.5 on a base of 10000: the rest is 2000, its tax
    // 170 and the result 770. Without bEscribir no box changes and the tax on the rest is left
    // out, so the result is the band tax alone.
    double dInicio = 0, dCuota = 0, dTipo = 0;
    m_doc.GetInformacionTarifa(dBase, FechaDevengo(), dInicio, dCuota, dTipo);
    // Start and band tax are cut to cents before use, so that the rest is measured from the same
    // start the box receives.
    dInicio = RedondearCentimoInferior(dInicio);
    dCuota = RedondearCentimoInferior(dCuota);
    dTipo = dTipo * 100 * 0.01;
    double dCuotaResto = 0;
    if (bEscribir) {
        dCuotaResto = RedondearCentimoInferior((dBase - dInicio) * dTipo * 0.01);
        m_casillas.FijarImporte(nPrimera, dInicio);
        m_casillas.FijarImporte(nPrimera + 1, dCuota);
        m_casillas.FijarImporte(nPrimera + 2, dBase - dInicio);
        m_casillas.FijarImporte(nPrimera + 3, dTipo);
        m_casillas.FijarImporte(nPrimera + 4, dCuotaResto);
    }
    return dCuotaResto + dCuota;
}

double CLiquidacionSorvik::CoeficienteEnCasilla(int nCasilla)
{
    QString sGrupo, sParentesco, sTramo;
    m_doc.RecuperaGrupoTramo(m_casillas.Texto(1), m_casillas.Texto(2), sGrupo, sParentesco, sTramo);
    const double dCoeficiente = m_doc.GetCoeficienteMultiplicador(sGrupo, sTramo, FechaDevengo());
    // -1.0 means that no coefficient was found; the box is left empty instead of showing it.
    if (dCoeficiente == -1.0)
        Vaciar(nCasilla);
    else
        m_casillas.FijarImporte(nCasilla, dCoeficiente);
    if (dCoeficiente == 1.0)
        Vaciar(56);
    // With a coefficient of 1 box 56 is computed by RecalcularReduccionExcesoCuota, so it is
    // closed to typing; with another value, or none, the user may fill it.
    m_casillas.Habilitar(56, dCoeficiente != 1.0);
    return dCoeficiente;
}

void CLiquidacionSorvik::CalcularGeneral()
{
    const double dBase = m_casillas.Importe(45);
    // A negative base leaves the five tariff boxes unwritten.
    const double dCuotaIntegra = AplicarTarifa(dBase, kTarifaGeneral, dBase >= 0);
    m_casillas.FijarImporte(46, dCuotaIntegra);
    const double dCoeficiente = CoeficienteEnCasilla(47);
    // Without this test the -1.0 of a missing coefficient would turn the quota negative.
    m_casillas.FijarImporte(48, dCoeficiente == -1.0 ? 0.0 : dCoeficiente * dCuotaIntegra);
}

void CLiquidacionSorvik::RecalcularCasillasAplicacion()
{
    const double dBaseTeorica = m_casillas.Importe(49);
    // This also keeps the average rate below from dividing by zero.
    if (dBaseTeorica <= 0) {
        DeshabilitarCasosAplicacion();
        return;
    }
    const bool bConsolidacion = m_casillas.Marcada(kConsolidacion);
    // A consolidation with a typed rate does not use the tariff, so its boxes are emptied. Without
    // a rate the tariff is computed up to box 52, box 54 is emptied and the debt section starts
    // from 52.
    if (bConsolidacion && !m_casillas.Texto(53).isEmpty()) {
        BorrarCalculoTarifaAplicacion();
    } else {
        const double dCuotaIntegra = AplicarTarifa(dBaseTeorica, kTarifaAplicacion, true);
        m_casillas.FijarImporte(50, dCuotaIntegra);
        CoeficienteEnCasilla(51);
        // The coefficient is read back from the box because the value returned is -1.0 when there
        // is none.
        const double dCuotaTeorica = m_casillas.Importe(51) * dCuotaIntegra;
        m_casillas.FijarImporte(52, dCuotaTeorica);
        if (!bConsolidacion) {
            // A theoretical quota of 1700 on a base of 20000 gives 8.5 %. With a minimum of 9, box
            // 53 takes 9. The rate comes from the theoretical base but is applied to the taxable
            // base in box 45.
            const double dTipoMedio = RedondearCentimoInferior(dCuotaTeorica / dBaseTeorica * 100);
            const double dMinimo = m_doc.GetMinimoTipoMedioGravamen(FechaDevengo());
            m_casillas.FijarImporte(53, dTipoMedio >= dMinimo ? dTipoMedio : dMinimo);
            m_casillas.FijarImporte(54, m_casillas.Importe(53) * 0.01 * m_casillas.Importe(45));
            return;
        }
    }
    // Consolidation: the typed rate applies to the theoretical base.
    if (m_casillas.Texto(53).isEmpty())
        Vaciar(54);
    else
        m_casillas.FijarImporte(54, m_casillas.Importe(53) * 0.01 * dBaseTeorica);
}

// ---- Debt section -----------------------------------------------------------------------

void CLiquidacionSorvik::RecalcularCasillasDeuda()
{
    // These defaults serve the general case and also a page with no case marked.
    int nOrigen = 48;
    int nCoeficiente = 47;
    if (EsCasoAplicacionTipoMedio()) {
        nOrigen = m_casillas.Marcada(kConsolidacion) && m_casillas.Texto(53).isEmpty() ? 52 : 54;
        nCoeficiente = 51;
    }
    // Box 55 has to be written first: the reduction for excess quota reads it, and box 57 needs
    // both.
    m_casillas.FijarImporte(55, m_casillas.Importe(nOrigen));
    // A coefficient of 1 is the one case where box 56 is derived; otherwise what the user typed
    // stays.
    if (m_casillas.Importe(nCoeficiente) == 1.0)
        RecalcularReduccionExcesoCuota();
    m_casillas.FijarImporte(57, qMax(0.0, m_casillas.Importe(55) - m_casillas.Importe(56)));
    // In a consolidation an empty box 99 means that no bonus is applied, so a recalculation must
    // not fill it again.
    if (!(m_casillas.Marcada(kConsolidacion) && m_casillas.Texto(99).isEmpty()))
        RecalcularBonificacionCuota();
    // The bonus step already totals; this call serves the consolidation that skips it.
    CalcularTotales();
}

double CLiquidacionSorvik::LimiteTramoPatrimonio(const QString& sTramo) const
{
    // Takes the latest row whose CDFILTRO is not after the year of the date: with rows for 2010
    // and 2015, a date in 2013 reads the 2010 one. No row, or a failed query, gives a limit of 0,
    // and then the whole excess becomes the reduction.
    QStringList aLimites;
    CTesalDoc::EjecutaSQL(QStringLiteral("SELECT DEOBSERV FROM PACONCOD WHERE CDCONCEP = 'PAT' "
                                         "AND UPPER(CDCODIGO) = ? AND CDFILTRO <= ? ORDER BY CDFILTRO DESC LIMIT 1"),
                          {sTramo, FechaDevengo().right(4)}, aLimites);
    return aLimites.isEmpty() ? 0.0 : NumeroInicial(aLimites.first());
}

void CLiquidacionSorvik::RecalcularReduccionExcesoCuota()
{
    QString sGrupo, sParentesco, sTramo;
    m_doc.RecuperaGrupoTramo(m_casillas.Texto(1), m_casillas.Texto(2), sGrupo, sParentesco, sTramo);
    // Both Entre and the query, which compares with UPPER(CDCODIGO), expect capitals.
    sTramo = sTramo.toUpper();
    // Outside both cases the debt section follows the general case, and so
    // does the product.
    double dProducto = m_casillas.Importe(46) * m_casillas.Importe(47);
    if (!EsCasoGeneral() && EsCasoAplicacionTipoMedio())
        dProducto = m_casillas.Importe(50) * m_casillas.Importe(51);
    // The excess is what the quota in box 55 adds to tariff quota times coefficient: 1000 against
    // 700 leaves 300, and with a limit of 100 box 56 takes 200. An excess equal to the limit or
    // below it empties the box.
    const double dExceso = m_casillas.Importe(55) - dProducto;
    if (!Entre(sTramo, {"TRAMO1", "TRAMO2", "TRAMO3"})) {
        Vaciar(56);
        return;
    }
    const double dLimite = LimiteTramoPatrimonio(sTramo);
    if (dLimite < dExceso)
        m_casillas.FijarImporte(56, dExceso - dLimite);
    else
        Vaciar(56);
}

void CLiquidacionSorvik::RecalcularBonificacionCuota()
{
    QString sGrupo, sParentesco, sTramo;
    m_doc.RecuperaGrupoTramo(m_casillas.Texto(1), m_casillas.Texto(2), sGrupo, sParentesco, sTramo);
    QStringList aPorcentajes;
    m_doc.GetBonificacion(FechaDevengo(), aPorcentajes, sGrupo, sParentesco);
    // The first percentage of the list is the one applied, on box 57, which must be up to date:
    // 800 at 99 % gives 792.
    if (aPorcentajes.isEmpty())
        Vaciar(99);
    else
        m_casillas.FijarImporte(99, m_casillas.Importe(57) * NumeroInicial(aPorcentajes.first()) * 0.01);
    CalcularTotales();
}

void CLiquidacionSorvik::CalcularTotales()
{
    // 500 less a bonus of 495 and a deduction of 10 would be -5; the amount to pay stops at 0.
    m_casillas.FijarImporte(61, m_casillas.Importe(57) - m_casillas.Importe(99) - m_casillas.Importe(58)
                                    - m_casillas.Importe(59));
    if (m_casillas.Importe(61) <= 0)
        m_casillas.FijarImporte(61, 0);
}

// ---- Taxable base ---------------------------------------------------------------------

void CLiquidacionSorvik::RecalcularBaseLiquidable()
{
    double dReducciones = 0;
    for (int n : kReducciones)
        dReducciones += m_casillas.Importe(n);
    // From here the order is fixed: box 45 feeds a derived box 49, box 49 feeds the average-rate
    // case, and the debt section reads the quota that results.
    m_casillas.FijarImporte(44, dReducciones);
    m_casillas.FijarImporte(45, qMax(0.0, m_casillas.Importe(35) - dReducciones));
    if (EsCasoGeneral()) {
        if (EsPersonaFisica())
            CalcularGeneral();
    } else if (EsCasoAplicacionTipoMedio()) {
        // A theoretical base the user typed stays: only a derived one follows
        // the new taxable base.
        RevisarEstadoBaseLiquidable(false);
        if (EsPersonaFisica())
            RecalcularCasillasAplicacion();
    }
    RecalcularCasillasDeuda();
}

void CLiquidacionSorvik::RevisarEstadoBaseLiquidable()
{
    // After a click on a case box the flag is set, and a typed theoretical base is then emptied.
    RevisarEstadoBaseLiquidable(m_bCasoCambiado);
}

void CLiquidacionSorvik::RevisarEstadoBaseLiquidable(bool bVaciarTecleada)
{
    // Decides whether box 49 is typed by the user or derived, and closes it to typing when derived
    // or when the general case applies. The branches run from the general case to the most
    // specific ones, and what fits none of them leaves the box editable.
    const bool bAdquisicion = m_casillas.Marcada(kAdquisicion);
    const bool bAcumulacion = m_casillas.Marcada(kAcumulacion);
    const QString s147 = m_casillas.Texto(147);
    const bool bHeredero = m_casillas.Texto(148) == QLatin1String("H");
    const auto editable = [&] {
        m_casillas.Habilitar(49, true);
        if (bVaciarTecleada)
            Vaciar(49);
    };
    if (EsCasoGeneral()) {
        m_casillas.Habilitar(49, false);
        if (bVaciarTecleada)
            Vaciar(49);
    } else if (!bAdquisicion && !bAcumulacion) {
        editable();
    } else if (bAcumulacion && !bAdquisicion) {
        // With accumulation alone the theoretical base is the taxable base plus the donations in
        // box 111.
        m_casillas.Habilitar(49, false);
        m_casillas.FijarImporte(49, m_casillas.Importe(45) + m_casillas.Importe(111));
    } else if (bAcumulacion && bHeredero && Entre(s147, {"01", "02", "03", "04"})) {
        m_casillas.Habilitar(49, false);
        // The base is set aside the first time only. Later runs start from that copy: 50000 with
        // donations of 10000 gives 60000 however often this runs, while adding to box 49 itself
        // would give 70000 the second time.
        if (m_casillas.Texto(kCasillaBaseCreacion).isEmpty())
            m_casillas.FijarTexto(kCasillaBaseCreacion, m_casillas.Texto(49));
        m_casillas.FijarImporte(49, Currency2Double(m_casillas.Texto(kCasillaBaseCreacion)) + m_casillas.Importe(111));
    } else if (bHeredero && Entre(s147, {"02", "03", "04"})) {
        // Reached without accumulation, as the branch above takes these codes when it is marked.
        // Code 01 is not in this list and leaves the box editable.
        m_casillas.Habilitar(49, false);
        // Without donations to accumulate the base is the creation base again.
        if (!m_casillas.Texto(kCasillaBaseCreacion).isEmpty())
            m_casillas.FijarTexto(49, m_casillas.Texto(kCasillaBaseCreacion));
    } else {
        editable();
    }
}

// ---- Cases ----------------------------------------------------------------------------

void CLiquidacionSorvik::AplicarCasoGeneral()
{
    // The marks are removed first because DeshabilitarCasosAplicacion looks at the consolidation
    // mark to decide whether box 53 is kept.
    m_casillas.Marcar(kAdquisicion, false);
    m_casillas.Marcar(kConsolidacion, false);
    DeshabilitarCasosAplicacion();
    RevisarEstadoBaseLiquidable();
    // An empty box 116 suggests that a consolidation emptied the left column. It is brought back
    // before CalcularGeneral, which reads box 45 from it.
    if (m_casillas.Texto(116).isEmpty())
        CargarIzquierda();
    // A click can also remove the mark; then, as for a taxpayer who is not a natural person, the
    // boxes of the case are emptied.
    if (EsCasoGeneral() && EsPersonaFisica())
        CalcularGeneral();
    else
        DeshabilitarGeneral();
    RecalcularCasillasDeuda();
}

void CLiquidacionSorvik::AplicarCasoAplicacionTipoMedio(bool bConsolidacion)
{
    m_casillas.Marcar(kPlenoDominio, false);
    m_casillas.Marcar(kUsufructo, false);
    DeshabilitarGeneral();
    if (bConsolidacion) {
        m_casillas.Marcar(kAdquisicion, false);
        m_casillas.Marcar(kAcumulacion, false);
        // Marking the consolidation sets the left column aside and empties it, in that order, or
        // the copy would be blank. Removing the mark brings the column back.
        if (m_casillas.Marcada(kConsolidacion)) {
            GuardarIzquierda();
            BorrarIzquierda();
        } else {
            CargarIzquierda();
        }
        Vaciar(53);
    } else {
        if (m_casillas.Texto(116).isEmpty())
            CargarIzquierda();
        m_casillas.Marcar(kConsolidacion, false);
    }
    // Without accumulation the donations are dropped, so that box 111 adds nothing to the base
    // derived below.
    if (m_casillas.Marcada(kAcumulacion)) {
        m_casillas.Habilitar(112, true);
        m_casillas.Habilitar(113, true);
    } else {
        OlvidarDonaciones();
    }
    // The rate is typed in a consolidation; in the other two cases it is the average rate computed
    // from the tariff.
    m_casillas.Habilitar(53, m_casillas.Marcada(kConsolidacion));
    // Has to follow the restored column and the donations step, since a derived box 49 is built
    // from boxes 45 and 111.
    RevisarEstadoBaseLiquidable();
    if (EsCasoAplicacionTipoMedio() && EsPersonaFisica())
        RecalcularCasillasAplicacion();
    else
        DeshabilitarCasosAplicacion();
    RecalcularCasillasDeuda();
}

void CLiquidacionSorvik::RecalcularCasoMarcado()
{
    // Emptying a case takes box 56 with it, though the user types it
    // wherever the coefficient is not 1.
    const QString sReduccionExceso = m_casillas.Texto(56);
    const bool bPersonaFisica = EsPersonaFisica();
    if (EsCasoGeneral()) {
        DeshabilitarCasosAplicacion();
        if (bPersonaFisica)
            CalcularGeneral();
        else
            DeshabilitarGeneral();
    } else if (EsCasoAplicacionTipoMedio()) {
        DeshabilitarGeneral();
        if (bPersonaFisica)
            RecalcularCasillasAplicacion();
        else
            DeshabilitarCasosAplicacion();
    }
    // The typed reduction returns before the debt section subtracts it. With a coefficient of 1 it
    // is not restored, because the debt section computes it.
    if (m_casillas.Importe(EsCasoAplicacionTipoMedio() ? 51 : 47) != 1.0)
        m_casillas.FijarTexto(56, sReduccionExceso);
    RecalcularCasillasDeuda();
}

// ---- Emptying and the left column ------------------------------------------------------

void CLiquidacionSorvik::DeshabilitarGeneral()
{
    Vaciar({78, 79, 80, 81, 82, 46, 47, 48, 56});
}

void CLiquidacionSorvik::BorrarCalculoTarifaAplicacion()
{
    // Boxes 53 and 54 stay: RecalcularCasillasAplicacion calls this when a rate has been typed and
    // reads that rate right afterwards.
    Vaciar({83, 84, 85, 86, 87, 50, 51, 52});
}

void CLiquidacionSorvik::DeshabilitarCasosAplicacion()
{
    BorrarCalculoTarifaAplicacion();
    const bool bConsolidacion = m_casillas.Marcada(kConsolidacion);
    // In a consolidation the rate was typed by the user, so a theoretical base of zero does not
    // erase it.
    if (!bConsolidacion)
        Vaciar(53);
    Vaciar(54);
    // While accumulation is marked the donations are input for box 49 and must survive this
    // emptying.
    if (!m_casillas.Marcada(kAcumulacion))
        OlvidarDonaciones();
    if (!bConsolidacion)
        m_casillas.Habilitar(53, false);
}

void CLiquidacionSorvik::OlvidarDonaciones()
{
    for (int n : kDonaciones)
        Vaciar(n);
    for (int n : kDonacionesEditables)
        m_casillas.Habilitar(n, false);
}

void CLiquidacionSorvik::BorrarIzquierda()
{
    for (int n : kIzquierda)
        Vaciar(n);
}

void CLiquidacionSorvik::GuardarIzquierda()
{
    int nCopia = kPrimeraCopiaIzquierda;
    // The copies go to the document and not through the page's boxes, and advance in step with
    // kIzquierda.
    for (int n : kIzquierda)
        m_doc.SetCasilla(nCopia++, kPaginaFormulario, m_casillas.Texto(n));
}

void CLiquidacionSorvik::CargarIzquierda()
{
    // A column never set aside stays as it is: an empty box 116 is not
    // always the mark of a consolidation.
    const auto copia = [this](int i) { return m_doc.GetCasilla(kPrimeraCopiaIzquierda + i, kPaginaFormulario); };
    // One copy with text is enough to show that the column was set aside.
    bool bGuardada = false;
    for (int i = 0; i < int(std::size(kIzquierda)) && !bGuardada; ++i)
        bGuardada = !copia(i).isEmpty();
    if (!bGuardada)
        return;
    // Empty copies are written too, so a box filled since the column was set aside returns to
    // empty.
    for (int i = 0; i < int(std::size(kIzquierda)); ++i)
        m_casillas.FijarTexto(kIzquierda[i], copia(i));
}

// ---- Events -------------------------------------------------------------------------------

void CLiquidacionSorvik::OnPlenoDominio()
{
    // Raised before the case is applied, because RevisarEstadoBaseLiquidable reads it on the way.
    m_bCasoCambiado = true;
    AplicarCasoGeneral();
}

void CLiquidacionSorvik::OnUsufructo()
{
    // Both boxes lead to the same calculation, which asks only whether either is marked.
    OnPlenoDominio();
}

void CLiquidacionSorvik::OnAdquisicionClick()
{
    m_bCasoCambiado = true;
    AplicarCasoAplicacionTipoMedio(false);
}

void CLiquidacionSorvik::OnAcumulacionClick()
{
    OnAdquisicionClick();
}

void CLiquidacionSorvik::OnConsolDominio()
{
    m_bCasoCambiado = true;
    AplicarCasoAplicacionTipoMedio(true);
}

void CLiquidacionSorvik::On049BaseLiquidableKillfocus()
{
    // The check below receives nothing but the error list, so the page is saved before the
    // document runs it.
    m_casillas.SalvarPagina();
    if (!m_casillas.Marcada(kConsolidacion)) {
        QList<CTesalDoc::stError> aErrores;
        m_doc.ValidarBaseLiquidableTeorica(aErrores);
        // A rejected base is emptied and the focus returns to it, but the method goes on, so the
        // boxes that depend on it are recalculated without it.
        if (!aErrores.isEmpty()) {
            m_doc.ObtenerDetallesListaErrores(aErrores);
            Vaciar(49);
            m_casillas.Enfocar(49);
            QString sTexto;
            for (const CTesalDoc::stError& error : std::as_const(aErrores))
                sTexto += QStringLiteral("- ") + error.sTexto + u'\n';
            MostrarMensaje(sTexto, MB_OK | MB_ICONINFORMATION);
        }
    }
    if (EsPersonaFisica())
        RecalcularCasillasAplicacion();
    RecalcularCasillasDeuda();
}

void CLiquidacionSorvik::On056ReduccionExcesoCuotaKillfocus()
{
    RecalcularCasillasDeuda();
}

void CLiquidacionSorvik::On058DeduccionDobleKillfocus()
{
    // Same rule as in the debt section: a consolidation with box 99 empty stays without a bonus.
    if (!m_casillas.Marcada(kConsolidacion) || !m_casillas.Texto(99).isEmpty())
        RecalcularBonificacionCuota();
    CalcularTotales();
}

void CLiquidacionSorvik::On059DeduccionCuotasKillfocus()
{
    CalcularTotales();
}

void CLiquidacionSorvik::OnKillfocusTipoMedioEfectivo()
{
    if (!EsPersonaFisica())
        return;
    // The same bases as in RecalcularCasillasAplicacion: the theoretical one in a consolidation,
    // the taxable one otherwise. A rate of 8.5 on 20000 gives 1700.
    const double dBase = m_casillas.Importe(m_casillas.Marcada(kConsolidacion) ? 49 : 45);
    const double dCuota = m_casillas.Importe(53) * dBase * 0.01;
    if (dCuota > 0)
        m_casillas.FijarImporte(54, dCuota);
    else
        Vaciar(54);
    // In a consolidation this empties the tariff boxes when a rate was typed and fills them again
    // when the rate was removed.
    RecalcularCasillasAplicacion();
    RecalcularCasillasDeuda();
    CalcularTotales();
}

void CLiquidacionSorvik::OnKillfocusImporteDonacionesAcumular()
{
    // 10000 against 4000 leaves 6000 in box 115; a difference of zero or less leaves it empty.
    const double dDiferencia = m_casillas.Importe(111) - m_casillas.Importe(114);
    if (dDiferencia > 0)
        m_casillas.FijarImporte(115, dDiferencia);
    else
        Vaciar(115);
}

void CLiquidacionSorvik::OnKillfocusReduccion(int nCasilla)
{
    if (m_casillas.Texto(nCasilla).isEmpty())
        m_casillas.FijarTexto(nCasilla, Double2Currency(0, 2, true, false));
    RecalcularBaseLiquidable();
}

void CLiquidacionSorvik::OnKillfocusNumPresentacion()
{
    QString sNumero = m_casillas.Texto(113);
    // An empty number stays empty instead of being padded to six characters.
    if (sNumero.isEmpty())
        return;
    Padding(sNumero, 6);
    m_casillas.FijarTexto(113, sNumero);
}

void CLiquidacionSorvik::OnBtnBonificacion()
{
    const int nRespuesta =
        MostrarMensaje(CargarTexto(CSorvikDoc::IDS_APLICAR_BONIFICACION), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (nRespuesta == IDYES) {
        RecalcularBonificacionCuota();
        return;
    }
    // Cancel keeps a bonus already in the box. With none there, it ends like No: box 99 is emptied
    // and the total redone. In a consolidation that empty box keeps the bonus off in later
    // recalculations; in the other cases the debt section computes it again.
    if (nRespuesta == IDCANCEL && m_casillas.Importe(99) != 0)
        return;
    Vaciar(99);
    CalcularTotales();
}
