#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

// For the program instances that the host tests run: answers every message
// box once while it lives, printing its text as "MENSAJE: " and the text on
// one line, its line feeds as "\n".
class CCajasImpresas
{
public:
    CCajasImpresas();

private:
    QTimer m_reloj;
    QList<QPointer<QMessageBox>> m_aContestadas;
};

// Prints "etiqueta: " and the text on one line, as above.
void ImprimirLinea(const char* etiqueta, QString texto);
