#include "database/paramuserset.h"

#include "database/excepciondao.h"
#include "database/secretolocal.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"

namespace {
bool esSecreto(const QString& clave)
{
    return clave.compare(CONST_PROXYPWD, Qt::CaseInsensitive) == 0
           || clave.compare(CONST_WSPASSWORD, Qt::CaseInsensitive) == 0;
}
} // namespace

CParamUserSet::CParamUserSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDPARAM", &m_CDPARAM},
        {"DEVALOR", &m_DEVALOR},
    });
    m_nDefaultType = dbOpenDynaset;
}

QString CParamUserSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUPARAMETROS]");
}

QString CParamUserSet::GetValorParam(const QString& clave)
{
    return ProtegerDao(QString(), [&] {
        CDaoCierre cierre(*this);
        AbrirPorClave(QStringLiteral("CDPARAM"), clave);
        if (IsEOF())
            return QString();
        return esSecreto(clave) ? DesprotegerSecreto(m_DEVALOR) : m_DEVALOR;
    });
}

bool CParamUserSet::SetValorParam(const QString& clave, const QString& valor)
{
    return ProtegerDao(false, [&] {
        CDaoCierre cierre(*this);
        AbrirPorClave(QStringLiteral("CDPARAM"), clave, dbOpenDynaset);
        if (IsEOF()) {
            AddNew();
            m_CDPARAM = clave;
        } else {
            Edit();
        }
        m_DEVALOR = esSecreto(clave) ? ProtegerSecreto(valor) : valor;
        if (m_DEVALOR.isEmpty() && !valor.isEmpty()) {
            // Never stored in clear, never silently dropped.
            MostrarMensaje(QStringLiteral("No se ha podido proteger la contraseña; no se ha guardado."),
                           MB_OK | MB_ICONERROR);
            return false;
        }
        Update();
        return true;
    });
}

bool CParamUserSet::CabeValor(const QString& clave, const QString& valor)
{
    const qsizetype nLongitud = esSecreto(clave) ? LongitudProtegida(valor.toUtf8().size()) : valor.toUcs4().size();
    return nLongitud <= kLongitudValor;
}

void CParamUserSet::CargarCuentaServicios(CTesalApp& app)
{
    CParamUserSet parametros(app.m_pDB);
    app.m_strUsuario = parametros.GetValorParam(CONST_WSUSUARIO);
    app.m_strPassword = parametros.GetValorParam(CONST_WSPASSWORD);
}
