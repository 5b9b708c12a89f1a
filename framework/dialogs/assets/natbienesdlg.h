#pragma once

#include "dialogs/filing/dialogomodal.h"

#include <QCheckBox>
#include <QPushButton>

class CTesalDoc;

// The object of a donation named by the kinds of goods ticked: for other
// goods alone, the description of the declaration's only row of them when it
// has exactly one.
QString TextoObjetoDonacion(bool bUrbanos, bool bRusticos, bool bOtros, int nNumOtros, const QString& sDescOtro);

// The kinds of goods a donation of form 651 comprises (urban and rustic
// properties, other goods and rights): the user ticks them and opens, for
// each ticked kind, the dialog that keeps its goods. Every way out ends with
// IDOK; Continuar, Escape and the close box also compose the object of the
// donation (GetObjetoDonacion), Enter does not.
class CNatBienesDlg : public CDialogoModal
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1065,
        IDC_CHK_URBANOS = 1508,
        IDC_CHK_RUSTICOS = 1509,
        IDC_CHK_OTROS = 1510,
        IDC_BTN_URBANOS = 1511,
        IDC_BTN_RUSTICOS = 1512,
        IDC_BTN_OTROS = 1513,
        IDC_BTN_CONTINUAR = 2,
        IDC_BTN_AYUDA = 1403,
    };

    // The property dialogs the identification buttons open, run modally
    // with the document, the edit flag, the model key and the declaration
    // code. The property dialogs' module registers them.
    using AbridorBienes = void (*)(CTesalDoc* pDoc, bool bEditable, const QString& sModelo,
                                   const QString& sCodDeclar, QWidget* parent);
    static void RegistrarDialogos(AbridorBienes pUrbanos, AbridorBienes pRusticos);

    CNatBienesDlg(CTesalDoc* pDoc, bool bEditable, const QString& sModelo, const QString& sCodDeclar,
                  const QString& sPaginaAyuda, QWidget* parent = nullptr);

    QString GetObjetoDonacion() const { return m_sObjetoDonacion; }

    // The ticks, 0 or 1: set by the caller before the run, read after it.
    int m_nBienesUrbanos = 0;
    int m_nBienesRusticos = 0;
    int m_nOtrosBienes = 0;

    void accept() override;
    void reject() override;

protected:
    void OnInitDialog() override;
    void OnShowWindow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void RevisarEstadoBotones();
    void TomarMarcas();
    void OnBtnBienesUrbanos();
    void OnBtnBienesRusticos();
    void OnBtnOtrosBienes();
    void OnBtnContinuar();
    void OnBtnAyuda();

    CTesalDoc* m_pDoc;
    bool m_bEditable;
    QString m_sModelo;
    QString m_sCodDeclar;
    QString m_sPaginaAyuda;
    QString m_sObjetoDonacion;

    QCheckBox m_chkUrbanos;
    QPushButton m_btnUrbanos;
    QCheckBox m_chkRusticos;
    QPushButton m_btnRusticos;
    QCheckBox m_chkOtros;
    QPushButton m_btnOtros;
    QPushButton m_btnContinuar;
    QPushButton m_btnAyuda;
};
