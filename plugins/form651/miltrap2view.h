#pragma once

#include "form651/miltra_global.h"
#include "view/pagina/tesalview.h"

#include <QFont>

class CMiltraDoc;

// Page 2 of form 651, the collaborating bank's copy: page 1's office,
// accrual date, taxpayer, amount to pay, presenter and signature, with the
// linear barcode of the declaration code and the code under it. Printed
// only; its boxes are the copies of page 1's.
class MILTRA_EXPORT CMiltraP2View : public CTesalView
{
    Q_OBJECT
public:
    explicit CMiltraP2View(CMiltraDoc* pDoc);
    ~CMiltraP2View() override;

    static const QList<stControlPagina>& Controles();

    void ModoEdicion() override;
    bool InicializarTooltips() override;
    bool InicializarControles() override;
    bool InicializarControlesImpresora() override;
    bool InicializarControlesAyuda() override;
    bool CargarDatos() override;
    bool SalvarDatos() override;
    void ImprimirVista(QPainter* pDC, double sx, double sy) override;

private:
    bool EsGenerada() const;

    QFont m_fuenteCodigo;
    // Box 19 has no control on this page.
    QString m_str19;
};
