#pragma once

#include "dialogs/assets/mtolistadlg.h"
#include "dialogs/assets/rangosexpresion.h"

class CModeloDoc;

extern const CDeclaracionMto kDeclaracionBienHipo;

// The mortgaged properties of a form-601 declaration (FUBIEOTR): acquisition
// percentage, cadastral reference, declared value and appraised value. The
// same object checks one property's values for the form (the validators
// return a code, 1 when the value is right, and a message) and estimates
// the abbreviated expression that the declared values fall into; on
// leaving, an editable dialog of a declaration not yet generated offers to
// revise the document's expression to that estimate.
class CMtoBienHipoDlg : public CMtoListaDlg
{
    Q_OBJECT

public:
    enum : int { IDD = 1300, IDC_GRID = 1501, IDC_PORCENTAJE = 1606, IDC_REFCAT = 1497, IDC_VALDEC = 1799,
                 IDC_VALTAS = 1798, IDC_BTN_CATASTRO = 1582, IDC_BTN_VALORES = 1551 };

    // The dialog of the form's page; the reference is required. The model
    // code and the last flag are not used.
    CMtoBienHipoDlg(CModeloDoc* pDoc, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                    bool bFlag, QWidget* parent = nullptr);
    // The checking object, never shown: read-only, of no declaration, an
    // empty reference only noted.
    CMtoBienHipoDlg(CModeloDoc* pDoc, QWidget* parent);
    // A read-only dialog showing the given values.
    CMtoBienHipoDlg(CModeloDoc* pDoc, const QString& sPorcentaje, const QString& sReferencia,
                    const QString& sValorDeclarado, const QString& sValorTasado, QWidget* parent = nullptr);

    // Each validator empties the message first.
    // -1 for a percentage of 0, -3 for a declared value of 0, else 1.
    int ValidaValorDeclarado(double dValor, double dPorcentaje, QString& sMensaje) const;
    // An empty reference is refused (-9) when required, otherwise accepted
    // with a note, and accepted silently in consult mode; any other must be
    // 20 characters whose control letters are right (-9).
    int ValidaRefCatastral(const QString& sReferencia, QString& sMensaje) const;
    // -7 unless above 0.
    int ValidaValorTasado(double dValor, QString& sMensaje) const;
    // -8 unless above 0 and at most 100.
    int ValidaPorAdquisicion(double dPorcentaje, QString& sMensaje) const;
    // A property for the estimate; the amounts as texts ("1.234,5").
    void Add(const QString& sPorcentaje, const QString& sReferencia, const QString& sValorDeclarado,
             const QString& sValorTasado);
    // The band of the properties' total: its code and limits; "" and 0, 0
    // when none holds it.
    QString ExpresionEstimada(double& dDesde, double& dHasta) const;
    double SumaValorBienes() const;
    // The document's expression, or the estimate once the user applied it.
    QString ExpresionAbreviada() const { return m_sExpresion; }

protected:
    void OnInitDialog() override;
    void RellenarLista() override;
    void AlListarFila(int nFila) override;
    void RevisarEstadoBotones() override;
    void HabilitarCamposDatos(bool bHabilitar) override;
    bool DatosCompletos() const override;
    // The four checks in one report.
    bool ValidarDatos() override;
    void OnChangeObligatorios() override;
    void OnBtnAlta() override;
    void OnBtnOk() override;
    void OnBtnCerrar() override;
    bool eventFilter(QObject* pObjeto, QEvent* pEvento) override;

private:
    CMtoBienHipoDlg(CModeloDoc* pDoc, bool bEditable, const QString& sCodDeclar, bool bReferenciaObligatoria,
                    QWidget* parent);

    // All four checks pass on the fields as they stand; nothing is shown.
    bool ActivaBtnAceptar() const;
    // What leaving each field checks.
    void OnKillfocusReferencia();
    void OnKillfocusValorDeclarado();
    void OnKillfocusValorTasado();
    void OnKillfocusPorcentaje();
    double Numero(int nIdCampo) const;

    CModeloDoc* m_pDoc;
    bool m_bReferenciaObligatoria;
    QString m_sExpresion;
    CRangosExpresion m_rangos;
};
