#pragma once

#include "form650/sorvik_global.h"
#include "view/pagina/tesalview.h"

#include <QFont>

class CSorvikDoc;

// Page 2 of form 650, the collaborating bank's copy: never shown, printed
// only as that copy. Its boxes repeat page 1's identification and payment
// boxes, which the document copies in; the page computes nothing and leaves
// every box disabled. It carries the linear barcode and the declaration code
// but no PDF417 symbol.
class SORVIK_EXPORT CSorvikP2View : public CTesalView
{
    Q_OBJECT
public:
    explicit CSorvikP2View(CSorvikDoc* pDoc);

    static const QList<stControlPagina>& Controles();

    bool InicializarTooltips() override;
    bool SalvarDatos() override;
    bool CargarDatos() override;
    bool InicializarControles() override;
    bool InicializarControlesImpresora() override;
    void ImprimirVista(QPainter* pDC, double sx, double sy) override;

private:
    bool EsGenerada() const;

    QFont m_fuenteCodigo;
};
