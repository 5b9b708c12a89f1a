/*
 * Shows a notice about altered copies until the user asks not to see it again.
 * AvisarAlteracionesImpresion checks the stored preference, opens the dialog if it is not turned
 * off, and writes the preference only when the dialog returns IDOK.
 */
#include "view/impresion/avisoimpresiondlg.h"

#include "foundation/ficheroini.h"
#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "view/plantilladialogo.h"

namespace {

// The value of "AvisoAltFisicas" that turns the notice off.
const QString kAvisoDesactivado = QStringLiteral("0");

} // namespace

CAvisoImpresionDlg::CAvisoImpresionDlg(QWidget* parent)
    : QDialog(parent)
    , m_texto(QStringLiteral(
          "No se admitirán aquellos ejemplares que presenten alteraciones posteriores a su impresión."))
    , m_chkNoMostrar(QStringLiteral("No volver a mostrar este aviso"))
    , m_btnAceptar(QStringLiteral("Aceptar"))
{
    const CPlantillaDialogo plantilla(*this, IDD, QStringLiteral("Plorin"), 350, 76);
    plantilla.ColocarIcono(m_icono, 7, 7);
    plantilla.Colocar(m_texto, 0, 38, 14, 305, 9);
    plantilla.Colocar(m_chkNoMostrar, IDC_NO_MOSTRAR, 38, 34, 150, 10);
    plantilla.Colocar(m_btnAceptar, IDC_ACEPTAR, 150, 55, 50, 14);

    m_btnAceptar.setDefault(true);
    connect(&m_btnAceptar, &QPushButton::clicked, this, &CAvisoImpresionDlg::accept);
}

void CAvisoImpresionDlg::showEvent(QShowEvent* evento)
{
    // Done on showing, not in the constructor, so that a value assigned to m_nNoMostrar before
    // DoModal reaches the box.
    m_chkNoMostrar.setChecked(m_nNoMostrar != 0);
    QDialog::showEvent(evento);
}

void CAvisoImpresionDlg::accept()
{
    m_nNoMostrar = m_chkNoMostrar.isChecked() ? 1 : 0;
    // The code reports the box, not the button: accepting with the box clear returns IDCANCEL,
    // just like closing the dialog.
    done(m_nNoMostrar != 0 ? IDOK : IDCANCEL);
}

void CAvisoImpresionDlg::reject()
{
    // m_nNoMostrar is left as it was, so a tick made before closing is dropped.
    done(IDCANCEL);
}

void AvisarAlteracionesImpresion(QWidget* parent)
{
    // A file that cannot be read gives no value: the notice shows.
    const QString sClave = CargarTexto(IDS_AVISO_ALT_FISICAS);
    if (LeerPreferencia(sClave) == kAvisoDesactivado)
        return;
    if (CAvisoImpresionDlg(parent).DoModal() == IDOK)
        EscribirPreferencia(kAvisoDesactivado, sClave);
}
