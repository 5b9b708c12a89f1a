/*
 * Queries the tariff tables of one model for a given date, and reads heirs and presenters from the
 * declaration's participants. A tariff method builds a CConsultaTarifa from a tariff code, a kind
 * of query, the date and sometimes a range condition, then takes the first row; those that depend
 * on the heir's group get the code from TarifaDelGrupo first. The results feed one another: the
 * kinship class picks the divisor of bare ownership, and the band search serves the scale figures.
 * Callers must know the mark for "nothing found": 0 for amounts and scale figures, -1 for the
 * coefficient and bare ownership, empty texts for participants.
 */
#include "form650/sorvikdoc.h"

#include "database/intervset.h"
#include "database/participantesdeclaracion.h"
#include "document/tarifasgrupo.h"
#include "form650/lectortarifas.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <optional>

// The tariff, reduction and participant look-ups of form 650.

namespace {

const QString kModelo = QStringLiteral("650A1");

const QString kEscalaGravamen = QStringLiteral("SYD");
const QString kAdicionPorAnio = QStringLiteral("RDA");
const QString kTopeGrupoI = QStringLiteral("MG1");
const QString kMinusvalia = QStringLiteral("MIN");

const QString kGrupoI = QStringLiteral("I");
const QString kGrupoII = QStringLiteral("II");
const QString kGrupoIII = QStringLiteral("III");

const QString kHijos = QStringLiteral("HIJOS");
const QString kNietos = QStringLiteral("NIETOS");
const QString kPadres = QStringLiteral("PADRES");

constexpr int kEdadGrupoII = 21;

// The disability percentage of a degree, compared with the MIN ranges.
double PorcentajeMinusvalia(int nGrado)
{
    // An unknown degree becomes 0, which matches only a range that includes 0.
    switch (nGrado) {
    case 1:
        return 33.0;
    case 2:
        return 65.0;
    default:
        return 0.0;
    }
}

// The count that a bare-ownership case divides value x percentage by; none
// when the heir has no share under it.
std::optional<int> DivisorNudaPropiedad(bool bMarca, const QString& sCaso, const QString& sClase, int nHijos,
                                        int nPadres, int nNietos)
{
    // Turns a zero count into "no share", so the caller never divides by zero.
    const auto siNoCero = [](bool bCondicion, int nDivisor) -> std::optional<int> {
        return bCondicion && nDivisor != 0 ? std::optional<int>(nDivisor) : std::nullopt;
    };
    // The mark replaces the case list below: with it only cases 003 and 005 give a share, and only
    // to children.
    if (bMarca)
        return siNoCero((sCaso == u"003" || sCaso == u"005") && sClase == kHijos, nHijos);
    if (sCaso == u"002")
        return siNoCero(sClase == kHijos, nHijos);
    // The children's count is raised by one, and the grandchildren split that extra part. With 2
    // children and 3 grandchildren, a child divides by 3 and a grandchild by 3 x 3 = 9, so the
    // shares add up to 2/3 + 3/9 = 1.
    if (sCaso == u"004") {
        if (sClase == kHijos)
            return nHijos + 1;
        if (sClase == kNietos && nNietos != 0)
            return (nHijos + 1) * nNietos;
        return std::nullopt;
    }
    if (sCaso == u"006")
        return siNoCero(sClase == kNietos, nNietos);
    if (sCaso == u"008")
        return siNoCero(sClase == kPadres, nPadres);
    return std::nullopt;
}

} // namespace

// ---- Reading tariffs ------------------------------------------------------------------

double CSorvikDoc::ImporteTarifa(const QString& sTarifa, const QString& sFecha)
{
    CFilaTarifa fila;
    // A missing row and a tariff of 0 look the same to the caller.
    return CConsultaTarifa{kModelo, sTarifa, CConsultaTarifa::kImporte, sFecha}.Primera(fila) ? fila.dImporte : 0.0;
}

bool CSorvikDoc::BuscarTramoEscala(double dBase, const QString& sFecha, CFilaTarifa& fila,
                                   std::optional<CTramoQueFalta>* pFalta) const
{
    // The bands meet cent to cent, so a base such as 1000.004 could fall between one ending at
    // 1000.00 and the next starting at 1000.01. Rounding to two decimals avoids that.
    const double dBaseCentimos = QString::number(dBase, 'f', 2).toDouble();
    CConsultaTarifa consulta{kModelo, kEscalaGravamen, CConsultaTarifa::kEscala, sFecha,
                             QStringLiteral("RANGOINI <= ? AND RANGOFIN >= ?"), {dBaseCentimos, dBaseCentimos}};
    // Tells a query that could not run from one that found no row; only the second may be reported
    // as a missing band.
    bool bEjecutada = false;
    if (consulta.Primera(fila, &bEjecutada))
        return true;
    if (!bEjecutada)
        return false;
    // A base that no band holds lies where a band is missing.
    consulta.sCondicion = QStringLiteral("RANGOINI > ?");
    consulta.valores = {dBaseCentimos};
    // Ascending order makes the first row the nearest band above the base; the descending order
    // further down does the same for the nearest one below.
    consulta.sOrden = QStringLiteral("RANGOINI ASC");
    CFilaTarifa posterior;
    const bool bPosterior = consulta.Primera(posterior, &bEjecutada);
    if (!bEjecutada || !pFalta)
        return false;
    consulta.sCondicion = QStringLiteral("RANGOFIN < ?");
    consulta.sOrden = QStringLiteral("RANGOFIN DESC");
    // With bands ending at 8000.00 and starting again at 16000.01, a base of 9000 reports the gap
    // 8000.01 to 16000.00.
    const std::optional<double> fin = consulta.Valor(QStringLiteral("RANGOFIN"));
    // The bands run cent after cent: the missing one from the cent after
    // the band below to the cent before the band above; above the last
    // band, up to the base. Without either the scale is not in force.
    if (bPosterior || fin)
        *pFalta = CTramoQueFalta{fin ? *fin + 0.01 : 0.0, bPosterior ? posterior.dRangoIni - 0.01 : dBaseCentimos};
    return false;
}

// ---- Heir computations -------------------------------------------------------------------

double CSorvikDoc::GetReduccionParentesco(const QString& sGrupo, const QString& sFechaNacimiento,
                                          const QString& sFechaDevengo)
{
    const int nEdad = Edad(Str2Time(sFechaNacimiento), Str2Time(sFechaDevengo));
    // A group without a reduction tariff starts from a base of 0.
    const QString sTarifa = TarifaDelGrupo(sGrupo, &CTarifasGrupo::sReduccion);
    const double dBase = sTarifa.isEmpty() ? 0.0 : ImporteTarifa(sTarifa, sFechaDevengo);
    const double dTope = ImporteTarifa(kTopeGrupoI, sFechaDevengo);

    const bool bMenorGrupoI = sGrupo == kGrupoI && nEdad < kEdadGrupoII;
    const double dAdicion = bMenorGrupoI ? ImporteTarifa(kAdicionPorAnio, sFechaDevengo) * (kEdadGrupoII - nEdad)
                                         : 0.0;
    const double dReduccion = dAdicion + dBase;
    return bMenorGrupoI && dReduccion > dTope ? dTope : dReduccion;
}

double CSorvikDoc::GetReduccionMinusvalia(bool bAplica, int nGrado, const QString& sFechaDevengo)
{
    if (!bAplica)
        return 0.0;
    const double dPorcentaje = PorcentajeMinusvalia(nGrado);
    // Before 2000 the degree plays no part: whoever qualifies gets the MG1 amount. From that date
    // on, the MIN range that holds the percentage decides.
    if (Str2Time(sFechaDevengo) < QDateTime(QDate(2000, 1, 1), QTime(0, 0)))
        return ImporteTarifa(kTopeGrupoI, sFechaDevengo);
    const CConsultaTarifa consulta{kModelo, kMinusvalia, CConsultaTarifa::kRango, sFechaDevengo,
                                   QStringLiteral("RANGOINI <= ? AND RANGOFIN >= ?"), {dPorcentaje, dPorcentaje}};
    CFilaTarifa fila;
    return consulta.Primera(fila) ? fila.dImporte : 0.0;
}

QString CSorvikDoc::GetParentesco(const QString& sParentesco, const QString& sGrupo) const
{
    if (sGrupo != kGrupoI && sGrupo != kGrupoII)
        return QString();
    if (sParentesco == u"HI")
        return kHijos;
    if (sParentesco == u"NI")
        return kNietos;
    if (sParentesco == u"PA" || sParentesco == u"MA")
        return kPadres;
    return QString();
}

double CSorvikDoc::CalcularNudaPropiedad(bool bMarca, const QString& sCaso, const QString& sParentesco,
                                         const QString& sGrupo, double dValor, double dPorcentaje, int nHijos,
                                         int nPadres, int nNietos)
{
    // A value of -1 means there is none, and it passes through unchanged instead of being
    // multiplied.
    if (dValor == -1.0)
        return -1.0;
    const std::optional<int> divisor =
        DivisorNudaPropiedad(bMarca, sCaso, GetParentesco(sParentesco, sGrupo), nHijos, nPadres, nNietos);
    // The percentage multiplies as it comes, without dividing by 100 here: 90000 with 0.5 and a
    // divisor of 3 gives 15000.
    return divisor ? dValor * dPorcentaje / *divisor : -1.0;
}

// ---- Tariff look-ups of page 1 -----------------------------------------------------------

void CSorvikDoc::GetInformacionTarifa(double dBase, const QString& sFecha, double& dInicioTramo, double& dCuotaTramo,
                                      double& dTipo)
{
    // Set before the search, so a base without a band leaves three zeros.
    dInicioTramo = dCuotaTramo = dTipo = 0.0;
    CFilaTarifa fila;
    if (!BuscarTramoEscala(dBase, sFecha, fila))
        return;
    const double dInicio = QString::number(fila.dRangoIni, 'f', 2).toDouble();
    // A tiny negative start rounds to minus zero; this turns it into plain 0.
    dInicioTramo = dInicio == 0.0 ? 0.0 : dInicio;
    dCuotaTramo = fila.dImporte;
    dTipo = fila.dPorcentaje;
}

double CSorvikDoc::GetCoeficienteMultiplicador(const QString& sGrupo, const QString& sTramo, const QString& sFecha)
{
    const QString sTarifa = TarifaDelGrupo(sGrupo, &CTarifasGrupo::sCoeficiente);
    if (sTarifa.isEmpty())
        return -1.0;
    // Any other text is bracket 1.
    const int nTramo = NumeroTramo(sTramo, 1);
    // In these tariffs RANGOINI holds the bracket number itself, so it is matched exactly and not
    // as a range.
    const CConsultaTarifa consulta{kModelo, sTarifa, CConsultaTarifa::kRango, sFecha, QStringLiteral("RANGOINI = ?"),
                                   {nTramo}};
    CFilaTarifa fila;
    return consulta.Primera(fila) ? fila.dPorcentaje : -1.0;
}

bool CSorvikDoc::GetBonificacion(const QString& sFecha, QStringList& aPorcentajes, const QString& sGrupo,
                                 const QString& sSubgrupo)
{
    aPorcentajes.clear();
    QString sTarifa = TarifaDelGrupo(sGrupo, &CTarifasGrupo::sBonificacion);
    // A group without a bonus tariff is a success with an empty list.
    if (sTarifa.isEmpty())
        return true;
    // Group III has a separate tariff for each subgroup, its code ending in the subgroup's text.
    if (sGrupo == kGrupoIII)
        sTarifa += sSubgrupo;
    // No row is no bonus, not a missing tariff.
    return CConsultaTarifa{kModelo, sTarifa, CConsultaTarifa::kPorcentaje, sFecha}.PorcentajesDistintos(aPorcentajes);
}

double CSorvikDoc::GetMinimoTipoMedioGravamen(const QString& sFecha)
{
    // The lowest rate is the first row in ascending order. Rows without a rate are left out
    // because a database may sort nulls first.
    const CConsultaTarifa consulta{kModelo, kEscalaGravamen, CConsultaTarifa::kEscala, sFecha,
                                   QStringLiteral("PORCENTJ IS NOT NULL"), {}, QStringLiteral("PORCENTJ ASC")};
    CFilaTarifa fila;
    return consulta.Primera(fila) ? fila.dPorcentaje : 0.0;
}

// ---- Participants ---------------------------------------------------------------------------

void CSorvikDoc::RecuperaGrupoTramo(const QString& sNif, const QString& sNombre, QString& sGrupo,
                                    QString& sParentesco, QString& sTramo)
{
    // Clearing first keeps the data of an earlier heir from surviving when the participant is not
    // found.
    for (QString* s : {&sGrupo, &sParentesco, &sTramo})
        s->clear();
    const std::unique_ptr<CParticipantesDeclaracion> participante = Participante(sNif, sNombre);
    if (!participante)
        return;
    // The row is reached through the participant object, which must stay alive while the fields
    // are copied.
    const CIntervSet& fila = *participante->m_pIntervSet;
    sGrupo = fila.m_CDGRUPO;
    sParentesco = fila.m_CDPARENT;
    sTramo = fila.m_DEPATRIMON;
}

void CSorvikDoc::RecuperaCodigo(const QString& sNif, const QString& sNombre, QString& sFechaNacimiento,
                                QString& sParentesco, QString& sGrupo, QString& sMinusvalia, QString& sGrado,
                                QString& sTitulo, QString& sTramo)
{
    for (QString* s : {&sFechaNacimiento, &sParentesco, &sGrupo, &sMinusvalia, &sGrado, &sTitulo, &sTramo})
        s->clear();
    const std::unique_ptr<CParticipantesDeclaracion> participante = Participante(sNif, sNombre);
    if (!participante)
        return;
    const CIntervSet& fila = *participante->m_pIntervSet;
    sFechaNacimiento = Time2StrView(fila.m_DEFECHANAC);
    sParentesco = fila.m_CDPARENT;
    sGrupo = fila.m_CDGRUPO;
    sMinusvalia = fila.m_DEMINUSVA ? CONST_SI : CONST_NO;
    // The degree leaves as text with two decimals, so 33 becomes "33.00".
    sGrado = QString::asprintf("%.2f", fila.m_DEGDOMINUSV);
    sTitulo = fila.m_CDTITSUC;
    sTramo = fila.m_DEPATRIMON;
}

void CSorvikDoc::RecuperaDatosPresentador(const QString& sNif, const QString& sNombre)
{
    const std::unique_ptr<CParticipantesDeclaracion> participante = Participante(sNif, sNombre);
    // Box 75 is written even when nobody is found, so the telephone of an earlier presenter does
    // not remain.
    SetCasilla(75, 0, participante ? participante->m_pIntervSet->m_DETLF : QString());
}

void CSorvikDoc::GetFundamentosLegal(bool bExento, QStringList& aCodigos, QStringList& aTextos)
{
    // Concept and filter change together with the exemption flag; they must stay paired.
    const QString sConcepto = bExento ? QStringLiteral("EXE") : QStringLiteral("FSU");
    const QString sFiltro = bExento ? QStringLiteral("0N2") : QStringLiteral("650");
    IniConceptosUsandoFiltro(aCodigos, aTextos, sConcepto, sFiltro, false, false, true, QStringLiteral("CDFILTRO"),
                             false);
}
