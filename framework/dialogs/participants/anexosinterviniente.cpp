/*
 * Finds out which annexes of a declaration name a given NIF and returns their message lines.
 * AnexosConInterviniente walks the list of annexes and runs one query for each through the guarded
 * helper, so a database error in one does not stop the rest.
 */
#include "dialogs/participants/anexosinterviniente.h"

#include "database/dao/daorecordset.h"
#include "database/excepciondao.h"
#include "foundation/tesalapp.h"

namespace {

// The declaration code travels as a query parameter, while the table and column names are put into
// the SQL text and must therefore be fixed names. The search ends at the first match.
bool nombraAlInterviniente(const CAnexoInterviniente& anexo, const QString& sCodDeclar, const QString& sNif)
{
    CTesalApp* app = CTesalApp::Actual();
    CDaoRecordset rs(app ? app->m_pDB : nullptr);
    CDaoCierre cierre(rs);
    rs.m_strFilter = QStringLiteral("[CDDECLAR] = ?");
    rs.m_lstParametros = {sCodDeclar};
    rs.m_strSort = QStringLiteral("[NUMORDEN] ASC");
    rs.Open(dbOpenSnapshot, QStringLiteral("SELECT [%1] FROM [%2]")
                                .arg(QLatin1StringView(anexo.szColumna), QLatin1StringView(anexo.szTabla)));
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const QString valor = rs.GetFieldValue(0).toString();
        // With nUltimos at 9, a value of 0112345678Z is compared as 12345678Z. The comparison is
        // exact, so case and spaces count.
        if ((anexo.nUltimos > 0 ? valor.right(anexo.nUltimos) : valor) == sNif)
            return true;
    }
    return false;
}

} // namespace

QString AnexosConInterviniente(const QString& sCodDeclar, const QString& sNif,
                               std::span<const CAnexoInterviniente> anexos, bool bIlegibleNombra)
{
    QString lineas;
    for (const CAnexoInterviniente& anexo : anexos) {
        if (ProtegerDao(bIlegibleNombra, [&] { return nombraAlInterviniente(anexo, sCodDeclar, sNif); }))
            lineas += QString::fromUtf8(anexo.szLinea) + u'\n';
    }
    return lineas;
}
