#pragma once

#include "dialogs/assets/camposbienes.h"
#include "dialogs/assets/mtolistadlg.h"

class CTesalDoc;

extern const CDeclaracionMto kDeclaracionOtrosBienes;

// The other goods and rights of a donation (FUBIEOTR): percentage
// transmitted, description, declared value, and whether the donation is in
// cash and takes the cash-donation reduction. The reduction can only be
// chosen for a cash donation; any other row stores "N" for it.
class CMtoOtrosBienesDlg : public CMtoListaDlg
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1066,
        IDC_GRID = 1515,
        IDC_PORCENTAJE = IDC_PORCENTAJE_TRANSMISION,
        IDC_DESCRIPCION = IDC_DESCRIPCION_BIEN,
        IDC_VALOR = IDC_VALOR_BIEN,
        IDC_UNIDADES = 1704,
        IDC_METALICO = 1701,
        IDC_REDUCCION = 1801,
        IDC_NAVEGADOR = 1551,
    };

    // The document is kept by the opener; this dialog does not use it.
    CMtoOtrosBienesDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodDeclar, QWidget* parent = nullptr);

protected:
    void RevisarEstadoBotones() override;
    bool DatosCompletos() const override;
    void BD_a_Ventana() override;
    void Ventana_a_BD() override;
    void OnBtnAlta() override;
    void OnCambioDetalle(int nIdCampo) override;

private:
    static constexpr int kIndiceVacio = 0;
};
