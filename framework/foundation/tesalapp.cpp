#include "foundation/tesalapp.h"

namespace {
CTesalApp* g_pApp = nullptr;
}

CTesalApp::CTesalApp() = default;

CTesalApp::~CTesalApp()
{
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

int MostrarMensaje(const QString& texto, unsigned tipo)
{
    CTesalApp* app = CTesalApp::Actual();
    return app ? app->MostrarMensaje(texto, tipo) : IDCANCEL;
}
