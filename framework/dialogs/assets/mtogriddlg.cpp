/*
 * Runs the maintenance of a declaration's rows as a small state machine: browsing, adding,
 * modifying or consulting, with the mode deciding which buttons and fields are enabled. Picking a
 * grid row moves the shared recordset to the matching record, and the detail area, updates and
 * deletes then work on that current record. Accepting validates the fields, passes the time-stamp
 * guard, writes inside a transaction and lists everything again. SetupMode must come before
 * SetupButtons, which reads the mode, and OnSelChangeGrid after it, since SetupButtons turns the
 * row buttons off.
 */
#include "dialogs/assets/mtogriddlg.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "dialogs/assets/guardiatimestamp.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"

#include <QSignalBlocker>

CMtoGridDlg::CMtoGridDlg(const CDeclaracionMto& decl, bool bEditable, const QString& sCodModelo,
                         const QString& sCodDeclar, bool bFlag, QWidget* parent)
    : CMtoDlg(decl, bEditable, sCodDeclar, parent)
    , m_sCodModelo(sCodModelo)
    , m_bFlag(bFlag)
{
    // When this is false the dialog still opens, but with an empty list and Añadir disabled.
    m_bTablaAbierta = SetupDatabase(QString::fromUtf8(decl.szTabla));
}

// ---- Opening -----------------------------------------------------------------

void CMtoGridDlg::OnInitDialog()
{
    // The combos are loaded before the grid is filled because a Descripcion column can take its
    // texts from a detail field's code list.
    SetupMode(MODE_BROWSE);
    SetupCombos();
    SetupGrid();
    SetupButtons();
    FillGrid();
}

bool CMtoGridDlg::SetupDatabase(const QString& sTabla)
{
    return AbrirTabla(sTabla);
}

void CMtoGridDlg::SetupMode(const WORKING_MODE& eModo)
{
    switch (eModo) {
    case MODE_BROWSE:
    case MODE_CONSULT:
        m_eModo = eModo;
        break;
    case MODE_ADD:
    case MODE_MODIFY:
        // In a read-only dialog the request is ignored and the current mode stays.
        if (m_bEditable)
            m_eModo = eModo;
        break;
    default:
        m_eModo = MODE_NONE;
        break;
    }
}

void CMtoGridDlg::SetupCombos()
{
    CargarListas();
}

// ---- Buttons and fields by mode --------------------------------------------------

void CMtoGridDlg::SetupButtons()
{
    if (m_eModo == MODE_NONE)
        return;
    const bool bBrowse = m_eModo == MODE_BROWSE;
    const bool bEdicion = m_eModo == MODE_ADD || m_eModo == MODE_MODIFY;
    m_btnAlta.setEnabled(bBrowse && m_bEditable && m_bTablaAbierta);
    m_btnBaja.setEnabled(false);
    m_btnModif.setEnabled(false);
    m_btnCons.setEnabled(false);
    // Adding starts with Aceptar off; OnCambioDetalle enables it once the mandatory fields are
    // filled.
    m_btnAceptar.setEnabled(m_eModo == MODE_MODIFY || m_eModo == MODE_CONSULT);
    m_btnCancelar.setEnabled(bEdicion);
    m_btnContinuar.setEnabled(bBrowse);
    HabilitarDetalle(bEdicion);
    // The grid is locked outside browsing, so the picked row cannot change while its fields are
    // being edited.
    m_grid.setEnabled(bBrowse);
}

// ---- The list ----------------------------------------------------------------------

void CMtoGridDlg::SetupGrid()
{
    InicializarColumnas();
}

void CMtoGridDlg::FillGrid()
{
    // Keeps the grid from signalling selection changes while the loop is still moving the
    // recordset.
    const QSignalBlocker bloqueo(m_grid);
    m_grid.Clear();
    // The title row and one blank row, which stays blank when nothing is listed. Three records end
    // with four rows: one is added after the first and one after the second.
    m_grid.SetRows(2);
    m_nFilasListadas = 0;
    if (m_bTablaAbierta) {
        const QHash<int, CListaCodigos> listasColumnas = ListasDeColumnas();
        ProtegerDao([&] {
            QString sFiltro;
            QVariantList aParametros;
            CondicionLista(sFiltro, aParametros);
            m_pSet->m_strFilter = sFiltro;
            m_pSet->m_lstParametros = aParametros;
            m_pSet->m_strSort = QString::fromUtf8(m_decl.szOrden);
            m_pSet->Requery();
            while (!m_pSet->IsEOF()) {
                // The absolute position counts from 0 and grid row 0 holds the titles, so position
                // 2 goes to row 3. PosicionarFila relies on the same offset.
                const int nFila = 1 + int(m_pSet->GetAbsolutePosition());
                EscribirFila(nFila, listasColumnas);
                m_nFilasListadas = nFila;
                AlListarFila(nFila);
                m_pSet->MoveNext();
                if (!m_pSet->IsEOF())
                    m_grid.SetRows(m_grid.GetRows() + 1);
            }
        });
    }
    m_grid.SetRow(FilaTrasListar());
}

void CMtoGridDlg::CondicionLista(QString& sFiltro, QVariantList& aParametros) const
{
    sFiltro = QStringLiteral("[CDDECLAR] = ?");
    aParametros = {m_sCodDeclar};
}

// Called with the recordset still on the record just written to that grid row; an implementation
// that moves it would upset the fill loop.
void CMtoGridDlg::AlListarFila(int)
{
}

int CMtoGridDlg::FilaTrasListar() const
{
    // Row 0 is the title row, which PosicionarFila rejects, so no record is picked after a fill.
    return 0;
}

// Moves the recordset to the record of the picked grid row. The title row and the blank row of an
// empty list give false: with no rows listed, row 1 is already above the count of 0.
bool CMtoGridDlg::PosicionarFila()
{
    const int nFila = m_grid.GetRow();
    if (nFila < 1 || nFila > m_nFilasListadas)
        return false;
    try {
        m_pSet->SetAbsolutePosition(nFila - 1);
        return true;
    } catch (const CDaoException&) {
        return false;
    }
}

// Besides setting the buttons, this leaves the recordset on the picked record, which FillDetail,
// UpdateFields and DeleteFields then use.
void CMtoGridDlg::OnSelChangeGrid()
{
    const bool bFila = PosicionarFila();
    m_btnModif.setEnabled(bFila && m_bEditable);
    m_btnBaja.setEnabled(bFila && m_bEditable);
    m_btnCons.setEnabled(bFila);
}

// ---- The detail area ------------------------------------------------------------------

void CMtoGridDlg::ClearDetail()
{
    VaciarCampos();
}

void CMtoGridDlg::FillDetail()
{
    if (!m_bTablaAbierta || m_pSet->IsEOF() || m_pSet->IsBOF())
        ClearDetail();
    else
        MostrarFila();
}

void CMtoGridDlg::OnCambioDetalle(int)
{
    // A consulted row may have empty mandatory fields, yet Aceptar must stay enabled there because
    // it is the way back to browsing.
    m_btnAceptar.setEnabled(OnlyValidateFields() || m_eModo == MODE_CONSULT);
}

bool CMtoGridDlg::OnlyValidateFields() const
{
    return CamposCompletos();
}

bool CMtoGridDlg::ValidateFields()
{
    return ComprobarCampos();
}

// ---- Writing -------------------------------------------------------------------------------

int CMtoGridDlg::GetValidCode(const QString&)
{
    return PrimerNumOrdenLibre();
}

bool CMtoGridDlg::Escribir(bool bAlta)
{
    const int n = GetValidCode(QString::fromUtf8(m_decl.szTabla));
    // The number is 0 after a database error, and then nothing is written.
    return n && GrabarFila(bAlta, [&] {
        EscribirClave(n);
        EscribirCampos();
        EscribirColumnasPropias(bAlta);
    });
}

bool CMtoGridDlg::SaveFields()
{
    return Escribir(true);
}

bool CMtoGridDlg::UpdateFields()
{
    return Escribir(false);
}

bool CMtoGridDlg::DeleteFields()
{
    return BorrarFilaActual();
}

// Asked before the time-stamp guard, so a refusal here leaves the declaration's stamp alone.
bool CMtoGridDlg::PuedeEscribir(bool)
{
    return true;
}

void CMtoGridDlg::EscribirColumnasPropias(bool)
{
}

// Runs inside the row's transaction, after the row is stored; returning false keeps the whole
// write from being confirmed.
bool CMtoGridDlg::EscribirDependientes(bool)
{
    return true;
}

// ---- Commands ---------------------------------------------------------------------------------

void CMtoGridDlg::OnBtnAlta()
{
    SetupMode(MODE_ADD);
    SetupButtons();
    ClearDetail();
}

void CMtoGridDlg::OnBtnModif()
{
    SetupMode(MODE_MODIFY);
    SetupButtons();
    FillDetail();
}

void CMtoGridDlg::OnBtnCons()
{
    SetupMode(MODE_CONSULT);
    SetupButtons();
    FillDetail();
}

void CMtoGridDlg::OnBtnCancel()
{
    SetupMode(MODE_BROWSE);
    SetupButtons();
    ClearDetail();
    // The grid kept its picked row, so this enables again the row buttons that SetupButtons has
    // just turned off.
    OnSelChangeGrid();
    m_btnContinuar.setEnabled(true);
}

void CMtoGridDlg::OnBtnBaja()
{
    // The question comes first: a delete the user declines must not move the
    // declaration's stamp, or another user's next save would be refused.
    if (MostrarMensaje(CargarTexto(m_decl.nPreguntaBaja), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!PasarGuardiaTimeStamp())
        return;
    // After a failed delete the list and the picked row stay as they were.
    if (DeleteFields())
        Refrescar();
}

void CMtoGridDlg::OnBtnOk()
{
    AceptarDetalle();
}

// Carries out Aceptar for the current mode and reports how it ended. Except after a successful
// write or a consultation, the mode and the fields stay as they are.
CMtoGridDlg::EAceptar CMtoGridDlg::AceptarDetalle()
{
    if (!ValidateFields())
        return EAceptar::NoValido;
    switch (m_eModo) {
    case MODE_ADD:
    case MODE_MODIFY: {
        const bool bAlta = m_eModo == MODE_ADD;
        if (!PuedeEscribir(bAlta))
            return EAceptar::NoValido;
        if (!PasarGuardiaTimeStamp())
            return EAceptar::GuardiaRechazada;
        bool bEscrito = false;
        try {
            CDaoTransaccion transaccion(*BaseDatosAnfitrion());
            // Dependents are written only if the row itself was stored, and Confirmar is reached
            // only when both succeeded.
            bEscrito = (bAlta ? SaveFields() : UpdateFields()) && EscribirDependientes(bAlta);
            if (bEscrito)
                transaccion.Confirmar();
        } catch (const CDaoException& e) {
            // A write that could not begin or be committed kept nothing:
            // the row stays in the fields, to be accepted again.
            CExcepcionDao(e).Traducir(true);
            bEscrito = false;
        }
        if (bEscrito)
            Refrescar();
        m_btnContinuar.setEnabled(true);
        return bEscrito ? EAceptar::Escrito : EAceptar::FalloEscritura;
    }
    case MODE_CONSULT:
        SetupMode(MODE_BROWSE);
        SetupButtons();
        ClearDetail();
        OnSelChangeGrid();
        m_btnContinuar.setEnabled(true);
        return EAceptar::Consultado;
    default:
        m_btnContinuar.setEnabled(true);
        return EAceptar::SinDetalle;
    }
}

void CMtoGridDlg::Refrescar()
{
    SetupMode(MODE_BROWSE);
    SetupButtons();
    SetupGrid();
    FillGrid();
    ClearDetail();
    // FillGrid picks its row with signals blocked, so the row buttons have to be set by hand.
    OnSelChangeGrid();
}

// ---- Closing ----------------------------------------------------------------------------------

void CMtoGridDlg::OnBtnCerrar()
{
    done(IDOK);
}

void CMtoGridDlg::reject()
{
    // OnBtnCancel goes back to browsing and leaves the dialog open, unlike done.
    if (m_decl.bEscapeCancela)
        OnBtnCancel();
    else
        done(IDCANCEL);
}
