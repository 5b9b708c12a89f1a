#include "document/tesaldoc.h"

#include "database/dao/daodatabase.h"
#include "database/declaracionsets.h"
#include "database/excepciondao.h"
#include "foundation/fechasmoneda.h"
#include "foundation/tesalapp.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>

namespace {

const QString kConceptoReglas = QStringLiteral("XML");
const QString kTraduce = QStringLiteral("TRADUCE:");
const QString kDescribe = QStringLiteral("DESCRIBE:");
const QString kLongitudMaxima = QStringLiteral("LONGITUD-MAXIMA:");
// Stands for a description until the descriptions are resolved.
const QString kCodeDesc = QStringLiteral("CODE_DESC");
const QString kMarcaValor = QStringLiteral("%1");

// A quoted literal of the statement, with its quotes.
QString literal(const QString& texto)
{
    return u'\'' + QString(texto).replace(u'\'', QLatin1String("''")) + u'\'';
}

// A translating rule's query with each "%1" turned into a parameter bound
// to `sValor`, so that the box value never enters the statement text. A
// "%1" inside a quoted literal ('%1', "%1%") becomes the literal's text
// joined around the parameter.
QString consultaConParametro(const QString& sConsulta, const QString& sValor, QVariantList& parametros)
{
    QString sentencia;
    for (qsizetype i = 0; i < sConsulta.size();) {
        const QChar c = sConsulta.at(i);
        if (c == u'\'' || c == u'"') {
            // The literal ends at the first quote that is not doubled.
            qsizetype fin = i + 1;
            while ((fin = sConsulta.indexOf(c, fin)) >= 0 && fin + 1 < sConsulta.size() && sConsulta.at(fin + 1) == c)
                fin += 2;
            if (fin < 0)
                fin = sConsulta.size();
            const QString contenido = sConsulta.mid(i + 1, fin - i - 1).replace(QString(2, c), QString(c));
            if (!contenido.contains(kMarcaValor)) {
                sentencia += sConsulta.mid(i, fin - i + 1);
            } else {
                QStringList partes;
                const QStringList trozos = contenido.split(kMarcaValor);
                for (qsizetype t = 0; t < trozos.size(); ++t) {
                    if (t > 0) {
                        partes << QStringLiteral("?");
                        parametros << sValor;
                    }
                    if (!trozos.at(t).isEmpty())
                        partes << literal(trozos.at(t));
                }
                sentencia += partes.size() == 1 ? partes.first() : u'(' + partes.join(QLatin1String(" || ")) + u')';
            }
            i = fin + 1;
        } else if (sConsulta.mid(i, kMarcaValor.size()) == kMarcaValor) {
            sentencia += u'?';
            parametros << sValor;
            i += kMarcaValor.size();
        } else {
            sentencia += c;
            ++i;
        }
    }
    return sentencia;
}

// The tables and views a query reads, as its FROM and JOIN clauses name
// them (quoted literals left out); subqueries are read on their own.
QStringList tablasLeidas(const QString& sConsulta)
{
    static const QRegularExpression literales(QStringLiteral("'(?:[^']|'')*'?"));
    static const QRegularExpression origen(
        QStringLiteral(R"(\b(FROM|JOIN)\s+(.*?)(?=\b(?:WHERE|GROUP|ORDER|HAVING|LIMIT|UNION|EXCEPT|INTERSECT|JOIN|ON|USING|LEFT|RIGHT|INNER|OUTER|CROSS|NATURAL|FULL)\b|[()]|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QString texto = QString(sConsulta).replace(literales, QStringLiteral("''"));
    QStringList tablas;
    for (auto it = origen.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QStringList elementos = m.captured(1).compare(QLatin1String("JOIN"), Qt::CaseInsensitive) == 0
                                          ? QStringList{m.captured(2)}
                                          : m.captured(2).split(u',');
        for (const QString& elemento : elementos) {
            const QString nombre = elemento.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
            if (!nombre.isEmpty())
                tablas << nombre.mid(nombre.startsWith(u'[') || nombre.startsWith(u'"') ? 1 : 0)
                              .chopped(nombre.endsWith(u']') || nombre.endsWith(u'"') ? 1 : 0);
        }
    }
    return tablas;
}

// Whether every table the query reads is one of the host database's now. A
// missing table would otherwise reach the engine and read as a lost
// connection.
// One plain query: a SELECT and nothing after it.
bool consultaUnica(const QString& sConsulta)
{
    static const QString kSelect = QStringLiteral("SELECT");
    QString s = sConsulta.trimmed();
    if (s.endsWith(u';'))
        s.chop(1);
    return s.size() > kSelect.size() && s.startsWith(kSelect, Qt::CaseInsensitive) && s.at(kSelect.size()).isSpace()
           && !s.contains(u';');
}

bool tablasConocidas(const QString& sConsulta)
{
    const CTesalApp* app = CTesalApp::Actual();
    CDaoDatabase* pDB = app ? app->m_pDB : nullptr;
    if (!pDB)
        return false;
    const QStringList existentes = pDB->Conexion().tables(QSql::AllTables);
    for (const QString& tabla : tablasLeidas(sConsulta))
        if (!existentes.contains(tabla, Qt::CaseInsensitive))
            return false;
    return true;
}

// What the rules leave behind for resolving the descriptions of one call.
struct CDescripciones
{
    // Element name and page occurrence -> the description its translation
    // found (empty when it found none).
    QHash<QPair<QString, QString>, QString> porOcurrencia;
    // Element name -> the last description found for it on any occurrence.
    QHash<QString, QString> ultima;
    // Describing element -> the translated element it takes the description of.
    QHash<QString, QString> origen;
    // Describing elements, in the order met.
    QStringList describen;

    // The description for a field of `sXmlTag` on occurrence `sCasRec`: that
    // occurrence's own, or the last one found when the translated element
    // lies on no page of that occurrence.
    QString Para(const QString& sXmlTag, const QString& sCasRec) const
    {
        const QString traducido = origen.value(sXmlTag);
        const auto it = porOcurrencia.constFind({traducido, sCasRec});
        return it != porOcurrencia.constEnd() ? *it : ultima.value(traducido);
    }
};

// The exchange form of one box value under the first rule that names its
// key; the value as it is when no rule does.
QString valorRemesa(const QString& sValor, const QString& sClave, const QString& sXmlTag, const QString& sCasRec,
                    const QStringList& claves, const QStringList& datos, CDescripciones& descripciones)
{
    for (qsizetype i = 0; i < claves.size(); ++i) {
        const QString& regla = claves.at(i);
        const bool bPlana = regla == sClave;
        const bool bTraduce = !bPlana && regla == kTraduce + sClave;
        const bool bDescribe = !bPlana && !bTraduce && regla == kDescribe + sClave;
        if (!bPlana && !bTraduce && !bDescribe)
            continue;
        if (bTraduce)
            descripciones.porOcurrencia.insert({sXmlTag, sCasRec}, QString());
        if (sValor.isEmpty())
            return sValor;

        const QString& dato = datos.at(i);
        if (bPlana) {
            if (dato.toUpper().startsWith(kLongitudMaxima)) {
                const int nLongitud = dato.mid(kLongitudMaxima.size()).trimmed().toInt();
                return sValor.size() > nLongitud ? sValor.left(nLongitud) : sValor;
            }
            return Double2Currency(Currency2Double(sValor), dato.trimmed().toInt(), true, false);
        }
        if (bTraduce) {
            QStringList valores, textos;
            if (!CTesalDoc::EjecutarReglaTraduccion(dato, sValor, valores, &textos) || valores.isEmpty())
                return QString();
            descripciones.porOcurrencia.insert({sXmlTag, sCasRec}, textos.first());
            descripciones.ultima.insert(sXmlTag, textos.first());
            return valores.first();
        }
        descripciones.describen << sXmlTag;
        descripciones.origen.insert(sXmlTag, dato);
        return kCodeDesc;
    }
    return sValor;
}

} // namespace

bool CTesalDoc::PrepararRegRemesa(const QString& sFiltro, const QString& sDeclaracion, const QString& sRegistro,
                                  QList<stRegRemesa>& aRegistros)
{
    QStringList claves, datos;
    EjecutaSQL(QStringLiteral("SELECT DEVALOR, DEOBSERV FROM PACONCOD WHERE CDCONCEP = ? AND CDFILTRO = ? "
                              "AND CDCODIGO = ?"),
               {kConceptoReglas, sFiltro, sRegistro}, claves, datos);
    if (claves.isEmpty() || claves.size() != datos.size()) {
        claves.clear();
        datos.clear();
    }

    CDescripciones descripciones;
    const bool bLeidos = ProtegerDao(false, [&] {
        CRegsCasillasSet rs(m_pDB);
        CDaoCierre cierre(rs);
        rs.m_strFilter = QStringLiteral("[FUDETADE].[CDMODELO] = [PATIPINFCAS].[CDMODELO] "
                                        "AND [FUDETADE].[CDCASILLA] = [PATIPINFCAS].[CDCASILLA] "
                                        "AND [PATIPINFCAS].[CDREGISTRO] = ? AND [FUDETADE].[CDDECLAR] = ?");
        rs.m_lstParametros = {sRegistro, sDeclaracion};
        rs.m_strSort = QStringLiteral("[FUDETADE].[CDCASREC] ASC, [PATIPINFCAS].[NUMREG] ASC, "
                                      "[PATIPINFCAS].[NUMORDEN] ASC");
        rs.Open(dbOpenSnapshot);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const QString valor = valorRemesa(rs.m_DEVALOR, rs.m_FUDETADE_CDCASILLA + rs.m_XMLTAG, rs.m_XMLTAG,
                                              rs.m_CDCASREC, claves, datos, descripciones);
            aRegistros.append(stRegRemesa(rs.m_FUDETADE_CDCASILLA, rs.m_CDCASREC, valor, QString(), false,
                                          rs.m_NUMREG, rs.m_NUMORDEN, rs.m_XMLTAG));
        }
        return true;
    });
    if (!bLeidos)
        return false;

    for (const QString& sXmlTag : std::as_const(descripciones.describen)) {
        for (stRegRemesa& registro : aRegistros) {
            if (registro.sXmlTag != sXmlTag || registro.sValor != kCodeDesc)
                continue;
            registro.sValor = descripciones.Para(sXmlTag, registro.sCasRec);
        }
    }
    return RevisarRegRemesa(sFiltro, sDeclaracion, sRegistro, aRegistros);
}

bool CTesalDoc::EjecutarReglaTraduccion(const QString& sConsulta, const QString& sValor, QStringList& aValores,
                                        QStringList* pTextos)
{
    // A stored rule runs only as the one query it should be.
    if (!consultaUnica(sConsulta))
        return false;
    QVariantList parametros;
    const QString consulta = consultaConParametro(sConsulta, sValor, parametros);
    if (!tablasConocidas(consulta))
        return false;
    return pTextos ? EjecutaSQL(consulta, parametros, aValores, *pTextos) : EjecutaSQL(consulta, parametros, aValores);
}

bool CTesalDoc::RevisarRegRemesa(const QString&, const QString&, const QString&, QList<stRegRemesa>&)
{
    return true;
}
