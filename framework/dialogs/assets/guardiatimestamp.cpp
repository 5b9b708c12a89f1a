#include "dialogs/assets/guardiatimestamp.h"

#include "dialogs/assets/textosbienes.h"
#include "document/tesaldoc.h"
#include "foundation/tesalapp.h"

bool PasarGuardiaTimeStamp()
{
    CTesalApp* pApp = CTesalApp::Actual();
    return PasarGuardiaTimeStamp(pApp ? pApp->GetDocumentoActivo() : nullptr);
}

bool PasarGuardiaTimeStamp(CTesalDoc* pDoc)
{
    if (!pDoc) {
        MostrarMensaje(CargarTexto(IDS_SIN_DECLARACION_ACTIVA), MB_OK | MB_ICONERROR);
        return false;
    }
    if (pDoc->CambioTimeStamp()) {
        pDoc->ErrorTimeStamp();
        return false;
    }
    // The check took the stamp of a stored declaration: a second one would
    // only be a second write that may fail.
    if (pDoc->EsNuevo())
        pDoc->ActualizarTimeStamp();
    return true;
}
