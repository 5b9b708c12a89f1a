#include "foundation/traza.h"

#include "foundation/tesalapp.h"

#include <QDateTime>
#include <QFile>
#include <utility>

namespace {

constexpr qint64 kTamMaximo = 100000;

// The host's credentials may end up inside an error text or an answer; they
// are blanked before the line reaches the disk, the longer one first so that
// one containing the other is blanked whole.
QString ocultarCredenciales(QString texto, const CTesalApp& app)
{
    QString primera = app.m_strPassword;
    QString segunda = app.m_strUsuario;
    if (primera.size() < segunda.size())
        std::swap(primera, segunda);
    for (const QString& secreto : {primera, segunda}) {
        if (!secreto.isEmpty())
            texto.replace(secreto, QStringLiteral("********"));
    }
    return texto;
}

// The log may hold taxpayers' data: only its owner reads it, also a file an
// earlier version left readable by others.
bool abrirLog(QFile& log)
{
    constexpr QFile::Permissions soloPropietario = QFile::ReadOwner | QFile::WriteOwner;
    constexpr QFile::Permissions ajenos = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append, soloPropietario))
        return false;
    if (log.permissions() & ajenos)
        log.setPermissions(soloPropietario);
    return true;
}

} // namespace

CTraza::CTraza(const QString& activar)
    : m_bActivo(activar == u"S")
{
}

CTraza::~CTraza() = default;

void CTraza::Traza(const QString& tipo, const QString& texto)
{
    const CTesalApp* app = CTesalApp::Actual();
    if (!m_bActivo || !app)
        return;

    const QString linea = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
        + u'\t' + ocultarCredenciales(tipo + u'\t' + texto, *app) + QStringLiteral("\r\n");

    const QString carpeta = app->m_strDirTraza;
    QFile log(carpeta + QStringLiteral("Traza.log"));
    if (!abrirLog(log))
        return;
    if (log.size() > kTamMaximo) {
        log.close();
        const QString viejo = carpeta + QStringLiteral("Traza.old");
        QFile::remove(viejo);
        // Should the move fail, the line still goes to the current log.
        QFile::rename(log.fileName(), viejo);
        if (!abrirLog(log))
            return;
    }
    log.write(linea.toUtf8());
}
