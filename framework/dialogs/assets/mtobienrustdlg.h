#pragma once

#include "dialogs/assets/bieninmuebledlg.h"

extern const CDeclaracionMto kDeclaracionBienRust;

// The rustic properties of a declaration (FUBIERUS): location, polígono,
// parcela and subparcela, surface with its unit, cadastral reference, holder
// percentage and declared value. The model and the modes choose the fields
// as in the urban dialog; with the reduction flag each property carries the
// per-taxpayer reduction "05" under its order number, which follows the
// property when it is renumbered and goes with it when it is deleted. A
// property equal to one of the declaration is refused. Form 600 may not be
// left while its properties lie in more than one province. Enter and Escape
// do nothing.
class CMtoBienRustDlg : public CMtoBienInmuebleDlg
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1062,
        IDC_GRID = 1496,
        IDC_PARAJE = 1596,
        IDC_POLIGONO = 1499,
        IDC_PARCELA = 1500,
        IDC_SUBPARCELA = 1598,
        IDC_SUPERFICIE = 1425,
        IDC_UNIDAD = 1703,
        IDC_PORCENTAJE = 1597,
    };

    // On the caller's document (its code lists, municipalities and accrual
    // date); the writes are guarded on the host's active document.
    CMtoBienRustDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                    bool bActividad, int nActividad, int nRegion, bool bReduccion, QWidget* parent = nullptr);
    // With a document of its own for the lists.
    CMtoBienRustDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar, bool bActividad,
                    int nActividad, int nRegion, bool bReduccion, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Opens with the rustic anti-fraud notice when there is one.
    void OnInitDialog() override;
    void CargarDatosCombos() override;
    void RevisarEstadoBotones() override;
    void HabilitarCamposDatos(bool bHabilitar) override;
    bool DatosCompletos() const override;
    void LimpiarBien() override;
    void BD_a_Ventana() override;
    void Ventana_a_BD() override;
    bool ValidarDatos() override;
    bool Alta() override;
    bool RenumerarDependientes(int nViejo, int nNuevo) override;
    bool EliminarDependientes(int nNumOrden) override;
    bool ValidarBienes() override;
    void OnBtnOk() override;
    void OnBtnReduccion() override;

    // The declaration's rows (of every activity) equal to the fields in
    // province, municipality, paraje, polígono and parcela (those given) and
    // in the reference, or without one in the declared value: how many, the
    // first number in `nPrimero`; -1 after a database error (shown).
    int LocalizarRegistroBD(int& nPrimero);

private:
    // A modified row must name paraje, polígono and parcela and equal no
    // other row.
    bool ModificacionAdmitida();
    void AbrirReduccion(int nNumOrden);
    void ElegirPrimerTipo();

    bool m_bReduccion;
};
