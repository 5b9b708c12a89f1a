#pragma once

class QCoreApplication;

// Loads Qt's own Spanish translation, so that the standard dialogs (files,
// printing, preview, the buttons of the message boxes) speak Spanish like
// the program's own texts. False when it is not installed; the program then
// goes on with Qt's English.
bool CargarTraduccionQt(QCoreApplication& aplicacion);

// Installs the program's own Spanish for the texts of Qt's windows that
// Qt's translation lacks (the kinds of entry in the file window: "Folder",
// "Drive", "Unknown"). Qt's translation, when loaded, takes precedence.
void CargarTraduccionPropia(QCoreApplication& aplicacion);

// The program speaks Spanish (Spain) whatever the environment says: the
// default locale, which gives the calendars their month and day names, the
// program's own translation and Qt's as above.
bool EstablecerEspanol(QCoreApplication& aplicacion);
