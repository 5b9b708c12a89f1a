/*
 * A repeating timer polls the application's top-level windows and accepts visible message boxes,
 * so even one blocking in its own event loop gets answered.
 */
#include "cajasimpresas.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>

CCajasImpresas::CCajasImpresas()
{
    QObject::connect(&m_reloj, &QTimer::timeout, &m_reloj, [this] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            if (!caja || !caja->isVisible()
                || std::any_of(m_aContestadas.cbegin(), m_aContestadas.cend(),
                               [caja](const QPointer<QMessageBox>& p) { return p == caja; }))
                continue;
            // A destroyed box leaves a null entry, so a new one at the same address is still
            // answered.
            m_aContestadas << caja;
            ImprimirLinea("MENSAJE", caja->text());
            caja->accept();
        }
    });
    m_reloj.start(10);
}

void ImprimirLinea(const char* etiqueta, QString texto)
{
    std::printf("%s: %s\n", etiqueta, texto.replace(u'\n', QStringLiteral("\\n")).toUtf8().constData());
    // Piped output is block-buffered, so unflushed lines would be lost if the process were killed.
    std::fflush(stdout);
}
