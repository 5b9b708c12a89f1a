#pragma once

#include "form660/pelvanview.h"

#include <QDateTime>
#include <QFont>
#include <QPointer>

// Annex 1: the deceased with the accrual date, the will, the kind of
// document, the notary and the protocol; four taxpayers; the
// representative. The people are not typed here: the participants dialog
// writes them into the boxes. Only the first page "1" of a declaration
// offers the calendar, the buttons and the deceased's four check boxes.
class PELVAN_EXPORT CPelvanP1View : public CPelvanView
{
    Q_OBJECT
public:
    // Controls of the page that its actions reach.
    enum : int {
        IDC_TEXTO_LOPD = 10321,
        IDC_CODIGO_BARRAS = 9282,
        IDC_CODIGO = 10320,
        IDC_FECHA_DEVENGO = 9369,
        IDC_DIA_FALLECIMIENTO = 9398,
        IDC_MES_FALLECIMIENTO = 9399,
        IDC_ANO_FALLECIMIENTO = 9400,
        IDC_TESTAMENTO_SI = 9970,
        IDC_TESTAMENTO_NO = 9436,
        IDC_PRIVADO = 9448,
        IDC_PUBLICO = 9464,
        IDC_NOTARIO_APELLIDOS = 9401,
        IDC_NOTARIO_NOMBRE = 9411,
        IDC_PROTOCOLO_ANO = 9402,
        IDC_PROTOCOLO_NUMERO = 9403,
        IDC_INTERV_CAUSANTE = 9374,
        IDC_INTERV_SUJETO = 9382,
        IDC_INTERV_REPRESENTANTE = 9397,
        IDC_AYUDA_CAUSANTE = 9378,
        IDC_AYUDA_SUJETO = 9377,
        IDC_AYUDA_REPRESENTANTE = 9379,
        IDC_NOTARIO = 9376,
        IDC_PROTOCOLO = 9381,
    };

    // The liquidating office, written from the deceased's municipality.
    enum : int {
        CAS_MUNICIPIO_CAUSANTE = 26,
        CAS_OFICINA = 90,
    };

    // Texts the page shows.
    enum : int {
        IDS_INTRODUZCA_INTERVINIENTES = 1042,
        IDS_ELIMINAR_REDUCCION_AGRARIA = 1234,
        IDS_SUCESION_REINICIADA = 9060,
    };

    explicit CPelvanP1View(CPelvanDoc* pDoc);

    // The first page "1" offers its calendar, participants buttons and the
    // deceased's check boxes, and the notary and protocol buttons as the
    // kind of document says; any other page "1" none of them.
    void ModoEdicion() override;
    void ModoSoloLectura() override;
    bool InicializarTooltips() override;
    // The buttons' pictures; the declaration code in the fixed-pitch face.
    bool InicializarControles() override;
    // The titles and the boxes, then the legend, the linear barcode and the
    // PDF417 symbol.
    bool InicializarControlesImpresora() override;
    bool InicializarControlesAyuda() override;
    bool InicializarControlesValidacion() override;
    // The participants, notary and protocol boxes open their dialogs.
    bool PosicionarEnCasilla(int nCasilla) override;
    // The legend smaller than on the other pages.
    QFont GetFontLOPD(const QFont& fuente, double sx, double sy) const override;
    // A generated declaration prints its code centred under the barcode.
    void ImprimirVista(QPainter* pDC, double sx, double sy) override;

    // ---- Actions ----------------------------------------------------------------

    // The participants dialog; confirmed in edit mode, the people of every
    // page "1" are written again. When other heirs inherit, the succession
    // is recomputed, and the user told when it must be chosen again.
    void OnBtnIntervinientes();
    // The calendar closed: with declaration kind "2", the finding the
    // accrual-date check gives alone is shown here.
    void OnCloseupFechaDevengo();
    // The calendar left: the date checked, kept or taken back, and the date
    // of death written from it.
    void OnFechaDevengoLostFocus();
    void OnTestamento_S();
    void OnTestamento_N();
    void OnPrivado();
    void OnPublico();
    void OnBtnNotario();
    void OnBtnProtocolo();

protected:
    // The notary and protocol marks into the document, box 90, the document
    // date, the symbol, the legend, the will and the code under the barcode.
    void CargarCasillasPropias() override;
    // The document date, then the notary's code and the bis mark, last.
    void SalvarCasillasPropias() override;
    bool eventFilter(QObject* pObjeto, QEvent* pEvento) override;

private:
    CPelvanDoc* Doc() const { return Documento(); }
    // The declaration kind (box 8754 of page 0) is "1" or empty.
    bool EsTipoOrdinarioDoc() const;
    void Habilitar(int nId, bool bHabilitar);
    void FijarTexto(int nId, const QString& sTexto);
    // The succession type of the document and, following it, box 188.
    void FijarTipoSucesion(const QString& sTipo);

    // The accrual date as the page last took it, and the document date
    // (box 9999), which no control shows.
    QDateTime m_fechaDevengo;
    QDateTime m_fechaDocumento;
    QFont m_fuenteCodigo;
    // The calendar's drop-down window.
    QPointer<QWidget> m_pCalendario;
};
