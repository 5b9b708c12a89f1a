#pragma once

#include "dialogs/assets/mtolistadlg.h"

#include <QPushButton>
#include <memory>

class CTesalDoc;

extern const CDeclaracionMto kDeclaracionValMobNoNeg;

// The securities of a declaration not traded on organised markets
// (FUBIEVMNN). Each can carry per-taxpayer reductions of type "04"
// (holdings in entities), keyed by its order number: adding a security opens
// their dialog for it, "&Reducción" opens it for the picked one, and a
// security's reductions follow it when it is renumbered and go with it when
// it is deleted, in the same transaction.
class CMtoValMobNoNeg : public CMtoListaDlg
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1185,
        IDC_GRID = 1651,
        IDC_BTN_REDUCCION = 1673,
        IDC_CARACTER = 1594,
        IDC_PORCTIT = 1625,
        IDC_CIF = 1652,
        IDC_DESCRIPCION = 1645,
        IDC_VALOR = 1653,
        IDC_NUMTIT = 1647,
        IDC_VALDEC = 1628,
    };

    static constexpr const char* kTipoReduccion = "04";

    // The model code's first three characters go to the reductions dialog.
    CMtoValMobNoNeg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar, QWidget* parent = nullptr);
    ~CMtoValMobNoNeg() override;

protected:
    void RevisarEstadoBotones() override;
    void BD_a_Ventana() override;
    bool ValidarDatos() override;
    bool Alta() override;
    bool RenumerarDependientes(int nViejo, int nNuevo) override;
    bool EliminarDependientes(int nNumOrden) override;
    // The reductions of the security of that number.
    virtual void AbrirReducciones(int nNumOrden);

private:
    void OnBtnReduccion();

    QString m_sPrefijoModelo;
    std::unique_ptr<CTesalDoc> m_pDoc;
    QPushButton m_btnReduccion;
};
