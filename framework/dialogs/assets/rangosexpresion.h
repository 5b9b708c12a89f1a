#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CModeloDoc;

// The abbreviated expressions of a form (601) are tariff bands of property
// value. The properties of a declaration are each taken whole (the declared
// value divided by the share held), added up, and the band that holds the
// sum is the expression the declaration should carry. The document gives the
// bands; the property dialogs give the rows and, when the user leaves, offer
// to replace the chosen expression by the estimate.
class CRangosExpresion
{
public:
    // The bands of the document (code, lower and upper limit), in its order;
    // none when it has none.
    void CargarBandas(CModeloDoc& doc);

    // The property rows: percentage held and declared value.
    void VaciarFilas();
    void AnadirFila(double dPorcentaje, double dValor);

    // Each declared value divided by its percentage × 0.01, added up. Not a
    // finite number once a row has a percentage of 0.
    double SumaValorBienes() const;
    // The first band, in order, with lower < sum <= upper: its code, and its
    // limits in the arguments; "" and 0, 0 when none holds the sum (also
    // when a row has a percentage of 0).
    QString ExpresionEstimada(double& dDesde, double& dHasta) const;

    // Warns (text only) when a row has both a percentage and a value of 0.
    void AvisarFilasSinDatos() const;
    // When the estimate is not empty and differs from `sExpresion`, asks
    // whether to apply it and, on Yes, makes it the expression. Forms ask
    // the question with or without a full stop after the estimate.
    void ProponerRevision(QString& sExpresion, bool bPuntoTrasEstimada) const;

private:
    QStringList m_aCodigos;
    QList<double> m_aDesde;
    QList<double> m_aHasta;
    QList<double> m_aPorcentajes;
    QList<double> m_aValores;
};
