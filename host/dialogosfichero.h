#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The program's file windows. Each opens in the folder of the file last
// chosen in any of them while the program runs, or else in the user's
// documents folder (the home folder when there is none), never in the
// folder the program was started from. Qt's own window shows sizes and
// dates in the program's language.

// The folder the next file window opens in.
QString CarpetaFicheros();

// One existing file; empty when the user cancels.
QString ElegirFicheroAbrir(QWidget* parent, const QString& sTitulo, const QString& sFiltro = QString());
// Several existing files; empty when the user cancels.
QStringList ElegirFicherosAbrir(QWidget* parent, const QString& sTitulo, const QString& sFiltro);
// A file to write, proposed under the name `sNombre`; empty when the user
// cancels.
QString ElegirFicheroGuardar(QWidget* parent, const QString& sTitulo, const QString& sNombre, const QString& sFiltro);
