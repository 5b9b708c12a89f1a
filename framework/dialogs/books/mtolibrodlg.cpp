/*
 * Runs a window with two grids over one form as a small state machine around m_nModoEdicion.
 * Selection and field changes lead to RevisarEstadoBotones, which reads the form, takes a snapshot
 * of the state and applies a table of rules to the controls. "Ace&ptar" checks the form, finds the
 * opened row again, compares its stamp and saves; once that succeeds TerminarAccion goes back to
 * idle and reads both grids again. The derived window supplies fields, queries and checks through
 * the virtual methods. The code lists run parallel to the grids, one position behind because grid
 * row 0 is no data row.
 */
#include "dialogs/books/mtolibrodlg.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "document/tesaldoc.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/plantilladialogo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <algorithm>

namespace {

using Dlg = CMtoLibroDlg;

// Null when no application object exists. EnTransaccion dereferences the pointer kept from here,
// so saving needs a host with a database.
CDaoDatabase* baseDelAnfitrion()
{
    CTesalApp* app = CTesalApp::Actual();
    return app ? app->m_pDB : nullptr;
}

// What decides which controls can be used.
struct CEstadoVentana
{
    int m;          // edit mode
    bool bd;        // a book row is picked
    bool decl;      // a declaration row is picked
    bool D;         // the window works on a declaration
    bool E;         // editable
    bool incluible; // the book row picked may go into the declaration
    bool completo;  // the form holds what a row needs
};

// Relies on the modes being numbered in sequence: 3 to 6 are the adding and modifying ones.
// Consulting, 1 and 2, falls outside, so its fields stay disabled.
bool formularioAbierto(const CEstadoVentana& e)
{
    return e.m >= Dlg::MODO_ALTA_BD && e.m <= Dlg::MODO_MODIFICACION_DECL;
}

bool enReposo(const CEstadoVentana& e)
{
    return e.m == Dlg::MODO_REPOSO;
}

// Each control with the state in which it can be used; the form fields
// follow HabilitarCamposDatos.
struct CReglaControl
{
    int nId;
    bool (*habilitado)(const CEstadoVentana&);
};
// With an editable declaration, idle and a book row picked, "&Eliminar", "&Modificar" and
// "&Consultar" are on, "Retirar" is off because it asks for a declaration row, and "Incluir" also
// waits for PermiteIncluir.
const CReglaControl kReglas[] = {
    {Dlg::IDC_REJILLA_BD, [](const CEstadoVentana& e) { return enReposo(e) && e.E; }},
    {Dlg::IDC_REJILLA_DECL, [](const CEstadoVentana& e) { return enReposo(e) && e.D; }},
    {Dlg::IDC_INCLUIR, [](const CEstadoVentana& e) { return enReposo(e) && e.bd && e.D && e.E && e.incluible; }},
    {Dlg::IDC_RETIRAR, [](const CEstadoVentana& e) { return enReposo(e) && e.decl && e.E; }},
    {Dlg::IDC_ALTA, [](const CEstadoVentana& e) { return enReposo(e) && e.E; }},
    {Dlg::IDC_BAJA, [](const CEstadoVentana& e) { return enReposo(e) && (e.bd || e.decl) && e.E; }},
    {Dlg::IDC_MODIFICAR, [](const CEstadoVentana& e) { return enReposo(e) && (e.bd || e.decl) && e.E; }},
    {Dlg::IDC_CONSULTAR, [](const CEstadoVentana& e) { return enReposo(e) && (e.bd || e.decl); }},
    {Dlg::IDC_CERRAR, enReposo},
    {Dlg::IDC_ACEPTAR,
     [](const CEstadoVentana& e) {
         // In the consulting modes "Ca&ncelar" and "Con&tinuar" are both off, so this button is
         // the way out; OnBtnOk then skips the checks and the save.
         return e.m == Dlg::MODO_CONSULTA_BD || e.m == Dlg::MODO_CONSULTA_DECL || (formularioAbierto(e) && e.completo);
     }},
    {Dlg::IDC_CANCELAR, formularioAbierto},
    {Dlg::IDC_CORREOS, formularioAbierto},
};

} // namespace

// Members are built in the order the class declares them, not in the order of this list: m_pDB
// must stay before m_pDocumento, and that before m_domicilio, since each is built from the one
// before. A model key "601A1" is kept as "601".
CMtoLibroDlg::CMtoLibroDlg(const CDisposicion& disposicion, bool bEditable, const QString& sModelo,
                           const QString& sCodDeclar)
    : CDialogoModal(nullptr)
    , m_bEditable(bEditable)
    , m_sCodModelo(sModelo.left(3))
    , m_sCodDeclar(sCodDeclar)
    , m_pDB(baseDelAnfitrion())
    , m_pDocumento(std::make_unique<CTesalDoc>(m_pDB))
    , m_TimeStamp(FechaCero())
    , m_domicilio(*m_pDocumento)
    , m_disposicion(disposicion)
{
}

// Defined here because the header only forward-declares CTesalDoc, and the unique_ptr needs the
// whole type to delete it.
CMtoLibroDlg::~CMtoLibroDlg() = default;

// ---- Controls ------------------------------------------------------------------------------

void CMtoLibroDlg::ColocarLibro(const CPlantillaDialogo& plantilla)
{
    const CDisposicion& d = m_disposicion;
    plantilla.ColocarRotulo(m_lblBD, QString::fromUtf8(d.szRotuloBD), 7, 2, 150);
    plantilla.Colocar(m_rejillaBD, IDC_REJILLA_BD, 7, 14, 150, d.nAltoRejillas);
    plantilla.ColocarBoton(m_btnIncluir, IDC_INCLUIR, QStringLiteral("Incluir  > >"), 163, d.yIncluir, 58);
    plantilla.ColocarBoton(m_btnRetirar, IDC_RETIRAR, QStringLiteral("Retirar  < <"), 163, d.yIncluir + 20, 58);
    plantilla.ColocarRotulo(m_lblDecl, QString::fromUtf8(d.szRotuloDecl), 227, 2, 190);
    plantilla.Colocar(m_rejillaDecl, IDC_REJILLA_DECL, 227, 14, 190, d.nAltoRejillas);
    plantilla.ColocarBoton(m_btnAlta, IDC_ALTA, QStringLiteral("&Añadir"), 423, 14, 50);
    plantilla.ColocarBoton(m_btnBaja, IDC_BAJA, QStringLiteral("&Eliminar"), 423, 32, 50);
    plantilla.ColocarBoton(m_btnModificar, IDC_MODIFICAR, QStringLiteral("&Modificar"), 423, 50, 50);
    plantilla.ColocarBoton(m_btnConsultar, IDC_CONSULTAR, QStringLiteral("&Consultar"), 423, 68, 50);

    m_marcoDatos.setTitle(QString::fromUtf8(d.szMarco));
    plantilla.Colocar(m_marcoDatos, 0, 7, d.yMarco, 466, d.nAltoMarco);
}

void CMtoLibroDlg::ColocarDomicilio(const CPlantillaDialogo& plantilla)
{
    m_domicilio.Colocar(plantilla, m_disposicion.yDomicilio, QString::fromUtf8(m_disposicion.szRotuloSiglas));
}

void CMtoLibroDlg::ColocarPie(const CPlantillaDialogo& plantilla)
{
    const CDisposicion& d = m_disposicion;
    plantilla.ColocarBoton(m_btnAceptar, IDC_ACEPTAR, QStringLiteral("Ace&ptar"), 330, d.yAceptar, 60);
    plantilla.ColocarBoton(m_btnCancelar, IDC_CANCELAR, QStringLiteral("Ca&ncelar"), 400, d.yAceptar, 60);
    plantilla.ColocarRotulo(
        m_lblAtencion,
        QStringLiteral(
            "Atención: Los datos marcados con * son de cumplimentación obligatoria. El resto son opcionales."),
        14, d.yAtencion, 440);
    plantilla.ColocarBoton(m_btnCerrar, IDC_CERRAR, QStringLiteral("Con&tinuar"), 413, d.yCerrar, 60);
    m_btnAceptar.setDefault(true);
}

// Call it once: a second call would run every handler twice per click. The buttons that act on
// rows are left for the window to connect.
void CMtoLibroDlg::Conectar()
{
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CMtoLibroDlg::OnBtnOk);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CMtoLibroDlg::OnBtnCancel);
    connect(&m_btnCerrar, &QPushButton::clicked, this, &CMtoLibroDlg::OnBtnCerrar);
    connect(&m_domicilio, &CCamposDomicilio::CambioObligatorio, this, &CMtoLibroDlg::OnChangeObligatorios);
    connect(&m_rejillaBD, &CListaGrid::SelChange, this, &CMtoLibroDlg::OnSelChangeGridBD);
    connect(&m_rejillaDecl, &CListaGrid::SelChange, this, &CMtoLibroDlg::OnSelChangeGridDecl);
}

// Finds a control by its object name, the number in decimal: 1405 is looked up as "1405", first
// among the dialog's direct children, then among those of the address fields. Null when neither
// has it, as happens to a control nested inside another widget.
QWidget* CMtoLibroDlg::Control(int nId) const
{
    const QString sNombre = QString::number(nId);
    QWidget* pControl = findChild<QWidget*>(sNombre, Qt::FindDirectChildrenOnly);
    return pControl ? pControl : m_domicilio.findChild<QWidget*>(sNombre, Qt::FindDirectChildrenOnly);
}

void CMtoLibroDlg::Enfocar(QLineEdit& edit)
{
    edit.setFocus();
    edit.selectAll();
}

bool CMtoLibroDlg::eventFilter(QObject* objeto, QEvent* evento)
{
    // A popup, such as a context menu, takes the focus without the user leaving the field, so it
    // must not set off the field's check. The cast holds only because the event type is tested
    // first.
    if (evento->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
        OnKillfocus(objeto);
    return QDialog::eventFilter(objeto, evento);
}

void CMtoLibroDlg::closeEvent(QCloseEvent* evento)
{
    // Closing the window takes the same route as "Con&tinuar". If ValidarDeclaracion refuses, done
    // is not reached and the dialog is still visible, which is how the refusal is noticed here.
    OnBtnCerrar();
    if (isVisible())
        evento->ignore();
    else
        evento->accept();
}

// ---- Which controls can be used ------------------------------------------------------------

bool CMtoLibroDlg::FormularioAbierto() const
{
    // The same range as formularioAbierto, on the live mode instead of a snapshot; a new mode has
    // to be fitted into both.
    return m_nModoEdicion >= MODO_ALTA_BD && m_nModoEdicion <= MODO_MODIFICACION_DECL;
}

void CMtoLibroDlg::RevisarEstadoBotones()
{
    // The controls are read first so that FormularioCompleto judges what is on screen. A window
    // that fills its form variables must therefore send them to the controls before calling this,
    // or they are overwritten.
    DoDataExchange(true);
    const bool bD = !m_sCodDeclar.isEmpty();
    const bool bBD = HaySeleccionEnGridBD();
    // Asked only idle with a book row picked.
    const bool bIncluible = m_nModoEdicion == MODO_REPOSO && bD && bBD && PermiteIncluir();
    const CEstadoVentana estado{m_nModoEdicion, bBD,        HaySeleccionEnGridDecl(), bD,
                                m_bEditable,    bIncluible, FormularioCompleto()};
    // Each number in the table must belong to a control already placed, since the pointer from
    // Control is used as it comes.
    for (const CReglaControl& regla : kReglas)
        Control(regla.nId)->setEnabled(regla.habilitado(estado));
    RevisarEstadoPropio();
    HabilitarCamposDatos(formularioAbierto(estado));
    // Disabling the control that had the focus can leave the keyboard with no usable target; the
    // dialog then takes the focus itself.
    const QWidget* foco = QApplication::focusWidget();
    if (isVisible() && (!foco || !foco->isEnabled()))
        setFocus();
}

// ---- Grids ---------------------------------------------------------------------------------

void CMtoLibroDlg::InicializarRejillas()
{
    m_rejillaBD.Preparar({0, 2350});
    m_rejillaDecl.Preparar({0, 2300, 2000});
}

void CMtoLibroDlg::Rellenar(CListaGrid& rejilla, QStringList& aCodigos, CDaoRecordset& rs,
                            const std::function<void()>& abrir, const std::function<QStringList()>& fila)
{
    // Row 0 stays as the heading, so data row n has its code at n - 1.
    rejilla.SetRows(1);
    aCodigos.clear();
    ProtegerDao([&] {
        // Opened inside ProtegerDao so that a failing query is reported like a failing read.
        abrir();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            // Read before the grid row is added, so an error here leaves grid and codes in step. A
            // result of {"007", "Ana"} puts "Ana" in column 1 and "007" in the code list.
            const QStringList valores = fila();
            const int nFila = rejilla.AnadirFila();
            for (int nCol = 1; nCol < valores.size(); ++nCol)
                rejilla.SetTextMatrix(nFila, nCol, valores.at(nCol));
            aCodigos << valores.value(0);
        }
    });
}

// Picking book row 2 while declaration row 1 is picked sets the latter to 0; the nested call finds
// no declaration pick, leaves the book alone and so ends the chain.
void CMtoLibroDlg::OnSelChangeGridBD()
{
    // Picking in one grid drops the other's pick; dropping it calls back.
    if (HaySeleccionEnGridBD())
        m_rejillaDecl.SetRow(0);
    RevisarEstadoBotones();
}

void CMtoLibroDlg::OnSelChangeGridDecl()
{
    if (HaySeleccionEnGridDecl())
        m_rejillaBD.SetRow(0);
    RevisarEstadoBotones();
}

bool CMtoLibroDlg::HaySeleccionEnGridBD() const
{
    return m_rejillaBD.GetRow() != 0;
}

bool CMtoLibroDlg::HaySeleccionEnGridDecl() const
{
    return m_rejillaDecl.GetRow() != 0;
}

QString CMtoLibroDlg::CodigoSeleccionado() const
{
    // Row 3 gives index 2. With nothing picked the index is -1, for which value returns an empty
    // string.
    return HaySeleccionEnGridDecl() ? m_aCodigosDecl.value(m_rejillaDecl.GetRow() - 1)
                                    : m_aCodigosBD.value(m_rejillaBD.GetRow() - 1);
}

// ---- The form ------------------------------------------------------------------------------

bool CMtoLibroDlg::EsNumero(const QString& sTexto)
{
    // An empty text passes, so a required number needs its own test for emptiness. Signs, spaces
    // and decimal separators fail.
    return std::all_of(sTexto.cbegin(), sTexto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void CMtoLibroDlg::OnChangeObligatorios()
{
    RevisarEstadoBotones();
}

// ---- Buttons -------------------------------------------------------------------------------

void CMtoLibroDlg::TerminarAccion()
{
    // Set before Limpiar, because dropping the picks calls back into RevisarEstadoBotones, which
    // should already see the idle mode.
    m_nModoEdicion = MODO_REPOSO;
    Limpiar();
    RellenarListaBD();
    RellenarListaDecl();
    RevisarEstadoBotones();
}

bool CMtoLibroDlg::EnTransaccion(const std::function<bool()>& escribir)
{
    // `escribir` may move the stamp forward. Unless the rows are kept it must go back, or the next
    // attempt would compare the table with a stamp that was never stored.
    const QDateTime selloAnterior = m_TimeStamp;
    try {
        // Leaving this block without Confirmar gives up the rows. A Confirmar that throws also
        // reaches the handler below, which restores the stamp.
        CDaoTransaccion transaccion(*m_pDB);
        if (escribir()) {
            transaccion.Confirmar();
            return true;
        }
    } catch (const CDaoException&) {
        m_TimeStamp = selloAnterior;
        throw;
    }
    m_TimeStamp = selloAnterior;
    return false;
}

void CMtoLibroDlg::OnBtnOk()
{
    DoDataExchange(true);
    const bool bConsulta = m_nModoEdicion == MODO_CONSULTA_BD || m_nModoEdicion == MODO_CONSULTA_DECL;
    if (!bConsulta && !ValidarDatos())
        return;
    // Stays true when consulting, so that mode ends at once with nothing written.
    bool bTerminado = true;
    if (m_nModoEdicion == MODO_MODIFICACION_BD || m_nModoEdicion == MODO_MODIFICACION_DECL) {
        try {
            // The checks, or a save that failed, left the recordset elsewhere.
            LocalizarFila(m_sCodigoAbierto);
            // Must come after LocalizarFila and before Modificar: it judges the current row, and a
            // refusal keeps the other user's change from being overwritten.
            if (!PuedoActualizarTimeStamp()) {
                MostrarMensaje(CargarTexto(m_disposicion.nIdModificadoPorOtro), MB_OK | MB_ICONERROR);
                return;
            }
            bTerminado = Modificar();
        } catch (const CDaoException& e) {
            CExcepcionDao(e).Traducir(true);
            return;
        }
    } else if (m_nModoEdicion == MODO_ALTA_BD || m_nModoEdicion == MODO_ALTA_DECL) {
        // Runs outside the try block, so Alta has to handle its own database errors and answer
        // false to keep the form open.
        bTerminado = Alta();
    }
    // A failed save keeps what was typed, to be accepted again.
    if (bTerminado)
        TerminarAccion();
}

void CMtoLibroDlg::OnBtnCancel()
{
    TerminarAccion();
}

void CMtoLibroDlg::OnBtnCerrar()
{
    // A window that is not editable closes without checking the declaration.
    if (m_bEditable && !ValidarDeclaracion())
        return;
    // Only a book pick is handed back; with a declaration row picked, or none, the dialog ends
    // with IDOK all the same.
    if (HaySeleccionEnGridBD())
        TomarElegido(m_aCodigosBD.value(m_rejillaBD.GetRow() - 1));
    done(IDOK);
}
