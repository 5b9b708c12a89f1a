#pragma once

#include "form601/dorsen_global.h"
#include "view/pagina/tesalview.h"

#include <QDateTime>
#include <QFont>

class CDorsenDoc;

// Page 2 of form 601, the collaborating bank's copy of a taxpayer's page 1:
// never shown, printed only as that copy. The document copies page 1's
// boxes into it before each save; the page computes nothing, enables only
// the office in edit mode and carries the accrual date and the expression
// through unchanged. It shows the linear barcode and the declaration code
// once the self-assessment has been generated.
class DORSEN_EXPORT CDorsenP2View : public CTesalView
{
    Q_OBJECT
public:
    explicit CDorsenP2View(CDorsenDoc* pDoc);

    static const QList<stControlPagina>& Controles();

    void ModoSoloLectura() override;
    void ModoEdicion() override;
    bool InicializarTooltips() override;
    bool SalvarDatos() override;
    bool CargarDatos() override;
    bool InicializarControles() override;
    bool InicializarControlesImpresora() override;
    bool InicializarControlesAyuda() override;
    void ImprimirVista(QPainter* pDC, double sx, double sy) override;

private:
    CEditTrans* Edit(int nCasilla) const;

    QDateTime m_fechaDevengo;
    QString m_strExpresion;
    QFont m_fuenteCodigo;
};
