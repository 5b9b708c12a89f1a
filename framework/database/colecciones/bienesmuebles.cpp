/*
 * Fetches one description by declaration code, reading only the first row; the empty string given
 * to ProtegerDao is the result after an error.
 */
#include "database/colecciones/bienesmuebles.h"

#include "database/excepciondao.h"
#include "foundation/tesalapp.h"

QString COtrosBienes::ObtenerDescOtroBien(const QString& codigo)
{
    CTesalApp* app = CTesalApp::Actual();
    COtrosbienesSet rs(app ? app->m_pDB : nullptr);
    return ProtegerDao(QString(), [&] {
        CDaoCierre cierre(rs);
        rs.AbrirPorClave(QStringLiteral("CDDECLAR"), codigo);
        return rs.IsEOF() ? QString() : rs.m_DESCRIPC;
    });
}
