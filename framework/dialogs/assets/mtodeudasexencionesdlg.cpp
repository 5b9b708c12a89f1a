/*
 * Describes three grid dialogs, for deductible debts, exemptions common to all heirs and
 * exemptions of one taxpayer, and adds the one rule the debts need. Small constexpr builders
 * supply the parts the dialogs share, and each declaration joins its columns, fields and detail
 * order. The header passes these declarations to CMtoGridDeclarado as template arguments. Only
 * CMtoDeudasDlg has code of its own, which ties the character to the chosen description.
 */
#include "dialogs/assets/mtodeudasexencionesdlg.h"

#include "database/deudasgastossets.h"
#include "database/exencionessets.h"
#include "dialogs/assets/camposbienes.h"

#include <QComboBox>

namespace {

// Both exemption dialogs use the same id for the value, 1667, so kValorExencion can serve them
// both.
enum : int { IDC_VALEXE = CMtoEFCHDlg::IDC_VALEXE };

const QString kCodigoDIP = QStringLiteral("DIP");

// Without a filter the field takes its concept's list through the unfiltered load; the debts pass
// one and the exemptions do not.
constexpr CCampoMto Descripcion(int nId, const char* szConcepto, const char* szFiltro = nullptr)
{
    return {.nId = nId, .eTipo = ETipoCampoMto::Lista, .szColumna = "DEDESC", .szEtiqueta = "Descripción:*",
            .rEtiqueta = {14, 116, 44, 8}, .rControl = {60, 114, 329, 12}, .eCondicion = ECondicionMto::Seleccion,
            .nMensaje = IDS_INTRODUZCA_DESCRIPCION, .szConcepto = szConcepto, .szFiltro = szFiltro};
}

constexpr CCampoMto kValorExencion{.nId = IDC_VALEXE, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALEXE",
                                   .szEtiqueta = "Valor de exención:*", .rEtiqueta = {14, 134, 64, 8},
                                   .rControl = {80, 132, 80, 12}, .eCondicion = ECondicionMto::Positivo,
                                   .nMensaje = IDS_VALOR_EXENCION_POSITIVO};

// The field id tells the column whose loaded list turns the stored code into text, so it must be
// that dialog's own description field.
constexpr CColumnaMto ColumnaDescripcion(int nTwips, int nCampo)
{
    return {.szTitulo = "Descripción", .nTwips = nTwips, .szColumna = "DEDESC",
            .eFormato = EFormatoColumnaMto::Descripcion, .nCampo = nCampo};
}

// ---- Debts -----------------------------------------------------------------------------

using Deudas = CMtoDeudasDlg;

constexpr CColumnaMto kColumnasDeudas[] = {ColumnaCaracter(2000), ColumnaDescripcion(5320, Deudas::IDC_DESCRIPCION)};

// The order of the checks: with neither a value nor a description entered, the message about the
// value comes first.
constexpr CCampoMto kCamposDeudas[] = {
    {.nId = Deudas::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC",
     .szEtiqueta = "Valor declarado:*", .rEtiqueta = {14, 134, 60, 8}, .rControl = {76, 132, 80, 12},
     .eCondicion = ECondicionMto::Positivo, .nMensaje = IDS_VALOR_DECLARADO_POSITIVO},
    Descripcion(Deudas::IDC_DESCRIPCION, "DED", "A65"),
    CampoCaracter("Carácter:*"),
};

// The order in which a row is shown or emptied, which differs from that of the checks.
constexpr int kOrdenDeudas[] = {Deudas::IDC_DESCRIPCION, Deudas::IDC_VALDEC, IDC_CARACTER};

// ---- Common exemptions ------------------------------------------------------------------

using EFCH = CMtoEFCHDlg;

constexpr CColumnaMto kColumnasEFCH[] = {ColumnaCaracter(2320), ColumnaDescripcion(5320, EFCH::IDC_DESCRIPCION)};

constexpr CCampoMto kCamposEFCH[] = {
    CampoCaracter("Carácter:*"),
    Descripcion(EFCH::IDC_DESCRIPCION, "EFD"),
    kValorExencion,
};

constexpr int kOrdenEFCH[] = {EFCH::IDC_DESCRIPCION, IDC_VALEXE, IDC_CARACTER};

// ---- Exemptions of one taxpayer -----------------------------------------------------------

using EFL = CMtoEFLDlg;

constexpr CColumnaMto kColumnasEFL[] = {
    ColumnaCaracter(2020),
    {.szTitulo = "NIF Sujeto pasivo", .nTwips = 1600, .szColumna = "DENIFSUJPASIVO"},
    ColumnaDescripcion(4020, EFL::IDC_DESCRIPCION),
};

// The taxpayer is picked from a combo, but what is stored is the NIF at the start of the chosen
// entry.
constexpr CCampoMto kCamposEFL[] = {
    kValorExencion,
    CampoCaracter("Carácter:*"),
    Descripcion(EFL::IDC_DESCRIPCION, "EFD"),
    {.nId = EFL::IDC_NIF, .eTipo = ETipoCampoMto::SujetoPasivo, .szColumna = "DENIFSUJPASIVO",
     .szEtiqueta = "NIF del sujeto pasivo:*", .rEtiqueta = {160, 98, 80, 8}, .rControl = {242, 96, 147, 12},
     .eCondicion = ECondicionMto::Seleccion, .nMensaje = IDS_INTRODUZCA_NIF, .nTipoSujetos = 3},
};

constexpr int kOrdenEFL[] = {EFL::IDC_DESCRIPCION, EFL::IDC_NIF, IDC_VALEXE, IDC_CARACTER};

} // namespace

// A const object at namespace scope is normally local to its source; the extern declaration in the
// header gives it the external linkage other sources need.
const CDeclaracionMto kDeclaracionDeudas{
    .nIdd = Deudas::IDD, .szTitulo = "Deudas y cargas deducibles", .nAlto = 199, .szTabla = "FUBIEDCD",
    .pCrearSet = &CrearSet<CDeuCarDeduciblesSet>, .nIdGrid = Deudas::IDC_GRID, .columnas = kColumnasDeudas,
    .campos = kCamposDeudas, .anOrdenDetalle = kOrdenDeudas, .nPreguntaBaja = IDS_BAJA_DEUDA};

const CDeclaracionMto kDeclaracionEFCH{
    .nIdd = EFCH::IDD, .szTitulo = "Exenciones fiscales comunes a todos los herederos", .nAlto = 199,
    .szTabla = "FUBIEEFC", .pCrearSet = &CrearSet<CExeFisComunesSet>, .nIdGrid = EFCH::IDC_GRID,
    .columnas = kColumnasEFCH, .campos = kCamposEFCH, .anOrdenDetalle = kOrdenEFCH,
    .nPreguntaBaja = IDS_BAJA_EXENCION_COMUN};

const CDeclaracionMto kDeclaracionEFL{
    .nIdd = EFL::IDD, .szTitulo = "Exenciones fiscal en legado o porción hereditaria individual", .nAlto = 199,
    .szTabla = "FUBIEEFL", .pCrearSet = &CrearSet<CExeFisLegPorHerSet>, .nIdGrid = EFL::IDC_GRID,
    .columnas = kColumnasEFL, .campos = kCamposEFL, .anOrdenDetalle = kOrdenEFL,
    .nPreguntaBaja = IDS_BAJA_EXENCION_LEGADO};

void CMtoDeudasDlg::AplicarReglaDIP()
{
    // With nothing chosen the code is empty, so the character stays free.
    const bool bDIP = CodigoElegido(IDC_DESCRIPCION) == kCodigoDIP;
    QComboBox* caracter = Combo(IDC_CARACTER);
    // Selecting from code raises no activated signal, so this does not call OnCambioDetalle again.
    if (bDIP)
        caracter->setCurrentIndex(1);
    // Also frees the character again once the description changes from DIP to something else.
    caracter->setEnabled(!bDIP);
}

void CMtoDeudasDlg::OnBtnModif()
{
    CMtoGridDeclarado::OnBtnModif();
    // A description set from code does not notify either, so the rule is applied by hand to the
    // row being modified.
    AplicarReglaDIP();
}

void CMtoDeudasDlg::OnCambioDetalle(int nIdCampo)
{
    // The rule comes before the base call, so that the base already finds the forced character in
    // place.
    if (nIdCampo == IDC_DESCRIPCION)
        AplicarReglaDIP();
    CMtoGridDeclarado::OnCambioDetalle(nIdCampo);
}
