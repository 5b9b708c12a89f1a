#include "view/controles/fecha.h"

#include "foundation/constantes.h"
#include "view/controles/desplazarvista.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWheelEvent>

namespace {

// The blank pattern puts the two slashes where a shown date has them.
const QString kPatronVacio = QStringLiteral("    /    /    ");
// While focused an empty picker shows the day it would start from.
const QString kFormatoVacioConFoco = QStringLiteral("dd'/    /    '");
// The empty state sits on the lowest date of the picker, which shows the
// blank pattern in its place.
const QDate kFechaVacia(100, 1, 1);

// Keys that the dialog or the page acts on, not the picker.
bool EsTeclaAjena(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// CDateTimeFixFormatCtrl

CDateTimeFixFormatCtrl::CDateTimeFixFormatCtrl(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    SetFixedFormat();
}

void CDateTimeFixFormatCtrl::SetFixedFormat()
{
    setDisplayFormat(CONST_FORMATO_FECHA);
}

void CDateTimeFixFormatCtrl::keyPressEvent(QKeyEvent* e)
{
    const bool bBarra = e->text() == QLatin1String("/");
    if (bBarra && m_bAvanceAutomatico) {
        // "15/" must not skip the month the "5" has already moved to.
        m_bAvanceAutomatico = false;
        e->accept();
        return;
    }
    const Section antes = currentSection();
    QDateEdit::keyPressEvent(e);
    m_bAvanceAutomatico = e->text().size() == 1 && e->text().front().isDigit() && currentSection() != antes;
}

void CDateTimeFixFormatCtrl::focusInEvent(QFocusEvent* e)
{
    m_bAvanceAutomatico = false;
    DesplazarVistaHastaControl(this, e);
    QDateEdit::focusInEvent(e);
}

// ---------------------------------------------------------------------------
// CDateTimeOptCtrl

CDateTimeOptCtrl::CDateTimeOptCtrl(QWidget* parent)
    : CDateTimeFixFormatCtrl(parent)
{
    setMinimumDate(kFechaVacia);
    setSpecialValueText(kPatronVacio);
    connect(this, &QDateTimeEdit::dateTimeChanged, this, &CDateTimeOptCtrl::AlCambiarFecha);
    // Closing the calendar of an empty picker shows the date it holds.
    calendarWidget()->window()->installEventFilter(this);
    OcultarFecha();
}

void CDateTimeOptCtrl::OcultarFecha()
{
    m_dtRetenida = QDateTime::currentDateTime();
    m_bSinFecha = true;
    MostrarVacio();
}

void CDateTimeOptCtrl::MostrarFecha()
{
    if (!m_bSinFecha)
        return;
    m_bSinFecha = false;
    SetFixedFormat();
    PonerFecha(m_dtRetenida);
}

QDateTime CDateTimeOptCtrl::GetTime() const
{
    return m_bSinFecha ? m_dtRetenida : dateTime();
}

void CDateTimeOptCtrl::SetTime(const QDateTime& fecha)
{
    if (!m_bSinFecha) {
        PonerFecha(fecha);
        return;
    }
    m_dtRetenida = fecha;
    if (hasFocus())
        MostrarVacioConFoco();
}

void CDateTimeOptCtrl::MostrarVacio()
{
    SetFixedFormat();
    PonerFecha(QDateTime(kFechaVacia, QTime(0, 0)));
}

void CDateTimeOptCtrl::MostrarVacioConFoco()
{
    setDisplayFormat(kFormatoVacioConFoco);
    PonerFecha(m_dtRetenida);
    setSelectedSection(QDateTimeEdit::DaySection);
}

void CDateTimeOptCtrl::PonerFecha(const QDateTime& fecha)
{
    m_bCambiandoFecha = true;
    setDateTime(fecha);
    m_bCambiandoFecha = false;
}

void CDateTimeOptCtrl::AlCambiarFecha()
{
    if (m_bCambiandoFecha)
        return;
    if (m_bSinFecha) {
        // A date chosen in the calendar or by the wheel fills the picker.
        m_dtRetenida = dateTime();
        MostrarFecha();
    }
    emit CambioFecha();
}

void CDateTimeOptCtrl::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        m_bAvanceAutomatico = false;
        OcultarFecha();
        emit CambioFecha();
        return;
    }
    if (m_bSinFecha) {
        if (EsTeclaAjena(e)) {
            // Left to the dialog, without the picker reading its text
            // (which would fill it).
            e->ignore();
            return;
        }
        MostrarFecha();
        // The key acts from the day on, wherever the click or the emptying
        // left the caret, so that typed digits fill day, month and year.
        setSelectedSection(QDateTimeEdit::DaySection);
        emit CambioFecha();
    }
    CDateTimeFixFormatCtrl::keyPressEvent(e);
}

void CDateTimeOptCtrl::focusInEvent(QFocusEvent* e)
{
    CDateTimeFixFormatCtrl::focusInEvent(e);
    if (m_bSinFecha && !EsCambioFocoTemporal(e))
        MostrarVacioConFoco();
}

void CDateTimeOptCtrl::focusOutEvent(QFocusEvent* e)
{
    CDateTimeFixFormatCtrl::focusOutEvent(e);
    if (m_bSinFecha && !EsCambioFocoTemporal(e))
        MostrarVacio();
}

void CDateTimeOptCtrl::mousePressEvent(QMouseEvent* e)
{
    if (m_bSinFecha)
        MostrarVacioConFoco();
    CDateTimeFixFormatCtrl::mousePressEvent(e);
}

void CDateTimeOptCtrl::wheelEvent(QWheelEvent* e)
{
    if (m_bSinFecha) {
        MostrarFecha();
        emit CambioFecha();
    }
    CDateTimeFixFormatCtrl::wheelEvent(e);
}

bool CDateTimeOptCtrl::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::Hide && m_bSinFecha && objeto == calendarWidget()->window()) {
        MostrarFecha();
        emit CambioFecha();
    }
    return CDateTimeFixFormatCtrl::eventFilter(objeto, e);
}
