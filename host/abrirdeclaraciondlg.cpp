/*
 * Lists stored declarations in a grid and lets the user open one, open it as a copy or delete it.
 * The records come in through the constructor, in the form the static reader returns them; once
 * the dialog is accepted, the record picked and the way to open it are read back from it. Grid row
 * r shows record r - 1, since row 0 holds the headings, so the record list and the grid must
 * change together. A current row of 0 means that nothing is picked.
 */
#include "abrirdeclaraciondlg.h"

#include "textoshost.h"

#include "database/excepciondao.h"
#include "document/modelomostrado.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

namespace {

// Any other state code is shown as stored, so an unexpected value stays visible in the grid.
QString TextoEstado(const QString& sEstado)
{
    if (sEstado == CONST_ESTADO_1)
        return TextoHost(IDS_ESTADO_GENERADA);
    if (sEstado == CONST_ESTADO_0)
        return TextoHost(IDS_ESTADO_SIN_GENERAR);
    return sEstado;
}

} // namespace

// With no application object or no database the answer is an empty list; only a failed read gives
// the empty optional, so callers must test it before using the list.
std::optional<QList<stDeclaracionGuardada>> CAbrirDeclaracionDlg::LeerDeclaraciones(const QStringList& aModelos)
{
    const CTesalApp* pApp = CTesalApp::Actual();
    if (!pApp || !pApp->m_pDB)
        return QList<stDeclaracionGuardada>();
    return ProtegerDao(std::optional<QList<stDeclaracionGuardada>>(), [&] {
        return std::optional(LeerDeclaracionesGuardadas(*pApp->m_pDB, aModelos));
    });
}

CAbrirDeclaracionDlg::CAbrirDeclaracionDlg(const QList<stDeclaracionGuardada>& aDeclaraciones, QWidget* parent)
    : QDialog(parent)
    , m_aDeclaraciones(aDeclaraciones)
{
    // The list as wide as its columns and its scroll bar.
    const CPlantillaDialogo plantilla(*this, IDD, TextoHost(IDS_ABRIR_TITULO), 522, 190);
    // The list ends at 7 + 508 = 515, which leaves the same margin of 7 on the right of the 522
    // wide dialog.
    plantilla.Colocar(m_lista, IDC_LISTA, 7, 7, 508, 152);
    const struct
    {
        // A reference, so the loop below sets up the member buttons themselves.
        QPushButton& boton;
        int nId;
        int nTexto;
        int x;
    } botones[] = {
        {m_btnAbrir, IDC_ABRIR, IDS_ABRIR_BOTON, 251},
        {m_btnCopia, IDC_ABRIR_COPIA, IDS_ABRIR_COPIA, 305},
        {m_btnEliminar, IDC_ELIMINAR, IDS_ELIMINAR_BOTON, 385},
        {m_btnCancelar, IDC_CANCELAR, IDS_CANCELAR, 465},
    };
    for (const auto& b : botones) {
        b.boton.setText(TextoHost(b.nTexto));
        plantilla.Colocar(b.boton, b.nId, b.x, 168, b.nId == IDC_ABRIR_COPIA ? 76 : 50, 14);
    }
    m_btnAbrir.setDefault(true);

    m_lista.SetCols(NUM_COLUMNAS);
    // Headings and widths follow the order of the COL_ constants, as do the texts in Rellenar; a
    // new column must be added to all of them.
    const int aCabeceras[NUM_COLUMNAS] = {IDS_ABRIR_CODIGO, IDS_ABRIR_MODELO, IDS_ABRIR_ESTADO, IDS_ABRIR_FECHA,
                                          IDS_ABRIR_NIF,    IDS_ABRIR_NOMBRE, IDS_ABRIR_ORIGEN};
    const int aAnchos[NUM_COLUMNAS] = {1800, 750, 1050, 1650, 1200, 2700, 1800};
    for (int c = 0; c < NUM_COLUMNAS; ++c) {
        m_lista.SetTextMatrix(0, c, TextoHost(aCabeceras[c]));
        m_lista.SetColWidth(c, aAnchos[c]);
    }
    // Filled before the signals are connected; Rellenar sets the buttons' state itself.
    Rellenar();

    connect(&m_btnAbrir, &QPushButton::clicked, this, [this] { Abrir(EApertura::Abrir); });
    connect(&m_btnCopia, &QPushButton::clicked, this, [this] { Abrir(EApertura::Copia); });
    connect(&m_btnEliminar, &QPushButton::clicked, this, &CAbrirDeclaracionDlg::Eliminar);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(&m_lista, &CListaGrid::DblClick, this, [this] { Abrir(EApertura::Abrir); });
    connect(&m_lista, &CListaGrid::SelChange, this, &CAbrirDeclaracionDlg::RevisarBotones);
}

void CAbrirDeclaracionDlg::Rellenar()
{
    // One row more than there are records, for the headings: 3 records make 4 rows, and record 0
    // goes to row 1.
    m_lista.SetRows(int(m_aDeclaraciones.size()) + 1);
    for (int i = 0; i < m_aDeclaraciones.size(); ++i) {
        const stDeclaracionGuardada& d = m_aDeclaraciones[i];
        const QString aTextos[NUM_COLUMNAS] = {
            d.sCodigo, ModeloMostrado(d.sModelo), TextoEstado(d.sEstado),
            d.fechaGrabacion.toString(QStringLiteral("dd/MM/yyyy HH:mm")), d.sNif, d.sNombre, d.sDeclaracionOrigen,
        };
        for (int c = 0; c < NUM_COLUMNAS; ++c)
            m_lista.SetTextMatrix(i + 1, c, aTextos[c]);
    }
    m_lista.SetRow(m_aDeclaraciones.isEmpty() ? 0 : 1);
    // Called directly, so the buttons are right even if setting the row raises no SelChange.
    RevisarBotones();
}

void CAbrirDeclaracionDlg::RevisarBotones()
{
    const bool bElegida = m_lista.GetRow() > 0;
    for (QPushButton* pBoton : {&m_btnAbrir, &m_btnCopia, &m_btnEliminar})
        pBoton->setEnabled(bElegida);
}

stDeclaracionGuardada CAbrirDeclaracionDlg::Elegida() const
{
    const int nFila = m_lista.GetRow();
    return nFila > 0 ? m_aDeclaraciones.value(nFila - 1) : stDeclaracionGuardada();
}

void CAbrirDeclaracionDlg::Abrir(EApertura eApertura)
{
    // A double click does not pass through the buttons and their enabled state, so the row is
    // checked here too.
    if (m_lista.GetRow() <= 0)
        return;
    m_eApertura = eApertura;
    accept();
}

bool CAbrirDeclaracionDlg::ConfirmarEliminacion(const stDeclaracionGuardada& d) const
{
    if (MostrarMensaje(TextoHost(IDS_ELIMINAR_PREGUNTA).arg(d.sCodigo), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDYES)
        return false;
    // The second question is reached only for a generated declaration whose first question was
    // answered yes.
    return d.sEstado != CONST_ESTADO_1
           || MostrarMensaje(TextoHost(IDS_ELIMINAR_GENERADA).arg(d.sCodigo), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
                  == IDYES;
}

void CAbrirDeclaracionDlg::Eliminar()
{
    const int nFila = m_lista.GetRow();
    if (nFila <= 0)
        return;
    const stDeclaracionGuardada d = m_aDeclaraciones.value(nFila - 1);
    CTesalApp* pApp = CTesalApp::Actual();
    if (!pApp || !pApp->m_pDB)
        return;
    // Its window would save it back.
    if (pApp->m_lstDeclaracionesAbiertas.contains(d.sCodigo)) {
        MostrarMensaje(TextoHost(IDS_ELIMINAR_ABIERTA).arg(d.sCodigo), MB_OK | MB_ICONWARNING);
        return;
    }
    if (!ConfirmarEliminacion(d))
        return;
    switch (EliminarDeclaracionGuardada(*pApp->m_pDB, d.sCodigo)) {
    // The record may still be stored, so it stays in the list.
    case EEliminacion::Fallida: return;
    case EEliminacion::NoGuardada:
        MostrarMensaje(TextoHost(IDS_ELIMINAR_NO_GUARDADA).arg(d.sCodigo), MB_OK | MB_ICONWARNING);
        break;
    case EEliminacion::Eliminada: break;
    }
    // Either way, no declaration is stored under that code any more.
    m_aDeclaraciones.removeAt(nFila - 1);
    Rellenar();
    // Rellenar went back to the first row; this returns to the place of the removed one. Removing
    // row 3 of 3 picks row 2, and removing the only record gives 0, nothing picked.
    m_lista.SetRow(qMin(nFila, int(m_aDeclaraciones.size())));
    RevisarBotones();
}
