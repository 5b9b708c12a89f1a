#pragma once

#include "form620/cavrel_global.h"
#include "form620/liquidacioncavrel.h"
#include "form620/selectorescavrel.h"
#include "form620/vistacavrel.h"
#include "view/pagina/casillasvista.h"

#include <QDateTime>
#include <QFont>

class CDateTimeOptCtrl;
class CScrollButton;
class QDateTimeEdit;

// Page 1 of form 620 (page index 0, type "1"), the page the user fills:
// office and accrual date, buyer and seller, the means of transport with its
// technical data, the liquidation, the presenter and the signature. Every
// box of the declaration lives on it. The liquidation runs over the page's
// controls as the user types; the pickers of type, brand, model and boat
// maker offer the valuation tables at the accrual date.
//
// The page's exchange of its controls with its value members holds the
// controls' change handlers; a text set on one control outside it runs that
// control's handler.
class CAVREL_EXPORT CCavrelP1View : public CVistaCavrel, public CCasillasVista, public IPaginaLiquidacion
{
    Q_OBJECT
public:
    // Dialog template and page picture of the original page.
    enum : int { IDD = 4005, IDB_PAGINA = 4004 };
    // Pictures of the participants and help buttons: normal, pressed,
    // focused, disabled.
    enum : int {
        IDB_INTERV = 4012,
        IDB_INTERV_PULSADO = 4010,
        IDB_INTERV_FOCO = 4011,
        IDB_INTERV_INHABILITADO = 4013,
        IDB_AYUDA = 4016,
        IDB_AYUDA_PULSADO = 4014,
        IDB_AYUDA_FOCO = 4015,
        IDB_AYUDA_INHABILITADO = 4017,
    };
    enum : int {
        IDC_TITULO_1 = 4248,
        IDC_TITULO_2 = 4249,
        IDC_TEXTO_LOPD = 4251,
        IDC_OFICINA = 4106,
        IDC_CODTERR_1 = 4100,
        IDC_CODTERR_2 = 4101,
        IDC_CODTERR_3 = 4102,
        IDC_CODTERR_4 = 4103,
        IDC_CODTERR_5 = 4104,
        IDC_AYUDA_OFICINA = 4186,
        IDC_CODIGO_PDF417 = 4197,
        IDC_CODIGO_BARRAS = 4231,
        IDC_CODIGO_DECLARACION = 4250,
        IDC_DIA_DEVENGO = 4201,
        IDC_MES_DEVENGO = 4233,
        IDC_ANIO_DEVENGO = 4203,
        IDC_FECHA_DEVENGO = 4135,
        // Buyer.
        IDC_AYUDA_COMPRADOR = 4187,
        IDC_INTERV_COMPRADOR = 4177,
        IDC_NIF_COMPRADOR = 4107,
        IDC_APELLIDO1_COMPRADOR = 4204,
        IDC_APELLIDO2_COMPRADOR = 4205,
        IDC_NOMBRE_COMPRADOR = 4108,
        IDC_SIGLAS_COMPRADOR = 4111,
        IDC_VIA_COMPRADOR = 4112,
        IDC_NUMERO_COMPRADOR = 4113,
        IDC_ESCALERA_COMPRADOR = 4115,
        IDC_PISO_COMPRADOR = 4116,
        IDC_PUERTA_COMPRADOR = 4117,
        IDC_TELEFONO_COMPRADOR = 4120,
        IDC_PROVINCIA_COMPRADOR = 4109,
        IDC_MUNICIPIO_COMPRADOR = 4110,
        IDC_CP_COMPRADOR = 4118,
        IDC_PORCENTAJE_TRANSMISION = 4235,
        // Seller.
        IDC_AYUDA_VENDEDOR = 4194,
        IDC_INTERV_VENDEDOR = 4202,
        IDC_NIF_VENDEDOR = 4121,
        IDC_APELLIDO1_VENDEDOR = 4206,
        IDC_APELLIDO2_VENDEDOR = 4207,
        IDC_NOMBRE_VENDEDOR = 4122,
        IDC_SIGLAS_VENDEDOR = 4125,
        IDC_VIA_VENDEDOR = 4126,
        IDC_NUMERO_VENDEDOR = 4127,
        IDC_ESCALERA_VENDEDOR = 4129,
        IDC_PISO_VENDEDOR = 4130,
        IDC_PUERTA_VENDEDOR = 4131,
        IDC_TELEFONO_VENDEDOR = 4134,
        IDC_PROVINCIA_VENDEDOR = 4123,
        IDC_MUNICIPIO_VENDEDOR = 4124,
        IDC_CP_VENDEDOR = 4132,
        // Technical characteristics.
        IDC_AYUDA_CARACTERISTICAS = 4239,
        IDC_VEHICULO = 4242,
        IDC_BARCO = 4243,
        IDC_AERONAVE = 4244,
        IDC_TIPO = 4136,
        IDC_MARCA = 4140,
        IDC_MODELO = 4141,
        IDC_POTENCIA = 4145,
        IDC_GASOLINA = 4152,
        IDC_DIESEL = 4153,
        IDC_CILINDRADA = 4142,
        IDC_BASTIDOR = 4146,
        IDC_FABRICANTE_BARCO = 4208,
        IDC_MODELO_BARCO = 4209,
        IDC_ESLORA = 4148,
        IDC_MANGA = 4149,
        IDC_CASCO = 4166,
        IDC_GASOLINA_BARCO = 4168,
        IDC_DIESEL_BARCO = 4245,
        IDC_POTENCIA_BARCO = 4247,
        IDC_MARCA_AERONAVE = 4210,
        IDC_MODELO_AERONAVE = 4211,
        IDC_PESO_AERONAVE = 4154,
        IDC_MOTORES_AERONAVE = 4155,
        IDC_MARCA_MOTOR = 4156,
        IDC_POTENCIA_AERONAVE = 4143,
        IDC_ANIO_FABRICACION = 4139,
        IDC_FECHA_MATRICULA = 4138,
        IDC_MATRICULA = 4137,
        // Liquidation, presenter and signature.
        IDC_AYUDA_LIQUIDACION = 4195,
        IDC_EXENTO = 4158,
        IDC_NO_SUJETO = 4163,
        IDC_FUNDAMENTO = 4159,
        IDC_VALOR = 4160,
        IDC_PORCENTAJE_ANTIGUEDAD = 4161,
        IDC_BASE = 4162,
        IDC_TIPO_GRAVAMEN = 4164,
        IDC_CUOTA = 4165,
        IDC_AYUDA_PRESENTADOR = 4196,
        IDC_INTERV_PRESENTADOR = 4234,
        IDC_NIF_PRESENTADOR = 4172,
        IDC_NOMBRE_PRESENTADOR = 4170,
        IDC_TELEFONO_PRESENTADOR = 4183,
        IDC_LUGAR_FIRMA = 4184,
        IDC_DIA_FIRMA = 4185,
        IDC_MES_FIRMA = 4193,
        IDC_ANIO_FIRMA = 4192,
        IDC_FECHA_FIRMA = 4240,
    };
    // The first name part: 180 wide for a person; a company's whole name
    // across all three.
    static constexpr int kAnchoNombrePersona = 180;
    static constexpr int kAnchoNombreEmpresa = 550;

    explicit CCavrelP1View(CCavrelDoc* pDoc);
    ~CCavrelP1View() override;

    static const QList<stControlPagina>& Controles();
    // The pictures of the page's buttons by number; null for any other.
    static QPixmap Imagen(int nId);

    void ModoSoloLectura() override;
    void ModoEdicion() override;
    bool InicializarTooltips() override;
    bool SalvarDatos() override;
    bool CargarDatos() override;
    bool InicializarControles() override;
    bool InicializarControlesImpresora() override;
    bool InicializarControlesAyuda() override;
    bool InicializarControlesValidacion() override;
    // Boxes 10, 30 and 100 open the participants dialog.
    bool PosicionarEnCasilla(int nCasilla) override;
    // The registered controls; then, once generated, the declaration code
    // where its label stands.
    void ImprimirVista(QPainter* pDC, double sx, double sy) override;
    // The form's blocks and what its tick boxes mean, over the boxes.
    void DibujarFondo(QPainter& pintor) const override;

    // The reload of the handlers after the document changed the page: no
    // focus moves, the legend and the code label stay.
    bool CargarDatosVista();

    CLiquidacionCavrel& Liquidacion() { return m_liquidacion; }
    CSelectoresCavrel& Selectores() { return m_selectores; }

    // ---- Boxes: the dates as the pickers hold them ----------------------------------

    // Box 5 the accrual date, box 81 the registration date (empty while the
    // picker shows none); the other boxes over their controls.
    QString Texto(int nCasilla) const override;

    // ---- Blocks enabled and emptied together ----------------------------------------

    void HabilitarVehiculos();
    void InhabilitarVehiculos();
    void InhabilitarLimpiarVehiculos();
    void HabilitarEmbarcaciones();
    void InhabilitarEmbarcaciones();
    void InhabilitarLimpiarEmbarcaciones();
    void HabilitarAeronaves();
    void InhabilitarAeronaves();
    void InhabilitarLimpiarAeronaves();
    void HabilitarLiquidacion();
    void InhabilitarLiquidacion();
    void InhabilitarLimpiarLiquidacion();
    void RevisarEstadoCamposVehiculos();
    void LimpiarCasillasAutomoviles();
    void LimpiarDatosModeloVehiculo();
    void LimpiarDatosModeloBarco();

    // ---- Handlers (cavrelp1manejadores.cpp) --------------------------------------------

    void OnVehiculoChk();
    void OnBarcoChk();
    void OnAeronaveChk();
    void OnBtnIntervinientes();
    void OnKillfocusFechaDevengo();
    void OnKillfocusFechaMatricula();
    void OnDropdownFechaMatricula();
    void OnCloseupFechaFirma();

protected:
    // Into the members (`bGuardar`) or back into the controls; the controls'
    // change handlers are held meanwhile.
    void ActualizarDatos(bool bGuardar) override;

    bool eventFilter(QObject* pObjeto, QEvent* e) override;

    // IPaginaLiquidacion
    void RecargarPagina() override { CargarDatosVista(); }
    void IrAPresentador() override;

private:
    // Holds the change handlers while the page moves values itself.
    class CBloqueo
    {
    public:
        explicit CBloqueo(CCavrelP1View& vista);
        ~CBloqueo();

    private:
        CCavrelP1View& m_vista;
        bool m_bPrevio;
    };

    void Conectar();
    // Both loads: the boxes into the controls, under the exchange's hold.
    void CargarCasillasPagina(bool bCompleta);
    void CargarFundamento(bool bCompleta);
    // Person or company: the name in three parts or in one wide field.
    void ColocarNombre(int nCasillaNif, int nApellido1, int nApellido2, int nNombre);
    QString TipoTransporte() const;
    bool EsTipoCatalogo() const;
    bool EsGenerada() const;
    QString FechaDevengo() const;
    // Empty the control's text: its change handler runs.
    void Vaciar(int nId);
    void Vaciar(std::initializer_list<int> controles);
    void Marcar(int nId, bool bMarcado) override;
    bool Marcado(int nId) const;
    // The models of the brand (or boat maker) shown, at the accrual date,
    // into the lists; the brand's (maker's) code.
    QString ModelosVehiculo(const QString& sMarca, QStringList& aCodigos, QStringList& aNombres) const;
    QString ModelosBarco(const QString& sFabricante, QStringList& aCodigos, QStringList& aNombres) const;
    QDateTimeEdit* Fecha(int nId) const;
    CDateTimeOptCtrl* FechaMatricula() const;
    // A list of findings shown as one message of "- " lines; false for none.
    static bool MostrarHallazgos(QList<CTesalDoc::stError>& aErrores, CTesalDoc& doc);
    // The drop list just opened runs the base check when it closes.
    void VigilarCierreLista();
    void AbrirAyuda(const QString& sBloque);

    void OnChangeTipoVehiculo();
    void OnSetfocusTipoVehiculo();
    void OnSetfocusMarcaVehiculo();
    void OnChangeMarcaVehiculo();
    void OnSetfocusModeloVehiculo();
    void OnChangeModeloVehiculo();
    void OnSetfocusFabricanteBarco();
    void OnChangeFabricanteBarco();
    void OnSetfocusModeloBarco();
    void OnChangeModeloBarco();
    void OnSetfocusServTerr();
    void OnSetfocusMarcaMotor();
    void OnSetfocusFundamentoLegal();
    void OnSetfocusMesFirma();
    void OnDatetimechangeFechaMatriculacion();
    void OnKillfocusFechaFabricacion();
    void OnKillfocusCilindrada();
    // A vehicle engine box clicked: the other one cleared.
    void OnVehMotorClick(int nOtro);
    void OnBarMotorClick(int nId, int nOtro);
    void OnExentoClick();
    void OnCheckNoSujeto();
    // Exempt or not subject: checked, the other box is locked and the rate
    // emptied; cleared, the legal basis goes and the rate comes back.
    void MarcarExencion(int nId, int nOtro);
    // A radio of the means of transport: the others cleared, the blocks of
    // the new kind enabled and the others emptied.
    void ElegirMedio(int nId);

    CSelectoresCavrel m_selectores;
    CLiquidacionCavrel m_liquidacion;
    QFont m_fuenteCodigo;
    bool m_bBloqueado = false;

    // Value members: the state of the controls when the page last read them.
    int m_nVehiculo = 0;
    int m_nBarco = 0;
    int m_nAeronave = 0;
    int m_nGasolinaBarco = 0;
    int m_nDieselBarco = 0;
    QDateTime m_dtDevengo;
    QDateTime m_dtFirma;

    QString m_strPorcTransmisionAnterior;
    QDateTime m_dtMatriculaAnterior = QDateTime::currentDateTime();
    bool m_bHabiaMatricula = false;
    // Legal grounds of exemption and non-subjection, codes and texts.
    QStringList m_aCodFundamentos;
    QStringList m_aDesFundamentos;
};
