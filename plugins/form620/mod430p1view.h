#pragma once

#include "form620/cavrel_global.h"
#include "form620/vistacavrel.h"

// The annex-430 page (page index 2, type "A"): what buyer and seller sign
// about the transfer. Buyer, seller, means of transport and amount come
// from page 0; the page edits the signatures, the two ticks and, while
// page 0 names no seller, the seller.
class CAVREL_EXPORT CMod430P1View : public CVistaCavrel
{
    Q_OBJECT
public:
    // Dialog template and page picture of the original page.
    enum : int { IDD = 4008, IDB_PAGINA = 4009 };
    enum : int {
        IDC_NOMBRE_SUJETO_PASIVO = 4233,
        IDC_NIF_SUJETO_PASIVO = 4203,
        IDC_NOMBRE_SEGUNDO = 4204,
        IDC_NIF_SEGUNDO = 4205,
        IDC_MUNICIPIO_SUJETO_PASIVO = 4206,
        IDC_PROVINCIA_SUJETO_PASIVO = 4207,
        IDC_CALLE_SUJETO_PASIVO = 4208,
        IDC_NUMERO_SUJETO_PASIVO = 4209,
        IDC_NOMBRE_VENDEDOR = 4210,
        IDC_NIF_VENDEDOR = 4211,
        IDC_MUNICIPIO_VENDEDOR = 4212,
        IDC_PROVINCIA_VENDEDOR = 4213,
        IDC_CALLE_VENDEDOR = 4214,
        IDC_NUMERO_VENDEDOR = 4215,
        IDC_MEDIO_TRANSPORTE = 4216,
        IDC_MARCA = 4217,
        IDC_MATRICULA = 4218,
        IDC_CANTIDAD = 4219,
        IDC_MODELO = 4201,
        IDC_PORCENTAJE = 4236,
        IDC_LUGAR_FIRMA_1 = 4220,
        IDC_DIA_FIRMA_1 = 4221,
        IDC_MES_FIRMA_1 = 4222,
        IDC_ANIO_FIRMA_1 = 4223,
        IDC_NOMBRE_FIRMA_VENDEDOR = 4224,
        IDC_NIF_FIRMA_VENDEDOR = 4225,
        IDC_LUGAR_FIRMA_2 = 4226,
        IDC_DIA_FIRMA_2 = 4228,
        IDC_MES_FIRMA_2 = 4229,
        IDC_ANIO_FIRMA_2 = 4230,
        IDC_MARCA_1 = 4106,
        IDC_MARCA_2 = 4107,
        // A button of the original page that nothing binds nor handles.
        IDC_BOTON_SIN_USO = 4232,
    };
    // The text shown when a municipality is entered before its province.
    enum : int { IDS_PROVINCIA_PRIMERO = 4020 };

    explicit CMod430P1View(CCavrelDoc* pDoc);

    bool InicializarTooltips() override;
    bool InicializarControles() override;
    bool InicializarControlesImpresora() override;
    bool InicializarControlesAyuda() override;
    bool InicializarControlesValidacion() override;
    bool CargarDatos() override;
    bool SalvarDatos() override;
    void ModoEdicion() override;
    void ModoSoloLectura() override;

    // The six seller controls.
    void HabilitarVendedor(bool bHabilitar);

    static const QList<stControlPagina> s_aControles;

private:
    // The two address blocks: taxpayer and seller.
    enum Bloque { BLOQUE_SUJETO_PASIVO, BLOQUE_VENDEDOR };
    struct CBloqueDomicilio
    {
        int nProvincia;
        int nMunicipio;
        int nNumero; // where the focus goes while the message is up
        bool bBlancoInicial;
    };
    static const CBloqueDomicilio s_aBloques[2];

    void OnSetfocusMes(int nId);
    void OnSetfocusProvincia(Bloque bloque);
    void OnSetfocusMunicipio(Bloque bloque);
    void OnSetfocusCalle(Bloque bloque);
    void OnKillfocusNif(int nId, int nCopia);
    void OnKillfocusNombreVendedor();

    // Set when the block's municipality list has just been opened.
    bool m_abListaMunicipio[2] = {false, false};
    // Guard the province message of each block against the focus changes
    // it causes while it is up, in every view of this page.
    static inline bool s_abAvisoProvincia[2] = {false, false};
};
