#pragma once

#include "foundation/progreso.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

// The progress window behind MostrarBarra: a bar and one line of text in a
// small frame without title bar. Escape does not close it.
class CGenerandoDlg : public QDialog
{
    Q_OBJECT

public:
    // Numbers of the dialog and its controls, also their object names.
    enum : int { IDD = 1159, IDC_BARRA = 1588, IDC_TEXTO = 1589 };

    explicit CGenerandoDlg(QWidget* parent = nullptr);

    // One step of 10 out of 100, back to the start after the top; only when
    // 250 ms have passed since the last step or since the window was made.
    void Paso();

    // Changes the text and repaints at once.
    void SetTexto(const QString& texto);

    // Brings the window to the front, shown and painted.
    void Mostrar();
    // Shows it once `nEsperaMs` have passed with no modal dialog up.
    void MostrarTrasEspera(int nEsperaMs);

    void reject() override;

private:
    // Sets the text without the immediate repaint.
    friend void ::SetTexto(const QString& texto);

    void MostrarSiToca();

    QProgressBar m_barra;
    QLabel m_texto;
    QElapsedTimer m_ultimoPaso;
    // A window waiting to be shown: the end of its wait, started over while
    // a modal dialog is up, and the clock that looks at it from the event loop.
    bool m_bPendiente = false;
    int m_nEsperaMs = 0;
    QDeadlineTimer m_espera;
    QTimer m_reloj;
};
