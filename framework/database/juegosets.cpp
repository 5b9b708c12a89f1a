#include "database/juegosets.h"

#include "database/excepciondao.h"

#include <limits>

namespace {

// Leading decimal integer of a code, as atoi reads it: blanks skipped, an
// optional sign, the digits up to the first other character; 0 when there
// are none. Very long numbers stop growing instead of wrapping round.
qint64 numeroDe(const QString& codigo)
{
    qsizetype i = 0;
    while (i < codigo.size() && codigo.at(i).isSpace())
        ++i;
    bool negativo = false;
    if (i < codigo.size() && (codigo.at(i) == u'+' || codigo.at(i) == u'-'))
        negativo = codigo.at(i++) == u'-';
    qint64 numero = 0;
    for (; i < codigo.size() && codigo.at(i) >= u'0' && codigo.at(i) <= u'9'; ++i) {
        if (numero > (std::numeric_limits<qint64>::max() - 10) / 10)
            break;
        numero = numero * 10 + (codigo.at(i).unicode() - u'0');
    }
    return negativo ? -numero : numero;
}

QString codigoTras(qint64 mayor)
{
    return QStringLiteral("%1").arg(mayor + 1, 9, 10, QLatin1Char('0'));
}

} // namespace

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
    m_strFilter.clear();
    m_lstParametros.clear();
    Open();
    for (; !IsEOF(); MoveNext())
        mayor = std::max(mayor, numeroDe(m_CDESTABL));
}

QString CEstablecimientoSet::GetMaxCodigoEstabl()
{
    qint64 mayor = 0;
    ProtegerDao([&] { LeerMayorCodigo(mayor); });
    return codigoTras(mayor);
}

QString CEstablecimientoSet::CodigoSiguiente(CDaoDatabase* pDB)
{
    CEstablecimientoSet rs(pDB);
    CDaoCierre cierre(rs);
    qint64 mayor = 0;
    rs.LeerMayorCodigo(mayor);
    return codigoTras(mayor);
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
