#pragma once

#include "dialogs/assets/bieninmuebledlg.h"
#include "dialogs/assets/rangosexpresion.h"

#include <QCheckBox>
#include <QLabel>

class CModeloDoc;

extern const CDeclaracionMto kDeclaracionBienUrb;
extern const CDeclaracionMto kDeclaracionBienUrbActividad;

// The urban properties of a declaration (FUBIEURB): address, cadastral data,
// tenancy and subsidised housing, holder percentage and declared value. The
// model and two modes choose the fields: the region's province only or the
// others, the habitual residence (one per declaration, only for the types
// the system parameter admits, in the region, with its reduction "01"), the
// character and the business activity the properties belong to. Escape does
// nothing; Enter acts through Aceptar while it is enabled.
class CMtoBienUrbDlg : public CMtoBienInmuebleDlg
{
    Q_OBJECT

public:
    enum : int {
        IDD = 1064,
        IDC_GRID = 1501,
        IDC_TIPOVIA = 1607,
        IDC_NOMBREVIA = 1503,
        IDC_NUMERO = 1412,
        IDC_DUPTRP = 1608,
        IDC_ESCALERA = 1421,
        IDC_PLANTA = 1609,
        IDC_PUERTA = 1424,
        IDC_NUMLOCAL = 1610,
        IDC_SUPCONST = 1612,
        IDC_ANOCONST = 1613,
        IDC_ARRENDAMIENTO = 1615,
        IDC_ANOCONTRATO = 1616,
        IDC_VPO = 1617,
        IDC_DESCALIFICADO = 1618,
        IDC_PRECIOMAX = 1619,
        IDC_PORCENTAJE = 1606,
        IDC_VIVIENDA_HABITUAL = 1623,
        IDC_NOTA_VALOR = 1826,
        IDC_LBL_VALOR = 1827,
    };

    // The property types that admit a habitual residence: the code is one
    // of the parameter's entries, each ended by ";".
    static bool Habilitar_Vivienda_Habitual(const QString& sTipo, const QString& sCodigos);

    // Alone: the code lists through a document of its own, the time stamp on
    // the host's active document.
    CMtoBienUrbDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar, bool bRefObligatoria,
                   bool bActividad, int nActividad, int nRegion, QWidget* parent = nullptr);

protected:
    CMtoBienUrbDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                   bool bRefObligatoria, bool bActividad, int nActividad, int nRegion, QWidget* parent);

    void CargarDatosCombos() override;
    void RellenarLista() override;
    void AlListarFila(int nFila) override;
    void RevisarEstadoBotones() override;
    void HabilitarCamposDatos(bool bHabilitar) override;
    bool DatosCompletos() const override;
    void LimpiarBien() override;
    void BD_a_Ventana() override;
    void Ventana_a_BD() override;
    bool ValidarDatos() override;
    bool Alta() override;
    bool Modif() override;
    bool EliminarDependientes(int nNumOrden) override;
    void OnBtnAlta() override;
    void OnBtnModif() override;
    void OnBtnCons() override;
    void OnBtnCancel() override;
    void OnCambioDetalle(int nIdCampo) override;
    void OnSelchangeProvincia() override;
    void OnBtnReduccion() override;

private:
    bool FormularioConVivienda() const;
    bool HayViviendaHabitualBD() const;
    // The notice of the type shown: note 1826, the value's label and the
    // reference-values button follow it.
    void InfoLeyFraudeFiscal(bool bMostrar);
    // Note 1826 and the value's label as with no notice.
    void MostrarNotaValor();
    void OnSelchangeTipobien();
    void OnSelchangeVpo();
    void OnSelchangeDescal();
    // The reduction "01" once the row is written.
    void TrasEscribir(bool bAlta);
    void AbrirReduccion();
    bool EsSi(int nIdCampo) const;

    bool m_bRefObligatoria;
    QString m_sCodigosVivienda;
    bool m_bOtraVivienda = false;
    bool m_bProvinciaRegion = false;
    bool m_bTipoVivienda = false;
    bool m_bEraVivienda = false;
    // Whether each listed row is the habitual residence.
    QList<bool> m_abVivienda;

    QCheckBox m_chkVivienda;
    QLabel m_notaValor;
    QLabel m_lblValor;
};

// The dialog every caller runs: on the caller's document, which also guards
// the writes; for form 601 ("601A1") it checks the declaration's abbreviated
// expression against the properties when the user leaves.
class CMtoBienUrbDlgKPW : public CMtoBienUrbDlg
{
    Q_OBJECT

public:
    CMtoBienUrbDlgKPW(CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                      bool bRefObligatoria, bool bActividad, int nActividad, int nRegion, QWidget* parent = nullptr);
    // Never shown: the estimate over the declaration's properties of no
    // activity. The activity text is not used.
    CMtoBienUrbDlgKPW(CTesalDoc* pDoc, const QString& sCodDeclar, const QString& sActividad);

    // Each declared value taken whole (divided by its share), added up.
    double SumaValorBienes() const { return m_rangos.SumaValorBienes(); }
    // The band holding that sum, with its limits; "" and 0, 0 when none
    // does or a row has a percentage of 0.
    QString ExpresionEstimada(double& dDesde, double& dHasta) const;
    // The document's expression, or the estimate once the user applied it;
    // empty for any model but "601A1".
    QString ExpresionAbreviada() const { return m_sExpresion; }
    // The warning on empty rows, then the offer to apply the estimate.
    void ValidaExpresionAbreviada();

protected:
    void RellenarLista() override;
    void AlListarFila(int nFila) override;
    bool PasarGuardia() override;
    void OnBtnCerrar() override;

private:
    bool EsModelo601() const;

    CModeloDoc* m_pModeloDoc = nullptr;
    QString m_sExpresion;
    CRangosExpresion m_rangos;
};
