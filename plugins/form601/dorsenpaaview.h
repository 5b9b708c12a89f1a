#pragma once

#include "form601/vistaanexodorsen.h"

// The annex page "A" of form 601: four urban properties and two rustic ones,
// as the document filled them from the property tables. Coded boxes show
// the names of their codes; yes/no columns are pairs of check boxes.
class DORSEN_EXPORT CDorsenPAAView : public CVistaAnexoDorsen
{
    Q_OBJECT
public:
    explicit CDorsenPAAView(CDorsenDoc* pDoc);

    static const QList<stControlPagina>& Controles();

    bool SalvarDatos() override;
    bool CargarDatos() override;

protected:
    QList<int> ControlesImpresion() const override;
};
