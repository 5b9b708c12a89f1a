#include "dialogosfichero.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QStandardPaths>

namespace {

// The folder of the file last chosen; empty until one is.
QString& CarpetaUltima()
{
    static QString sCarpeta;
    return sCarpeta;
}

// Qt's own window writes sizes and dates in the language of the system,
// which may well be another than the program's: they are written anew in
// the program's.
class CModeloFicherosLocal : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& indice, int nRol) const override
    {
        enum : int { COL_TAMANO = 1, COL_FECHA = 3 };
        const auto* pFicheros = qobject_cast<const QFileSystemModel*>(sourceModel());
        const QModelIndex origen = mapToSource(indice);
        if (nRol != Qt::DisplayRole || !pFicheros || !origen.isValid())
            return QIdentityProxyModel::data(indice, nRol);
        const QFileInfo info = pFicheros->fileInfo(origen);
        if (indice.column() == COL_FECHA)
            return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
        if (indice.column() == COL_TAMANO && info.isFile())
            return QLocale().formattedDataSize(info.size());
        return QIdentityProxyModel::data(indice, nRol);
    }
};

// Runs the window; the files chosen, none when the user cancels.
QStringList Ejecutar(QFileDialog& dialogo)
{
    dialogo.setProxyModel(new CModeloFicherosLocal(&dialogo));
    if (dialogo.exec() != QDialog::Accepted)
        return {};
    const QStringList aFicheros = dialogo.selectedFiles();
    if (!aFicheros.isEmpty())
        CarpetaUltima() = QFileInfo(aFicheros.first()).absolutePath();
    return aFicheros;
}

QStringList ElegirExistentes(QWidget* parent, const QString& sTitulo, const QString& sFiltro,
                             QFileDialog::FileMode modo)
{
    QFileDialog dialogo(parent, sTitulo, CarpetaFicheros(), sFiltro);
    dialogo.setFileMode(modo);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    return Ejecutar(dialogo);
}

} // namespace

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
