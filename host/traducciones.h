#pragma once

class QCoreApplication;

// Loads Qt's own Spanish translation, so that the standard dialogs (files,
// printing, preview, the buttons of the message boxes) speak Spanish like
// the program's own texts. False when it is not installed; the program then
// goes on with Qt's English.
bool CargarTraduccionQt(QCoreApplication& aplicacion);
