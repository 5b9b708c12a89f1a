#include "ficheroqueaparece.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

// The system's calls that put a file under a new name, or make a folder, are
// taken here, ahead of the C library's, by the precedence the program's own
// symbols have over those of the libraries; each goes on to the library's
// own.

namespace {

struct stAparicion
{
    QByteArray destino;
    std::function<void()> aparecer;
    bool bAparecido = false;
};
std::optional<stAparicion> g_aparicion;

void antesDe(const char* szDestino)
{
    if (!g_aparicion || g_aparicion->bAparecido || std::strcmp(szDestino, g_aparicion->destino.constData()) != 0)
        return;
    g_aparicion->bAparecido = true;
    g_aparicion->aparecer();
}

template <class F> F original(const char* szNombre)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, szNombre));
}

} // namespace

CFicheroQueAparece::CFicheroQueAparece(const QString& sDestino, std::function<void()> aparecer)
{
    g_aparicion = stAparicion{QFile::encodeName(sDestino), std::move(aparecer)};
}

CFicheroQueAparece::~CFicheroQueAparece()
{
    g_aparicion.reset();
}

bool CFicheroQueAparece::Aparecido() const
{
    return g_aparicion && g_aparicion->bAparecido;
}

extern "C" {

int renameat2(int dirViejo, const char* szViejo, int dirNuevo, const char* szNuevo, unsigned int nOpciones) noexcept
{
    antesDe(szNuevo);
    static const auto real = original<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    return real(dirViejo, szViejo, dirNuevo, szNuevo, nOpciones);
}

int mkdir(const char* szCarpeta, mode_t modo) noexcept
{
    antesDe(szCarpeta);
    static const auto real = original<int (*)(const char*, mode_t)>("mkdir");
    return real(szCarpeta, modo);
}

int link(const char* szViejo, const char* szNuevo) noexcept
{
    antesDe(szNuevo);
    static const auto real = original<int (*)(const char*, const char*)>("link");
    return real(szViejo, szNuevo);
}

int linkat(int dirViejo, const char* szViejo, int dirNuevo, const char* szNuevo, int nOpciones) noexcept
{
    antesDe(szNuevo);
    static const auto real = original<int (*)(int, const char*, int, const char*, int)>("linkat");
    return real(dirViejo, szViejo, dirNuevo, szNuevo, nOpciones);
}

} // extern "C"
