/*
 * Describes a maintenance dialog almost wholly as data: kDeclaracionValMobNeg gathers the grid
 * columns, the fields, the table and the texts, and CMtoGridDeclarado takes it as its template
 * argument. The single step in code, EscribirColumnasPropias, settles the number of titles of a
 * modified row.
 */
#include "dialogs/assets/mtovalmobneg.h"

#include "database/dao/daorecordset.h"
#include "database/valoressets.h"
#include "dialogs/assets/dibujosbotones.h"
#include "dialogs/assets/camposbienes.h"

#include <QLineEdit>

namespace {

using D = CMtoValMobNeg;

constexpr CColumnaMto kColumnas[] = {
    ColumnaCaracter(1100),
    kColumnaPorcentajeTitularidad,
    {.szTitulo = "Descripción", .nTwips = 3290, .szColumna = "DEDESC"},
    {.szTitulo = "Cotización", .nTwips = 900, .szColumna = "DECOTIZ", .eFormato = EFormatoColumnaMto::Importe,
     .nDecimales = 4, .bDerecha = true},
    {.szTitulo = "Nº títulos", .nTwips = 990, .szColumna = "DENUMTIT", .bDerecha = true},
};

// Fields that say nothing of bObligatorio are required and carry * in their label; the optional
// ones switch it off. The ** of the quotation points to the note at the foot of the dialog.
constexpr CCampoMto kCampos[] = {
    CampoCaracter("Caracter:*"),
    CampoPorcentajeTitularidad(),
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor declarado:*",
     .rEtiqueta = {256, 134, 60, 8}, .rControl = {318, 132, 71, 12}, .eCondicion = ECondicionMto::Positivo,
     .nMensaje = IDS_VALOR_DECLARADO_POSITIVO},
    // Required for Aceptar, with no check of its own.
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEDESC", .szEtiqueta = "Descripción*:",
     .rEtiqueta = {14, 116, 44, 8}, .rControl = {60, 114, 329, 12}, .nLongitud = 50, .bMayusculas = true},
    {.nId = D::IDC_COTIZACION, .eTipo = ETipoCampoMto::Importe, .szColumna = "DECOTIZ", .szEtiqueta = "Cotización:**",
     .rEtiqueta = {14, 134, 45, 8}, .rControl = {61, 132, 70, 12}, .bObligatorio = false},
    {.nId = D::IDC_BTN_COTIZACION, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {133, 132, 11, 11},
     .bObligatorio = false, .szParametro = "MMUrlBolsa", .pDibujo = &IconoCotizacion},
    {.nId = D::IDC_NUMTIT, .eTipo = ETipoCampoMto::Numero, .szColumna = "DENUMTIT", .szEtiqueta = "Nº titulos:",
     .rEtiqueta = {160, 134, 40, 8}, .rControl = {202, 132, 40, 12}, .bObligatorio = false, .nLongitud = 6},
};

// The six fields that have a database column, in an order different from kCampos. The quotation
// button stores nothing and is left out. Being a separate list, it has to be looked at whenever a
// field is added or removed there.
constexpr int kOrdenDetalle[] = {D::IDC_PORCTIT, D::IDC_COTIZACION, D::IDC_VALDEC,
                                 D::IDC_NUMTIT,  D::IDC_DESCRIPCION, D::IDC_CARACTER};

} // namespace

const CDeclaracionMto kDeclaracionValMobNeg{
    .nIdd = D::IDD, .szTitulo = "Valores mobiliarios negociados en mercados organizados", .nAlto = 217,
    .szTabla = "FUBIEVMN", .pCrearSet = &CrearSet<CValMobNegSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas,
    .campos = kCampos, .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_VALOR_NEGOCIADO,
    .szNota = "Atención: Los datos marcados con * son de cumplimentación obligatoria. \n(**) Podrá obtener el "
              "valor de la cotización a través del icono de acceso a la página de la Bolsa de Vardel.",
    .rNota = {14, 150, 262, 36}};

void CMtoValMobNeg::EscribirColumnasPropias(bool bAlta)
{
    // Applies to modifications alone: clearing a box that held 150 stores "0", whereas an addition
    // with the box empty leaves the column as the base class wrote it.
    if (!bAlta && Edit(IDC_NUMTIT)->text().isEmpty())
        m_pSet->SetFieldValue(QStringLiteral("DENUMTIT"), QStringLiteral("0"));
}
