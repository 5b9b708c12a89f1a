#include "database/secretolocal.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

const QString prefijo = QStringLiteral("{AES}");
constexpr int largoClave = 32;
constexpr int largoNonce = 12;
constexpr int largoEtiqueta = 16;

// The user's key, made on first use.
QByteArray clave()
{
    const QString carpeta = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QFile fichero(carpeta + QStringLiteral("/clave-parametros"));
    if (fichero.open(QIODevice::ReadOnly)) {
        const QByteArray leida = fichero.readAll();
        return leida.size() == largoClave ? leida : QByteArray();
    }
    QByteArray nueva(largoClave, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nueva.data()), largoClave) != 1 || !QDir().mkpath(carpeta))
        return QByteArray();
    if (!fichero.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QByteArray();
    fichero.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (fichero.write(nueva) != largoClave)
        return QByteArray();
    return nueva;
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

QString ProtegerSecreto(const QString& texto)
{
    const QByteArray k = clave();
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
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, largoEtiqueta, etiqueta.data()) != 1)
        return QString();
    return prefijo + QString::fromLatin1((nonce + cifrado + etiqueta).toBase64());
}

qsizetype LongitudProtegida(qsizetype nBytes)
{
    return prefijo.size() + 4 * ((largoNonce + nBytes + largoEtiqueta + 2) / 3);
}

QString DesprotegerSecreto(const QString& guardado)
{
    if (!guardado.startsWith(prefijo))
        return guardado;
    const QByteArray todo = QByteArray::fromBase64(guardado.mid(prefijo.size()).toLatin1());
    const QByteArray k = clave();
    if (k.isEmpty() || todo.size() < largoNonce + largoEtiqueta)
        return QString();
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
        || EVP_DecryptFinal_ex(ctx.get(), bytes(claro) + n, &fin) != 1)
        return QString();
    return QString::fromUtf8(claro.left(n + fin));
}
