#pragma once

#include <QDialog>

class QShowEvent;

// A dialog as the forms run it: DoModal answers IDOK or IDCANCEL, Esc and
// the close box cancel, and OnInitDialog prepares the window each time it
// is shown for a run.
class CDialogoModal : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

    int DoModal() { return exec(); }
    void reject() override;

protected:
    virtual void OnInitDialog() {}
    void showEvent(QShowEvent* evento) override;
};
