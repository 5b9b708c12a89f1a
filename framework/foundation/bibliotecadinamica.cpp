/*
 * Owns one dlopen handle and pairs it with dlclose. Abrir checks the path before the loader sees
 * it, Simbolo looks names up in the open handle, and Cerrar, which Abrir, move assignment and the
 * destructor also run, lets it go. Failures leave their text in m_strError, which a later success
 * of Simbolo does not clear.
 */
#include "foundation/bibliotecadinamica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <utility>

CBibliotecaDinamica::~CBibliotecaDinamica()
{
    Cerrar();
}

// The handle left behind becomes null, so the destructor of the moved-from object has nothing to
// close and symbols already taken stay valid.
CBibliotecaDinamica::CBibliotecaDinamica(CBibliotecaDinamica&& otra) noexcept
    : m_pHandle(std::exchange(otra.m_pHandle, nullptr))
    , m_strRuta(std::move(otra.m_strRuta))
    , m_strError(std::move(otra.m_strError))
{
}

CBibliotecaDinamica& CBibliotecaDinamica::operator=(CBibliotecaDinamica&& otra) noexcept
{
    // Without this test a self-move would close the library it is meant to keep.
    if (this != &otra) {
        Cerrar();
        m_pHandle = std::exchange(otra.m_pHandle, nullptr);
        m_strRuta = std::move(otra.m_strRuta);
        m_strError = std::move(otra.m_strError);
    }
    return *this;
}

bool CBibliotecaDinamica::Abrir(const QString& ruta)
{
    Cerrar();
    m_strError.clear();
    // dlopen searches only for a name without "/"; an absolute name is
    // opened as it stands.
    if (!QDir::isAbsolutePath(ruta)) {
        m_strError = QStringLiteral("La ruta '%1' no es absoluta.").arg(ruta);
        return false;
    }
    if (!QFileInfo(ruta).isFile()) {
        m_strError = QStringLiteral("No se encuentra la biblioteca '%1'.").arg(QDir::toNativeSeparators(ruta));
        return false;
    }
    m_pHandle = dlopen(QFile::encodeName(ruta).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_pHandle) {
        m_strError = QString::fromLocal8Bit(dlerror());
        return false;
    }
    m_strRuta = ruta;
    return true;
}

void CBibliotecaDinamica::Cerrar()
{
    if (m_pHandle)
        dlclose(m_pHandle);
    m_pHandle = nullptr;
    m_strRuta.clear();
}

void* CBibliotecaDinamica::Simbolo(const char* nombre) const
{
    if (!m_pHandle) {
        m_strError = QStringLiteral("La biblioteca no está abierta.");
        return nullptr;
    }
    // Empties the loader's pending error, so the message read after a failed dlsym belongs to this
    // lookup.
    dlerror();
    void* direccion = dlsym(m_pHandle, nombre);
    if (!direccion)
        m_strError = QString::fromLocal8Bit(dlerror());
    return direccion;
}
