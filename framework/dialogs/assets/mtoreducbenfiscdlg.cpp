/*
 * Keeps the tax-benefit reductions of one declaration in FUBIERBF, feeding the shared grid dialog
 * a table of columns and fields and overriding the steps that depend on the kind of reduction.
 * Picking a row or pressing a button first reloads the combo of kinds with the filter that suits
 * the action, and only then shows or edits the row. Choosing a kind checks that the goods it rests
 * on have been entered, and a manual kind is checked for repetition before it is written. The
 * automatic kinds skip that last check and lock most of the controls.
 */
#include "dialogs/assets/mtoreducbenfiscdlg.h"

#include "database/dao/daorecordset.h"
#include "database/donacionesactividadessets.h"
#include "database/excepciondao.h"
#include "database/inmueblesets.h"
#include "database/reduccionessets.h"
#include "database/valoressets.h"
#include "dialogs/assets/textosbienes.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"

#include <QComboBox>

namespace {

using D = CMtoReducBenFiscDlg;

// Compared as text, leading zero included. The list is tested against the stored row in
// FilaAutomatica and against the combo's choice in PuedeEscribir, so a code added here changes
// both the buttons and the repetition check.
const QStringList kAutomaticas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                  QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("10")};
const QString kFiltroManuales = QStringLiteral("A65");
// The texts of the heir combo start with the NIF. Its first 9 characters are what is compared with
// DENIFSUJPASIVO.
constexpr int kAnchoNif = 9;

constexpr CColumnaMto kColumnas[] = {
    {.szTitulo = "NIF Sujeto Pasivo", .nTwips = 1520, .szColumna = "DENIFSUJPASIVO"},
    // Every kind, whatever the combo offers at the moment.
    {.szTitulo = "Descripción", .nTwips = 5800, .szColumna = "DEDESC", .eFormato = EFormatoColumnaMto::Descripcion,
     .szConcepto = "RED"},
};

constexpr CCampoMto kCampos[] = {
    {.nId = D::IDC_VALRED, .eTipo = ETipoCampoMto::Importe, .szColumna = "DEVALRED",
     .szEtiqueta = "Valor de la reducción:*", .rEtiqueta = {14, 134, 80, 8}, .rControl = {96, 132, 80, 12},
     .eCondicion = ECondicionMto::Positivo, .nMensaje = IDS_VALOR_REDUCCION_POSITIVO, .bCeroVacio = true},
    {.nId = D::IDC_DESCRIPCION, .eTipo = ETipoCampoMto::Lista, .szColumna = "DEDESC", .szEtiqueta = "Descripción:*",
     .rEtiqueta = {14, 116, 60, 8}, .rControl = {76, 114, 313, 12}, .eCondicion = ECondicionMto::Seleccion,
     .nMensaje = IDS_INTRODUZCA_DESCRIPCION, .szConcepto = "RED"},
    {.nId = D::IDC_NIF, .eTipo = ETipoCampoMto::SujetoPasivo, .szColumna = "DENIFSUJPASIVO",
     .szEtiqueta = "NIF del sujeto pasivo al que corresponde la reducción:*", .rEtiqueta = {14, 98, 186, 8},
     .rControl = {202, 96, 187, 12}, .eCondicion = ECondicionMto::Seleccion, .nMensaje = IDS_INTRODUZCA_NIF,
     .nTipoSujetos = 1},
};

constexpr int kOrdenDetalle[] = {D::IDC_DESCRIPCION, D::IDC_NIF, D::IDC_VALRED};

// Sorting by NIF and then by order number keeps the rows of an heir together, so the last one
// listed for an heir is the one with the highest NUMORDEN. FilaTrasListar depends on that.
const CDeclaracionMto kDeclaracion{
    .nIdd = D::IDD, .szTitulo = "Reducciones por beneficios fiscales", .nAlto = 199, .szTabla = "FUBIERBF",
    .pCrearSet = &CrearSet<CRedBenFiscalesSet>, .nIdGrid = D::IDC_GRID, .columnas = kColumnas, .campos = kCampos,
    .anOrdenDetalle = kOrdenDetalle, .nPreguntaBaja = IDS_BAJA_REDUCCION_BENEFICIO,
    .szOrden = "DENIFSUJPASIVO ASC, NUMORDEN ASC"};

// Whether the declaration has no row of that table meeting the condition; a
// database error is shown and counts as having one, which ends the check.
template <class TSet>
bool FaltaFila(const QString& sFiltro, const QVariantList& aParametros)
{
    // The filter needs one "?" for each entry of aParametros, in the same order. cierre is
    // declared after rs and is therefore destroyed first, while the set still exists.
    return ProtegerDao(false, [&] {
        TSet rs(CTesalApp::Actual()->m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = sFiltro;
        rs.m_lstParametros = aParametros;
        rs.Open(dbOpenSnapshot);
        return rs.IsEOF();
    });
}

} // namespace

CMtoReducBenFiscDlg::CMtoReducBenFiscDlg(bool bEditable, const QString& sCodModelo, const QString& sCodDeclar,
                                         bool bFlag, bool bModificarAutomaticas, QWidget* parent)
    : CMtoGridDlg(kDeclaracion, bEditable, sCodModelo, sCodDeclar, bFlag, parent)
    , m_bModificarAutomaticas(bModificarAutomaticas)
{
}

// The filter is stored before the reload because FiltroConcepto answers with the stored value. In
// the other order the list would be read with the previous filter.
void CMtoReducBenFiscDlg::SetupComboDesc(const QString& sFiltro)
{
    m_sFiltroDesc = sFiltro;
    RecargarLista(IDC_DESCRIPCION);
}

QString CMtoReducBenFiscDlg::FiltroConcepto(const CCampoMto& campo) const
{
    return campo.nId == IDC_DESCRIPCION ? m_sFiltroDesc : CMtoGridDlg::FiltroConcepto(campo);
}

// The tests for an open table and a current row come first, so DEDESC is read only when there is a
// row. Without one the answer is false, and SetupButtons then treats the situation as manual.
bool CMtoReducBenFiscDlg::FilaAutomatica() const
{
    return m_bTablaAbierta && !m_pSet->IsEOF() && !m_pSet->IsBOF()
           && kAutomaticas.contains(Valor("DEDESC").toString());
}

QString CMtoReducBenFiscDlg::NifElegido() const
{
    return Combo(IDC_NIF)->currentText().left(kAnchoNif);
}

// For an automatic row in consultation, Baja is off and Modificar depends on
// m_bModificarAutomaticas. If that flag lets the user in, bClave is false in MODE_MODIFY, so only
// the value can be edited. A manual row opens all three fields.
void CMtoReducBenFiscDlg::SetupButtons()
{
    if (m_eModo == MODE_NONE)
        return;
    const bool bConsulta = m_eModo == MODE_CONSULT;
    const bool bEdicion = m_eModo == MODE_ADD || m_eModo == MODE_MODIFY;
    const bool bManual = !FilaAutomatica();
    m_btnAlta.setEnabled((m_eModo == MODE_BROWSE || bConsulta) && m_bEditable && m_bTablaAbierta);
    m_btnBaja.setEnabled(bConsulta && m_bEditable && bManual);
    m_btnModif.setEnabled(bConsulta && m_bEditable && (bManual || m_bModificarAutomaticas));
    m_btnCons.setEnabled(false);
    // A change starts from a complete row, so Aceptar is on at once. An addition starts with it
    // off.
    m_btnAceptar.setEnabled(m_eModo == MODE_MODIFY);
    m_btnCancelar.setEnabled(bEdicion);
    m_btnContinuar.setEnabled(m_eModo == MODE_BROWSE);
    // An automatic row keeps its heir and kind.
    const bool bClave = m_eModo == MODE_ADD || (m_eModo == MODE_MODIFY && bManual);
    Combo(IDC_NIF)->setEnabled(bClave);
    Combo(IDC_DESCRIPCION)->setEnabled(bClave);
    Control(IDC_VALRED)->setEnabled(bEdicion);
    m_grid.setEnabled(m_eModo == MODE_BROWSE || bConsulta);
}

// The heir is taken from the combo before the base class fills the list, since AlListarFila
// compares each row with it. The row is reset to 0 so that a position from an earlier fill is not
// reused.
void CMtoReducBenFiscDlg::FillGrid()
{
    m_sNifListado = NifElegido();
    m_nFilaSujeto = 0;
    CMtoGridDlg::FillGrid();
}

// Each match overwrites the one before, so the last row of the heir wins: matches at rows 2 and 3
// leave 3. With no match the value stays 0.
void CMtoReducBenFiscDlg::AlListarFila(int nFila)
{
    if (Valor("DENIFSUJPASIVO").toString() == m_sNifListado)
        m_nFilaSujeto = nFila;
}

int CMtoReducBenFiscDlg::FilaTrasListar() const
{
    return m_nFilaSujeto;
}

// Every kind is loaded before FillDetail, because the row may hold a code that the "A65" filter
// would leave out of the combo.
void CMtoReducBenFiscDlg::OnSelChangeGrid()
{
    if (!PosicionarFila()) {
        m_btnModif.setEnabled(false);
        m_btnBaja.setEnabled(false);
        m_btnCons.setEnabled(false);
        return;
    }
    SetupComboDesc(QString());
    SetupMode(MODE_CONSULT);
    SetupButtons();
    FillDetail();
}

void CMtoReducBenFiscDlg::OnBtnAlta()
{
    SetupComboDesc(kFiltroManuales);
    CMtoGridDlg::OnBtnAlta();
}

// An automatic row needs the full list so that its own kind can be shown. A manual row is offered
// only the manual kinds, so it cannot be turned into an automatic one.
void CMtoReducBenFiscDlg::OnBtnModif()
{
    SetupComboDesc(FilaAutomatica() ? QString() : kFiltroManuales);
    CMtoGridDlg::OnBtnModif();
}

void CMtoReducBenFiscDlg::OnBtnCons()
{
    SetupComboDesc(QString());
    CMtoGridDlg::OnBtnCons();
}

void CMtoReducBenFiscDlg::OnBtnOk()
{
    if (AceptarDetalle() != EAceptar::GuardiaRechazada)
        m_btnContinuar.setEnabled(true);
}

// In consultation the value field changes only because a row is being shown. Returning before the
// base class keeps that from counting as an edit.
void CMtoReducBenFiscDlg::OnCambioDetalle(int nIdCampo)
{
    if (nIdCampo == IDC_VALRED && m_eModo == MODE_CONSULT) {
        m_btnAceptar.setEnabled(false);
        m_btnContinuar.setEnabled(true);
        return;
    }
    CMtoGridDlg::OnCambioDetalle(nIdCampo);
    // The test of the index also ends the chain when ComprobarRequisitos empties the combo, since
    // an index of -1 starts no new check.
    if (nIdCampo == IDC_DESCRIPCION && Combo(IDC_DESCRIPCION)->currentIndex() >= 0)
        ComprobarRequisitos(CodigoElegido(IDC_DESCRIPCION));
}

// Kind "01" needs an urban property marked in CDVIVHAB, and "02" and "03" need an activity marked
// in DEINDREDUCCION. Kind "04" needs such an activity and also a row of unlisted securities, so it
// can give two messages in a row. Other kinds need nothing.
void CMtoReducBenFiscDlg::ComprobarRequisitos(const QString& sTipo)
{
    const QString sDeclarYMarca = QStringLiteral("[CDDECLAR] = ? AND [%1] = ?");
    QList<int> aMensajes;
    if (sTipo == u"04" && FaltaFila<CValMobNoNegSet>(QStringLiteral("[CDDECLAR] = ?"), {m_sCodDeclar}))
        aMensajes << IDS_FALTA_VALOR_NO_NEGOCIADO;
    if (sTipo == u"01"
        && FaltaFila<CBienUrbSet>(sDeclarYMarca.arg(QStringLiteral("CDVIVHAB")), {m_sCodDeclar, CONST_SI}))
        aMensajes << IDS_FALTA_VIVIENDA_HABITUAL;
    if ((sTipo == u"02" || sTipo == u"03" || sTipo == u"04")
        && FaltaFila<CActividadesSet>(sDeclarYMarca.arg(QStringLiteral("DEINDREDUCCION")), {m_sCodDeclar, CONST_SI}))
        aMensajes << (sTipo == u"02" ? IDS_FALTA_ACTIVIDAD_EMPRESA : IDS_FALTA_ACTIVIDAD_PARTICIPACIONES);
    if (aMensajes.isEmpty())
        return;
    for (int nMensaje : aMensajes) {
        MostrarMensaje(CargarTexto(nMensaje), MB_OK | MB_ICONERROR);
        Combo(IDC_DESCRIPCION)->setCurrentIndex(-1);
    }
    // The base class is told again once the kind has been dropped, so that it works from the empty
    // combo and not from the choice it saw before.
    CMtoGridDlg::OnCambioDetalle(IDC_DESCRIPCION);
}

bool CMtoReducBenFiscDlg::ReduccionSJEncontrada(int nNumOrden)
{
    return ProtegerDao(false, [&] {
        CRedBenFiscalesSet rs(CTesalApp::Actual()->m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strSort = QStringLiteral("NUMORDEN ASC");
        rs.m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [DENIFSUJPASIVO] = ? AND [DEDESC] = ?");
        rs.m_lstParametros = {m_sCodDeclar, NifElegido(), CodigoElegido(IDC_DESCRIPCION)};
        // When a row is being changed its own number is left out. Otherwise saving it with the
        // same heir and kind would find the row itself and count as a repetition.
        if (nNumOrden != 0) {
            rs.m_strFilter += QStringLiteral(" AND [NUMORDEN] <> ?");
            rs.m_lstParametros << nNumOrden;
        }
        rs.Open(dbOpenDynaset, QStringLiteral("SELECT * FROM FUBIERBF"));
        return !rs.IsEOF();
    });
}

// An addition passes 0, so every stored row counts; a change passes the NUMORDEN of the current
// row. On a repetition nothing is written and the focus goes to the kind, the field to correct.
bool CMtoReducBenFiscDlg::PuedeEscribir(bool bAlta)
{
    if (kAutomaticas.contains(CodigoElegido(IDC_DESCRIPCION)))
        return true;
    if (!ReduccionSJEncontrada(bAlta ? 0 : Valor("NUMORDEN").toInt()))
        return true;
    MostrarMensaje(CargarTexto(IDS_REDUCCION_REPETIDA), MB_OK | MB_ICONERROR);
    Combo(IDC_DESCRIPCION)->setFocus();
    return false;
}
