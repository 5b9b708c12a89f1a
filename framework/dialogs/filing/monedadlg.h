#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "view/controles/edittrans.h"

#include <QLabel>
#include <QPushButton>

// The description of a currency, of at most 25 characters. Read-only it
// only shows the preset description. "Aceptar" is enabled while the
// description is not empty.
class CMonedaDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int { IDD = 1278, IDC_ACEPTAR = 1, IDC_CANCELAR = 2, IDC_DESC_MONEDA = 1771 };

    explicit CMonedaDlg(bool bEditable, QWidget* parent = nullptr);


    void SetMoneda(const QString& sMoneda);
    QString GetMoneda() const { return m_strMoneda; }

    void accept() override;

private:
    void OnChangeDescMoneda();

    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
    QLabel m_rotulo;
    CEditTrans m_edtMoneda;

    QString m_strMoneda;
};
