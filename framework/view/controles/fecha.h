#pragma once

#include <QDateEdit>
#include <QDateTime>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// Date pickers of the pages and dialogs: a QDateEdit with a drop-down
// calendar that shows day/month/year ("dd/MM/yyyy") and brings itself into
// view on a page when it gets the focus.
class CDateTimeFixFormatCtrl : public QDateEdit
{
    Q_OBJECT

public:
    explicit CDateTimeFixFormatCtrl(QWidget* parent = nullptr);

    // Back to the dd/MM/yyyy display.
    void SetFixedFormat();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

    // Set while the last key was a digit that filled its part and moved on
    // to the next: the slash that follows only confirms that move.
    bool m_bAvanceAutomatico = false;
};

// A picker that can also be empty, so that a date box of the form can be
// left blank and prints blank: while empty it shows only the two slashes
// ("    /    /    "), and "dd/    /    " with the day of the date it holds
// while it has the focus. It starts empty.
//
// Backspace or Delete empties it; any other key, the mouse wheel, choosing
// in the calendar or closing the calendar shows the date it holds again and then acts on
// it. Empty is a display state: the picker still holds a date (the moment
// it was emptied, or what SetTime put in), which GetTime returns; HayFecha
// tells the two states apart.
class CDateTimeOptCtrl : public CDateTimeFixFormatCtrl
{
    Q_OBJECT

public:
    explicit CDateTimeOptCtrl(QWidget* parent = nullptr);

    bool HayFecha() const { return !m_bSinFecha; }
    // Empties the picker, which then holds the current date and time.
    void OcultarFecha();
    // Shows the date held; nothing when the picker shows one already.
    void MostrarFecha();

    // The date held, shown or not.
    QDateTime GetTime() const;
    // Holds that date, without leaving the empty state.
    void SetTime(const QDateTime& fecha);

signals:
    // The user changed the date, emptied the picker or filled it again.
    // SetTime, OcultarFecha and MostrarFecha called by the program do not
    // send it.
    void CambioFecha();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void MostrarVacio();
    void MostrarVacioConFoco();
    void PonerFecha(const QDateTime& fecha);
    void AlCambiarFecha();

    // The date held while empty.
    QDateTime m_dtRetenida;
    bool m_bSinFecha = false;
    // Set while the picker changes its own date.
    bool m_bCambiandoFecha = false;
};

// A plain picker that brings itself into view on a page.
class CScrollDateTime : public CDateTimeFixFormatCtrl
{
    Q_OBJECT

public:
    using CDateTimeFixFormatCtrl::CDateTimeFixFormatCtrl;
};
