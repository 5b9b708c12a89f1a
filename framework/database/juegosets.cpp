/*
 * Binds the members of two recordsets to their table columns and works out the next free CDESTABL.
 * Each constructor hands Columnas() pairs of column name and member address, through which a row
 * reaches the members. Both code methods go through LeerMayorCodigo(), which leaves its recordset
 * open at the end; GetMaxCodigoEstabl() shows errors and answers with the empty text, whereas
 * CodigoSiguiente() lets them reach its caller.
 */
#include "database/juegosets.h"

#include "database/codigonumerico.h"
#include "database/excepciondao.h"

#include <algorithm>

CEstablecimientoSet::CEstablecimientoSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDESTABL", &m_CDESTABL},
        {"CDDECLAR", &m_CDDECLAR},
        {"CDTIPO", &m_CDTIPO},
        {"DENUMLOCAL", &m_DENUMLOCAL},
        {"DENOMBRE", &m_DENOMBRE},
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
        {"FETIMESTAMP", &m_FETIMESTAMP},
    });
}

QString CEstablecimientoSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUESTABLECIMIENTOS]");
}

void CEstablecimientoSet::LeerMayorCodigo(qint64& mayor)
{
    m_strSort = QStringLiteral("[CDESTABL] ASC");
    // A filter left over from an earlier search would hide codes, and the result could then repeat
    // one of them.
    m_strFilter.clear();
    m_lstParametros.clear();
    Open();
    // Reads every row instead of relying on the last: the codes are text, where "9" sorts after
    // "10" though its number is lower. Codes "000000007" and "000000012" raise `mayor` to 12, so
    // the next is "000000013".
    for (; !IsEOF(); MoveNext())
        mayor = std::max(mayor, NumeroDeCodigo(m_CDESTABL));
}

QString CEstablecimientoSet::GetMaxCodigoEstabl()
{
    // After a failed read the highest code is unknown: a code made up from
    // the rows read so far could already be in use.
    return ProtegerDao(QString(), [&] {
        qint64 mayor = 0;
        LeerMayorCodigo(mayor);
        return CodigoTras(mayor);
    });
}

QString CEstablecimientoSet::CodigoSiguiente(CDaoDatabase* pDB)
{
    CEstablecimientoSet rs(pDB);
    CDaoCierre cierre(rs);
    qint64 mayor = 0;
    rs.LeerMayorCodigo(mayor);
    return CodigoTras(mayor);
}

CMaquinaSet::CMaquinaSet(CDaoDatabase* pDB)
    : CDaoRecordset(pDB)
{
    Columnas({
        {"CDINTERVIN", &m_CDINTERVIN},
        {"NUMAUTOR", &m_NUMAUTOR},
        {"FECAUTSO", &m_FECAUTSO},
        {"NUMFABSE", &m_NUMFABSE},
        {"TIPOMAQU", &m_TIPOMAQU},
        {"PRECIOPA", &m_PRECIOPA},
        {"NUMJUGAD", &m_NUMJUGAD},
        {"LUGARINS", &m_LUGARINS},
        {"NIFESTAB", &m_NIFESTAB},
        {"TITESTAB", &m_TITESTAB},
        {"PROVUBIC", &m_PROVUBIC},
        {"ESTADOMA", &m_ESTADOMA},
        {"FETIMESTAMP", &m_FETIMESTAMP},
    });
}

QString CMaquinaSet::GetDefaultSQL() const
{
    return QStringLiteral("[FUMAQUINA]");
}
