#include "database/intervset.h"

#include "database/codigonumerico.h"
#include "database/dao/daodatabase.h"
#include "database/dao/daoexception.h"
#include "database/excepciondao.h"
#include "database/filasxml.h"

#include <QSqlQuery>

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

namespace {

// The placeholder of imported rows waiting for their codes; the index on
// the codes leaves it out, so every query that walks the index says so.
const QString kSinIndice = QStringLiteral("[CDINTERVIN] <> '000000000'");
constexpr qint64 kMayorNueveCifras = 999999999;

bool EsCifra(const QString& codigo, qsizetype i)
{
    return i < codigo.size() && codigo.at(i) >= u'0' && codigo.at(i) <= u'9';
}

// Whether the code starts with exactly nine digits.
bool NueveCifras(const QString& codigo)
{
    for (qsizetype i = 0; i < 9; ++i)
        if (!EsCifra(codigo, i))
            return false;
    return !EsCifra(codigo, 9);
}

// The greatest leading number of the codes the query gives, read until
// `parar` accepts one.
qint64 MayorNumero(CDaoDatabase* pDB, const QString& sql, const QVariantList& valores,
                   bool (*parar)(const QString&) = nullptr)
{
    qint64 mayor = 0;
    QSqlQuery q = pDB->Consultar(sql, valores);
    while (pDB->Siguiente(q)) {
        const QString codigo = q.value(0).toString();
        mayor = std::max(mayor, NumeroDeCodigo(codigo));
        if (parar && parar(codigo))
            break;
    }
    return mayor;
}

} // namespace

QString CIntervSet::CodigoSiguiente(CDaoDatabase* pDB)
{
    if (!pDB)
        throw CDaoException(DAO_CONEXION_PERDIDA, QStringLiteral("No hay conexión con la base de datos."));
    // Codes are nine digits with leading zeros, so their text order is
    // their number order: the index is walked down from the top of the
    // codes that start with a digit to the first one of nine digits, below
    // which no code of nine digits or fewer is greater. Codes that may start
    // with blanks or a sign (below '0', or beyond ASCII) are few and read
    // whole; any other code counts as 0.
    qint64 mayor = MayorNumero(pDB,
                               QStringLiteral("SELECT [CDINTERVIN] FROM [PAINTERVIN] WHERE %1 AND [CDINTERVIN] < '0' "
                                              "UNION ALL SELECT [CDINTERVIN] FROM [PAINTERVIN] WHERE %1 AND "
                                              "[CDINTERVIN] >= ?")
                                   .arg(kSinIndice),
                               {QString(QChar(0x80))});
    mayor = std::max(mayor, MayorNumero(pDB,
                                        QStringLiteral("SELECT [CDINTERVIN] FROM [PAINTERVIN] WHERE %1 AND "
                                                       "[CDINTERVIN] >= '0' AND [CDINTERVIN] < ':' "
                                                       "ORDER BY [CDINTERVIN] DESC")
                                            .arg(kSinIndice),
                                        {}, NueveCifras));
    // Once nine digits are used up, codes take a tenth and the text order
    // no longer follows the numbers: every code is read.
    if (mayor >= kMayorNueveCifras)
        mayor = MayorNumero(pDB, QStringLiteral("SELECT [CDINTERVIN] FROM [PAINTERVIN]"), {});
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
