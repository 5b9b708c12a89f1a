#include "database/paramuserset.h"

#include "database/excepciondao.h"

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
        return IsEOF() ? QString() : m_DEVALOR;
    });
}

void CParamUserSet::SetValorParam(const QString& clave, const QString& valor)
{
    ProtegerDao([&] {
        CDaoCierre cierre(*this);
        AbrirPorClave(QStringLiteral("CDPARAM"), clave, dbOpenDynaset);
        if (IsEOF()) {
            AddNew();
            m_CDPARAM = clave;
        } else {
            Edit();
        }
        m_DEVALOR = valor;
        Update();
    });
}
