/*
 * Holds nothing but data for the vehicles, aircraft and vessels dialog: kDeclaracionVehiculos
 * joins the columns, fields and texts that the maintenance classes interpret. The character and
 * ownership percentage come from camposbienes.h, which the dialog of securities on organised
 * markets uses too, so a change there reaches both.
 */
#include "dialogs/assets/mtovehiculosdlg.h"

#include "database/vehiculosaerembset.h"
#include "dialogs/assets/dibujosbotones.h"
#include "dialogs/assets/camposbienes.h"

namespace {

using D = CMtoVehiculosDlg;

constexpr CColumnaMto kColumnas[] = {
    ColumnaCaracter(1100),
    kColumnaPorcentajeTitularidad,
    {.szTitulo = "Fecha 1ª matric.", .nTwips = 1300, .szColumna = "DEFEPRIMA", .eFormato = EFormatoColumnaMto::Fecha},
    {.szTitulo = "Marca/Modelo", .nTwips = 3870, .szColumna = "DEMARMOD"},
};

// The registration date and the web button are the optional entries. The make carries its own
// condition and message besides being required. The web button, at 268, stands just right of the
// note, which ends at 14 + 250 = 264.
constexpr CCampoMto kCampos[] = {
    CampoCaracter("Caracter:*"),
    CampoPorcentajeTitularidad(),
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor declarado:*",
     .rEtiqueta = {240, 116, 60, 8}, .rControl = {302, 114, 87, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_VALOR_DECLARADO_POSITIVO},
    {.nId = D::IDC_MARCA, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEMARMOD", .szEtiqueta = "Marca/Modelo:*",
     .rEtiqueta = {14, 116, 52, 8}, .rControl = {68, 114, 160, 12}, .eCondicion = ECondicionMto::Texto,
     .nMensaje = IDS_INTRODUZCA_MARCA, .nLongitud = 50, .bMayusculas = true},
    {.nId = D::IDC_FECPRIMAT, .eTipo = ETipoCampoMto::Fecha, .szColumna = "DEFEPRIMA",
     .szEtiqueta = "Fecha 1ª matric.:", .rEtiqueta = {276, 98, 58, 8}, .rControl = {336, 96, 53, 12},
     .bObligatorio = false},
    {.nId = D::IDC_NAVEGADOR, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {268, 138, 12, 11}, .bObligatorio = false,
     .szParametro = "MBValores", .pDibujo = &IconoAccesoInternet},
};

// Lists the five fields that have a database column, in an order different from kCampos; the web
// button stores nothing and has no place here.
constexpr int kOrdenDetalle[] = {D::IDC_PORCTIT, D::IDC_VALDEC, D::IDC_MARCA, D::IDC_FECPRIMAT, D::IDC_CARACTER};

} // namespace

const CDeclaracionMto kDeclaracionVehiculos{
    .nIdd = D::IDD, .szTitulo = "Vehiculos, aeronaves y embarcaciones", .nAlto = 199, .szTabla = "FUBIEVAE",
    .pCrearSet = &CrearSet<CVehiculosAerEmbSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas, .campos = kCampos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_VEHICULO,
    .szNota = "Atención: Los datos marcados con * son de cumplimentación obligatoria\n(**): Podrá obtener la "
              "valoración de vehículo por la Comunidad de Vardel a través del icono de Acceso a Internet",
    .rNota = {14, 134, 250, 26}};
