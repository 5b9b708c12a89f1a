#include "foundation/generandodlg.h"

#include <QApplication>
#include <QFontMetrics>
#include <new>

namespace {

CGenerandoDlg* g_pDialogo = nullptr;
// Opens outstanding on top of the first.
int g_nAnidados = 0;

constexpr int kPaso = 10;
constexpr qint64 kIntervaloPasoMs = 250;
// How often a window waiting to be shown looks at its wait.
constexpr int kIntervaloEsperaMs = 50;

// A rectangle given in dialog units of the font, as dialog templates measure
// it: a quarter of the average character width, an eighth of its height.
QRect enPixeles(const QFontMetrics& fm, int x, int y, int ancho, int alto)
{
    const int baseX = (fm.horizontalAdvance(
                           QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
                       + 26) / 52;
    const int baseY = fm.height();
    return QRect(x * baseX / 4, y * baseY / 8, ancho * baseX / 4, alto * baseY / 8);
}

} // namespace

CGenerandoDlg::CGenerandoDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
    , m_barra(this)
    , m_texto(QStringLiteral("Se está generando la Autoliquidación"), this)
{
    setObjectName(QString::number(IDD));
    m_barra.setObjectName(QString::number(IDC_BARRA));
    m_texto.setObjectName(QString::number(IDC_TEXTO));

    setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    const QFontMetrics fm(font());
    setFixedSize(enPixeles(fm, 0, 0, 192, 49).size());
    m_texto.setGeometry(enPixeles(fm, 7, 6, 178, 12));
    m_texto.setAlignment(Qt::AlignCenter);
    m_barra.setGeometry(enPixeles(fm, 7, 24, 178, 18));
    m_barra.setRange(0, 100);
    m_barra.setValue(0);
    m_barra.setTextVisible(false);

    m_ultimoPaso.start();
    m_reloj.setInterval(kIntervaloEsperaMs);
    connect(&m_reloj, &QTimer::timeout, this, &CGenerandoDlg::MostrarSiToca);
}

void CGenerandoDlg::Mostrar()
{
    m_bPendiente = false;
    m_reloj.stop();
    show();
    raise();
    activateWindow();
    repaint();
}

void CGenerandoDlg::MostrarTrasEspera(int nEsperaMs)
{
    m_bPendiente = true;
    m_nEsperaMs = nEsperaMs;
    m_espera.setRemainingTime(nEsperaMs);
    m_reloj.start();
}

void CGenerandoDlg::MostrarSiToca()
{
    if (!m_bPendiente)
        return;
    // The time the user spends answering a dialog is no work of the operation.
    if (QApplication::activeModalWidget()) {
        m_espera.setRemainingTime(m_nEsperaMs);
        return;
    }
    if (m_espera.hasExpired())
        Mostrar();
}

void CGenerandoDlg::Paso()
{
    // Called from busy loops: one clock read when it is too early.
    if (m_ultimoPaso.elapsed() < kIntervaloPasoMs)
        return;
    m_ultimoPaso.restart();
    // A busy loop lets no timer run: the window waiting to be shown goes up here.
    MostrarSiToca();
    const int siguiente = m_barra.value() + kPaso;
    m_barra.setValue(siguiente > m_barra.maximum() ? m_barra.minimum() : siguiente);
    repaint();
}

void CGenerandoDlg::SetTexto(const QString& texto)
{
    m_texto.setText(texto);
    repaint();
}

void CGenerandoDlg::reject()
{
    // The window belongs to the operation under way; only MostrarBarra ends it.
}

CGenerandoDlg* DialogoProgreso()
{
    return g_pDialogo;
}

void MostrarBarra(bool mostrar)
{
    if (mostrar) {
        if (g_pDialogo) {
            ++g_nAnidados;
        } else {
            g_pDialogo = new (std::nothrow) CGenerandoDlg;
            g_nAnidados = 0;
        }
        if (g_pDialogo)
            g_pDialogo->Mostrar();
        return;
    }

    if (!g_pDialogo)
        return;
    if (g_nAnidados > 0) {
        --g_nAnidados;
        return;
    }
    delete g_pDialogo;
    g_pDialogo = nullptr;
}

void MostrarBarraTrasEspera(int nEsperaMs)
{
    if (g_pDialogo) {
        ++g_nAnidados;
        return;
    }
    g_pDialogo = new (std::nothrow) CGenerandoDlg;
    g_nAnidados = 0;
    if (g_pDialogo)
        g_pDialogo->MostrarTrasEspera(nEsperaMs);
}

void AnimarBarra()
{
    if (CGenerandoDlg* dlg = DialogoProgreso())
        dlg->Paso();
}

void SetTexto(const QString& texto)
{
    CGenerandoDlg* dlg = DialogoProgreso();
    if (dlg && g_nAnidados == 0)
        dlg->m_texto.setText(texto);
}
