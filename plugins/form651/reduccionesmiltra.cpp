/*
 * Loads the reductions in force at a date into members of the document, and from them decides,
 * calculates and writes the reduction of page 1. GetListaReducciones has to run first: the
 * calculation, the automatic test and the translation of codes read only what it left in the maps
 * and lists. The lists of codes, amounts and percentages are parallel, so one index serves all
 * three. The goods themselves are read from the database at each call.
 */
#include "form651/miltradoc.h"

#include "database/excepciondao.h"
#include "database/otrosbienessets.h"
#include "form651/constantesmiltra.h"
#include "foundation/fechasmoneda.h"

// The reduction of the taxable base: which are in force at the donation
// date, the two codes each is known by, and reduction "04" over the donated
// other goods.

namespace {

const QString kConceptoReducciones = QStringLiteral("RED651");
const QString kConceptoParejas = QStringLiteral("XML-TR-RED");

// Marks a reduction without an amount at the date in the limit and
// percentage lists.
constexpr double kSinImporte = -1.0;

const QString kGrupoI = QStringLiteral("I");
const QString kGrupoII = QStringLiteral("II");
const QString kGrupoIII = QStringLiteral("III");
const QString kParentescoHE = QStringLiteral("HE");

} // namespace

bool CMiltraDoc::GetListaReducciones(const QString& sFecha)
{
    // Box 35 wins over the argument, which counts only while the box is empty; a caller that has
    // just filled the box may therefore pass an empty date.
    const QString sDevengo = Casilla(35).isEmpty() ? sFecha : Casilla(35);
    const QDateTime fecha = Str2Time(sDevengo);
    // Leaving here, before anything is cleared, keeps the lists and maps of the previous load.
    if (!fecha.isValid())
        return false;

    QStringList aCodigosVigor, aDescripciones, aObservaciones;
    // The concept rows are filtered by the first three characters of the model, the tariff rows by
    // the whole model.
    EjecutaSQL(QStringLiteral("SELECT PACONCOD.CDCODIGO, PACONCOD.DEVALOR, PACONCOD.DEOBSERV FROM PACONCOD "
                              "INNER JOIN PATARIFA ON PACONCOD.CDCODIGO = PATARIFA.CDTARIFA "
                              "WHERE PACONCOD.CDCONCEP = ? AND PACONCOD.CDFILTRO = ? AND PATARIFA.CDMODELO = ? "
                              "AND ? BETWEEN PATARIFA.FECDESDE AND PATARIFA.FECHASTA "
                              "ORDER BY PACONCOD.CDCODIGO ASC"),
               {kConceptoReducciones, GetCodModelo().left(3), GetCodModelo(), fecha}, aCodigosVigor, aDescripciones,
               aObservaciones);

    m_mapDesReduccion.clear();
    m_aCodReduccionAuto.clear();
    QList<double> aImportes, aPorcentajes;
    for (qsizetype i = 0; i < aCodigosVigor.size(); ++i) {
        const QString& sCodigo = aCodigosVigor.at(i);
        m_mapDesReduccion.insert(sCodigo, aDescripciones.at(i));
        double dPorcentaje = 0, dImporte = 0;
        const bool bImporte = GetImporteTarifa(sDevengo, sCodigo, dPorcentaje, dImporte);
        // The marker keeps both lists as long as aCodigosVigor, so that index j below still points
        // at the same reduction.
        aImportes << (bImporte ? dImporte : kSinImporte);
        aPorcentajes << (bImporte ? dPorcentaje : kSinImporte);
        if (aObservaciones.at(i) == CONST_REDUCCION_AUTO)
            m_aCodReduccionAuto << sCodigo;
    }

    QStringList aMelfo, aDescripcionesPareja, aTarko;
    EjecutaSQL(QStringLiteral("SELECT CDCODIGO, DEVALOR, DEOBSERV FROM PACONCOD WHERE CDCONCEP = ? AND CDFILTRO = ? "
                              "ORDER BY DEOBSERV ASC"),
               {kConceptoParejas, GetCodModelo()}, aMelfo, aDescripcionesPareja, aTarko);

    for (QMap<QString, QString>* pMapa : {&m_mapDesMelfo, &m_mapDesTarko, &m_mapTarkoMelfo, &m_mapMelfoTarko})
        pMapa->clear();
    m_aCodReduccion.clear();
    m_aImporteReduccion.clear();
    m_aPorcReduccion.clear();
    for (qsizetype i = 0; i < aMelfo.size(); ++i) {
        const QString& sMelfo = aMelfo.at(i);
        const QString& sDescripcion = aDescripcionesPareja.at(i);
        const QString& sTarko = aTarko.at(i);
        m_mapDesMelfo.insert(sMelfo, sDescripcion);
        m_mapDesTarko.insert(sTarko, sDescripcion);
        m_mapMelfoTarko.insert(sMelfo, sTarko);
        m_mapTarkoMelfo.insert(sTarko, sMelfo);
        // All pairs enter the four translation maps, in force or not; only those in force go on to
        // the parallel lists.
        if (!m_mapDesReduccion.contains(sMelfo))
            continue;
        // The description of the pair replaces the one the first query gave, and it is the one
        // AplicaReduccion writes in box 602.
        m_mapDesReduccion.insert(sMelfo, sDescripcion);
        for (qsizetype j = 0; j < aCodigosVigor.size(); ++j) {
            if (aCodigosVigor.at(j) != sMelfo)
                continue;
            m_aCodReduccion << sMelfo;
            m_aImporteReduccion << aImportes.at(j);
            m_aPorcReduccion << aPorcentajes.at(j);
        }
    }
    // True as soon as one reduction is in force, even if none of them has a pair and the lists
    // stay empty.
    return !aCodigosVigor.isEmpty();
}

bool CMiltraDoc::ReduccionAutomatica(const QString& sCodigo)
{
    return m_aCodReduccionAuto.contains(sCodigo.isEmpty() ? Casilla(601) : sCodigo);
}

bool CMiltraDoc::HayOtrosBienesReducibles()
{
    return ProtegerDao(false, [&] {
        COtrosbienesSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [CDREDUCC] = ?");
        rs.m_lstParametros = {GetCodDeclar(), CONST_SI};
        rs.Open(dbOpenSnapshot);
        return !rs.IsEOF();
    });
}

bool CMiltraDoc::ReduccionCondiciones(const QString& sCodigo)
{
    if (sCodigo != CONST_RED_04_651)
        return true;
    const QString sGrupo = Casilla(17);
    const bool bGrupo =
        sGrupo == kGrupoI || sGrupo == kGrupoII || (Casilla(16) == kParentescoHE && sGrupo == kGrupoIII);
    // The database is asked last, only when the boxes already meet the conditions.
    return Casilla(289) == CONST_SI && bGrupo && HayOtrosBienesReducibles();
}

bool CMiltraDoc::CalculaReduccion(const QString& sCodigo, double& dBase, double& dReduccion, double& dLimite)
{
    dBase = dReduccion = dLimite = 0.0;
    double dPorcentaje = 0.0;
    bool bConImporte = false;
    for (qsizetype i = 0; i < m_aCodReduccion.size(); ++i) {
        if (m_aCodReduccion.at(i) != sCodigo)
            continue;
        // A reduction without an amount at the date has neither limit nor
        // percentage: it reduces nothing.
        bConImporte = m_aPorcReduccion.at(i) != kSinImporte;
        dLimite = bConImporte ? m_aImporteReduccion.at(i) : 0.0;
        dPorcentaje = bConImporte ? m_aPorcReduccion.at(i) : 0.0;
    }
    // Other codes are not calculated, but dLimite already holds their limit when this returns
    // false.
    if (sCodigo != CONST_RED_04_651)
        return false;

    ProtegerDao([&] {
        COtrosbienesSet rs(GetDatabase());
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ?");
        rs.m_lstParametros = {GetCodDeclar()};
        rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
        rs.Open(dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // The base adds up all the other goods, the reduction only the marked ones. With goods
            // of 1000 and 500, the second marked, at 20 % the base is 1500 and the reduction 100;
            // a limit of 80 cuts it to 80.
            dBase += rs.m_DEVAREAL;
            if (rs.m_CDREDUCC == CONST_SI)
                dReduccion += dPorcentaje * 0.01 * rs.m_DEVAREAL;
        }
    });
    if (!bConImporte || dReduccion < 0.0)
        dReduccion = 0.0;
    else if (dLimite < dReduccion)
        dReduccion = dLimite;
    return true;
}

bool CMiltraDoc::AplicaReduccion(const QString& sCodigo)
{
    double dBase = 0, dReduccion = 0, dLimite = 0;
    const bool bCalculada = CalculaReduccion(sCodigo, dBase, dReduccion, dLimite);
    // A code that is not in force returns before any box is touched.
    if (!m_mapDesReduccion.contains(sCodigo))
        return false;
    SetCasilla(601, 0, sCodigo);
    SetCasilla(602, 0, m_mapDesReduccion.value(sCodigo));
    // For a code that is not calculated, box 309 keeps the amount it had.
    if (bCalculada)
        SetCasilla(309, 0, dReduccion, 2);
    return true;
}

QString CMiltraDoc::CodReduccMelfotoTarko(const QString& sCodigo) const
{
    return m_mapMelfoTarko.value(sCodigo);
}
