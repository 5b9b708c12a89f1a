#pragma once

#include <QString>

class CGenerandoDlg;

// The one progress window of the process. The host opens and closes it
// around a long operation; the operation itself only advances the bar and may
// change the text, so code without any window of its own can call these.

// Opens (true) or closes (false) one level. The first open shows the window;
// further opens nest inside it, and the window goes with the close that
// matches the first open. A close with nothing open does nothing.
void MostrarBarra(bool mostrar);

// Opens one level as MostrarBarra(true) does, except that a window not yet
// on screen shows only once `nEsperaMs` of work have passed, so that a quick
// operation never flashes it: from the event loop when the operation waits
// in one, or at a step of AnimarBarra. While a modal dialog is up (a
// question, a print dialog) the wait starts over. Closed by MostrarBarra(false).
void MostrarBarraTrasEspera(int nEsperaMs);

// Advances the bar, at most once every 250 ms; nothing when no window is open.
void AnimarBarra();

// Changes the window's text, only while it is open and not nested.
void SetTexto(const QString& texto);

// The window now open, null when none.
CGenerandoDlg* DialogoProgreso();
