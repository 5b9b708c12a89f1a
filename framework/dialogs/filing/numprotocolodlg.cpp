/*
 * Edits a protocol number, its bis mark and the date of the deed by copying them between members
 * and controls. The setters must run before the dialog is shown, when OnShowWindow loads the
 * controls through Variables2Ventana. RevisarEstadoBotones then runs on changes of number or date
 * and keeps "Aceptar" disabled until there are both. accept reads the controls back and closes
 * only if the date is not in the future.
 */
#include "dialogs/filing/numprotocolodlg.h"

#include "foundation/tesalapp.h"
#include "view/plantilladialogo.h"

namespace {

const CRegistroTextos registro({
    {IDS_FECHA_DOCUMENTO_FUTURA, "La fecha del documento no puede ser superior a la fecha actual."},
});

constexpr int kLongitudProtocolo = 6;

// The small black squares that mark a required value.
void MarcarObligatorio(QLabel& marca)
{
    // A label does not paint its own background by default; without this the black set below would
    // not show.
    marca.setAutoFillBackground(true);
    QPalette paleta = marca.palette();
    paleta.setColor(QPalette::Window, Qt::black);
    marca.setPalette(paleta);
}

} // namespace

CNumProtocoloDlg::CNumProtocoloDlg(bool bConFecha, QWidget* parent)
    : CDialogoModal(parent)
    , m_fechaDocumento(QDateTime::currentDateTime())
    , m_bConFecha(bConFecha)
    , m_lblNumero(QStringLiteral("Nº de Protocolo"))
    , m_lblBis(QStringLiteral("Marque este check sólo en caso de Protocolo Bis"))
    , m_lblFecha(QStringLiteral("Fecha de la Escritura"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
    , m_btnCancelar(QStringLiteral("Cancelar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Nº de Protocolo"), 192, 90);
    plantilla.Colocar(m_lblNumero, 0, 10, 12, 80, 8);
    plantilla.Colocar(m_editNumero, IDC_NUM_PROTOCOLO, 110, 10, 55, 12);
    plantilla.Colocar(m_marcaNumero, 0, 170, 14, 4, 4);
    plantilla.Colocar(m_lblBis, 0, 10, 30, 150, 16);
    plantilla.Colocar(m_chkBis, IDC_BIS, 170, 31, 10, 10);
    plantilla.Colocar(m_lblFecha, 0, 10, 50, 80, 8);
    plantilla.Colocar(m_fecha, IDC_FECHA, 110, 48, 55, 12);
    plantilla.Colocar(m_marcaFecha, 0, 170, 52, 4, 4);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 80, 70, 50, 14);
    plantilla.Colocar(m_btnCancelar, IDC_CANCELAR, 135, 70, 50, 14);

    m_lblBis.setWordWrap(true);
    m_editNumero.setMaxLength(kLongitudProtocolo);
    MarcarObligatorio(m_marcaNumero);
    MarcarObligatorio(m_marcaFecha);
    // Closed until RevisarEstadoBotones opens it for callers that asked for the date.
    m_fecha.setEnabled(false);
    m_btnAceptar.setDefault(true);
    connect(&m_editNumero, &QLineEdit::textChanged, this, &CNumProtocoloDlg::RevisarEstadoBotones);
    connect(&m_fecha, &CDateTimeOptCtrl::CambioFecha, this, &CNumProtocoloDlg::RevisarEstadoBotones);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CNumProtocoloDlg::accept);
    connect(&m_btnCancelar, &QPushButton::clicked, this, &CNumProtocoloDlg::reject);
}

void CNumProtocoloDlg::OnShowWindow()
{
    m_editNumero.m_bFondoSolido = true;
    m_fecha.SetTime(QDateTime::currentDateTime());
    // The date starts hidden only when the caller asks for it and has not marked one as chosen
    // with "S"; a date that cannot be edited is shown.
    if (m_bConFecha && !m_bFechaSelected)
        m_fecha.OcultarFecha();
    else
        m_fecha.MostrarFecha();
    Variables2Ventana();
    RevisarEstadoBotones();
}

void CNumProtocoloDlg::Variables2Ventana()
{
    m_fecha.SetTime(m_fechaDocumento);
    m_chkBis.setChecked(m_bBis);
    m_editNumero.setText(m_strNumProtocolo);
}

void CNumProtocoloDlg::Ventana2Variables()
{
    m_strNumProtocolo = m_editNumero.text();
    m_bBis = m_chkBis.isChecked();
    m_fechaDocumento = m_fecha.GetTime();
    // Set whether or not the date could be edited, so GetFechaSelected gives "S" after accepting,
    // and the same dialog opened again shows its date.
    m_bFechaSelected = true;
}

void CNumProtocoloDlg::RevisarEstadoBotones()
{
    // The bis mark takes no part here, which is why its check box is not connected to this method.
    m_btnAceptar.setEnabled(!m_editNumero.text().isEmpty() && m_fecha.HayFecha());
    m_fecha.setEnabled(m_bConFecha);
}

void CNumProtocoloDlg::accept()
{
    // The check below works on the member, so the window has to be read first.
    Ventana2Variables();
    // The comparison is between date and time, not between days alone: a moment later today counts
    // as future.
    if (m_fechaDocumento > QDateTime::currentDateTime()) {
        MostrarMensaje(CargarTexto(IDS_FECHA_DOCUMENTO_FUTURA), MB_OK | MB_ICONERROR);
        return;
    }
    done(IDOK);
}
