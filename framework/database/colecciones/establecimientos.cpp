/*
 * Sets the copy rules for establishment rows, with codes drawn from the database, and looks up the
 * next code on the application's connection.
 */
#include "database/colecciones/establecimientos.h"

#include "foundation/tesalapp.h"

void CReglasEstablecimiento::Definir(CDefColeccion& def)
{
    def.columnasFuera = {QStringLiteral("FETIMESTAMP")};
    def.columnaNueva = QStringLiteral("CDESTABL");
    def.valorNuevo = [](const CDefColeccion&, CDaoDatabase* pDB, const QString&) -> QVariant {
        return CEstablecimientoSet::CodigoSiguiente(pDB);
    };
}

QString CEstablecimiento::ObtenerCodigo()
{
    CTesalApp* app = CTesalApp::Actual();
    // Without an application object, the recordset gets a null database.
    CEstablecimientoSet rs(app ? app->m_pDB : nullptr);
    const QString codigo = rs.GetMaxCodigoEstabl();
    rs.Close();
    return codigo;
}
