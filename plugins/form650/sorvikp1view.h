#pragma once

#include "form650/liquidacionsorvik.h"
#include "view/pagina/casillasvista.h"
#include "view/pagina/tesalview.h"

#include <QDateTime>
#include <QFont>

class CEditDecNumber;
class CEditTrans;
class CSorvikDoc;

// Page 1 of form 650, the form itself and the only page shown on screen.
// Most boxes are filled by whoever creates the declaration; the user edits
// the case boxes, the amounts of the chosen case, the deductions and, for a
// legatee, the reductions, and every change runs the liquidation over the
// page's controls.
class SORVIK_EXPORT CSorvikP1View : public CTesalView, public CCasillasVista
{
    Q_OBJECT
public:
    explicit CSorvikP1View(CSorvikDoc* pDoc);
    ~CSorvikP1View() override;

    // The page's layout: control, box, kind, rectangle, caption.
    static const QList<stControlPagina>& Controles();

    void ModoSoloLectura() override;
    void ModoEdicion() override;
    bool InicializarTooltips() override;
    bool SalvarDatos() override;
    bool CargarDatos() override;
    bool InicializarControles() override;
    bool InicializarControlesImpresora() override;
    bool InicializarControlesAyuda() override;
    bool InicializarControlesValidacion() override;
    void ImprimirVista(QPainter* pDC, double sx, double sy) override;

    // The red mark of a second copy, at 45 degrees across the middle of the
    // sheet: "LIQUIDADO EN " and the number, or "SEGUNDA COPIA" without one.
    void ImprimirMarcaSegundaCopia(QPainter* pDC, double sx, double sy, const QString& sNumero);
    // The screen caption of a second copy for presentation number `sNumero`.
    static QString RotuloSegundaCopia(const QString& sNumero);

    CLiquidacionSorvik& Liquidacion() { return m_liquidacion; }

    // ---- Boxes: over the controls, but the ones the page keeps apart ----------

    QString Texto(int nCasilla) const override;
    void FijarTexto(int nCasilla, const QString& sTexto) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    // Box 150 of the first page keeps boxes 112 and 113 out of loading,
    // saving and printing.
    bool DonacionSuprimida() const;
    bool EsGenerada() const;
    QString CasillaPrimera(int nCasilla) const;
    void Conectar();
    void AlPerderFoco(int nCasilla);
    void CargarBotonBonificacion();

    CLiquidacionSorvik m_liquidacion;
    // Boxes no control shows.
    QString m_str147;
    QString m_str148;
    QString m_strBaseCreacion;
    QFont m_fuenteCodigo;
};
