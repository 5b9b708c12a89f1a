#pragma once

#include "dialogs/filing/dialogomodal.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

// The notice on the anti-fraud law: a rich text (RTF) of the notices table
// shown read-only, a link button that opens the web address the text holds
// and "Aceptar", which ends the dialog with 1823.
class CLeyFraudeFiscalDlg : public CDialogoModal
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int { IDD = 1306, IDC_TEXTO = 1824, IDC_ACEPTAR = 1823, IDC_ENLACE = 1825 };

    explicit CLeyFraudeFiscalDlg(QWidget* parent = nullptr);


    // The notice of that code in force on the date (PATEXTOS). A notice of
    // 1 to 19 characters is the code of the real one, looked up once more on
    // the same date. Empty when there is none; a database error is shown.
    static QString ObtenerTexto(const QString& sCodigo, const QDateTime& fecha);
    // The rich text to show.
    bool SetTexto(const QString& sTexto);

    // The web address of the notice: from its first "https" up to a
    // backslash, a blank, a quote, a brace or the end of the text.
    static QString DireccionEnlace(const QString& sTexto);

protected:
    void OnInitDialog() override;

private:
    void OnEnlace();

    QPushButton m_btnEnlace;
    QTextEdit m_texto;
    QPushButton m_btnAceptar;
    QLabel m_icono;

    QString m_strTexto;
};
