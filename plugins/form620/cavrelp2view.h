#pragma once

#include "form620/cavrel_global.h"
#include "form620/vistacavrel.h"

#include <QFont>

// Page 2 of form 620 (page index 1, type "2"): the collaborating bank's
// copy. Never shown in the page navigation: the document loads and prints
// it after replicating the boxes of page 0 into it.
class CAVREL_EXPORT CCavrelP2View : public CVistaCavrel
{
    Q_OBJECT
public:
    // Dialog template and page picture of the original page.
    enum : int { IDD = 4007, IDB_PAGINA = 4006 };
    enum : int {
        IDC_OFICINA = 4106,
        IDC_CODTERR_1 = 4100,
        IDC_CODTERR_2 = 4101,
        IDC_CODTERR_3 = 4102,
        IDC_CODTERR_4 = 4103,
        IDC_CODTERR_5 = 4104,
        IDC_FECHA_DEVENGO = 4135,
        IDC_DIA_DEVENGO = 4203,
        IDC_MES_DEVENGO = 4204,
        IDC_ANIO_DEVENGO = 4205,
        IDC_NIF = 4107,
        IDC_NOMBRE_1 = 4201,
        IDC_NOMBRE_2 = 4233,
        IDC_NOMBRE_3 = 4108,
        IDC_SIGLAS = 4111,
        IDC_VIA = 4112,
        IDC_NUMERO = 4113,
        IDC_ESCALERA = 4115,
        IDC_PISO = 4116,
        IDC_PUERTA = 4117,
        IDC_TELEFONO = 4120,
        IDC_PROVINCIA = 4109,
        IDC_MUNICIPIO = 4110,
        IDC_CODIGO_POSTAL = 4118,
        IDC_CUOTA = 4165,
        IDC_NIF_PRESENTADOR = 4172,
        IDC_NOMBRE_PRESENTADOR = 4170,
        IDC_TELEFONO_PRESENTADOR = 4183,
        IDC_LUGAR_FIRMA = 4184,
        IDC_DIA_FIRMA = 4185,
        IDC_MES_FIRMA = 4193,
        IDC_ANIO_FIRMA = 4192,
        IDC_CODIGO_BARRAS = 4231,
        IDC_CODIGO_DECLARACION = 4250,
        IDC_TITULO_1 = 4248,
        IDC_TITULO_2 = 4249,
        IDC_TEXTO_LOPD = 4251,
    };
    // The first name part: 180 wide for a person, the whole name of a
    // company 550 wide; both this high.
    static constexpr int kAnchoNombrePersona = 180;
    static constexpr int kAnchoNombreEmpresa = 550;
    static constexpr int kAltoNombre = 12;

    explicit CCavrelP2View(CCavrelDoc* pDoc);

    bool InicializarTooltips() override;
    bool InicializarControles() override;
    bool InicializarControlesImpresora() override;
    bool InicializarControlesAyuda() override;
    bool CargarDatos() override;
    bool SalvarDatos() override;
    // The registered controls; then, once generated, the declaration code in
    // the fixed-pitch face, centred over the barcode.
    void ImprimirVista(QPainter* pDC, double sx, double sy) override;

    static const QList<stControlPagina> s_aControles;

private:
    void OnSetfocusServTerr();
    void OnSetfocusProvincia1();
    void OnSetfocusMunicipio1();
    void OnSetfocusSiglas1();
    void OnKillfocusCP1();

    // The barcode static's font in the fixed-pitch face.
    QFont m_fuenteCodigo;
};
