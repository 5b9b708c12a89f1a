/*
 * Runs a list-and-detail dialog over one recordset, m_pSet, which listing, searching and writing
 * share, so each query replaces the filter of the one before. A command on an existing row finds
 * it again by its order number, copies it to the fields and sets m_nModo. RevisarEstadoBotones
 * derives what is enabled from that mode and has to follow each change of it. Accepting an edit
 * validates the fields, passes the guard, writes, and returns to browsing with a fresh list. Steps
 * that read or delete the current row depend on a Localizar call having just placed the recordset
 * on it.
 */
#include "dialogs/assets/mtolistadlg.h"

#include "database/dao/daodatabase.h"
#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "dialogs/assets/guardiatimestamp.h"
#include "dialogs/assets/textosbienes.h"
#include "foundation/tesalapp.h"

#include <QSignalBlocker>

namespace {

const QString kNumOrden = QStringLiteral("NUMORDEN");

QString Texto(const char* sz)
{
    return QString::fromUtf8(sz);
}

} // namespace

CMtoListaDlg::CMtoListaDlg(const CDeclaracionMto& decl, bool bEditable, const QString& sCodDeclar, QWidget* parent)
    : CMtoDlg(decl, bEditable, sCodDeclar, parent)
{
    m_bTablaAbierta = AbrirTabla(Texto(decl.szTabla));
}

int CMtoListaDlg::DoModal()
{
    return m_bTablaAbierta ? exec() : IDCANCEL;
}

// ---- Opening and the list ---------------------------------------------------------------

void CMtoListaDlg::OnInitDialog()
{
    CargarDatosCombos();
    InicializarRejillas();
    m_nModo = MODO_EXAMINAR;
    RevisarEstadoBotones();
    RellenarLista();
    // Picking comes last because RellenarLista rebuilds the grid and would drop an earlier choice.
    SeleccionarPrimeraFila();
}

void CMtoListaDlg::CargarDatosCombos()
{
    CargarListas();
}

void CMtoListaDlg::InicializarRejillas()
{
    InicializarColumnas();
    const QSignalBlocker bloqueo(m_grid);
    // Two rows are row 0, which HaySeleccionEnGrid never counts as picked, and one empty row that
    // stays when there are no records.
    m_grid.SetRows(2);
}

void CMtoListaDlg::RellenarLista()
{
    InicializarRejillas();
    // Numbers and grid rows are emptied together, since NumOrdenElegido maps one to the other by
    // position.
    m_anNumOrden.clear();
    if (!m_bTablaAbierta)
        return;
    const QHash<int, CListaCodigos> listasColumnas = ListasDeColumnas();
    // The blocker inside InicializarRejillas ended when it returned, so the fill needs its own to
    // keep grid signals from reaching the handlers while rows are half written.
    const QSignalBlocker bloqueo(m_grid);
    ProtegerDao([&] {
        QString sFiltro;
        QVariantList aParametros;
        CondicionLista(sFiltro, aParametros);
        // Filter, parameters and sort are all set again because the Localizar methods leave their
        // own values on this same recordset.
        m_pSet->m_strFilter = sFiltro;
        m_pSet->m_lstParametros = aParametros;
        m_pSet->m_strSort = Texto(m_decl.szOrden);
        m_pSet->Requery();
        for (int nFila = 1; !m_pSet->IsEOF(); ++nFila, m_pSet->MoveNext()) {
            // The first record reuses the empty row and later ones add theirs: three records leave
            // the grid with 2, then 3, then 4 rows.
            if (nFila > 1)
                m_grid.SetRows(nFila + 1);
            m_anNumOrden << m_pSet->GetFieldValue(kNumOrden).toInt();
            EscribirFila(nFila, listasColumnas);
            AlListarFila(nFila);
        }
    });
}

void CMtoListaDlg::CondicionLista(QString& sFiltro, QVariantList& aParametros) const
{
    sFiltro = QStringLiteral("[CDDECLAR] = ?");
    aParametros = {m_sCodDeclar};
}

void CMtoListaDlg::AlListarFila(int)
{
}

bool CMtoListaDlg::RenumerarDependientes(int, int)
{
    return true;
}

bool CMtoListaDlg::EliminarDependientes(int)
{
    return true;
}

void CMtoListaDlg::SeleccionarPrimeraFila()
{
    if (!m_bEditable && !m_grid.GetTextMatrix(1, 0).isEmpty())
        m_grid.SetRow(1);
}

bool CMtoListaDlg::HaySeleccionEnGrid() const
{
    const int nFila = m_grid.GetRow();
    // The text test tells a listed row from the empty row of an empty list, so the declared
    // selection column has to hold text in a row for its commands to be enabled.
    return nFila >= 1 && !m_grid.GetTextMatrix(nFila, m_decl.nColSeleccion).isEmpty();
}

int CMtoListaDlg::NumOrdenElegido() const
{
    // Grid row 3 reads index 2. Row 0 gives index -1, and the empty row of an empty list gives
    // index 0 of an empty list; QList::value answers 0 for both.
    return m_anNumOrden.value(m_grid.GetRow() - 1);
}

// ---- States --------------------------------------------------------------------------------

void CMtoListaDlg::RevisarEstadoBotones()
{
    const bool bExaminar = m_nModo == MODO_EXAMINAR;
    const bool bEdicion = m_nModo == MODO_ALTA || m_nModo == MODO_MODIFICACION;
    const bool bSeleccion = HaySeleccionEnGrid();
    m_grid.setEnabled(bExaminar);
    m_btnContinuar.setEnabled(bExaminar);
    m_btnAlta.setEnabled(bExaminar && m_bEditable && m_bTablaAbierta);
    m_btnBaja.setEnabled(bExaminar && bSeleccion && m_bEditable);
    m_btnModif.setEnabled(bExaminar && bSeleccion && m_bEditable);
    m_btnCons.setEnabled(bExaminar && bSeleccion);
    HabilitarCamposDatos(bEdicion);
    // Consulting enables Aceptar whatever the fields hold, because it is the way back to browsing:
    // Cancelar and Continuar are both disabled in that mode.
    m_btnAceptar.setEnabled(m_nModo == MODO_CONSULTA || (bEdicion && DatosCompletos()));
    m_btnCancelar.setEnabled(bEdicion);
}

void CMtoListaDlg::HabilitarCamposDatos(bool bHabilitar)
{
    HabilitarDetalle(bHabilitar);
}

bool CMtoListaDlg::DatosCompletos() const
{
    return CamposCompletos();
}

void CMtoListaDlg::OnCambioDetalle(int)
{
    OnChangeObligatorios();
}

void CMtoListaDlg::OnChangeObligatorios()
{
    RevisarEstadoBotones();
}

void CMtoListaDlg::OnSelChangeGrid()
{
    RevisarEstadoBotones();
}

// ---- The fields --------------------------------------------------------------------------------

void CMtoListaDlg::LimpiarBien()
{
    VaciarCampos();
    m_grid.SetRow(0);
}

void CMtoListaDlg::BD_a_Ventana()
{
    MostrarFila();
}

void CMtoListaDlg::Ventana_a_BD()
{
    EscribirCampos();
    // The fixed columns follow the fields, so they win if both name the same column. A null
    // szValor writes a null, not a text.
    for (const CValorFijoMto& fijo : m_decl.fijos)
        m_pSet->SetFieldValue(Texto(fijo.szColumna), fijo.szValor ? QVariant(Texto(fijo.szValor)) : QVariant());
}

bool CMtoListaDlg::ValidarDatos()
{
    return ComprobarCampos();
}

void CMtoListaDlg::EnfocarEdicion()
{
    // A declaration whose focus field matches no control leaves the focus where it was.
    if (QWidget* campo = Control(m_decl.nFocoEdicion))
        campo->setFocus();
}

// ---- Finding rows ------------------------------------------------------------------------------

int CMtoListaDlg::GetCodigoBien()
{
    return PrimerNumOrdenLibre();
}

int CMtoListaDlg::LocalizarRegistroCodigo(int nNumOrden)
{
    if (!m_bTablaAbierta)
        return 0;
    return ProtegerDao(0, [&] {
        m_pSet->m_strFilter = QStringLiteral("[CDDECLAR] = ? AND [NUMORDEN] = ?");
        m_pSet->m_lstParametros = {m_sCodDeclar, nNumOrden};
        m_pSet->Requery();
        // Since 0 means not found, a row numbered 0 could never be located; order numbers have to
        // be non-zero.
        return m_pSet->IsEOF() ? 0 : nNumOrden;
    });
}

int CMtoListaDlg::LocalizarRegistroBD()
{
    QString sFiltro;
    QVariantList aParametros;
    CondicionLista(sFiltro, aParametros);
    for (const char* szColumna : m_decl.aszDuplicado) {
        for (const CCampoMto& campo : m_decl.campos) {
            if (campo.szColumna && qstrcmp(campo.szColumna, szColumna) == 0) {
                // Conditions and parameters grow in step because the markers are positional. With
                // DESCRIPC and DEVAREAL declared, the base filter becomes [CDDECLAR] = ? AND
                // [DESCRIPC] = ? AND [DEVAREAL] = ?, with three values in that order. A declared
                // column that no field carries adds nothing.
                sFiltro += QStringLiteral(" AND [%1] = ?").arg(Texto(szColumna));
                aParametros << ValorDeCampo(campo);
            }
        }
    }
    return ProtegerDao(0, [&] {
        m_pSet->m_strFilter = sFiltro;
        m_pSet->m_lstParametros = aParametros;
        m_pSet->m_strSort = QStringLiteral("NUMORDEN ASC");
        m_pSet->Requery();
        return m_pSet->IsEOF() ? 0 : m_pSet->GetFieldValue(kNumOrden).toInt();
    });
}

bool CMtoListaDlg::MostrarElegida()
{
    if (!LocalizarRegistroCodigo(NumOrdenElegido())) {
        MostrarMensaje(CargarTexto(IDS_BIEN_ELIMINADO), MB_OK | MB_ICONERROR);
        RellenarLista();
        return false;
    }
    BD_a_Ventana();
    return true;
}

// ---- Writing ----------------------------------------------------------------------------------

bool CMtoListaDlg::AltaDuplicada()
{
    // A declaration without duplicate columns stops here, before the search could match any row of
    // the list.
    if (m_decl.aszDuplicado.empty() || !LocalizarRegistroBD())
        return false;
    MostrarMensaje(CargarTexto(m_decl.nMensajeDuplicado), MB_OK | MB_ICONERROR);
    return true;
}

bool CMtoListaDlg::Alta()
{
    return InsertarRegistroVentanaBD() != 0;
}

int CMtoListaDlg::InsertarRegistroVentanaBD()
{
    const int n = GetCodigoBien();
    if (!n)
        return 0;
    const bool bGrabada = GrabarFila(true, [&] {
        // Starting from nulls means a column that neither the key, the fields, the fixed values
        // nor the kept values set is stored as null.
        for (int i = 0; i < m_pSet->GetFieldCount(); ++i)
            m_pSet->SetFieldNull(i);
        EscribirClave(n);
        Ventana_a_BD();
        // The kept values go last, over anything the fields wrote. The list is empty outside
        // Modif, so a plain Alta copies nothing here.
        for (qsizetype i = 0; i < m_aConservados.size(); ++i)
            m_pSet->SetFieldValue(Texto(m_decl.aszConservadas[size_t(i)]), m_aConservados.at(i));
    });
    return bGrabada ? n : 0;
}

bool CMtoListaDlg::EliminarRegistroActual()
{
    return BorrarFilaActual();
}

bool CMtoListaDlg::Modif()
{
    CDaoTransaccion transaccion(*BaseDatosAnfitrion());
    // A row removed meanwhile by someone else is simply written anew.
    m_aConservados.clear();
    if (LocalizarRegistroCodigo(m_nNumOrdenModif)) {
        // These values have to be read before the deletion below, while the recordset still stands
        // on the old row.
        for (const char* szColumna : m_decl.aszConservadas)
            m_aConservados << Valor(szColumna);
        if (!EliminarRegistroActual())
            return false;
    }
    // The old row is already deleted, so its number counts as free. With rows 1, 2 and 3,
    // modifying 2 gives 2 again; with rows 1, 3 and 4, modifying 4 gives 2, and the dependent rows
    // must then move from 4 to 2.
    const int nNuevo = InsertarRegistroVentanaBD();
    m_aConservados.clear();
    if (!nNuevo || (nNuevo != m_nNumOrdenModif && !RenumerarDependientes(m_nNumOrdenModif, nNuevo)))
        return false;
    transaccion.Confirmar();
    return true;
}

bool CMtoListaDlg::PasarGuardia()
{
    return PasarGuardiaTimeStamp();
}

void CMtoListaDlg::Baja()
{
    if (MostrarMensaje(CargarTexto(m_decl.nPreguntaBaja), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!PasarGuardia())
        return;
    // The number is taken while the row still exists, as the dependent rows are found by it.
    const int nNumOrden = m_pSet->GetFieldValue(kNumOrden).toInt();
    CDaoTransaccion transaccion(*BaseDatosAnfitrion());
    // Dependents go first, and a refusal there leaves the row undeleted. An override of
    // EliminarDependientes must not move m_pSet, because the next call deletes its current row.
    if (EliminarDependientes(nNumOrden) && EliminarRegistroActual())
        transaccion.Confirmar();
}

bool CMtoListaDlg::ValidarBienes()
{
    return true;
}

// ---- Commands ----------------------------------------------------------------------------------

void CMtoListaDlg::OnBtnAlta()
{
    m_nModo = MODO_ALTA;
    RevisarEstadoBotones();
    // Focus waits until RevisarEstadoBotones has enabled the fields, since Qt gives no focus to a
    // disabled widget.
    EnfocarEdicion();
}

void CMtoListaDlg::OnBtnModif()
{
    if (!MostrarElegida())
        return;
    // Modif finds the old row by this stored number, not by the grid or the recordset's position
    // at that time.
    m_nNumOrdenModif = NumOrdenElegido();
    m_nModo = MODO_MODIFICACION;
    RevisarEstadoBotones();
    EnfocarEdicion();
}

void CMtoListaDlg::OnBtnCons()
{
    if (!MostrarElegida())
        return;
    m_nModo = MODO_CONSULTA;
    RevisarEstadoBotones();
}

void CMtoListaDlg::OnBtnBaja()
{
    if (!LocalizarRegistroCodigo(NumOrdenElegido())) {
        MostrarMensaje(CargarTexto(IDS_BIEN_ELIMINADO), MB_OK | MB_ICONERROR);
    } else {
        BD_a_Ventana();
        Baja();
    }
    m_nModo = MODO_EXAMINAR;
    LimpiarBien();
    RevisarEstadoBotones();
    // The list is read again even after a No. No first row is picked, since deleting needs an
    // editable dialog and SeleccionarPrimeraFila acts only on a read-only one.
    RellenarLista();
}

void CMtoListaDlg::OnBtnOk()
{
    // Consulting skips straight to the common ending. A refused duplicate ends there too and loses
    // what was typed, while a failed check, guard or write returns early and keeps the mode and
    // the fields.
    if (m_nModo == MODO_ALTA || m_nModo == MODO_MODIFICACION) {
        if (!ValidarDatos())
            return;
        // A refused duplicate writes nothing, so it leaves the stamp alone.
        if (m_nModo != MODO_ALTA || !AltaDuplicada()) {
            // A row not written stays in the fields, to be accepted again.
            if (!PasarGuardia() || !(m_nModo == MODO_ALTA ? Alta() : Modif()))
                return;
        }
    }
    m_nModo = MODO_EXAMINAR;
    LimpiarBien();
    RevisarEstadoBotones();
    RellenarLista();
    // This has an effect after consulting in a read-only dialog, where it picks the first row, not
    // the one just consulted.
    SeleccionarPrimeraFila();
}

void CMtoListaDlg::OnBtnCancel()
{
    m_nModo = MODO_EXAMINAR;
    LimpiarBien();
    // Nothing was written, so the list is not read again.
    RevisarEstadoBotones();
}

void CMtoListaDlg::OnBtnCerrar()
{
    if (ValidarBienes())
        done(IDOK);
}
