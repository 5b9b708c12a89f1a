#include "database/presenciabasedatos.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Past the engine's lock bytes, which begin at 1 GiB and take 512.
constexpr off_t kBytePresencia = 0x40000000 + 1024;
// How long a start waits for another that is the only one yet.
constexpr int kEsperaMs = 30000;
constexpr int kPausaMs = 20;

// A lock of the open file description, which another descriptor of the same
// process does not share.
bool Bloquear(int fd, short tipo)
{
    struct flock bloqueo {};
    bloqueo.l_type = tipo;
    bloqueo.l_whence = SEEK_SET;
    bloqueo.l_start = kBytePresencia;
    bloqueo.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &bloqueo) == 0;
}

} // namespace

CPresenciaBaseDatos::CPresenciaBaseDatos(const QString& sRutaBase)
{
    m_fd = ::open(QFile::encodeName(sRutaBase).constData(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0)
        return;
    if (Bloquear(m_fd, F_WRLCK)) {
        m_bSola = m_bExclusiva = true;
        return;
    }
    const QDeadlineTimer plazo(kEsperaMs);
    while (errno == EAGAIN || errno == EACCES) {
        if (Bloquear(m_fd, F_RDLCK) || plazo.hasExpired())
            return;
        QThread::msleep(kPausaMs);
    }
}

CPresenciaBaseDatos::~CPresenciaBaseDatos()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void CPresenciaBaseDatos::Compartir()
{
    if (m_bExclusiva)
        Bloquear(m_fd, F_RDLCK);
    m_bExclusiva = false;
}
