#pragma once

#include "form601/dorsen_global.h"
#include "form601/liquidaciondorsen.h"
#include "view/pagina/casillasvista.h"
#include "view/pagina/tesalview.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <functional>

class CDorsenDoc;

// Page 1 of form 601, one per taxpayer: the liquidating office, accrual
// date, taxpayer, transferor, the document (notary, protocol, expression),
// the self-assessment block, the presenter and the signature. Only page 0
// is edited; a further taxpayer's page shows its own share read-only. The
// page's buttons open the participants, property, base, bonus, notary and
// protocol dialogs; every change of an amount runs the liquidation.
class DORSEN_EXPORT CDorsenP1View : public CTesalView, public CCasillasVista
{
    Q_OBJECT
public:
    // Controls the page's code reaches by number (the rest are its boxes').
    enum : int {
        IDC_MARCA_SEGUNDA_COPIA = 24656,
        IDC_FECHA_DEVENGO = 24319,
        IDC_FECHA_FIRMA = 24579,
        IDC_FECHA_PRIMERA = 24339,
        IDC_NIF_SUJETO = 24114,
        IDC_NOMBRE_SUJETO = 24115,
        IDC_APELLIDO2_SUJETO = 24576,
        IDC_NOMBRE1_SUJETO = 24577,
        IDC_NOMBRE_TRANSMITENTE = 24166,
        IDC_APELLIDO2_TRANSMITENTE = 24152,
        IDC_NOMBRE1_TRANSMITENTE = 24543,
        IDC_NUM_SUJETOS = 24129,
        IDC_NUM_TRANSMITENTES = 24190,
        IDC_CONCEPTO = 24218,
        IDC_FUNDAMENTO = 24252,
        IDC_BONIFICACION = 24282,
        IDC_DOC_OTRO = 24539,
        IDC_BTN_SUJETO = 24107,
        IDC_BTN_TRANSMITENTE = 24157,
        IDC_BTN_PRESENTADOR = 24525,
        IDC_BTN_BIENES = CLiquidacionDorsen::kBotonBienes,
        IDC_BTN_BASE = 24520,
        IDC_BTN_BONIFICACION = CLiquidacionDorsen::kBotonBonificacion,
        IDC_BTN_NOTARIO = CLiquidacionDorsen::kBotonNotario,
        IDC_BTN_PROTOCOLO = CLiquidacionDorsen::kBotonProtocolo,
    };
    // Texts of the page.
    enum : int {
        IDS_SOLO_PRESTAMO_VIVIENDA = 24028,
    };

    explicit CDorsenP1View(CDorsenDoc* pDoc);
    ~CDorsenP1View() override;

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

    // The red mark of a second copy, at 45 degrees two thirds down the
    // sheet: "LIQUIDADO EN " and the number, or "SEGUNDA COPIA" without one.
    void ImprimirMarcaSegundaCopia(QPainter* pDC, double sx, double sy, const QString& sNumero);
    // The screen caption of a second copy with presentation number `sNumero`.
    static QString RotuloSegundaCopia(const QString& sNumero);

    CLiquidacionDorsen& Liquidacion() { return m_liquidacion; }

    // ---- Buttons ----------------------------------------------------------------

    void OnBtnIntervinientes();
    void OnBtnBien();
    void OnBtnBase();
    void OnBtnBonifCuota();
    void OnBtnNotario();
    void OnBtnProtocolo();

    // ---- Dates ----------------------------------------------------------------------

    void OnCloseupFechaDevengo();
    void OnKillfocusFechaDevengo();
    void OnKillfocusFechaLiquidacion();
    void OnKillfocusFechaFirma();

    // ---- Boxes: over the controls, the dates over their pickers -------------------

    QString Texto(int nCasilla) const override;
    void FijarTexto(int nCasilla, const QString& sTexto) override;
    // The page buttons by their control numbers besides the boxes.
    void Habilitar(int nCasilla, bool bHabilitada) override;

protected:
    bool eventFilter(QObject* pObjeto, QEvent* e) override;

private:
    CDorsenDoc* Documento() const;
    QString Primera(int nCasilla) const;
    bool EsGenerada() const;
    // Saves the page and checks the declaration's time stamp: false, with
    // the user told, when another user changed it.
    bool GuardiaTimeStamp();
    void ReglaBotonBonificacion();
    void ActualizarNombre(int nCasillaNif, int nIdNombre, int nIdApellido2, int nIdNombre1);
    // The legal grounds of exemptions of the model, undated.
    void FundamentosModelo(QStringList& aCodigos, QStringList& aTextos) const;
    // The concept of box 37 from the expression lists of the accrual date.
    void ExpresionDeDialogo(const QString& sExpresion);
    int AbrirDialogoBienes(const QString& sNaturaleza, bool bRefObligatoria);
    void Conectar();
    void AlEntrar(int nId, std::function<void()> manejador);
    void AlSalir(int nId, std::function<void()> manejador);
    void AlPulsar(int nId, std::function<void()> manejador);
    // What runs when the picker's calendar closes.
    void AlCerrarCalendario(int nId, std::function<void()> manejador);
    void MostrarErrores(QList<CTesalDoc::stError>& aErrores, unsigned nIcono);

    CLiquidacionDorsen m_liquidacion;
    // Box 78 has no control; the accrual date last accepted.
    QDateTime m_fecha78;
    QDateTime m_fechaDevengoAceptada;
    QFont m_fuenteCodigo;
    // While the page moves boxes to or from its controls, their
    // notifications are not the user's.
    bool m_bIntercambio = false;
    QHash<QObject*, std::function<void()>> m_mapEntradas;
    QHash<QObject*, std::function<void()>> m_mapSalidas;
    QHash<QObject*, std::function<void()>> m_mapCierres;
};
