#pragma once

#include "dialogs/assets/mtogriddlg.h"

#include <QPushButton>

class CTesalDoc;

extern const CDeclaracionMto kDeclaracionActividades;

// The business and professional activities of a succession (FUBIEACT). Each
// has an activity number of its own, apart from its order number, that ties
// it to the urban and rustic properties attached to it (their CDACTIVIDAD);
// both numbers stay when the row is modified. The properties are entered
// through the property dialogs opened from here, on the declaration's
// document; answering that the activity has none any more deletes them. An
// activity may take the reduction "10", kept per taxpayer under its order
// number.
class CMtoActividadesDlg : public CMtoGridDlg
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1182,
        IDC_GRID = 1633,
        IDC_PORCTIT = 1625,
        IDC_EPIGRAFE = 1626,
        IDC_DESCRIPCION = 1627,
        IDC_VALDEC = 1628,
        IDC_REDUCCION = 1712,
        IDC_BIENES_AFECTOS = 1713,
        IDC_NOMBREVIA = 1636,
        IDC_NUMERO = 1412,
        IDC_ESCALERA = 1421,
        IDC_PLANTA = 1609,
        IDC_PUERTA = 1424,
        IDC_NUMLOCAL = 1637,
        IDC_PROVINCIA = 1415,
        IDC_MUNICIPIO = 1407,
        IDC_CODPOSTAL = 1409,
        IDC_SIGLA = 1707,
        IDC_CARACTER = 1594,
        IDC_BTN_CP = 1611,
        IDC_BTN_REDUCCION = 1673,
        IDC_BTN_ADD_URBANO = 1634,
        IDC_BTN_ADD_RUSTICO = 1635,
    };

    static constexpr const char* kTipoReduccion = "10";

    // The properties attached are entered on `pDoc`, or without it on the
    // host's active declaration; with neither they cannot be added.
    CMtoActividadesDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                       bool bFlag, QWidget* parent = nullptr);
    CMtoActividadesDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar, bool bFlag,
                       QWidget* parent = nullptr);

    // Deletes the urban and rustic properties of the current activity
    // number, each rustic one with its agrarian reductions in the same
    // transaction; a database error on one table is shown and the other is
    // still cleared. Whether both went.
    bool DestruirBienes();
    // The picked row takes the reduction.
    bool ActividadSelAcogeReduccion() const;

protected:
    void SetupCombos() override;
    void SetupButtons() override;
    void FillDetail() override;
    void ClearDetail() override;
    bool ValidateFields() override;
    void OnSelChangeGrid() override;
    void OnBtnAlta() override;
    void OnBtnModif() override;
    void OnBtnCons() override;
    void OnBtnCancel() override;
    void OnBtnOk() override;
    void OnBtnBaja() override;
    void OnCambioDetalle(int nIdCampo) override;
    void EscribirColumnasPropias(bool bAlta) override;
    bool EscribirDependientes(bool bAlta) override;

private:
    // The first activity number, counting from 1, the declaration's rows do
    // not hold.
    int GetValidActividad();
    void UpdateMUNICIPIOS(const QString& sProvincia);
    void OnSelchangeProvincia();
    // The user answered the attached-property question.
    void OnSelchangeBienesAfectos();
    bool CamposObligatorios() const;
    bool TieneBienes() const;
    // The declaration's document the property dialogs work on; null for none.
    CTesalDoc* Documento() const;
    void OnBtnAddbu();
    void OnBtnAddbr();
    void AbrirReduccion(int nNumOrden);
    QString Respuesta(int nIdCampo) const;

    CTesalDoc* m_pDoc;
    int m_nActividad = 0;
    int m_nNumOrdenFila = 0;
    int m_nNumOrdenNuevo = 0;
    bool m_bEraReduccion = false;
    bool m_bAfectosSi = false;
    bool m_bCerrar = true;

    QPushButton m_btnReduccion;
    QPushButton m_btnAddUrbano;
    QPushButton m_btnAddRustico;
};
