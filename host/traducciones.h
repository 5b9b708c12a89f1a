#pragma once

class QCoreApplication;

// Loads Qt's own Spanish translation, so that the standard dialogs (files,
// printing, preview, the buttons of the message boxes) speak Spanish like
// the program's own texts. False when it is not installed; the program then
// goes on with Qt's English.
bool CargarTraduccionQt(QCoreApplication& aplicacion);

// The program speaks Spanish (Spain) whatever the environment says: the
// default locale, which gives the calendars their month and day names, and
// Qt's translation as above.
bool EstablecerEspanol(QCoreApplication& aplicacion);
