/*
 * Turns a given text, or the value of a system parameter, into a URL, checks its scheme and host,
 * and passes it to the desktop; a refusal and a failed launch end in the same message.
 */
#include "services/navegador.h"

#include "foundation/tesalapp.h"
#include "foundation/textos.h"
#include "services/parametrosws.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

enum : int { IDS_ERROR_NAVEGADOR = 1040 };

const CRegistroTextos registro({
    {IDS_ERROR_NAVEGADOR, "Se produjo un error al abrir el navegador."},
});

bool EsDireccionWeb(const QUrl& url)
{
    const QString esquema = url.scheme(); // QUrl keeps schemes in lower case
    return url.isValid() && (esquema == u"http" || esquema == u"https") && !url.host().isEmpty();
}

} // namespace

bool AbrirEnNavegador(const QString& direccion)
{
    const QUrl url(direccion.trimmed());
    // The check stands first, so openUrl() is never called for a refused address.
    if (EsDireccionWeb(url) && QDesktopServices::openUrl(url))
        return true;
    MostrarMensaje(CargarTexto(IDS_ERROR_NAVEGADOR), MB_OK | MB_ICONERROR);
    return false;
}

bool AbrirParametroEnNavegador(const QString& clave)
{
    return AbrirEnNavegador(ParametroSistema(clave));
}
