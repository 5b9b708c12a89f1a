// What the buttons, the calendar and the deceased's check boxes of page 1
// do.
#include "form660/pelvanp1view.h"

#include "form660/constantespelvan.h"
#include "form660/paginaspelvan.h"

#include "dialogs/assets/guardiatimestamp.h"
#include "dialogs/filing/notariosdlg.h"
#include "dialogs/filing/numprotocolodlg.h"
#include "dialogs/participants/mtointervdlg.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/controles/edittrans.h"

#include <QAbstractButton>
#include <QDateTimeEdit>

using namespace Pelvan;

namespace {

// Nothing below names this object: it exists for what its constructor does with the pairs of id
// and text. Removing it as unused would take away the texts the handlers ask for by id.
const CRegistroTextos registro({
    {CPelvanP1View::IDS_INTRODUZCA_INTERVINIENTES, "Introduzca los Datos de todos los Intervinientes de la Sucesión."},
    {CPelvanP1View::IDS_ELIMINAR_REDUCCION_AGRARIA,
     "Para contrato privado, no pueden existir reducciones por Adquisición de explotación agraria o fincas "
     "rústicas. ¿Desea eliminarlas ahora?"},
    {CPelvanP1View::IDS_SUCESION_REINICIADA,
     "Han cambiado los herederos de la declaración: se han borrado el tipo de sucesión y el caso de cálculo "
     "(casilla 188). Elija de nuevo el reparto con el botón de participación de la página 10; los herederos que "
     "siguen conservan sus porcentajes e importes."},
});

// What a click on a kind of document writes in box 187 (no document date
// chosen yet): two letters, where the protocol dialog writes one.
const QString kFechaNoElegida = QStringLiteral("NO");
constexpr int kCasFechaElegida = 187;
constexpr int kCasProtocoloBis = 185;
// The reductions for an agrarian exploitation, which a private document
// cannot have.
const QString kReduccionAgraria = QStringLiteral("05");
// The model the notary dialog shows its legend for.
const QString kModeloNotarios = QStringLiteral("650");

bool Marcada(const CPelvanP1View& vista, int nId)
{
    return vista.Control<QAbstractButton>(nId)->isChecked();
}

// QAbstractButton::setChecked emits toggled but not clicked, so a slot tied to clicked does not
// run for the box cleared here. Handlers clear only the opposite box, and both boxes of a pair can
// therefore be off.
void Desmarcar(const CPelvanP1View& vista, int nId)
{
    vista.Control<QAbstractButton>(nId)->setChecked(false);
}

} // namespace

// The type in the document and the case in box CAS_CASO_CALCULO depend on each other, so the
// handlers here set them together through this method. An empty type means that no succession is
// chosen.
void CPelvanP1View::FijarTipoSucesion(const QString& sTipo)
{
    CPelvanDoc* pDoc = Doc();
    pDoc->m_sTipoSucesion = sTipo;
    pDoc->SetCasilla(CAS_CASO_CALCULO, 0, CasoCalculo(false, sTipo));
}

// ---- Participants ----------------------------------------------------------------------------

void CPelvanP1View::OnBtnIntervinientes()
{
    CPelvanDoc* pDoc = Doc();
    // Outside editing the dialog still opens, but without this request, and its result is dropped
    // further down.
    if (pDoc->EsModoEdicion())
        MostrarMensaje(CargarTexto(IDS_INTRODUZCA_INTERVINIENTES), MB_OK | MB_ICONINFORMATION);
    // Saves the page before the guard and the dialog, so what has been typed is already in the
    // document when either of them works with it.
    SalvarDatos();
    if (!PasarGuardiaTimeStamp(pDoc))
        return;
    // Taken before the dialog, because the comparison further down needs the heirs as they were.
    const QStringList aHerederos = pDoc->HerederosSucesion();
    CMtoIntervDlg dlg(pDoc->EsModoEdicion(), pDoc->GetCodModelo(), pDoc->GetCodDeclar(), m_fechaDevengo);
    // An accepted dialog changes nothing here when the document is not being edited.
    if (dlg.DoModal() != IDOK || !pDoc->EsModoEdicion())
        return;
    pDoc->InicializarDatosIntervinientes();
    // The succession stands while the same heirs inherit; other heirs,
    // another succession: it is asked for again.
    const bool bOtrosHerederos = pDoc->HerederosSucesion() != aHerederos;
    // Must be read before the type is reset below; afterwards there would be no telling whether a
    // succession was lost.
    const bool bHabiaSucesion = !pDoc->m_sTipoSucesion.isEmpty();
    if (bOtrosHerederos)
        pDoc->ReiniciarSucesion();
    pDoc->LimpiarSujetosPasivosInexistentes();
    pDoc->SetCodOficina(CAS_OFICINA, CAS_MUNICIPIO_CAUSANTE);
    // Shows the renewed document. With the same heirs the work ends here, and type and calculation
    // case stay untouched.
    CargarDatos();
    if (!bOtrosHerederos)
        return;
    // The heirs may make another case of a succession without a will.
    const bool bSinTestamento = Marcada(*this, IDC_TESTAMENTO_NO) && EsTipoOrdinarioDoc();
    // Without a will the type is worked out again from the new heirs, keeping their shares; in
    // every other case it is left empty for the user to choose.
    FijarTipoSucesion(bSinTestamento ? pDoc->ActualizarCaracSucesionConservandoCuotas() : QString());
    // The user is told only when a type existed and none has taken its place, not when a new one
    // was found or there was none before.
    if (bHabiaSucesion && pDoc->m_sTipoSucesion.isEmpty())
        MostrarMensaje(CargarTexto(IDS_SUCESION_REINICIADA), MB_OK | MB_ICONINFORMATION);
}

// ---- The accrual date ----------------------------------------------------------------------

void CPelvanP1View::OnCloseupFechaDevengo()
{
    // Leaving the calendar checks the date first (OnFechaDevengoLostFocus,
    // queued by the focus change); this comes after it.
    Control(IDC_INTERV_CAUSANTE)->setFocus(Qt::OtherFocusReason);
    // Queued on the view itself, so Qt drops the call if the view is destroyed before it runs.
    // Called directly, it would run ahead of the focus handler and test the date too early.
    QMetaObject::invokeMethod(
        this,
        [this] {
            CPelvanDoc* pDoc = Doc();
            if (pDoc->GetCasilla(CAS_TIPO_DECLARACION, 0) != QLatin1String("2"))
                return;
            QList<CTesalDoc::stError> aErrores;
            pDoc->ValidarFechaDevengo(aErrores);
            pDoc->ObtenerDetallesListaErrores(aErrores);
            // Any other finding, or more than one, has already been reported by
            // OnFechaDevengoLostFocus, so it is not repeated here.
            if (aErrores.size() == 1 && aErrores.first().sCodigo == CONST_ERR_660A100030)
                MostrarMensaje(QStringLiteral("- ") + aErrores.first().sTexto + u'\n', MB_OK | MB_ICONINFORMATION);
        },
        Qt::QueuedConnection);
}

void CPelvanP1View::OnFechaDevengoLostFocus()
{
    if (!ModeloActivo())
        return;
    CPelvanDoc* pDoc = Doc();
    auto* pFecha = Control<QDateTimeEdit>(IDC_FECHA_DEVENGO);
    // Kept so that a rejected date can be put back in both the member and the control.
    const QDateTime anterior = m_fechaDevengo;
    m_fechaDevengo = pFecha->dateTime();
    SalvarDatos();
    QList<CTesalDoc::stError> aErrores;
    pDoc->ValidarFechaDevengo(aErrores);
    if (!aErrores.isEmpty()) {
        pDoc->ObtenerDetallesListaErrores(aErrores);
        QString sMensaje;
        for (const CTesalDoc::stError& error : std::as_const(aErrores))
            sMensaje += QStringLiteral("- ") + error.sTexto + u'\n';
        // A declaration of kind "2" hears of that finding alone when the
        // calendar closes, and keeps the date.
        const bool bAlCerrar = pDoc->GetCasilla(CAS_TIPO_DECLARACION, 0) == QLatin1String("2") && aErrores.size() == 1
                               && aErrores.first().sCodigo == CONST_ERR_660A100030;
        // Apart from that one case any finding rejects the date: all messages appear in one box
        // and the earlier date returns.
        if (!bAlCerrar) {
            MostrarMensaje(sMensaje, MB_OK | MB_ICONINFORMATION);
            m_fechaDevengo = anterior;
            pFecha->setDateTime(anterior);
        }
    }
    // Taken from m_fechaDevengo after the check, so the three boxes show the date that was kept.
    // Day and month are padded to two digits: 5 March 2020 gives "05", "03" and "2020".
    const QDate dia = m_fechaDevengo.date();
    FijarTexto(IDC_DIA_FALLECIMIENTO, QStringLiteral("%1").arg(dia.day(), 2, 10, QLatin1Char('0')));
    FijarTexto(IDC_MES_FALLECIMIENTO, QStringLiteral("%1").arg(dia.month(), 2, 10, QLatin1Char('0')));
    FijarTexto(IDC_ANO_FALLECIMIENTO, QString::number(dia.year()));
}

// ---- Will and kind of document -----------------------------------------------------------

void CPelvanP1View::OnTestamento_S()
{
    CPelvanDoc* pDoc = Doc();
    // The click has already changed the box, so this is its new state; a second click on the same
    // box leaves both answers off.
    const bool bTestamento = Marcada(*this, IDC_TESTAMENTO_SI);
    if (bTestamento)
        Desmarcar(*this, IDC_TESTAMENTO_NO);
    if (EsTipoOrdinarioDoc())
        pDoc->LimpiarBaseCalculosAnexo10();
    pDoc->m_bSucesionTestada = bTestamento;
    // Runs on checking and on unchecking: a will gives no type by itself, so the former one is
    // dropped either way.
    FijarTipoSucesion(QString());
}

void CPelvanP1View::OnTestamento_N()
{
    CPelvanDoc* pDoc = Doc();
    pDoc->m_bSucesionTestada = false;
    if (Marcada(*this, IDC_TESTAMENTO_NO)) {
        Desmarcar(*this, IDC_TESTAMENTO_SI);
        // For an ordinary document the type is derived from the heirs. For other kinds the present
        // type stays and only its calculation case is written again.
        FijarTipoSucesion(EsTipoOrdinarioDoc() ? pDoc->ActualizarCaracSucesion(false) : pDoc->m_sTipoSucesion);
        return;
    }
    // With neither answer marked there is no basis for a type, so it is removed, and for an
    // ordinary document the calculation bases of annex 10 go too.
    FijarTipoSucesion(QString());
    if (EsTipoOrdinarioDoc())
        pDoc->LimpiarBaseCalculosAnexo10();
}

void CPelvanP1View::OnPrivado()
{
    CPelvanDoc* pDoc = Doc();
    // Unchecking the box only saves the page; notary, protocol and reductions are touched only
    // when it becomes checked.
    if (Marcada(*this, IDC_PRIVADO)) {
        Desmarcar(*this, IDC_PUBLICO);
        for (int nId : {IDC_NOTARIO_APELLIDOS, IDC_NOTARIO_NOMBRE, IDC_PROTOCOLO_ANO, IDC_PROTOCOLO_NUMERO})
            FijarTexto(nId, QString());
        pDoc->m_sCodNotario.clear();
        pDoc->m_sProtocoloBis.clear();
        pDoc->SetCasilla(kCasFechaElegida, 0, kFechaNoElegida);
        // Not the same list as above: here the two controls that open the notary and protocol
        // dialogs are disabled, along with the name boxes.
        for (int nId : {IDC_NOTARIO_APELLIDOS, IDC_NOTARIO_NOMBRE, IDC_PROTOCOLO, IDC_NOTARIO})
            Habilitar(nId, false);
        // The question appears only if such a reduction exists. With a No the reductions stay and
        // the document is private all the same.
        if (pDoc->ExisteReduccionExpAgraria(pDoc->GetCodDeclar())
            && MostrarMensaje(CargarTexto(IDS_ELIMINAR_REDUCCION_AGRARIA), MB_YESNO | MB_ICONQUESTION) == IDYES) {
            pDoc->EliminarReduccion(kReduccionAgraria, -1, pDoc->GetCodDeclar());
            pDoc->InicializarDatosAnexo7();
        }
    }
    SalvarDatos();
}

void CPelvanP1View::OnPublico()
{
    CPelvanDoc* pDoc = Doc();
    const bool bPublico = Marcada(*this, IDC_PUBLICO);
    if (bPublico) {
        Desmarcar(*this, IDC_PRIVADO);
    } else {
        // The notary's code and the bis mark stay for a later public document.
        for (int nId : {IDC_NOTARIO_APELLIDOS, IDC_NOTARIO_NOMBRE, IDC_PROTOCOLO_ANO, IDC_PROTOCOLO_NUMERO})
            FijarTexto(nId, QString());
    }
    // Notary and protocol are open only while the public box is checked; unchecking it closes them
    // again.
    Habilitar(IDC_PROTOCOLO, bPublico);
    Habilitar(IDC_NOTARIO, bPublico);
    // Set on checking and on unchecking, so a change of kind always asks for the document date
    // again.
    pDoc->SetCasilla(kCasFechaElegida, 0, kFechaNoElegida);
    SalvarDatos();
}

// ---- Notary and protocol ---------------------------------------------------------------------

void CPelvanP1View::OnBtnNotario()
{
    CPelvanDoc* pDoc = Doc();
    SalvarDatos();
    if (!PasarGuardiaTimeStamp(pDoc))
        return;
    CNotariosDlg dlg(QString(), QString(), QString(), kModeloNotarios, this);
    // The filters of the last accepted search are handed back to the dialog, so the user goes on
    // from there.
    dlg.SetFiltroCodigo(pDoc->m_sFiltroCodNotario);
    dlg.SetFiltroNombre(pDoc->m_sFiltroNombreNotario);
    dlg.SetFiltroApellidos(pDoc->m_sFiltroApellidosNotario);
    // Cancelling leaves notary and filters as they were, since all of them are copied only after
    // this test.
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->m_bNotarioNuevo = dlg.GetNuevo();
    pDoc->m_sCodNotario = dlg.GetCodNotario();
    pDoc->m_sFiltroCodNotario = dlg.GetFiltroCodigo();
    pDoc->m_sFiltroNombreNotario = dlg.GetFiltroNombre();
    pDoc->m_sFiltroApellidosNotario = dlg.GetFiltroApellidos();
    if (pDoc->m_bNotarioNuevo) {
        // The user types the new notary's surnames and name.
        pDoc->m_sNotarioNombre1.clear();
        pDoc->m_sNotarioNombre2.clear();
        for (int nId : {IDC_NOTARIO_APELLIDOS, IDC_NOTARIO_NOMBRE}) {
            FijarTexto(nId, QString());
            Habilitar(nId, true);
        }
        Control(IDC_NOTARIO_APELLIDOS)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A notary chosen from the list brings the name along, so the boxes are closed to typing and
    // only show it. They may have been opened before by a new notary.
    dlg.GetNotario(pDoc->m_sNotarioNombre1, pDoc->m_sNotarioNombre2);
    Habilitar(IDC_NOTARIO_APELLIDOS, false);
    Habilitar(IDC_NOTARIO_NOMBRE, false);
    FijarTexto(IDC_NOTARIO_APELLIDOS, pDoc->m_sNotarioNombre1);
    FijarTexto(IDC_NOTARIO_NOMBRE, pDoc->m_sNotarioNombre2);
}

void CPelvanP1View::OnBtnProtocolo()
{
    CPelvanDoc* pDoc = Doc();
    CNumProtocoloDlg dlg(true, nullptr);
    dlg.SetNumProtocolo(Control<CEditTrans>(IDC_PROTOCOLO_NUMERO)->ObtenerCadena());
    dlg.SetFechaDocumento(m_fechaDocumento);
    dlg.SetProtocoloBis(pDoc->m_sProtocoloBis);
    // May be the "NO" that a click on the kind of document leaves in the box.
    dlg.SetFechaSelected(pDoc->GetCasilla(kCasFechaElegida, 0));
    if (dlg.DoModal() != IDOK || !pDoc->EsModoEdicion())
        return;
    // Number, date, bis mark and box 187 are taken over together, and only after an accepted
    // dialog in edit mode.
    FijarTexto(IDC_PROTOCOLO_NUMERO, dlg.GetNumProtocolo().toUpper());
    m_fechaDocumento = dlg.GetFechaDocumento();
    // The year of the document's date, which is separate from the accrual date in m_fechaDevengo.
    FijarTexto(IDC_PROTOCOLO_ANO, QString::number(m_fechaDocumento.date().year()));
    pDoc->m_sProtocoloBis = dlg.GetProtocoloBis();
    pDoc->SetCasilla(kCasProtocoloBis, 0, dlg.GetProtocoloBis());
    // Replaces the "NO" with the dialog's own answer, so box 187 tells again whether a date was
    // chosen.
    pDoc->SetCasilla(kCasFechaElegida, 0, dlg.GetFechaSelected());
}
