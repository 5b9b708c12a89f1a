/*
 * Sets the copy rules for participant rows and looks up the next participant code on the
 * application's connection.
 */
#include "database/colecciones/intervinientes.h"

#include "database/excepciondao.h"
#include "foundation/tesalapp.h"

void CReglasIntervinientes::Definir(CDefColeccion& def)
{
    def.columnasFuera = {QStringLiteral("FETIMESTAMP")};
    def.columnaNueva = QStringLiteral("CDINTERVIN");
    // The definition and the text are ignored: the new code depends on the database alone.
    def.valorNuevo = [](const CDefColeccion&, CDaoDatabase* pDB, const QString&) -> QVariant {
        return CIntervSet::CodigoSiguiente(pDB);
    };
}

QString CIntervinientes::ObtenerCodigo()
{
    CTesalApp* app = CTesalApp::Actual();
    return CIntervSet(app ? app->m_pDB : nullptr).GetMaxCodInterv();
}
