#include "dialogs/filing/dialogomodal.h"

void CDialogoModal::showEvent(QShowEvent* evento)
{
    if (!m_bIniciado) {
        m_bIniciado = true;
        OnInitDialog();
    }
    OnShowWindow();
    QDialog::showEvent(evento);
}
