/*
 * Binds the columns of FUBIECB to a recordset's members and hands one declaration's rows to a
 * shared helper as XML text.
 */
#include "database/cuentasbancariasset.h"

#include "database/filasxml.h"

CCuentasBancariasSet::CCuentasBancariasSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    // Each pair ties a column to a member's address, so a new field stays unbound until listed
    // here.
    Columnas({
        {"CDDECLAR", &m_CDDECLAR},
        {"NUMORDEN", &m_NUMORDEN},
        {"CDCARACTER", &m_CDCARACTER},
        {"DEPORCTIT", &m_DEPORCTIT},
        {"DEENTIDAD", &m_DEENTIDAD},
        {"DECUENTA1", &m_DECUENTA1},
        {"DECUENTA2", &m_DECUENTA2},
        {"DECUENTA3", &m_DECUENTA3},
        {"DECUENTA4", &m_DECUENTA4},
        {"DEVALDEC", &m_DEVALDEC},
    });
}

QString CCuentasBancariasSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUBIECB]");
}

QString CCuentasBancariasSet::GetCuentasBancarias(const QString& codigo)
{
    return FilasXml(*this, QStringLiteral("FUBIECB"), codigo);
}
