/*
 * Looks up scale bands, coefficients, bonuses and amounts in PATARIFA by model, tariff, type and
 * date, and converts the text of the rows to numbers. On top of these look-ups one method
 * calculates the bonus from the boxes of the page, and another reports the tariffs missing at the
 * donation date. The look-ups say "nothing found" in different ways, an empty list, a 0 or a
 * false, so a caller has to know which one it is using.
 */
#include "form651/miltradoc.h"

#include "document/tarifasgrupo.h"
#include "form651/constantesmiltra.h"
#include "foundation/fechasmoneda.h"
#include "foundation/textos.h"

// The tariff look-ups of form 651 and the bonus it computes itself. Every
// look-up runs its query again; the date is bound as a date and both ends of
// a validity are included.

namespace {

// The state act's scale and coefficients are form 650's rows; the region's
// bonuses are model 651A1's.
const QString kModeloEstatal = QStringLiteral("650A1");
const QString kModeloBonificacion = QStringLiteral("651A1");

const QString kTipoEscala = QStringLiteral("ESCALA");
const QString kTipoRango = QStringLiteral("RANGO");
const QString kTipoPorcentaje = QStringLiteral("PORCENTAJE");
const QString kTipoImporte = QStringLiteral("IMPORTE");
const QString kEscala = QStringLiteral("SYD");

const QString kGrupoIII = QStringLiteral("III");

// The condition of the rows in force at the bound date.
const QString kEnVigor = QStringLiteral(" AND ? BETWEEN FECDESDE AND FECHASTA");

double Numero(const QString& sTexto)
{
    return sTexto.toDouble();
}

} // namespace

// False means an invalid date or a failed query; true with an empty aTramo means that no band
// covers the base. ValidarTarifasEnVigor reports only the second as a missing tariff.
bool CMiltraDoc::BuscarTramoEscala(const QString& sFecha, double dBase, QStringList& aTramo)
{
    aTramo.clear();
    const QDateTime fecha = Str2Time(sFecha);
    if (!fecha.isValid())
        return false;
    // Rounded to cents so that a base cannot fall between two bands: if one ends at 100.00 and the
    // next starts at 100.01, a base of 100.004 would match neither, but 100.00 matches the first.
    const double dBaseCentimos = QString::asprintf("%.2f", dBase).toDouble();
    QStringList aInicios, aCuotas, aPorcentajes;
    if (!EjecutaSQL(QStringLiteral("SELECT RANGOINI, VIMPORTE, PORCENTJ FROM PATARIFA WHERE CDMODELO <= ? AND "
                                   "CDTIPTAF = ? AND CDTARIFA = ? AND ? BETWEEN RANGOINI AND RANGOFIN")
                        + kEnVigor,
                    {kModeloEstatal, kTipoEscala, kEscala, dBaseCentimos, fecha}, aInicios, aCuotas, aPorcentajes))
        return false;
    if (!aInicios.isEmpty())
        aTramo = {aInicios.first(), aCuotas.first(), aPorcentajes.first()};
    return true;
}

// When no band covers the base this returns true and leaves the three results untouched, so the
// caller has to give them a starting value.
bool CMiltraDoc::GetInformacionTarifa(const QString& sFecha, double dBase, double& dInicioTramo, double& dCuotaTramo,
                                      double& dPorcentaje)
{
    QStringList aTramo;
    if (!BuscarTramoEscala(sFecha, dBase, aTramo))
        return false;
    if (aTramo.isEmpty())
        return true;
    // The first band is stored from -0.01 so that a base of 0 falls in it.
    const double dInicio = Numero(aTramo[0]);
    // Compared as text with two decimals, because -0.01 has no exact binary form and a direct
    // comparison of doubles could miss it.
    dInicioTramo = QString::asprintf("%.2f", dInicio) == u"-0.01" ? 0.0 : dInicio;
    dCuotaTramo = Numero(aTramo[1]);
    dPorcentaje = Numero(aTramo[2]);
    return true;
}

// A result of 0 stands for no coefficient, whether the group, the bracket, the date, the query or
// the row is what failed. ValidarTarifasEnVigor relies on this to find a missing one.
double CMiltraDoc::GetCoeficienteMultiplicador(const QString& sGrupo, const QString& sTramo, const QString& sFecha)
{
    const QString sTarifa = TarifaDelGrupo(sGrupo, &CTarifasGrupo::sCoeficiente);
    const int nTramo = NumeroTramo(sTramo, 0);
    const QDateTime fecha = Str2Time(sFecha);
    if (sTarifa.isEmpty() || nTramo == 0 || !fecha.isValid())
        return 0.0;
    QStringList aCoeficientes;
    if (!EjecutaSQL(QStringLiteral("SELECT PORCENTJ FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? AND "
                                   "CDTIPTAF = ? AND RANGOINI = ?")
                        + kEnVigor,
                    {kModeloEstatal, sTarifa, kTipoRango, nTramo, fecha}, aCoeficientes)
        || aCoeficientes.isEmpty())
        return 0.0;
    return Numero(aCoeficientes.first());
}

double CMiltraDoc::GetMinimoTipoMedioGravamen(const QString& sFecha)
{
    const QDateTime fecha = Str2Time(sFecha);
    if (!fecha.isValid())
        return 0.0;
    QStringList aMinimo;
    // MIN yields one row even when nothing matches, with a null in it, so that case does not show
    // as an empty list.
    if (!EjecutaSQL(QStringLiteral("SELECT MIN(PORCENTJ) FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? AND "
                                   "CDTIPTAF = ?")
                        + kEnVigor,
                    {kModeloEstatal, kEscala, kTipoEscala, fecha}, aMinimo)
        || aMinimo.isEmpty())
        return 0.0;
    return Numero(aMinimo.first());
}

bool CMiltraDoc::GetBonificacion(const QString& sFecha, QStringList& aPorcentajes, const QString& sGrupo,
                                 const QString& sParentesco)
{
    aPorcentajes.clear();
    QString sTarifa = TarifaDelGrupo(sGrupo, &CTarifasGrupo::sBonificacion);
    // A group without a bonus tariff is a normal outcome: true, with an empty list.
    if (sTarifa.isEmpty())
        return true;
    // In group III the bonus depends on the kinship, so its code is appended to the tariff:
    // kinship "HE" gives the tariff of the group followed by HE.
    if (sGrupo == kGrupoIII)
        sTarifa += sParentesco;
    const QDateTime fecha = Str2Time(sFecha);
    if (!fecha.isValid())
        return false;
    // DISTINCT merges rows with the same percentage; several different ones may still come back,
    // and CalcularBonificacion takes the first.
    return EjecutaSQL(QStringLiteral("SELECT DISTINCT PORCENTJ FROM PATARIFA WHERE CDMODELO = ? AND CDTIPTAF = ? "
                                     "AND CDTARIFA = ?")
                          + kEnVigor,
                      {kModeloBonificacion, kTipoPorcentaje, sTarifa, fecha}, aPorcentajes);
}

double CMiltraDoc::CalcularBonificacion()
{
    const QString sFecha = Casilla(35);
    QStringList aPorcentajes;
    // The result is not needed here: an invalid date and a group without bonus both leave the list
    // empty, and the bonus is then 0.
    GetBonificacion(sFecha, aPorcentajes, Casilla(17), Casilla(16));
    if (aPorcentajes.isEmpty())
        return 0.0;
    const double dTipo = Numero(aPorcentajes.first()) * 0.01;

    const auto marcada = [this](int nCasilla) { return Casilla(nCasilla) == CONST_SI; };
    const auto importe = [this](int nCasilla) { return Currency2Double(Casilla(nCasilla)); };
    double dBase = 0.0;
    // Ownership and usufruct go before the other cases; with none of the five boxes marked the
    // base, and so the bonus, is 0.
    if (marcada(304) || marcada(303)) {
        // The quota the page bonifies: adjusted by the coefficient, less the
        // reduction for excess quota.
        const double dCoeficiente = GetCoeficienteMultiplicador(Casilla(17), Casilla(18).toUpper(), sFecha);
        // With 1000 in box 87, 200 in 89, a coefficient of 1.5 and 100 in 63 the base is 1200 *
        // 1.5 - 100 = 1700; a bonus of 10 % then gives 170.
        dBase = (importe(87) + importe(89)) * dCoeficiente - importe(63);
    } else if (marcada(41) || marcada(42) || marcada(305)) {
        dBase = importe(64);
    }
    return dBase * dTipo;
}

// The results are set to 0 only when the query runs and finds no row. After an invalid date or a
// failed query they keep what the caller put in them.
bool CMiltraDoc::GetImporteTarifa(const QString& sFecha, const QString& sTarifa, double& dPorcentaje,
                                  double& dImporte)
{
    const QDateTime fecha = Str2Time(sFecha);
    if (!fecha.isValid())
        return false;
    QStringList aPorcentajes, aImportes;
    if (!EjecutaSQL(QStringLiteral("SELECT PORCENTJ, VIMPORTE FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? "
                                   "AND CDTIPTAF = ?")
                        + kEnVigor,
                    {GetCodModelo(), sTarifa, kTipoImporte, fecha}, aPorcentajes, aImportes))
        return false;
    if (aPorcentajes.isEmpty()) {
        dPorcentaje = dImporte = 0.0;
        return false;
    }
    dPorcentaje = Numero(aPorcentajes.first());
    dImporte = Numero(aImportes.first());
    return true;
}

bool CMiltraDoc::GetFundamentoLegal(bool bExencion, QStringList& aCodigos, QStringList& aTextos)
{
    return Obtener_Fundamentos(aCodigos, aTextos, bExencion ? QStringLiteral("FEX") : QStringLiteral("FSU"),
                               CargarTexto(IDS_MODELO));
}

// ---- Tariffs in force -----------------------------------------------------------------

void CMiltraDoc::ValidarTarifasEnVigor(QList<stError>& aErrores)
{
    const QString sFecha = Casilla(35);
    const QDateTime fecha = Str2Time(sFecha);
    if (!fecha.isValid())
        return;

    // Adds a finding on page 0, with the tariff and the date in place of %1 and %2 of its text;
    // without a tariff %1 simply disappears.
    const auto hallazgo = [&](int nCasilla, const QString& sCodigo, const QString& sTarifa = QString()) {
        QString sTexto, sTipo;
        ObtenerDetallesError(sCodigo, sTexto, sTipo);
        sTexto.replace(QStringLiteral("%1"), sTarifa).replace(QStringLiteral("%2"), sFecha);
        aErrores.append(stError(nCasilla, 0, sCodigo, sTexto, sTipo));
    };

    // The base page 1 applies the scale to in the case marked: the net base
    // with full ownership or usufruct, the theoretical base otherwise; none
    // without a case or with a consolidation at a typed rate. A base of 0
    // takes no tariff.
    double dBase = 0.0;
    if (PlenoDominioOUsufructo())
        dBase = ValorCasilla(52);
    else if (NudaPropiedadOAcumulacion() || (Consolidacion() && ValorCasilla(60) == 0.0))
        dBase = ValorCasilla(56);
    if (dBase != 0.0) {
        QStringList aTramo;
        // A query that fails is not reported as a missing tariff; only one that ran and found no
        // band is.
        if (BuscarTramoEscala(sFecha, dBase, aTramo) && aTramo.isEmpty())
            hallazgo(35, CONST_ERR_651A200052, kEscala);

        // A company takes no wealth bracket: its coefficient is none.
        const QString sCoeficiente = TarifaDelGrupo(Casilla(17), &CTarifasGrupo::sCoeficiente);
        const int nTramo = NumeroTramo(Casilla(18), 0);
        if (sCoeficiente.isEmpty())
            hallazgo(17, CONST_ERR_651A200053);
        if (nTramo == 0 && Tratar_como_NIF(Casilla(1)))
            hallazgo(18, CONST_ERR_651A200054);
        // Looked up only when group and bracket are both known, so that a fault already reported
        // above does not give a second finding. Brackets count from 1 and the table from 0, hence
        // the - 1.
        if (!sCoeficiente.isEmpty() && nTramo != 0
            && GetCoeficienteMultiplicador(Casilla(17), Casilla(18), sFecha) == 0.0)
            hallazgo(35, CONST_ERR_651A200052, sCoeficiente + u' ' + QLatin1String(kNumeroTramo[nTramo - 1].sTramo));
    }

    const QString sReduccion = Casilla(601);
    double dPorcentaje = 0.0, dImporte = 0.0;
    // Checked whatever the base is, unlike the scale and the coefficient.
    if (!sReduccion.isEmpty() && !GetImporteTarifa(sFecha, sReduccion, dPorcentaje, dImporte))
        hallazgo(35, CONST_ERR_651A200052, sReduccion);
}
