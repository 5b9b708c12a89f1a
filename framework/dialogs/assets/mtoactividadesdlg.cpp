/*
 * Maintains the business activities of a declaration on top of the generic grid dialog, which is
 * driven by the tables below. An activity may own urban and rustic properties, tied to it by
 * declaration and activity number, and a reduction, tied to it by the row's order number.
 * Properties are attached while the activity is still being edited, so its number is fixed when
 * the edit begins and cancelling a new one removes them. The reduction is opened after the row has
 * been written. Answers in the two yes/no lists therefore decide which dependent rows are created,
 * kept or deleted.
 */
#include "dialogs/assets/mtoactividadesdlg.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/donacionesactividadessets.h"
#include "database/excepciondao.h"
#include "database/inmueblesets.h"
#include "dialogs/assets/dibujosbotones.h"
#include "dialogs/assets/guardiatimestamp.h"
#include "dialogs/assets/mtobienrustdlg.h"
#include "dialogs/assets/mtobienurbdlg.h"
#include "dialogs/assets/mtosujpasreducciondlg.h"
#include "dialogs/assets/textosbienes.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "view/controles/editnumber.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

using D = CMtoActividadesDlg;

// Answers are compared by their visible text, so this must stay equal to the "Si" entry of kSiNo;
// otherwise every answer would count as not being yes.
const QString kSi = QStringLiteral("Si");

constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "Número", .nTwips = 2020, .szColumna = "DENUMACTIVIDAD", .eFormato = EFormatoColumnaMto::Decimal,
     .nDecimales = 0},
    {.szTitulo = "Descripción", .nTwips = 4900, .szColumna = "DEDESCACTIVIDAD"},
};

// The empty entry counts as no answer.
constexpr CElementoListaMto kSiNo[] = {{"", ""}, {"Si", "S"}, {"No", "N"}};

// The checks of Aceptar are the dialog's own; the municipality and the two
// answers are written by it.
constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_CARACTER, .eTipo = ETipoCampoMto::Caracter, .szColumna = "CDCARACTER", .szEtiqueta = "Caracter*:",
     .rEtiqueta = {14, 100, 40, 8}, .rControl = {56, 98, 80, 100}, .szConcepto = "CAR"},
    {.nId = D::IDC_PORCTIT, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEPORTIT", .szEtiqueta = "%Titularidad*:",
     .rEtiqueta = {146, 100, 52, 8}, .rControl = {200, 98, 40, 12}, .nDigitos = 5, .bDerecha = true},
    {.nId = D::IDC_EPIGRAFE, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEEPIIAE", .szEtiqueta = "Epígrafe I.A.E.:",
     .rEtiqueta = {250, 100, 56, 8}, .rControl = {308, 98, 40, 12}, .bObligatorio = false, .nLongitud = 6,
     .bMayusculas = true},
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEDESCACTIVIDAD",
     .szEtiqueta = "Descripción de la actividad*:", .rEtiqueta = {14, 118, 100, 8}, .rControl = {116, 116, 232, 12},
     .nLongitud = 50, .bMayusculas = true},
    {.nId = D::IDC_VALDEC, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALDEC",
     .szEtiqueta = "Valor Declarado €*:", .rEtiqueta = {14, 136, 70, 8}, .rControl = {86, 134, 80, 12},
     .bDerecha = true},
    {.nId = D::IDC_REDUCCION, .eTipo = ETipoCampoMto::Lista,
     .szEtiqueta = "Se acoge a la reducción establecida en\nel artículo 20.2.c. de la Ley del Impuesto*:",
     .rEtiqueta = {14, 150, 200, 16}, .rControl = {216, 152, 40, 100}, .bObligatorio = false, .elementos = kSiNo},
    {.nId = D::IDC_BIENES_AFECTOS, .eTipo = ETipoCampoMto::Lista,
     .szEtiqueta = "Tiene muebles inmuebles afectos a la\nactividad empresarial o profesional*:",
     .rEtiqueta = {14, 170, 200, 16}, .rControl = {216, 172, 40, 100}, .bObligatorio = false, .elementos = kSiNo},
    {.nId = D::IDC_SIGLA, .eTipo = ETipoCampoMto::ListaOrdenada, .szColumna = "DESIGLA", .szEtiqueta = "Sigla*:",
     .rEtiqueta = {14, 202, 30, 8}, .rControl = {46, 200, 60, 100}, .szConcepto = "SGL"},
    {.nId = D::IDC_NOMBREVIA, .eTipo = ETipoCampoMto::Texto, .szColumna = "DENOMVIA",
     .szEtiqueta = "Nombre de la vía pública*:", .rEtiqueta = {112, 202, 90, 8}, .rControl = {204, 200, 180, 12},
     .nLongitud = 50, .bMayusculas = true},
    {.nId = D::IDC_NUMERO, .eTipo = ETipoCampoMto::Numero, .szColumna = "DENUMERO", .szEtiqueta = "Nº*:",
     .rEtiqueta = {14, 220, 20, 8}, .rControl = {36, 218, 30, 12}, .nLongitud = 5},
    {.nId = D::IDC_ESCALERA, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEESCALERA", .szEtiqueta = "Escalera:",
     .rEtiqueta = {74, 220, 34, 8}, .rControl = {110, 218, 20, 12}, .bObligatorio = false, .nLongitud = 2,
     .bMayusculas = true},
    {.nId = D::IDC_PLANTA, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEPLANTA", .szEtiqueta = "Planta:",
     .rEtiqueta = {138, 220, 28, 8}, .rControl = {168, 218, 20, 12}, .bObligatorio = false, .nLongitud = 2,
     .bMayusculas = true},
    {.nId = D::IDC_PUERTA, .eTipo = ETipoCampoMto::Texto, .szColumna = "DEPUERTA", .szEtiqueta = "Puerta:",
     .rEtiqueta = {196, 220, 28, 8}, .rControl = {226, 218, 20, 12}, .bObligatorio = false, .nLongitud = 2,
     .bMayusculas = true},
    {.nId = D::IDC_NUMLOCAL, .eTipo = ETipoCampoMto::Numero, .szColumna = "DENUMEROLOCAL", .szEtiqueta = "Nº local:",
     .rEtiqueta = {254, 220, 34, 8}, .rControl = {290, 218, 30, 12}, .bObligatorio = false, .nLongitud = 3},
    {.nId = D::IDC_PROVINCIA, .eTipo = ETipoCampoMto::Lista, .szColumna = "DEPROVINCIA", .szEtiqueta = "Provincia*:",
     .rEtiqueta = {14, 238, 40, 8}, .rControl = {56, 236, 90, 100}},
    {.nId = D::IDC_MUNICIPIO, .eTipo = ETipoCampoMto::Lista, .szEtiqueta = "Municipio*:",
     .rEtiqueta = {154, 238, 40, 8}, .rControl = {196, 236, 110, 100}},
    {.nId = D::IDC_CODPOSTAL, .eTipo = ETipoCampoMto::Numero, .szColumna = "CODIGO_POSTAL",
     .szEtiqueta = "Cod. Postal*:", .rEtiqueta = {14, 256, 46, 8}, .rControl = {62, 254, 36, 12}, .nLongitud = 5},
    {.nId = D::IDC_BTN_CP, .eTipo = ETipoCampoMto::BotonWeb, .rControl = {100, 254, 12, 12},
     .szParametro = "MMUrlCor", .pDibujo = &IconoAccesoInternet},
};

constexpr CGrupoMto kGrupos[] = {{.szTitulo = "Domicilio de la actividad", .r = {10, 186, 383, 86}}};

constexpr int kOrdenDetalle[] = {D::IDC_PORCTIT,   D::IDC_VALDEC,  D::IDC_CARACTER, D::IDC_PUERTA,
                                 D::IDC_PLANTA,    D::IDC_NUMLOCAL, D::IDC_NUMERO,  D::IDC_NOMBREVIA,
                                 D::IDC_ESCALERA,  D::IDC_EPIGRAFE, D::IDC_DESCRIPCION, D::IDC_CODPOSTAL,
                                 D::IDC_PROVINCIA, D::IDC_SIGLA};

constexpr CRectDlu kBotonReduccion{346, 75, 50, 14};
constexpr CRectDlu kBotonUrbano{270, 150, 90, 14};
constexpr CRectDlu kBotonRustico{270, 170, 90, 14};

} // namespace

const CDeclaracionMto kDeclaracionActividades{
    .nIdd = D::IDD, .szTitulo = "Identificación de Actividades", .nAncho = 403, .nAlto = 318,
    .szTabla = "FUBIEACT", .pCrearSet = &CrearSet<CActividadesSet>, .nIdGrid = D::IDC_GRID,
    .rGrid = {7, 7, 328, 80}, .columnas = kColumnas, .campos = kCampos, .grupos = kGrupos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_ACTIVIDAD, .rNota = {14, 276, 266, 10}};

// The extra buttons start disabled and are released by SetupButtons or OnSelChangeGrid. Without
// auto-default they do not take over the Enter key when they have the focus. Reducción reads the
// order number at the moment of the click, from the record the grid selection has positioned.
CMtoActividadesDlg::CMtoActividadesDlg(CTesalDoc* pDoc, bool bEditable, const QString& sCodModelo,
                                       const QString& sCodDeclar, bool bFlag, QWidget* parent)
    : CMtoGridDlg(kDeclaracionActividades, bEditable, sCodModelo, sCodDeclar, bFlag, parent)
    , m_pDoc(pDoc)
    , m_btnReduccion(QStringLiteral("&Reducción"))
    , m_btnAddUrbano(QStringLiteral("Añadir Bien Urbano"))
    , m_btnAddRustico(QStringLiteral("Añadir Bien Rústico"))
{
    Colocar(m_btnReduccion, IDC_BTN_REDUCCION, kBotonReduccion);
    Colocar(m_btnAddUrbano, IDC_BTN_ADD_URBANO, kBotonUrbano);
    Colocar(m_btnAddRustico, IDC_BTN_ADD_RUSTICO, kBotonRustico);
    for (QPushButton* boton : {&m_btnReduccion, &m_btnAddUrbano, &m_btnAddRustico}) {
        boton->setEnabled(false);
        boton->setAutoDefault(false);
    }
    connect(&m_btnReduccion, &QPushButton::clicked, this, [this] { AbrirReduccion(m_pSet->GetFieldValue(
                                                                        QStringLiteral("NUMORDEN")).toInt()); });
    connect(&m_btnAddUrbano, &QPushButton::clicked, this, [this] { OnBtnAddbu(); });
    connect(&m_btnAddRustico, &QPushButton::clicked, this, [this] { OnBtnAddbr(); });
}

CMtoActividadesDlg::CMtoActividadesDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                                       bool bFlag, QWidget* parent)
    : CMtoActividadesDlg(nullptr, bEditable, sCodModelo, sCodDeclar, bFlag, parent)
{
}

// A document handed to the constructor wins over the active one. The result may be null, and
// SetupButtons then keeps the two buttons that add properties disabled.
CTesalDoc* CMtoActividadesDlg::Documento() const
{
    if (m_pDoc)
        return m_pDoc;
    CTesalApp* pApp = CTesalApp::Actual();
    return pApp ? pApp->GetDocumentoActivo() : nullptr;
}

QString CMtoActividadesDlg::Respuesta(int nIdCampo) const
{
    return Combo(nIdCampo)->currentText();
}

// ---- Lists ---------------------------------------------------------------------------------

void CMtoActividadesDlg::SetupCombos()
{
    // The local document serves just to load the concept lists. Municipalities start empty because
    // they depend on the province, and UpdateMUNICIPIOS loads them once one is known.
    CMtoGridDlg::SetupCombos();
    CTesalDoc doc;
    QStringList aCodigos;
    QStringList aValores;
    doc.IniConceptos(aCodigos, aValores, CONST_CON_PRV_URB, QString(), true, true, QStringLiteral("DEVALOR"), false,
                     QString(), QString(), false);
    PonerLista(IDC_PROVINCIA, aCodigos, aValores);
    PonerLista(IDC_MUNICIPIO, {}, {});
}

void CMtoActividadesDlg::UpdateMUNICIPIOS(const QString& sProvincia)
{
    CTesalDoc doc;
    QStringList aCodigos;
    QStringList aValores;
    doc.IniConceptosUsandoFiltro(aCodigos, aValores, CONST_CON_MUN, sProvincia, false, true, true,
                                 QStringLiteral("DEVALOR"), false);
    PonerLista(IDC_MUNICIPIO, aCodigos, aValores);
}

// The new list replaces the municipalities of the former province, so the choice made there no
// longer holds and the button states are worked out again.
void CMtoActividadesDlg::OnSelchangeProvincia()
{
    UpdateMUNICIPIOS(CodigoElegido(IDC_PROVINCIA));
    SetupButtons();
}

// Finds the lowest free activity number by walking the rows in ascending order until one differs
// from the expected value. Numbers 1, 2, 4 give 3; 1, 2, 3 give 4; no rows give 1. The walk
// depends on the sort order and on numbers that start at 1 without repeats.
int CMtoActividadesDlg::GetValidActividad()
{
    int n = 1;
    ProtegerDao([&] {
        CActividadesSet rs(BaseDatosAnfitrion());
        CDaoCierre cierre(rs);
        AbrirFilasDeclaracion(rs, QStringLiteral("DENUMACTIVIDAD ASC"));
        for (; !rs.IsEOF() && rs.m_DENUMACTIVIDAD == n; rs.MoveNext())
            ++n;
    });
    return n;
}

// ---- States -----------------------------------------------------------------------------------

bool CMtoActividadesDlg::CamposObligatorios() const
{
    // Both answers are declared as not obligatory in kCampos, so they are tested here. Index 0 is
    // the empty entry and -1 means no selection; neither is an answer.
    return CamposCompletos() && Combo(IDC_REDUCCION)->currentIndex() > 0
           && Combo(IDC_BIENES_AFECTOS)->currentIndex() > 0;
}

// Runs after the generic rules and overrides some of them. Reducción is switched off on every
// pass, so whoever wants it enabled must do so afterwards, as OnSelChangeGrid does. Continuar
// follows m_bCerrar, which is false while a record is open in the detail and true again after a
// cancel, a deletion or a passed validation.
void CMtoActividadesDlg::SetupButtons()
{
    if (m_eModo == MODE_NONE)
        return;
    CMtoGridDlg::SetupButtons();
    const bool bEdicion = m_eModo == MODE_ADD || m_eModo == MODE_MODIFY;
    m_btnReduccion.setEnabled(false);
    m_btnAceptar.setEnabled(m_eModo == MODE_CONSULT || (bEdicion && CamposObligatorios()));
    m_btnContinuar.setEnabled(m_bCerrar);
    const bool bBienes = bEdicion && Respuesta(IDC_BIENES_AFECTOS) == kSi && Documento();
    m_btnAddUrbano.setEnabled(bBienes);
    m_btnAddRustico.setEnabled(bBienes);
}

// The open flag is tested first, so the record set is not consulted while the table is closed, and
// the column is read just when there is a current record.
bool CMtoActividadesDlg::ActividadSelAcogeReduccion() const
{
    return m_bTablaAbierta && !m_pSet->IsEOF() && !m_pSet->IsBOF()
           && m_pSet->GetFieldValue(QStringLiteral("DEINDREDUCCION")).toString() == CONST_SI;
}

void CMtoActividadesDlg::OnSelChangeGrid()
{
    // The generic handler goes first: any SetupButtons it leads to would switch Reducción off
    // again.
    CMtoGridDlg::OnSelChangeGrid();
    m_btnReduccion.setEnabled(PosicionarFila() && ActividadSelAcogeReduccion());
}

void CMtoActividadesDlg::OnCambioDetalle(int nIdCampo)
{
    if (nIdCampo == IDC_PROVINCIA)
        OnSelchangeProvincia();
    else if (nIdCampo == IDC_BIENES_AFECTOS)
        OnSelchangeBienesAfectos();
    else
        SetupButtons();
}

// ---- The detail ---------------------------------------------------------------------------------

void CMtoActividadesDlg::ClearDetail()
{
    CMtoGridDlg::ClearDetail();
    PonerLista(IDC_MUNICIPIO, {}, {});
    // Forgets the former "Si", so that the next change of the list is not taken for a withdrawal
    // of properties belonging to the record shown before.
    m_bAfectosSi = false;
}

void CMtoActividadesDlg::FillDetail()
{
    if (!m_bTablaAbierta || m_pSet->IsEOF() || m_pSet->IsBOF()) {
        ClearDetail();
        return;
    }
    // From here on the number identifies the properties that TieneBienes and DestruirBienes work
    // on, so it must follow the record shown.
    m_nActividad = Valor("DENUMACTIVIDAD").toInt();
    CMtoGridDlg::FillDetail();
    // The order matters: the generic fill selects the province, its municipalities are loaded
    // next, and then the stored municipality can be looked up. A code that is not in the list
    // gives index -1, which leaves the list without a selection.
    UpdateMUNICIPIOS(CodigoElegido(IDC_PROVINCIA));
    if (Combo(IDC_PROVINCIA)->currentIndex() >= 0)
        Combo(IDC_MUNICIPIO)->setCurrentIndex(int(Codigos(IDC_MUNICIPIO).indexOf(Valor("DEMUNICIPIO").toString())));
    Combo(IDC_REDUCCION)->setCurrentText(Valor("DEINDREDUCCION").toString() == CONST_SI ? kSi : QStringLiteral("No"));
    // Set before the list is changed: should the change be reported to OnSelchangeBienesAfectos, a
    // "Si" left over from the previous record would look like the user withdrawing it.
    m_bAfectosSi = Valor("DEINDBIENAFECTOS").toString() == CONST_SI;
    Combo(IDC_BIENES_AFECTOS)->setCurrentText(m_bAfectosSi ? kSi : QStringLiteral("No"));
    SetupButtons();
}

// Stops at the first failure. A percentage of 100 passes, while 0 and 100.5 are refused; a
// postcode of four digits fails on its length before it is compared with the province. Answering
// "Si" to the attached goods needs at least one property already stored. Just a complete pass sets
// m_bCerrar.
bool CMtoActividadesDlg::ValidateFields()
{
    const double dPorcentaje = Importe(IDC_PORCTIT)->GetDouble();
    if (dPorcentaje <= 0 || dPorcentaje > 100) {
        Rechazar(IDC_PORCTIT, CargarTexto(IDS_PORCENTAJE_TITULARIDAD));
        return false;
    }
    const QString sCodigo = Edit(IDC_CODPOSTAL)->text();
    if (!sCodigo.isEmpty() && sCodigo.size() != 5) {
        Rechazar(IDC_CODPOSTAL, CargarTexto(IDS_CP_CINCO_CARACTERES));
        return false;
    }
    if (!CTesalDoc::ValidarCP(sCodigo, CodigoElegido(IDC_PROVINCIA))) {
        Rechazar(IDC_CODPOSTAL, CargarTexto(IDS_CP_ERRONEO));
        return false;
    }
    if (Importe(IDC_VALDEC)->GetDouble() <= 0) {
        Rechazar(IDC_VALDEC, CargarTexto(IDS_VALOR_DECLARADO_POSITIVO));
        return false;
    }
    if (Respuesta(IDC_BIENES_AFECTOS) == kSi && !TieneBienes()) {
        MostrarMensaje(CargarTexto(IDS_ACTIVIDAD_SIN_BIENES), MB_OK | MB_ICONERROR);
        return false;
    }
    m_bCerrar = true;
    return true;
}

// Looks in the tables and not at the answer in the list. It also works for an activity not yet
// saved, since the properties carry the number chosen in OnBtnAlta.
bool CMtoActividadesDlg::TieneBienes() const
{
    return CBienUrbSet(BaseDatosAnfitrion()).ExistBienesFromActividad(m_sCodDeclar, m_nActividad)
           || CBienRustSet(BaseDatosAnfitrion()).ExistBienesFromActividad(m_sCodDeclar, m_nActividad);
}

// ---- The attached properties ------------------------------------------------------------------

bool CMtoActividadesDlg::DestruirBienes()
{
    CDaoDatabase& db = *BaseDatosAnfitrion();
    const QVariantList bienes{m_sCodDeclar, QString::number(m_nActividad)};
    // A rustic property goes with its agrarian reductions (keyed by its
    // order number), all of them or none; the urban ones are deleted apart.
    const bool bRusticos = ProtegerDao(false, [&] {
        CDaoTransaccion transaccion(db);
        // The reductions go before the rustic rows because the subquery finds them through those
        // rows; in the reverse order it would find none. The four placeholders take the
        // declaration and the reduction code, then the declaration and the activity number
        // appended from the shared list.
        db.Execute(QStringLiteral("DELETE FROM FUBIERBF WHERE CDDECLAR = ? AND DEDESC = ? AND CDCLAVE IN "
                                  "(SELECT NUMORDEN FROM FUBIERUS WHERE CDDECLAR = ? AND CDACTIVIDAD = ?)"),
                   QVariantList{m_sCodDeclar, CONST_RED_05} << bienes);
        db.Execute(QStringLiteral("DELETE FROM FUBIERUS WHERE CDDECLAR = ? AND CDACTIVIDAD = ?"), bienes);
        transaccion.Confirmar();
        return true;
    });
    // Runs even if the rustic deletion failed; the result is true just when both succeeded.
    const bool bUrbanos = ProtegerDao(false, [&] {
        db.Execute(QStringLiteral("DELETE FROM FUBIEURB WHERE CDDECLAR = ? AND CDACTIVIDAD = ?"), bienes);
        return true;
    });
    return bRusticos && bUrbanos;
}

void CMtoActividadesDlg::OnSelchangeBienesAfectos()
{
    // Only the user's own change away from "Si", while the activity is
    // edited, takes its properties away.
    const bool bSi = Respuesta(IDC_BIENES_AFECTOS) == kSi;
    const bool bEdicion = m_eModo == MODE_ADD || m_eModo == MODE_MODIFY;
    // The guard comes last because it may stamp the declaration or show a message, which is wanted
    // just when properties are about to go. "Si" to "No" deletes them; "No" to "Si" deletes
    // nothing.
    if (m_bAfectosSi && !bSi && bEdicion && m_bEditable && PasarGuardiaTimeStamp())
        DestruirBienes();
    m_bAfectosSi = bSi;
    SetupButtons();
}

// The property dialog receives the activity number, by which TieneBienes and DestruirBienes later
// look for what was added.
void CMtoActividadesDlg::OnBtnAddbu()
{
    CMtoBienUrbDlgKPW dlg(Documento(), true, m_sCodModelo, m_sCodDeclar, false, true, m_nActividad,
                          CMtoBienInmuebleDlg::REGION_TODAS, this);
    dlg.DoModal();
}

void CMtoActividadesDlg::OnBtnAddbr()
{
    CMtoBienRustDlg dlg(Documento(), true, m_sCodModelo, m_sCodDeclar, true, m_nActividad,
                        CMtoBienInmuebleDlg::REGION_TODAS, false, this);
    dlg.DoModal();
}

// The key is the order number of the activity's row, not its activity number; the two are separate
// columns.
void CMtoActividadesDlg::AbrirReduccion(int nNumOrden)
{
    CMtoSujPasReduccionDlg dlg(m_sCodDeclar, m_sCodModelo, m_bEditable, QLatin1String(kTipoReduccion), nNumOrden,
                               this);
    dlg.DoModal();
}

// ---- Commands ----------------------------------------------------------------------------------

void CMtoActividadesDlg::OnBtnAlta()
{
    // The number is settled before the detail opens, since properties can be attached under it
    // before the activity has a row.
    m_bCerrar = false;
    m_nActividad = GetValidActividad();
    CMtoGridDlg::OnBtnAlta();
}

void CMtoActividadesDlg::OnBtnModif()
{
    m_bCerrar = false;
    // Reloads the detail from the record before anything is remembered from it. The order number
    // and the former answer on the reduction must be taken now, before the user changes them: the
    // write and the clean-up of dependants compare against them.
    FillDetail();
    m_nNumOrdenFila = Valor("NUMORDEN").toInt();
    m_bEraReduccion = Respuesta(IDC_REDUCCION) == kSi;
    SetupMode(MODE_MODIFY);
    SetupButtons();
}

void CMtoActividadesDlg::OnBtnCons()
{
    m_bCerrar = false;
    CMtoGridDlg::OnBtnCons();
}

void CMtoActividadesDlg::OnBtnCancel()
{
    // What was attached to an activity never saved has nothing to belong to.
    if (m_eModo == MODE_ADD && m_bEditable && TieneBienes() && PasarGuardiaTimeStamp())
        DestruirBienes();
    // The properties are removed above while the mode still says that the activity is new. For an
    // existing activity, those added during the edit stay.
    m_bCerrar = true;
    CMtoGridDlg::OnBtnCancel();
}

// The answers and the row's key are copied first, because accepting may change the detail and the
// members behind them. The reduction dialog opens for a new activity that answers "Si" and for an
// existing one that goes from "No" to "Si"; from "Si" to "Si" it stays closed. The new order
// number is read afterwards, as EscribirColumnasPropias sets it during the write.
void CMtoActividadesDlg::OnBtnOk()
{
    const bool bAlta = m_eModo == MODE_ADD;
    const bool bReduccion = Respuesta(IDC_REDUCCION) == kSi;
    const bool bEraReduccion = m_bEraReduccion;
    const int nNumOrden = m_nNumOrdenFila;
    if (AceptarDetalle() != EAceptar::Escrito || !bReduccion)
        return;
    if (bAlta)
        AbrirReduccion(m_nNumOrdenNuevo);
    else if (!bEraReduccion)
        AbrirReduccion(nNumOrden);
}

void CMtoActividadesDlg::OnBtnBaja()
{
    if (!PosicionarFila())
        return;
    if (MostrarMensaje(CargarTexto(IDS_BAJA_ACTIVIDAD), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!PasarGuardiaTimeStamp())
        return;
    // The values are read while the record still exists. m_nActividad has to be set too, because
    // DestruirBienes takes its activity from there.
    const int nNumOrden = Valor("NUMORDEN").toInt();
    const bool bReduccion = Valor("DEINDREDUCCION").toString() == CONST_SI;
    const bool bBienes = Valor("DEINDBIENAFECTOS").toString() == CONST_SI;
    m_nActividad = Valor("DENUMACTIVIDAD").toInt();
    // Reduction, properties and the activity's row are deleted under one transaction, dependants
    // first. Any failed step returns before the confirmation, and the grid is refreshed just after
    // a full deletion.
    CDaoTransaccion transaccion(*BaseDatosAnfitrion());
    CTesalDoc doc;
    if (bReduccion && !doc.EliminarReduccion(QLatin1String(kTipoReduccion), nNumOrden, m_sCodDeclar))
        return;
    if (bBienes && !DestruirBienes())
        return;
    if (!DeleteFields())
        return;
    transaccion.Confirmar();
    m_bCerrar = true;
    Refrescar();
}

void CMtoActividadesDlg::EscribirColumnasPropias(bool bAlta)
{
    if (bAlta) {
        m_pSet->SetFieldValue(QStringLiteral("DENUMACTIVIDAD"), m_nActividad);
        // Kept for OnBtnOk, which opens the reduction under this order number once the row is
        // written.
        m_nNumOrdenNuevo = Valor("NUMORDEN").toInt();
    } else {
        m_pSet->SetFieldValue(QStringLiteral("NUMORDEN"), m_nNumOrdenFila);
    }
    // Without a province the municipality is written as a null string, so no code is stored that
    // lacks its province.
    m_pSet->SetFieldValue(QStringLiteral("DEMUNICIPIO"),
                          Combo(IDC_PROVINCIA)->currentIndex() >= 0 ? CodigoElegido(IDC_MUNICIPIO) : QString());
    for (const auto& [nId, szColumna] : {std::pair{int(IDC_REDUCCION), "DEINDREDUCCION"},
                                         std::pair{int(IDC_BIENES_AFECTOS), "DEINDBIENAFECTOS"}}) {
        // A list without selection leaves its column untouched. Otherwise "Si" is stored as
        // CONST_SI and any other entry, the empty one included, as CONST_NO.
        if (Combo(nId)->currentIndex() >= 0)
            m_pSet->SetFieldValue(QLatin1String(szColumna), Respuesta(nId) == kSi ? CONST_SI : CONST_NO);
    }
}

bool CMtoActividadesDlg::EscribirDependientes(bool bAlta)
{
    // There is work just when an existing activity had a reduction and the answer is no longer
    // "Si". New rows, "No" to "Si" and "Si" to "Si" return true at once; for "Si" to "No" the
    // result tells whether the reduction was removed.
    if (bAlta || !m_bEraReduccion || Respuesta(IDC_REDUCCION) == kSi)
        return true;
    CTesalDoc doc;
    return doc.EliminarReduccion(QLatin1String(kTipoReduccion), m_nNumOrdenFila, m_sCodDeclar);
}
