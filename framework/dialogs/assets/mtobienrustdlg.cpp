/*
 * Maintains the rustic properties of a declaration. Constant tables describe the grid and the
 * fields to the base dialog, and the overrides add what the tables do not cover: a surface spread
 * over three columns, province and municipality, the search for duplicates and the reduction.
 * OnBtnOk drives a save through the checks, the duplicate search, PasarGuardia and then Alta or
 * Modif, after which the dialog goes back to examine mode and refills its list. BD_a_Ventana and
 * Ventana_a_BD carry the same data in opposite directions and must be changed together. The order
 * number identifies a row and is also the key of its reduction.
 */
#include "dialogs/assets/mtobienrustdlg.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "database/inmueblesets.h"
#include "dialogs/assets/dibujosbotones.h"
#include "dialogs/assets/mtosujpasreducciondlg.h"
#include "dialogs/assets/textosbienes.h"
#include "dialogs/filing/msjrefcatdlg.h"
#include "document/tesaldoc.h"
#include "foundation/codigos.h"
#include "foundation/constantes.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/controles/editnumber.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

namespace {

using D = CMtoBienRustDlg;

// The surface columns by unit code; any other unit goes to the last.
struct CSuperficie
{
    // szColumna holds the quantity, szUnidad is the code looked up in the unit combo and szRotulo
    // is the text of the grid's unit column.
    const char* szColumna;
    const char* szUnidad;
    const char* szRotulo;
};
constexpr CSuperficie kSuperficieHa{"CDSUPERF", "HA", "Has"};
constexpr CSuperficie kSuperficieA{"CDSUPERFA", "AA", "A"};
constexpr CSuperficie kSuperficieCa{"CDSUPERFCA", "CA", "CA"};

// The grid shows the first surface that is not zero in this order.
constexpr const CSuperficie* kOrdenGrid[] = {&kSuperficieHa, &kSuperficieA, &kSuperficieCa};
// The detail shows it in this one.
constexpr const CSuperficie* kOrdenDetalleSup[] = {&kSuperficieA, &kSuperficieCa, &kSuperficieHa};

// The first non-zero column in `orden` wins, so the order matters when a row has several: with
// CDSUPERF = 2 and CDSUPERFA = 30 the grid order gives 2 Has and the detail order 30 A. Returns
// null when all three are zero, which the callers must test before using the result.
const CSuperficie* SuperficieDe(const CDaoRecordset& rs, std::span<const CSuperficie* const> orden)
{
    for (const CSuperficie* s : orden) {
        if (rs.GetFieldValue(QString::fromLatin1(s->szColumna)).toDouble() != 0)
            return s;
    }
    return nullptr;
}

QString TextoNumOrden(const CDaoRecordset& rs)
{
    return rs.GetFieldValue(QStringLiteral("NUMORDEN")).toString();
}

QString TextoSuperficie(const CDaoRecordset& rs)
{
    const CSuperficie* s = SuperficieDe(rs, kOrdenGrid);
    return s ? Double2Currency(rs.GetFieldValue(QString::fromLatin1(s->szColumna)).toDouble(), 4, true, false)
             : QString();
}

// Searches in the same order as TextoSuperficie, so the unit belongs to the amount shown beside
// it; a row without surface leaves both cells empty.
QString TextoUnidad(const CDaoRecordset& rs)
{
    const CSuperficie* s = SuperficieDe(rs, kOrdenGrid);
    return s ? QString::fromLatin1(s->szRotulo) : QString();
}

// The hidden first column numbers the row, so that a listed row is picked.
constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "", .nTwips = 0, .pTexto = &TextoNumOrden},
    {.szTitulo = "Paraje", .nTwips = 3000, .szColumna = "CDPARAJE"},
    {.szTitulo = "Nº Poligono", .nTwips = 1400, .szColumna = "CDPOLIGO"},
    {.szTitulo = "Nº Parcela", .nTwips = 1100, .szColumna = "CDPARCEL"},
    {.szTitulo = "Superficie", .nTwips = 1200, .bDerecha = true, .pTexto = &TextoSuperficie},
    {.szTitulo = "Unid.", .nTwips = 650, .pTexto = &TextoUnidad},
};

// Fields without szColumna are not bound to a column by this table: province, municipality,
// surface, unit and caracter are moved by hand in BD_a_Ventana and Ventana_a_BD. Paraje, polígono
// and parcela are marked with an asterisk but are not bObligatorio one by one, since
// DatosCompletos accepts any one of them and only a modification demands all three.
constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_PROVINCIA, .eTipo = ETipoCampoMto::ListaOrdenada, .szEtiqueta = "Provincia:*",
     .rEtiqueta = {14, 102, 50, 8}, .rControl = {66, 100, 90, 100}},
    {.nId = D::IDC_MUNICIPIO, .eTipo = ETipoCampoMto::ListaOrdenada, .szEtiqueta = "Municipio:*",
     .rEtiqueta = {164, 102, 40, 8}, .rControl = {206, 100, 120, 100}},
    {.nId = D::IDC_PARAJE, .eTipo = ETipoCampoMto::Texto, .szColumna = "CDPARAJE", .szEtiqueta = "Paraje o Sitio:*",
     .rEtiqueta = {14, 120, 50, 8}, .rControl = {66, 118, 260, 12}, .bObligatorio = false, .nLongitud = 50,
     .bMayusculas = true, .bVacioNulo = true},
    {.nId = D::IDC_POLIGONO, .eTipo = ETipoCampoMto::Texto, .szColumna = "CDPOLIGO", .szEtiqueta = "Polígono:*",
     .rEtiqueta = {14, 138, 50, 8}, .rControl = {66, 136, 50, 12}, .bObligatorio = false, .nLongitud = 10,
     .bMayusculas = true, .bVacioNulo = true},
    {.nId = D::IDC_PARCELA, .eTipo = ETipoCampoMto::Texto, .szColumna = "CDPARCEL", .szEtiqueta = "Parcela:*",
     .rEtiqueta = {124, 138, 32, 8}, .rControl = {158, 136, 60, 12}, .bObligatorio = false, .nLongitud = 14,
     .bMayusculas = true, .bVacioNulo = true},
    {.nId = D::IDC_SUBPARCELA, .eTipo = ETipoCampoMto::Texto, .szColumna = "CDSUBPARCEL", .szEtiqueta = "Subparcela:",
     .rEtiqueta = {226, 138, 40, 8}, .rControl = {268, 136, 30, 12}, .bObligatorio = false, .nLongitud = 5,
     .bMayusculas = true, .bVacioNulo = true},
    {.nId = D::IDC_CODPOSTAL, .eTipo = ETipoCampoMto::Numero, .szColumna = "CDCODPOS", .szEtiqueta = "C.P.:",
     .rEtiqueta = {306, 138, 20, 8}, .rControl = {328, 136, 36, 12}, .bObligatorio = false, .nLongitud = 5,
     .bVacioNulo = true},
    {.nId = D::IDC_BTN_CP, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {366, 136, 12, 12}, .szParametro = "MMUrlCor",
     .pDibujo = &IconoAccesoInternet},
    {.nId = D::IDC_SUPERFICIE, .eTipo = ETipoCampoMto::Importe, .szEtiqueta = "Superficie:*",
     .rEtiqueta = {14, 156, 50, 8}, .rControl = {66, 154, 60, 12}, .nDigitos = 12, .bDerecha = true},
    {.nId = D::IDC_UNIDAD, .eTipo = ETipoCampoMto::ListaOrdenada, .szEtiqueta = "Unidad:*",
     .rEtiqueta = {134, 156, 30, 8}, .rControl = {166, 154, 70, 100}, .szConcepto = "UNI"},
    {.nId = D::IDC_REFCAT, .eTipo = ETipoCampoMto::Texto, .szColumna = "CDREFCAT",
     .szEtiqueta = "Referencia Catastral:", .rEtiqueta = {14, 174, 72, 8}, .rControl = {88, 172, 100, 12},
     .bObligatorio = false, .nLongitud = 20, .bMayusculas = true, .bVacioNulo = true},
    {.nId = D::IDC_BTN_CATASTRO, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {190, 172, 12, 12},
     .szParametro = "MMUrlCat", .pDibujo = &IconoCatastro},
    {.nId = D::IDC_PORCENTAJE, .eTipo = ETipoCampoMto::Importe, .szColumna = "CDPORCTRANS",
     .rControl = {66, 190, 40, 12}, .nDigitos = 5, .bDerecha = true},
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC", .szEtiqueta = "Valor Declarado:*",
     .rEtiqueta = {114, 192, 60, 8}, .rControl = {176, 190, 80, 12}, .bDerecha = true},
    {.nId = D::IDC_BTN_VALORES, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {258, 190, 12, 12},
     .szParametro = "MBValores_SIVA", .pDibujo = &IconoAccesoInternet},
    {.nId = D::IDC_CARACTER, .eTipo = ETipoCampoMto::ListaOrdenada, .rControl = {66, 208, 90, 100},
     .bObligatorio = false, .szConcepto = "CAR"},
    {.nId = D::IDC_ACTIVIDAD, .eTipo = ETipoCampoMto::Texto, .rControl = {206, 208, 30, 12}, .bObligatorio = false},
    // Never shown: a new row takes the first rustic type.
    {.nId = D::IDC_TIPOBIEN, .eTipo = ETipoCampoMto::ListaOrdenada, .szColumna = "CDTIPOBIEN",
     .rControl = {300, 208, 40, 100}},
};

// Names the same nine fields that have a szColumna in kCampos; those moved by hand in BD_a_Ventana
// stay out.
constexpr int kOrdenDetalle[] = {D::IDC_PORCENTAJE, D::IDC_TIPOBIEN, D::IDC_VALDEC, D::IDC_PARAJE,
                                 D::IDC_SUBPARCELA, D::IDC_REFCAT,  D::IDC_PARCELA, D::IDC_POLIGONO,
                                 D::IDC_CODPOSTAL};

constexpr CValorFijoMto kFijos[] = {{"DEVAREAL", "0"}};
// None of these columns has a field in kCampos, so the form itself cannot supply their values when
// a row is written.
constexpr const char* kConservadas[] = {"DEVAREAL", "CDTIPCUL", "CDTIPOGAN", "CDOTROS", "CDSISTEXP"};

// These rectangles are for the widgets the constructor places itself, outside kCampos: the
// percentage label changes its text with the model, and the other three are shown or hidden in
// HabilitarCamposDatos.
constexpr CRectDlu kLblPorcentaje{14, 192, 50, 8};
constexpr CRectDlu kLblCaracter{14, 210, 50, 8};
constexpr CRectDlu kLblActividad{164, 210, 40, 8};
constexpr CRectDlu kBotonReduccion{346, 75, 50, 14};

const QString kMensajeSuperficie = QStringLiteral("La superficie debe ser mayor que 0.");
const QString kMensajeIncompleto = QStringLiteral("Complete en el formulario datos obligatorios.");
const QString kMensajeRegistrado = QStringLiteral("El bien rústico ya está registrado, revise los datos.");

// Strips white space at the start only, which is enough to turn a text of nothing but blanks into
// an empty one; DatosCompletos relies on that to tell an entry from mere spaces.
QString SinBlancosIniciales(const QString& sTexto)
{
    qsizetype i = 0;
    while (i < sTexto.size() && sTexto.at(i).isSpace())
        ++i;
    return sTexto.mid(i);
}

} // namespace

// nColSeleccion = 0 points at the hidden NUMORDEN column, so that column has to stay first in
// kColumnas.
const CDeclaracionMto kDeclaracionBienRust{
    .nIdd = D::IDD, .szTitulo = "Identificación de Bienes Rústicos", .nAncho = 403, .nAlto = 260,
    .szTabla = "FUBIERUS", .pCrearSet = &CrearSet<CBienRustSet>, .nIdGrid = D::IDC_GRID, .rGrid = {7, 7, 328, 82},
    .columnas = kColumnas, .campos = kCampos, .anOrdenDetalle = kOrdenDetalle,
    .nPreguntaBaja = IDS_BAJA_BIEN_RUSTICO, .rNota = {14, 224, 240, 10},
    .botones = {.nAceptar = IDC_BTN_OK_LISTA, .nCancelar = IDC_BTN_CANCEL_LISTA}, .nColSeleccion = 0,
    .nFocoEdicion = D::IDC_PORCENTAJE, .fijos = kFijos, .aszConservadas = kConservadas};

CMtoBienRustDlg::CMtoBienRustDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo,
                                 const QString& sCodDeclar, bool bActividad, int nActividad, int nRegion,
                                 bool bReduccion, QWidget* parent)
    : CMtoBienInmuebleDlg(kDeclaracionBienRust, pDoc, bEditable, sCodModelo, sCodDeclar, bActividad, nActividad,
                          nRegion, parent)
    , m_bReduccion(bReduccion)
{
    Colocar(m_lblPorcentaje, IDC_LBL_PORCENTAJE, kLblPorcentaje);
    m_lblCaracter.setText(QStringLiteral("Caracter:*"));
    Colocar(m_lblCaracter, IDC_LBL_CARACTER, kLblCaracter);
    m_lblActividad.setText(QStringLiteral("Actividad:*"));
    Colocar(m_lblActividad, IDC_LBL_ACTIVIDAD, kLblActividad);
    Colocar(m_btnReduccion, IDC_BTN_REDUCCION, kBotonReduccion);
    // The type combo is hidden but must exist, because ElegirPrimerTipo sets it and kCampos ties
    // it to CDTIPOBIEN.
    Control(IDC_TIPOBIEN)->hide();
}

// Delegates with a null document, which stands for one of the dialog's own. CargarDatosCombos and
// the reduction methods use m_pDoc without testing it, so it has to be set before they run.
CMtoBienRustDlg::CMtoBienRustDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                                 bool bActividad, int nActividad, int nRegion, bool bReduccion, QWidget* parent)
    : CMtoBienRustDlg(nullptr, bEditable, sCodModelo, sCodDeclar, bActividad, nActividad, nRegion, bReduccion,
                      parent)
{
}

void CMtoBienRustDlg::keyPressEvent(QKeyEvent* e)
{
    // Enter does not reach Aceptar.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    CMtoBienInmuebleDlg::keyPressEvent(e);
}

void CMtoBienRustDlg::OnInitDialog()
{
    CMtoBienInmuebleDlg::OnInitDialog();
    // The returned text is ignored here; RevisarEstadoBotones calls this again with false and
    // tests only whether the text is empty.
    AvisoLeyFraude(CONST_LFFBUBR, true);
}

// ---- Lists and states ----------------------------------------------------------------------

void CMtoBienRustDlg::CargarDatosCombos()
{
    CMtoBienInmuebleDlg::CargarDatosCombos();
    CargarProvincias();
    QStringList aCodigos;
    QStringList aValores;
    m_pDoc->IniConceptosUsandoFiltro(aCodigos, aValores, CONST_TBI, CONST_RUS, false, false, true, QString(),
                                     !m_bEditable);
    // The list has to be in place before ElegirPrimerTipo, which does nothing on an empty combo.
    PonerLista(IDC_TIPOBIEN, aCodigos, aValores);
    ElegirPrimerTipo();
}

// Called after the list is loaded and after each LimpiarBien, so that the type, which the user can
// neither see nor change, has a value. A read-only dialog and an empty list are left as they are.
void CMtoBienRustDlg::ElegirPrimerTipo()
{
    QComboBox* tipo = Combo(IDC_TIPOBIEN);
    if (m_bEditable && tipo->count() > 0)
        tipo->setCurrentIndex(0);
}

// The base sets its states first and these lines then settle the buttons of this dialog. The
// reduction needs a selected row in examine mode, because OnBtnReduccion works on the order number
// of that row. The cadastre button also works in consultation mode, while the other two need an
// insertion or a modification.
void CMtoBienRustDlg::RevisarEstadoBotones()
{
    CMtoBienInmuebleDlg::RevisarEstadoBotones();
    const bool bEdicion = m_nModo == MODO_ALTA || m_nModo == MODO_MODIFICACION;
    m_btnReduccion.setEnabled(m_nModo == MODO_EXAMINAR && HaySeleccionEnGrid() && m_bReduccion);
    Control(IDC_BTN_CATASTRO)->setEnabled(bEdicion || m_nModo == MODO_CONSULTA);
    Control(IDC_BTN_CP)->setEnabled(bEdicion);
    // A non-empty anti-fraud text keeps this button off even while a row is being edited.
    Control(IDC_BTN_VALORES)->setEnabled(bEdicion && AvisoLeyFraude(CONST_LFFBUBR, false).isEmpty());
}

// The base enables or disables everything first, and the rules of the model are applied on top, so
// the call to the base must stay ahead of them. In form 660 with an activity, caracter and
// actividad are visible and the reduction button is not; in 660 without one, caracter and the
// button are visible; in other models all three are hidden.
void CMtoBienRustDlg::HabilitarCamposDatos(bool bHabilitar)
{
    CMtoBienInmuebleDlg::HabilitarCamposDatos(bHabilitar);
    // The type is set by code, so it stays disabled whatever bHabilitar says.
    Control(IDC_TIPOBIEN)->setEnabled(false);
    const bool b660 = EsFormulario660();
    for (QWidget* control : {Control(IDC_CARACTER), static_cast<QWidget*>(&m_lblCaracter)})
        control->setVisible(b660);
    for (QWidget* control : {Control(IDC_ACTIVIDAD), static_cast<QWidget*>(&m_lblActividad)})
        control->setVisible(b660 && m_bActividad);
    m_btnReduccion.setVisible(b660 && !m_bActividad);
    if (!b660 || !m_bActividad)
        Control(IDC_ACTIVIDAD)->setEnabled(false);
    if (!b660)
        Control(IDC_CARACTER)->setEnabled(false);
    m_lblPorcentaje.setText(b660 ? QStringLiteral("% Tit.:*") : QStringLiteral("% Trans.:*"));
    FijarProvincia();
    // A subparcela depends on its parcela: while the parcela is empty the field is disabled and
    // any text left in it is cleared, even when bHabilitar is true.
    const bool bParcela = !Edit(IDC_PARCELA)->text().isEmpty();
    Control(IDC_SUBPARCELA)->setEnabled(bParcela && bHabilitar);
    if (!bParcela && !Edit(IDC_SUBPARCELA)->text().isEmpty())
        Edit(IDC_SUBPARCELA)->clear();
}

// Beyond what CamposCompletos checks, form 660 needs a caracter, and at least one of paraje,
// polígono and parcela must hold more than blanks. A polígono alone, for example, is enough here,
// though ModificacionAdmitida later refuses it for a modified row.
bool CMtoBienRustDlg::DatosCompletos() const
{
    if (!CamposCompletos())
        return false;
    if (EsFormulario660() && Combo(IDC_CARACTER)->currentIndex() < 0)
        return false;
    for (int nId : {IDC_PARAJE, IDC_POLIGONO, IDC_PARCELA}) {
        if (!SinBlancosIniciales(Edit(nId)->text()).isEmpty())
            return true;
    }
    return false;
}

// ---- Fields and rows ----------------------------------------------------------------------------

void CMtoBienRustDlg::LimpiarBien()
{
    CMtoBienInmuebleDlg::LimpiarBien();
    // Only form 660 in REGION_OTRAS empties the municipality list at this point; otherwise the
    // list is left as the base call leaves it.
    if (EsFormulario660() && m_nRegion == REGION_OTRAS)
        PonerLista(IDC_MUNICIPIO, {}, {});
    ElegirPrimerTipo();
}

// Once the base has run, this fills the controls that kCampos does not bind. Codes are translated
// to their descriptions and the combo entry is found by that text; findText gives -1 when there is
// no such entry, which leaves the combo without a selection instead of keeping the one of the
// previous row.
void CMtoBienRustDlg::BD_a_Ventana()
{
    CMtoBienInmuebleDlg::BD_a_Ventana();
    MostrarProvinciaMunicipio(Valor("CDPROVIN").toString(), Valor("CDMUNICI").toString());
    if (EsFormulario660()) {
        QComboBox* caracter = Combo(IDC_CARACTER);
        caracter->setCurrentIndex(caracter->findText(
            TraducirCodigo(Valor("CDCARACTER").toString(), Codigos(IDC_CARACTER), Descripciones(IDC_CARACTER))));
    }
    QComboBox* unidad = Combo(IDC_UNIDAD);
    // Cleared beforehand, because a row whose three surfaces are zero never reaches the assignment
    // below and would otherwise keep the unit of the row shown before it.
    unidad->setCurrentIndex(-1);
    // A row with only CDSUPERF = 1.5 yields the HA entry, so the combo shows the description of HA
    // and the field shows 1.5.
    if (const CSuperficie* s = SuperficieDe(*m_pSet, kOrdenDetalleSup)) {
        unidad->setCurrentIndex(unidad->findText(
            TraducirCodigo(QString::fromLatin1(s->szUnidad), Codigos(IDC_UNIDAD), Descripciones(IDC_UNIDAD))));
        PonerTexto(IDC_SUPERFICIE, Double2Currency(Valor(s->szColumna).toDouble(), 2, true, false));
    } else {
        PonerTexto(IDC_SUPERFICIE, QString());
    }
}

void CMtoBienRustDlg::Ventana_a_BD()
{
    CMtoBienInmuebleDlg::Ventana_a_BD();
    m_pSet->SetFieldValue(QStringLiteral("CDPROVIN"), CodigoProvincia());
    m_pSet->SetFieldValue(QStringLiteral("CDMUNICI"), CodigoElegido(IDC_MUNICIPIO));
    if (EsFormulario660()) {
        m_pSet->SetFieldValue(QStringLiteral("CDCARACTER"), CodigoElegido(IDC_CARACTER));
        // The activity is taken from m_nActividad and not from the text of IDC_ACTIVIDAD.
        if (m_bActividad)
            m_pSet->SetFieldValue(QStringLiteral("CDACTIVIDAD"), QString::number(m_nActividad));
    }
    // All three columns go to zero before one is written, so that a saved row has at most one
    // surface. Otherwise, changing 3 HA to 3 AA would leave 3 in both CDSUPERF and CDSUPERFA, and
    // the grid and the detail would show different units.
    for (const CSuperficie* s : kOrdenGrid)
        m_pSet->SetFieldValue(QString::fromLatin1(s->szColumna), 0.0);
    const QString sUnidad = CodigoElegido(IDC_UNIDAD);
    // An empty code also falls through to CDSUPERFCA. An amount of 250 with unit CA ends as 0 in
    // CDSUPERF, 0 in CDSUPERFA and 250 in CDSUPERFCA.
    const CSuperficie& destino = sUnidad == QLatin1String(kSuperficieA.szUnidad)    ? kSuperficieA
                                 : sUnidad == QLatin1String(kSuperficieHa.szUnidad) ? kSuperficieHa
                                                                                    : kSuperficieCa;
    m_pSet->SetFieldValue(QString::fromLatin1(destino.szColumna), Importe(IDC_SUPERFICIE)->GetDouble());
}

// Stops at the first check that fails, so their order decides which message the user sees when
// several values are wrong.
bool CMtoBienRustDlg::ValidarDatos()
{
    const QString sProvincia = CodigoProvincia();
    const QString sReferencia = Edit(IDC_REFCAT)->text();
    // A missing reference only brings up a recommendation and the checks go on; a reference that
    // is present but wrong ends the save.
    if (sReferencia.isEmpty()) {
        CMsjRefCatDlg aviso(this, CMsjRefCatDlg::MODO_ACONSEJADA);
        aviso.DoModal();
    } else if (!ReferenciaCorrecta(sReferencia, sProvincia)) {
        RechazarReferencia();
        return false;
    }
    if (Importe(IDC_SUPERFICIE)->GetDouble() <= 0) {
        Rechazar(IDC_SUPERFICIE, kMensajeSuperficie);
        return false;
    }
    const double dPorcentaje = Importe(IDC_PORCENTAJE)->GetDouble();
    // Zero is excluded and 100 is included: 100 passes, while 0 and 100.01 are rejected.
    if (dPorcentaje <= 0 || dPorcentaje > 100) {
        Rechazar(IDC_PORCENTAJE, CargarTexto(IDS_PORCENTAJE_TRANSMISION));
        return false;
    }
    if (!ComprobarCodigoPostal(sProvincia))
        return false;
    if (Importe(IDC_VALDEC)->GetDouble() <= 0) {
        Rechazar(IDC_VALDEC, CargarTexto(IDS_VALOR_DECLARADO_POSITIVO));
        return false;
    }
    return true;
}

// Blank fields add no condition, so the fewer are filled in, the wider the match: with a paraje
// and no polígono or parcela, a row of that paraje can match whatever its polígono. The
// declaration always limits the search.
int CMtoBienRustDlg::LocalizarRegistroBD(int& nPrimero)
{
    nPrimero = 0;
    QString sFiltro = QStringLiteral("[CDDECLAR] = ?");
    QVariantList aParametros{m_sCodDeclar};
    // Adds the condition and its value in one step because the parameters are positional: the nth
    // question mark takes the nth value. Column names come from the literals of this method, and
    // what the user typed travels only as a parameter.
    const auto anadir = [&](const char* szColumna, const QVariant& valor) {
        sFiltro += QStringLiteral(" AND [%1] = ?").arg(QLatin1String(szColumna));
        aParametros << valor;
    };
    const std::pair<const char*, QString> aLugar[] = {
        {"CDPROVIN", CodigoProvincia()},          {"CDMUNICI", CodigoElegido(IDC_MUNICIPIO)},
        {"CDPARAJE", Edit(IDC_PARAJE)->text()},   {"CDPOLIGO", Edit(IDC_POLIGONO)->text()},
        {"CDPARCEL", Edit(IDC_PARCELA)->text()},
    };
    for (const auto& [szColumna, sValor] : aLugar) {
        if (!sValor.isEmpty())
            anadir(szColumna, sValor);
    }
    const QString sReferencia = Edit(IDC_REFCAT)->text();
    // Without a reference the declared value takes its place in the comparison, rounded to two
    // decimals: 1234.567 is looked up as 1234.57.
    if (!sReferencia.isEmpty())
        anadir("CDREFCAT", sReferencia);
    else
        anadir("DEVALDEC", std::round(Importe(IDC_VALDEC)->GetDouble() * 100) / 100);
    // The first argument is the result after a database error, so callers must test for a negative
    // count before they treat it as a number of rows.
    return ProtegerDao(-1, [&] {
        CBienRustSet rs(BaseDatosAnfitrion());
        // Declared after rs and therefore destroyed before it, while the recordset still exists.
        CDaoCierre cierre(rs);
        rs.m_strFilter = sFiltro;
        rs.m_lstParametros = aParametros;
        // With this order the first row read has the lowest number, which is the one nPrimero
        // receives; it stays 0 when nothing matches.
        rs.m_strSort = QStringLiteral("NUMORDEN ASC");
        rs.Open(dbOpenSnapshot);
        int nFilas = 0;
        for (; !rs.IsEOF(); rs.MoveNext(), ++nFilas) {
            if (nFilas == 0)
                nPrimero = rs.m_NUMORDEN;
        }
        return nFilas;
    });
}

bool CMtoBienRustDlg::ModificacionAdmitida()
{
    for (int nId : {IDC_PARAJE, IDC_POLIGONO, IDC_PARCELA}) {
        if (Edit(nId)->text().isEmpty()) {
            MostrarMensaje(kMensajeIncompleto, MB_OK | MB_ICONERROR);
            return false;
        }
    }
    int nPrimero = 0;
    const int nFilas = LocalizarRegistroBD(nPrimero);
    // The database error has already been shown, so no second message is given.
    if (nFilas < 0)
        return false;
    // The row being modified is still in the table and may match itself. When row 4 is edited, a
    // single match numbered 4 is accepted, while a single match numbered 7, or two matches, means
    // that another row is equal.
    if (nFilas > 1 || (nFilas == 1 && nPrimero != m_nNumOrdenModif)) {
        MostrarMensaje(kMensajeRegistrado, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

// The insertion gives the new order number, or 0 when it fails. The reduction is stored under that
// number, so its dialog can open only once the row exists, and what happens there does not alter
// the result.
bool CMtoBienRustDlg::Alta()
{
    const int nNumOrden = InsertarRegistroVentanaBD();
    if (nNumOrden && m_bReduccion)
        AbrirReduccion(nNumOrden);
    return nNumOrden != 0;
}

// Without the reduction flag there is nothing to renumber and the answer is true, so the absence
// of dependents does not count as a failure.
bool CMtoBienRustDlg::RenumerarDependientes(int nViejo, int nNuevo)
{
    return !m_bReduccion || m_pDoc->ActualizarClaveReduccion(CONST_RED_05, nViejo, nNuevo, m_sCodDeclar);
}

// Follows the same rule as RenumerarDependientes: true without the flag, otherwise the result of
// the document's deletion.
bool CMtoBienRustDlg::EliminarDependientes(int nNumOrden)
{
    return !m_bReduccion || m_pDoc->EliminarReduccion(CONST_RED_05, nNumOrden, m_sCodDeclar);
}

// Models other than CONST_MODELO_600_RUS pass at once. For that one, each row is compared with the
// province of the first, and one difference is enough to refuse.
bool CMtoBienRustDlg::ValidarBienes()
{
    if (m_sPrefijo != CONST_MODELO_600_RUS)
        return true;
    // A database error counts as true here, so it does not bring up the message about provinces.
    const bool bUnaProvincia = ProtegerDao(true, [&] {
        CBienRustSet rs(BaseDatosAnfitrion());
        CDaoCierre cierre(rs);
        AbrirFilasDeclaracion(rs, QStringLiteral("NUMORDEN ASC"));
        // With no rows the loop does not run and the list is accepted.
        const QString sPrimera = rs.IsEOF() ? QString() : rs.m_CDPROVIN;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (rs.m_CDPROVIN != sPrimera)
                return false;
        }
        return true;
    });
    if (!bUnaProvincia)
        MostrarMensaje(CargarTexto(IDS_RUSTICOS_MISMA_PROVINCIA), MB_OK | MB_ICONERROR);
    return bUnaProvincia;
}

// ---- Commands ----------------------------------------------------------------------------------

void CMtoBienRustDlg::OnBtnOk()
{
    // In the other modes both flags are false, so the button writes nothing: it checks the
    // reference, if there is one, and returns the dialog to examine mode.
    const bool bAlta = m_nModo == MODO_ALTA;
    const bool bModificacion = m_nModo == MODO_MODIFICACION;
    if ((bAlta || bModificacion) && !ValidarDatos())
        return;
    // In every mode and, like the checks, leaving alone the provinces whose
    // references carry no control letters.
    const QString sReferencia = Edit(IDC_REFCAT)->text();
    if (!sReferencia.isEmpty() && !ReferenciaCorrecta(sReferencia, CodigoProvincia())) {
        RechazarReferencia();
        return;
    }
    // A refused row writes nothing, so it leaves the stamp alone.
    if (bAlta) {
        // A new row is not in the table yet and cannot match itself, so any match refuses it and
        // nPrimero is not looked at.
        int nPrimero = 0;
        const int nFilas = LocalizarRegistroBD(nPrimero);
        if (nFilas < 0)
            return;
        if (nFilas > 0) {
            MostrarMensaje(CargarTexto(IDS_BIEN_RUSTICO_EXISTE), MB_OK | MB_ICONERROR);
            return;
        }
        // The short circuit fixes the order: the guard runs only after the duplicate search has
        // passed, and Alta only if the guard allows it. Either failure returns before the mode
        // changes, so the dialog remains in insertion.
        if (!PasarGuardia() || !Alta())
            return;
    } else if (bModificacion) {
        if (!ModificacionAdmitida() || !PasarGuardia() || !Modif())
            return;
    }
    // The mode has to change before RevisarEstadoBotones, which derives the buttons from it. The
    // list is refilled after the write so that it includes the saved row.
    m_nModo = MODO_EXAMINAR;
    LimpiarBien();
    RevisarEstadoBotones();
    RellenarLista();
}

// CONST_RED_05, the order number and m_sCodDeclar are the same key that RenumerarDependientes and
// EliminarDependientes pass to the document.
void CMtoBienRustDlg::AbrirReduccion(int nNumOrden)
{
    CMtoSujPasReduccionDlg dlg(m_sCodDeclar, m_sPrefijo, m_bEditable, CONST_RED_05, nNumOrden, this);
    dlg.DoModal();
}

// RevisarEstadoBotones enables the button only with a row selected in the grid, which gives
// NumOrdenElegido a row to read.
void CMtoBienRustDlg::OnBtnReduccion()
{
    AbrirReduccion(NumOrdenElegido());
}
