/*
 * Looks up in the database what a form 620 valuation is worked out from: technical data, lists of
 * makes and models, new values, engine amounts, age percentages and the tax rate. The date text
 * becomes a query value in Fecha, and the queries then run through PrimerValor for one number,
 * Lista for codes with names, or LeerCatalogo for a catalogue row. Look-ups that return an
 * optional keep a missing row apart from a stored 0, and FaltaValoracionBarco relies on that to
 * name what is missing. The getters that return a plain double give 0 in both cases.
 */
#include "form620/cavreldoc.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/referenciasets.h"
#include "form620/constantescavrel.h"
#include "foundation/fechasmoneda.h"

#include <QVariant>
#include <algorithm>
#include <cmath>
#include <optional>

// The valuation look-ups of form 620. Of several rows in force on the
// accrual date, the one that came in force last is taken (for tariffs, then
// the lowest NUMORDEN).

using namespace Cavrel;

namespace {

// The tariffs of every model up to this key apply, a text comparison; the
// tax rate must be this model's own.
const QString kModeloTarifas = QStringLiteral("620A1");
// The CDTIPTAF under which the engine factor and the tax rate are stored. The look-ups of engine
// amounts and age percentages go by CDTARIFA alone.
const QString kTipoPorcentaje = QStringLiteral("PORCENTAJE");

// The CDTARIFA of the factor that GetBaseImponible applies to a value when bMotor is set.
const QString kTarifaMotor = QStringLiteral("MOT");

// The engine amounts of a boat per unit of power, by fuel: up to 50 and
// above.
constexpr double kPotenciaBase = 50.0;
// One row per fuel, holding the CDTARIFA codes of its two amounts. For a fuel outside the table
// ImporteMotor gives 0 and FaltaValoracionBarco reports no engine amount as missing.
struct CTarifasMotor
{
    // A reference, not a copy: the constant named in the table must live as long as the table.
    const QString& sCombustible;
    const char* sBase;
    const char* sFraccionSuperior;
};
const CTarifasMotor kTarifasMotor[] = {
    {kCombustibleGasolina, "GAB", "GAF"},
    {kCombustibleDiesel, "DIB", "DIF"},
};

// Type letters that run no query of their own.
const QStringList kTiposConValorPorModelo = {"A", "B", "G", "H"};
// GetPorcentajeSegunAnyos answers 100 for these at any age, so they keep their whole value.
const QStringList kTiposSinDepreciacion = {"E", "F", "J"};

// Turns a date text into the value bound to a query. The placeholders go by position, so a test of
// start and end date binds it twice.
QVariant Fecha(const QString& sFecha)
{
    return Str2Time(sFecha);
}

// The first column of the first row, as a number; none without a row or
// after a database error, which was shown.
std::optional<double> PrimerValor(const QString& sConsulta, const QVariantList& parametros)
{
    QStringList valores;
    // A failed query and an empty result give the same answer, so callers can't tell them apart.
    if (!CTesalDoc::EjecutaSQL(sConsulta, parametros, valores) || valores.isEmpty())
        return std::nullopt;
    // Text that is not a number reads as 0, and such a row still counts as found.
    return valores.first().toDouble();
}

// The same in PATARIFA, for the models up to 620A1, under a further
// condition on its own columns and values.
std::optional<double> ValorTarifa(const QString& sColumna, const QString& sCondicion, QVariantList valores)
{
    // The model key fills the first placeholder of the query below, so it must stand before the
    // values of the condition. The list is taken by value, so the caller's own stays as it was.
    valores.prepend(kModeloTarifas);
    // The column and the condition become part of the SQL text, so they must be fixed fragments of
    // this code; data goes through the placeholders. As text, "610" and "620A1" pass the model
    // test and "620B" does not. The model takes no part in the sort: a row of a lower key that
    // came in force later goes before one of 620A1.
    return PrimerValor(QStringLiteral("SELECT %1 FROM PATARIFA WHERE CDMODELO <= ? AND %2 "
                                      "ORDER BY FECDESDE DESC, NUMORDEN ASC")
                           .arg(sColumna, sCondicion),
                       valores);
}

// The row of a catalogue model in force on the date, handed to `fila`;
// nothing without one.
template <class Set, class F>
void LeerCatalogo(CDaoDatabase* pDB, const QString& sMarca, const QString& sModelo, const QString& sFecha, F&& fila)
{
    // The row is handed over inside the guarded block, while the recordset is still open, so
    // `fila` has to copy what it needs and not keep the reference.
    ProtegerDao([&] {
        Set rs(pDB);
        // Declared after the recordset, so it is destroyed before it, also when Open or `fila`
        // throws.
        CDaoCierre cierre(rs);
        // Both end dates count as in force. A row without FECHASTA is not found, since a
        // comparison with null is not true. The four parameters below follow the order of these
        // placeholders.
        rs.m_strFilter = QStringLiteral("[CDMARVEH] = ? AND [CDMODVEH] = ? AND [FECDESDE] <= ? AND [FECHASTA] >= ?");
        rs.m_lstParametros = {sMarca, sModelo, Fecha(sFecha), Fecha(sFecha)};
        rs.m_strSort = QStringLiteral("[FECDESDE] DESC");
        rs.Open(dbOpenSnapshot);
        if (!rs.IsEOF())
            fila(rs);
    });
}

// A list look-up: codes and names of every row, the lists emptied first.
bool Lista(const QString& sConsulta, const QVariantList& parametros, QStringList& aCodigos, QStringList& aNombres)
{
    // Emptied before the query, so that a failure does not leave the codes of an earlier choice on
    // offer.
    aCodigos.clear();
    aNombres.clear();
    return CTesalDoc::EjecutaSQL(sConsulta, parametros, aCodigos, aNombres);
}

// Brings a negative catalogue figure up to 0 and leaves others alone: -1 gives 0, 1598 stays 1598.
double NoNegativo(double dValor)
{
    return std::max(dValor, 0.0);
}

} // namespace

// ---- Technical data ----------------------------------------------------------------------

void CCavrelDoc::GetValoresAutomovil(stAutomovil& automovil)
{
    // The structure serves both ways: make, model and date must be set on entry, and the technical
    // fields are filled in. Without a row in force these keep what they held, so a caller that
    // reuses the structure must reset them itself.
    LeerCatalogo<CPatecautSet>(GetDatabase(), automovil.marca, automovil.modelo, automovil.fecha,
                               [&](const CPatecautSet& rs) {
                                   automovil.cilindrada = NoNegativo(rs.m_VCILINDR);
                                   automovil.descTecnica = rs.m_DSTECNIC;
                                   automovil.potenciaFiscal = NoNegativo(rs.m_VPOTFISC);
                               });
}

// Works as GetValoresAutomovil does, with the maker in the place of the make, and likewise leaves
// the fields untouched when no row is found.
void CCavrelDoc::GetValoresEmbarcacion(stEmbarcacion& embarcacion)
{
    LeerCatalogo<CPatecembSet>(GetDatabase(), embarcacion.fabricante, embarcacion.modelo, embarcacion.fecha,
                               [&](const CPatecembSet& rs) {
                                   embarcacion.eslora = NoNegativo(rs.m_VESLORA);
                                   embarcacion.manga = NoNegativo(rs.m_VMANGA);
                                   // Taken as stored, without the lower limit of 0 that the length
                                   // and the beam get.
                                   embarcacion.metrosVela = rs.m_VMETVELA;
                                   embarcacion.casco = rs.m_CDCASCO;
                               });
}

// No date is tested: the row with the latest start decides, even if its period is over, and
// between equal starts the lowest type letter.
QString CCavrelDoc::GetTipoBarco(const QString& sFabricante, const QString& sModelo)
{
    QStringList tipos;
    EjecutaSQL(QStringLiteral("SELECT ITIPVEH4 FROM PAPREVEH WHERE CDMARVEH = ? AND CDMODVEH = ? "
                              "ORDER BY FDESDE DESC, ITIPVEH4 ASC"),
               {sFabricante, sModelo}, tipos);
    // Gives an empty string when the query found nothing or failed.
    return tipos.value(0);
}

// ---- Lists ------------------------------------------------------------------------------------

bool CCavrelDoc::GetMarcasVehiculos(const QString& sTipo, QStringList& aCodigos, QStringList& aNombres)
{
    // The accrual date comes from its box here, while the other lists get their date from the
    // caller.
    const QVariant fecha = Fecha(Casilla(CAS_FECHA_DEVENGO));
    return Lista(QStringLiteral("SELECT CDMARCA, DSMARCA FROM PATIPVEH WHERE TIPVEHIC = ? AND FECDESDE <= ? "
                                     "AND FECHASTA >= ? ORDER BY DSMARCA ASC"),
                      {sTipo, fecha, fecha}, aCodigos, aNombres);
}

bool CCavrelDoc::GetModelosVehiculos(const QString& sTipo, const QString& sMarca, const QString& sFecha,
                                     QStringList& aCodigos, QStringList& aNombres)
{
    // A type outside the catalogue gives empty lists and false, the same result as a failed query.
    if (!EsTipo(sTipo, kTiposCatalogo)) {
        aCodigos.clear();
        aNombres.clear();
        return false;
    }
    // The type letter is compared as the text it is.
    return Lista(QStringLiteral("SELECT CDMODVEH, DSMODVEH FROM PATECAUT WHERE CDMARVEH = ? "
                                     "AND CAST(ICLAVEHI AS TEXT) = ? AND FECDESDE <= ? AND FECHASTA >= ? "
                                     "ORDER BY DSMODVEH ASC"),
                      {sMarca, sTipo, Fecha(sFecha), Fecha(sFecha)}, aCodigos, aNombres);
}

// The join goes by maker and type together, so a maker listed under both boat types is matched
// with the values of each type apart. It yields one row per value, and DISTINCT folds them: a
// maker with three valued models appears once. The dates tested are those of the value, not those
// of the maker's own row.
bool CCavrelDoc::GetFabricantesBarcos(const QString& sFecha, QStringList& aCodigos, QStringList& aNombres)
{
    // Only makers whose first-year value has an end date in force.
    return Lista(QStringLiteral("SELECT DISTINCT PATIPVEH.CDMARCA, PATIPVEH.DSMARCA FROM PATIPVEH "
                                     "INNER JOIN PAPREVEH ON PATIPVEH.CDMARCA = PAPREVEH.CDMARVEH "
                                     "AND PATIPVEH.TIPVEHIC = PAPREVEH.ITIPVEH4 "
                                     "WHERE PATIPVEH.TIPVEHIC IN (?, ?) AND PAPREVEH.FDESDE <= ? "
                                     "AND PAPREVEH.FHASTA >= ? ORDER BY PATIPVEH.DSMARCA ASC"),
                      {kTiposBarco.at(0), kTiposBarco.at(1), Fecha(sFecha), Fecha(sFecha)}, aCodigos, aNombres);
}

// Offers the models of both boat types together, as no type is passed. A row without an end date
// counts as in force here.
bool CCavrelDoc::GetModelosBarcos(const QString& sFabricante, const QString& sFecha, QStringList& aCodigos,
                                  QStringList& aNombres)
{
    return Lista(QStringLiteral("SELECT CDMODVEH, DSMODVEH FROM PATECEMB WHERE CDMARVEH = ? AND FECDESDE <= ? "
                                     "AND (FECHASTA >= ? OR FECHASTA IS NULL) AND CDTIPO IN (?, ?) "
                                     "ORDER BY DSMODVEH ASC"),
                      {sFabricante, Fecha(sFecha), Fecha(sFecha), kTiposBarco.at(0), kTiposBarco.at(1)}, aCodigos,
                      aNombres);
}

// ---- First-year values -----------------------------------------------------------------------

double CCavrelDoc::GetValorPrimerAnyo(const QString& sTipo, const QString& sMarca, const QString& sModelo,
                                      const QString& sFecha)
{
    // Other letters get 0 without a query. FaltaValoracionBarco calls PrecioModelo directly and so
    // does not pass through this test.
    if (!EsTipo(sTipo, kTiposConValorPorModelo))
        return 0;
    return PrecioModelo(sTipo, sMarca, sModelo, sFecha).value_or(0);
}

// The value of a model when new, or none when no row is in force, which the getter above turns
// into 0. A row without FHASTA has no end and stays valid.
std::optional<double> CCavrelDoc::PrecioModelo(const QString& sTipo, const QString& sMarca, const QString& sModelo,
                                               const QString& sFecha)
{
    return PrimerValor(QStringLiteral("SELECT VPREVEHI FROM PAPREVEH WHERE ITIPVEH4 = ? AND CDMARVEH = ? "
                                      "AND CDMODVEH = ? AND FDESDE <= ? AND (FHASTA >= ? OR FHASTA IS NULL) "
                                      "ORDER BY FDESDE DESC"),
                       {sTipo, sMarca, sModelo, Fecha(sFecha), Fecha(sFecha)});
}

// The overload for values that go by engine capacity instead of make and model; 0 when no band
// holds the capacity.
double CCavrelDoc::GetValorPrimerAnyo(double dCilindrada, const QString& sFecha)
{
    return PrecioCilindrada(dCilindrada, sFecha).value_or(0);
}

std::optional<double> CCavrelDoc::PrecioCilindrada(double dCilindrada, const QString& sFecha)
{
    // Rounded to hundredths before it is compared with the bands, which leave out their lower
    // limit and include the upper one. With bands 75 to 125 and 125 to 150, a capacity of 125
    // belongs to the first; 125.004 becomes 125 and stays there too, where unrounded it would fall
    // into the second.
    const double dCapacidad = std::round(dCilindrada * 100) / 100;
    return PrimerValor(QStringLiteral("SELECT VPREVEHI FROM PAPREMOT WHERE VDESDECC < ? AND ? <= VHASTACC "
                                      "AND FDESDE <= ? AND (FHASTA >= ? OR FHASTA IS NULL) "
                                      "ORDER BY FDESDE DESC, VDESDECC ASC"),
                       {dCapacidad, dCapacidad, Fecha(sFecha), Fecha(sFecha)});
}

// ---- Boat engines -----------------------------------------------------------------------------

namespace {

// The engine amount of that tariff of the fuel; 0 for another fuel or
// without a row.
double ImporteMotor(const QString& sCombustible, const char* CTarifasMotor::*pTarifa, const QString& sFecha)
{
    // The member pointer chooses which of the two codes of the fuel's row is looked up, so both
    // getters below share one search. For petrol, sBase leads to GAB and sFraccionSuperior to GAF.
    for (const CTarifasMotor& tarifas : kTarifasMotor)
        if (tarifas.sCombustible == sCombustible)
            return ValorTarifa(QStringLiteral("VIMPORTE"),
                               QStringLiteral("CDTARIFA = ? AND FECDESDE <= ? AND FECHASTA >= ?"),
                               {QLatin1String(tarifas.*pTarifa), Fecha(sFecha), Fecha(sFecha)})
                .value_or(0);
    return 0;
}

} // namespace

// The amount for each unit of power up to 50, not a total; GetValorMotorBarco does the
// multiplying.
double CCavrelDoc::GetBaseValorMotor(const QString& sCombustible, const QString& sFecha)
{
    return ImporteMotor(sCombustible, &CTarifasMotor::sBase, sFecha);
}

// The amount for each unit above 50, again per unit.
double CCavrelDoc::GetFraccionSupValorMotor(const QString& sCombustible, const QString& sFecha)
{
    return ImporteMotor(sCombustible, &CTarifasMotor::sFraccionSuperior, sFecha);
}

// Returns the words for the first amount that has no row, or an empty string when nothing is
// missing. It tests the optionals and not the numbers, so an amount stored as 0 counts as present,
// which the getters returning double could not show.
QString CCavrelDoc::FaltaValoracionBarco(const QString& sTipo, const QString& sFabricante, const QString& sModelo,
                                         const QString& sCombustible, double dPotencia, const QString& sFecha)
{
    if (!PrecioModelo(sTipo, sFabricante, sModelo, sFecha))
        return QStringLiteral("el valor a nuevo del modelo %1 de %2").arg(sModelo, sFabricante);
    // Without power the engine adds nothing to the value, so no engine amount is asked for.
    if (dPotencia <= 0)
        return QString();
    // The tariffs asked for are those that GetValorMotorBarco will use: petrol with a power of 40
    // needs GAB alone, with 80 it needs GAB and then GAF.
    for (const CTarifasMotor& tarifas : kTarifasMotor) {
        if (tarifas.sCombustible != sCombustible)
            continue;
        // The higher fraction counts only above 50.
        for (const char* sTarifa : {tarifas.sBase, dPotencia > kPotenciaBase ? tarifas.sFraccionSuperior : nullptr})
            if (sTarifa
                && !ValorTarifa(QStringLiteral("VIMPORTE"),
                                QStringLiteral("CDTARIFA = ? AND FECDESDE <= ? AND FECHASTA >= ?"),
                                {QLatin1String(sTarifa), Fecha(sFecha), Fecha(sFecha)}))
                return QStringLiteral("el importe de motor ") + QLatin1String(sTarifa);
    }
    return QString();
}

// Values an engine in two stretches, the first 50 units at the base amount and the rest at the
// higher fraction. A missing amount enters as 0 without notice, so FaltaValoracionBarco is the one
// to ask whether the result is complete.
double CCavrelDoc::GetValorMotorBarco(const QString& sCombustible, double dPotencia, const QString& sFecha)
{
    const double dBase = GetBaseValorMotor(sCombustible, sFecha);
    const double dFraccion = GetFraccionSupValorMotor(sCombustible, sFecha);
    if (dPotencia <= kPotenciaBase)
        return dBase * dPotencia;
    // With amounts of 20 and 30, a power of 80 gives 20 * 50 + 30 * 30 = 1900. At exactly 50 both
    // formulas give 1000, so the value does not jump at the limit.
    return dBase * kPotenciaBase + (dPotencia - kPotenciaBase) * dFraccion;
}

// ---- Age, base and rate ----------------------------------------------------------------------

double CCavrelDoc::GetPorcentajeSegunAnyos(const QString& sTipo, int nAnyos, const QString& sFecha)
{
    if (EsTipo(sTipo, kTiposSinDepreciacion))
        return 100;
    // A missing percentage becomes 0, which brings the taxable base down to 0 as well;
    // PorcentajeAntiguedad tells the two cases apart.
    return PorcentajeAntiguedad(sTipo, nAnyos, sFecha).value_or(0);
}

// The type letter itself serves as the tariff code. Age ranges include their start and leave out
// their end, the reverse of the capacity bands: with ranges 1 to 2 and 2 to 3, an age of 2 takes
// the second.
std::optional<double> CCavrelDoc::PorcentajeAntiguedad(const QString& sTipo, int nAnyos, const QString& sFecha)
{
    const double dAnyos = nAnyos;
    return ValorTarifa(QStringLiteral("PORCENTJ"),
                       QStringLiteral("CDTARIFA = ? AND RANGOINI <= ? AND ? < RANGOFIN AND FECDESDE <= ? "
                                      "AND FECHASTA >= ?"),
                       {sTipo, dAnyos, dAnyos, Fecha(sFecha), Fecha(sFecha)});
}

double CCavrelDoc::GetBaseImponible(const QString&, bool bMotor, double dValor, double dPorcentaje1,
                                    double dPorcentaje2, const QString& sFecha)
{
    // Both percentages are applied one after the other: 10000 at 80 and 50 gives 10000 * 80 / 100
    // * 50 / 100 = 4000.
    const auto base = [&](double dImporte) { return dImporte * dPorcentaje1 / 100 * dPorcentaje2 / 100; };
    if (!bMotor)
        return base(dValor);
    // The engine factor is stored as a factor, not as a percentage.
    const std::optional<double> factor =
        ValorTarifa(QStringLiteral("PORCENTJ"),
                    QStringLiteral("CDTIPTAF = ? AND CDTARIFA = ? AND FECDESDE <= ? "
                                   "AND (FECHASTA >= ? OR FECHASTA IS NULL)"),
                    {kTipoPorcentaje, kTarifaMotor, Fecha(sFecha), Fecha(sFecha)});
    // A factor of 0.7 turns 10000 into 7000 before the percentages, so 80 and 50 then give 2800.
    // Without a factor in force the base is 0, not the value left as it was.
    return factor ? base(dValor * *factor) : 0;
}

// A rate of 0 and a missing rate look the same here; a caller that must know the difference needs
// TipoGravamenEnVigor.
double CCavrelDoc::GetTipoGravamen(const QString& sTipo, const QString& sFecha)
{
    return TipoGravamenEnVigor(sTipo, sFecha).value_or(0);
}

std::optional<double> CCavrelDoc::TipoGravamenEnVigor(const QString& sTipo, const QString& sFecha)
{
    const QString sTarifa = TarifaGravamen(sTipo);
    // A type without a tariff code has no rate, and no query is run for it.
    if (sTarifa.isEmpty())
        return std::nullopt;
    // The model is matched exactly, so this can't go through ValorTarifa, whose condition would
    // also let in the rows of lower model keys.
    return PrimerValor(QStringLiteral("SELECT PORCENTJ FROM PATARIFA WHERE CDMODELO = ? AND CDTIPTAF = ? "
                                      "AND CDTARIFA = ? AND FECDESDE <= ? AND FECHASTA >= ? "
                                      "ORDER BY FECDESDE DESC, NUMORDEN ASC"),
                       {kModeloTarifas, kTipoPorcentaje, sTarifa, Fecha(sFecha), Fecha(sFecha)});
}
