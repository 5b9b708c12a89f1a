#pragma once

#include <QDialog>

class QShowEvent;

// A dialog run the way its callers expect: DoModal answers IDOK, IDCANCEL
// (Cancel, Esc and the close box) or the dialog's own code. OnInitDialog
// runs once, when the dialog first shows; OnShowWindow every time it is
// shown for a run, after it (not when the window system merely shows it
// again, as for a restored window).
class CDialogoModal : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    int DoModal() { return exec(); }
    void reject() override;

protected:
    virtual void OnInitDialog() {}
    virtual void OnShowWindow() {}
    void showEvent(QShowEvent* evento) override;

private:
    bool m_bIniciado = false;
};
