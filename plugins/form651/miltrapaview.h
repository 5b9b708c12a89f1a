#pragma once

#include "form651/miltra_global.h"
#include "view/pagina/tesalview.h"

class CMiltraDoc;

// The annex page of form 651: on one sheet two urban properties, one
// rustic property, nine other goods and rights and five charges or debts,
// one occurrence per sheet the declaration's goods need. It only shows and
// prints them: the goods are kept through the dialogs page 1 opens, and no
// field of this page is ever enabled.
class MILTRA_EXPORT CMiltraPAView : public CTesalView
{
    Q_OBJECT
public:
    explicit CMiltraPAView(CMiltraDoc* pDoc);
    ~CMiltraPAView() override;

    static const QList<stControlPagina>& Controles();

    bool InicializarTooltips() override;
    bool InicializarControles() override;
    bool InicializarControlesImpresora() override;
    bool InicializarControlesAyuda() override;
    bool CargarDatos() override;
    bool SalvarDatos() override;

private:
    bool EsGenerada() const;
};
