#pragma once

#include "form651/liquidacionmiltra.h"
#include "form651/miltra_global.h"
#include "view/pagina/casillasvista.h"
#include "view/pagina/tesalview.h"

#include <QDateTime>
#include <QFont>

class CMiltraDoc;

// Page 1 of form 651, the form the user fills: territorial office, donee,
// donor, kind of document, the liquidation section, presenter and
// signature. Every change the liquidation depends on runs its chain over
// the page's controls; the buttons open the participants, goods, charges,
// notary and protocol dialogs.
class MILTRA_EXPORT CMiltraP1View : public CTesalView, public CCasillasVista
{
    Q_OBJECT
public:
    explicit CMiltraP1View(CMiltraDoc* pDoc);
    ~CMiltraP1View() override;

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
    bool PosicionarEnCasilla(int nCasilla) override;
    void ImprimirVista(QPainter* pDC, double sx, double sy) override;

    CLiquidacionMiltra& Liquidacion() { return m_liquidacion; }

    // ---- Reductions ----------------------------------------------------------------

    // Boxes 601, 602, 309 and 308 emptied, the liquidation recomputed.
    bool ResetReduccion();
    // The document's reduction of that Melfo code on the page.
    bool AplicaReduccion(const QString& sCodigo);
    // A reduction's code in the other system; empty when unpaired.
    QString RedTarko(const QString& sMelfo) const;
    QString RedMelfo(const QString& sTarko) const;

    // ---- Boxes: over the controls; box 35 is the donation date, the negative
    // numbers of CLiquidacionMiltra the buttons ---------------------------------------

    QString Texto(int nCasilla) const override;
    void Habilitar(int nCasilla, bool bHabilitada) override;

    // ---- Commands ------------------------------------------------------------------

    void OnBtnIntervinientes();
    void OnBtnBien();
    void OnBtnCargaDeuda();
    void OnBtnNotario();
    void OnBtnProtocolo();
    void OnBtnReducciones();
    void OnDocPrivado();
    void OnDocPublico();
    void OnSetFocusReduccionConcepto();
    void OnChangeReduccionConcepto();
    void OnKillFocusReduccionConcepto();
    void OnKillfocus35FecDonacion();
    void OnKillfocusFechaFirma();
    void OnKillfocus38NPresentacion();

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    bool EsGenerada() const;
    QString Guardada(int nCasilla) const;
    QDateTime FechaDonacion() const;
    void Conectar();
    void AlGanarFoco(int nId);
    void AlPerderFoco(int nId);
    void CargarBotones();
    // False when another user changed the declaration (reported).
    bool GuardaTimeStamp();
    // Reduction "04" applied while its conditions hold, withdrawn when they
    // stop; then the liquidation again.
    void RevisarReduccionAutomatica(bool bReiniciarAntes);
    // The goods' totals and the liquidation from the goods rows of the kinds
    // the declaration has, as when the nature-of-goods window closes.
    void LiquidarBienes();
    void MostrarHallazgos(QList<CTesalDoc::stError>& aErrores);
    void FechaEnCasillas(const QDateTime& fecha, int nDia, int nMes, int nAnio, bool bMesLetra);

    CLiquidacionMiltra m_liquidacion;
    QFont m_fuenteCodigo;
    // The dates as the page last took them from its pickers.
    QDateTime m_fechaDonacion;
    QDateTime m_fechaFirma;
    bool m_bCambiandoReduccion = false;
};
