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
//
// Digits typed fill day, month and year, from the part the caret is in (the
// day when the whole date is selected), each replacing what its part
// showed; "/", "-" or "." end a part. The date typed is taken whole once its
// year has four digits, or when the typing stops (another key, a click, the
// focus leaving): the parts not typed keep the date shown when the typing
// began. A date that does not exist (31/04, 29/02 of a common year, a year
// of fewer digits) is refused with a beep and the picker shows again what it
// showed before.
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
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

    // Whether a date is being typed.
    bool EnTecleo() const { return m_tecleo.bActivo; }
    // Forgets the date being typed, without taking or refusing it.
    void OlvidarTecleo() { m_tecleo.bActivo = false; }
    // A typed date refused: back to `inicio`, the date shown before.
    virtual void RechazarTecleo(const QDate& inicio);

    // Set while the last key was a digit that filled its part and moved on
    // to the next: the separator that follows only confirms that move.
    bool m_bAvanceAutomatico = false;

private:
    // Takes or refuses the date typed so far.
    void TerminarTecleo();

    // The digits typed into each part, over the date shown at the start.
    struct stTecleo
    {
        QDate inicio;
        QString sDia;
        QString sMes;
        QString sAnio;
        bool bActivo = false;
    };
    stTecleo m_tecleo;
};

// A picker that can also be empty, so that a date box of the form can be
// left blank and prints blank: while empty it shows only the two slashes
// ("    /    /    "), and "dd/    /    " with the day of the date it holds
// while it has the focus. It starts empty.
//
// Backspace or Delete empties it; any other key, the mouse wheel, choosing
// in the calendar or closing the calendar shows the date it holds again and
// then acts on it. Empty is a display state: the picker still holds a date (the moment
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
    // A date typed into the empty picker and refused leaves it empty.
    void RechazarTecleo(const QDate& inicio) override;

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
    // Set while the date being typed began in the empty state.
    bool m_bTecleoDesdeVacio = false;
};

// A plain picker that brings itself into view on a page.
class CScrollDateTime : public CDateTimeFixFormatCtrl
{
    Q_OBJECT

public:
    using CDateTimeFixFormatCtrl::CDateTimeFixFormatCtrl;
};
