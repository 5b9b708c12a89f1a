/*
 * Lets the user search gambling machines by taxpayer, authorisation number, state, type, date and
 * province, and add, view, change, delete, list or hand back the ones found. Criteria go from the
 * widgets through DoDataExchange into members, GenerarConsulta turns them into SQL, and
 * RellenarGrid fills m_aMaquinas and the grid in parallel, so row n shows entry n.
 * RevisarEstadoBotones works out the button states again after each change of selection or
 * content. The state of the search button also tells the other methods whether there is enough to
 * search by. m_bOcupado and m_bCerrando keep focus changes from opening taxpayer dialogs inside
 * one another or during closing.
 */
#include "dialogs/gambling/mtomaquinasdlg.h"

#include "database/excepciondao.h"
#include "database/intervset.h"
#include "database/juegosets.h"
#include "database/paramsisset.h"
#include "dialogs/gambling/datosmaquinadlg.h"
#include "dialogs/gambling/textosmaquinas.h"
#include "dialogs/participants/mtointervdlg.h"
#include "dialogs/participants/seleccionintervdlg.h"
#include "foundation/codigos.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStringEncoder>

#include <algorithm>

namespace {

const QString kParamMaxMaquinas = QStringLiteral("MMQNMaxMaq");
constexpr int kMaxMaquinasDefecto = 50;
// Only machines in this state may be handed back.
const QString kEstadoAlta = QStringLiteral("A");
// Column widths are kept in twips; at 96 dots per inch a pixel is 1440 / 96 = 15 of them, so 1200
// twips give 80 pixels.
constexpr int kTwipsPorPixel = 15;
const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

struct CColumna
{
    const char* pszTitulo;
    int nTwips;
};

// The order must follow the COL_ constants, because InicializarRejilla takes headers by position
// while EscribirFila and Celda address the same columns by constant.
constexpr CColumna kColumnas[CMtoMaquinasDlg::NUM_COLUMNAS] = {
    {"Nº Autorización", 1200}, {"Fecha", 1000},  {"Serie/Nº Fabricación", 1600}, {"Tipo Máq.", 800},
    {"Provincia Ubicación", 1550}, {"Estado", 1400}, {"Sujeto Pasivo", 1000},
};

// The header line of the listing, field by field.
constexpr const char* kCabeceraListado[] = {
    "Nº Autorización", "Fecha", "Serie/NºFabricación", "Tipo Máquina", "Precio Partida", "Nº Jugadores",
    "Lugar Instalación", "NIF Titular del Establecimiento", "Titular del Establecimiento", "Provincia Ubicación",
    "Estado", "Código de Interviniente",
};

// Gives null when there is no application object, so each recordset built on it receives that
// null.
CDaoDatabase* BaseDatos()
{
    const CTesalApp* pApp = CTesalApp::Actual();
    return pApp ? pApp->m_pDB : nullptr;
}

// The parameter's leading number; one that is not a positive number would
// show nothing at all, so it counts as the default.
int MaxMaquinas(CParamSisSet& rs)
{
    // Text after the digits is ignored, so "120 x" gives 120. "-5" does not match, "0" is not
    // positive and a number too big for an int fails in toInt; all three give 50.
    static const QRegularExpression numero(QStringLiteral(R"(^\s*(\d+))"));
    bool bNumero = false;
    const int nValor = numero.match(rs.GetValorParam(kParamMaxMaquinas)).captured(1).toInt(&bNumero);
    return bNumero && nValor > 0 ? nValor : kMaxMaquinasDefecto;
}

// The arguments are matched by position, and many are texts, so a swapped pair could compile
// unnoticed and put values in the wrong fields.
stMaquina MaquinaDe(const CMaquinaSet& rs)
{
    return stMaquina(rs.m_CDINTERVIN, rs.m_NUMAUTOR, rs.m_FECAUTSO, rs.m_NUMFABSE, rs.m_TIPOMAQU, rs.m_PRECIOPA,
                     rs.m_NUMJUGAD, rs.m_LUGARINS, rs.m_NIFESTAB, rs.m_TITESTAB, rs.m_PROVUBIC, rs.m_ESTADOMA);
}

} // namespace

CMtoMaquinasDlg::CMtoMaquinasDlg(bool bMultiSel, const QString& sCodInterv, bool bEditable, QWidget* parent)
    : CDialogoMaquina(parent)
    , m_marcoCriterios(QStringLiteral("Criterios de Selección"))
    , m_btnBuscar(QStringLiteral("&Buscar"))
    , m_btnListado(QStringLiteral("Listado"))
    , m_chkSelTodas(QStringLiteral("Seleccionar todas"))
    , m_btnCumplimentar(QStringLiteral("Cum&plimentar Modelo"))
    , m_btnAlta(QStringLiteral("&Alta"))
    , m_btnEliminar(QStringLiteral("&Eliminar"))
    , m_btnModificar(QStringLiteral("&Modificar"))
    , m_btnConsultar(QStringLiteral("&Consultar"))
    , m_bMultiSel(bMultiSel)
    , m_strCodInterv(sCodInterv)
    , m_bEditable(bEditable)
    , m_pParamSisSet(std::make_unique<CParamSisSet>(BaseDatos()))
    , m_lblNif(QStringLiteral("N.I.F. Sujeto Pasivo:"))
    , m_lblNombre(QStringLiteral("Apellidos y Nombre o Razón Social:"))
    , m_lblNumAutor(QStringLiteral("Nº Autoriz.:"))
    , m_lblEstado(QStringLiteral("Estado:"))
    , m_lblTipo(QStringLiteral("Tipo Máquina:"))
    , m_lblFecha(QStringLiteral("Fecha de Autorización:"))
    , m_lblFechaA(QStringLiteral("a"))
    , m_lblProvincia(QStringLiteral("Provincia de Ubicación:"))
{
    // Read once per dialog. It sets both the number of blank rows in the grid and the point where
    // a search stops reading.
    m_nMaxMaquinas = MaxMaquinas(*m_pParamSisSet);

    // Wide enough for the list's columns with their header texts.
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Alta y Seguimiento de Máquinas"), 436, 290);
    plantilla.Colocar(m_marcoCriterios, 0, 7, 4, 422, 96);
    plantilla.Colocar(m_lblNif, 0, 14, 18, 80, 8);
    plantilla.Colocar(m_edtNif, IDC_NIF, 96, 16, 60, 12);
    plantilla.Colocar(m_btnSelInterv, IDC_SEL_INTERV, 160, 15, 14, 14);
    plantilla.Colocar(m_lblNombre, 0, 14, 34, 80, 16);
    plantilla.Colocar(m_edtNombre, IDC_NOMBRE, 96, 34, 250, 12);
    plantilla.Colocar(m_lblNumAutor, 0, 14, 54, 50, 8);
    plantilla.Colocar(m_edtNumAutor, IDC_NUMAUTOR, 66, 52, 40, 12);
    plantilla.Colocar(m_lblEstado, 0, 114, 54, 30, 8);
    plantilla.Colocar(m_cmbEstado, IDC_ESTADO, 146, 52, 90, 12);
    plantilla.Colocar(m_lblTipo, 0, 244, 54, 50, 8);
    plantilla.Colocar(m_cmbTipo, IDC_TIPO, 296, 52, 110, 12);
    plantilla.Colocar(m_lblFecha, 0, 14, 72, 80, 8);
    plantilla.Colocar(m_fechaDesde, IDC_FECHA_DESDE, 96, 70, 60, 12);
    plantilla.Colocar(m_lblFechaA, 0, 160, 72, 8, 8);
    plantilla.Colocar(m_fechaHasta, IDC_FECHA_HASTA, 170, 70, 60, 12);
    plantilla.Colocar(m_lblProvincia, 0, 14, 86, 80, 8);
    plantilla.Colocar(m_cmbProvincia, IDC_PROVINCIA, 96, 84, 120, 12);
    plantilla.Colocar(m_btnBuscar, IDC_BUSCAR, 312, 82, 50, 14);
    plantilla.Colocar(m_btnListado, IDC_LISTADO, 368, 82, 50, 14);
    plantilla.Colocar(m_chkSelTodas, IDC_SELTODAS, 7, 104, 80, 10);
    plantilla.Colocar(m_rejilla, IDC_REJILLA, 7, 116, 422, 146);
    plantilla.Colocar(m_btnCumplimentar, IDC_CUMPLIMENTAR, 7, 270, 80, 14);
    plantilla.Colocar(m_btnAlta, IDC_ALTA, 209, 270, 50, 14);
    plantilla.Colocar(m_btnEliminar, IDC_ELIMINAR, 265, 270, 50, 14);
    plantilla.Colocar(m_btnModificar, IDC_MODIFICAR, 321, 270, 50, 14);
    plantilla.Colocar(m_btnConsultar, IDC_CONSULTAR, 377, 270, 50, 14);

    // Nine is also the length at which OnChangeNif starts the lookup, so the two numbers must
    // change together.
    Mayusculas(m_edtNif, 9);
    Mayusculas(m_edtNumAutor, 7);
    // The name is never typed: it comes from the initial lookup or from one of the taxpayer
    // dialogs.
    m_edtNombre.setEnabled(false);
    for (QPushButton* pBoton : {&m_btnBuscar, &m_btnListado, &m_btnCumplimentar, &m_btnAlta, &m_btnEliminar,
                                &m_btnModificar, &m_btnConsultar}) {
        // No default button: Enter ends nothing.
        pBoton->setAutoDefault(false);
        // Only Alta starts enabled, since it needs neither criteria nor a selected row.
        pBoton->setEnabled(pBoton == &m_btnAlta);
    }

    connect(&m_btnAlta, &QPushButton::clicked, this, &CMtoMaquinasDlg::OnAltaClicked);
    connect(&m_btnConsultar, &QPushButton::clicked, this, &CMtoMaquinasDlg::OnConsultaClicked);
    connect(&m_btnBuscar, &QPushButton::clicked, this, &CMtoMaquinasDlg::OnBuscar);
    connect(&m_btnModificar, &QPushButton::clicked, this, &CMtoMaquinasDlg::OnModifClicked);
    connect(&m_btnEliminar, &QPushButton::clicked, this, &CMtoMaquinasDlg::OnBajaClicked);
    connect(&m_chkSelTodas, &QCheckBox::clicked, this, &CMtoMaquinasDlg::OnSeltodasClicked);
    // textEdited fires for typing only, not for setText, so DoDataExchange(false) can write to the
    // edits without re-entering these handlers. Code that changes the NIF itself must therefore
    // refresh the search buttons on its own.
    connect(&m_edtNif, &QLineEdit::textEdited, this, &CMtoMaquinasDlg::OnChangeNif);
    connect(&m_edtNumAutor, &QLineEdit::textEdited, this, &CMtoMaquinasDlg::OnChangeNumAut);
    connect(&m_btnCumplimentar, &QPushButton::clicked, this, &CMtoMaquinasDlg::OnCumplimentarModelo);
    connect(&m_btnSelInterv, &QAbstractButton::clicked, this, &CMtoMaquinasDlg::OnSelIntervClick);
    connect(&m_btnListado, &QPushButton::clicked, this, &CMtoMaquinasDlg::OnListarMaquinas);
    // Both signals are needed: a click on the row that is already current can change the selection
    // without changing the current cell. Being called twice does no harm, as the button states are
    // worked out afresh each time.
    connect(&m_rejilla, &CMultiRowSelGrid::FilaPulsada, this, &CMtoMaquinasDlg::OnSelChangeGrid);
    connect(&m_rejilla, &QTableWidget::currentCellChanged, this, &CMtoMaquinasDlg::OnSelChangeGrid);
    connect(&m_rejilla, &QTableWidget::cellDoubleClicked, this, &CMtoMaquinasDlg::OnDblClickGrid);
    m_edtNif.installEventFilter(this);
}

// Members are destroyed after this body has run. With the filter still in place, a late FocusOut
// would reach OnKillfocusNif while other members are already gone.
CMtoMaquinasDlg::~CMtoMaquinasDlg()
{
    // The edit loses the focus while it is destroyed.
    m_edtNif.removeEventFilter(this);
}

// The filter runs before the edit handles its own FocusOut. The event is then passed on to the
// base class, so the edit's normal processing is not cut off here.
bool CMtoMaquinasDlg::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == &m_edtNif && e->type() == QEvent::FocusOut)
        OnKillfocusNif();
    return CDialogoMaquina::eventFilter(objeto, e);
}

// True copies the widgets to the members, false the members to the widgets. A method that changes
// a member must call it with false before anything calls it with true, or the old widget text
// overwrites the change.
void CMtoMaquinasDlg::DoDataExchange(bool bGuardar)
{
    if (bGuardar) {
        m_strNif = m_edtNif.text();
        m_strNombre = m_edtNombre.text();
        m_strNumAutor = m_edtNumAutor.text();
        return;
    }
    m_edtNif.setText(m_strNif);
    m_edtNombre.setText(m_strNombre);
    m_edtNumAutor.setText(m_strNumAutor);
}

// With a taxpayer code given, the taxpayer is fixed: NIF and name are looked up, the NIF edit is
// locked and searching is possible at once. Without one, the search buttons stay off until a
// criterion is entered.
void CMtoMaquinasDlg::OnInitDialog()
{
    m_rejilla.m_bMultiFila = m_bMultiSel;
    m_chkSelTodas.setEnabled(m_bMultiSel);

    PrepararBotonInterviniente(m_btnSelInterv);
    m_btnSelInterv.setEnabled(m_strCodInterv.isEmpty());

    if (!m_strCodInterv.isEmpty()) {
        CIntervSet(BaseDatos()).ObtenerInterviniente(m_strCodInterv, m_strNif, m_strNombre);
        m_edtNif.setEnabled(false);
        m_btnBuscar.setEnabled(true);
        m_btnListado.setEnabled(true);
    }
    CargarDatosCombos(true);
    InicializarRejilla();
    // Comes last so that the NIF and name found above reach the edits.
    DoDataExchange(false);
}

void CMtoMaquinasDlg::InicializarRejilla()
{
    // clear() removes the header items as well as the cells, which is why the headers are built
    // again on every call.
    m_rejilla.clear();
    m_rejilla.setColumnCount(NUM_COLUMNAS);
    m_rejilla.setRowCount(m_nMaxMaquinas);
    m_rejilla.Init();
    for (int c = 0; c < NUM_COLUMNAS; ++c) {
        // The table takes ownership of the new item. The width is the larger of the two values:
        // 1600 twips become 106 pixels by integer division, unless the header text asks for more.
        m_rejilla.setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kColumnas[c].pszTitulo)));
        // Never narrower than its header text.
        m_rejilla.setColumnWidth(c, std::max(kColumnas[c].nTwips / kTwipsPorPixel,
                                             m_rejilla.horizontalHeader()->sectionSizeHint(c)));
    }
    OnSelChangeGrid();
}

// A cell that was never written has no item and reads as empty, and so does row -1.
// RevisarEstadoBotones relies on this to recognise blank rows.
QString CMtoMaquinasDlg::Celda(int nFila, int nColumna) const
{
    const QTableWidgetItem* pCelda = m_rejilla.item(nFila, nColumna);
    return pCelda ? pCelda->text() : QString();
}

// Items are created on first use and then reused; setItem hands their ownership to the table.
void CMtoMaquinasDlg::PonerCelda(int nFila, int nColumna, const QString& sTexto)
{
    QTableWidgetItem* pCelda = m_rejilla.item(nFila, nColumna);
    if (!pCelda) {
        pCelda = new QTableWidgetItem;
        m_rejilla.setItem(nFila, nColumna, pCelda);
    }
    pCelda->setText(sTexto);
}

// Type, province and state are shown by name, not by code. Whoever reads them back from the grid
// must translate them, as ClaveSeleccionada and RevisarEstadoBotones do.
void CMtoMaquinasDlg::EscribirFila(int nFila, const stMaquina& maquina)
{
    PonerCelda(nFila, COL_NUMAUTOR, maquina.m_NUMAUTOR);
    PonerCelda(nFila, COL_FECHA, maquina.m_FECAUTSO.toString(kFormatoFecha));
    PonerCelda(nFila, COL_NUMFABSE, maquina.m_NUMFABSE);
    PonerCelda(nFila, COL_TIPO, NombreTipo(maquina.m_TIPOMAQU));
    PonerCelda(nFila, COL_PROVINCIA, NombreProvincia(maquina.m_PROVUBIC));
    PonerCelda(nFila, COL_ESTADO, NombreEstado(maquina.m_ESTADOMA));
    PonerCelda(nFila, COL_INTERV, maquina.m_CDINTERVIN);
}

// Each condition is added together with its values, so the order of the question marks matches the
// parameter list. Number "A12" with state code "A" gives "FUMAQUINA.NUMAUTOR = ? AND
// FUMAQUINA.ESTADOMA = ?" and the values A12, A. The texts come from members, so
// DoDataExchange(true) must have run before; lists and dates are read directly from their widgets.
QString CMtoMaquinasDlg::GenerarConsulta(QVariantList& parametros)
{
    parametros.clear();
    QStringList condiciones;
    if (!m_strNif.isEmpty()) {
        condiciones << QStringLiteral("PAINTERVIN.DENIF = ? AND PAINTERVIN.DENOMBRE = ?");
        parametros << m_strNif << m_strNombre;
    }
    if (!m_strNumAutor.isEmpty()) {
        condiciones << QStringLiteral("FUMAQUINA.NUMAUTOR = ?");
        parametros << m_strNumAutor;
    }
    // Only the column name, taken from this fixed table, is put into the SQL text; the chosen code
    // is bound as a parameter. An empty code means no restriction on that column.
    const struct
    {
        const QComboBox& combo;
        const char* pszColumna;
    } listas[] = {{m_cmbEstado, "ESTADOMA"}, {m_cmbTipo, "TIPOMAQU"}, {m_cmbProvincia, "PROVUBIC"}};
    for (const auto& l : listas) {
        const QString sCodigo = CodigoElegido(l.combo);
        if (!sCodigo.isEmpty()) {
            condiciones << QStringLiteral("FUMAQUINA.%1 = ?").arg(QLatin1String(l.pszColumna));
            parametros << sCodigo;
        }
    }
    // The time is set to midnight so that the whole first day counts, whatever time the date
    // control holds.
    if (m_fechaDesde.HayFecha()) {
        condiciones << QStringLiteral("FUMAQUINA.FECAUTSO >= ?");
        parametros << QDateTime(m_fechaDesde.GetTime().date(), QTime(0, 0));
    }
    if (m_fechaHasta.HayFecha()) {
        condiciones << QStringLiteral("FUMAQUINA.FECAUTSO <= ?");
        parametros << QDateTime(m_fechaHasta.GetTime().date().addDays(1), QTime(0, 0));
    }
    // The inner join brings in the taxpayer's NIF and name for filtering; a machine whose
    // CDINTERVIN has no row in PAINTERVIN is not found.
    QString sSql = QStringLiteral(
        "SELECT FUMAQUINA.CDINTERVIN, FUMAQUINA.NUMAUTOR, FUMAQUINA.FECAUTSO, FUMAQUINA.NUMFABSE, "
        "FUMAQUINA.TIPOMAQU, FUMAQUINA.PRECIOPA, FUMAQUINA.NUMJUGAD, FUMAQUINA.LUGARINS, FUMAQUINA.NIFESTAB, "
        "FUMAQUINA.TITESTAB, FUMAQUINA.PROVUBIC, FUMAQUINA.ESTADOMA, FUMAQUINA.FETIMESTAMP "
        "FROM FUMAQUINA INNER JOIN PAINTERVIN ON FUMAQUINA.CDINTERVIN = PAINTERVIN.CDINTERVIN");
    if (!condiciones.isEmpty())
        sSql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    return sSql + QStringLiteral(" ORDER BY FUMAQUINA.PROVUBIC, FUMAQUINA.TIPOMAQU, FUMAQUINA.ESTADOMA, "
                                 "FUMAQUINA.FECAUTSO, FUMAQUINA.NUMAUTOR, FUMAQUINA.NUMFABSE");
}

// Shared by the grid and the listing, so both see the same rows in the same order. The recordset
// is also used for opening by key, so its filter and sort are emptied: the statement already holds
// both. The parameters must be in place before Open.
void CMtoMaquinasDlg::AbrirBusqueda(CMaquinaSet& rs)
{
    rs.m_strFilter.clear();
    rs.m_strSort.clear();
    const QString sSql = GenerarConsulta(rs.m_lstParametros);
    rs.Open(dbOpenSnapshot, sSql);
}

void CMtoMaquinasDlg::OnBuscar()
{
    RellenarGrid(true);
}

// Reads the criteria again and rebuilds the grid from the database. bMensajes only silences the
// "too many" and "none" messages; the search is the same either way.
void CMtoMaquinasDlg::RellenarGrid(bool bMensajes)
{
    DoDataExchange(true);
    InicializarRejilla();
    // A disabled search button means there is no criterion. The grid then stays blank instead of
    // listing the whole table.
    if (!m_btnBuscar.isEnabled())
        return;
    m_aMaquinas.clear();
    bool bMas = false;
    CMaquinaSet& rs = *m_pMaquinaSet;
    ProtegerDao([&] {
        CDaoCierre cierre(rs);
        AbrirBusqueda(rs);
        // Entry and row are written together, which keeps their indexes equal.
        for (; !rs.IsEOF() && m_aMaquinas.size() < m_nMaxMaquinas; rs.MoveNext()) {
            m_aMaquinas << MaquinaDe(rs);
            EscribirFila(int(m_aMaquinas.size()) - 1, m_aMaquinas.last());
        }
        // Rows left after the loop mean that the limit cut the result. With a limit of 50, 51
        // matches show 50 rows and set bMas, while exactly 50 do not.
        bMas = !rs.IsEOF();
    });
    if (bMas) {
        if (bMensajes)
            MostrarMensaje(CargarTexto(IDS_MAQ_DEMASIADAS), MB_OK | MB_ICONWARNING);
    } else if (m_aMaquinas.isEmpty()) {
        InicializarRejilla();
        if (bMensajes)
            MostrarMensaje(CargarTexto(IDS_MAQ_NINGUNA), MB_OK | MB_ICONWARNING);
    } else {
        // Removes the unused blank rows: 3 matches under a limit of 50 leave a grid of 3 rows.
        // When the limit was reached with more to come, every row is filled and nothing needs
        // cutting.
        m_rejilla.setRowCount(int(m_aMaquinas.size()));
    }
    RevisarEstadoBotones();
}

void CMtoMaquinasDlg::OnSelChangeGrid()
{
    RevisarEstadoBotones();
}

// Uses the button's state as the condition, so a double click on a blank row opens nothing.
void CMtoMaquinasDlg::OnDblClickGrid()
{
    if (m_btnConsultar.isEnabled())
        OnConsultaClicked();
}

// Computes every state from the grid and the members, never from the earlier button states, so it
// may be called at any time and any number of times.
void CMtoMaquinasDlg::RevisarEstadoBotones()
{
    const int nSel = m_rejilla.GetSelCount();
    const int nPrimera = m_rejilla.GetFirstSelRow();
    // A first selected row without a date is taken as a blank filler row, which must not enable
    // any action on a machine.
    const bool bConFecha = nPrimera >= 0 && !Celda(nPrimera, COL_FECHA).isEmpty();
    bool bUna = nSel == 1 && bConFecha;
    bool bAlguna = nSel >= 1 && bConFecha;

    m_btnConsultar.setEnabled(bUna);
    m_btnEliminar.setEnabled(bUna && m_bEditable);
    m_btnModificar.setEnabled(bUna && m_bEditable);
    m_btnAlta.setEnabled(m_bEditable);

    // The box shows whether all loaded machines are selected, however that came about. Starting
    // from "not empty" keeps it unticked for an empty list. setChecked does not emit clicked, so
    // OnSeltodasClicked is not triggered.
    bool bTodas = !m_aMaquinas.isEmpty();
    for (int f = 0; f < m_aMaquinas.size() && f < m_rejilla.rowCount(); ++f)
        bTodas = bTodas && m_rejilla.IsRowSelected(f);
    m_chkSelTodas.setChecked(bTodas && m_bEditable);

    // One selected machine in another state is enough to block handing back. This must come after
    // the view, delete and modify buttons are set, because it clears the flags they depend on.
    for (int f = 0; f < m_rejilla.rowCount(); ++f) {
        if (m_rejilla.IsRowSelected(f)
            && TraducirCodigo(Celda(f, COL_ESTADO), m_aNomEstados, m_aCodEstados) != kEstadoAlta) {
            bUna = bAlguna = false;
            break;
        }
    }
    // Handing back also needs a fixed taxpayer and an editable dialog. Two selected machines in
    // state A give bUna false and bAlguna true, so they pass only with multiple selection.
    m_btnCumplimentar.setEnabled(!m_strCodInterv.isEmpty() && m_bEditable && (bUna || (m_bMultiSel && bAlguna)));

    // Disabling the button that has the focus can leave no widget focused; the dialog then takes
    // it so that keys still arrive.
    if (isVisible() && !QApplication::focusWidget())
        setFocus();
}

// Only NIF and authorisation number count as criteria; lists and dates merely narrow a search. A
// field holding just blanks is emptied, and the edits are rewritten only in that case, since
// setText moves the cursor while the user types.
void CMtoMaquinasDlg::RevisarEstadoBotonBuscar()
{
    bool bMostrar = false;
    for (QString* pCampo : {&m_strNif, &m_strNumAutor}) {
        if (!pCampo->isEmpty() && pCampo->trimmed().isEmpty()) {
            pCampo->clear();
            bMostrar = true;
        }
    }
    if (bMostrar)
        DoDataExchange(false);
    const bool bCriterio = !m_strNif.trimmed().isEmpty() || !m_strNumAutor.trimmed().isEmpty();
    m_btnBuscar.setEnabled(bCriterio);
    m_btnListado.setEnabled(bCriterio);
}

void CMtoMaquinasDlg::OnSeltodasClicked()
{
    const bool bSeleccionar = m_chkSelTodas.isChecked();
    for (int f = 0; f < m_rejilla.rowCount(); ++f)
        m_rejilla.SelectRow(bSeleccionar, f);
    RevisarEstadoBotones();
}

// The name belongs to the NIF it was found for, so any edit of the NIF discards it. A complete NIF
// of nine characters is looked up at once, without waiting for the edit to lose the focus.
void CMtoMaquinasDlg::OnChangeNif()
{
    DoDataExchange(true);
    RevisarEstadoBotonBuscar();
    if (!m_strNombre.isEmpty()) {
        m_strNombre.clear();
        m_btnSelInterv.setEnabled(m_strCodInterv.isEmpty());
        DoDataExchange(false);
    }
    if (m_strNif.length() == 9)
        ComprobarNifRepe();
}

void CMtoMaquinasDlg::OnChangeNumAut()
{
    DoDataExchange(true);
    RevisarEstadoBotonBuscar();
}

void CMtoMaquinasDlg::OnKillfocusNif()
{
    DoDataExchange(true);
    PaddingNIFCIF(m_strNif);
    DoDataExchange(false);
    // This NIF has already been resolved to a name. Without this test, the selection dialog would
    // open again each time the focus left the edit.
    if (m_strNif == m_strUltimoNif && !m_strNombre.isEmpty())
        return;
    // Must be read before the lookup, which moves the focus to the authorisation number. During
    // FocusOut it already names the widget receiving the focus. If that is the search button, the
    // dialog gets in the way of the click, so the search is started here instead.
    QWidget* pSiguiente = QApplication::focusWidget();
    ComprobarNifRepe();
    if (pSiguiente == &m_btnBuscar)
        OnBuscar();
}

// Forgetting the last NIF makes the same number count as new when it is typed again. OnChangeNif
// is called by hand because setText does not trigger it; it disables the search buttons unless an
// authorisation number remains.
void CMtoMaquinasDlg::VaciarSujetoPasivo()
{
    m_strUltimoNif.clear();
    m_strNif.clear();
    m_strNombre.clear();
    DoDataExchange(false);
    m_edtNif.setFocus();
    OnChangeNif();
}

// Lets the user pick the taxpayer for the current NIF. On OK only the name is taken over; on
// cancel NIF and name are both cleared. bVarios tells the caller whether there was more than one
// to choose from.
bool CMtoMaquinasDlg::SeleccionarPorNif(bool& bVarios)
{
    // Set before the focus moves: setFocus makes the NIF edit lose the focus, which leads through
    // OnKillfocusNif back to ComprobarNifRepe, and only this flag stops a second dialog there.
    m_bOcupado = true;
    m_strUltimoNif = m_strNif;
    m_edtNumAutor.setFocus();
    CSeleccionIntervDlg dlg(m_strNif);
    const bool bElegido = dlg.DoModal() == IDOK;
    bVarios = dlg.NumIntervinientes > 1;
    if (bElegido) {
        m_strNombre = dlg.GetNombreInterv();
        DoDataExchange(false);
        if (!m_strNombre.isEmpty())
            RevisarEstadoBotones();
    } else {
        VaciarSujetoPasivo();
    }
    m_bOcupado = false;
    return bElegido;
}

void CMtoMaquinasDlg::ComprobarNifRepe()
{
    DoDataExchange(true);
    if (m_strNif.isEmpty() || m_bCerrando || m_bOcupado)
        return;
    bool bVarios = false;
    const bool bElegido = SeleccionarPorNif(bVarios);
    // Without a fixed taxpayer the button is always available; with one, only after a choice among
    // several, when choosing again makes sense.
    m_btnSelInterv.setEnabled((bElegido && bVarios) || m_strCodInterv.isEmpty());
}

// Works in two ways. With a fixed taxpayer it repeats the choice for the same NIF; otherwise it
// opens the general taxpayer dialog, which supplies both NIF and name.
void CMtoMaquinasDlg::OnSelIntervClick()
{
    DoDataExchange(true);
    if (m_bCerrando || m_bOcupado)
        return;
    if (!m_strCodInterv.isEmpty()) {
        if (m_strNif.isEmpty())
            return;
        bool bVarios = false;
        const bool bElegido = SeleccionarPorNif(bVarios);
        m_btnSelInterv.setEnabled(bElegido && bVarios);
        return;
    }
    m_bOcupado = true;
    m_strUltimoNif = m_strNif;
    m_edtNumAutor.setFocus();
    CMtoIntervDlg dlg(QString(), QString(), QDateTime::currentDateTime());
    if (dlg.DoModal() == IDOK) {
        m_strNif = dlg.GetNIF();
        // Recording the new NIF as the last one keeps OnKillfocusNif from looking it up again
        // while a name is present.
        m_strUltimoNif = m_strNif;
        m_strNombre = dlg.GetNombre();
        DoDataExchange(false);
        // The edits were filled by code, which does not fire textEdited, so the search buttons are
        // updated here.
        const bool bCriterio = !m_strNif.isEmpty() || !m_strNumAutor.isEmpty();
        m_btnBuscar.setEnabled(bCriterio);
        m_btnListado.setEnabled(bCriterio);
        if (!m_strNombre.isEmpty())
            RevisarEstadoBotones();
    } else {
        VaciarSujetoPasivo();
        m_btnSelInterv.setEnabled(true);
    }
    m_bOcupado = false;
}

// Rebuilds the key from the displayed texts. The type is translated from name to code, so two
// types with the same name could not be told apart, and the date carries only the day shown in the
// cell.
void CMtoMaquinasDlg::ClaveSeleccionada(QString& sCodInterv, QString& sNumFabSe, QString& sTipoMaqu,
                                        QDateTime& fecha) const
{
    const int nFila = m_rejilla.GetFirstSelRow();
    sCodInterv = Celda(nFila, COL_INTERV);
    sNumFabSe = Celda(nFila, COL_NUMFABSE);
    sTipoMaqu = TraducirCodigo(Celda(nFila, COL_TIPO), m_aNomTipos, m_aCodTipos);
    fecha = StrView2Time(Celda(nFila, COL_FECHA));
}

// Opens a recordset of its own, leaving the shared m_pMaquinaSet untouched.
bool CMtoMaquinasDlg::ExisteMaquina(const QString& sCodInterv, const QString& sNumFabSe, const QString& sTipoMaqu,
                                    const QDateTime& fecha)
{
    CMaquinaSet rs(BaseDatos());
    return ProtegerDao(false, [&] {
        CDaoCierre cierre(rs);
        AbrirPorClaveMaquina(rs, sCodInterv, sNumFabSe, sTipoMaqu, fecha);
        return !rs.IsEOF();
    });
}

void CMtoMaquinasDlg::OnAltaClicked()
{
    CDatosMaquinaDlg dlg(m_strCodInterv.isEmpty(), CDatosMaquinaDlg::MODO_ALTA, m_strCodInterv, QString(), QString(),
                         QDateTime::currentDateTime(), this);
    // A cancelled entry leaves the grid as it is, along with the selection.
    if (dlg.DoModal() == IDOK)
        RellenarGrid(true);
}

void CMtoMaquinasDlg::AbrirSeleccionada(int nModo)
{
    QString sCodInterv, sNumFabSe, sTipoMaqu;
    QDateTime fecha;
    ClaveSeleccionada(sCodInterv, sNumFabSe, sTipoMaqu, fecha);
    // The grid is only a copy from the last search, and the machine may have been deleted since
    // then, so it is checked before the data dialog opens.
    if (!ExisteMaquina(sCodInterv, sNumFabSe, sTipoMaqu, fecha)) {
        MostrarMensaje(CargarTexto(IDS_MAQ_ELIMINADA), MB_OK | MB_ICONERROR);
    } else {
        CDatosMaquinaDlg dlg(m_strCodInterv.isEmpty(), CDatosMaquinaDlg::Modos(nModo), sCodInterv, sNumFabSe,
                             sTipoMaqu, fecha, this);
        dlg.DoModal();
    }
    // Refreshes whatever the outcome, so a vanished machine leaves the grid and changed data
    // appears.
    RellenarGrid(true);
}

void CMtoMaquinasDlg::OnConsultaClicked()
{
    AbrirSeleccionada(CDatosMaquinaDlg::MODO_CONSULTA);
}

void CMtoMaquinasDlg::OnModifClicked()
{
    AbrirSeleccionada(CDatosMaquinaDlg::MODO_MODIFICACION);
}

// Opens the record by key first and asks afterwards, so the question is put only for a machine
// that still exists. Delete then acts on that open record.
void CMtoMaquinasDlg::OnBajaClicked()
{
    QString sCodInterv, sNumFabSe, sTipoMaqu;
    QDateTime fecha;
    ClaveSeleccionada(sCodInterv, sNumFabSe, sTipoMaqu, fecha);
    CMaquinaSet& rs = *m_pMaquinaSet;
    ProtegerDao([&] {
        CDaoCierre cierre(rs);
        AbrirPorClaveMaquina(rs, sCodInterv, sNumFabSe, sTipoMaqu, fecha);
        if (rs.IsEOF())
            MostrarMensaje(CargarTexto(IDS_MAQ_ELIMINADA), MB_OK | MB_ICONERROR);
        else if (MostrarMensaje(CargarTexto(IDS_MAQ_BAJA), MB_YESNO | MB_ICONQUESTION) == IDYES)
            rs.Delete();
    });
    // No messages here: after the last match is deleted, an empty grid is the expected result and
    // needs no warning.
    RellenarGrid(false);
}

// Stops at the first selected row without an authorisation number, so a single message appears
// however many are missing.
bool CMtoMaquinasDlg::ValidarMaquinaAutorizacion()
{
    for (int f = 0; f < m_rejilla.rowCount(); ++f) {
        if (m_rejilla.IsRowSelected(f) && Celda(f, COL_NUMAUTOR).isEmpty()) {
            MostrarMensaje(CargarTexto(IDS_MAQ_SIN_AUTORIZACION), MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

void CMtoMaquinasDlg::OnCumplimentarModelo()
{
    // Checked before the list is cut, so on failure the dialog stays open with m_aMaquinas
    // complete.
    if (m_bMultiSel && !ValidarMaquinaAutorizacion())
        return;
    // Leaves just the selected machines in m_aMaquinas. Going backwards keeps the remaining
    // indexes equal to the grid rows: with rows 0 and 2 of three selected, removing entry 1 moves
    // only entry 2, which has already been tested.
    for (qsizetype p = m_aMaquinas.size() - 1; p >= 0; --p)
        if (!m_rejilla.IsRowSelected(int(p)))
            m_aMaquinas.removeAt(p);
    // Set before done(), as closing can take the focus from the NIF edit and would otherwise start
    // a lookup.
    m_bCerrando = true;
    done(IDOK);
}

// Returns an empty string on cancel. A name typed without extension gets the suffix, so "lista"
// becomes "lista.xls". An existing file is accepted without a question, and the caller then
// replaces its content.
QString CMtoMaquinasDlg::ElegirFicheroListado(const QString& sPropuesta)
{
    QFileDialog dlg(this, QStringLiteral("Directorio de destino de la lista de máquinas"), sPropuesta);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters({QStringLiteral("Excel (*.xls)"), QStringLiteral("Todos los ficheros (*.*)")});
    dlg.setDefaultSuffix(QStringLiteral("xls"));
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.selectFile(sPropuesta);
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().first()
                                                                              : QString();
}

// Writes tab-separated text in Windows-1252 under an .xls name, with one header line and one line
// per machine. The rows come from a new query, not from the grid, so the display limit does not
// apply.
void CMtoMaquinasDlg::OnListarMaquinas()
{
    DoDataExchange(true);
    if (!m_btnListado.isEnabled())
        return;
    const QString sNombre = m_strNombre.isEmpty() ? QStringLiteral("Listado de Maquinas") : m_strNombre;
    const QString sRuta = ElegirFicheroListado(QDir(QDir::currentPath()).absoluteFilePath(sNombre + ".xls"));
    if (sRuta.isEmpty())
        return;
    QFile fichero(sRuta);
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QStringEncoder codificador("windows-1252");
    const auto escribir = [&](const QStringList& campos) {
        fichero.write(codificador.encode(campos.join(QLatin1Char('\t')) + QStringLiteral("\r\n")));
    };
    QStringList cabecera;
    for (const char* pszTitulo : kCabeceraListado)
        cabecera << QString::fromUtf8(pszTitulo);
    escribir(cabecera);

    CMaquinaSet& rs = *m_pMaquinaSet;
    ProtegerDao([&] {
        CDaoCierre cierre(rs);
        AbrirBusqueda(rs);
        // The fields must keep the order of kCabeceraListado, as nothing else ties values to
        // headings. The price is written with six decimals and a point, so 1.5 becomes 1.500000.
        for (; !rs.IsEOF(); rs.MoveNext())
            escribir({rs.m_NUMAUTOR, rs.m_FECAUTSO.toString(kFormatoFecha), rs.m_NUMFABSE, NombreTipo(rs.m_TIPOMAQU),
                      QString::asprintf("%f", rs.m_PRECIOPA), QString::number(rs.m_NUMJUGAD), rs.m_LUGARINS,
                      rs.m_NIFESTAB, rs.m_TITESTAB, NombreProvincia(rs.m_PROVUBIC), NombreEstado(rs.m_ESTADOMA),
                      rs.m_CDINTERVIN});
    });
    // Closing flushes the buffered data, so the file is written out before the message announces
    // it.
    fichero.close();
    MostrarMensaje(CargarTexto(IDS_MAQ_LISTADO_GUARDADO).replace(QStringLiteral("%1"),
                                                                 QFileInfo(sRuta).absoluteFilePath()),
                   MB_OK | MB_ICONINFORMATION);
    RevisarEstadoBotones();
}

// Ends without the question that closeEvent may ask.
void CMtoMaquinasDlg::OnCancel()
{
    m_bCerrando = true;
    done(IDCANCEL);
}

void CMtoMaquinasDlg::closeEvent(QCloseEvent* e)
{
    m_bCerrando = true;
    // The question appears only with a fixed taxpayer, whose NIF edit is disabled, in an editable
    // dialog. In the other cases the test is decided before MostrarMensaje is reached.
    if (m_edtNif.isEnabled() || !m_bEditable
        || MostrarMensaje(CargarTexto(IDS_MAQ_SALIR_SIN_CUMPLIMENTAR), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        done(IDCANCEL);
        return;
    }
    // The dialog stays open, so the flag must be reset; otherwise ComprobarNifRepe and
    // OnSelIntervClick would go on returning without doing anything.
    m_bCerrando = false;
    e->ignore();
}
