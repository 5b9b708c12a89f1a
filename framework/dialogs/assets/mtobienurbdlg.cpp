/*
 * Edits the urban properties of one declaration: a grid lists the rows, and a detail form built
 * from the constexpr tables below shows, checks and writes the chosen one. BD_a_Ventana loads a
 * row into the fields, the change handlers clear answers that no longer apply, ValidarDatos checks
 * the entry, and Ventana_a_BD puts it in the recordset. Alta and Modif write first and only then
 * let TrasEscribir bring reduction "01" into line with the habitual residence box. The flags on
 * residence, province and type, set when an edit starts and updated by the handlers, decide
 * whether that box can be ticked. The derived class also feeds each listed row to a range
 * calculator and, for form 601, checks the abbreviated expression on closing.
 */
#include "dialogs/assets/mtobienurbdlg.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/inmueblesets.h"
#include "database/paramsisset.h"
#include "dialogs/assets/dibujosbotones.h"
#include "dialogs/assets/guardiatimestamp.h"
#include "dialogs/assets/mtosujpasreducciondlg.h"
#include "dialogs/assets/textosbienes.h"
#include "dialogs/filing/msjrefcatdlg.h"
#include "document/modelodoc.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/controles/editnumber.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using D = CMtoBienUrbDlg;

// These must equal the captions in kSiNo letter for letter, because EsSi and DatosCompletos
// compare them with the text the combo shows, not with the stored "S" or "N".
const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");
const QString kModelo601 = QStringLiteral("601A1");
const QString kParamVivienda = QStringLiteral("Codigos_TBI_Vivienda_Habitual");
const QString kValorConNota = QStringLiteral("Declarado:*(**)");
const QString kValorSinNota = QStringLiteral("Declarado:*");

// The two separating spaces are added even when a part is empty: "CL", "MAYOR" and "5" give "CL
// MAYOR 5", while a row without a number ends in a space.
QString Localizacion(const CDaoRecordset& rs)
{
    return rs.GetFieldValue(QStringLiteral("CDTIPVIA")).toString() + u' '
           + rs.GetFieldValue(QStringLiteral("DELOCALI")).toString() + u' '
           + rs.GetFieldValue(QStringLiteral("CDNUMERO")).toString();
}

constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Tipo de Bien", .nTwips = 2100, .szColumna = "CDTIPBIE", .eFormato = EFormatoColumnaMto::Traduccion,
     .nCampo = CMtoBienInmuebleDlg::IDC_TIPOBIEN},
    {.szTitulo = "Localización del Bien", .nTwips = 3200, .pTexto = &Localizacion},
    {.szTitulo = "Referencia Catastral", .nTwips = 2100, .szColumna = "DEREFCAT"},
};

// The extra column is paid for by the location: 2050 + 2200 + 2100 + 1000 = 7350 twips against
// 7400 in kColumnas, so both sets fit the same 378-unit grid.
constexpr CColumnaMto kColumnasActividad[] = {
    {.szTitulo = "Tipo de Bien", .nTwips = 2050, .szColumna = "CDTIPBIE", .eFormato = EFormatoColumnaMto::Traduccion,
     .nCampo = CMtoBienInmuebleDlg::IDC_TIPOBIEN},
    {.szTitulo = "Localización del Bien", .nTwips = 2200, .pTexto = &Localizacion},
    {.szTitulo = "Referencia Catastral", .nTwips = 2100, .szColumna = "DEREFCAT"},
    {.szTitulo = "Actividad", .nTwips = 1000, .szColumna = "CDACTIVIDAD"},
};

// The order counts as well as the text: BD_a_Ventana selects "Si" as index 0 and "No" as index 1.
constexpr CElementoListaMto kSiNo[] = {{"Si", "S"}, {"No", "N"}};

// The columns a field does not write as it stands (the province and
// municipality, the yes/no answers and what hangs on them, the character,
// the activity) are the dialog's own.
constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_PROVINCIA, .eTipo = ETipoCampoMto::ListaOrdenada, .szEtiqueta = "Provincia:*",
     .rEtiqueta = {14, 102, 50, 8}, .rControl = {66, 100, 84, 100}},
    {.nId = D::IDC_MUNICIPIO, .eTipo = ETipoCampoMto::ListaOrdenada, .szEtiqueta = "Municipio:*",
     .rEtiqueta = {156, 102, 48, 8}, .rControl = {206, 100, 90, 100}},
    {.nId = D::IDC_TIPOBIEN, .eTipo = ETipoCampoMto::ListaOrdenada, .szColumna = "CDTIPBIE",
     .szEtiqueta = "Tipo de\nInmueble:*", .rEtiqueta = {302, 98, 40, 16}, .rControl = {344, 100, 102, 100}},
    {.nId = D::IDC_TIPOVIA, .eTipo = ETipoCampoMto::ListaOrdenada, .szColumna = "CDTIPVIA", .szEtiqueta = "Tipo via:*",
     .rEtiqueta = {14, 120, 50, 8}, .rControl = {66, 118, 84, 100}, .szConcepto = "SGL"},
    {.nId = D::IDC_NOMBREVIA, .eTipo = ETipoCampoMto::Texto, .szColumna = "DELOCALI", .szEtiqueta = "Nombre via:*",
     .rEtiqueta = {156, 120, 48, 8}, .rControl = {206, 118, 240, 12}, .nLongitud = 50, .bVacioNulo = true},
    {.nId = D::IDC_NUMERO, .eTipo = ETipoCampoMto::Numero, .szColumna = "CDNUMERO", .szEtiqueta = "Nº:*",
     .rEtiqueta = {14, 138, 50, 8}, .rControl = {66, 136, 30, 12}, .nLongitud = 5},
    {.nId = D::IDC_DUPTRP, .eTipo = ETipoCampoMto::ListaOrdenada, .szEtiqueta = "Dup/Trip:",
     .rEtiqueta = {104, 138, 34, 8}, .rControl = {140, 136, 40, 100}, .bObligatorio = false},
    {.nId = D::IDC_ESCALERA, .eTipo = ETipoCampoMto::Texto, .szColumna = "CDESCALE", .szEtiqueta = "Escalera:",
     .rEtiqueta = {188, 138, 34, 8}, .rControl = {224, 136, 20, 12}, .bObligatorio = false, .nLongitud = 2,
     .bVacioNulo = true},
    {.nId = D::IDC_PLANTA, .eTipo = ETipoCampoMto::Texto, .szColumna = "CDPLANTA", .szEtiqueta = "Planta:",
     .rEtiqueta = {252, 138, 28, 8}, .rControl = {282, 136, 20, 12}, .bObligatorio = false, .nLongitud = 2,
     .bVacioNulo = true},
    {.nId = D::IDC_PUERTA, .eTipo = ETipoCampoMto::Texto, .szColumna = "CDPUERTA", .szEtiqueta = "Puerta:",
     .rEtiqueta = {310, 138, 28, 8}, .rControl = {340, 136, 20, 12}, .bObligatorio = false, .nLongitud = 2,
     .bVacioNulo = true},
    {.nId = D::IDC_NUMLOCAL, .eTipo = ETipoCampoMto::Numero, .szColumna = "CDNUMLOC", .szEtiqueta = "Nº local:",
     .rEtiqueta = {370, 138, 34, 8}, .rControl = {406, 136, 40, 12}, .bObligatorio = false, .nLongitud = 3,
     .bVacioNulo = true},
    {.nId = D::IDC_CODPOSTAL, .eTipo = ETipoCampoMto::Numero, .szColumna = "CDCODPOS", .szEtiqueta = "C.P.:",
     .rEtiqueta = {14, 156, 50, 8}, .rControl = {66, 154, 40, 12}, .bObligatorio = false, .nLongitud = 5,
     .bVacioNulo = true},
    {.nId = D::IDC_BTN_CP, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {108, 154, 12, 12}, .szParametro = "MMUrlCor",
     .pDibujo = &IconoAccesoInternet},
    {.nId = D::IDC_SUPCONST, .eTipo = ETipoCampoMto::Importe, .szColumna = "CDSUPCON",
     .szEtiqueta = "Superficie const.:", .rEtiqueta = {156, 156, 62, 8}, .rControl = {220, 154, 60, 12},
     .bObligatorio = false, .nDigitos = 12, .bCeroVacio = true, .bDerecha = true, .bVacioNulo = true},
    {.nId = D::IDC_ANOCONST, .eTipo = ETipoCampoMto::Numero, .szColumna = "CDANOCTC", .szEtiqueta = "Año constr.:",
     .rEtiqueta = {302, 156, 44, 8}, .rControl = {348, 154, 30, 12}, .bObligatorio = false, .nLongitud = 4,
     .bVacioNulo = true},
    {.nId = D::IDC_REFCAT, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEREFCAT", .szEtiqueta = "Ref. Catastral:*",
     .rEtiqueta = {14, 174, 50, 8}, .rControl = {66, 172, 100, 12}, .bObligatorio = false, .nLongitud = 20,
     .bMayusculas = true, .bVacioNulo = true},
    {.nId = D::IDC_BTN_CATASTRO, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {168, 172, 12, 12},
     .szParametro = "MMUrlCat", .pDibujo = &IconoCatastro},
    {.nId = D::IDC_ARRENDAMIENTO, .eTipo = ETipoCampoMto::Lista, .szEtiqueta = "Arrendamiento:*",
     .rEtiqueta = {188, 174, 56, 8}, .rControl = {246, 172, 36, 100}, .elementos = kSiNo},
    {.nId = D::IDC_ANOCONTRATO, .eTipo = ETipoCampoMto::Numero, .szEtiqueta = "Año contrato:*",
     .rEtiqueta = {302, 174, 52, 8}, .rControl = {356, 172, 30, 12}, .bObligatorio = false, .nLongitud = 4},
    {.nId = D::IDC_VPO, .eTipo = ETipoCampoMto::Lista, .szEtiqueta = "V.P.O.:*", .rEtiqueta = {14, 192, 50, 8},
     .rControl = {66, 190, 36, 100}, .elementos = kSiNo},
    {.nId = D::IDC_DESCALIFICADO, .eTipo = ETipoCampoMto::Lista, .szEtiqueta = "Descalificado:*",
     .rEtiqueta = {112, 192, 52, 8}, .rControl = {166, 190, 36, 100}, .bObligatorio = false, .elementos = kSiNo},
    {.nId = D::IDC_PRECIOMAX, .eTipo = ETipoCampoMto::Importe, .szEtiqueta = "Precio máximo\nde venta:*",
     .rEtiqueta = {212, 188, 52, 16}, .rControl = {266, 190, 70, 12}, .bObligatorio = false, .bCeroVacio = true,
     .bDerecha = true},
    {.nId = D::IDC_PORCENTAJE, .eTipo = ETipoCampoMto::Importe, .szColumna = "CDPORTRA",
     .rControl = {66, 208, 40, 12}, .nDigitos = 5, .bDerecha = true},
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor",
     .rEtiqueta = {112, 210, 20, 8}, .rControl = {186, 208, 80, 12}, .bDerecha = true},
    {.nId = D::IDC_BTN_VALORES, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {268, 208, 12, 12},
     .szParametro = "MBValores_SIVA", .pDibujo = &IconoAccesoInternet},
    {.nId = D::IDC_CARACTER, .eTipo = ETipoCampoMto::ListaOrdenada, .rControl = {346, 208, 100, 100},
     .bObligatorio = false, .szConcepto = "CAR"},
    {.nId = D::IDC_ACTIVIDAD, .eTipo = ETipoCampoMto::Texto, .rControl = {66, 226, 30, 12}, .bObligatorio = false},
};

// These are exactly the fields of kCampos that name a column. A field without szColumna is loaded
// and saved by hand in BD_a_Ventana and Ventana_a_BD, so a new one of that kind needs code in
// both.
constexpr int kOrdenDetalle[] = {
    D::IDC_TIPOBIEN, D::IDC_TIPOVIA, D::IDC_NOMBREVIA, D::IDC_NUMERO,  D::IDC_ESCALERA, D::IDC_PLANTA,
    D::IDC_PUERTA,   D::IDC_NUMLOCAL, D::IDC_CODPOSTAL, D::IDC_SUPCONST, D::IDC_ANOCONST, D::IDC_REFCAT,
    D::IDC_PORCENTAJE, D::IDC_VALDEC,
};

// DEVAREAL has no field on the form. It is named here with a fixed "0" and again among the columns
// of kConservadas.
constexpr CValorFijoMto kFijos[] = {{"DEVAREAL", "0"}};
constexpr const char* kConservadas[] = {"DEVAREAL", "CDSITUAC", "CDANTIGU", "CDDESCUP"};

// The constructor places these controls itself, outside kCampos, since their text or visibility
// changes with the form. Their places must still agree with the table: kLblValor spans 134 to 184,
// just before the value field at 186.
constexpr CRectDlu kLblPorcentaje{14, 210, 50, 8};
constexpr CRectDlu kLblValor{134, 210, 50, 8};
constexpr CRectDlu kLblCaracter{302, 210, 40, 8};
constexpr CRectDlu kLblActividad{14, 228, 50, 8};
constexpr CRectDlu kChkVivienda{112, 226, 90, 10};
constexpr CRectDlu kNotaValor{14, 244, 300, 16};
constexpr CRectDlu kBotonReduccion{396, 75, 50, 14};

// Both variants share everything but the grid columns, so a change to the fields, buttons or fixed
// values here reaches the two of them.
constexpr CDeclaracionMto Declaracion(std::span<const CColumnaMto> columnas)
{
    return {.nIdd = D::IDD, .szTitulo = "Identificación de Bienes Urbanos", .nAncho = 460, .nAlto = 300,
            .szTabla = "FUBIEURB", .pCrearSet = &CrearSet<CBienUrbSet>, .nIdGrid = D::IDC_GRID,
            .rGrid = {7, 7, 378, 82}, .columnas = columnas, .campos = kCampos, .anOrdenDetalle = kOrdenDetalle,
            .nPreguntaBaja = IDS_BAJA_BIEN_URBANO, .rNota = {14, 262, 300, 10},
            .botones = {.nAceptar = IDC_BTN_OK_LISTA, .nCancelar = IDC_BTN_CANCEL_LISTA},
            .nFocoEdicion = D::IDC_PORCENTAJE, .fijos = kFijos, .aszConservadas = kConservadas};
}

} // namespace

// The base class receives one of these by reference or copy from the constructor's choice; being
// namespace constants, they outlive every dialog.
const CDeclaracionMto kDeclaracionBienUrb = Declaracion(kColumnas);
const CDeclaracionMto kDeclaracionBienUrbActividad = Declaracion(kColumnasActividad);

// Both empty cases are refused at the start. Without that, an empty type would match an empty
// entry in a list such as "01;;02;" and open the residence box with no type chosen.
bool CMtoBienUrbDlg::Habilitar_Vivienda_Habitual(const QString& sTipo, const QString& sCodigos)
{
    if (sTipo.isEmpty() || sCodigos.isEmpty())
        return false;
    // Text after the last ";" is no entry.
    for (qsizetype nDesde = 0, nFin = 0; (nFin = sCodigos.indexOf(u';', nDesde)) >= 0; nDesde = nFin + 1) {
        // Whole entries are compared, never parts of them. With "01;012;" the slices are "01"
        // (from 0 to 2) and "012" (from 3 to 6), so "01" is found and "12" is not.
        if (QStringView(sCodigos).sliced(nDesde, nFin - nDesde) == sTipo)
            return true;
    }
    return false;
}

CMtoBienUrbDlg::CMtoBienUrbDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                               bool bRefObligatoria, bool bActividad, int nActividad, int nRegion, QWidget* parent)
    : CMtoBienUrbDlg(nullptr, bEditable, sCodModelo, sCodDeclar, bRefObligatoria, bActividad, nActividad, nRegion,
                     parent)
{
}

// The grid with the activity column needs both the activity mode and a model code that starts with
// the A65 urban prefix; any other combination gets the plain grid. The residence types are read
// from the system parameter once, here, and stay fixed for the life of the dialog.
CMtoBienUrbDlg::CMtoBienUrbDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                               bool bRefObligatoria, bool bActividad, int nActividad, int nRegion, QWidget* parent)
    : CMtoBienInmuebleDlg(sCodModelo.startsWith(CONST_MODELO_A65_URB) && bActividad ? kDeclaracionBienUrbActividad
                                                                                  : kDeclaracionBienUrb,
                          pDoc, bEditable, sCodModelo, sCodDeclar, bActividad, nActividad, nRegion, parent)
    , m_bRefObligatoria(bRefObligatoria)
    , m_sCodigosVivienda(CParamSisSet(BaseDatosAnfitrion()).GetValorParam(kParamVivienda))
    , m_chkVivienda(QStringLiteral("Vivienda Habitual"))
{
    // The percentage label gets its text later, in HabilitarCamposDatos, because it depends on the
    // form; the value label gets it from MostrarNotaValor below.
    Colocar(m_lblPorcentaje, IDC_LBL_PORCENTAJE, kLblPorcentaje);
    Colocar(m_lblValor, IDC_LBL_VALOR, kLblValor);
    m_lblCaracter.setText(QStringLiteral("Caracter:*"));
    Colocar(m_lblCaracter, IDC_LBL_CARACTER, kLblCaracter);
    m_lblActividad.setText(QStringLiteral("Actividad:*"));
    Colocar(m_lblActividad, IDC_LBL_ACTIVIDAD, kLblActividad);
    Colocar(m_chkVivienda, IDC_VIVIENDA_HABITUAL, kChkVivienda);
    m_notaValor.setText(QStringLiteral("(**): Podrá obtener el valor mínimo de referencia de la Comunidad de Vardel "
                                       "a través del icono de 'Acceso a Internet'."));
    m_notaValor.setWordWrap(true);
    Colocar(m_notaValor, IDC_NOTA_VALOR, kNotaValor);
    Colocar(m_btnReduccion, IDC_BTN_REDUCCION, kBotonReduccion);
    // The box starts disabled and is opened only by HabilitarCamposDatos, once all its conditions
    // hold.
    m_chkVivienda.setEnabled(false);
    MostrarNotaValor();
    // The signal is clicked, not toggled: setChecked emits only the latter, so loading a row or
    // clearing the box from code does not run OnChangeObligatorios.
    connect(&m_chkVivienda, &QCheckBox::clicked, this, [this] { OnChangeObligatorios(); });
}

bool CMtoBienUrbDlg::FormularioConVivienda() const
{
    // This decides whether the residence flag is loaded, saved and followed by its reduction. It
    // is wider than the visibility rule in HabilitarCamposDatos, which for form 660 also leaves
    // out REGION_OTRAS.
    return (EsFormulario660() && !m_bActividad) || m_sPrefijo == CONST_MODELO_600_URB
           || m_sPrefijo == CONST_MODELO_601_URB;
}

bool CMtoBienUrbDlg::EsSi(int nIdCampo) const
{
    // A combo with nothing selected has an empty text and so counts as not "Si". Callers that must
    // tell "No" from unanswered have to look at the index too, as DatosCompletos does.
    return Combo(nIdCampo)->currentText() == kSi;
}

// ---- Lists and states ----------------------------------------------------------------------

void CMtoBienUrbDlg::CargarDatosCombos()
{
    CMtoBienInmuebleDlg::CargarDatosCombos();
    CargarProvincias();
    QStringList aCodigos;
    QStringList aValores;
    // Read-only, the retired types too, so that old rows still show theirs.
    m_pDoc->IniConceptosUsandoFiltro(aCodigos, aValores, CONST_TBI, CONST_URB, false, false, true, QString(),
                                     !m_bEditable);
    PonerLista(IDC_TIPOBIEN, aCodigos, aValores);
    m_pDoc->IniConceptos(aCodigos, aValores, CONST_DUP, QString(), false, true, QString(), false, QString(),
                         QString(), false);
    // The blank entry lets the user leave the number without a suffix. It is added to the
    // descriptions alone, as this list is read and written by its text and not by its code.
    aValores << QString();
    PonerLista(IDC_DUPTRP, aCodigos, aValores);
}

void CMtoBienUrbDlg::RellenarLista()
{
    // AlListarFila appends one flag per row, so the list has to be emptied before the base class
    // lists again; otherwise old flags would stay in front and answer for the wrong rows.
    m_abVivienda.clear();
    CMtoBienInmuebleDlg::RellenarLista();
    MostrarNotaValor();
}

void CMtoBienUrbDlg::AlListarFila(int)
{
    // The row number is not needed: position follows from the order of listing, so the first row
    // listed gets index 0.
    m_abVivienda << (Valor("CDVIVHAB").toString() == CONST_SI);
}

void CMtoBienUrbDlg::RevisarEstadoBotones()
{
    CMtoBienInmuebleDlg::RevisarEstadoBotones();
    const bool bEdicion = m_nModo == MODO_ALTA || m_nModo == MODO_MODIFICACION;
    // The cadastral button also works while a row is only being viewed; the postal code button
    // needs an edit in progress.
    Control(IDC_BTN_CATASTRO)->setEnabled(bEdicion || m_nModo == MODO_CONSULTA);
    Control(IDC_BTN_CP)->setEnabled(bEdicion);
    // Grid row 1 is entry 0 of m_abVivienda, hence the minus one. QList::value gives false for an
    // index out of range, so a heading row or an empty list just leaves the button disabled.
    m_btnReduccion.setEnabled(m_nModo == MODO_EXAMINAR && HaySeleccionEnGrid()
                              && m_abVivienda.value(m_grid.GetRow() - 1));
    // This has the last word on the reference-values button, which depends on the property type as
    // well as on the mode.
    InfoLeyFraudeFiscal(false);
}

void CMtoBienUrbDlg::HabilitarCamposDatos(bool bHabilitar)
{
    // The base class goes first because what follows mostly narrows its result: fields it has just
    // enabled are disabled again when another answer makes them meaningless.
    CMtoBienInmuebleDlg::HabilitarCamposDatos(bHabilitar);
    const bool b660 = EsFormulario660();
    const bool bConActividad = b660 && m_bActividad;
    for (QWidget* control : {Control(IDC_CARACTER), static_cast<QWidget*>(&m_lblCaracter)})
        control->setVisible(b660);
    for (QWidget* control : {Control(IDC_ACTIVIDAD), static_cast<QWidget*>(&m_lblActividad)})
        control->setVisible(bConActividad);
    if (!b660) {
        Control(IDC_CARACTER)->setEnabled(false);
        Control(IDC_ACTIVIDAD)->setEnabled(false);
    }
    // The button is visible only on form 660 for the own region; whether it can be pressed is
    // decided apart, in RevisarEstadoBotones.
    m_btnReduccion.setVisible(b660 && m_nRegion == REGION_PROPIA);
    const bool bVivienda = b660 ? !m_bActividad && m_nRegion != REGION_OTRAS
                                : m_sPrefijo == CONST_MODELO_600_URB || m_sPrefijo == CONST_MODELO_601_URB;
    m_chkVivienda.setVisible(bVivienda);
    // The box opens only if the fields are being enabled, no other residence was found in the
    // declaration, the province is the region's and the type admits one. The three flags come from
    // OnBtnAlta or OnBtnModif and are kept current by the province and type handlers.
    m_chkVivienda.setEnabled(bVivienda && bHabilitar && !m_bOtraVivienda && m_bProvinciaRegion && m_bTipoVivienda);
    m_lblPorcentaje.setText(b660                                       ? QStringLiteral("% Titular.:*")
                            : m_sPrefijo == CONST_MODELO_601_URB ? QStringLiteral("%Adq.:*")
                                                                 : QStringLiteral("%Trans.:*"));
    FijarProvincia();
    if (!EsSi(IDC_ARRENDAMIENTO))
        Control(IDC_ANOCONTRATO)->setEnabled(false);
    // Three cases: without V.P.O. neither dependent field is open; with V.P.O. and "Descalificado"
    // at "Si" only the price is closed; with "No" or no answer yet, both stay as the base class
    // left them.
    if (!EsSi(IDC_VPO)) {
        Control(IDC_DESCALIFICADO)->setEnabled(false);
        Control(IDC_PRECIOMAX)->setEnabled(false);
    } else if (EsSi(IDC_DESCALIFICADO)) {
        Control(IDC_PRECIOMAX)->setEnabled(false);
    }
}

bool CMtoBienUrbDlg::DatosCompletos() const
{
    // The table marks the conditional fields as not obligatory, so CamposCompletos passes over
    // them and this method asks for each one when the answer it hangs on requires it.
    const auto conTexto = [this](int nId) { return !Edit(nId)->text().isEmpty(); };
    if (!CamposCompletos())
        return false;
    if (EsSi(IDC_ARRENDAMIENTO) && !conTexto(IDC_ANOCONTRATO))
        return false;
    // With V.P.O. at "Si", leaving "Descalificado" unanswered is incomplete, "No" also needs a
    // maximum price, and "Si" is enough alone.
    if (EsSi(IDC_VPO)
        && (Combo(IDC_DESCALIFICADO)->currentIndex() < 0
            || (Combo(IDC_DESCALIFICADO)->currentText() == kNo && !conTexto(IDC_PRECIOMAX))))
        return false;
    if (EsFormulario660() && Combo(IDC_CARACTER)->currentIndex() < 0)
        return false;
    return !(EsFormulario660() && m_bActividad && !conTexto(IDC_ACTIVIDAD));
}

// ---- The anti-fraud-law notice ------------------------------------------------------------------

void CMtoBienUrbDlg::MostrarNotaValor()
{
    // The "(**)" in the label points to this note, so the two are always changed together.
    m_notaValor.show();
    m_lblValor.setText(kValorConNota);
}

// With a notice for the type, the note, the "(**)" mark and the reference-values button are all
// withdrawn; with none, or no type chosen, they return, the button only while adding or modifying.
// OnSelchangeTipobien is the one caller that passes true; refreshes pass false.
void CMtoBienUrbDlg::InfoLeyFraudeFiscal(bool bMostrar)
{
    const QString sTipo = CodigoElegido(IDC_TIPOBIEN);
    if (sTipo.isEmpty() || AvisoLeyFraude(CONST_LFFBU + sTipo, bMostrar).isEmpty()) {
        MostrarNotaValor();
        Control(IDC_BTN_VALORES)->setEnabled(m_nModo == MODO_ALTA || m_nModo == MODO_MODIFICACION);
        return;
    }
    m_notaValor.hide();
    m_lblValor.setText(kValorSinNota);
    Control(IDC_BTN_VALORES)->setEnabled(false);
}

// ---- Fields and rows ----------------------------------------------------------------------------

void CMtoBienUrbDlg::LimpiarBien()
{
    // Only form 660 loses its province here; on the other forms the choice is left as it is.
    if (EsFormulario660())
        Combo(IDC_PROVINCIA)->setCurrentIndex(-1);
    // The municipalities belong to a province, and in this mode none is chosen any more, so the
    // list itself is emptied and not just its selection.
    if (EsFormulario660() && m_nRegion == REGION_OTRAS)
        PonerLista(IDC_MUNICIPIO, {}, {});
    // The casts give the list one element type: IDC_MUNICIPIO comes from the base class's enum and
    // the others from this one's, and a braced list of mixed enums would not compile.
    for (int nId : {int(IDC_MUNICIPIO), int(IDC_DUPTRP), int(IDC_ARRENDAMIENTO), int(IDC_VPO), int(IDC_DESCALIFICADO)})
        Combo(nId)->setCurrentIndex(-1);
    for (int nId : {IDC_ANOCONTRATO, IDC_PRECIOMAX})
        PonerTexto(nId, QString());
    m_chkVivienda.setChecked(false);
    CMtoBienInmuebleDlg::LimpiarBien();
}

void CMtoBienUrbDlg::BD_a_Ventana()
{
    CMtoBienInmuebleDlg::BD_a_Ventana();
    QString sProvincia = Valor("CDPROVIN").toString();
    // Where the province is fixed, a stored code that the list cannot translate is replaced by the
    // region's, so the form does not open with an unknown province.
    if (ProvinciaFija() && TraducirCodigo(sProvincia, Codigos(IDC_PROVINCIA), Descripciones(IDC_PROVINCIA)).isEmpty())
        sProvincia = kProvinciaRegion;
    MostrarProvinciaMunicipio(sProvincia, Valor("CDMUNICI").toString());
    QComboBox* dup = Combo(IDC_DUPTRP);
    // A stored text that is not in the list leaves the current choice alone, unlike the character
    // below, where findText's -1 clears it.
    if (const int nDup = dup->findText(Valor("CDDUPTRP").toString()); nDup >= 0)
        dup->setCurrentIndex(nDup);
    if (EsFormulario660()) {
        QComboBox* caracter = Combo(IDC_CARACTER);
        caracter->setCurrentIndex(caracter->findText(
            TraducirCodigo(Valor("CDCARACTER").toString(), Codigos(IDC_CARACTER), Descripciones(IDC_CARACTER))));
    }
    m_chkVivienda.setChecked(FormularioConVivienda() && Valor("CDVIVHAB").toString() == CONST_SI);
    const auto siNo = [this](int nId, const char* szColumna) {
        // Anything but the stored yes, null included, is shown as "No", so a loaded row never has
        // these two answers blank.
        Combo(nId)->setCurrentIndex(Valor(szColumna).toString() == CONST_SI ? 0 : 1);
    };
    siNo(IDC_ARRENDAMIENTO, "CDARREND");
    siNo(IDC_VPO, "CDVPO");
    // Any other stored answer keeps the choice shown.
    const QString sDescalificado = Valor("CDDESCAL").toString();
    if (sDescalificado == CONST_SI || sDescalificado == CONST_NO)
        Combo(IDC_DESCALIFICADO)->setCurrentIndex(sDescalificado == CONST_SI ? 0 : 1);
    PonerTexto(IDC_ANOCONTRATO, Valor("CDANOCON").toString());
    const double dPrecio = Valor("CDPVPMAX").toDouble();
    // Ventana_a_BD stores 0 when no maximum price applies, so 0 is shown as an empty field.
    // DatosCompletos then asks for a price if one becomes necessary.
    PonerTexto(IDC_PRECIOMAX, dPrecio == 0 ? QString() : Double2Currency(dPrecio, 2, true, false));
}

void CMtoBienUrbDlg::Ventana_a_BD()
{
    CMtoBienInmuebleDlg::Ventana_a_BD();
    m_pSet->SetFieldValue(QStringLiteral("CDPROVIN"), CodigoProvincia());
    m_pSet->SetFieldValue(QStringLiteral("CDMUNICI"), CodigoElegido(IDC_MUNICIPIO));
    const QString sVivienda = m_chkVivienda.isChecked() ? CONST_SI : CONST_NO;
    // On form 660 the activity and the residence flag exclude each other: the activity mode writes
    // CDACTIVIDAD and does not touch CDVIVHAB, and the other mode does the reverse.
    if (EsFormulario660()) {
        m_pSet->SetFieldValue(QStringLiteral("CDCARACTER"), CodigoElegido(IDC_CARACTER));
        if (m_bActividad)
            m_pSet->SetFieldValue(QStringLiteral("CDACTIVIDAD"), Edit(IDC_ACTIVIDAD)->text());
        else
            m_pSet->SetFieldValue(QStringLiteral("CDVIVHAB"), sVivienda);
    } else if (FormularioConVivienda()) {
        m_pSet->SetFieldValue(QStringLiteral("CDVIVHAB"), sVivienda);
    }
    const QString sDup = Combo(IDC_DUPTRP)->currentText();
    if (!sDup.isEmpty())
        m_pSet->SetFieldValue(QStringLiteral("CDDUPTRP"), sDup);
    const bool bArrendado = EsSi(IDC_ARRENDAMIENTO);
    const QString sAnoContrato = Edit(IDC_ANOCONTRATO)->text();
    // The year follows the lease answer and not the field: with "No", a year of 2015 still in the
    // disabled field is stored as null.
    m_pSet->SetFieldValue(QStringLiteral("CDARREND"), bArrendado ? CONST_SI : CONST_NO);
    m_pSet->SetFieldValue(QStringLiteral("CDANOCON"),
                          bArrendado && !sAnoContrato.isEmpty() ? QVariant(sAnoContrato) : QVariant());
    const bool bVpo = EsSi(IDC_VPO);
    // The answers are reduced to a consistent set before writing. Without V.P.O. the row gets no
    // disqualification and a price of 0, whatever the fields hold; with V.P.O. and
    // disqualification the price is 0 too.
    const bool bDescalificado = bVpo && EsSi(IDC_DESCALIFICADO);
    m_pSet->SetFieldValue(QStringLiteral("CDVPO"), bVpo ? CONST_SI : CONST_NO);
    m_pSet->SetFieldValue(QStringLiteral("CDDESCAL"), bDescalificado ? CONST_SI : CONST_NO);
    m_pSet->SetFieldValue(QStringLiteral("CDPVPMAX"),
                          bVpo && !bDescalificado ? Importe(IDC_PRECIOMAX)->GetDouble() : 0.0);
}

bool CMtoBienUrbDlg::ValidarDatos()
{
    // The checks run in a fixed order, reference, postal code, percentage and value, and stop at
    // the first failure, so the user deals with one message at a time. The province is read once
    // because two of them depend on it.
    const QString sProvincia = CodigoProvincia();
    QLineEdit* referencia = Edit(IDC_REFCAT);
    // An empty reference brings up the notice in both modes but stops the entry only when it is
    // obligatory. DatosCompletos cannot catch this, since the table marks the field as not
    // obligatory despite its asterisk.
    if (referencia->text().isEmpty()) {
        CMsjRefCatDlg aviso(this, m_bRefObligatoria ? CMsjRefCatDlg::MODO_OBLIGATORIA : CMsjRefCatDlg::MODO_ACONSEJADA);
        aviso.DoModal();
        if (m_bRefObligatoria) {
            referencia->setFocus();
            return false;
        }
    } else if (!ReferenciaCorrecta(referencia->text(), sProvincia)) {
        RechazarReferencia();
        return false;
    }
    if (!ComprobarCodigoPostal(sProvincia))
        return false;
    const double dPorcentaje = Importe(IDC_PORCENTAJE)->GetDouble();
    // The range excludes 0 and includes 100: 0.01 and 100 pass, 100.01 does not. Zero has to stay
    // out because a declared value is divided by its share to get the whole value.
    if (dPorcentaje <= 0 || dPorcentaje > 100) {
        Rechazar(IDC_PORCENTAJE, CargarTexto(IDS_PORCENTAJE_TRANSMISION));
        return false;
    }
    if (Importe(IDC_VALDEC)->GetDouble() <= 0) {
        Rechazar(IDC_VALDEC, CargarTexto(IDS_VALOR_DECLARADO_POSITIVO));
        return false;
    }
    return true;
}

// ---- The habitual residence ------------------------------------------------------------------

bool CMtoBienUrbDlg::HayViviendaHabitualBD() const
{
    if ((EsFormulario660() && m_bActividad) || !FormularioConVivienda())
        return false;
    // The row being modified is the one whose address the fields show.
    return ProtegerDao(false, [&] {
        // A recordset of its own keeps this lookup from moving m_pSet off the row being edited.
        CBienUrbSet rs(BaseDatosAnfitrion());
        CDaoCierre cierre(rs);
        // COALESCE matters because a comparison with NULL is neither true nor false, and NOT
        // leaves it so. A residence stored with a null municipality could then drop out of the
        // result and a second one would be allowed.
        rs.m_strFilter = QStringLiteral(
            "[CDDECLAR] = ? AND [CDVIVHAB] = ? AND NOT (COALESCE([CDPROVIN], '') = ? AND COALESCE([CDMUNICI], '') = ? "
            "AND COALESCE([CDTIPBIE], '') = ? AND COALESCE([DELOCALI], '') = ? AND COALESCE([CDTIPVIA], '') = ? "
            "AND COALESCE([CDNUMERO], '') = ?)");
        // The values are bound by position: declaration and flag first, then the six address parts
        // in the order in which the filter names them. Moving a condition means moving its value.
        rs.m_lstParametros = {m_sCodDeclar,
                              CONST_SI,
                              CodigoProvincia(),
                              CodigoElegido(IDC_MUNICIPIO),
                              CodigoElegido(IDC_TIPOBIEN),
                              Edit(IDC_NOMBREVIA)->text(),
                              CodigoElegido(IDC_TIPOVIA),
                              Edit(IDC_NUMERO)->text()};
        rs.Open(dbOpenSnapshot);
        return !rs.IsEOF();
    });
}

// Only a change of the residence flag has an effect. A new or newly ticked residence opens the
// reduction dialog on form 660 and removes reduction "01" on 600 and 601; unticking one removes it
// on every form. A row modified with the flag unchanged does nothing. m_bEraVivienda is not
// consulted for a new row, as only OnBtnModif sets it.
void CMtoBienUrbDlg::TrasEscribir(bool bAlta)
{
    if (!FormularioConVivienda())
        return;
    const bool bVivienda = m_chkVivienda.isChecked();
    const bool b600 = m_sPrefijo == CONST_MODELO_600_URB || m_sPrefijo == CONST_MODELO_601_URB;
    if (bVivienda && (bAlta || !m_bEraVivienda)) {
        if (b600)
            m_pDoc->EliminarReduccion(CONST_RED_01, 0, m_sCodDeclar);
        else
            AbrirReduccion();
    } else if (!bAlta && m_bEraVivienda && !bVivienda) {
        m_pDoc->EliminarReduccion(CONST_RED_01, 0, m_sCodDeclar);
    }
}

void CMtoBienUrbDlg::AbrirReduccion()
{
    CMtoSujPasReduccionDlg dlg(m_sCodDeclar, m_sPrefijo, m_bEditable, CONST_RED_01, 0, this);
    // The call returns when the user closes the dialog, and its result is ignored: the property is
    // already written by then.
    dlg.DoModal();
}

bool CMtoBienUrbDlg::Alta()
{
    // A failed insert ends here, so no reduction is opened or removed for a row that was not
    // stored.
    if (!InsertarRegistroVentanaBD())
        return false;
    TrasEscribir(true);
    return true;
}

bool CMtoBienUrbDlg::Modif()
{
    if (!CMtoBienInmuebleDlg::Modif())
        return false;
    TrasEscribir(false);
    return true;
}

bool CMtoBienUrbDlg::EliminarDependientes(int)
{
    // A row that is not the residence has nothing to remove and succeeds at once. Otherwise the
    // result is that of the removal. The flag is read from the current record, so the row must
    // still be there.
    return Valor("CDVIVHAB").toString() != CONST_SI || m_pDoc->EliminarReduccion(CONST_RED_01, 0, m_sCodDeclar);
}

// ---- Commands and changes -----------------------------------------------------------------------

void CMtoBienUrbDlg::OnBtnAlta()
{
    // The flags are set before the base class starts the new entry, so that the states it works
    // out already see them. Province and type start as admitted; the handlers correct them as soon
    // as the user chooses.
    m_bOtraVivienda = HayViviendaHabitualBD();
    m_bProvinciaRegion = true;
    m_bTipoVivienda = true;
    CMtoBienInmuebleDlg::OnBtnAlta();
}

void CMtoBienUrbDlg::OnBtnModif()
{
    // Here the base class goes first, the reverse of OnBtnAlta, because the flags are worked out
    // from the fields of the row being modified. If it did not reach modification mode, there is
    // nothing to prepare.
    CMtoBienInmuebleDlg::OnBtnModif();
    if (m_nModo != MODO_MODIFICACION)
        return;
    m_bOtraVivienda = HayViviendaHabitualBD();
    // The value before the user's changes is kept so that TrasEscribir can tell whether the
    // residence was gained or lost.
    m_bEraVivienda = m_chkVivienda.isChecked();
    m_bProvinciaRegion = CodigoProvincia() == kProvinciaRegion;
    m_bTipoVivienda = Habilitar_Vivienda_Habitual(CodigoElegido(IDC_TIPOBIEN), m_sCodigosVivienda);
    // The states are worked out again because the flags were not yet known during the base call.
    RevisarEstadoBotones();
}

void CMtoBienUrbDlg::OnBtnCons()
{
    CMtoBienInmuebleDlg::OnBtnCons();
    InfoLeyFraudeFiscal(false);
}

void CMtoBienUrbDlg::OnBtnCancel()
{
    CMtoBienInmuebleDlg::OnBtnCancel();
    // The notice belonged to the type just being viewed or edited, so the note and label go back
    // to their neutral form.
    MostrarNotaValor();
}

void CMtoBienUrbDlg::OnCambioDetalle(int nIdCampo)
{
    // Only the fields whose change has further effects in this class are caught; the rest must
    // reach the base class through the default branch.
    switch (nIdCampo) {
    case IDC_TIPOBIEN:
        OnSelchangeTipobien();
        break;
    case IDC_VPO:
        OnSelchangeVpo();
        break;
    case IDC_DESCALIFICADO:
        OnSelchangeDescal();
        break;
    default:
        CMtoBienInmuebleDlg::OnCambioDetalle(nIdCampo);
        break;
    }
}

void CMtoBienUrbDlg::OnSelchangeProvincia()
{
    // The municipality list depends on the province, so it is reloaded before anything else looks
    // at it.
    CargarMunicipios(Combo(IDC_PROVINCIA)->currentText());
    m_bProvinciaRegion = Combo(IDC_PROVINCIA)->currentText() == kNombreRegion;
    // A residence outside the region is not admitted. The box must be unticked and not just
    // disabled, since Ventana_a_BD saves its tick whether or not it is enabled.
    if (!m_bProvinciaRegion)
        m_chkVivienda.setChecked(false);
    RevisarEstadoBotones();
}

void CMtoBienUrbDlg::OnSelchangeTipobien()
{
    const QString sTipo = CodigoElegido(IDC_TIPOBIEN);
    m_bTipoVivienda = Habilitar_Vivienda_Habitual(sTipo, m_sCodigosVivienda);
    if (!m_bTipoVivienda)
        m_chkVivienda.setChecked(false);
    // This is the one place where the notice is asked for with true, because the user has just
    // chosen the type. The refresh that follows repeats the lookup with false.
    if (!sTipo.isEmpty())
        InfoLeyFraudeFiscal(true);
    RevisarEstadoBotones();
}

void CMtoBienUrbDlg::OnSelchangeVpo()
{
    // The dependent answers are wiped when V.P.O. stops being "Si", so going back to "Si" makes
    // the user answer them afresh.
    if (!EsSi(IDC_VPO)) {
        PonerTexto(IDC_PRECIOMAX, QString());
        Combo(IDC_DESCALIFICADO)->setCurrentIndex(-1);
    }
    RevisarEstadoBotones();
}

void CMtoBienUrbDlg::OnSelchangeDescal()
{
    // A disqualified property has no maximum price, so an amount already typed is removed before
    // the field is closed.
    if (EsSi(IDC_DESCALIFICADO))
        PonerTexto(IDC_PRECIOMAX, QString());
    RevisarEstadoBotones();
}

void CMtoBienUrbDlg::OnBtnReduccion()
{
    AbrirReduccion();
}

// ---- The abbreviated expression of form 601 --------------------------------------------------

CMtoBienUrbDlgKPW::CMtoBienUrbDlgKPW(CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo,
                                     const QString& sCodDeclar, bool bRefObligatoria, bool bActividad,
                                     int nActividad, int nRegion, QWidget* parent)
    : CMtoBienUrbDlg(pDoc, bEditable, sCodModelo, sCodDeclar, bRefObligatoria, bActividad, nActividad, nRegion,
                     parent)
{
    // Form 651 hands a plain document: only form 601's has the bands.
    if (pDoc && pDoc->GetCodModelo() == kModelo601)
        m_pModeloDoc = dynamic_cast<CModeloDoc*>(pDoc);
    // The pointer stays null for another model or if the document is not of the expected class,
    // and everything about the expression depends on it. The bands are loaded here, before any row
    // is listed.
    if (m_pModeloDoc) {
        m_sExpresion = m_pModeloDoc->ExpresionAbreviada();
        m_rangos.CargarBandas(*m_pModeloDoc);
    }
}

CMtoBienUrbDlgKPW::CMtoBienUrbDlgKPW(CTesalDoc* pDoc, const QString& sCodDeclar, const QString&)
    : CMtoBienUrbDlgKPW(pDoc, false, QString(), sCodDeclar, false, false, 0, REGION_TODAS, nullptr)
{
    // As this dialog is never shown, the rows are listed here explicitly to have something to
    // estimate from. It is built read-only, with an empty model code and for all regions.
    RellenarLista();
}

bool CMtoBienUrbDlgKPW::EsModelo601() const
{
    return m_pModeloDoc != nullptr;
}

QString CMtoBienUrbDlgKPW::ExpresionEstimada(double& dDesde, double& dHasta) const
{
    return m_rangos.ExpresionEstimada(dDesde, dHasta);
}

void CMtoBienUrbDlgKPW::ValidaExpresionAbreviada()
{
    // Rows lacking data are reported first because they affect the estimate that is proposed next.
    m_rangos.AvisarFilasSinDatos();
    m_rangos.ProponerRevision(m_sExpresion, false);
}

void CMtoBienUrbDlgKPW::RellenarLista()
{
    // The rows are dropped before listing again. Otherwise each refresh would add them once more:
    // two whole properties of 100000 would sum 400000 after a second listing instead of 200000.
    m_rangos.VaciarFilas();
    CMtoBienUrbDlg::RellenarLista();
}

void CMtoBienUrbDlgKPW::AlListarFila(int nFila)
{
    CMtoBienUrbDlg::AlListarFila(nFila);
    // The percentage goes first and the declared value second. A 50 % share declared at 60000
    // stands for a whole value of 120000.
    m_rangos.AnadirFila(Valor("CDPORTRA").toDouble(), Valor("DEVALDEC").toDouble());
}

bool CMtoBienUrbDlgKPW::PasarGuardia()
{
    return PasarGuardiaTimeStamp(m_pDoc);
}

void CMtoBienUrbDlgKPW::OnBtnCerrar()
{
    // The rows are listed again first, so the check works on what the table holds now. A read-only
    // dialog or another model skips it.
    if (m_bEditable && EsModelo601()) {
        RellenarLista();
        ValidaExpresionAbreviada();
    }
    // The dialog closes with IDOK whatever the user answered to the proposal, so callers learn the
    // outcome from ExpresionAbreviada and not from the result.
    done(IDOK);
}
