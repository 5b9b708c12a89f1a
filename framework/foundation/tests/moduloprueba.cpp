// A stand-in form plug-in for the loader's tests: both entry points, and a
// document that tells which plug-in made it.
#include "document/tesaldoc.h"
#include "foundation/cargadormodelos.h"

namespace {

class CDocPrueba : public CTesalDoc
{
public:
    CDocPrueba() { SetCodModelo(QStringLiteral("999"), QStringLiteral("Z9")); }
};

} // namespace

extern "C" Q_DECL_EXPORT CTesalDoc* DllCrearModelo()
{
    return new CDocPrueba;
}

extern "C" Q_DECL_EXPORT int DllModInfo(QString* pCodigo, QString* pVersion, QString* pDescripcion,
                                        QString* pEtiqueta)
{
    *pCodigo = QStringLiteral("999");
    *pVersion = QStringLiteral("Z9");
    *pDescripcion = QStringLiteral("Modelo de prueba");
    *pEtiqueta = QStringLiteral("FECHA");
    return 1;
}

MODELO_COMPROBAR_ENTRADAS();
