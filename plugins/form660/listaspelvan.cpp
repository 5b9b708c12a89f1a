/*
 * Fills the choice lists of the form's drop-downs and adds up one taxpayer's reductions by group.
 * The list getters hand out copies of the code and description lists held by the document, through
 * one helper that puts an empty entry in front of both. The reduction total goes the other way: it
 * reads descriptions from the annex-7 boxes, turns them back into codes with the same reduction
 * lists, and sorts the amounts into six groups. Nothing here changes the document.
 */
#include "form660/pelvandoc.h"
#include "form660/paginaspelvan.h"

#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"

#include <algorithm>
#include <array>

using namespace Pelvan;

namespace {

// Copies of the two lists, each with an empty entry in front.
void ConEntradaVacia(const QStringList& aCodigosOrigen, const QStringList& aDescripcionesOrigen,
                     QStringList& aCodigos, QStringList& aDescripciones)
{
    // Both lists get the empty entry, so a code and its description keep the same index: entry 0
    // of the source is entry 1 in each copy.
    aCodigos = QStringList(QString()) + aCodigosOrigen;
    aDescripciones = QStringList(QString()) + aDescripcionesOrigen;
}

// The reduction groups in the order of the totals handed back.
enum GrupoReduccion : int { kGrupoA, kGrupoB, kGrupoC, kGrupoD, kGrupoE, kGrupoF, kNumGrupos };

// The reduction codes of each group; every other code is in group E.
const std::pair<const char*, GrupoReduccion> kGruposReduccion[] = {
    {"09", kGrupoA}, {"02", kGrupoB}, {"03", kGrupoB}, {"04", kGrupoB},
    {"10", kGrupoB}, {"01", kGrupoC}, {"05", kGrupoD}, {"06", kGrupoF},
};

// A linear search of the table. A code that is not in it, an empty one included, falls to kGrupoE,
// so a new code counts there until it gets an entry.
GrupoReduccion GrupoDe(const QString& sCodigo)
{
    const auto it = std::find_if(std::begin(kGruposReduccion), std::end(kGruposReduccion),
                                 [&](const auto& grupo) { return sCodigo == QLatin1String(grupo.first); });
    return it == std::end(kGruposReduccion) ? kGrupoE : it->second;
}

// The fourteen reduction rows of an annex-7 page: the reduction's
// description, the NIF of the taxpayer and the amount.
constexpr int kFilasReduccion = 14;
// The three columns follow each other without a gap, 14 boxes each: 3742 to 3755, 3756 to 3769 and
// 3770 to 3783. Row 2 is thus boxes 3744, 3758 and 3772.
constexpr int kCasReduccion = 3742;
constexpr int kCasNifReduccion = 3756;
constexpr int kCasImporteReduccion = 3770;

constexpr int kDecimalesImporte = 2;

} // namespace

void CPelvanDoc::GetValoresCaracter(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosCAR, m_aDescripcionesCAR, aCodigos, aDescripciones);
}

void CPelvanDoc::GetValoresClave(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosCLA, m_aDescripcionesCLA, aCodigos, aDescripciones);
}

void CPelvanDoc::GetValoresClase(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosCLS, m_aDescripcionesCLS, aCodigos, aDescripciones);
}

void CPelvanDoc::GetValoresClaseCultivo(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosClaseCultivo, m_aDescripcionesClaseCultivo, aCodigos, aDescripciones);
}

void CPelvanDoc::GetValoresSujetoPasivo(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosSujetoPasivo, m_aDescripcionesSujetoPasivo, aCodigos, aDescripciones);
}

void CPelvanDoc::GetValoresGasto(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosGSD, m_aDescripcionesGSD, aCodigos, aDescripciones);
}

void CPelvanDoc::GetValoresDeuda(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosDED, m_aDescripcionesDED, aCodigos, aDescripciones);
}

void CPelvanDoc::GetValoresDescripcionExenciones(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosExencion, m_aDescripcionesExencion, aCodigos, aDescripciones);
}

void CPelvanDoc::GetValoresConceptoExenciones(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosConceptoExencion, m_aDescripcionesConceptoExencion, aCodigos, aDescripciones);
}

void CPelvanDoc::GetValoresReduccion(QStringList& aCodigos, QStringList& aDescripciones) const
{
    ConEntradaVacia(m_aCodigosRED, m_aDescripcionesRED, aCodigos, aDescripciones);
}

bool CPelvanDoc::GetReduccionBeneficiosFiscales(const QString& sNif, QString& sTotalA, QString& sTotalB,
                                                QString& sTotalC, QString& sTotalD, QString& sTotalE,
                                                QString& sTotalF, double& dTotal) const
{
    std::array<double, kNumGrupos> aTotales{};
    bool bTieneFilas = false;
    // Starts at the first annex-7 page and stops at the first page of another type, so the annex-7
    // pages must be consecutive to be counted.
    for (int nPagina = PosicionPagina(kPagina7); GetPagina(nPagina).sTipoPag == kPagina7; ++nPagina) {
        for (int nFila = 0; nFila < kFilasReduccion; ++nFila) {
            if (GetCasilla(kCasNifReduccion + nFila, nPagina) != sNif)
                continue;
            // Set by the NIF alone: a row without an amount still makes the result true.
            bTieneFilas = true;
            const QString sCodigo =
                TraducirCodigo(GetCasilla(kCasReduccion + nFila, nPagina), m_aDescripcionesRED, m_aCodigosRED);
            // Rows of one group add up: code "02" with 100 and code "10" with 50 give 150 in group
            // B.
            aTotales[GrupoDe(sCodigo)] += Currency2Double(GetCasilla(kCasImporteReduccion + nFila, nPagina));
        }
    }
    // The order must match GrupoReduccion, whose values index this array.
    QString* const aSalidas[kNumGrupos] = {&sTotalA, &sTotalB, &sTotalC, &sTotalD, &sTotalE, &sTotalF};
    dTotal = 0;
    for (int nGrupo = 0; nGrupo < kNumGrupos; ++nGrupo) {
        *aSalidas[nGrupo] = Double2Currency(aTotales[nGrupo], kDecimalesImporte, true, false);
        // Sums the amounts as numbers, not the formatted texts.
        dTotal += aTotales[nGrupo];
    }
    return bTieneFilas;
}
