#include "database/intervset.h"

#include "database/codigonumerico.h"
#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"
#include "database/filasxml.h"

#include <algorithm>

CIntervSet::CIntervSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDINTERVIN", &m_CDINTERVIN},
        {"CDDECLAR", &m_CDDECLAR},
        {"CDROL", &m_CDROL},
        {"DENOMBRE", &m_DENOMBRE},
        {"DENIF", &m_DENIF},
        {"CDPROVIN", &m_CDPROVIN},
        {"CDMUNICI", &m_CDMUNICI},
        {"CDSIGLAS", &m_CDSIGLAS},
        {"DENOMVIA", &m_DENOMVIA},
        {"DENUMERO", &m_DENUMERO},
        {"DEESCALE", &m_DEESCALE},
        {"DEPISO", &m_DEPISO},
        {"DEPUERTA", &m_DEPUERTA},
        {"DECODPOS", &m_DECODPOS},
        {"DETLF", &m_DETLF},
        {"DEPARTICIGUAL", &m_DEPARTICIGUAL},
        {"DEGDOPARTINIG", &m_DEGDOPARTINIG},
        {"DEFECHANAC", &m_DEFECHANAC},
        {"CDPARENT", &m_CDPARENT},
        {"CDTITSUC", &m_CDTITSUC},
        {"CDGRUPO", &m_CDGRUPO},
        {"DEPATRIMON", &m_DEPATRIMON},
        {"DEMINUSVA", &m_DEMINUSVA},
        {"DEGDOMINUSV", &m_DEGDOMINUSV},
        {"NUMORDEN", &m_NUMORDEN},
        {"FETIMESTAMP", &m_FETIMESTAMP},
    });
}

QString CIntervSet::GetDefaultSQL() const
{
    return QStringLiteral("[PAINTERVIN]");
}

QString CIntervSet::GetInterv(const QString& codigo)
{
    return FilasXml(*this, QStringLiteral("PAINTERVIN"), codigo);
}

QString CIntervSet::CodigoSiguiente(CDaoDatabase* pDB)
{
    // Only the codes are read: every new participant reads them all.
    CDaoRecordset rs(pDB);
    CDaoCierre cierre(rs);
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT [CDINTERVIN] FROM [PAINTERVIN]"));
    qint64 mayor = 0;
    for (; !rs.IsEOF(); rs.MoveNext())
        mayor = std::max(mayor, NumeroDeCodigo(rs.GetFieldValue(0).toString()));
    return CodigoTras(mayor);
}

QString CIntervSet::GetMaxCodInterv()
{
    return ProtegerDao(QString(), [&] { return CodigoSiguiente(m_pDatabase); });
}

void CIntervSet::ObtenerInterviniente(const QString& codigo, QString& nif, QString& nombre)
{
    ProtegerDao([&] {
        CDaoCierre cierre(*this);
        AbrirPorClave(QStringLiteral("CDINTERVIN"), codigo);
        nif = IsEOF() ? QStringLiteral("ERROR") : m_DENIF;
        nombre = IsEOF() ? QStringLiteral("ERROR") : m_DENOMBRE;
    });
}

QString CIntervSet::ObtenerCodigo(const QString& nif, const QString& nombre)
{
    return ProtegerDao(QString(), [&] {
        CDaoCierre cierre(*this);
        m_strFilter = QStringLiteral("[CDDECLAR] IS NULL AND [DENIF] = ? AND [DENOMBRE] = ?");
        m_lstParametros = {nif, nombre};
        Open();
        return IsEOF() ? QString() : m_CDINTERVIN;
    });
}
