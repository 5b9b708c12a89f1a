/*
 * Holds the process-wide host pointer, without owning it, through which free functions reach the
 * user and the preferences path.
 */
#include "foundation/tesalapp.h"

#include "foundation/ficheroini.h"
#include "foundation/textos.h"

namespace {
CTesalApp* g_pApp = nullptr;
}

CTesalApp::CTesalApp() = default;

CTesalApp::~CTesalApp()
{
    // A host installed after this one stays in place.
    if (g_pApp == this)
        g_pApp = nullptr;
}

CTesalApp* CTesalApp::Actual()
{
    return g_pApp;
}

void CTesalApp::EstablecerActual(CTesalApp* app)
{
    g_pApp = app;
}

QString CTesalApp::GetRutaFicheroIni() const
{
    return m_strDirectorio + u'/' + CargarTexto(IDS_FICHERO_PREFERENCIAS);
}

CFicheroIniCifrado* CTesalApp::GetFicheroIni()
{
    // The path is fixed at the first request, so SetDirectorio must come before it.
    if (!m_pFicheroIni)
        m_pFicheroIni = std::make_unique<CFicheroIniCifrado>(GetRutaFicheroIni());
    return m_pFicheroIni.get();
}

int MostrarMensaje(const QString& texto, unsigned tipo)
{
    CTesalApp* app = CTesalApp::Actual();
    return app ? app->MostrarMensaje(texto, tipo) : IDCANCEL;
}
