/*
 * Answers what rate, bonus or exemption applies to a declaration, and applies a bonus to its
 * boxes. The queries bind their values in the order of the question marks and receive one text
 * list per column, so equal positions in those lists belong to the same row. Most methods only
 * read; AplicaBonificacion changes the bonus members and boxes, and undoes the change when
 * validation refuses it. The bonus queries depend on m_CodBonificacion, which therefore has to
 * hold the code in question before they are called.
 */
#include "form601/dorsendoc.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/inmueblesets.h"
#include "form601/constantesdorsen.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>

// The rates of the abbreviated expressions, the quota bonuses and the
// exemptions, read from the tariff tables at the accrual date. A query that
// cannot run counts as one without rows.

using namespace Dorsen;

namespace {

// The condition of the rows in force at the bound date.
const QString kEnVigor = QStringLiteral(" AND ? BETWEEN FECDESDE AND FECHASTA");

// A number as a money text would round it, for comparisons of cents.
QString Centimos(double dValor)
{
    // Sums differing by less than a cent can give the same text: 1000.004 and 1000.001 both become
    // 1000.00.
    return QString::asprintf("%.2f", dValor);
}

} // namespace

// No rate in force and a rate of zero both give 0.0 here; a caller that must tell them apart needs
// TipoExpAbreviadaEnVigor.
double CDorsenDoc::GetTipoExpAbreviada(const QString& sExpresion, const QString& sFecha, double dBase,
                                       const QString&)
{
    return TipoExpAbreviadaEnVigor(sExpresion, sFecha, dBase).value_or(0.0);
}

std::optional<double> CDorsenDoc::TipoExpAbreviadaEnVigor(const QString& sExpresion, const QString& sFecha,
                                                          double dBase)
{
    const QDateTime fecha = Str2Time(sFecha);
    // A row that lacks the figure read counts as no row.
    const auto cifra = [](const QString& sValor) -> std::optional<double> {
        // An empty text would convert to 0.0 and pass for a true zero rate.
        if (sValor.isEmpty())
            return std::nullopt;
        return sValor.toDouble();
    };
    // Expressions without a scale have a single percentage whatever the base, held in the row with
    // NUMORDEN 1. The date is bound last because the question mark of kEnVigor closes the query.
    if (!EsExpresionEscala(sExpresion)) {
        QStringList aPorcentajes;
        if (!EjecutaSQL(QStringLiteral("SELECT PORCENTJ FROM PATARIFA WHERE CDMODELO = ? AND CDTIPTAF = ? AND "
                                       "CDTARIFA = ? AND NUMORDEN = 1")
                            + kEnVigor,
                        {GetCodModelo(), kTarifaPorcentaje, sExpresion, fecha}, aPorcentajes)
            || aPorcentajes.isEmpty())
            return std::nullopt;
        return cifra(aPorcentajes.first());
    }
    // The band is found by the base in cents, compared as a number.
    const double dBaseCentimos = Centimos(dBase).toDouble();
    QStringList aImportes, aPorcentajes;
    if (!EjecutaSQL(QStringLiteral("SELECT VIMPORTE, PORCENTJ FROM PATARIFA WHERE CDMODELO = ? AND CDTIPTAF = ? AND "
                                   "CDTARIFA = ? AND ? BETWEEN RANGOINI AND RANGOFIN")
                        + kEnVigor,
                    {GetCodModelo(), kTarifaEscala, sExpresion, dBaseCentimos, fecha}, aImportes, aPorcentajes)
        || aImportes.isEmpty())
        return std::nullopt;
    // An empty amount converts to zero, so such a band counts as one without a fixed amount and
    // its percentage is used.
    const double dImporte = Centimos(aImportes.first().toDouble()).toDouble();
    // A band without a fixed amount gives its percentage; one with an
    // amount gives that amount as a share of the base.
    if (Centimos(dImporte) == u"0.00")
        return cifra(aPorcentajes.first());
    // With a fixed amount but no base there is no share to work out, and the division below would
    // be by zero or by less than a cent.
    if (Centimos(dBase) == u"0.00")
        return 0.0;
    // A fixed amount of 600 on a base of 20000 gives 3.0, so callers receive a percentage from
    // either kind of band.
    return dImporte / dBase * 100.0;
}

// Having no bonus is compatible with everything. Otherwise the code must be listed for the
// expression in box CAS_EXPRESION, or for all expressions, and have a tariff in force. A failed
// query means not compatible.
bool CDorsenDoc::ExprAbrvBonifCompatible()
{
    if (m_CodBonificacion.isEmpty())
        return true;
    QStringList aCodigos, aValores;
    if (!EjecutaSQL(QStringLiteral("SELECT PACONCOD.CDCODIGO, PACONCOD.DEVALOR FROM PACONCOD INNER JOIN PATARIFA "
                                   "ON PACONCOD.CDCODIGO = PATARIFA.CDTARIFA WHERE PACONCOD.CDCONCEP = ? AND "
                                   "PACONCOD.CDFILTRO = ? AND (PACONCOD.DEOBSERV = ? OR PACONCOD.DEOBSERV = ?) AND "
                                   "PATARIFA.CDMODELO = ? AND ? BETWEEN PATARIFA.FECDESDE AND PATARIFA.FECHASTA "
                                   "ORDER BY PACONCOD.DEVALOR ASC"),
                    {kConceptoBonificacion, GetCodModelo().left(3), Casilla(CAS_EXPRESION), kObservacionTodas,
                     GetCodModelo(), FechaConsulta()},
                    aCodigos, aValores))
        return false;
    return aCodigos.contains(m_CodBonificacion);
}

// Returns the maximum value and hands back the percentage of the current bonus. Without a row in
// force both are -1, which keeps a missing tariff apart from a percentage or maximum of zero.
double CDorsenDoc::AppBonifValorMaximoBienes(double& dPorcentaje)
{
    dPorcentaje = -1.0;
    QStringList aPorcentajes, aMaximos;
    if (!EjecutaSQL(QStringLiteral("SELECT PORCENTJ, VIMPORTE FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? AND "
                                   "CDTIPTAF = ?")
                        + kEnVigor,
                    {GetCodModelo(), m_CodBonificacion, kTarifaPorcentaje, FechaConsulta()}, aPorcentajes, aMaximos)
        || aPorcentajes.isEmpty())
        return -1.0;
    dPorcentaje = aPorcentajes.first().toDouble();
    return aMaximos.first().toDouble();
}

// Counts the urban properties of the declaration by kind and adds up their whole values. The
// outputs are reset first, so a declaration without rows gives zeros and false.
double CDorsenDoc::ValorInmuebles(bool& bViviendaHabitual, int& nViviendas, int& nGarajes, int& nTrasteros,
                                  int& nOtros)
{
    bViviendaHabitual = false;
    nViviendas = nGarajes = nTrasteros = nOtros = 0;
    static const QString kViviendas[] = {QStringLiteral("VI"), QStringLiteral("VH"), QStringLiteral("VU")};
    double dTotal = 0;
    ProtegerDao([&] {
        CBienUrbSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ?");
        rs.m_lstParametros = {GetCodDeclar()};
        rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
        rs.Open();
        // Each row falls into exactly one of the four counts, and is counted even when it has no
        // share and adds nothing to the total. A declared value of 1000 for a share of 50 adds
        // 1000 / 0.5 = 2000.
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (std::any_of(std::begin(kViviendas), std::end(kViviendas),
                            [&](const QString& s) { return EsCodigo(rs.m_CDTIPBIE, s); })) {
                ++nViviendas;
                // One habitual home is enough; later rows never set the flag back. The mark is
                // looked at only on dwellings.
                if (rs.m_CDVIVHAB == CONST_SI)
                    bViviendaHabitual = true;
            } else if (EsCodigo(rs.m_CDTIPBIE, kBienGaraje)) {
                ++nGarajes;
            } else if (EsCodigo(rs.m_CDTIPBIE, kBienTrastero)) {
                ++nTrasteros;
            } else {
                ++nOtros;
            }
            // The whole property's value from the share transferred; a row
            // without a share gives no value to scale up.
            if (rs.m_CDPORTRA != 0)
                dTotal += rs.m_DEVALDEC / (rs.m_CDPORTRA * 0.01);
        }
    });
    return dTotal;
}

// Finds the bonus that goes with the abbreviated expression. The outputs are meaningful only when
// the result is true: a false may leave them untouched, cleared or already filled, depending on
// the step that failed.
bool CDorsenDoc::BonifAutomatica(QString& sCodigo, QString& sDescripcion)
{
    const QString sExpresion = ExpresionAbreviada();
    if (sExpresion.isEmpty())
        return false;
    sCodigo.clear();
    sDescripcion.clear();
    sCodigo = m_BonObservCodigo.value(sExpresion);
    if (sCodigo.isEmpty())
        return false;
    const auto it = m_BonDescripcion.constFind(sCodigo);
    // A code unknown to the descriptions is accepted at once, with an empty description and
    // without consulting the tariff; a known code with an empty description is refused.
    if (it == m_BonDescripcion.constEnd())
        return true;
    if (it.value().isEmpty())
        return false;
    sDescripcion = it.value();
    QStringList aPorcentajes;
    return EjecutaSQL(QStringLiteral("SELECT PORCENTJ FROM PATARIFA WHERE CDMODELO = ? AND CDTARIFA = ? AND "
                                     "CDTIPTAF = ?")
                          + kEnVigor,
                      {GetCodModelo(), sCodigo, kTarifaPorcentaje, FechaConsulta()}, aPorcentajes)
           && !aPorcentajes.isEmpty();
}

bool CDorsenDoc::AplicaBonificacion(const QString& sCodigo, const QString& sDescripcion)
{
    // The previous state is copied before anything is written, since the same members and boxes
    // take the candidate.
    const QString sCodAnterior = m_CodBonificacion;
    const QString sDescAnterior = m_DescBonificacion;
    const int kCasillas[] = {CAS_CODIGO_BONIFICACION, CAS_DESC_BONIFICACION, CAS_PORCENTAJE_BONIFICACION};
    QString sAnteriores[3];
    for (int i = 0; i < 3; ++i)
        sAnteriores[i] = Casilla(kCasillas[i]);

    // ValidarBonificacion receives no code, so the candidate has to be in place before the call,
    // and so it must for AppBonifValorMaximoBienes, which queries by m_CodBonificacion. The errors
    // found are dropped; the caller learns only whether the bonus was accepted.
    m_CodBonificacion = sCodigo;
    m_DescBonificacion = sDescripcion;
    SetCasilla(CAS_CODIGO_BONIFICACION, PAG_FORMULARIO, sCodigo);
    SetCasilla(CAS_DESC_BONIFICACION, PAG_FORMULARIO, sDescripcion);
    QList<stError> aDescartados;
    if (ValidarBonificacion(aDescartados)) {
        double dPorcentaje = -1;
        AppBonifValorMaximoBienes(dPorcentaje);
        SetCasilla(CAS_PORCENTAJE_BONIFICACION, PAG_FORMULARIO, dPorcentaje, 2);
        return true;
    }
    // A refused new code gives way to the previous bonus. When the refused code is the one already
    // applied, going back would restore what has just failed, so the bonus is removed altogether.
    if (sCodAnterior != sCodigo) {
        m_CodBonificacion = sCodAnterior;
        m_DescBonificacion = sDescAnterior;
        for (int i = 0; i < 3; ++i)
            SetCasilla(kCasillas[i], PAG_FORMULARIO, sAnteriores[i]);
    } else {
        m_CodBonificacion.clear();
        m_DescBonificacion.clear();
        for (int nCasilla : kCasillas)
            SetCasilla(nCasilla, PAG_FORMULARIO, QString());
    }
    return false;
}

// The three lists run in parallel, sorted by observation. They are emptied first, so no earlier
// contents remain when the result is false.
bool CDorsenDoc::GetPACONCOD_CodeValueObserv(const QString& sConcepto, const QString& sFiltro,
                                              QStringList& aCodigos, QStringList& aValores,
                                              QStringList& aObservaciones)
{
    aCodigos.clear();
    aValores.clear();
    aObservaciones.clear();
    return EjecutaSQL(QStringLiteral("SELECT CDCODIGO, DEVALOR, DEOBSERV FROM PACONCOD WHERE CDCONCEP = ? AND "
                                     "CDFILTRO = ? ORDER BY DEOBSERV ASC"),
                      {sConcepto, sFiltro}, aCodigos, aValores, aObservaciones)
           && !aCodigos.isEmpty();
}

// sFundamento receives the box's value even when the result is false. PA_FUNDAMENTOS names its
// date columns differently from PATARIFA, so kEnVigor cannot be used here.
bool CDorsenDoc::ExencionVigente(QString& sFundamento)
{
    sFundamento = Casilla(CAS_FUNDAMENTO);
    if (sFundamento.isEmpty())
        return false;
    QStringList aCodigos, aValores;
    return EjecutaSQL(QStringLiteral("SELECT CDCODIGO, DEVALOR FROM PA_FUNDAMENTOS WHERE CDCONCEP = ? AND "
                                     "CDFILTRO = ? AND CDCODIGO = ? AND ? BETWEEN FEDESDE AND FEHASTA"),
                      {kConceptoFundamentos, CodigoModelo(), sFundamento, FechaConsulta()}, aCodigos, aValores)
           && !aCodigos.isEmpty();
}

// The date comes from the caller and not from FechaConsulta. If several exemptions are in force
// the first row returned is taken; if there is none, both outputs are cleared so that no earlier
// exemption lingers.
bool CDorsenDoc::Exenta(const QString&, const QString& sFecha, QString& sExencion, QString& sCondicion)
{
    QStringList aExenciones, aCondiciones;
    if (EjecutaSQL(QStringLiteral("SELECT CDEXENCION, CDCONDICION FROM PAEXENCIONES WHERE MODELO = ? AND "
                                  "EXPRABRVDA = ? AND ? BETWEEN FEDESDE AND FEHASTA"),
                   {GetCodModelo(), ExpresionAbreviada(), Str2Time(sFecha)}, aExenciones, aCondiciones)
        && !aExenciones.isEmpty()) {
        sExencion = aExenciones.first();
        sCondicion = aCondiciones.first();
        return true;
    }
    sExencion.clear();
    sCondicion.clear();
    return false;
}
