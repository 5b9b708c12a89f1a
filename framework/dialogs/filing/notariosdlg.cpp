/*
 * Searches the notaries of a code list in the database and hands back the one chosen. OnBuscar, or
 * OnShowWindow when filters were preset, leads to RellenarGrid, which reads the edits, gets the
 * rows from Consultar and splits them into grid columns. Three groups of members carry the values:
 * the filters exchanged with the caller, the copies of the edits that Consultar searches with, and
 * the chosen notary, set by accept, OnNuevo or BuscarNotario. RevisarEstadoBotones must run after
 * the grid changes, as it decides whether a row can be accepted.
 */
#include "dialogs/filing/notariosdlg.h"

#include "database/excepciondao.h"
#include "database/paramsisset.h"
#include "database/referenciasets.h"
#include "document/tesaldoc.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "view/fuentes.h"
#include "view/plantilladialogo.h"

#include <QEvent>
#include <QRegularExpression>

namespace {

const CRegistroTextos registro({
    {IDS_NOTARIOS_DEMASIADOS,
     "El número de notarios que cumplen los criterios de selección es demasiado elevado. No se mostrarán todos "
     "los notarios. Si no encuentra el notario que busca, introduzca un filtro más restrictivo para restringir "
     "los resultados."},
    {IDS_NOTARIOS_NINGUNO, "No existen datos que cumplan los criterios seleccionados. Vuelva a intentarlo "
                           "revisando los criterios de búsqueda introducidos."},
    {IDS_NOTARIOS_SIN_APELLIDOS, "Es obligatorio indicar los apellidos del Notario para realizar la búsqueda."},
    {IDS_NOTARIOS_SIN_CARGAR, "No se han cargado en la base de datos los notarios, así que todavía no se puede "
                              "buscar el notario de la escritura.\n\nPuede cargarlos con Archivo > Cargar tablas de "
                              "la administración..., eligiendo el fichero de la administración que trae los "
                              "notarios."},
});

const QString kConceptoNotarios = QStringLiteral("NOT");
const QString kSeparadorNotario = QStringLiteral("#");
const QString kModeloConAviso = QStringLiteral("650");
constexpr int kMaxNotariosDefecto = 50;
constexpr int kLongitudNombre = 40;
constexpr int kLongitudCodigo = 9;

// These values also index kColumnas, so both change together, and NUM_COLUMNAS stays last because
// it is the count. The first column has no title and no width, and no data is written to it.
enum : int { COL_OCULTA, COL_NOMBRE, COL_APELLIDOS, COL_CODIGO, NUM_COLUMNAS };

struct CColumna
{
    // UTF-8 bytes, which let the table be constexpr; ConfigurarGrid converts them, as "Código"
    // needs.
    const char* pszTitulo;
    int nTwips;
};

constexpr CColumna kColumnas[NUM_COLUMNAS] = {
    {"", 0},
    {"Nombre del Notario", 3000},
    {"Apellidos del Notario", 3850},
    {"Código del Notario", 1780},
};

// The rows the grid shows: the parameter's leading number; one that is not
// a positive number would show nothing at all, so it counts as the default.
int MaxNotarios()
{
    const CTesalApp* pApp = CTesalApp::Actual();
    const QString sValor = CParamSisSet(pApp ? pApp->m_pDB : nullptr).GetValorParam(CONST_M600MAXNOT);
    static const QRegularExpression numero(QStringLiteral(R"(^\s*([+-]?\d+))"));
    bool bNumero = false;
    // Text such as "80 filas" gives 80. With no leading number the capture is empty and toInt
    // fails, as it does for a number too large for an int; those cases, zero and negatives give
    // 50.
    const int nValor = numero.match(sValor).captured(1).toInt(&bNumero);
    return bNumero && nValor > 0 ? nValor : kMaxNotariosDefecto;
}

// The text as the search compares it: upper case, the five vowels without
// their accent, a hyphen as a blank.
QString Plegar(const QString& sTexto)
{
    static const struct
    {
        char16_t cAcentuada;
        char16_t cLlana;
    } kVocales[] = {{u'Á', u'A'}, {u'É', u'E'}, {u'Í', u'I'}, {u'Ó', u'O'}, {u'Ú', u'U'}, {u'-', u' '}};
    // Upper case comes first because the table lists capitals only: "Gómez-Peña" becomes "GOMEZ
    // PEÑA". The Ñ is not in the table and stays distinct from N.
    QString sPlegado = sTexto.toUpper();
    for (const auto& v : kVocales)
        sPlegado.replace(QChar(v.cAcentuada), QChar(v.cLlana));
    return sPlegado;
}

// Edits that take what is typed in upper case.
void Mayusculas(QLineEdit& edit)
{
    // textEdited is sent for the user's changes only, so the setText inside does not call this
    // again.
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](const QString& sTexto) {
        const int nCursor = edit.cursorPosition();
        edit.setText(sTexto.toUpper());
        // setText leaves the cursor at the end, which would disturb typing in the middle of the
        // text.
        edit.setCursorPosition(nCursor);
    });
}

} // namespace

// The row limit is read from the database once, here, so the size of the grid and the limit of the
// query agree for the life of the object.
CNotariosDlg::CNotariosDlg(const QString& sFiltroNombre, const QString& sFiltroApellidos, const QString& sFiltroCodigo,
                           const QString& sModelo, QWidget* parent)
    : CDialogoModal(parent)
    , m_strFiltroNombre(sFiltroNombre)
    , m_strFiltroApellidos(sFiltroApellidos)
    , m_strFiltroCodigo(sFiltroCodigo)
    , m_strModelo(sModelo)
    , m_nMaxNotarios(MaxNotarios())
    , m_pDoc(std::make_unique<CTesalDoc>())
    , m_marco(QStringLiteral("Criterios de búsqueda"))
    , m_lblNombre(QStringLiteral("Nombre:"))
    , m_lblApellidos(QStringLiteral("Apellidos:*"))
    , m_lblObligatorio(
          QStringLiteral("(*) Es obligatorio indicar al menos los Apellidos del Notario para realizar la búsqueda."))
    , m_lblAviso(QStringLiteral("Los datos a cumplimentar corresponden a la escritura pública de aceptación de "
                                "herencia, NO a los datos del Testamento."))
    , m_btnBuscar(QStringLiteral("&Buscar"))
    , m_btnNuevo(QStringLiteral("&Cumplimentar Manualmente"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Notario o Fedatario"), 320, 186);
    plantilla.Colocar(m_marco, 0, 7, 4, 306, 62);
    plantilla.Colocar(m_lblNombre, 0, 14, 18, 40, 8);
    plantilla.Colocar(m_editNombre, IDC_NOMBRE, 60, 16, 150, 12);
    plantilla.Colocar(m_lblApellidos, 0, 14, 34, 40, 8);
    plantilla.Colocar(m_editApellidos, IDC_APELLIDOS, 60, 32, 180, 12);
    plantilla.Colocar(m_btnBuscar, IDC_BUSCAR, 251, 31, 55, 14);
    plantilla.Colocar(m_lblObligatorio, IDC_OBLIGATORIO, 14, 51, 292, 8);
    plantilla.Colocar(m_lblAviso, IDC_AVISO_ESCRITURA, 7, 69, 306, 18);
    plantilla.Colocar(m_grid, IDC_GRID, 7, 89, 306, 72);
    plantilla.Colocar(m_editCodigo, IDC_CODIGO, 7, 167, 50, 12);
    plantilla.Colocar(m_btnNuevo, IDC_NUEVO, 60, 166, 100, 14);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 207, 166, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 263, 166, 50, 14);

    m_editNombre.setMaxLength(kLongitudNombre);
    m_editApellidos.setMaxLength(kLongitudNombre);
    m_editCodigo.setMaxLength(kLongitudCodigo);
    Mayusculas(m_editNombre);
    Mayusculas(m_editApellidos);
    // Though hidden, this edit still carries the code filter: LeerVentana reads it back, so a
    // preset code keeps narrowing the searches made by hand.
    m_editCodigo.hide();
    m_btnNuevo.hide();
    m_lblAviso.setWordWrap(true);
    m_btnBuscar.setDefault(true);
    for (QWidget* pCriterio : {static_cast<QWidget*>(&m_editNombre), static_cast<QWidget*>(&m_editApellidos)})
        pCriterio->installEventFilter(this);
    m_grid.installEventFilter(this);

    connect(&m_btnBuscar, &QPushButton::clicked, this, &CNotariosDlg::OnBuscar);
    connect(&m_btnNuevo, &QPushButton::clicked, this, &CNotariosDlg::OnNuevo);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CNotariosDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CNotariosDlg::reject);
    connect(&m_grid, &CListaGrid::SelChange, this, &CNotariosDlg::RevisarEstadoBotones);
}

// Defined here because the header only declares CTesalDoc, and unique_ptr needs the complete type
// to delete it.
CNotariosDlg::~CNotariosDlg() = default;

bool CNotariosDlg::eventFilter(QObject* pObjeto, QEvent* e)
{
    if (e->type() == QEvent::FocusIn)
        (pObjeto == &m_grid ? m_btnAceptar : m_btnBuscar).setDefault(true);
    // The focus event is only observed and goes on to the base class, so the control still
    // receives it.
    return CDialogoModal::eventFilter(pObjeto, e);
}

void CNotariosDlg::OnShowWindow()
{
    m_lblAviso.setFont(CrearFuente(QStringLiteral("Microsoft Sans Serif"), 14, 700));
    QPalette paleta = m_lblAviso.palette();
    paleta.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_lblAviso.setPalette(paleta);
    if (m_strModelo != kModeloConAviso)
        m_lblAviso.clear();

    ConfigurarGrid();
    RevisarEstadoBotones();
    // Without any filter the grid stays blank and no query is run.
    if (m_strFiltroNombre.isEmpty() && m_strFiltroApellidos.isEmpty() && m_strFiltroCodigo.isEmpty())
        return;
    m_strNombre = m_strFiltroNombre;
    m_strApellidos = m_strFiltroApellidos;
    m_strCodigo = m_strFiltroCodigo;
    // The edits have to be written before RellenarGrid, which begins by reading them back into
    // these same members. A name or surname filter over 40 characters is therefore cut to what the
    // edit holds.
    EscribirVentana();
    RellenarGrid(false);
}

void CNotariosDlg::LeerVentana()
{
    m_strNombre = m_editNombre.text();
    m_strApellidos = m_editApellidos.text();
    m_strCodigo = m_editCodigo.text();
}

void CNotariosDlg::EscribirVentana()
{
    m_editNombre.setText(m_strNombre);
    m_editApellidos.setText(m_strApellidos);
    m_editCodigo.setText(m_strCodigo);
}

void CNotariosDlg::ConfigurarGrid()
{
    m_grid.Clear();
    m_grid.SetCols(NUM_COLUMNAS);
    // Row 0 holds the titles, so a limit of 50 needs 51 rows.
    m_grid.SetRows(m_nMaxNotarios + 1);
    for (int nCol = 0; nCol < NUM_COLUMNAS; ++nCol) {
        m_grid.SetTextMatrix(0, nCol, QString::fromUtf8(kColumnas[nCol].pszTitulo));
        m_grid.SetColWidth(nCol, kColumnas[nCol].nTwips);
    }
}

void CNotariosDlg::RevisarEstadoBotones()
{
    const int nFila = m_grid.GetRow();
    // Neither the title row nor a blank row left under the results can be accepted; a row counts
    // as filled when its name column has text.
    m_btnAceptar.setEnabled(nFila != 0 && !m_grid.GetTextMatrix(nFila, COL_NOMBRE).isEmpty());
}

void CNotariosDlg::OnBuscar()
{
    LeerVentana();
    // Blanks alone count as missing. The rule applies to the button only: the search made on
    // opening may have just a name or a code.
    if (m_strApellidos.trimmed().isEmpty()) {
        MostrarMensaje(CargarTexto(IDS_NOTARIOS_SIN_APELLIDOS), MB_OK | MB_ICONWARNING);
        return;
    }
    RellenarGrid(true);
}

QList<CNotariosDlg::CFilaNotario> CNotariosDlg::Consultar(int nMaximo, bool* pHayFilas) const
{
    const CTesalApp* pApp = CTesalApp::Actual();
    CConceptosSet rs(pApp ? pApp->m_pDB : nullptr);
    CDaoCierre cierre(rs);
    rs.m_strFilter = QStringLiteral("[CDCONCEP] = ?");
    rs.m_lstParametros = {kConceptoNotarios};
    // The condition and its parameter are added together, as the marks take their values by
    // position. An empty code adds no restriction.
    if (!m_strCodigo.isEmpty()) {
        rs.m_strFilter += QStringLiteral(" AND [CDCODIGO] = ?");
        rs.m_lstParametros << m_strCodigo;
    }
    // The stored value begins with the surnames, so this orders by surname and then by name, with
    // the code to break ties.
    rs.m_strSort = QStringLiteral("[DEVALOR] ASC, [CDCODIGO] ASC");
    rs.Open(dbOpenSnapshot);

    // Compared here rather than by a pattern of the engine, so that what the
    // user typed matches as typed.
    const QString sNombre = Plegar(m_strNombre.trimmed());
    const QString sApellidos = Plegar(m_strApellidos.trimmed());
    // Taken before the loop moves through the rows, and before the name and surnames are compared:
    // it tells of rows read, not of matches.
    if (pHayFilas)
        *pHayFilas = !rs.IsEOF();
    QList<CFilaNotario> filas;
    // The limit counts matches, not rows read, so a scarce surname may need the whole list.
    for (; !rs.IsEOF() && filas.size() < nMaximo; rs.MoveNext()) {
        const QString sValor = Plegar(rs.m_DEVALOR);
        // The stored "López#Ana" is found by the surnames "lopez" or "lo", but not by "pez". The
        // name is looked for in the whole value, surnames included, and an empty criterion matches
        // every row.
        if (sValor.startsWith(sApellidos) && sValor.contains(sNombre))
            filas.append({rs.m_CDCODIGO, rs.m_DEVALOR});
    }
    return filas;
}

void CNotariosDlg::RellenarGrid(bool bInteractivo)
{
    LeerVentana();
    ConfigurarGrid();
    // One more than the grid holds tells whether some were left out.
    bool bHayFilas = true;
    // bHayFilas starts as true and Consultar sets it only once the list is open, so a failed read
    // is not mistaken for a list never loaded.
    const QList<CFilaNotario> filas =
        ProtegerDao(QList<CFilaNotario>(), [&] { return Consultar(m_nMaxNotarios + 1, &bHayFilas); });
    // With a limit of 50, up to 51 rows arrive and the last one is only a sign that there are
    // more.
    const int nMostradas = int(qMin(filas.size(), qsizetype(m_nMaxNotarios)));
    for (int i = 0; i < nMostradas; ++i) {
        QString sApellidos, sNombre;
        m_pDoc->ExtraerCadBD(filas[i].sValor, sApellidos, sNombre);
        m_grid.SetTextMatrix(i + 1, COL_NOMBRE, sNombre);
        m_grid.SetTextMatrix(i + 1, COL_APELLIDOS, sApellidos);
        m_grid.SetTextMatrix(i + 1, COL_CODIGO, filas[i].sCodigo);
    }
    if (filas.size() > m_nMaxNotarios) {
        if (bInteractivo)
            MostrarMensaje(CargarTexto(IDS_NOTARIOS_DEMASIADOS), MB_OK | MB_ICONWARNING);
    } else if (nMostradas > 0) {
        // Drops the blank rows under the results: 12 notaries leave 13 rows, titles included. When
        // there are too many the grid is already full.
        m_grid.SetRows(nMostradas + 1);
    } else if (bInteractivo && !bHayFilas && m_strCodigo.isEmpty()) {
        // No criteria would find a notary in a list the database lacks.
        MostrarMensaje(CargarTexto(IDS_NOTARIOS_SIN_CARGAR), MB_OK | MB_ICONINFORMATION);
    } else if (bInteractivo) {
        // A code that gives no rows ends here too, since with that filter an empty result does not
        // show that the list is missing.
        MostrarMensaje(CargarTexto(IDS_NOTARIOS_NINGUNO), MB_OK | MB_ICONWARNING);
    }
    // The contents have changed even if the selected row has not, so the button is worked out
    // again without waiting for SelChange.
    RevisarEstadoBotones();
}

void CNotariosDlg::accept()
{
    LeerVentana();
    m_strFiltroNombre = m_strNombre;
    m_strFiltroApellidos = m_strApellidos;
    m_strFiltroCodigo = m_strCodigo;
    // The row is not checked here; that rests on RevisarEstadoBotones, which enables the button
    // for filled rows only.
    const int nFila = m_grid.GetRow();
    m_strNomNotario = m_grid.GetTextMatrix(nFila, COL_NOMBRE);
    m_strApeNotario = m_grid.GetTextMatrix(nFila, COL_APELLIDOS);
    m_strCodNotario = m_grid.GetTextMatrix(nFila, COL_CODIGO);
    m_bNuevo = false;
    done(IDOK);
}

void CNotariosDlg::OnNuevo()
{
    m_strNomNotario.clear();
    m_strApeNotario.clear();
    m_strCodNotario.clear();
    m_strFiltroApellidos.clear();
    m_strFiltroCodigo.clear();
    // Both ways of finishing return IDOK, and this flag tells a notary to be typed by hand from
    // one picked in the grid.
    m_bNuevo = true;
    done(IDOK);
}

void CNotariosDlg::GetNotario(QString& sApellidos, QString& sNombre) const
{
    sApellidos = m_strApeNotario;
    sNombre = m_strNomNotario;
}

bool CNotariosDlg::BuscarNotario(const QString& sCodigo)
{
    // Set directly, not through the hidden edit, so no window is needed; a later LeerVentana
    // replaces it with what the edit holds.
    m_strCodigo = sCodigo;
    // Forms look notaries up while they load: a failed read is shown and
    // finds nothing.
    const QList<CFilaNotario> filas = ProtegerDao(QList<CFilaNotario>(), [this] { return Consultar(1); });
    // Returning before any assignment leaves the notary chosen earlier untouched; a row with an
    // empty value counts as not found.
    if (filas.isEmpty() || filas.first().sValor.isEmpty())
        return false;
    const QString& sValor = filas.first().sValor;
    const qsizetype nSeparador = sValor.indexOf(kSeparadorNotario);
    m_strApeNotario = nSeparador < 0 ? QString() : sValor.left(nSeparador);
    // For "López#Ana" the separator is at 5, so the surnames are the first 5 characters and the
    // name starts at 6. Without a separator the position is -1, and the whole text from 0 becomes
    // the name, with no surnames.
    m_strNomNotario = sValor.mid(nSeparador + 1);
    return true;
}
