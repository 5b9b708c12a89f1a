#pragma once

#include "foundation/tesalapp.h"

#include <QDialog>

class QShowEvent;

// A modal filing dialog run the way its callers expect: DoModal answers
// IDOK, IDCANCEL (Cancel, Esc and the close box) or the dialog's own code;
// OnInitDialog runs once, when the dialog first shows, and OnShowWindow
// every time it shows, after it.
class CDialogoModal : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    int DoModal() { return exec(); }
    void reject() override { done(IDCANCEL); }

protected:
    virtual void OnInitDialog() {}
    virtual void OnShowWindow() {}
    void showEvent(QShowEvent* evento) override;

private:
    bool m_bIniciado = false;
};
