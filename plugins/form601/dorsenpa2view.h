#pragma once

#include "form601/vistaanexodorsen.h"

// The annex page "B" of form 601: ten mortgaged goods, each a row of
// percentage, description, real value and declared value, shown, stored and
// printed as the document filled them.
class DORSEN_EXPORT CDorsenPA2View : public CVistaAnexoDorsen
{
    Q_OBJECT
public:
    explicit CDorsenPA2View(CDorsenDoc* pDoc);

    static const QList<stControlPagina>& Controles();

    bool SalvarDatos() override;
    bool CargarDatos() override;

    // The page's boxes in load, save and print order: each of the four
    // series of a row from row 10 up to row 1.
    static QList<int> Casillas();

protected:
    QList<int> ControlesImpresion() const override;
};
