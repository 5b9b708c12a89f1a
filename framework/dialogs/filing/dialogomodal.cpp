#include "dialogs/filing/dialogomodal.h"

#include "foundation/tesalapp.h"

#include <QShowEvent>

void CDialogoModal::reject()
{
    done(IDCANCEL);
}

void CDialogoModal::showEvent(QShowEvent* evento)
{
    // Not when the window system shows it again (a restored window).
    if (!evento->spontaneous())
        OnInitDialog();
    QDialog::showEvent(evento);
}
