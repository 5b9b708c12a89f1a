/*
 * Adds a census action to the NIF field of a participants window; its icon and its shortcut both
 * end in the window's own WebService_GetInformacion().
 */
#include "consultacenso.h"

#include "dialogs/participants/mtointervdlg.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>

namespace {

const QString kNombreAccion = QStringLiteral("ConsultarCenso");

} // namespace

void OfrecerConsultaCenso(CMtoIntervDlg& dialogo)
{
    // The field is found by its control number written as text; without it nothing is added.
    auto* pNif = dialogo.findChild<QLineEdit*>(QString::number(CMtoIntervDlg::IDC_NIF));
    if (!pNif || pNif->findChild<QAction*>(kNombreAccion))
        return;
    auto* accion = new QAction(dialogo.style()->standardIcon(QStyle::SP_FileDialogContentsView),
                               QStringLiteral("Consultar el NIF en el censo (F3)"), pNif);
    accion->setObjectName(kNombreAccion);
    accion->setShortcut(Qt::Key_F3);
    accion->setShortcutContext(Qt::WidgetShortcut);
    // With the window as context, the connection ends when it is destroyed, so the captured
    // reference is not used afterwards.
    QObject::connect(accion, &QAction::triggered, &dialogo, [&dialogo, pNif] {
        if (pNif->isEnabled())
            dialogo.WebService_GetInformacion();
    });
    pNif->addAction(accion, QLineEdit::TrailingPosition);
}
