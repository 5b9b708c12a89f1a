#include "dialogosfichero.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QStandardPaths>
#include <QTreeView>

#include <algorithm>

namespace {

// The folder of the file last chosen; empty until one is.
QString& CarpetaUltima()
{
    static QString sCarpeta;
    return sCarpeta;
}

// The window's detailed list: its cells written by CDelegadoFicheros, its
// columns widened to their texts whenever the window has read a folder (Qt
// sizes them once, for short English texts), as a user would drag them.
// A native window has no such list and writes its own.
void PrepararLista(QFileDialog& dialogo)
{
    auto* pVista = dialogo.findChild<QTreeView*>();
    auto* pFicheros = pVista ? qobject_cast<QFileSystemModel*>(pVista->model()) : nullptr;
    if (!pFicheros)
        return;
    pVista->setItemDelegate(new CDelegadoFicheros(pVista));
    QObject::connect(pFicheros, &QFileSystemModel::directoryLoaded, pVista, [pVista] {
        QHeaderView* pCabecera = pVista->header();
        const QAbstractItemView& lista = *pVista;
        for (int c = 1; c < pCabecera->count(); ++c)
            pCabecera->resizeSection(c, std::max(pCabecera->sectionSize(c), lista.sizeHintForColumn(c)));
    });
}

// Runs the window; the files chosen, none when the user cancels.
QStringList Ejecutar(QFileDialog& dialogo)
{
    PrepararLista(dialogo);
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    const QStringList aFicheros = dialogo.selectedFiles();
    if (!aFicheros.isEmpty())
        CarpetaUltima() = QFileInfo(aFicheros.first()).absolutePath();
    return aFicheros;
}

// A window that opens what its name field names. Qt's window gives back
// the files selected in its list over the names typed, and its completion
// selects only some of the names typed: with no selection, Qt takes every
// name of the field, and refuses one that is not there.
class CDialogoAbrir : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

protected:
    void accept() override
    {
        const auto* pNombre = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* pLista = findChild<QAbstractItemView*>(QStringLiteral("listView"));
        if (pNombre && pLista && pLista->selectionModel() && !pNombre->text().trimmed().isEmpty())
            pLista->selectionModel()->clearSelection();
        QFileDialog::accept();
    }
};

QStringList ElegirExistentes(QWidget* parent, const QString& sTitulo, const QString& sFiltro,
                             QFileDialog::FileMode modo)
{
    CDialogoAbrir dialogo(parent, sTitulo, CarpetaFicheros(), sFiltro);
    dialogo.setFileMode(modo);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    return Ejecutar(dialogo);
}

} // namespace

QString CDelegadoFicheros::Texto(const QModelIndex& indice) const
{
    enum : int { COL_TAMANO = 1, COL_FECHA = 3 };
    const auto* pFicheros = qobject_cast<const QFileSystemModel*>(indice.model());
    if (!pFicheros || (indice.column() != COL_TAMANO && indice.column() != COL_FECHA))
        return indice.data().toString();
    const QFileInfo info = pFicheros->fileInfo(indice);
    if (indice.column() == COL_FECHA)
        return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    return info.isFile() ? QLocale().formattedDataSize(info.size()) : indice.data().toString();
}

void CDelegadoFicheros::initStyleOption(QStyleOptionViewItem* pOpcion, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(pOpcion, indice);
    pOpcion->text = Texto(indice);
}

QString CarpetaFicheros()
{
    if (!CarpetaUltima().isEmpty() && QDir(CarpetaUltima()).exists())
        return CarpetaUltima();
    const QString sDocumentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !sDocumentos.isEmpty() && QDir(sDocumentos).exists() ? sDocumentos : QDir::homePath();
}

QString ElegirFicheroAbrir(QWidget* parent, const QString& sTitulo, const QString& sFiltro)
{
    return ElegirExistentes(parent, sTitulo, sFiltro, QFileDialog::ExistingFile).value(0);
}

QStringList ElegirFicherosAbrir(QWidget* parent, const QString& sTitulo, const QString& sFiltro)
{
    return ElegirExistentes(parent, sTitulo, sFiltro, QFileDialog::ExistingFiles);
}

QString ElegirFicheroGuardar(QWidget* parent, const QString& sTitulo, const QString& sNombre, const QString& sFiltro)
{
    QFileDialog dialogo(parent, sTitulo, QDir(CarpetaFicheros()).filePath(sNombre), sFiltro);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    return Ejecutar(dialogo).value(0);
}
