#pragma once

#include "dialogs/assets/mtolistadlg.h"

extern const CDeclaracionMto kDeclaracionCuentasBancarias;

// The bank accounts and deposits of a declaration (FUBIECB): character,
// percentage of ownership, deposit entity, the account number in four boxes
// (entity 4 digits, office 4, check digits 2, account 10) and declared
// value. An entity code of the list "CCC" fills in the entity's name and
// locks it; the check digits are verified before anything is written.
class CMtoCuentasBancariasDlg : public CMtoListaDlg
{
    Q_OBJECT

public:
    enum : int { IDD = 1183, IDC_GRID = 1638, IDC_CARACTER = 1594, IDC_PORCTIT = 1625, IDC_ENTIDAD = 1639,
                 IDC_CUENTA1 = 1640, IDC_CUENTA2 = 1641, IDC_CUENTA3 = 1642, IDC_CUENTA4 = 1643,
                 IDC_VALDEC = 1628 };

    // The model code is not used.
    CMtoCuentasBancariasDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                            QWidget* parent = nullptr);

protected:
    void CargarDatosCombos() override;
    void HabilitarCamposDatos(bool bHabilitar) override;
    bool ValidarDatos() override;
    void OnBtnAlta() override;
    void OnBtnModif() override;
    bool eventFilter(QObject* pObjeto, QEvent* pEvento) override;

private:
    // The entity code of four characters found in the list "CCC": its name,
    // locked; otherwise the name is left as it is, editable.
    void OnKillfocusCuenta1();

    QStringList m_aCodigosEntidad;
    QStringList m_aNombresEntidad;
    bool m_bEntidadBloqueada = false;
};
