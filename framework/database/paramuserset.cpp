#include "database/paramuserset.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/secretolocal.h"
#include "foundation/constantes.h"
#include "foundation/tesalapp.h"

#include <QSqlQuery>

#include <algorithm>

namespace {
// The parameters kept protected, with the words that name them to the user.
struct stSecreto
{
    QString sClave;
    const char* szNombre;
};
const stSecreto kSecretos[] = {{CONST_PROXYPWD, "del proxy"}, {CONST_WSPASSWORD, "de los servicios web"}};

const stSecreto* secreto(const QString& clave)
{
    const auto it = std::find_if(std::cbegin(kSecretos), std::cend(kSecretos), [&clave](const stSecreto& s) {
        return clave.compare(s.sClave, Qt::CaseInsensitive) == 0;
    });
    return it == std::cend(kSecretos) ? nullptr : it;
}

bool esSecreto(const QString& clave)
{
    return secreto(clave) != nullptr;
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
        if (!esSecreto(clave))
            return m_DEVALOR;
        QString sError;
        const QString claro = DesprotegerSecreto(m_DEVALOR, sError);
        if (!sError.isEmpty())
            MostrarMensaje(QStringLiteral("No se puede leer la contraseña guardada %1.\n\n%2")
                               .arg(QString::fromUtf8(secreto(clave)->szNombre), sError),
                           MB_OK | MB_ICONWARNING);
        return claro;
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
        QString sError;
        m_DEVALOR = esSecreto(clave) ? ProtegerSecreto(valor, !OtroSecretoProtegido(clave), sError) : valor;
        if (m_DEVALOR.isEmpty() && !valor.isEmpty()) {
            // Never stored in clear, never silently dropped.
            MostrarMensaje(QStringLiteral("No se ha podido proteger la contraseña; no se ha guardado.\n\n") + sError,
                           MB_OK | MB_ICONERROR);
            return false;
        }
        Update();
        return true;
    });
}

bool CParamUserSet::OtroSecretoProtegido(const QString& clave)
{
    for (const stSecreto& otro : kSecretos) {
        if (otro.sClave.compare(clave, Qt::CaseInsensitive) == 0)
            continue;
        QSqlQuery q =
            m_pDatabase->Consultar(QStringLiteral("SELECT DEVALOR FROM FUPARAMETROS WHERE CDPARAM = ?"), {otro.sClave});
        while (m_pDatabase->Siguiente(q))
            if (EsSecretoProtegido(q.value(0).toString()))
                return true;
    }
    return false;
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
