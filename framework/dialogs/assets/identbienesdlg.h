#pragma once

#include "dialogs/filing/dialogomodal.h"

#include <QPushButton>
#include <QRadioButton>

class CModeloDoc;

// Which kind of real estate of a form-601 declaration to maintain, urban or
// rustic: Aceptar opens that dialog for the declaration and, once it closes,
// ends with IDOK. A read-only dialog keeps the choice it was given.
class CIdentBienesDlg : public CDialogoModal
{
    Q_OBJECT

public:
    enum : int { IDD = 1006, IDC_URBANOS = 1527, IDC_RUSTICOS = 1528, IDC_ACEPTAR = 1, IDC_CANCELAR = 2 };
    enum : int { TIPO_NINGUNO = -1, TIPO_URBANOS = 0, TIPO_RUSTICOS = 1 };

    CIdentBienesDlg(CModeloDoc* pDoc, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                    bool bRefObligatoria, QWidget* parent = nullptr);

    // The choice: set by the caller before the run, read after it.
    int m_nTipoBien = TIPO_URBANOS;

    void accept() override;

protected:
    void OnInitDialog() override;
    void OnShowWindow() override;

private:
    void RevisarEstadoBotones();
    void TomarEleccion();

    CModeloDoc* m_pDoc;
    bool m_bEditable;
    QString m_sPrefijo;
    QString m_sCodDeclar;
    bool m_bRefObligatoria;

    QRadioButton m_rdoUrbanos;
    QRadioButton m_rdoRusticos;
    QPushButton m_btnAceptar;
    QPushButton m_btnCancelar;
};
