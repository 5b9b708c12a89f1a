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

// Advances the bar, at most once every 250 ms; nothing when no window is open.
void AnimarBarra();

// Changes the window's text, only while it is open and not nested.
void SetTexto(const QString& texto);

// The window now open, null when none.
CGenerandoDlg* DialogoProgreso();
