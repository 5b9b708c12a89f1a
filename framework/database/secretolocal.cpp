#include "database/secretolocal.h"

#include "foundation/ficherosistema.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

const QString prefijo = QStringLiteral("{AES}");
constexpr int largoClave = 32;
constexpr int largoNonce = 12;
constexpr int largoEtiqueta = 16;

QString rutaClave()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/clave-parametros");
}

// "el fichero de la clave de las contraseñas '...'".
QString nombreClave(const QString& ruta)
{
    return QStringLiteral("el fichero de la clave de las contraseñas '%1'").arg(QDir::toNativeSeparators(ruta));
}

// The marker beside the key that says this configuration made one.
QString rutaMarca(const QString& ruta)
{
    return QFileInfo(ruta).absolutePath() + QStringLiteral("/marca-") + QFileInfo(ruta).fileName();
}

void marcarClave(const QString& ruta)
{
    const QString sMarca = rutaMarca(ruta);
    if (QFile marca(sMarca); !marca.exists() && !marca.open(QIODevice::WriteOnly))
        return;
}

// The key file as it was found.
struct CLecturaClave
{
    enum class Estado { Valida, Ausente, TamanoErroneo, Ilegible };
    Estado estado = Estado::Ausente;
    QByteArray clave;
    // For the user, with what to do; empty when the key is valid or absent.
    QString sError;
};

CLecturaClave leerClave(const QString& ruta)
{
    using Estado = CLecturaClave::Estado;
    CLecturaClave lectura;
    QFile fichero(ruta);
    if (!fichero.exists())
        return lectura;
    if (!fichero.open(QIODevice::ReadOnly)) {
        lectura.estado = Estado::Ilegible;
        lectura.sError = QStringLiteral("No se puede leer %1: %2. Compruebe que el fichero es suyo y que puede leerlo.")
                             .arg(nombreClave(ruta), fichero.errorString());
        return lectura;
    }
    lectura.clave = fichero.read(largoClave + 1);
    if (lectura.clave.size() == largoClave) {
        lectura.estado = Estado::Valida;
        return lectura;
    }
    lectura.estado = Estado::TamanoErroneo;
    lectura.clave.clear();
    lectura.sError = QStringLiteral("Está dañado %1: tiene %2 bytes y debe tener %3. Las contraseñas guardadas "
                                    "dependen de él: restáurelo desde una copia de seguridad o, si no tiene ninguna, "
                                    "bórrelo y vuelva a introducir las contraseñas del proxy y de los servicios web.")
                         .arg(nombreClave(ruta), QString::number(fichero.size()), QString::number(largoClave));
    return lectura;
}

// Writes all of `datos` to the file and to the disk; 0, or the error.
int escribirEnDisco(int fd, const QByteArray& datos)
{
    for (qsizetype nEscritos = 0; nEscritos < datos.size();) {
        const ssize_t n = ::write(fd, datos.constData() + nEscritos, size_t(datos.size() - nEscritos));
        if (n > 0)
            nEscritos += n;
        else if (n == 0 || errno != EINTR)
            return n == 0 ? EIO : errno;
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The files that creations by mkstemp cut short left beside the key: each
// a copy of a key, removed once no creation can still be writing it.
void borrarRestosDeClave(const QString& ruta)
{
    const QRegularExpression resto(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QFileInfo(ruta).fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir carpeta = QFileInfo(ruta).absoluteDir();
    const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QFileInfo& fichero : carpeta.entryInfoList({QFileInfo(ruta).fileName() + QStringLiteral(".*")},
                                                          QDir::Files | QDir::Hidden | QDir::System))
        if (resto.match(fichero.fileName()).hasMatch() && fichero.lastModified().toUTC() < antes)
            QFile::remove(fichero.absoluteFilePath());
}

// A new key file, owner-only from its creation and complete or not there at
// all: it is written into a file with no name, which gets the key's name
// once complete by a link that never replaces a file, so that a crash
// leaves nothing. Where the file system has no such files, a named one is
// written aside and put in place; a crash leaves that one, which the next
// creation removes. When another instance made its key meanwhile, that one
// holds. The marker beside the key then says this configuration has one.
QByteArray crearClave(const QString& ruta, QString& sError)
{
    const auto fallo = [&](const QString& causa) {
        sError = QStringLiteral("No se ha podido crear %1: %2. Libere espacio en ese disco o pida permiso de escritura "
                                "sobre esa carpeta, y vuelva a intentarlo.")
                     .arg(nombreClave(ruta), causa);
        return QByteArray();
    };
    QByteArray nueva(largoClave, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nueva.data()), largoClave) != 1)
        return fallo(QStringLiteral("no se ha podido generar la clave"));
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!QDir().mkpath(carpeta))
        return fallo(QStringLiteral("no se puede crear la carpeta '%1'").arg(QDir::toNativeSeparators(carpeta)));
    borrarRestosDeClave(ruta);
    const QByteArray destino = QFile::encodeName(ruta);
    int nError = 0;
    bool bSinNombre = false;
    if (const int fd = ::open(QFile::encodeName(carpeta).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        fd >= 0) {
        nError = escribirEnDisco(fd, nueva);
        const QByteArray enlace = "/proc/self/fd/" + QByteArray::number(fd);
        if (nError == 0 && ::linkat(AT_FDCWD, enlace.constData(), AT_FDCWD, destino.constData(), AT_SYMLINK_FOLLOW) != 0)
            nError = errno;
        ::close(fd);
        // Without /proc the link cannot be made: the named file serves.
        bSinNombre = nError != ENOENT;
    } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        return fallo(CausaErrorSistema(errno));
    }
    if (!bSinNombre) {
        // mkstemp makes its file readable by its owner only.
        QByteArray temporal = destino + ".XXXXXX";
        const int fd = ::mkstemp(temporal.data());
        if (fd < 0)
            return fallo(CausaErrorSistema(errno));
        nError = escribirEnDisco(fd, nueva);
        if (::close(fd) != 0 && nError == 0)
            nError = errno;
        if (nError == 0)
            nError = ColocarSinReemplazar(QFile::decodeName(temporal), ruta);
        if (nError != 0)
            ::unlink(temporal.constData());
    }
    if (nError == 0) {
        marcarClave(ruta);
        return nueva;
    }
    if (nError == EEXIST) {
        const CLecturaClave otra = leerClave(ruta);
        if (otra.estado == CLecturaClave::Estado::Valida)
            return otra.clave;
        if (!otra.sError.isEmpty()) {
            sError = otra.sError;
            return QByteArray();
        }
    }
    return fallo(CausaErrorSistema(nError));
}

QByteArray claveParaProteger(bool bSinDependientes, QString& sError)
{
    using Estado = CLecturaClave::Estado;
    const QString ruta = rutaClave();
    const CLecturaClave lectura = leerClave(ruta);
    switch (lectura.estado) {
    case Estado::Valida:
        // A key an earlier version made has no marker yet.
        marcarClave(ruta);
        return lectura.clave;
    case Estado::Ausente:
        if (bSinDependientes)
            return crearClave(ruta, sError);
        sError = QStringLiteral("No existe %1, con el que se protegieron otras contraseñas guardadas. Restáurelo "
                                "desde una copia de seguridad y vuelva a intentarlo.")
                     .arg(nombreClave(ruta));
        return QByteArray();
    case Estado::TamanoErroneo:
        // Nothing can be read with it, and nothing stored needs it: a key of
        // its own replaces it, as a creation cut short left it.
        if (bSinDependientes && leerClave(ruta).estado == Estado::TamanoErroneo && QFile::remove(ruta))
            return crearClave(ruta, sError);
        sError = lectura.sError;
        return QByteArray();
    case Estado::Ilegible:
        break;
    }
    sError = lectura.sError;
    return QByteArray();
}

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

unsigned char* bytes(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}

const unsigned char* bytes(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}

} // namespace

QString ClaveQueFalta()
{
    const QString ruta = rutaClave();
    return QFileInfo::exists(ruta) ? QString() : nombreClave(ruta);
}

bool ClaveCreadaAntes()
{
    return QFileInfo::exists(rutaMarca(rutaClave()));
}

bool EsSecretoProtegido(const QString& guardado)
{
    return guardado.startsWith(prefijo);
}

QString ProtegerSecreto(const QString& texto, bool bSinDependientes, QString& sError)
{
    sError.clear();
    const QByteArray k = claveParaProteger(bSinDependientes, sError);
    if (k.isEmpty())
        return QString();
    const QByteArray claro = texto.toUtf8();
    QByteArray nonce(largoNonce, Qt::Uninitialized);
    QByteArray cifrado(claro.size(), Qt::Uninitialized);
    QByteArray etiqueta(largoEtiqueta, Qt::Uninitialized);
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int fin = 0;
    if (!ctx || RAND_bytes(bytes(nonce), largoNonce) != 1
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(k), bytes(nonce)) != 1
        || EVP_EncryptUpdate(ctx.get(), bytes(cifrado), &n, bytes(claro), int(claro.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), bytes(cifrado) + n, &fin) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, largoEtiqueta, etiqueta.data()) != 1) {
        sError = QStringLiteral("El sistema no ha podido cifrar la contraseña. Vuelva a intentarlo.");
        return QString();
    }
    return prefijo + QString::fromLatin1((nonce + cifrado + etiqueta).toBase64());
}

qsizetype LongitudProtegida(qsizetype nBytes)
{
    return prefijo.size() + 4 * ((largoNonce + nBytes + largoEtiqueta + 2) / 3);
}

QString DesprotegerSecreto(const QString& guardado, QString& sError)
{
    sError.clear();
    if (!EsSecretoProtegido(guardado))
        return guardado;
    const QString ruta = rutaClave();
    const CLecturaClave lectura = leerClave(ruta);
    if (lectura.estado == CLecturaClave::Estado::Ausente) {
        sError = QStringLiteral("No existe %1, con el que se protegió. Restaure ese fichero desde una copia de "
                                "seguridad o vuelva a introducir la contraseña.")
                     .arg(nombreClave(ruta));
        return QString();
    }
    if (lectura.estado != CLecturaClave::Estado::Valida) {
        sError = lectura.sError;
        return QString();
    }
    const QString sIlegible =
        QStringLiteral("La contraseña guardada no se descifra con la clave guardada en %1: se protegió con otra clave "
                       "o está dañada. Vuelva a introducir la contraseña.")
            .arg(nombreClave(ruta));
    const QByteArray& k = lectura.clave;
    const QByteArray todo = QByteArray::fromBase64(guardado.mid(prefijo.size()).toLatin1());
    if (todo.size() < largoNonce + largoEtiqueta) {
        sError = sIlegible;
        return QString();
    }
    const QByteArray nonce = todo.left(largoNonce);
    const QByteArray cifrado = todo.mid(largoNonce, todo.size() - largoNonce - largoEtiqueta);
    QByteArray etiqueta = todo.right(largoEtiqueta);
    QByteArray claro(cifrado.size(), Qt::Uninitialized);
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    int fin = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(k), bytes(nonce)) != 1
        || EVP_DecryptUpdate(ctx.get(), bytes(claro), &n, bytes(cifrado), int(cifrado.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, largoEtiqueta, etiqueta.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), bytes(claro) + n, &fin) != 1) {
        sError = sIlegible;
        return QString();
    }
    return QString::fromUtf8(claro.left(n + fin));
}
