#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "view/controles/editmascara.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>

// "Número de Presentación": the number of a related presentation file, in
// the current format (25 characters, 47-DIR8-PRE-PRE-03-000025) or the
// previous one (13 characters, A184F935/1989). Leaving a field completes
// what was typed: the last group of the current format and the previous
// number are filled with leading zeros, a year of two or three digits gets
// its century. "&Borrar" accepts an empty number.
class CNumPresentDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1113,
        IDC_FORMATO_ACTUAL = 1561,
        IDC_FORMATO_ANTERIOR = 1562,
        IDC_NUMERO_ACTUAL = 1563,
        IDC_NUMERO_ANTERIOR = 1568,
        IDC_ANIO_ANTERIOR = 1567,
        IDC_BORRAR = 1564,
        IDC_ACEPTAR = 1,
        IDC_CANCELAR = 2,
    };

    explicit CNumPresentDlg(QWidget* parent = nullptr);
    CNumPresentDlg(bool bEditable, QWidget* parent = nullptr);
    ~CNumPresentDlg() override;

    void SetNumero(const QString& sNumero) { m_strNumero = sNumero; }
    QString GetNumero() const { return m_strNumero; }
    void SetFormatoActual(bool bActual) { m_bFormatoActual = bActual; }
    bool EsFormatoActual() const { return m_bFormatoActual; }

    // "Aceptar": the field being edited is completed first.
    void accept() override;

protected:
    void OnShowWindow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void OnRadioChecked();
    void OnBorrar();
    void RevisarEstadoBotones();
    // Completes what was typed in the field that loses the focus.
    void OnKillfocus(CEditMascara& campo);
    // The fields completed when they lose the focus.
    std::array<CEditMascara*, 3> Campos() { return {&m_editActual, &m_editNumero, &m_editAnio}; }

    QString m_strNumero;
    bool m_bFormatoActual = true;
    bool m_bEditable;

    QGroupBox m_marco;
    QButtonGroup m_grupoFormato;
    QRadioButton m_radActual;
    CEditMascara m_editActual;
    QLabel m_lblEjemploActual;
    QRadioButton m_radAnterior;
    CEditMascara m_editNumero;
    QLabel m_lblBarra;
    CEditMascara m_editAnio;
    QLabel m_lblEjemploAnterior;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
    QPushButton m_btnBorrar;
};
