/*
 * Makes real writes run out of room, either on a small tmpfs mount that a filler file uses up or
 * under a size limit for this process. The constructors set these conditions up and the
 * destructors take them back.
 */
#include "discolleno.h"

#include <QFile>

#include <csignal>
#include <sys/mount.h>

namespace {
QString rutaRelleno(const QString& carpeta)
{
    return carpeta + QStringLiteral("/relleno");
}
} // namespace

CDiscoPequeno::CDiscoPequeno(const char* szTamano)
{
    const QByteArray opciones = QByteArrayLiteral("size=") + szTamano;
    m_bMontado = m_carpeta.isValid()
                 && mount("tmpfs", QFile::encodeName(m_carpeta.path()).constData(), "tmpfs", 0, opciones.constData())
                        == 0;
}

CDiscoPequeno::~CDiscoPequeno()
{
    if (m_bMontado)
        umount2(QFile::encodeName(m_carpeta.path()).constData(), MNT_DETACH);
}

void CDiscoPequeno::Llenar()
{
    QFile relleno(rutaRelleno(Carpeta()));
    if (!relleno.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray bloque(4096, 'x');
    while (relleno.write(bloque) == bloque.size()) {
    }
    // The last blocks the disk had room for, byte by byte.
    while (relleno.write("x", 1) == 1) {
    }
}

void CDiscoPequeno::Liberar()
{
    QFile::remove(rutaRelleno(Carpeta()));
}

CLimiteFicheros::CLimiteFicheros(rlim_t nBytes)
{
    getrlimit(RLIMIT_FSIZE, &m_antes);
    // SIGXFSZ ends the process by default, so it is ignored before the lower limit takes effect.
    m_pSenalAntes = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = m_antes;
    // Just the soft limit changes: a lowered hard limit could not be raised again without
    // privileges.
    limite.rlim_cur = nBytes;
    setrlimit(RLIMIT_FSIZE, &limite);
}

CLimiteFicheros::~CLimiteFicheros()
{
    setrlimit(RLIMIT_FSIZE, &m_antes);
    std::signal(SIGXFSZ, m_pSenalAntes);
}
