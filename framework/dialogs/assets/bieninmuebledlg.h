#pragma once

#include "dialogs/assets/mtolistadlg.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

class CTesalDoc;

// What the urban and the rustic property dialogs share: the region's
// province, the province and municipality lists of the document, the rows
// listed (the declaration's, of one activity or of none, in or out of the
// region), the cadastral-reference rule, the postcode checks, the
// anti-fraud-law notice and the reduction button.
class CMtoBienInmuebleDlg : public CMtoListaDlg
{
    Q_OBJECT

public:
    // Which provinces a dialog offers and lists.
    enum : int { REGION_TODAS = 0, REGION_PROPIA = 1, REGION_OTRAS = 2 };

    // Controls both templates number alike.
    enum : int {
        IDC_PROVINCIA = 1415,
        IDC_MUNICIPIO = 1407,
        IDC_TIPOBIEN = 1423,
        IDC_REFCAT = 1497,
        IDC_CODPOSTAL = 1409,
        IDC_VALDEC = 1507,
        IDC_CARACTER = 1594,
        IDC_ACTIVIDAD = 1601,
        IDC_BTN_CATASTRO = 1582,
        IDC_BTN_CP = 1611,
        IDC_BTN_VALORES = 1551,
        IDC_BTN_REDUCCION = 1673,
        IDC_LBL_PORCENTAJE = 1605,
        IDC_LBL_CARACTER = 1621,
        IDC_LBL_ACTIVIDAD = 1622,
    };

    // The cadastral reference's control letters are not checked in these
    // provinces.
    static bool SinControlReferencia(const QString& sProvincia);
    // 20 characters whose control letters are right, or any 20 characters
    // in the provinces above.
    static bool ReferenciaCorrecta(const QString& sReferencia, const QString& sProvincia);

protected:
    // Without a document the dialog reads its lists through one of its own.
    CMtoBienInmuebleDlg(const CDeclaracionMto& decl, CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo,
                        const QString& sCodDeclar, bool bActividad, int nActividad, int nRegion, QWidget* parent);
    ~CMtoBienInmuebleDlg() override;

    bool EsFormulario660() const;
    // The province is the region's and cannot be changed.
    bool ProvinciaFija() const;
    // The province list (all, the region's or the others), into its combo;
    // for a fixed province also the region's municipalities.
    void CargarProvincias();
    // The municipalities of the province of that name, into their combo.
    void CargarMunicipios(const QString& sProvincia);
    // A fixed province shows the region's.
    void FijarProvincia();
    // A choice of the province; the municipality list follows it.
    virtual void OnSelchangeProvincia();
    QString CodigoProvincia() const { return CodigoElegido(IDC_PROVINCIA); }
    // Shows the stored province and municipality.
    void MostrarProvinciaMunicipio(const QString& sProvincia, const QString& sMunicipio);

    // The postcode's length (1039) and its province (1280).
    bool ComprobarCodigoPostal(const QString& sProvincia);
    // The format message on the reference, which takes the focus.
    void RechazarReferencia();
    // The anti-fraud-law notice of that key at the declaration's accrual
    // date (today without a page shown): its text, shown when asked.
    QString AvisoLeyFraude(const QString& sClave, bool bMostrar);

    void CondicionLista(QString& sFiltro, QVariantList& aParametros) const override;
    void OnCambioDetalle(int nIdCampo) override;
    virtual void OnBtnReduccion() = 0;

    CTesalDoc* m_pDoc;
    QString m_sPrefijo;
    bool m_bActividad;
    int m_nActividad;
    int m_nRegion;

    QPushButton m_btnReduccion;
    QLabel m_lblPorcentaje;
    QLabel m_lblCaracter;
    QLabel m_lblActividad;

private:
    std::unique_ptr<CTesalDoc> m_pDocPropio;
};

// The region's own province: its code and its name in the province list.
extern const QString kProvinciaRegion;
extern const QString kNombreRegion;
