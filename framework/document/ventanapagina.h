#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

// The window side of a page view, as the document switches, places and
// titles its page windows. A page view that has a window implements it next
// to IVistaPagina; a view without one (a document computed unseen) does
// not, and the document then skips every window step.
class IVentanaPagina
{
public:
    virtual ~IVentanaPagina() = default;

    // Shows the view as its frame's active page, or hides it.
    virtual void MostrarEnMarco(bool bMostrar) = 0;
    // Moves the focus onto the view itself, so that the box control that had
    // it stores or checks its value, then gives the focus back to that
    // control and restores the scroll position.
    virtual void ComprobarFoco() = 0;
    // The page's full size and the client area of the window that holds the
    // frame (the MDI area).
    virtual QSize TamanoTotal() const = 0;
    virtual QSize AreaCliente() const = 0;
    virtual void ColocarMarco(const QRect& rect) = 0;
    virtual void TituloMarco(const QString& sTitulo) = 0;
    // Redraws the frame at once, background included.
    virtual void RepintarMarco() = 0;
    // Brings the control with that id into view and clicks the page at its
    // top-left corner; false when the page has no such control.
    virtual bool PulsarControl(long nIdControl) = 0;
};
