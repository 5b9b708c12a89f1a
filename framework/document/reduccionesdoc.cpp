/*
 * Deletes, rekeys, zeroes and looks for a declaration's reduction rows in FUBIERBF. Each method
 * runs one parameterised statement under ProtegerDao, and the three queries share existeReduccion.
 * Placeholders are positional, so every parameter list must follow the order of the question
 * marks. Zeroing keeps the rows: after LimpiarReduccionesAutomaticas they meet
 * ExisteReduccionSinValor and no longer ExistenReduccionesAutomaticas.
 */
#include "document/tesaldoc.h"

#include "database/dao/daodatabase.h"
#include "database/excepciondao.h"

#include <QSqlQuery>

namespace {

// Reduction kinds computed by the program; "05" is the agricultural holding.
const QStringList kReduccionesAutomaticas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                             QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("10")};
const QString kReduccionExpAgraria = QStringLiteral("05");

// Builds the placeholders of an IN list: 3 gives "?, ?, ?".
QString marcas(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QLatin1String(", "));
}

// Appends the kinds after the caller's parameters, so the IN list must hold the statement's last
// placeholders. The list is taken by value and the caller's stays unchanged.
QVariantList conAutomaticas(QVariantList parametros)
{
    for (const QString& tipo : kReduccionesAutomaticas)
        parametros << tipo;
    return parametros;
}

// Whether the declaration has a reduction row meeting `condicion`; false
// after a failure, which is shown.
bool existeReduccion(CDaoDatabase* pDB, const QString& condicion, const QVariantList& parametros)
{
    return ProtegerDao(false, [&] {
        QSqlQuery q = pDB->Consultar(QStringLiteral("SELECT NUMORDEN FROM FUBIERBF WHERE CDDECLAR = ? AND ")
                                         + condicion + QStringLiteral(" ORDER BY NUMORDEN"),
                                     parametros);
        return pDB->Siguiente(q);
    });
}

} // namespace

bool CTesalDoc::EliminarReduccion(const QString& sTipo, int nClave, const QString& sCodDeclar)
{
    return ProtegerDao(false, [&] {
        // Key -1 stands for every key of the kind. The result is true even when no row matched,
        // because the number of deleted rows is not looked at.
        if (nClave == -1)
            m_pDB->Execute(QStringLiteral("DELETE FROM FUBIERBF WHERE CDDECLAR = ? AND DEDESC = ?"),
                           {sCodDeclar, sTipo});
        else
            m_pDB->Execute(QStringLiteral("DELETE FROM FUBIERBF WHERE CDDECLAR = ? AND DEDESC = ? AND CDCLAVE = ?"),
                           {sCodDeclar, sTipo, nClave});
        return true;
    });
}

bool CTesalDoc::ActualizarClaveReduccion(const QString& sTipo, int nClaveVieja, int nClaveNueva,
                                         const QString& sCodDeclar)
{
    return ProtegerDao(false, [&] {
        // The new key is bound first and the old one last, following the SET and WHERE clauses.
        m_pDB->Execute(
            QStringLiteral("UPDATE FUBIERBF SET CDCLAVE = ? WHERE CDDECLAR = ? AND DEDESC = ? AND CDCLAVE = ?"),
            {nClaveNueva, sCodDeclar, sTipo, nClaveVieja});
        return true;
    });
}

void CTesalDoc::LimpiarReduccionesAutomaticas(const QString& sCodDeclar)
{
    ProtegerDao([&] {
        m_pDB->Execute(QStringLiteral("UPDATE FUBIERBF SET DEVALRED = 0 WHERE CDDECLAR = ? AND DEDESC IN (%1)")
                           .arg(marcas(kReduccionesAutomaticas.size())),
                       conAutomaticas({sCodDeclar}));
    });
}

bool CTesalDoc::ExisteReduccionSinValor(const QString& sCodDeclar)
{
    // An amount never given reads as 0, as the recordset reads it.
    return existeReduccion(m_pDB, QStringLiteral("COALESCE(DEVALRED, 0) = 0"), {sCodDeclar});
}

bool CTesalDoc::ExisteReduccionExpAgraria(const QString& sCodDeclar)
{
    // The declaration code comes first because existeReduccion puts its own condition ahead of the
    // one passed in.
    return existeReduccion(m_pDB, QStringLiteral("DEDESC = ?"), {sCodDeclar, kReduccionExpAgraria});
}

bool CTesalDoc::ExistenReduccionesAutomaticas(const QString& sCodDeclar)
{
    // A null amount counts as 0, so a row of an automatic kind is found only once it holds an
    // amount other than zero.
    return existeReduccion(m_pDB,
                           QStringLiteral("DEDESC IN (%1) AND COALESCE(DEVALRED, 0) <> 0")
                               .arg(marcas(kReduccionesAutomaticas.size())),
                           conAutomaticas({sCodDeclar}));
}
