#pragma once

#include "dialogs/filing/dialogomodal.h"
#include "dialogs/gambling/editnumberlimitado.h"

#include <QLabel>
#include <QPushButton>

class QKeyEvent;

enum : int { IDS_PLIEGOS_NO_MULTIPLO = 57218 };

// "Pliegos": how many sheets a gambling-tax form asks for. The number must
// be a multiple of the caller's step and at least the step; a wrong number
// is refused (57218) and the dialog stays open.
class CPliegosDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int {
        IDD = 1282,
        IDC_TEXTO = 1773,
        IDC_NUM_PLIEGOS = 1774,
        IDC_ACEPTAR = 1775,
        IDC_CANCELAR = 2,
    };

    // `nPaso` must be 1 or more.
    explicit CPliegosDlg(int nPaso, QWidget* parent = nullptr);

    // The number shown when the dialog opens; after OK the accepted number
    // with "." between groups of three digits ("1.000"), after Cancel what
    // was set.
    void SetPliegos(const QString& sPliegos) { m_strPliegos = sPliegos; }
    QString GetPliegos() const { return m_strPliegos; }

    // The number is a multiple of the step and not below it.
    bool ValidarNumPliegos() const;

protected:
    void OnInitDialog() override;
    // Enter: validated as "Aceptar" is, whatever has the focus but a button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void OnOK();
    void OnAceptar();
    void OnChangeNumPliegos();

    int m_nPaso;
    QString m_strPliegos;

    QLabel m_lblTexto;
    CEditNumberLimitado m_editNumPliegos;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};
