#include "view/controles/fecha.h"

#include "foundation/constantes.h"
#include "view/controles/desplazarvista.h"
#include "view/controles/pitido.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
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
    const QChar c = e->text().size() == 1 ? e->text().front() : QChar();
    const bool bCifra = c >= u'0' && c <= u'9';
    const bool bSeparador = c == u'/' || c == u'-' || c == u'.';
    if (!bCifra && !bSeparador) {
        m_bAvanceAutomatico = false;
        TerminarTecleo();
        QDateEdit::keyPressEvent(e);
        return;
    }
    if (!m_tecleo.bActivo) {
        m_tecleo = stTecleo{date(), QString(), QString(), QString(), true};
        // A caret inside a part, or a selection over several (the whole
        // date selected), would make the picker refuse the digit: the
        // typing starts over the whole part the caret is in.
        if (bCifra && lineEdit()->selectedText() != sectionText(currentSection()))
            setSelectedSection(currentSection());
    }
    if (bSeparador) {
        // "15/" must not skip the month the "5" has already moved to.
        if (!m_bAvanceAutomatico) {
            QKeyEvent barra(e->type(), Qt::Key_Slash, e->modifiers(), QStringLiteral("/"));
            QDateEdit::keyPressEvent(&barra);
        }
        m_bAvanceAutomatico = false;
        e->accept();
        return;
    }
    const Section seccion = currentSection();
    const QString antes = text();
    QDateEdit::keyPressEvent(e);
    const bool bAvanza = currentSection() != seccion;
    if (bAvanza || text() != antes) {
        if (seccion == DaySection)
            m_tecleo.sDia += c;
        else if (seccion == MonthSection)
            m_tecleo.sMes += c;
        else if (seccion == YearSection)
            m_tecleo.sAnio += c;
    }
    m_bAvanceAutomatico = bAvanza;
    if (m_tecleo.sAnio.size() == 4)
        TerminarTecleo();
}

void CDateTimeFixFormatCtrl::TerminarTecleo()
{
    if (!m_tecleo.bActivo)
        return;
    m_tecleo.bActivo = false;
    const stTecleo& t = m_tecleo;
    if (t.sDia.isEmpty() && t.sMes.isEmpty() && t.sAnio.isEmpty())
        return;
    // The picker has already applied each part as it came, moving a day
    // the month or year just typed lacks onto the month's last one: the
    // date typed is put together again from the parts themselves.
    const QDate tecleada(t.sAnio.isEmpty() ? t.inicio.year() : t.sAnio.toInt(),
                         t.sMes.isEmpty() ? t.inicio.month() : t.sMes.toInt(),
                         t.sDia.isEmpty() ? t.inicio.day() : t.sDia.toInt());
    const bool bAnioEntero = t.sAnio.isEmpty() || t.sAnio.size() == 4;
    if (bAnioEntero && tecleada.isValid() && tecleada >= minimumDate() && tecleada <= maximumDate()) {
        if (tecleada != date())
            setDate(tecleada);
        return;
    }
    Pitido();
    RechazarTecleo(t.inicio);
}

void CDateTimeFixFormatCtrl::RechazarTecleo(const QDate& inicio)
{
    setDate(inicio);
}

void CDateTimeFixFormatCtrl::focusInEvent(QFocusEvent* e)
{
    m_bAvanceAutomatico = false;
    OlvidarTecleo();
    DesplazarVistaHastaControl(this, e);
    QDateEdit::focusInEvent(e);
}

void CDateTimeFixFormatCtrl::focusOutEvent(QFocusEvent* e)
{
    if (!EsCambioFocoTemporal(e))
        TerminarTecleo();
    QDateEdit::focusOutEvent(e);
}

void CDateTimeFixFormatCtrl::mousePressEvent(QMouseEvent* e)
{
    TerminarTecleo();
    QDateEdit::mousePressEvent(e);
}

void CDateTimeFixFormatCtrl::wheelEvent(QWheelEvent* e)
{
    TerminarTecleo();
    QDateEdit::wheelEvent(e);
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
    OlvidarTecleo();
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
        m_bTecleoDesdeVacio = true;
    } else if (!EnTecleo()) {
        m_bTecleoDesdeVacio = false;
    }
    CDateTimeFixFormatCtrl::keyPressEvent(e);
}

void CDateTimeOptCtrl::RechazarTecleo(const QDate& inicio)
{
    if (!m_bTecleoDesdeVacio) {
        CDateTimeFixFormatCtrl::RechazarTecleo(inicio);
        return;
    }
    // Empty again, holding what it held before.
    m_bSinFecha = true;
    if (hasFocus())
        MostrarVacioConFoco();
    else
        MostrarVacio();
    emit CambioFecha();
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
