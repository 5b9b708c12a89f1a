#pragma once

#include "appgrabadora.h"
#include "view/controles/pitido.h"

#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

// Shared by the control tests: a page that paints a plain colour in place of
// the page picture, keys typed into a control, and a fixture with an active
// window (focus events need one), a second edit to move the focus to, a
// beep counter and a recording host.

inline const QColor kColorPagina(0, 128, 0);

class CPaginaPrueba : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kColorPagina); }
};

inline void PulsarTecla(QWidget* control, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier,
                        const QString& texto = QString())
{
    QKeyEvent pulsada(QEvent::KeyPress, tecla, modificadores, texto);
    QApplication::sendEvent(control, &pulsada);
    QKeyEvent soltada(QEvent::KeyRelease, tecla, modificadores, texto);
    QApplication::sendEvent(control, &soltada);
}

// Types the characters of `teclas`; {BS}, {DEL}, {LEFT}, {RIGHT}, {UP},
// {DOWN}, {S-LEFT} (with Shift), {ENTER}, {ESC}, {TAB} and {^V} (Ctrl+V)
// stand for those keys.
inline void Teclear(QWidget* control, const QString& teclas)
{
    struct Especial
    {
        const char* nombre;
        int tecla;
        Qt::KeyboardModifiers modificadores;
        const char* texto;
    };
    static const Especial kEspeciales[] = {
        {"{BS}", Qt::Key_Backspace, Qt::NoModifier, "\b"},
        {"{DEL}", Qt::Key_Delete, Qt::NoModifier, "\x7f"},
        {"{LEFT}", Qt::Key_Left, Qt::NoModifier, ""},
        {"{RIGHT}", Qt::Key_Right, Qt::NoModifier, ""},
        {"{UP}", Qt::Key_Up, Qt::NoModifier, ""},
        {"{DOWN}", Qt::Key_Down, Qt::NoModifier, ""},
        {"{S-LEFT}", Qt::Key_Left, Qt::ShiftModifier, ""},
        {"{ENTER}", Qt::Key_Return, Qt::NoModifier, "\r"},
        {"{ESC}", Qt::Key_Escape, Qt::NoModifier, "\x1b"},
        {"{TAB}", Qt::Key_Tab, Qt::NoModifier, "\t"},
        {"{^V}", Qt::Key_V, Qt::ControlModifier, "\x16"},
    };
    for (qsizetype i = 0; i < teclas.size();) {
        bool especial = false;
        for (const auto& e : kEspeciales) {
            const QLatin1StringView nombre(e.nombre);
            if (teclas.mid(i).startsWith(nombre)) {
                PulsarTecla(control, e.tecla, e.modificadores, QString::fromLatin1(e.texto));
                i += nombre.size();
                especial = true;
                break;
            }
        }
        if (especial)
            continue;
        const QChar c = teclas[i++];
        PulsarTecla(control, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    }
}

// Counts the emissions of one signal.
class CContadorSenal
{
public:
    template <class TObjeto, class TSenal>
    CContadorSenal(TObjeto* objeto, TSenal senal)
    {
        QObject::connect(objeto, senal, &m_contexto, [this] { ++m_n; });
    }
    int count() const { return m_n; }

private:
    QObject m_contexto;
    int m_n = 0;
};

class CControlesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_nPitidos = 0;
        m_pitidoAnterior = EstablecerPitido([] { ++s_nPitidos; });
        m_ventana.resize(800, 600);
        m_otro = new QLineEdit(&m_ventana);
        m_otro->setGeometry(700, 560, 90, 30);
        m_ventana.show();
        QApplication::setActiveWindow(&m_ventana);
        QApplication::processEvents();
    }
    void TearDown() override { EstablecerPitido(m_pitidoAnterior); }

    // Gives the focus to the control, then moves it away (to another edit).
    static void Enfocar(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void Salir() { Enfocar(m_otro); }

    QColor Pixel(const QPoint& punto) { return m_ventana.grab().toImage().pixelColor(punto); }

    static inline int s_nPitidos = 0;
    CAppGrabadora m_app;
    CPaginaPrueba m_ventana;
    QLineEdit* m_otro = nullptr;

private:
    FuncionPitido m_pitidoAnterior = nullptr;
};
