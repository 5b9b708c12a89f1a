/*
 * Gives the dialogs their start-up hooks, run before QDialog handles the show event, and ends a
 * rejected one with IDCANCEL.
 */
#include "dialogs/filing/dialogomodal.h"

#include "foundation/tesalapp.h"

#include <QShowEvent>

void CDialogoModal::reject()
{
    done(IDCANCEL);
}

void CDialogoModal::showEvent(QShowEvent* evento)
{
    if (!evento->spontaneous()) {
        if (!m_bIniciado) {
            m_bIniciado = true;
            OnInitDialog();
        }
        OnShowWindow();
    }
    QDialog::showEvent(evento);
}
