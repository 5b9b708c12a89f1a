/*
 * Adds up the property rows at their whole value and looks for the band that holds the sum. Bands
 * and rows are kept in parallel lists, where one index reaches all the data of a band or of a row.
 * Nothing is cached: each estimate works on the lists as they stand.
 */
#include "dialogs/assets/rangosexpresion.h"

#include "document/modelodoc.h"
#include "foundation/tesalapp.h"

#include <algorithm>
#include <cmath>

void CRangosExpresion::CargarBandas(CModeloDoc& doc)
{
    doc.RangosExprAbreviadas(m_aCodigos, m_aDesde, m_aHasta);
}

void CRangosExpresion::VaciarFilas()
{
    m_aPorcentajes.clear();
    m_aValores.clear();
}

void CRangosExpresion::AnadirFila(double dPorcentaje, double dValor)
{
    m_aPorcentajes << dPorcentaje;
    m_aValores << dValor;
}

double CRangosExpresion::SumaValorBienes() const
{
    double dSuma = 0.0;
    // A share of 50 declared at 1000 counts as 1000 / 0.5 = 2000. A percentage of 0 gives
    // infinity, or NaN when the value is 0 too.
    for (qsizetype i = 0; i < m_aValores.size(); ++i)
        dSuma += m_aValores.at(i) / (m_aPorcentajes.at(i) * 0.01);
    return dSuma;
}

QString CRangosExpresion::ExpresionEstimada(double& dDesde, double& dHasta) const
{
    dDesde = 0;
    dHasta = 0;
    const double dSuma = SumaValorBienes();
    if (!std::isfinite(dSuma))
        return {};
    // Bounded by the shortest list, so that an incomplete band is not read.
    const qsizetype nBandas = std::min({m_aCodigos.size(), m_aDesde.size(), m_aHasta.size()});
    for (qsizetype i = 0; i < nBandas; ++i) {
        // A sum equal to a shared limit falls in the lower band: with 0 to 1000 and 1000 to 2000,
        // 1000 takes the first.
        if (m_aDesde.at(i) < dSuma && dSuma <= m_aHasta.at(i)) {
            dDesde = m_aDesde.at(i);
            dHasta = m_aHasta.at(i);
            return m_aCodigos.at(i);
        }
    }
    return {};
}

void CRangosExpresion::AvisarFilasSinDatos() const
{
    for (qsizetype i = 0; i < m_aValores.size(); ++i) {
        if (m_aPorcentajes.at(i) == 0 && m_aValores.at(i) == 0) {
            MostrarMensaje(QStringLiteral("Revise los datos del anexo antes de validar la declaracion."),
                           MB_OK | MB_ICONWARNING);
            // One warning is enough, however many rows are empty.
            return;
        }
    }
}

void CRangosExpresion::ProponerRevision(QString& sExpresion, bool bPuntoTrasEstimada) const
{
    double dDesde = 0;
    double dHasta = 0;
    const QString sEstimada = ExpresionEstimada(dDesde, dHasta);
    if (sEstimada.isEmpty() || sEstimada == sExpresion)
        return;
    const QString sPregunta =
        QStringLiteral("La expresión abreviada que ha seleccionado es ") + sExpresion
        + QStringLiteral(".\n\nSegún los valores declarados informados en los bienes la expresión abreviada "
                         "correspondiente es ")
        + sEstimada + (bPuntoTrasEstimada ? QStringLiteral(".") : QString())
        + QStringLiteral("\n\n¿ Desea aplicar esta revisión ?");
    if (MostrarMensaje(sPregunta, MB_YESNO | MB_ICONQUESTION) == IDYES)
        sExpresion = sEstimada;
}
