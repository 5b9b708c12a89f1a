// A form-650 plug-in that runs out of documents: it makes as many as the
// test allows and then none, as a plug-in does once memory runs out.
#include "form650/sorvikdoc.h"
#include "foundation/cargadormodelos.h"

#include <QtGlobal>

namespace {

int g_nDocumentos = 0;

} // namespace

extern "C" Q_DECL_EXPORT void PermitirDocumentos(int nDocumentos)
{
    g_nDocumentos = nDocumentos;
}

extern "C" Q_DECL_EXPORT CTesalDoc* DllCrearModelo()
{
    if (g_nDocumentos <= 0)
        return nullptr;
    --g_nDocumentos;
    return new CSorvikDoc;
}

extern "C" Q_DECL_EXPORT int DllModInfo(QString* pCodigo, QString* pVersion, QString* pDescripcion,
                                        QString* pEtiquetaFecha)
{
    *pCodigo = QStringLiteral("650");
    *pVersion = QStringLiteral("A1");
    *pDescripcion = QStringLiteral("Modelo 650 de prueba");
    *pEtiquetaFecha = QStringLiteral("DEVENGO");
    return 1;
}

MODELO_COMPROBAR_ENTRADAS();
