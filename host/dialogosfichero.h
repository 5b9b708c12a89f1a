#pragma once

#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

class QWidget;

// The program's file windows. Each opens in the folder of the file last
// chosen in any of them while the program runs, or else in the user's
// documents folder (the home folder when there is none), never in the
// folder the program was started from. Each gives back every file the user
// names, typed or selected. Qt's own window shows sizes and dates in the
// program's language, in columns as wide as their texts.

// The folder the next file window opens in.
QString CarpetaFicheros();

// One existing file; empty when the user cancels.
QString ElegirFicheroAbrir(QWidget* parent, const QString& sTitulo, const QString& sFiltro = QString());
// Several existing files; empty when the user cancels.
QStringList ElegirFicherosAbrir(QWidget* parent, const QString& sTitulo, const QString& sFiltro);
// A file to write, proposed under the name `sNombre`; empty when the user
// cancels.
QString ElegirFicheroGuardar(QWidget* parent, const QString& sTitulo, const QString& sNombre, const QString& sFiltro);

// How the file windows' detailed list writes its cells: sizes and dates in
// the program's language, where Qt's file model writes them in the
// system's. A delegate, not a model between the window and its files: Qt's
// window matches the names typed against its own model's entries, and
// keeps only every other one of them when another model stands in between.
class CDelegadoFicheros : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text the list shows in that cell.
    QString Texto(const QModelIndex& indice) const;

protected:
    void initStyleOption(QStyleOptionViewItem* pOpcion, const QModelIndex& indice) const override;
};
